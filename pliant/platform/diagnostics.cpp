#include <pliant/platform/diagnostics.hpp>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include <pliant/platform/detail/report.hpp>

namespace pliant {
namespace {

// Per thread, as errno is: a failure belongs to the thread whose call failed. A
// program that loads files on one thread while another steps the world, or a test
// runner, would otherwise see one thread's reason overwritten by the other's between
// a call and its check, and reading it would need a lock. Built on first use, so a
// thread that never fails pays nothing.
TError& ThreadLastError() {
    thread_local TError last;
    return last;
}

// One handler for the whole program: it is where the program sends its log, whichever
// thread failed.
TDiagnosticHandler& Handler() {
    static TDiagnosticHandler handler;
    return handler;
}

}  // namespace

const TError& LastError() { return ThreadLastError(); }

int ClearLastError() {
    ThreadLastError() = TError{};
    return 0;
}

TDiagnosticHandler SetDiagnosticHandler(TDiagnosticHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

void ReportError(TErrorCode code, std::string message) {
    TError& last = ThreadLastError();
    last.code = code;
    last.message = std::move(message);
    // A handler that calls the library may fail again; that failure is recorded, but
    // handing it back would recurse.
    thread_local bool handling = false;
    const TDiagnosticHandler& handler = Handler();
    if (!handler || handling) return;
    handling = true;
    try {
        // A copy: the handler may itself fail and overwrite `last`.
        handler(TError(last));
    } catch (...) {
        // Refusals are reported from places that cannot unwind safely (inside a
        // registration, between two table updates): an exception must not leave here.
    }
    handling = false;
}

std::string SystemErrorText(int err) { return std::error_code(err, std::generic_category()).message(); }

std::string SystemReason(const char* otherwise) { return errno != 0 ? SystemErrorText(errno) : otherwise; }

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out.push_back(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

}  // namespace pliant
