// Builds the demo's box body with the library's own API and saves it as a body file:
//   make_box <output.plb>
// Five masses (a centre and four corners), eight constraints (the square's edges and
// diagonals, and the centre tied to two opposite corners), and one rig drawing a
// 60 x 60 crate face, painted here, with its handle on the top-left corner mass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <pliant/pliant.hpp>

namespace {

using namespace pliant;

constexpr int SIZE = 60;        // picture side, pixels
constexpr int SUBSAMPLES = 4;   // per axis, for smooth edges

struct Rgba {
    float r, g, b, a;
};

Rgba Mix(const Rgba& under, const Rgba& over, float t) {
    return {under.r + (over.r - under.r) * t, under.g + (over.g - under.g) * t, under.b + (over.b - under.b) * t,
            under.a + (over.a - under.a) * t};
}

// A deterministic per-pixel value in 0..1 for the wood grain.
float Hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Inside the rounded square of the whole face (corner radius 9)?
bool InsideFace(float x, float y) {
    constexpr float R = 9.0f;
    const float cx = std::clamp(x, R, SIZE - R);
    const float cy = std::clamp(y, R, SIZE - R);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= R * R;
}

// Distance from (x, y) to the brace running from the bottom-left to the top-right of
// the inner panel.
float DistanceToBrace(float x, float y) { return std::fabs((x - 8.0f) - (52.0f - y)) / std::sqrt(2.0f); }

// The colour of the face at a point (inside the rounded square).
Rgba FaceColor(float x, float y) {
    const Rgba frame{0.45f, 0.27f, 0.12f, 1.0f};
    const Rgba plank{0.80f, 0.56f, 0.28f, 1.0f};
    const Rgba seam{0.52f, 0.33f, 0.15f, 1.0f};
    const Rgba marker{0.86f, 0.16f, 0.10f, 1.0f};
    const Rgba nail{0.20f, 0.16f, 0.13f, 1.0f};

    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    const float grain = 0.9f + 0.1f * Hash(px / 3, py);
    const bool inPanel = x >= 8.0f && x < 52.0f && y >= 8.0f && y < 52.0f;

    Rgba c;
    if (!inPanel) {
        c = frame;
        // The marked corner: a red wedge in the top-left of the frame shows which way is up.
        if (x + y < 26.0f) c = marker;
        // Nails at the other three corners.
        const float nx[3] = {54.0f, 6.0f, 54.0f};
        const float ny[3] = {6.0f, 54.0f, 54.0f};
        for (int i = 0; i < 3; ++i) {
            if ((x - nx[i]) * (x - nx[i]) + (y - ny[i]) * (y - ny[i]) < 3.2f) c = nail;
        }
    } else {
        c = plank;
        // Planks 11 pixels high with a darker seam between them.
        if (std::fmod(y - 8.0f, 11.0f) < 1.2f) c = seam;
        if (DistanceToBrace(x, y) < 4.5f) c = frame;
        // The frame casts a thin shadow onto the panel's top and left edges.
        if (std::min(x, y) < 9.5f && c.r > frame.r) c = Mix(c, seam, 0.6f);
    }
    c.r *= grain;
    c.g *= grain;
    c.b *= grain;

    // Light from the top-left: the frame's top and left edges lit, bottom and right shaded.
    const float edge = std::min(std::min(x, y), std::min(SIZE - x, SIZE - y));
    if (edge < 2.0f) {
        const bool lit = x < y ? x < SIZE - y : y < SIZE - x;
        c = Mix(c, lit ? Rgba{1.0f, 0.92f, 0.75f, 1.0f} : Rgba{0.1f, 0.05f, 0.0f, 1.0f}, 0.25f);
    }
    return c;
}

Ref<TImage> PaintCrateFace() {
    Ref<TImage> image = TImage::Create(SIZE, SIZE);
    for (int py = 0; py < SIZE; ++py) {
        for (int px = 0; px < SIZE; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < SUBSAMPLES; ++sy) {
                for (int sx = 0; sx < SUBSAMPLES; ++sx) {
                    const float x = px + (sx + 0.5f) / SUBSAMPLES;
                    const float y = py + (sy + 0.5f) / SUBSAMPLES;
                    if (!InsideFace(x, y)) continue;
                    const Rgba c = FaceColor(x, y);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + 1.0f};
                }
            }
            std::uint8_t* out = &image->pixels[(static_cast<std::size_t>(py) * SIZE + px) * 4];
            const float coverage = sum.a / (SUBSAMPLES * SUBSAMPLES);
            // Colours are averaged over the covered samples only, so edges do not darken.
            const float n = std::max(sum.a, 1.0f);
            out[0] = static_cast<std::uint8_t>(std::lround(255.0f * sum.r / n));
            out[1] = static_cast<std::uint8_t>(std::lround(255.0f * sum.g / n));
            out[2] = static_cast<std::uint8_t>(std::lround(255.0f * sum.b / n));
            out[3] = static_cast<std::uint8_t>(std::lround(255.0f * coverage));
        }
    }
    return image;
}

Ref<TAdvBody> BuildBox() {
    Ref<TAdvBody> box = TAdvBody::New();
    // Group -2 is an automatic group: every copy of the box gets a fresh one, so a
    // box's masses never collide with each other but boxes collide with boxes.
    box->MassAdd(400, 300, 1, 30, 0.5f, -2);
    box->MassAdd(390, 290, 10, 20, 0.5f, -2);
    box->MassAdd(410, 290, 10, 20, 0.5f, -2);
    box->MassAdd(390, 310, 10, 20, 0.5f, -2);
    box->MassAdd(410, 310, 10, 20, 0.5f, -2);

    const int joints[8][2] = {{1, 2}, {3, 1}, {1, 4}, {2, 3}, {4, 2}, {3, 4}, {0, 1}, {0, 4}};
    for (const auto& joint : joints) box->ConAdd(joint[0], joint[1], 0.0f, 1.0f);  // rest: current distance

    Ref<TImage> face = PaintCrateFace();
    face->flags = TImage::FLAG_FILTERED;
    face->maskRed = face->maskGreen = face->maskBlue = 0;
    face->SetHandle(20, 20);  // the top-left corner mass sits 20 pixels in from the picture's corner
    box->ImageAdd(face);
    box->RigAdd(0, 1, 0, 0.0f);
    return box;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_box <output.plb>\n");
        return 2;
    }
    TPhysics::Create(800, 600, 0, 0, 1);
    Ref<TAdvBody> box = BuildBox();
    box->Save(std::string(argv[1]), 0, 1);
    Ref<TAdvBody> check = TAdvBody::Load(std::string(argv[1]), 0);
    if (!check) {
        std::fprintf(stderr, "make_box: %s could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
