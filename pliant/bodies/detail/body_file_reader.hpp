#pragma once

#include <string>

#include <pliant/platform/object.hpp>
#include <pliant/platform/stream.hpp>

namespace pliant {

class TAdvBody;

namespace body_file {

/// Reads one body from the current position of `in` (magic included) into a new,
/// registered, inactive body. Pictures kept beside the file are looked for next to
/// `imageBase` (the body file's path without extension; empty when there is none).
///
/// A table keeps the count its file gives, holes included, but its array grows only as
/// far as the slots its records fill, so a large count with few records costs nothing.
///
/// Returns none, with no body left registered, for a magic that does not start with
/// "B" and for data that does not describe a consistent body: negative counts, slot
/// numbers outside their table or used twice, records naming empty slots, pictures
/// that cannot be decoded or found, pictures holding more pixels together than
/// FILE_PICTURE_PIXELS, and slot numbers of 2^20 or more that exceed the
/// bytes left after their table's count (an array that large must be paid for by the
/// file). A StreamReadError (data ending early) reaches the caller after the partly
/// read body has been freed. Either way the automatic group counter, the image
/// loader's mask colour and the body registry are left as they were.
Ref<TAdvBody> ReadBody(const Ref<TStream>& in, const std::string& imageBase);

}  // namespace body_file
}  // namespace pliant
