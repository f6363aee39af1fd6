#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <pliant/platform/object.hpp>

namespace pliant {

/// Thrown when a read runs past the end of a stream's data. The message names the
/// stream (TStream::Name) and the byte offsets; LastError holds it too (DATA_ENDS_EARLY).
class StreamReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A binary stream with the library's little-endian encodings. Concrete streams
/// implement the raw byte transfer and positioning; the encodings live here once.
class TStream : public TObject {
public:
    /// Copies up to `n` bytes into `dst`; returns how many were copied (short at the end).
    /// Never throws.
    virtual std::size_t ReadRaw(void* dst, std::size_t n) = 0;
    /// Writes `n` bytes; returns how many were written (short on failure). Never throws.
    virtual std::size_t WriteRaw(const void* src, std::size_t n) = 0;

    /// The position in bytes from the start.
    virtual long Pos() const = 0;
    /// Moves to `pos` (clamped to 0 .. Size()); returns the new position.
    virtual long Seek(long pos) = 0;
    /// The length of the data in bytes.
    virtual long Size() const = 0;
    /// True when the position is at or past the end of the data.
    virtual bool Eof() const { return Pos() >= Size(); }
    /// What the stream reads or writes, as failures name it: a file's path,
    /// "incbin::NAME", "memory"; "stream" unless a stream type of the caller's says more.
    virtual std::string Name() const { return "stream"; }
    /// Flushes and releases what the stream holds; later reads fail, writes do nothing.
    /// Returns 0, or -1 when some write since opening fell short or the flush failed,
    /// so a caller can tell that the data did not all arrive.
    virtual int Close() = 0;

    /// Reads exactly `n` bytes or throws StreamReadError naming the stream, the offset
    /// of the read and the offset where the data ends.
    void ReadBytes(void* dst, std::size_t n);
    /// Writes `n` bytes; a short write is not reported here (`Close` tells).
    void WriteBytes(const void* src, std::size_t n) { WriteRaw(src, n); }

    /// A little-endian two's complement int32; throws StreamReadError at the end of the data.
    std::int32_t ReadInt();
    /// A little-endian IEEE 754 float32; throws StreamReadError at the end of the data.
    float ReadFloat();
    /// One byte, 0 to 255.
    int ReadByte();
    /// Four one-byte characters.
    std::string ReadMagic();
    /// Bytes up to the first LF, NUL or end of data (the terminator is consumed); every
    /// CR is dropped; each byte becomes the character with that code. Never throws: a
    /// line read at the end of the data simply ends there (empty when nothing is left).
    std::string ReadLine();

    /// Writes `v` as a little-endian int32. Returns 0.
    int WriteInt(std::int32_t v);
    /// Writes `v` as a little-endian IEEE 754 float32. Returns 0.
    int WriteFloat(float v);
    /// The low eight bits of `v`.
    int WriteByte(int v);
    /// The first four characters of `magic`, padded with NUL when shorter.
    int WriteMagic(const std::string& magic);
    /// The low eight bits of each character, then CR LF.
    int WriteLine(const std::string& line);
};

/// Opens a file path, or built-in data by "incbin::NAME" (read-only). None when the
/// target cannot be opened as asked (LastError says why). A file opened writeable and
/// not readable is created or truncated; one opened readable and writeable is created
/// when missing.
Ref<TStream> OpenStream(const std::string& url, bool readable, bool writeable);

}  // namespace pliant
