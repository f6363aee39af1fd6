// Body files found by fuzzing the reader, and the shapes of body behind them: tables
// whose counts include empty slots, groups at the ends of the int range, and bodies
// with many slots, loaded and freed.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <bodies/body_bytes.hpp>
#include <bodies/same_tables.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using test::Bytes;
using test::ExpectSameTables;
using testing::WorldTest;

std::vector<std::uint8_t> Finding(const std::string& name) {
    std::ifstream in(std::string(PLIANT_SOURCE_DIR) + "/tests/bodies/data/fuzz-findings/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Saved(TAdvBody& body) {
    Ref<TMemoryStream> out = TMemoryStream::New();
    body.Save(Ref<TStream>(out), 0, 1);
    return out->Bytes();
}

Ref<TAdvBody> LoadBytes(const std::vector<std::uint8_t>& bytes) {
    return TAdvBody::Load(Ref<TStream>(TMemoryStream::New(bytes)), 0);
}

Ref<TImage> Picture(int shade) {
    Ref<TImage> image = TImage::Create(2, 3);
    for (std::size_t i = 0; i < image->pixels.size(); ++i) image->pixels[i] = static_cast<std::uint8_t>(shade + i);
    return image;
}

// Saves `body`, loads the bytes back and checks that the copy has the same tables and
// saves to the same bytes (every group here is positive, so nothing is remapped).
void ExpectRoundTrip(TAdvBody& body, const char* what) {
    SCOPED_TRACE(what);
    const std::vector<std::uint8_t> bytes = Saved(body);
    Ref<TAdvBody> loaded;
    ASSERT_NO_THROW(loaded = LoadBytes(bytes));
    ASSERT_TRUE(loaded);
    ExpectSameTables(body, *loaded);
    EXPECT_EQ(Saved(*loaded), bytes);
}

// What the fuzzer found first: a body of 200 masses with 199 of them removed again.
TEST_F(WorldTest, BodyWithMoreEmptySlotsThanBytesLoadsBack) {
    Ref<TAdvBody> body = TAdvBody::New();
    for (int i = 0; i < 200; ++i) body->MassAdd(static_cast<float>(i), 2.0f * i, 1, 3, 0.5f, 7);
    for (int i = 0; i < 200; ++i) {
        if (i != 57) body->MassRemove(i);
    }
    const std::vector<std::uint8_t> bytes = Saved(*body);
    ASSERT_LT(bytes.size(), 200u);  // fewer bytes than the count of mass slots

    Ref<TAdvBody> loaded = LoadBytes(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->MassMaxIndex(), 199);
    EXPECT_EQ(loaded->MassExists(57), 1);
    EXPECT_EQ(loaded->MassGetY(57), 114.0f);
    ExpectSameTables(*body, *loaded);
    EXPECT_EQ(Saved(*loaded), bytes);

    // The loaded table goes on where the saved one stopped: the next mass takes slot 200.
    EXPECT_EQ(loaded->MassAdd(1, 1, 1, 1, 0, 7), 200);
    EXPECT_EQ(loaded->MassExists(200), 1);
    EXPECT_EQ(loaded->MassExists(199), 0);
}

// Holes at the start, inside and at the end of each of the four tables.
TEST_F(WorldTest, BodiesWithHolesInEveryTableLoadBack) {
    struct Case {
        const char* what;
        int masses, cons, images, rigs;  // slots added to each table
        std::vector<int> keepMasses, keepCons, keepImages, keepRigs;
    };
    const std::vector<Case> cases = {
        {"no holes", 4, 3, 2, 2, {0, 1, 2, 3}, {0, 1, 2}, {0, 1}, {0, 1}},
        {"trailing holes in every table", 60, 59, 40, 40, {0, 1, 2}, {0, 1}, {0}, {0}},
        {"leading holes in every table", 60, 59, 40, 40, {57, 58, 59}, {57, 58}, {39}, {39}},
        {"every slot empty", 50, 49, 30, 30, {}, {}, {}, {}},
        {"scattered holes", 90, 89, 70, 70, {3, 4, 40, 41, 88, 89}, {3, 40, 88}, {5, 69}, {3, 40, 69}},
    };
    auto kept = [](const std::vector<int>& keep, int s) {
        for (int k : keep) {
            if (k == s) return true;
        }
        return false;
    };
    for (const Case& c : cases) {
        Ref<TAdvBody> body = TAdvBody::New();
        body->SetName(c.what);
        for (int i = 0; i < c.masses; ++i) body->MassAdd(10.0f * i, 5.0f, 1.0f + i, 2, 0.25f, i % 3 + 1);
        for (int i = 0; i < c.cons; ++i) body->ConAdd(i, i + 1, 0, 0.5f);
        for (int i = 0; i < c.images; ++i) body->ImageAdd(Picture(i));
        // Rig r sits on image r, mass r and constraint r, the parts kept alongside it.
        for (int i = 0; i < c.rigs; ++i) body->RigAdd(i, i, i, 15.0f * i);
        for (int i = 0; i < c.rigs; ++i) {
            if (!kept(c.keepRigs, i)) body->RigRemove(i);
        }
        for (int i = 0; i < c.images; ++i) {
            if (!kept(c.keepImages, i)) body->ImageRemove(i);
        }
        for (int i = 0; i < c.cons; ++i) {
            if (!kept(c.keepCons, i)) body->ConRemove(i);
        }
        for (int i = 0; i < c.masses; ++i) {
            if (!kept(c.keepMasses, i)) body->MassRemove(i);
        }
        ASSERT_EQ(body->MassMaxIndex(), c.masses - 1) << c.what;
        ASSERT_EQ(body->RigMaxIndex(), c.rigs - 1) << c.what;
        ExpectRoundTrip(*body, c.what);
    }
}

// The reproducer is a body the reader accepts but whose save it then refused.
TEST_F(WorldTest, FoundBodyWithHolesSavesAndLoadsBack) {
    Ref<TAdvBody> body = LoadBytes(Finding("plb-saved-body-refused"));
    ASSERT_TRUE(body);
    ExpectRoundTrip(*body, "plb-saved-body-refused");
}

// A count costs nothing by itself: a table may claim every slot number there is.
TEST_F(WorldTest, HugeCountsLoadWithoutTheirSlots) {
    Bytes file;
    file.Magic("B112").Line("Wide").Int(INT_MAX).Mass(3, 1, 2, 1, 1, 0, 4).Int(-1);
    file.Int(INT_MAX).Int(-1).Byte(1).Int(INT_MAX).Int(-1).Int(INT_MAX).Int(-1);
    Ref<TAdvBody> body = LoadBytes(file.data);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->MassMaxIndex(), INT_MAX - 1);
    EXPECT_EQ(body->ConMaxIndex(), INT_MAX - 1);
    EXPECT_EQ(body->ImageMaxIndex(), INT_MAX - 1);
    EXPECT_EQ(body->RigMaxIndex(), INT_MAX - 1);
    EXPECT_EQ(body->MassExists(3), 1);
    EXPECT_EQ(body->MassExists(INT_MAX - 1), 0);
    EXPECT_EQ(body->MassGetName(INT_MAX - 1), "");
    EXPECT_LE(body->mArray.size(), 4u);
    EXPECT_TRUE(body->cArray.empty());
    EXPECT_EQ(Saved(*body), file.data);

    // Walks over the tables visit what is there, not every slot the counts claim.
    body->Move(1, 0);
    body->Activate();
    body->DeActivate();
    body->Draw();
    body->MassDrawAll();
    body->ConAddAll(1);
    EXPECT_EQ(body->GetX(), 2.0f);

    Ref<TAdvBody> copy = body->Copy(0);
    EXPECT_EQ(copy->MassMaxIndex(), INT_MAX - 1);
    EXPECT_EQ(copy->MassGetY(3), 2.0f);
    EXPECT_LE(copy->mArray.size(), 4u);

    // No slot number is left for another mass.
    EXPECT_EQ(body->MassAdd(0, 0, 1, 1, 0, 1), -1);
    EXPECT_EQ(body->MassMaxIndex(), INT_MAX - 1);
    EXPECT_EQ(body->ImageAdd(Picture(0)), -1);

    const int bodies = TAdvBody::CountAll();
    body->Free();
    copy->Free();
    EXPECT_EQ(TAdvBody::CountAll(), bodies - 2);
    EXPECT_EQ(body->MassMaxIndex(), INT_MAX - 1);
    EXPECT_EQ(body->MassExists(3), 0);
}

