/*
 * Keeps the editor, the playback and the sandbox's world in step, and stores the answer to the
 * latest action. The library works on one current world, TPhysics::world, which play and scripts
 * can replace, so BringWorldBack follows them to reinstate the kept one. Begin must run first,
 * since without a kept world there is nothing to bring back.
 */
#include <sandbox/ui/edit/edit_session.hpp>

#include <fstream>
#include <sstream>

#include <sandbox/editor/script_runner.hpp>

namespace sandbox {

using namespace pliant;
using editor::Outcome;

namespace {

// "a/b.txt" gives "a", "b.txt" gives ".", and "/b.txt" gives "/", where the slash at 0 is itself
// the folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

void EditSession::Begin() {
    world_ = TPhysics::world;
    snapshot_ = nullptr;
    if (!world_) return;
    snapshot_ = TWorldSnapshot::New();
    TPhysics::Snapshot(snapshot_);
}

void EditSession::End() {
    Stop();
    // Stop returns early when nothing plays, so the world is brought back here in either case.
    BringWorldBack();
    world_ = nullptr;
    snapshot_ = nullptr;
}

void EditSession::BringWorldBack() {
    if (!world_) return;
    // The kept world must be current before Restore, which is passed only the snapshot.
    TPhysics::world = world_;
    TPhysics::Restore(snapshot_);
}

bool EditSession::Play() {
    std::string why;
    if (!playback_.Start(editor.Doc(), playSettings, why)) {
        BringWorldBack();  // a refused start leaves no world
        Note(editor::Refused("cannot play: " + why));
        return false;
    }
    playPaused = false;
    Outcome started;
    started.message = "playing";
    Note(started);
    return true;
}

void EditSession::StepPlay() {
    if (!playPaused) playback_.Step(1);
}

void EditSession::Stop() {
    if (!playback_.Playing()) return;
    const int frames = playback_.Frames();
    lastPlayFrames_ = frames;
    playback_.Stop();
    BringWorldBack();
    Outcome stopped;
    stopped.message = "stopped after " + std::to_string(frames) + " steps";
    Note(stopped);
}

void EditSession::DropCopy(float x, float y) { playback_.Drop(x, y); }

bool EditSession::RunScriptFile(const std::string& path, const std::string& writeBase) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Note(editor::Refused("cannot read " + path));
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Ahead of :: the name editor means the namespace; alone it is the member, so the script works
    // on the session's own document.
    editor::ScriptRunner runner(editor, {FolderOf(path), writeBase});
    editor::ScriptError error;
    const editor::ScriptResult result = runner.Run(text.str(), error);
    if (!playback_.Playing()) BringWorldBack();  // the script's `play` lines leave no world
    if (result != editor::SCRIPT_DONE) {
        Note(editor::Refused(path + ":" + std::to_string(error.line) + ": " + error.reason));
        return false;
    }
    Outcome done;
    done.message = "ran " + path;
    Note(done);
    return true;
}

const Outcome& EditSession::RunLine(const std::string& line) {
    std::ostringstream log;  // "1: " and the command's own message
    editor::ScriptRunner runner(editor, {}, &log);
    editor::ScriptError error;
    const editor::ScriptResult result = runner.RunText(line, error);
    // A running play needs its own world to stay current, so the kept one waits for Stop.
    if (!playback_.Playing()) BringWorldBack();
    if (result != editor::SCRIPT_DONE) return Note(editor::Refused(error.reason));
    Outcome done;
    const std::string said = log.str();
    const std::size_t colon = said.find(": ");
    // In "1: moved\n" the colon is at 1 and the newline at 8, so 5 characters from position 3 give
    // "moved". Without a newline the length is huge and substr stops at the end.
    done.message = colon == std::string::npos ? line : said.substr(colon + 2, said.find('\n') - colon - 2);
    return Note(done);
}

const Outcome& EditSession::SaveBody() { return Note(editor.SaveBody(bodyPath, saveOptions)); }

const Outcome& EditSession::SaveZone() {
    const int zone = editor.CurrentZone();
    return Note(zone < 0 ? editor::Refused("there is no zone to save") : editor.SaveZone(zone, zonePath, saveOptions));
}

const Outcome& EditSession::Note(Outcome outcome) {
    last_ = std::move(outcome);
    return last_;
}

}  // namespace sandbox
