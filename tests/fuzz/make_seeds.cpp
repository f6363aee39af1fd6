// Writes the fuzzers' seed files that are not copied from elsewhere:
//   make_fuzz_seeds <seeds folder>
// into <seeds>/body, <seeds>/zone and <seeds>/png, each small and each exercising a
// different path of its reader: versions and holes of body files, the zone styles with
// and without pictures, and PNGs of every colour type, bit depth and interlacing.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <png.h>

#include <pliant/pliant.hpp>

namespace {

using namespace pliant;
using Bytes = std::vector<std::uint8_t>;

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Ref<TImage> Picture(int width, int height) {
    Ref<TImage> image = TImage::Create(width, height);
    for (std::size_t k = 0; k < image->pixels.size(); ++k) image->pixels[k] = static_cast<std::uint8_t>(k * 37 + 11);
    image->pixels[0] = image->pixels[1] = image->pixels[2] = 255;  // a corner in the mask colour
    return image;
}

template <class T>
Bytes Saved(T& object) {
    Ref<TMemoryStream> out = TMemoryStream::New();
    object.Save(Ref<TStream>(out), 0, 1);
    return out->Bytes();
}

// Masses in two automatic groups and one positive, a frozen one, holes in the mass
// and constraint tables, two pictures and two rigs.
Bytes BodyWithHoles() {
    Ref<TAdvBody> body = TAdvBody::New();
    body->SetName("holes");
    for (int i = 0; i < 6; ++i) body->MassAdd(100.0f + 10 * i, 200, 1 + i, 8, 0.3f, i < 3 ? -1 : 5);
    body->MassFreeze(4);
    for (int i = 0; i < 5; ++i) body->ConAdd(i, i + 1, 0, 0.5f);
    body->MassRemove(2);
    body->ImageAdd(Picture(3, 2));
    body->ImageAdd(Picture(1, 1));
    body->RigAdd(0, 0, 0, 15);
    body->RigAdd(1, 5, -1, -30);
    body->RigSetColor(1, 10, 20, 30);
    return Saved(*body);
}

// Masses and constraints only, in the layout every version shares once the image
// storage byte is dropped: saved as B112, then given an older magic.
Bytes BodyOfVersion(const char* magic) {
    Ref<TAdvBody> body = TAdvBody::New();
    body->SetName("old");
    body->MassAdd(0, 0, 1, 5, 0.5f, -1);
    body->MassAdd(20, 0, 1, 5, 0.5f, -1);
    body->ConAdd(0, 1, 0, 1);
    Bytes bytes = Saved(*body);
    const std::size_t storageByte = bytes.size() - 4 * 4 - 1;  // then: 0 images, -1, 0 rigs, -1
    bytes.erase(bytes.begin() + static_cast<long>(storageByte));
    for (int k = 0; k < 4; ++k) bytes[k] = static_cast<std::uint8_t>(magic[k]);
    return bytes;
}

Bytes ZoneFile(const std::vector<float>& vertices, int style, int level, bool picture) {
    Ref<TZone> zone = TZone::Create(vertices, style, 0.25f, -1, level);
    zone->SetName("zone");
    zone->Position(200, 300);
    if (picture) {
        zone->ImageSet(Picture(4, 3));
        zone->ImageGet()->SetHandle(2, 1);
    }
    Bytes bytes = Saved(*zone);
    zone->Free();
    return bytes;
}

void WritePngRow(png_structp png, png_bytep data, std::size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void FlushNothing(png_structp) {}

// A small PNG written by libpng itself, with rows of made-up samples.
Bytes Png(int colorType, int depth, int interlace, int width, int height) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, WritePngRow, FlushNothing);
    png_set_IHDR(png, info, width, height, depth, colorType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[4] = {{255, 255, 255}, {200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
        png_byte alpha[2] = {0, 128};
        png_set_PLTE(png, info, palette, 4);
        png_set_tRNS(png, info, alpha, 2, nullptr);
    }
    png_write_info(png, info);
    Bytes row(png_get_rowbytes(png, info));
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            for (std::size_t k = 0; k < row.size(); ++k) row[k] = static_cast<std::uint8_t>((k + y) * 29 % 4 * 85);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <seeds folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    TPhysics::Create(800, 600, 0, 0, 1);

    WriteFile(dir + "/body/holes.plb", BodyWithHoles());
    WriteFile(dir + "/body/v103.plb", BodyOfVersion("BODY"));
    WriteFile(dir + "/body/v110.plb", BodyOfVersion("B110"));

    const std::vector<float> square = {0, 0, 100, 0, 100, 100, 0, 100};
    WriteFile(dir + "/zone/line.plz", ZoneFile({0, 0, 300, 40}, TZone::LINE, 1, false));
    WriteFile(dir + "/zone/loop.plz", ZoneFile(square, TZone::LOOP, 3, false));
    WriteFile(dir + "/zone/fill-picture.plz", ZoneFile({0, 0, 120, 10, 60, 90}, TZone::FILL, 2, true));
    WriteFile(dir + "/zone/hole.plz", ZoneFile(square, TZone::HOLE, 4, false));
    WriteFile(dir + "/zone/inert.plz", ZoneFile(square, 7, 2, false));

    Ref<TMemoryStream> rgba = TMemoryStream::New();
    Picture(5, 4)->SavePNG(Ref<TStream>(rgba), 9);
    WriteFile(dir + "/png/rgba8.png", rgba->Bytes());
    WriteFile(dir + "/png/grey1.png", Png(PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE, 9, 3));
    WriteFile(dir + "/png/palette2-trns.png", Png(PNG_COLOR_TYPE_PALETTE, 2, PNG_INTERLACE_NONE, 6, 5));
    WriteFile(dir + "/png/grey-alpha16.png", Png(PNG_COLOR_TYPE_GRAY_ALPHA, 16, PNG_INTERLACE_NONE, 3, 3));
    WriteFile(dir + "/png/rgb8-adam7.png", Png(PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7, 11, 9));
    return 0;
}
