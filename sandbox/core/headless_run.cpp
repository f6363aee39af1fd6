/*
 * Frames count from 1, and the script acts before the tools read the input and the tools before
 * the step, so each can affect the same frame.
 */
#include <sandbox/core/headless_run.hpp>

#include <sandbox/core/pointer_tools.hpp>
#include <sandbox/core/sandbox.hpp>
#include <sandbox/core/script_player.hpp>

namespace sandbox {

void RunHeadless(Sandbox& sandbox, ScriptPlayer* script, int frames) {
    PointerTools tools;
    for (int frame = 1; frame <= frames; ++frame) {
        if (script) script->Apply(frame, sandbox);
        tools.Handle(sandbox, true);
        sandbox.Frame();
    }
}

}  // namespace sandbox