// A slot number buys every slot below it: far up, only as far as the data left could
// have paid for.
TEST_F(WorldTest, SlotNumbersFarBeyondTheDataAreRefused) {
    struct Case {
        int slot;
        bool loads;
    };
    for (const Case c : {Case{(1 << 20) - 1, true}, Case{1 << 20, false}, Case{INT_MAX - 1, false}}) {
        Bytes file;
        file.Magic("B112").Line("Body").Int(INT_MAX).Mass(c.slot, 0, 0, 1, 1, 0, 1).Int(-1);
        file.Int(0).Int(-1).Byte(1).Int(0).Int(-1).Int(0).Int(-1);
        Ref<TAdvBody> body;
        EXPECT_NO_THROW(body = LoadBytes(file.data)) << c.slot;
        EXPECT_EQ(static_cast<bool>(body), c.loads) << c.slot;
        if (body) {
            EXPECT_EQ(body->MassExists(c.slot), 1);
            body->Free();
        }
        EXPECT_EQ(TAdvBody::CountAll(), 0) << c.slot;
    }
}

// The group is kept as a float; one near 2^31 rounds beyond the int range.
TEST_F(WorldTest, FoundGroupAtTheEndOfTheIntRangeSavesClamped) {
    Ref<TAdvBody> body = LoadBytes(Finding("plb-group-float-cast"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->MassGetColGroup(0), INT_MAX);
    Ref<TAdvBody> loaded = LoadBytes(Saved(*body));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->MassGetColGroup(0), INT_MAX);  // still positive, so not remapped
    ExpectSameTables(*body, *loaded);
}

