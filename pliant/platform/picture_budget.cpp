/*
 * Loads images against a shared allowance of pixels, left_, which each loaded image reduces.
 */
#include <pliant/platform/detail/picture_budget.hpp>

#include <algorithm>

#include <pliant/platform/path.hpp>
#include <pliant/platform/stream.hpp>

namespace pliant {

Ref<TImage> PictureBudget::Load(const Ref<TStream>& source, int flags) {
    if (!source) return nullptr;
    // The smaller of the two limits applies: what is left, or the cap for one image.
    return Take(LoadImageWithin(*source, flags, std::min<long long>(left_, TImage::MAX_PIXELS)));
}

Ref<TImage> PictureBudget::Load(const std::string& source, int flags) {
    Ref<TStream> stream = OpenStream(source, true, false);
    if (!stream) return nullptr;
    Ref<TImage> image = Load(stream, flags);
    stream->Close();
    return image;
}

Ref<TImage> PictureBudget::Take(Ref<TImage> image) {
    // Widened before multiplying, so the product cannot overflow int; 1000 by 500 takes 500,000.
    if (image) left_ -= static_cast<long long>(image->width) * image->height;
    return image;
}

}  // namespace pliant
