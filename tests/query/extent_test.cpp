// The boxes around a body's discs, a placed zone's outline and the whole world.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <pliant/pliant.hpp>

#include "../support/world_fixture.hpp"

using namespace pliant;
using pliant::testing::WorldTest;

namespace {

void ExpectBox(const TExtent& box, float minX, float minY, float maxX, float maxY) {
    // An empty box has no corners worth comparing. A failure here leaves only this helper, and the
    // calling test carries on.
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_FLOAT_EQ(box.minX, minX);
    EXPECT_FLOAT_EQ(box.minY, minY);
    EXPECT_FLOAT_EQ(box.maxX, maxX);
    EXPECT_FLOAT_EQ(box.maxY, maxY);
}

using ExtentTest = WorldTest;

TEST_F(ExtentTest, BodyBoundsItsMassesDiscs) {
    Ref<TMass> a = TMass::Create(100, 200, 1, 10, 0, -1);
    Ref<TMass> b = TMass::Create(150, 180, 1, 5, 0, -1);
    Ref<TMass> c = TMass::Create(120, 260, 1, 2, 0, -1);
    Ref<TBody> body = TBody::New();
    TConstraint::Create(a, b, 0, 1)->Assign(body);
    TConstraint::Create(b, c, 0, 1)->Assign(body);
    // The discs span x 90 to 110, 145 to 155 and 118 to 122, and y 190 to 210, 175 to 185 and 258
    // to 262.
    ExpectBox(TExtent::OfBody(body), 90, 175, 155, 262);
    Ref<TMass> outside = TMass::Create(900, 900, 1, 5, 0, -1);  // in the world, not in the body
    // No constraint holds this mass, so this reference is what brings it into the world.
    outside->AddRef();
    ExpectBox(TExtent::OfBody(body), 90, 175, 155, 262);
    ExpectBox(TExtent::OfWorld(), 90, 175, 905, 905);
}

TEST_F(ExtentTest, AdvancedBodyBoundsTheMassesOfItsTable) {
    Ref<TAdvBody> body = TAdvBody::New();
    body->MassAdd(10, 20, 1, 4, 0.5f, -1);
    body->MassAdd(-30, 50, 1, 1, 0.5f, -1);
    // The first disc covers 6 to 14 by 16 to 24, the second -31 to -29 by 49 to 51.
    ExpectBox(TExtent::OfBody(body), -31, 16, 14, 51);
}

TEST_F(ExtentTest, ZoneBoundsItsPlacedOutline) {
    Ref<TZone> z = TZone::Create({0, 0, 100, 0, 100, 50}, TZone::FILL, 0, -1, 3);
    z->Position(300, 400);
    ExpectBox(TExtent::OfZone(z), 300, 400, 400, 450);
    z->Rotate(90);  // clockwise on screen: +x turns to +y
    // The turn maps (x, y) to (-y, x), so (100, 50) becomes (-50, 100) and lands at (250, 500)
    // after the offset.
    ExpectBox(TExtent::OfZone(z), 250, 400, 300, 500);
}

TEST_F(ExtentTest, NothingToBoundGivesAnEmptyBox) {
    EXPECT_TRUE(TExtent::OfWorld().IsEmpty());
    EXPECT_TRUE(TExtent::OfBody(nullptr).IsEmpty());
    EXPECT_TRUE(TExtent::OfBody(TBody::New()).IsEmpty());
    EXPECT_TRUE(TExtent::OfZone(nullptr).IsEmpty());
    EXPECT_TRUE(TExtent::OfZone(TZone::New()).IsEmpty());
    // A mass with no finite place adds nothing; a negative radius counts as none.
    TExtent box;
    box.AddDisc(std::numeric_limits<float>::quiet_NaN(), 0, 1);
    box.AddDisc(0, std::numeric_limits<float>::infinity(), 1);
    EXPECT_TRUE(box.IsEmpty());
    box.AddDisc(5, 6, -3);
    // A single point has no size but is not empty: the box now has a place.
    ExpectBox(box, 5, 6, 5, 6);
}

}  // namespace
