/*
 * Feeds argument lists to the demo's option parser and checks the resulting fields, or the refusal
 * and its message. No world or window is needed, so these cases run without the fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <demo/demo_options.hpp>

namespace demo::test {
namespace {

bool Parse(std::vector<const char*> args, DemoOptions& options, std::string& error) {
    // The parser expects the program name first, as main receives it. The list is taken by value,
    // so the insertion leaves the caller's own list alone.
    args.insert(args.begin(), "pliant_demo");
    return ParseDemoOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(DemoOptions, NoArgumentsGiveTheInteractiveProgram) {
    DemoOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, options, error));
    // Zero frames is the default for running interactively, yet an explicit "--frames 0" is
    // refused further down.
    EXPECT_EQ(options.frames, 0);
    EXPECT_FALSE(options.holdSpace);
    EXPECT_FALSE(options.seeded);
    EXPECT_TRUE(options.screenshot.empty());
    EXPECT_EQ(options.spawnPerFrame, 1);
}

TEST(DemoOptions, EveryOptionIsRead) {
    DemoOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--frames", "300", "--hold-space", "--seed", "4294967295", "--screenshot", "/tmp/a b.png",
                       "--spawn-per-frame", "64"},
                      options, error))
        << error;
    EXPECT_EQ(options.frames, 300);
    EXPECT_TRUE(options.holdSpace);
    EXPECT_TRUE(options.seeded);
    // This is the largest 32-bit unsigned value; one more is among the refused seeds.
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.screenshot, "/tmp/a b.png");
    EXPECT_EQ(options.spawnPerFrame, 64);
}

TEST(DemoOptions, BadArgumentsAreRefusedWithAReason) {
    const std::vector<std::vector<const char*>> cases = {
        {"--fast"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-5"},
        {"--frames", "12x"},
        {"--frames", ""},
        {"--frames", "99999999999"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--spawn-per-frame", "0"},
        {"--screenshot", ""},
        {"--hold-space", "--screenshot"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        // Fresh objects for each case keep an earlier message from passing for this one's.
        DemoOptions options;
        std::string error;
        EXPECT_FALSE(Parse(args, options, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace demo::test
