/*
 * Compares two bodies or two zones field by field and aborts at the first difference, so returning
 * at all means they matched. A body's tables are walked slot by slot: first the max index, then
 * whether both sides occupy the slot, then the contents. Floats are compared by their bits, and
 * automatic groups by a looser rule, since a loaded copy may get other numbers. The second body is
 * the copy under test: its masses, constraints and rigs must also name their own slot and body.
 */
#include "same_tables.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <pliant/zones/zone.hpp>

#include "require.hpp"

namespace pliant::fuzz {
namespace {

bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool SamePicture(const TImage* a, const TImage* b) {
    // Two absent pictures are the same; one absent and one present are not.
    if (!a || !b) return a == b;
    return a->width == b->width && a->height == b->height && a->pixels == b->pixels && Same(a->handleX, b->handleX) &&
           Same(a->handleY, b->handleY) && a->flags == b->flags && a->maskRed == b->maskRed &&
           a->maskGreen == b->maskGreen && a->maskBlue == b->maskBlue;
}

// Only as many slots as either array holds: a count may claim far more than that.
template <class T>
int SlotsToCompare(const std::vector<T>& a, const std::vector<T>& b) {
    // The longer array decides, so an extra occupied slot at its end is compared too: with sizes 6
    // and 4, slots 4 and 5 are still visited.
    return static_cast<int>(std::max(a.size(), b.size()));
}

// Automatic groups pair up one to one; other groups must be equal.
class GroupPairing {
public:
    bool Matches(int a, int b) {
        if (a >= 0 || b >= 0) return a == b;
        // emplace keeps an entry that is already there, so the first pairing binds both ways.
        // After -2 pairs with -5, the pair -3 and -5 fails: -5 already leads back to -2.
        return aToB_.emplace(a, b).first->second == b && bToA_.emplace(b, a).first->second == a;
    }

private:
    std::unordered_map<int, int> aToB_, bToA_;
};

void RequireSameMasses(TAdvBody& a, TAdvBody& b) {
    FUZZ_REQUIRE(a.MassMaxIndex() == b.MassMaxIndex(), "same mass count");
    // One pairing serves the whole table, so masses that share a group in one body must share one
    // in the other.
    GroupPairing groups;
    for (int s = 0, end = SlotsToCompare(a.mArray, b.mArray); s < end; ++s) {
        FUZZ_REQUIRE(a.MassExists(s) == b.MassExists(s), "same occupied mass slots");
        // The line above proved that both sides agree, so asking one is enough before reading the
        // contents.
        if (!a.MassExists(s)) continue;
        FUZZ_REQUIRE(Same(a.MassGetX(s), b.MassGetX(s)) && Same(a.MassGetY(s), b.MassGetY(s)), "same mass position");
        FUZZ_REQUIRE(Same(a.MassGetMass(s), b.MassGetMass(s)) && Same(a.MassGetRadius(s), b.MassGetRadius(s)) &&
                         Same(a.MassGetFriction(s), b.MassGetFriction(s)),
                     "same mass, radius and friction");
        FUZZ_REQUIRE(Same(a.MassGetVX(s), b.MassGetVX(s)) && Same(a.MassGetVY(s), b.MassGetVY(s)),
                     "same mass velocity");
        FUZZ_REQUIRE(a.MassGetName(s) == b.MassGetName(s), "same mass name");
        FUZZ_REQUIRE(a.MassIsFrozen(s) == b.MassIsFrozen(s), "same frozen state");
        FUZZ_REQUIRE(groups.Matches(a.MassGetColGroup(s), b.MassGetColGroup(s)), "same mass groups");
        // Checked against b's own index, not a's: two bodies registered at once sit in different
        // slots.
        FUZZ_REQUIRE(b.MassGet(s)->index == s && b.MassGet(s)->abID == b.aIndex, "mass knows its slot and body");
    }
}

void RequireSameConstraints(TAdvBody& a, TAdvBody& b) {
    FUZZ_REQUIRE(a.ConMaxIndex() == b.ConMaxIndex(), "same constraint count");
    for (int s = 0, end = SlotsToCompare(a.cArray, b.cArray); s < end; ++s) {
        FUZZ_REQUIRE(a.ConExists(s) == b.ConExists(s), "same occupied constraint slots");
        if (!a.ConExists(s)) continue;
        FUZZ_REQUIRE(a.ConGetMass1(s) == b.ConGetMass1(s) && a.ConGetMass2(s) == b.ConGetMass2(s),
                     "same constraint masses");
        FUZZ_REQUIRE(Same(a.ConGetRestLength(s), b.ConGetRestLength(s)) &&
                         Same(a.ConGetStiffness(s), b.ConGetStiffness(s)),
                     "same rest length and stiffness");
        FUZZ_REQUIRE(a.ConGetName(s) == b.ConGetName(s), "same constraint name");
        FUZZ_REQUIRE(b.ConGet(s)->index == s && b.ConGet(s)->abID == b.aIndex, "constraint knows its slot and body");
    }
}

void RequireSameImages(TAdvBody& a, TAdvBody& b) {
    FUZZ_REQUIRE(a.ImageMaxIndex() == b.ImageMaxIndex(), "same image count");
    for (int s = 0, end = SlotsToCompare(a.iArray, b.iArray); s < end; ++s) {
        FUZZ_REQUIRE(a.ImageExists(s) == b.ImageExists(s), "same occupied image slots");
        if (!a.ImageExists(s)) continue;
        FUZZ_REQUIRE(SamePicture(a.iArray[s].get(), b.iArray[s].get()), "same picture");
    }
}

void RequireSameRigs(TAdvBody& a, TAdvBody& b) {
    FUZZ_REQUIRE(a.RigMaxIndex() == b.RigMaxIndex(), "same rig count");
    for (int s = 0, end = SlotsToCompare(a.rArray, b.rArray); s < end; ++s) {
        FUZZ_REQUIRE(a.RigExists(s) == b.RigExists(s), "same occupied rig slots");
        if (!a.RigExists(s)) continue;
        // These are slot numbers within each body, so they compare directly although the objects
        // behind them differ.
        FUZZ_REQUIRE(a.RigGetImage(s) == b.RigGetImage(s) && a.RigGetMass(s) == b.RigGetMass(s) &&
                         a.RigGetConstraint(s) == b.RigGetConstraint(s),
                     "same rig image, mass and constraint");
        float ax = 0, ay = 0, bx = 0, by = 0;
        a.RigGetScale(s, ax, ay);
        b.RigGetScale(s, bx, by);
        int ar = 0, ag = 0, ab = 0, br = 0, bg = 0, bb = 0;
        a.RigGetColor(s, ar, ag, ab);
        b.RigGetColor(s, br, bg, bb);
        FUZZ_REQUIRE(Same(a.RigGetAngle(s), b.RigGetAngle(s)) && Same(ax, bx) && Same(ay, by), "same rig angle, scale");
        FUZZ_REQUIRE(ar == br && ag == bg && ab == bb && Same(a.RigGetAlpha(s), b.RigGetAlpha(s)) &&
                         a.RigGetBlend(s) == b.RigGetBlend(s),
                     "same rig colour, alpha and blend");
        FUZZ_REQUIRE(a.RigGetName(s) == b.RigGetName(s), "same rig name");
        FUZZ_REQUIRE(b.RigGet(s)->index == s && b.RigGet(s)->abID == b.aIndex, "rig knows its slot and body");
    }
}

// An absent tree gives no bytes, just as a tree that wrote nothing would, so the caller compares
// presence separately.
std::vector<std::uint8_t> TreeBytes(const Ref<TQuadTree>& tree) {
    Ref<TMemoryStream> out = TMemoryStream::New();
    if (tree) tree->Write(out);
    return out->Bytes();
}

bool SameFloats(const std::vector<float>& a, const std::vector<float>& b) {
    // With both ends given, std::equal also refuses lists of different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), Same);
}

}  // namespace

void RequireSameBody(TAdvBody& a, TAdvBody& b) {
    FUZZ_REQUIRE(a.GetName() == b.GetName(), "same body name");
    RequireSameMasses(a, b);
    RequireSameConstraints(a, b);
    RequireSameImages(a, b);
    RequireSameRigs(a, b);
}

void RequireSameZone(TZone& a, TZone& b) {
    FUZZ_REQUIRE(a.name == b.name, "same zone name");
    FUZZ_REQUIRE(SameFloats(a.origArea, b.origArea), "same vertices");
    FUZZ_REQUIRE(SameFloats(a.area, b.area), "same transformed vertices");
    FUZZ_REQUIRE(a.style == b.style && a.blend == b.blend && a.qtLevel == b.qtLevel, "same style, blend and level");
    // Pointers to members let one check cover these float fields; they share one message, which
    // does not tell which field differed.
    for (auto field : {&TZone::friction, &TZone::offsetX, &TZone::offsetY, &TZone::angle, &TZone::scaleX,
                       &TZone::scaleY, &TZone::red, &TZone::green, &TZone::blue, &TZone::alpha, &TZone::imgScaleX,
                       &TZone::imgScaleY})
        FUZZ_REQUIRE(Same(a.*field, b.*field), "same zone float field");
    // Below -1 the numbers need not agree: -2 and -7 pass, while -1 and -2 fail. A single zone has
    // no other groups to pair with.
    FUZZ_REQUIRE(a.colGroup == b.colGroup || (a.colGroup < -1 && b.colGroup < -1), "same zone group");
    FUZZ_REQUIRE(static_cast<bool>(a.quadTree) == static_cast<bool>(b.quadTree), "both zones have a tree or none");
    FUZZ_REQUIRE(TreeBytes(a.quadTree) == TreeBytes(b.quadTree), "same quadtree");
    FUZZ_REQUIRE(SamePicture(a.image.get(), b.image.get()), "same zone picture");
}

}  // namespace pliant::fuzz
