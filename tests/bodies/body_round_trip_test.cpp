// Seeded random bodies, made through the API with holes in every table, rigs and
// pictures, save and load back to the same tables through a stream and through a path
// (pictures inside the file or beside it), and save again to the same bytes where no
// automatic group is involved.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <bodies/same_tables.hpp>
#include <platform/temp_dir.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <support/random_picture.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using testing::WorldTest;

class RandomBodies {
public:
    explicit RandomBodies(unsigned seed) : rng_(seed) {}

    /// A new body; automatic (negative) groups only when `automaticGroups`.
    Ref<TAdvBody> Next(bool automaticGroups) {
        automaticGroups_ = automaticGroups;
        Ref<TAdvBody> body = TAdvBody::New();
        body->SetName(Name());
        AddMasses(*body);
        AddConstraints(*body);
        for (int k = Int(0, 4); k > 0; --k) body->ImageAdd(Picture());
        AddRigs(*body);
        // Holes in every table, ends included.
        for (int k = Int(0, 3); k > 0; --k) body->RigRemove(Int(0, body->RigMaxIndex() + 1));
        for (int k = Int(0, 2); k > 0; --k) body->ImageRemove(Int(0, body->ImageMaxIndex() + 1));
        for (int k = Int(0, 3); k > 0; --k) body->ConRemove(Int(0, body->ConMaxIndex() + 1));
        for (int k = Int(0, 3); k > 0; --k) body->MassRemove(Int(0, body->MassMaxIndex() + 1));
        return body;
    }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // Quarters keep velocities exact through the file, which stores them as a
    // difference of positions.
    float Quarter(int lo, int hi) { return static_cast<float>(Int(4 * lo, 4 * hi)) / 4.0f; }

    std::string Name() {
        std::string name;
        for (int k = Int(0, 10); k > 0; --k) name += static_cast<char>(Int(' ', '~'));
        return name;
    }

    void AddMasses(TAdvBody& body) {
        for (int k = Int(1, 24); k > 0; --k) {
            const int group = automaticGroups_ && Int(0, 2) == 0 ? -Int(1, 4) : Int(0, 6);
            const int slot = body.MassAdd(Quarter(-500, 500), Quarter(-500, 500), Quarter(1, 20), Quarter(1, 30),
                                          Quarter(0, 1), group);
            if (Int(0, 1)) body.MassSetName(slot, Name());
            body.MassSetVelocity(slot, Quarter(-8, 8), Quarter(-8, 8));
            if (Int(0, 5) == 0) body.MassFreeze(slot);
        }
    }

    void AddConstraints(TAdvBody& body) {
        const int masses = body.MassMaxIndex() + 1;
        if (masses < 2) return;
        for (int k = Int(0, 30); k > 0; --k) {
            const int first = Int(0, masses - 1);
            int second = Int(0, masses - 2);
            if (second >= first) ++second;
            const int slot = body.ConAdd(first, second, Int(0, 1) ? 0.0f : Quarter(1, 100), Quarter(0, 1));
            if (Int(0, 1)) body.ConSetName(slot, Name());
        }
    }

    void AddRigs(TAdvBody& body) {
        const int images = body.ImageMaxIndex() + 1, masses = body.MassMaxIndex() + 1;
        const int cons = body.ConMaxIndex() + 1;
        if (images == 0) return;
        for (int k = Int(0, 8); k > 0; --k) {
            const int con = cons > 0 && Int(0, 1) ? Int(0, cons - 1) : -1;
            const int slot = body.RigAdd(Int(0, images - 1), Int(0, masses - 1), con, Quarter(-360, 360));
            body.RigSetScale(slot, Quarter(-3, 3), Quarter(-3, 3));
            body.RigSetColor(slot, Int(0, 255), Int(0, 255), Int(0, 255));
            body.RigSetAlpha(slot, Quarter(0, 1));
            body.RigSetBlend(slot, Int(0, 5));
            if (Int(0, 1)) body.RigSetName(slot, Name());
        }
    }

    Ref<TImage> Picture() {
        Ref<TImage> picture = pliant::testing::RandomPicture(rng_, 5);
        picture->SetHandle(Quarter(-10, 10), Quarter(-10, 10));
        return picture;
    }

    std::mt19937 rng_;
    bool automaticGroups_ = false;
};

std::vector<std::uint8_t> Saved(TAdvBody& body) {
    Ref<TMemoryStream> out = TMemoryStream::New();
    EXPECT_EQ(body.Save(Ref<TStream>(out), 0, 1), 0);
    return out->Bytes();
}

using BodyRoundTrip = WorldTest;

}  // namespace

TEST_F(BodyRoundTrip, RandomBodiesLoadBackThroughStreamsAndPaths) {
    test::TempDir dir;
    RandomBodies random(20261217);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A loaded body takes fresh automatic groups, so its bytes differ where they are.
        const bool automaticGroups = round % 4 == 3;
        Ref<TAdvBody> body = random.Next(automaticGroups);

        const std::vector<std::uint8_t> bytes = Saved(*body);
        Ref<TAdvBody> back = TAdvBody::Load(Ref<TStream>(TMemoryStream::New(bytes)), round % 2);
        ASSERT_TRUE(back);
        test::ExpectSameTables(*body, *back);
        if (!automaticGroups) {
            EXPECT_EQ(Saved(*back), bytes);
        }

        // The same body through a path, its pictures inside or beside it.
        const std::string path = dir / ("body" + std::to_string(round) + ".plb");
        ASSERT_EQ(body->Save(path, 0, round % 3 == 0), 0);
        Ref<TAdvBody> fromPath = TAdvBody::Load(path, 0);
        ASSERT_TRUE(fromPath);
        test::ExpectSameTables(*body, *fromPath);
        if (!automaticGroups) {
            EXPECT_EQ(Saved(*fromPath), bytes);
        }

        for (const Ref<TAdvBody>& b : {body, back, fromPath}) b->Free();
    }
}

}  // namespace pliant
