#pragma once

#include <string>

namespace pliant {

/// Whether `text` comes back whole from a file line: a reader ends a line at a line
/// feed or a NUL, so text holding either would shift everything after it, and the file
/// would not load.
inline bool FitsInALine(const std::string& text) {
    return text.find('\n') == std::string::npos && text.find('\0') == std::string::npos;
}

}  // namespace pliant
