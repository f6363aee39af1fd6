/*
 * Carries pictures between files, document images and library images. LoadPicture goes through
 * ReadLibraryImage and then adds what the library image does not supply, the source path and the
 * chosen handle.
 */
#include <sandbox/editor/picture.hpp>

namespace pliant::editor {

std::optional<EditImage> LoadPicture(const std::string& path, const PictureOptions& options) {
    int keptRed = 0, keptGreen = 0, keptBlue = 0;
    GetMaskColor(keptRed, keptGreen, keptBlue);
    // The mask colour is loader-wide state, so it is set just for this load. It is put back before
    // the result is tested, so a failed load restores it too.
    SetMaskColor(options.maskRed, options.maskGreen, options.maskBlue);
    Ref<TImage> loaded = TImage::Load(path, options.flags);
    SetMaskColor(keptRed, keptGreen, keptBlue);
    if (!loaded) return std::nullopt;
    EditImage image = ReadLibraryImage(loaded);
    image.source = path;
    image.handleX = options.handleX;
    image.handleY = options.handleY;
    return image;
}

Ref<TImage> MakeLibraryImage(const EditImage& image) {
    Ref<TImage> made = TImage::New();
    // An image without pixels still yields a library image, with flags, mask and handle set but
    // its size left at the default.
    if (image.picture) {
        made->width = image.picture->width;
        made->height = image.picture->height;
        made->pixels = image.picture->pixels;
    }
    made->flags = image.flags;
    made->maskRed = image.maskRed;
    made->maskGreen = image.maskGreen;
    made->maskBlue = image.maskBlue;
    made->SetHandle(image.handleX, image.handleY);
    return made;
}

EditImage ReadLibraryImage(const Ref<TImage>& image) {
    EditImage read;
    read.picture = image;
    read.flags = image->flags;
    read.maskRed = image->maskRed;
    read.maskGreen = image->maskGreen;
    read.maskBlue = image->maskBlue;
    read.handleX = image->handleX;
    read.handleY = image->handleY;
    return read;
}

}  // namespace pliant::editor
