#pragma once
// How the library records a refusal (see pliant/platform/diagnostics.hpp). Called only
// on failure paths: a call that succeeds never reaches any of these.

#include <cstdint>
#include <string>

#include <pliant/platform/diagnostics.hpp>

namespace pliant {

class TStream;

/// Makes (code, message) the calling thread's last failure and hands it to the
/// diagnostic handler, if one is installed.
[[gnu::cold]] void ReportError(TErrorCode code, std::string message);

/// The system's text for the error number `err` (what strerror gives).
std::string SystemErrorText(int err);

/// The system's text for errno as the failed call just made left it, or `otherwise`
/// when it left none (clear errno before the calls whose failure this explains).
std::string SystemReason(const char* otherwise);

/// `text` in double quotes, each byte outside printable ASCII written as \xHH, so that
/// a foreign file's magic or a hostile name can be shown safely.
std::string Quoted(const std::string& text);

/// Reports DATA_ENDS_EARLY and throws StreamReadError, both naming `stream`: `wanted`
/// bytes were asked for at byte `at`, and the data ends at byte `endsAt`.
[[noreturn]] void ThrowDataEndsEarly(const TStream& stream, long at, std::uint64_t wanted, long endsAt);

}  // namespace pliant
