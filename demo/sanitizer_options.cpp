// Linked only into sanitizer builds. Mesa's software rasteriser (llvmpipe, what runs
// under Xvfb) leaves a few small allocations behind when its driver is unloaded at window
// close; they are not ours and carry no stack to suppress them by, so leak checking is off
// for the demo program. The demo's own units are leak-checked headless in test_demo.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
