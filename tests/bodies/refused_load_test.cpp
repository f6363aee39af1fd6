// A body file that is refused, by none or by a read error, leaves the library's
// type-level state as it was: the automatic group counter, the image loader's mask
// colour and the body registry, counters and storage alike.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <bodies/body_bytes.hpp>
#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/image.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <support/world_fixture.hpp>

namespace pliant {
namespace {

using test::Bytes;
using testing::WorldTest;

constexpr std::size_t BOX_PICTURE_AT = 0x01CE;

std::vector<std::uint8_t> BoxPicture() {
    std::ifstream in(std::string(PLIANT_SOURCE_DIR) + "/demo/media/box.plb", std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t length = test::PngLength(file, BOX_PICTURE_AT);
    return {file.begin() + BOX_PICTURE_AT, file.begin() + BOX_PICTURE_AT + length};
}

// What a load may change on the way.
struct Globals {
    int autoColGroup;
    int maskRed, maskGreen, maskBlue;
    int activeCount, freeCount;
    std::size_t slots;

    static Globals Now() {
        Globals g{TPhysics::autoColGroup, 0, 0, 0, TAdvBody::activeCount, TAdvBody::freeCount,
                  TAdvBody::activeArray.size()};
        GetMaskColor(g.maskRed, g.maskGreen, g.maskBlue);
        return g;
    }
    bool operator==(const Globals&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Globals& g) {
        return out << "group " << g.autoColGroup << ", mask " << g.maskRed << ' ' << g.maskGreen << ' ' << g.maskBlue
                   << ", bodies " << g.activeCount << " taken " << g.freeCount << " free of " << g.slots;
    }
};

// The box file's masses (automatic group -2, so each load takes a fresh group) up to
// its picture, then `rest`.
std::vector<std::uint8_t> BoxThen(const Bytes& rest) {
    Bytes file = test::BoxFileHead();
    file.Raw(rest.data);
    return file.data;
}

TEST_F(WorldTest, RefusedBodyLoadsLeaveEveryGlobalAsItWas) {
    const std::vector<std::uint8_t> picture = BoxPicture();
    ASSERT_FALSE(picture.empty());
    std::vector<std::uint8_t> brokenPicture = picture;
    brokenPicture[20] ^= 0xFF;  // inside IHDR: its CRC no longer matches
    const std::vector<std::uint8_t> wholeBox = BoxThen(Bytes().Raw(picture).Raw(test::BoxFileTail().data));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        bool readError;
    };
    Bytes groupedMasses;  // two masses in two automatic groups
    groupedMasses.Magic("B112").Line("Body").Int(2).Mass(0, 1, 1, 1, 1, 0, -2).Mass(1, 2, 2, 1, 1, 0, -3).Int(-1);
    const std::vector<std::uint8_t> headerCut(wholeBox.begin(), wholeBox.begin() + BOX_PICTURE_AT - 3);
    const std::vector<Case> cases = {
        {"a constraint on an empty mass slot", Bytes(groupedMasses).Int(1).Con(0, 0, 7, 1, 1).Int(-1).data, false},
        {"a negative image count", Bytes(groupedMasses).Int(0).Int(-1).Byte(1).Int(-5).data, false},
        {"a picture that does not decode", BoxThen(Bytes().Raw(brokenPicture)), false},
        {"a picture kept beside the file, read from a stream",
         Bytes(groupedMasses).Int(0).Int(-1).Byte(0).Int(1).ImageHeader(0, 9, 9, 9, 3, 0, 0).data, false},
        {"a rig on an empty image slot",
         BoxThen(Bytes().Raw(picture).Int(-1).Int(1).RigHead(0, 3, 1, 0, 0)), false},
        {"data ending inside the rigs", std::vector<std::uint8_t>(wholeBox.begin(), wholeBox.end() - 9), true},
        {"data ending inside an image record", headerCut, true},
    };
    // One resident body, so a slot taken from the top and given back shows in the
    // counters; 1023, so that taking the next slot doubles the tables.
    for (const int residents : {1, 1023}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            TPhysics::Create(800, 600, 0, 0, 1);
            for (int i = 0; i < residents; ++i) TAdvBody::New();
            SetMaskColor(7, 8, 9);
            const Globals before = Globals::Now();
            Ref<TAdvBody> body;
            if (c.readError) {
                EXPECT_THROW(body = TAdvBody::Load(Ref<TStream>(TMemoryStream::New(c.file)), 1), StreamReadError);
            } else {
                EXPECT_NO_THROW(body = TAdvBody::Load(Ref<TStream>(TMemoryStream::New(c.file)), 1));
            }
            EXPECT_FALSE(body);
            EXPECT_EQ(Globals::Now(), before) << residents << " resident bodies";
            // The next body gets the slot it would have had.
            EXPECT_EQ(TAdvBody::New()->aIndex, residents);
        }
    }
    // The whole box loads, and leaves its mask colour and a group of its own taken.
    SetMaskColor(7, 8, 9);
    const int next = TPhysics::autoColGroup;
    Ref<TAdvBody> box = TAdvBody::Load(Ref<TStream>(TMemoryStream::New(wholeBox)), 0);
    ASSERT_TRUE(box);
    int r = -1, g = -1, b = -1;
    GetMaskColor(r, g, b);
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(0, 0, 0));
    EXPECT_EQ(box->MassGetColGroup(0), next);
    EXPECT_EQ(TPhysics::autoColGroup, next - 1);
}

}  // namespace
}  // namespace pliant
