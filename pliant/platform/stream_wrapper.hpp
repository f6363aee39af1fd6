#pragma once

#include <pliant/platform/stream.hpp>

namespace pliant {

/// Reads and writes through another stream. Closing the wrapper lets go of the other
/// stream without closing it, so a caller's stream can be handed to code that closes
/// what it opened.
class TStreamWrapper : public TStream {
public:
    /// Wraps `inner`, holding a reference to it; a wrapper of none reads and writes nothing.
    explicit TStreamWrapper(Ref<TStream> inner) : inner_(std::move(inner)) {}

    std::size_t ReadRaw(void* dst, std::size_t n) override { return inner_ ? inner_->ReadRaw(dst, n) : 0; }
    std::size_t WriteRaw(const void* src, std::size_t n) override;
    long Pos() const override { return inner_ ? inner_->Pos() : 0; }
    long Seek(long pos) override { return inner_ ? inner_->Seek(pos) : 0; }
    long Size() const override { return inner_ ? inner_->Size() : 0; }
    /// The wrapped stream's name: failures name what is really read.
    std::string Name() const override { return inner_ ? inner_->Name() : "stream"; }
    /// Lets go of the wrapped stream, which stays open. -1 when a write through the
    /// wrapper fell short.
    int Close() override;

private:
    Ref<TStream> inner_;
    bool failed_ = false;
};

/// Wraps `stream` so that closing the wrapper leaves `stream` open; none for none.
Ref<TStream> WrapStream(Ref<TStream> stream);

}  // namespace pliant
