/*
 * Builds typed reads and writes on the raw byte calls of a stream, and opens streams by name.
 * Numbers are put together byte by byte, lowest first, so the data is the same on any machine. The
 * fixed-size reads go through ReadBytes, which throws when the data runs out; ReadLine uses
 * ReadRaw and just stops there.
 */
#include <pliant/platform/stream.hpp>

#include <cstring>

#include <pliant/platform/detail/report.hpp>
#include <pliant/platform/file_stream.hpp>
#include <pliant/platform/incbin.hpp>

namespace pliant {

// Reports the error before throwing, so it is noted even if a caller catches the exception.
void ThrowDataEndsEarly(const TStream& stream, long at, std::uint64_t wanted, long endsAt) {
    std::string message = stream.Name() + ": read past the end of the data: " + std::to_string(wanted) +
                          " bytes wanted at byte " + std::to_string(at) + ", the data ends at byte " +
                          std::to_string(endsAt);
    ReportError(TErrorCode::DATA_ENDS_EARLY, message);
    throw StreamReadError(message);
}

// With 4 bytes wanted at byte 10 and the end at 12, got is 2, Pos() is 12 and the reported start
// is 12 - 2 = 10.
void TStream::ReadBytes(void* dst, std::size_t n) {
    const std::size_t got = ReadRaw(dst, n);
    // A short read stops where the data ends; the position is worked out only then.
    if (got != n) ThrowDataEndsEarly(*this, Pos() - static_cast<long>(got), n, Pos());
}

std::int32_t TStream::ReadInt() {
    std::uint8_t b[4];
    ReadBytes(b, 4);
    // Bytes 01 02 00 00 give 1 + 2 * 256 = 513. Shifting unsigned values keeps a high top byte
    // from overflowing a signed int.
    std::uint32_t u = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                      std::uint32_t(b[3]) << 24;
    return static_cast<std::int32_t>(u);
}

float TStream::ReadFloat() {
    std::int32_t bits = ReadInt();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

int TStream::ReadByte() {
    std::uint8_t b;
    ReadBytes(&b, 1);
    return b;
}

std::string TStream::ReadMagic() {
    char m[4];
    ReadBytes(m, 4);
    return std::string(m, 4);
}

std::string TStream::ReadLine() {
    std::string line;
    std::uint8_t b;
    // A line ends at a line feed, a zero byte or the end of the data, so an empty result can mean
    // an empty line or no more data.
    while (ReadRaw(&b, 1) == 1 && b != '\n' && b != 0) {
        if (b != '\r') line.push_back(static_cast<char>(b));
    }
    return line;
}

int TStream::WriteInt(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    std::uint8_t b[4] = {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
    WriteRaw(b, 4);
    return 0;
}

int TStream::WriteFloat(float v) {
    std::int32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return WriteInt(bits);
}

int TStream::WriteByte(int v) {
    auto b = static_cast<std::uint8_t>(v & 0xFF);
    WriteRaw(&b, 1);
    return 0;
}

int TStream::WriteMagic(const std::string& magic) {
    char m[4] = {0, 0, 0, 0};
    // Shorter text is padded with zero bytes and longer text cut, so four bytes go out, as
    // ReadMagic expects.
    std::memcpy(m, magic.data(), magic.size() < 4 ? magic.size() : 4);
    WriteRaw(m, 4);
    return 0;
}

int TStream::WriteLine(const std::string& line) {
    // std::string holds one byte per character already: its low eight bits.
    WriteRaw(line.data(), line.size());
    WriteRaw("\r\n", 2);
    return 0;
}

Ref<TStream> OpenStream(const std::string& url, bool readable, bool writeable) {
    static const std::string incbinPrefix = "incbin::";
    if (url.compare(0, incbinPrefix.size(), incbinPrefix) == 0) {
        // Built-in data opens only for reading alone; asking for writing, or for neither, is
        // refused.
        if (writeable || !readable) {
            ReportError(TErrorCode::CANNOT_OPEN, "cannot open '" + url + "': built-in data is read-only");
            return nullptr;
        }
        return OpenIncBin(url.substr(incbinPrefix.size()));
    }
    return TFileStream::Open(url, readable, writeable);
}

}  // namespace pliant
