#pragma once

#include <string>
#include <vector>

namespace sandbox {

/// What went wrong (a file that did not load, a world that exploded) and what was done,
/// for the panel to show and headless runs to print. Keeps the most recent lines.
class Messages {
public:
    static constexpr std::size_t KEEP = 20;
    /// Adds a line; `error` marks it as a failure.
    void Add(const std::string& text, bool error);
    struct Line {
        std::string text;
        bool error;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    /// Failures added since the program started, including those no longer kept.
    int ErrorCount() const { return errors_; }
    /// Also write each new line to standard error (headless and scripted runs).
    bool echo = false;

private:
    std::vector<Line> lines_;
    int errors_ = 0;
};

}  // namespace sandbox
