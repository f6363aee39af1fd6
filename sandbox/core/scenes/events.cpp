/*
 * Compares two views of the same contacts: a hook that counts each one during the step, and the
 * queue that keeps one merged event per pair. BeforeStep sets the queue's mode and clears the
 * counts, Seen fills them while the step runs, and AfterStep joins them with the queued events
 * into labels for Draw. The hook and the queue's mode are global rather than part of the world, so
 * the destructor has to undo both.
 */
#include <sandbox/core/scenes/scene_factories.hpp>
#include <sandbox/core/scenes/scene_helpers.hpp>

#include <unordered_map>
#include <vector>

#include <pliant/debug/debug_draw.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/hooks.hpp>
#include <sandbox/core/label_layout.hpp>
#include <scenes/soft_shapes.hpp>

namespace sandbox::scenes {
namespace {

using namespace pliant;

constexpr float WIDTH = 900.0f, HEIGHT = 600.0f;
enum { QUEUE_MODE, HOOK_FILTER };

// Hooks see every contact as it happens, inside the step; the queue keeps one event per
// pair of objects, merged by its mode. Each label shows a queued pair's event and how
// many contacts the hook saw for that pair in the same step.
class Events : public Scene {
public:
    Events() {
        // The chosen index is handed to SetMode as it is, so these options must stay in the order
        // of the mode values.
        choices_.push_back({"queue mode", {"discard", "update (forces add up)", "replace (newest wins)"}, 1});
        choices_.push_back({"hook", {"passes every contact", "drops contacts with the bounds"}, 0});
    }

    ~Events() override {
        // The hook's lambda holds `this`, so it must be gone before the object is. The mode is
        // left at update for whichever scene comes next.
        if (hook_ >= 0) RemoveHook(TColEvent::eventHookId, hook_);
        TColEvent::SetMode(TColEvent::MODE_UPDATE);
    }

    SceneView Build() override {
        CreateWorld(WIDTH, HEIGHT, 0.12f, 4, 32);
        AddFloor(50, 90, 110, 140);
        for (int k = 0; k < 5; ++k) pliant::scenes::AddBoxBody(180 + k * 130.0f, 200 - k * 25.0f, 24, 8, 0.5f);
        pliant::scenes::AddJellyBall(300, 380, 45, 12, 0.2f);
        pliant::scenes::AddJellyBall(620, 380, 45, 12, 0.2f);
        // Build may run again on this object; a second hook would count each contact twice.
        if (hook_ < 0) {
            hook_ = AddHook(TColEvent::eventHookId, [this](int, Ref<TObject> data, Ref<TObject>) { return Seen(data); },
                            nullptr, 0);
        }
        return {WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT};
    }

    void BeforeStep() override {
        TColEvent::SetMode(choices_[QUEUE_MODE].value);
        // Counts cover one step only, to match the events AfterStep reads.
        seenPerPair_.clear();
        seen_ = 0;
    }

    void AfterStep() override {
        labels_.clear();
        for (const auto& [pair, event] : TColEvent::eventPairs) {
            if (!event) continue;
            const auto seen = seenPerPair_.find(pair);
            // Both maps use the same pair key. If three of a ball's masses touch the floor in one
            // step, Seen runs three times and the pair's single event is labelled 3.
            const int contacts = seen == seenPerPair_.end() ? 0 : seen->second;
            labels_.push_back({event->x, event->y, std::to_string(contacts)});
        }
    }

    void Draw() override {
        // Pairs touching at one place (a ball's masses on the floor) would print their
        // counts over each other: they stack instead.
        std::vector<ScreenLabel> onScreen;
        onScreen.reserve(labels_.size());
        // Labels are stored in world units and converted at each draw, so they follow the camera
        // even while paused.
        for (const Label& label : labels_) onScreen.push_back(LabelAt(label.text, label.x, label.y));
        SpreadLabels(onScreen);
        gfx::SetColor(255, 240, 120);
        for (const ScreenLabel& label : onScreen) gfx::DrawText(label.text, label.x, label.y);
    }

    int DrawFlags() const override { return Scene::DrawFlags() | debug::DRAW_EVENTS; }
    std::vector<SceneChoice>& Choices() override { return choices_; }

    std::vector<std::string> Notes() const override {
        return {"the hook saw " + std::to_string(seen_) + " contacts in the last step",
                "the queue kept " + std::to_string(TColEvent::eventPairs.size()) +
                    " pairs; each label is the number of contacts the hook saw for its pair, merged into",
                "one event whose force the dot's size shows"};
    }

private:
    Ref<TObject> Seen(const Ref<TObject>& data) {
        Ref<TColEvent> event = RefCast<TColEvent>(data);
        // Data that is not a contact event passes on uncounted.
        if (!event) return data;
        ++seen_;
        // Counted before the filter below, so contacts it drops still show in the totals.
        ++seenPerPair_[TEventPair::Of(event->obj1.get(), event->obj2.get())];
        const bool dropBounds = choices_[HOOK_FILTER].value == 1;
        // Returning null drops the contact; returning the data lets it through.
        return dropBounds && event->id == TColEvent::MASS_BOUNDS ? nullptr : data;
    }

    struct Label {
        float x, y;
        std::string text;
    };
    std::vector<SceneChoice> choices_;
    std::unordered_map<TEventPair, int, TEventPairHash> seenPerPair_;
    std::vector<Label> labels_;
    int seen_ = 0;
    int hook_ = -1;
};

}  // namespace

std::unique_ptr<Scene> MakeEvents() { return std::make_unique<Events>(); }

}  // namespace sandbox::scenes
