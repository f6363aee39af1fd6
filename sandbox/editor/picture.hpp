#pragma once
// Pictures between the document and the library: loading a PNG with chosen flags and
// mask colour, and making the library image a document image stands for.

#include <string>

#include <sandbox/editor/document.hpp>

namespace pliant::editor {

/// How a picture is loaded and stored.
struct PictureOptions {
    int flags = TImage::FLAG_FILTERED;  ///< TImage flags, 0 to 7
    int maskRed = 0;                    ///< mask colour (used when flags has FLAG_MASKED)
    int maskGreen = 0;                  ///< mask colour
    int maskBlue = 0;                   ///< mask colour
    float handleX = 0.0f;               ///< handle, picture pixels
    float handleY = 0.0f;               ///< handle, picture pixels
};

/// Loads a PNG file with the options' flags and mask colour. Nullopt when it cannot be
/// loaded; LastError then says why. The image loader's mask colour is left as it was.
std::optional<EditImage> LoadPicture(const std::string& path, const PictureOptions& options);

/// A new library image with the document image's pixels and metadata. Each call makes
/// its own object, so nothing built from a document shares state with it.
Ref<TImage> MakeLibraryImage(const EditImage& image);

/// The document image for a library image, which it keeps as its pixels.
EditImage ReadLibraryImage(const Ref<TImage>& image);

}  // namespace pliant::editor
