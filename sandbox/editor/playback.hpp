#pragma once
// Play and stop. Play builds a world of its own from a copy of the document: the edited
// body (and any dropped copies of it) activated, the zones made active. Stepping that
// world never reaches the document, which holds plain values, so stop brings back
// exactly what was edited: there is nothing to restore.

#include <string>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/zones/zone.hpp>
#include <sandbox/editor/document.hpp>

namespace pliant::editor {

/// The world a play session makes.
struct PlaySettings {
    float width = 800.0f;     ///< world width, world units
    float height = 600.0f;    ///< world height, world units
    float gravityX = 0.0f;    ///< world units per step per step
    float gravityY = 0.2f;    ///< world units per step per step, positive pulls down
    int iterations = 4;       ///< relaxation iterations per step
    int gridCells = 32;       ///< grid cells per side (mass–mass collision through the grid)
};

/// One play session at a time: Start makes the world current, Stop drops it.
class Playback {
public:
    Playback() = default;
    ~Playback();
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    /// Makes a new current world (replacing whatever world was current) and fills it from
    /// `doc`: the body, copied as a template is (its automatic groups renewed) and
    /// activated, unless it has no mass; every zone with two vertices or more. False,
    /// with `why`, when the body's tables cannot be built; no world is then left.
    bool Start(const Document& doc, const PlaySettings& settings, std::string& why);
    /// Steps the world `frames` times (TPhysics::Update). Nothing when not playing.
    void Step(int frames);
    /// Drops another copy of the body with its reference mass at (x, y), at rest.
    /// Returns the copy, or none when not playing or the body has no mass.
    Ref<TAdvBody> Drop(float x, float y);
    /// Drops the world and everything in it (TPhysics::Free). The document was never
    /// touched; the program makes its own world current again if it wants one.
    void Stop();
    /// True between Start and Stop.
    bool Playing() const { return playing_; }
    /// The simulated bodies: the edited body first, then the dropped copies.
    const std::vector<Ref<TAdvBody>>& Bodies() const { return bodies_; }
    /// The simulated zones, in document order (zones with fewer than two vertices are left out).
    const std::vector<Ref<TZone>>& Zones() const { return zones_; }
    /// Steps taken since Start.
    int Frames() const { return frames_; }

private:
    Ref<TAdvBody> template_;  // the body as built, never activated: copies come from it
    std::vector<Ref<TAdvBody>> bodies_;
    std::vector<Ref<TZone>> zones_;
    bool playing_ = false;
    bool hasMass_ = false;
    int frames_ = 0;
};

}  // namespace pliant::editor
