/*
 * Keeps a table of named data blocks in memory and opens them as read-only streams. Registration
 * stores only a pointer and a size, and opening a name hands a copy of that pair to a new stream
 * with its own position. Registering must therefore come before opening, and several streams can
 * read the same block independently.
 */
#include <pliant/platform/incbin.hpp>

#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include <pliant/platform/detail/report.hpp>

namespace pliant {
namespace {

struct Blob {
    const std::uint8_t* data;
    std::size_t size;
};

// Built into a function so registrations made during static initialisation find it ready.
std::map<std::string, Blob>& registry() {
    static std::map<std::string, Blob> blobs;
    return blobs;
}

/// Reads registered data in place; writes are refused.
class TIncBinStream : public TStream {
public:
    TIncBinStream(Blob blob, std::string name) : blob_(blob), name_(std::move(name)) {}

    std::size_t ReadRaw(void* dst, std::size_t n) override {
        if (closed_) return 0;
        // Seek and the reads keep pos_ within 0..size, so this subtraction cannot wrap. With size
        // 10 and position 8, a request for 5 bytes is cut to 2.
        std::size_t left = blob_.size - static_cast<std::size_t>(pos_);
        if (n > left) n = left;
        if (n) std::memcpy(dst, blob_.data + pos_, n);
        pos_ += static_cast<long>(n);
        return n;
    }
    std::size_t WriteRaw(const void*, std::size_t) override { return 0; }
    long Pos() const override { return pos_; }
    long Seek(long pos) override {
        if (pos < 0) pos = 0;
        if (pos > Size()) pos = Size();
        return pos_ = pos;
    }
    long Size() const override { return static_cast<long>(blob_.size); }
    int Close() override {
        closed_ = true;
        return 0;
    }
    std::string Name() const override { return "incbin::" + name_; }

private:
    Blob blob_;
    std::string name_;
    long pos_ = 0;
    bool closed_ = false;
};

}  // namespace

int RegisterIncBin(const std::string& name, const void* data, std::size_t size) {
    // Null data gets size 0, so reads from it never touch the pointer. Streams already open keep
    // the block they were given when a name is registered again.
    registry()[name] = Blob{static_cast<const std::uint8_t*>(data), data ? size : 0};
    return 0;
}

Ref<TStream> OpenIncBin(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        ReportError(TErrorCode::CANNOT_OPEN, "cannot open 'incbin::" + name + "': no built-in data has that name");
        return nullptr;
    }
    return Ref<TStream>(new TIncBinStream(it->second, name));
}

}  // namespace pliant
