#pragma once

#include <memory>
#include <string>

#include <sandbox/core/scene.hpp>

// One function per sample scene, each in the file of its name.
namespace sandbox::scenes {

/// Soft boxes falling onto a floor and each other, at a zoom where each box is large.
std::unique_ptr<Scene> MakeSoftBoxes();
/// A cave with all four zone styles (HOLE walls, FILL rocks, a LINE ledge, a LOOP ring)
/// and boxes falling through it.
std::unique_ptr<Scene> MakeZoneCave();
/// Jelly balls of five stiffnesses bouncing on a FILL floor, with `iterations`
/// relaxation passes a step.
std::unique_ptr<Scene> MakeJellyBalls(int iterations);
/// A rope and a cloth hung from frozen masses, and a box dropped onto the cloth.
std::unique_ptr<Scene> MakeRopeAndCloth();
/// Crates from the demo's body file, drawn through their rigs with the crate picture.
std::unique_ptr<Scene> MakeCrates();
/// Contacts seen by an event hook and kept by the queue, per pair, as labels.
std::unique_ptr<Scene> MakeEvents();
/// The 16000-box world of the benchmarks, without gravity.
std::unique_ptr<Scene> MakeStress(int boxes);
/// The bodies and zones saved in folder `dir`, loaded into a world of the given size,
/// gravity, iterations, friction and grid. Files that fail to load are reported in
/// the scene's notes; the rest still loads.
std::unique_ptr<Scene> MakeLoaded(const std::string& dir, float width, float height);

}  // namespace sandbox::scenes