TEST_F(WorldTest, GroupsReadBackClampedToTheIntRange) {
    struct Case {
        float stored;
        int read;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {0.0f, 0},
        {-2.0f, -2},
        {7.9f, 7},                                 // in range: truncated toward zero
        {-7.9f, -7},
        {2147483520.0f, 2147483520},               // the largest float below 2^31
        {2147483648.0f, INT_MAX},                  // 2^31
        {3.0e9f, INT_MAX},
        {inf, INT_MAX},
        {-2147483648.0f, INT_MIN},                 // -2^31 is in range
        {-2147483904.0f, INT_MIN},                 // the next float below it
        {-inf, INT_MIN},
        {nan, 0},
    };
    for (const Case& c : cases) {
        Ref<TMass> m = TMass::Create(0, 0, 1, 1, 0, 1);
        m->colGroup = c.stored;
        EXPECT_EQ(m->GetColGroup(), c.read) << c.stored;
    }
    // A group given as an int near 2^31 reads back as the nearest group in range.
    Ref<TMass> m = TMass::Create(0, 0, 1, 1, 0, INT_MAX - 2);
    EXPECT_EQ(m->GetColGroup(), INT_MAX);
}

// Counts of tens of thousands of empty slots in every table, and no records: freeing
// the body (after the load, or after the reader refuses the last record) walks each
// table once.
TEST_F(WorldTest, FoundBodyOfEmptySlotsLoadsOrRefusesAndFrees) {
    Ref<TAdvBody> body;
    ASSERT_NO_THROW(body = LoadBytes(Finding("plb-free-quadratic")));
    if (body) body->Free();
    EXPECT_EQ(TAdvBody::CountAll(), 0);
}

