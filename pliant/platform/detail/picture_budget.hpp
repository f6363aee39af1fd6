#pragma once

#include <string>

#include <pliant/platform/image.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {

/// Pixels the pictures of one file may hold together: as many as one picture may hold,
/// so a file costs at most what its largest allowed picture costs (256 MB of RGBA),
/// however many pictures it lists, and a file with one picture of the largest size
/// still loads.
inline constexpr long long FILE_PICTURE_PIXELS = TImage::MAX_PIXELS;

/// Loads the pictures of one file against a shared pixel budget.
class PictureBudget {
public:
    /// As `TImage::Load`, but none for a picture whose header claims more pixels than
    /// the file has left, refused before its pixels are allocated. A loaded picture's
    /// pixels are taken from what is left.
    Ref<TImage> Load(const Ref<TStream>& source, int flags);
    Ref<TImage> Load(const std::string& source, int flags);

private:
    Ref<TImage> Take(Ref<TImage> image);

    long long left_ = FILE_PICTURE_PIXELS;
};

/// `TImage::Load` from a stream with a size limit: none for a picture of more than
/// `maxPixels` pixels.
Ref<TImage> LoadImageWithin(TStream& source, int flags, long long maxPixels);

}  // namespace pliant
