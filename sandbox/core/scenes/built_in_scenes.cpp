/*
 * Fills a fresh registry with the sample scenes and returns it by value. Only factories are
 * stored, so no scene is made until an entry's make is called. Add's result is not looked at, so
 * each name must differ from those above it, or its entry is silently left out.
 */
#include <sandbox/core/scene_registry.hpp>
#include <sandbox/core/scenes/scene_factories.hpp>

namespace sandbox {

SceneRegistry BuiltInScenes() {
    using namespace scenes;
    SceneRegistry r;
    r.Add({"soft-boxes", "Bodies", "Soft boxes tumbling onto a floor, large enough to see them give.", MakeSoftBoxes});
    r.Add({"jelly-balls-1", "Bodies", "Jelly balls of five stiffnesses, 1 relaxation pass a step.",
           [] { return MakeJellyBalls(1); }});
    // make takes no arguments, so the lambda binds the pass count.
    r.Add({"jelly-balls-4", "Bodies", "The same balls with 4 passes a step.", [] { return MakeJellyBalls(4); }});
    r.Add({"jelly-balls-16", "Bodies", "The same balls with 16 passes a step.", [] { return MakeJellyBalls(16); }});
    r.Add({"rope-and-cloth", "Bodies", "A rope and a cloth hung from frozen masses; drag the anchors.",
           MakeRopeAndCloth});
    r.Add({"crates", "Pictures", "Crates from the demo's body file, drawn through their rigs.", MakeCrates});
    r.Add({"zone-cave", "Zones", "A cave of HOLE walls, FILL rocks, a LINE ledge and a LOOP ring.", MakeZoneCave});
    r.Add({"events", "Events", "Contacts seen by a hook and kept per pair by the queue.", MakeEvents});
    r.Add({"stress", "Benchmark", "The benchmarks' world of 16000 soft boxes.", [] { return MakeStress(16000); }});
    return r;
}

}  // namespace sandbox
