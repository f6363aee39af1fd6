#pragma once

#include <cstdint>
#include <vector>

#include <pliant/platform/stream.hpp>

namespace pliant {

/// A growable stream in memory, readable and writeable. Writing past the end extends it.
class TMemoryStream : public TStream {
public:
    /// An empty stream.
    static Ref<TMemoryStream> New();
    /// A stream over its own copy of `bytes`, positioned at the start.
    static Ref<TMemoryStream> New(std::vector<std::uint8_t> bytes);

    std::size_t ReadRaw(void* dst, std::size_t n) override;
    std::size_t WriteRaw(const void* src, std::size_t n) override;
    long Pos() const override { return pos_; }
    long Seek(long pos) override;
    long Size() const override { return static_cast<long>(bytes_.size()); }
    /// Ends reading and writing; the bytes stay readable through Bytes().
    int Close() override;
    /// "memory": what failures name a stream in memory.
    std::string Name() const override { return "memory"; }

    /// Everything the stream holds.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    explicit TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::vector<std::uint8_t> bytes_;
    long pos_ = 0;
    bool closed_ = false;
    bool failed_ = false;
};

}  // namespace pliant
