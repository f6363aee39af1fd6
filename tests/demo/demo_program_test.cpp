// Starts the built demo program, which needs a display (Xvfb in CI).
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <pliant/platform/image.hpp>

#include "platform/temp_dir.hpp"

namespace demo::test {
namespace {

using namespace pliant;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunDemo(const std::string& arguments) {
    RunResult result;
    const std::string command = std::string("'") + PLIANT_DEMO_PROGRAM + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = pclose(pipe);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

// The key=value pairs the program prints when it ends.
std::map<std::string, std::string> Summary(const std::string& output) {
    std::map<std::string, std::string> values;
    std::istringstream words(output);
    std::string word;
    while (words >> word) {
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos) values[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return values;
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb PixelAt(const TImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

constexpr Rgb GREY{127, 127, 127};
constexpr Rgb WHITE{255, 255, 255};

// Pixels of the colour within [x0, x1) x [y0, y1).
int Count(const TImage& image, int x0, int y0, int x1, int y1, bool (*match)(Rgb)) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) count += match(PixelAt(image, x, y)) ? 1 : 0;
    }
    return count;
}

TEST(DemoProgram, RefusesABadOption) {
    const RunResult run = RunDemo("--frames nine");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--frames"), std::string::npos) << run.output;
}

TEST(DemoProgram, ThreeHundredFramesWithSpaceHeld) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    pliant::test::TempDir dir;
    const std::string shot = dir / "last-frame.png";
    const RunResult run = RunDemo("--frames 300 --hold-space --seed 1 --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::map<std::string, std::string> summary = Summary(run.output);
    EXPECT_EQ(summary["frames"], "300");
    EXPECT_EQ(summary["boxes"], "27");
    EXPECT_EQ(summary["masses"], "135");
    EXPECT_EQ(summary["constraints"], "216");
    EXPECT_EQ(summary["screenshot"], shot);
    ASSERT_TRUE(summary.count("mass_min_x") && summary.count("mass_max_y")) << run.output;
    EXPECT_GE(std::stof(summary["mass_min_x"]), 0.0f);
    EXPECT_GE(std::stof(summary["mass_min_y"]), 0.0f);
    EXPECT_LE(std::stof(summary["mass_max_x"]), 7680.0f);
    EXPECT_LE(std::stof(summary["mass_max_y"]), 7680.0f);

    const Ref<TImage> frame = TImage::Load(shot, 0);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, 768);
    ASSERT_EQ(frame->height, 768);

    // Below the text the window is grey background and box pictures: 27 pictures of
    // 6 x 6 pixels (60 x 60 at a tenth), a little lost where boxes touch.
    const auto isGrey = [](Rgb c) { return c == GREY; };
    const auto isBox = [](Rgb c) { return !(c == GREY) && !(c == WHITE); };
    const int below = 768 * (768 - 130);
    EXPECT_GT(Count(*frame, 0, 130, 768, 768, isGrey), below * 9 / 10);
    const int boxPixels = Count(*frame, 0, 130, 768, 768, isBox);
    EXPECT_GE(boxPixels, 27 * 36 / 2);
    EXPECT_LE(boxPixels, 27 * 36 * 3 / 2);

    // White text at the top left: something on each of the six lines, nothing in the
    // two blank lines between them, nothing right of the text.
    const auto isWhite = [](Rgb c) { return c == WHITE; };
    for (int top : {5, 20, 35, 65, 80, 110}) {
        SCOPED_TRACE(top);
        EXPECT_GT(Count(*frame, 5, top, 400, top + 14, isWhite), 100);
    }
    EXPECT_EQ(Count(*frame, 0, 50, 400, 64, isWhite), 0);
    EXPECT_EQ(Count(*frame, 0, 95, 400, 109, isWhite), 0);
    EXPECT_EQ(Count(*frame, 0, 0, 5, 130, isWhite), 0);
}

}  // namespace
}  // namespace demo::test
