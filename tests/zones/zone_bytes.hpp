#pragma once

#include <cstdint>
#include <vector>

#include <pliant/platform/memory_stream.hpp>

namespace pliant::testing {

// A zone file written field by field, without a picture: the vertex count field
// `floatCount`, then the floats `vertices` (as many as given, whatever the field says),
// `style` and `qtLevel`, and a stored tree that lists its nodes' children counts
// `counts` in pre-order, every node over the box (-1, -1) to (1002, 1002).
inline std::vector<std::uint8_t> ZoneBytes(std::int32_t floatCount, const std::vector<float>& vertices, int style,
                                           int qtLevel, const std::vector<std::int32_t>& counts) {
    Ref<TMemoryStream> s = TMemoryStream::New();
    s->WriteMagic("ZONE");
    s->WriteByte(112);
    s->WriteLine("hand made");
    s->WriteInt(floatCount);
    for (float v : vertices) s->WriteFloat(v);
    s->WriteInt(style);
    // friction, offset, angle, scale, colour, alpha
    for (float f : {0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}) s->WriteFloat(f);
    s->WriteInt(1);  // blend
    s->WriteInt(3);  // group
    s->WriteInt(qtLevel);
    s->WriteFloat(1);  // picture scale
    s->WriteFloat(1);
    for (std::int32_t count : counts) {
        for (float f : {-1.0f, -1.0f, 1002.0f, 1002.0f}) s->WriteFloat(f);
        s->WriteInt(count);
    }
    s->WriteByte(0);  // no picture
    return s->Bytes();
}

}  // namespace pliant::testing
