/*
 * Compares a zone or picture with an expected one field by field and exactly, with no tolerance
 * for floats, so it suits values that were stored and read back. Trees are compared through the
 * bytes they write. A null result ends only the helper that found it, so the calling test runs on.
 */
#pragma once
// The comparisons of zones, pictures and trees that the zone file tests share.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <pliant/pliant.hpp>

namespace pliant::test {

inline std::vector<std::uint8_t> TreeBytes(const Ref<TQuadTree>& tree) {
    Ref<TMemoryStream> s = TMemoryStream::New();
    tree->Write(s);
    return s->Bytes();
}

inline void ExpectSamePicture(const Ref<TImage>& got, const Ref<TImage>& want) {
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, want->width);
    EXPECT_EQ(got->height, want->height);
    EXPECT_EQ(got->pixels, want->pixels);
    EXPECT_EQ(got->handleX, want->handleX);
    EXPECT_EQ(got->handleY, want->handleY);
    EXPECT_EQ(got->flags, want->flags);
    EXPECT_EQ(got->maskRed, want->maskRed);
    EXPECT_EQ(got->maskGreen, want->maskGreen);
    EXPECT_EQ(got->maskBlue, want->maskBlue);
}

inline void ExpectSameZone(const Ref<TZone>& got, const Ref<TZone>& want) {
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name, want->name);
    EXPECT_EQ(got->origArea, want->origArea);
    EXPECT_EQ(got->area, want->area);
    EXPECT_EQ(got->style, want->style);
    EXPECT_EQ(got->friction, want->friction);
    EXPECT_EQ(got->offsetX, want->offsetX);
    EXPECT_EQ(got->offsetY, want->offsetY);
    EXPECT_EQ(got->angle, want->angle);
    EXPECT_EQ(got->scaleX, want->scaleX);
    EXPECT_EQ(got->scaleY, want->scaleY);
    EXPECT_EQ(got->red, want->red);
    EXPECT_EQ(got->green, want->green);
    EXPECT_EQ(got->blue, want->blue);
    EXPECT_EQ(got->alpha, want->alpha);
    EXPECT_EQ(got->blend, want->blend);
    EXPECT_EQ(got->qtLevel, want->qtLevel);
    EXPECT_EQ(got->imgScaleX, want->imgScaleX);
    EXPECT_EQ(got->imgScaleY, want->imgScaleY);
    ASSERT_TRUE(got->quadTree);
    // Each node's box, its child count and the node order all enter the bytes, so one comparison
    // covers the whole tree. The expected tree must exist too, because TreeBytes dereferences it.
    EXPECT_EQ(TreeBytes(got->quadTree), TreeBytes(want->quadTree));
    // Only the sign matters here: the index is not compared with that of the expected zone.
    EXPECT_GE(got->aIndex, 0);
}

}  // namespace pliant::test
