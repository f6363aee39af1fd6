#pragma once

#include <cstdio>
#include <string>

#include <pliant/platform/stream.hpp>

namespace pliant {

/// A stream over a regular file. Flushed and closed by Close() or when its last Ref goes.
class TFileStream : public TStream {
public:
    /// Opens `path` (a regular file). Readable only: the file must exist. Writeable only:
    /// created or truncated. Both: opened for update, created when missing. None when the
    /// file cannot be opened so, or names something that is not a regular file; LastError
    /// then says why (CANNOT_OPEN, with the path and the system's reason).
    static Ref<TFileStream> Open(const std::string& path, bool readable, bool writeable);

    ~TFileStream() override;

    std::size_t ReadRaw(void* dst, std::size_t n) override;
    std::size_t WriteRaw(const void* src, std::size_t n) override;
    long Pos() const override { return pos_; }
    long Seek(long pos) override;
    long Size() const override { return size_; }
    int Close() override;
    /// The path the stream was opened with.
    std::string Name() const override { return path_; }

private:
    TFileStream(std::FILE* file, std::string path, long size, bool readable, bool writeable);
    /// C streams need a seek between a write and a read (and back).
    bool Turn(bool toWrite);

    std::FILE* file_;
    std::string path_;
    long pos_ = 0;
    long size_;
    bool readable_;
    bool writeable_;
    bool writing_ = false;
    bool failed_ = false;
};

}  // namespace pliant
