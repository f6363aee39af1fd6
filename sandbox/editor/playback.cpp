/*
 * Runs a play session in the library's one current world. Start builds a template body, from which
 * the first body and each drop are copied, and Stop frees bodies and zones before the world that
 * held them.
 */
#include <sandbox/editor/playback.hpp>

#include <pliant/core/physics.hpp>
#include <sandbox/editor/body_builder.hpp>
#include <sandbox/editor/zone_builder.hpp>

namespace pliant::editor {

Playback::~Playback() { Stop(); }

bool Playback::Start(const Document& doc, const PlaySettings& settings, std::string& why) {
    Stop();
    TPhysics::Create(settings.width, settings.height, settings.gravityY, settings.gravityX, settings.iterations);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(settings.gridCells);
    template_ = BuildBody(doc.body, why);
    if (!template_) {
        // Stop does nothing until playing_ is set, so this early exit has to free the world
        // itself.
        TPhysics::Free();
        return false;
    }
    playing_ = true;
    for (const EditZone& edited : doc.zones) {
        std::string skipped;
        // A zone that cannot be built is skipped along with its reason, and play goes on without
        // it; zones_ may therefore be shorter than the document's list.
        if (Ref<TZone> zone = BuildZone(edited, skipped)) zones_.push_back(zone);
    }
    hasMass_ = CountOccupied(doc.body.masses) > 0;
    if (hasMass_) bodies_.push_back(template_->Copy(1));
    return true;
}

void Playback::Step(int frames) {
    for (int f = 0; f < frames && playing_; ++f) {
        TPhysics::Update();
        ++frames_;
    }
}

Ref<TAdvBody> Playback::Drop(float x, float y) {
    if (!playing_ || !hasMass_) return nullptr;
    // Position comes before Activate, so the copy enters the simulation already in its place.
    Ref<TAdvBody> copy = template_->Copy(0);
    copy->Position(x, y);
    copy->Activate();
    bodies_.push_back(copy);
    return copy;
}

void Playback::Stop() {
    if (!playing_) return;
    for (const Ref<TAdvBody>& body : bodies_) body->Free();
    template_->Free();
    for (const Ref<TZone>& zone : zones_) zone->Free();
    bodies_.clear();
    zones_.clear();
    template_ = nullptr;
    TPhysics::Free();
    playing_ = false;
    hasMass_ = false;
    frames_ = 0;
}

}  // namespace pliant::editor
