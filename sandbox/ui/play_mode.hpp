#pragma once

#include <sandbox/core/pointer_tools.hpp>
#include <sandbox/ui/mode.hpp>

namespace sandbox {

/// The sandbox's first mode: the world runs, the mouse drags masses, drops boxes and
/// moves the view (PointerTools).
class PlayMode : public Mode {
public:
    const char* Name() const override { return "Play"; }
    void HandleInput(Sandbox& sandbox, bool pointerFree) override { tools_.Handle(sandbox, pointerFree); }
    void DrawPanel(Sandbox& sandbox) override;

private:
    PointerTools tools_;
};

}  // namespace sandbox