TEST_F(WorldTest, FreeingALargeBodyEmptiesEveryTable) {
    // Every table tens of thousands of slots long; rigs use images, masses and
    // constraints, and most slots are empty by the time the body is freed.
    constexpr int N = 20000;
    Ref<TAdvBody> body = TAdvBody::New();
    for (int i = 0; i < N; ++i) body->MassAdd(static_cast<float>(i), 0, 1, 1, 0, -1);
    for (int i = 0; i + 1 < N; ++i) body->ConAdd(i, i + 1, 0, 1);
    for (int i = 0; i < N; ++i) body->ImageAdd(Picture(i % 200));
    for (int i = 0; i + 1 < N; ++i) body->RigAdd(i % 50, i, i, 0);  // rigs draw the first 50 images
    for (int i = 0; i < N; i += 3) body->RigRemove(i);
    for (int i = 1; i < N; i += 1000) body->ImageRemove(i);
    for (int i = 2; i < N; i += 1000) body->ConRemove(i);
    for (int i = 4; i < N; i += 1000) body->MassRemove(i);
    for (int c = 0; c < 100; ++c) body->ConAssign(c);  // part of the body in the simulation
    ASSERT_GT(TMass::CountActive(), 0);

    Ref<TAdvBody> loaded = LoadBytes(Saved(*body));
    ASSERT_TRUE(loaded);
    ExpectSameTables(*body, *loaded);

    for (Ref<TAdvBody> b : {body, loaded}) {
        Ref<TMass> mass = b->MassGet(5);
        Ref<TRig> rig = b->RigGet(5);
        b->Free();
        EXPECT_EQ(b->aIndex, -1);
        EXPECT_EQ(b->MassMaxIndex(), N - 1);
        EXPECT_EQ(b->ConMaxIndex(), N - 2);
        EXPECT_EQ(b->ImageMaxIndex(), N - 1);
        EXPECT_EQ(b->RigMaxIndex(), N - 2);
        for (int s : {0, 5, N - 2, N - 1}) {
            EXPECT_EQ(b->MassExists(s), 0);
            EXPECT_EQ(b->ConExists(s), 0);
            EXPECT_EQ(b->ImageExists(s), 0);
            EXPECT_EQ(b->RigExists(s), 0);
        }
        EXPECT_EQ(mass->abID, -1);
        EXPECT_EQ(rig->abID, -1);
        EXPECT_TRUE(b->conList.empty());
    }
    EXPECT_EQ(TMass::CountActive(), 0);
    EXPECT_EQ(TAdvBody::CountAll(), 0);
}

// Every mass of the file in a group of its own: one new automatic group each, given in
// mass slot order, and masses that shared a group share the new one.
TEST_F(WorldTest, ManyAutomaticGroupsAreRemappedInSlotOrder) {
    constexpr int N = 20000;
    Bytes file;
    file.Magic("B112").Line("Body").Int(N);
    // Groups -2, -3, ... for the first half; the second half repeats them backwards.
    for (int i = 0; i < N; ++i) file.Mass(i, 0, 0, 1, 1, 0, i < N / 2 ? -2 - i : -2 - (N - 1 - i));
    file.Int(-1).Int(0).Int(-1).Byte(1).Int(0).Int(-1).Int(0).Int(-1);
    const int next = TPhysics::autoColGroup;
    Ref<TAdvBody> body = LoadBytes(file.data);
    ASSERT_TRUE(body);
    for (int i = 0; i < N / 2; ++i) {
        ASSERT_EQ(body->MassGetColGroup(i), next - i) << i;
        ASSERT_EQ(body->MassGetColGroup(N - 1 - i), next - i) << i;
    }
    EXPECT_EQ(TPhysics::autoColGroup, next - N / 2);
}

}  // namespace
}  // namespace pliant
