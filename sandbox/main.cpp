// pliant_sandbox: sample scenes to look at and touch. Drag masses, drop boxes, pan,
// zoom and turn the view, change the world's settings, toggle the debug draw, watch
// the step's profile, save and load. Scripted and headless runs serve the tests and
// machines without a display; see docs/sandbox.md.
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pliant/platform/gfx.hpp>
#include <sandbox/core/headless_run.hpp>
#include <sandbox/core/options.hpp>
#include <sandbox/core/report.hpp>
#include <sandbox/core/sandbox.hpp>
#include <sandbox/core/script_player.hpp>
#include <sandbox/core/window_layout.hpp>
#include <sandbox/ui/app.hpp>
#include <sandbox/ui/edit/edit_mode.hpp>
#include <sandbox/ui/play_mode.hpp>

namespace {

using namespace sandbox;

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "pliant_sandbox: %s\n", message.c_str());
    return code;
}

void ListScenes(const SceneRegistry& scenes) {
    for (const SceneEntry& e : scenes.Entries()) std::printf("%-16s %-10s %s\n", e.name.c_str(), e.category.c_str(),
                                                             e.description.c_str());
}

// Appends the edited document to the report, when the run ends in the Edit mode.
bool AppendEditReport(const std::string& path, const EditMode& edit) {
    std::ofstream out(path, std::ios::app);
    edit.WriteReport(out);
    return static_cast<bool>(out);
}

// Runs the windowed program; returns the exit code.
int RunWindowed(Sandbox& sandbox, const Options& options, ScriptPlayer* script, int frames) {
    App app(sandbox);
    app.AddMode(std::make_unique<PlayMode>());
    app.AddMode(std::make_unique<EditMode>());
    std::string error;
    if (!app.Open(error)) return Fail(error, 1);
    sandbox.OpenScene(options.scene);
    app.SelectMode(options.mode);
    auto* edit = static_cast<EditMode*>(app.FindMode("Edit"));
    if (!options.editScript.empty() && !edit->RunScript(sandbox, options.editScript, options.editOut, error)) {
        app.Close();
        return Fail(error, 2);
    }
    const bool saved = app.Run(script, frames, options.screenshot);
    app.Close();
    if (!saved) return Fail("cannot write the screenshot " + options.screenshot, 1);
    if (!options.report.empty()) {
        if (!WriteReport(options.report, sandbox) || (options.mode == "Edit" && !AppendEditReport(options.report, *edit)))
            return Fail("cannot write the report " + options.report, 1);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) return Fail(error + "\n" + USAGE, 2);
    if (options.help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    Sandbox sandbox(BuiltInScenes());
    if (options.listScenes) {
        ListScenes(sandbox.Scenes());
        return 0;
    }
    if (!sandbox.Scenes().Find(options.scene)) return Fail("no scene named '" + options.scene + "' (see --list-scenes)", 2);

    std::optional<ScriptPlayer> script;
    if (!options.script.empty()) {
        std::vector<ScriptEvent> events;
        if (!LoadScript(options.script, events, error)) return Fail(error, 2);
        script.emplace(std::move(events));
    }
    // A script runs to its last event (and one frame more) unless told otherwise.
    const int frames = options.frames > 0 ? options.frames : script ? script->LastFrame() + 1 : 0;
    ScriptPlayer* player = script ? &*script : nullptr;
    sandbox.messages.echo = options.headless || player || options.frames > 0;

    if (!options.headless) return RunWindowed(sandbox, options, player, frames);
    if (frames == 0) return Fail("--headless needs --frames or --script", 2);
    pliant::gfx::SetGraphicsSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    sandbox.SetViewport(ViewportFor(WINDOW_WIDTH, WINDOW_HEIGHT));
    sandbox.OpenScene(options.scene);
    RunHeadless(sandbox, player, frames);
    if (!options.report.empty() && !WriteReport(options.report, sandbox)) {
        return Fail("cannot write the report " + options.report, 1);
    }
    return 0;
}
