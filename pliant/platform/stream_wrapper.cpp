/*
 * Latches any short write in failed_, so Close reports it even after later writes succeed; once
 * inner_ is dropped, a non-empty write counts as short too.
 */
#include <pliant/platform/stream_wrapper.hpp>

namespace pliant {

std::size_t TStreamWrapper::WriteRaw(const void* src, std::size_t n) {
    std::size_t put = inner_ ? inner_->WriteRaw(src, n) : 0;
    if (put != n) failed_ = true;
    return put;
}

int TStreamWrapper::Close() {
    inner_ = nullptr;
    return failed_ ? -1 : 0;
}

Ref<TStream> WrapStream(Ref<TStream> stream) {
    if (!stream) return nullptr;
    return Ref<TStream>(new TStreamWrapper(std::move(stream)));
}

}  // namespace pliant
