/*
 * Appends lines to a bounded list and counts errors apart from it, so dropping the oldest line
 * leaves the count whole.
 */
#include <sandbox/core/messages.hpp>

#include <cstdio>

namespace sandbox {

void Messages::Add(const std::string& text, bool error) {
    if (error) ++errors_;
    if (echo) std::fprintf(stderr, "pliant_sandbox: %s%s\n", error ? "error: " : "", text.c_str());
    lines_.push_back({text, error});
    if (lines_.size() > KEEP) lines_.erase(lines_.begin());
}

}  // namespace sandbox
