#pragma once
// Body files written byte by byte, the way the format lays them out, so that the
// reader can be checked against data the writer did not make.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pliant::test {

struct Bytes {
    std::vector<std::uint8_t> data;

    Bytes& Int(std::int32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Float(float v) {
        std::int32_t bits;
        std::memcpy(&bits, &v, 4);
        return Int(bits);
    }
    Bytes& Byte(int v) {
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& Magic(const std::string& m) {
        for (std::size_t i = 0; i < 4; ++i) data.push_back(i < m.size() ? static_cast<std::uint8_t>(m[i]) : 0);
        return *this;
    }
    Bytes& Line(const std::string& s) {
        for (char c : s) data.push_back(static_cast<std::uint8_t>(c));
        data.push_back(13);
        data.push_back(10);
        return *this;
    }
    Bytes& Raw(const std::vector<std::uint8_t>& bytes) {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }

    // Records in the layout of every version.
    Bytes& Mass(int slot, float x, float y, float mass, float radius, float friction, int group,
                const std::string& name = "Mass", int frozen = 0, float vx = 0, float vy = 0) {
        return Int(slot).Float(x).Float(y).Float(mass).Float(radius).Float(friction).Int(group).Line(name)
            .Byte(frozen).Float(vx).Float(vy);
    }
    Bytes& Con(int slot, int first, int second, float rest, float stiffness, const std::string& name = "Con") {
        return Int(slot).Int(first).Int(second).Float(rest).Float(stiffness).Line(name);
    }
    Bytes& ImageHeader(int slot, int r, int g, int b, int flags, float hx, float hy) {
        return Int(slot).Byte(r).Byte(g).Byte(b).Byte(flags).Float(hx).Float(hy);
    }
    Bytes& RigHead(int slot, int image, int mass, int con, float angle) {
        return Int(slot).Int(image).Int(mass).Int(con).Float(angle);
    }
    Bytes& RigStyle(float sx, float sy, int r, int g, int b, float alpha, int blend) {
        return Float(sx).Float(sy).Byte(r).Byte(g).Byte(b).Float(alpha).Byte(blend);
    }
};

/// The box body of the demo up to its picture: everything before the PNG data.
inline Bytes BoxFileHead() {
    Bytes b;
    b.Magic("B112").Line("Body");
    b.Int(5);
    b.Mass(0, 400, 300, 1, 30, 0.5f, -2);
    b.Mass(1, 390, 290, 10, 20, 0.5f, -2);
    b.Mass(2, 410, 290, 10, 20, 0.5f, -2);
    b.Mass(3, 390, 310, 10, 20, 0.5f, -2);
    b.Mass(4, 410, 310, 10, 20, 0.5f, -2);
    b.Int(-1);
    b.Int(8);
    const int joints[8][2] = {{1, 2}, {3, 1}, {1, 4}, {2, 3}, {4, 2}, {3, 4}, {0, 1}, {0, 4}};
    const float rests[8] = {20, 20, 28.284271f, 28.284271f, 20, 20, 14.142136f, 14.142136f};
    for (int c = 0; c < 8; ++c) b.Con(c, joints[c][0], joints[c][1], rests[c], 1);
    b.Int(-1);
    b.Byte(1);
    b.Int(1);
    b.ImageHeader(0, 0, 0, 0, 2, 20, 20);
    return b;
}

/// The box body after its picture: the end of the images and the rig table.
inline Bytes BoxFileTail() {
    Bytes b;
    b.Int(-1);
    b.Int(1);
    b.RigHead(0, 0, 1, 0, 0).RigStyle(1, 1, 255, 255, 255, 1, 1).Line("Rig");
    b.Int(-1);
    return b;
}

/// The length of the PNG data stream starting at `at` (signature through the IEND
/// chunk's CRC), or 0 when no complete PNG starts there.
inline std::size_t PngLength(const std::vector<std::uint8_t>& data, std::size_t at) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    if (at + 8 > data.size() || std::memcmp(&data[at], signature, 8) != 0) return 0;
    std::size_t p = at + 8;
    while (p + 12 <= data.size()) {
        const std::size_t length = (std::size_t(data[p]) << 24) | (data[p + 1] << 16) | (data[p + 2] << 8) | data[p + 3];
        const bool end = std::memcmp(&data[p + 4], "IEND", 4) == 0;
        p += 12 + length;
        if (end) return p <= data.size() ? p - at : 0;
    }
    return 0;
}

}  // namespace pliant::test
