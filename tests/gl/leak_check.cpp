// Mesa's software rasteriser (llvmpipe, what runs under Xvfb) leaves a few small LLVM
// allocations behind when its driver is unloaded at window close. They are not ours and
// carry no usable stack to suppress them by, so leak checking is off for this program,
// as it is for the whole sanitizer run in scripts/test.sh. Has no effect without ASan.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
