/*
 * Reads and writes a regular file through a C FILE, keeping its own position and size beside it.
 * Open picks the mode and refuses whatever is not a regular file; reads and writes then pass
 * through Turn, which repositions the file when the direction changes. A failed write is
 * remembered until Close, which reports it.
 */
#include <pliant/platform/file_stream.hpp>

#include <cerrno>
#include <utility>

#include <sys/stat.h>

#include <pliant/platform/detail/report.hpp>

namespace pliant {
namespace {

void ReportCannotOpen(const std::string& path, bool writeable, const std::string& reason) {
    ReportError(TErrorCode::CANNOT_OPEN,
                "cannot open '" + path + "'" + (writeable ? " for writing: " : " for reading: ") + reason);
}

}  // namespace

Ref<TFileStream> TFileStream::Open(const std::string& path, bool readable, bool writeable) {
    if (path.empty() || (!readable && !writeable)) {
        ReportCannotOpen(path, writeable, path.empty() ? "the path is empty" : "neither reading nor writing asked");
        return nullptr;
    }
    std::FILE* f = nullptr;
    if (!writeable) {
        f = std::fopen(path.c_str(), "rb");
    } else if (!readable) {
        f = std::fopen(path.c_str(), "wb");
    } else {
        // This mode keeps an existing file's content; the next one would empty it, so it is tried
        // only when this one fails.
        f = std::fopen(path.c_str(), "r+b");
        if (!f) f = std::fopen(path.c_str(), "w+b");
    }
    if (!f) {
        ReportCannotOpen(path, writeable, SystemErrorText(errno));
        return nullptr;
    }
    // fopen accepts directories on some systems; only regular files have data to read.
    struct stat st;
    const bool known = fstat(fileno(f), &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        ReportCannotOpen(path, writeable, known && S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file");
        return nullptr;
    }
    return Ref<TFileStream>(new TFileStream(f, path, static_cast<long>(st.st_size), readable, writeable));
}

TFileStream::TFileStream(std::FILE* file, std::string path, long size, bool readable, bool writeable)
    : file_(file), path_(std::move(path)), size_(size), readable_(readable), writeable_(writeable) {}

TFileStream::~TFileStream() { Close(); }

// Seeks to the current position only when the direction changes, so runs of reads or of writes
// cost no extra seek.
bool TFileStream::Turn(bool toWrite) {
    if (writing_ == toWrite) return true;
    writing_ = toWrite;
    return std::fseek(file_, pos_, SEEK_SET) == 0;
}

std::size_t TFileStream::ReadRaw(void* dst, std::size_t n) {
    if (!file_ || !readable_ || n == 0 || !Turn(false)) return 0;
    std::size_t got = std::fread(dst, 1, n, file_);
    pos_ += static_cast<long>(got);
    return got;
}

std::size_t TFileStream::WriteRaw(const void* src, std::size_t n) {
    // Writing nothing succeeds even on a closed stream and does not mark it as failed.
    if (n == 0) return 0;
    if (!file_ || !writeable_ || !Turn(true)) {
        failed_ = true;
        return 0;
    }
    std::size_t put = std::fwrite(src, 1, n, file_);
    if (put != n) failed_ = true;
    pos_ += static_cast<long>(put);
    if (pos_ > size_) size_ = pos_;
    return put;
}

// Clamps to 0 .. size: in a 10-byte file Seek(25) goes to 10, so no gap can arise. Returns the
// position actually held, which is the old one when the stream is closed.
long TFileStream::Seek(long pos) {
    if (pos < 0) pos = 0;
    if (pos > size_) pos = size_;
    if (file_ && std::fseek(file_, pos, SEEK_SET) == 0) pos_ = pos;
    return pos_;
}

int TFileStream::Close() {
    if (!file_) return failed_ ? -1 : 0;
    // Closing writes out what the C library still buffers, so a full disk may show only here.
    // Later calls return the same verdict.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return failed_ ? -1 : 0;
}

}  // namespace pliant
