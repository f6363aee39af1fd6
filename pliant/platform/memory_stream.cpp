/*
 * Implements a stream over a byte vector, with one position shared by reading and writing. Seek
 * clamps that position to 0..size, which the reads and writes rely on when they compute offsets.
 */
#include <pliant/platform/memory_stream.hpp>

#include <cstring>
#include <new>

namespace pliant {

Ref<TMemoryStream> TMemoryStream::New() { return Ref<TMemoryStream>(new TMemoryStream({})); }

Ref<TMemoryStream> TMemoryStream::New(std::vector<std::uint8_t> bytes) {
    return Ref<TMemoryStream>(new TMemoryStream(std::move(bytes)));
}

std::size_t TMemoryStream::ReadRaw(void* dst, std::size_t n) {
    if (closed_) return 0;
    std::size_t left = bytes_.size() - static_cast<std::size_t>(pos_);
    if (n > left) n = left;
    if (n) std::memcpy(dst, bytes_.data() + pos_, n);
    pos_ += static_cast<long>(n);
    return n;
}

std::size_t TMemoryStream::WriteRaw(const void* src, std::size_t n) {
    // Tested before closed_, so an empty write to a closed stream is not recorded as a failure.
    if (n == 0) return 0;
    if (closed_) {
        failed_ = true;
        return 0;
    }
    std::size_t end = static_cast<std::size_t>(pos_) + n;
    if (end > bytes_.size()) {
        try {
            bytes_.resize(end);
        } catch (const std::exception&) {
            // The vector keeps its old size and the position does not move; the flag is never
            // cleared, so Close returns -1.
            failed_ = true;
            return 0;
        }
    }
    std::memcpy(bytes_.data() + pos_, src, n);
    pos_ += static_cast<long>(n);
    return n;
}

long TMemoryStream::Seek(long pos) {
    if (pos < 0) pos = 0;
    if (pos > Size()) pos = Size();
    pos_ = pos;
    return pos_;
}

int TMemoryStream::Close() {
    closed_ = true;
    return failed_ ? -1 : 0;
}

}  // namespace pliant
