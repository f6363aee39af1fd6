// Seeded random zones, made through the API in every style at several tree levels, with
// and without a picture, save and load back to the same zone through a stream and
// through a path (picture inside the file or beside it).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <pliant/pliant.hpp>

#include "platform/temp_dir.hpp"
#include "support/random_picture.hpp"
#include "zones/same_zone.hpp"

using namespace pliant;

namespace {

class RandomZones {
public:
    explicit RandomZones(unsigned seed) : rng_(seed) {}

    Ref<TZone> Next() {
        std::vector<float> vertices;
        const int n = Int(2, 24);
        for (int k = 0; k < 2 * n; ++k) vertices.push_back(Real(-500, 500));
        const int group = Int(0, 3) == 0 ? -1 : Int(0, 50);
        Ref<TZone> zone = TZone::Create(vertices, Int(TZone::LINE, TZone::HOLE), Real(0, 1), group, Int(0, 7));
        zone->SetName(Name());
        zone->Position(Real(-1000, 1000), Real(-1000, 1000));
        if (Int(0, 1)) zone->SetScale(Real(0.25f, 3), Real(-2, 2));
        if (Int(0, 1)) zone->Rotate(Real(-720, 720));
        zone->SetColor(Int(0, 255), Int(0, 255), Int(0, 255));
        zone->SetAlpha(Real(0, 1));
        zone->SetBlend(Int(0, 5));
        zone->ImageSetScale(Real(-4, 4), Real(-4, 4));
        // Vertex edits after the transform rebuild the tree in place.
        if (Int(0, 2) == 0) zone->VertAddLast(Real(-500, 500), Real(-500, 500));
        if (Int(0, 2) == 0 && zone->VertCount() > 2) zone->VertRemove(Int(0, zone->VertCount() - 1));
        if (Int(0, 1)) zone->ImageSet(Picture());
        return zone;
    }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    std::string Name() {
        std::string name;
        for (int k = Int(0, 12); k > 0; --k) name += static_cast<char>(Int(' ', '~'));
        return name;
    }

    Ref<TImage> Picture() {
        Ref<TImage> picture = pliant::testing::RandomPicture(rng_, 6);
        picture->SetHandle(Real(-10, 10), Real(-10, 10));
        return picture;
    }

    std::mt19937 rng_;
};

void ExpectSameGroup(const Ref<TZone>& got, const Ref<TZone>& want) {
    // Automatic groups are not kept: the loaded zone takes a fresh one.
    if (want->colGroup >= 0) {
        EXPECT_EQ(got->colGroup, want->colGroup);
    } else {
        EXPECT_LT(got->colGroup, 0);
    }
}

}  // namespace

TEST(ZoneRoundTrip, RandomZonesLoadBackThroughStreamsAndPaths) {
    TPhysics::Create(4000, 4000, 0, 0, 1);
    test::TempDir dir;
    RandomZones random(20261217);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Ref<TZone> zone = random.Next();

        Ref<TMemoryStream> s = TMemoryStream::New();
        ASSERT_EQ(zone->Save(s, 0, 1), 0);
        s->Seek(0);
        Ref<TZone> back = TZone::Load(Ref<TStream>(s));
        test::ExpectSameZone(back, zone);
        ExpectSameGroup(back, zone);
        if (zone->image) test::ExpectSamePicture(back->image, zone->image);
        EXPECT_EQ(static_cast<bool>(back->image), static_cast<bool>(zone->image));

        // The same file through a path, its picture inside or beside it.
        const std::string path = dir / ("zone" + std::to_string(round) + ".plz");
        ASSERT_EQ(zone->Save(path, 0, round % 2), 0);
        Ref<TZone> fromPath = TZone::Load(path);
        test::ExpectSameZone(fromPath, zone);
        ExpectSameGroup(fromPath, zone);
        if (zone->image) test::ExpectSamePicture(fromPath->image, zone->image);

        for (const Ref<TZone>& z : {zone, back, fromPath})
            if (z) z->Free();
    }
    TPhysics::Free();
}
