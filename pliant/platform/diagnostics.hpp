#pragma once
// Why a call failed. The library's calls keep their plain answers (none, -1, false,
// StreamReadError); beside them each refusal records a code and a message naming what
// was refused (the file, the byte offset, the reason the system gave), and hands it to
// a handler when the program has installed one. Nothing is printed by the library.

#include <functional>
#include <string>

namespace pliant {

/// The kind of the last failure.
enum class TErrorCode {
    /// Nothing has failed on this thread since it started or since ClearLastError.
    NONE,
    /// A source or target that could not be opened: missing, a directory, no
    /// permission, an unknown "incbin::" name, or no stream at all.
    CANNOT_OPEN,
    /// A file of another kind: its magic is not the one the loader reads.
    WRONG_MAGIC,
    /// The data ended early; the message names the source and the byte offset.
    DATA_ENDS_EARLY,
    /// A count, slot number or field that no consistent file holds (negative or
    /// absurd counts, slots outside their table or used twice, records naming empty
    /// slots, a malformed quadtree).
    HOSTILE_DATA,
    /// A picture that is not a PNG or does not decode.
    BAD_PICTURE,
    /// A picture with more pixels than TImage::MAX_PIXELS.
    PICTURE_TOO_LARGE,
    /// A save that could not be completed; the message gives the reason, from the
    /// system where it had one.
    SAVE_FAILED,
    /// An operation that needs a current world (TPhysics::Create) found none: an
    /// update, or the activation of a mass, constraint, zone or advanced body.
    NO_WORLD,
    /// A world snapshot that cannot be restored here: never taken, taken from another
    /// world than the current one (one since freed or replaced), or missing a plain
    /// body that listed constraints when it was taken.
    FOREIGN_SNAPSHOT,
    /// Not a refusal but a warning, given once until the grid size or the settings
    /// change: the grid's cells are narrower than the two largest masses' radii
    /// together, so such masses can overlap unseen and sink into each other. The
    /// message names the widths and a grid size that fits.
    GRID_TOO_FINE,
};

/// A failure: its kind and a message for people ("box.plb: data ends at byte 5562 ...").
struct TError {
    TErrorCode code = TErrorCode::NONE;  ///< what kind of failure; NONE when nothing failed yet
    std::string message;                 ///< what was refused and why, naming the source
};

/// The last failure on the calling thread. Like errno, it is set by every refusal and
/// left alone by calls that succeed, so check it right after the call whose answer
/// said it failed (none, -1, false, a caught StreamReadError); clear it first to ask
/// whether anything in a sequence of calls failed.
const TError& LastError();

/// Resets the calling thread's last failure to code NONE and an empty message.
int ClearLastError();

/// Receives every failure as it is recorded, on the thread that failed. It must not
/// throw (an exception leaving it is dropped) and may call the library; a failure
/// inside it is recorded but not handed to it again.
using TDiagnosticHandler = std::function<void(const TError&)>;

/// Installs `handler` for every thread (an empty function removes it) and returns the
/// one it replaces. None is installed at start, and the library prints nothing
/// itself. Install it before other threads use the library: the slot is not locked.
TDiagnosticHandler SetDiagnosticHandler(TDiagnosticHandler handler);

}  // namespace pliant
