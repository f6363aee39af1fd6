#pragma once

#include <string>

#include <pliant/core/physics.hpp>
#include <pliant/core/world_snapshot.hpp>
#include <sandbox/editor/editor.hpp>
#include <sandbox/editor/playback.hpp>

namespace sandbox {

/// The editing behind the Edit mode, without a window or a panel: the editor, play and
/// stop, and the sandbox's world kept aside meanwhile. The editor's files and play make
/// and drop library objects in whatever world is current, and play makes a world of its
/// own, so Begin takes a snapshot of the sandbox's world and every Stop, and End, bring
/// it back to the bit.
class EditSession {
public:
    /// Keeps the current world (when there is one) and a snapshot of it.
    void Begin();
    /// Stops playing and makes the kept world current again as Begin found it.
    void End();

    /// Plays the document in a world of its own (pliant::editor::Playback); false, with
    /// the reason as the last outcome, when the body cannot be built.
    bool Play();
    /// Steps the played world once, unless paused.
    void StepPlay();
    /// Drops the played world and brings the kept one back. The document is as it was.
    void Stop();
    bool Playing() const { return playback_.Playing(); }
    /// How many steps the last play took before it stopped; 0 before the first.
    int LastPlayFrames() const { return lastPlayFrames_; }
    const pliant::editor::Playback& Played() const { return playback_; }
    /// Drops a copy of the body at (x, y) while playing.
    void DropCopy(float x, float y);

    /// Runs an edit script file; files it reads are looked for beside it, files it
    /// writes go to `writeBase` (as given when empty). False, with "FILE:LINE: reason"
    /// as the last outcome, when a line is bad or refused.
    bool RunScriptFile(const std::string& path, const std::string& writeBase);
    /// Runs one line of the edit command language, as the panel's console does.
    const pliant::editor::Outcome& RunLine(const std::string& line);

    /// Keeps an editor call's answer for the panel and returns it.
    const pliant::editor::Outcome& Note(pliant::editor::Outcome outcome);
    /// The last answer kept: the panel shows a refusal's reason in red.
    const pliant::editor::Outcome& Last() const { return last_; }

    /// Saves the body to `bodyPath` with `saveOptions` (the panel's Save body, Ctrl+S).
    const pliant::editor::Outcome& SaveBody();
    /// Saves the current zone to `zonePath` likewise; refused when there is no zone.
    const pliant::editor::Outcome& SaveZone();

    pliant::editor::Editor editor;
    /// Where the body and the current zone are saved, and how; the panel edits them.
    std::string bodyPath = "box.plb";
    std::string zonePath = "zone.plz";
    pliant::editor::SaveOptions saveOptions;
    /// The world play makes: its size, gravity and iterations.
    pliant::editor::PlaySettings playSettings;
    /// Play holds still while set.
    bool playPaused = false;

private:
    void BringWorldBack();

    pliant::Ref<pliant::TPhysics> world_;
    pliant::Ref<pliant::TWorldSnapshot> snapshot_;
    pliant::editor::Playback playback_;
    pliant::editor::Outcome last_;
    int lastPlayFrames_ = 0;
};

}  // namespace sandbox
