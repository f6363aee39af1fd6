#include <pliant/bodies/detail/body_file_format.hpp>

#include <cstdint>

namespace pliant::body_file {
namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads an integer the way the format's version digits are written: white space,
// an optional sign, then "$" hex, "%" binary or decimal digits up to the first
// character that is not one; no digits give 0.
int ParseVersionDigits(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    }
    std::int64_t value = 0;  // three digits at most: no overflow
    for (; i < text.size() && DigitValue(text[i]) < base; ++i) value = value * base + DigitValue(text[i]);
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

std::optional<int> VersionOfMagic(const std::string& magic) {
    if (magic == "BODY") return 103;
    if (magic.empty() || magic[0] != 'B') return std::nullopt;
    return ParseVersionDigits(magic.substr(1));
}

std::string SeparateImagePath(const std::string& base, int slot) {
    return base + "_img" + std::to_string(slot) + ".png";
}

}  // namespace pliant::body_file
