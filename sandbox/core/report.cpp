/*
 * Writes a text summary of the sandbox and of the library's current world. Totals come from the
 * library's registries, while the figures of a body come from walking that body's own slots, which
 * may have gaps. Scene, step and error facts come from the sandbox itself.
 */
#include <sandbox/core/report.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/zones/zone.hpp>
#include <sandbox/core/sandbox.hpp>
#include <sandbox/core/scenes/scene_helpers.hpp>

namespace sandbox {
namespace {

using namespace pliant;

// Lets unique_ptr close the file on every way out; it is not called for a null pointer, so a
// failed open needs no special care.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Also counts the active constraints into `active`, which is reset here first. Stretching and
// squeezing weigh the same: with a rest length of 10, lengths of 9 and 11 both give a strain of
// 0.1.
float MaxStrain(TAdvBody& body, int& active) {
    float strain = 0.0f;
    active = 0;
    for (int s = 0; s < body.cIndex; ++s) {
        if (!body.ConExists(s)) continue;
        Ref<TConstraint> c = body.ConGet(s);
        if (!c->IsActive()) continue;
        ++active;
        const float rest = c->GetRestLength();
        // A rest length of zero cannot be divided by, so such a constraint counts as active but
        // adds no strain.
        if (rest > 0) strain = std::max(strain, std::fabs(c->GetLength() / rest - 1.0f));
    }
    return strain;
}

void WriteBody(std::FILE* f, const Ref<TAdvBody>& body) {
    int masses = 0, constraints = 0;
    for (int s = 0; s < body->mIndex; ++s) masses += body->MassExists(s);
    // This counts inactive constraints as well, unlike the number MaxStrain hands back.
    for (int s = 0; s < body->cIndex; ++s) constraints += body->ConExists(s);
    int active = 0;
    const float strain = MaxStrain(*body, active);
    float x = 0, y = 0;
    scenes::BodyCentre(*body, x, y);
    // A body prints as active when at least one of its constraints is, so one with masses but no
    // active constraint prints 0.
    std::fprintf(f, "body %d active %d masses %d constraints %d x %.4f y %.4f maxstrain %.5f\n", body->aIndex,
                 active > 0 ? 1 : 0, masses, constraints, static_cast<double>(x), static_cast<double>(y),
                 static_cast<double>(strain));
}

}  // namespace

bool WriteReport(const std::string& path, Sandbox& sandbox) {
    // Opening with "w" empties a report already at this path.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
    if (!file) return false;
    std::FILE* f = file.get();
    int zones = 0;
    // Zones are counted by their filled slots, with the index kept inside both the active count
    // and the array.
    for (int s = 0; s < std::min<int>(TZone::activeCount, static_cast<int>(TZone::activeArray.size())); ++s) {
        zones += TZone::activeArray[s] ? 1 : 0;
    }
    std::fprintf(f, "scene %s\nsteps %d\nexploded %d\n", sandbox.SceneName().c_str(), sandbox.Steps(),
                 sandbox.Explosion().empty() ? 0 : 1);
    std::fprintf(f, "masses %d\nconstraints %d\nzones %d\n", TMass::CountActive(), TConstraint::CountActive(), zones);
    std::fprintf(f, "bodies %d\n", TAdvBody::CountAll());
    TAdvBody::ApplyToAll([f](Ref<TAdvBody> body) {
        WriteBody(f, body);
        return 0;
    });
    if (const Ref<TMass>& m = sandbox.drag.Mass()) {
        std::fprintf(f, "dragged body %d mass %d x %.4f y %.4f\n", m->abID, m->index, static_cast<double>(m->posX),
                     static_cast<double>(m->posY));
    }
    std::fprintf(f, "errors %d\n", sandbox.messages.ErrorCount());
    return std::ferror(f) == 0;
}

}  // namespace sandbox
