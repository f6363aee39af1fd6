#pragma once

namespace sandbox {

class Sandbox;
class ScriptPlayer;

/// Runs `frames` frames without a window: plays the script (may be null), reads the
/// input as the window would and steps the world, in a view the size of the window.
void RunHeadless(Sandbox& sandbox, ScriptPlayer* script, int frames);

}  // namespace sandbox
