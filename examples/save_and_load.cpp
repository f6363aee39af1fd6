// Saves a body and a zone, each with a picture, in both ways a file can keep its
// pictures (inside it, or in PNG files beside it), loads them back and checks that every
// table came back as it was. Works in a folder of its own under the system's temp folder.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <pliant/pliant.hpp>
using namespace pliant;

namespace {

// Counts the failed checks of the whole run. A mismatch does not stop the comparisons, so one run
// reports them all; main turns the count into the summary line and the exit code.
int failures = 0;

void Expect(bool ok, const char* what) {
    if (!ok) {
        std::printf("MISMATCH: %s\n", what);
        ++failures;
    }
}

// An 8 x 8 checkerboard, half transparent.
Ref<TImage> PaintChecker() {
    Ref<TImage> image = TImage::Create(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Four bytes per pixel, row after row: pixel (3, 2) starts at byte (2 * 8 + 3) * 4 =
            // 76.
            unsigned char* p = &image->pixels[static_cast<std::size_t>(y * 8 + x) * 4];
            const bool dark = (x + y) % 2 != 0;
            // The four bytes differ from each other in both kinds of square, so a file format that
            // swapped channels would fail SamePicture.
            p[0] = dark ? 40 : 220;
            p[1] = dark ? 60 : 200;
            p[2] = dark ? 90 : 30;
            p[3] = dark ? 255 : 128;
        }
    }
    image->SetHandle(4, 4);
    return image;
}

// Two missing pictures do not count as the same: both references must be set, so a picture lost on
// both sides is still reported.
bool SamePicture(const Ref<TImage>& a, const Ref<TImage>& b) {
    return a && b && a->width == b->width && a->height == b->height && a->pixels == b->pixels &&
           a->handleX == b->handleX && a->handleY == b->handleY && a->flags == b->flags;
}

// Builds the reference body. Slots are handed out in the order of the Add calls, starting at 0,
// and the later calls name parts by those numbers, so reordering the adds changes what they refer
// to.
Ref<TAdvBody> BuildBody() {
    Ref<TAdvBody> body = TAdvBody::New();
    body->SetName("Lamp");
    body->MassAdd(100, 100, 1, 6, 0.3f, 7);   // group 7: kept as it is
    body->MassAdd(100, 140, 2, 8, 0.5f, -1);  // automatic groups: a fresh one on every load
    body->MassAdd(130, 140, 2, 8, 0.5f, -1);
    body->MassFreeze(0);
    body->MassSetName(0, "hook");
    // Rest length 0 takes the current distance, here 40 units from (100, 100) to (100, 140).
    body->ConAdd(0, 1, 0, 1);
    // The masses are 30 apart but the rest length is 25, so a loader that measured the distance
    // instead of reading the stored value would be caught.
    body->ConAdd(1, 2, 25, 0.5f);
    body->ImageAdd(PaintChecker());
    // Image 0 on mass 1, turned by constraint 1 plus 90 degrees.
    body->RigAdd(0, 1, 1, 90);
    body->RigSetColor(0, 255, 128, 0);
    body->RigSetScale(0, 2, 2);
    return body;
}

// Compares slot by slot, with a as the original and b as the loaded copy; the group check depends
// on that order. Floats are compared with ==, so a save must keep them to the last bit.
void CompareBodies(TAdvBody& a, TAdvBody& b) {
    Expect(a.GetName() == b.GetName(), "body name");
    Expect(a.MassMaxIndex() == b.MassMaxIndex() && a.ConMaxIndex() == b.ConMaxIndex() &&
               a.ImageMaxIndex() == b.ImageMaxIndex() && a.RigMaxIndex() == b.RigMaxIndex(),
           "table sizes");
    // The max index is the highest slot in use, hence <=; for an empty table it is -1 and the loop
    // does not run.
    for (int s = 0; s <= a.MassMaxIndex(); ++s) {
        Expect(a.MassGetX(s) == b.MassGetX(s) && a.MassGetY(s) == b.MassGetY(s), "mass position");
        Expect(a.MassGetMass(s) == b.MassGetMass(s) && a.MassGetRadius(s) == b.MassGetRadius(s) &&
                   a.MassGetFriction(s) == b.MassGetFriction(s),
               "mass weight, radius, friction");
        Expect(a.MassIsFrozen(s) == b.MassIsFrozen(s) && a.MassGetName(s) == b.MassGetName(s),
               "mass frozen flag, name");
        const int ga = a.MassGetColGroup(s), gb = b.MassGetColGroup(s);
        // A group of 0 or more must come back unchanged, as 7 does. A negative one is automatic:
        // if a has -5, then -6 in b passes, while -5 or 5 fails.
        Expect(ga < 0 ? gb < 0 && gb != ga : gb == ga, "mass group (automatic ones renewed)");
    }
    for (int s = 0; s <= a.ConMaxIndex(); ++s) {
        Expect(a.ConGetMass1(s) == b.ConGetMass1(s) && a.ConGetMass2(s) == b.ConGetMass2(s), "constraint masses");
        Expect(a.ConGetRestLength(s) == b.ConGetRestLength(s) && a.ConGetStiffness(s) == b.ConGetStiffness(s),
               "constraint rest length, stiffness");
    }
    for (int s = 0; s <= a.ImageMaxIndex(); ++s) Expect(SamePicture(a.ImageGet(s), b.ImageGet(s)), "picture");
    for (int s = 0; s <= a.RigMaxIndex(); ++s) {
        Expect(a.RigGetImage(s) == b.RigGetImage(s) && a.RigGetMass(s) == b.RigGetMass(s) &&
                   a.RigGetConstraint(s) == b.RigGetConstraint(s),
               "rig slots");
        float ax, ay, bx, by;
        a.RigGetScale(s, ax, ay);
        b.RigGetScale(s, bx, by);
        int ar, ag, ab, br, bg, bb;
        a.RigGetColor(s, ar, ag, ab);
        b.RigGetColor(s, br, bg, bb);
        Expect(a.RigGetAngle(s) == b.RigGetAngle(s) && ax == bx && ay == by && ar == br && ag == bg && ab == bb &&
                   a.RigGetAlpha(s) == b.RigGetAlpha(s) && a.RigGetBlend(s) == b.RigGetBlend(s),
               "rig angle, scale, colour, alpha, blend");
    }
}

// Unlike a body's automatic groups, the zone's group must match exactly, which suits the fixed
// group 3 that main gives the rock.
void CompareZones(TZone& a, TZone& b) {
    Expect(a.name == b.name && a.origArea == b.origArea && a.area == b.area, "zone name and vertices");
    Expect(a.style == b.style && a.friction == b.friction && a.qtLevel == b.qtLevel && a.blend == b.blend,
           "zone style, friction, quadtree level, blend");
    Expect(a.offsetX == b.offsetX && a.offsetY == b.offsetY && a.angle == b.angle && a.scaleX == b.scaleX &&
               a.scaleY == b.scaleY,
           "zone placement");
    Expect(a.GetColGroup() == b.GetColGroup(), "zone group");
    Expect(SamePicture(a.image, b.image), "zone picture");
    Expect(b.aIndex >= 0, "loaded zone is active");
}

long FileSize(const std::filesystem::path& p) {
    // file_size throws for a missing file, so absence is reported as -1 instead.
    return std::filesystem::exists(p) ? static_cast<long>(std::filesystem::file_size(p)) : -1;
}

}  // namespace

int main() {
    // The clock's tick count goes into the folder name, so that runs are unlikely to share a
    // folder.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pliant-save-and-load-" + std::to_string(stamp));
    std::filesystem::create_directories(dir);
    // A body needs a current world before it can be made. No step is ever taken in it, so even the
    // activated copy stays where it was loaded and can be compared exactly.
    TPhysics::Create(800, 600, 0.5f, 0, 4);

    Ref<TAdvBody> body = BuildBody();
    // [save and load a body]
    const std::string inside = (dir / "lamp.plb").string();
    const std::string beside = (dir / "lamp-separate.plb").string();
    if (body->Save(inside, 0, 1) != 0) return 1;  // backup 0, embed 1: the picture goes into the file
    if (body->Save(beside, 0, 0) != 0) return 1;  // embed 0: lamp-separate_img0.png beside it
    Ref<TAdvBody> fromInside = TAdvBody::Load(inside, 0);  // 0: loaded inactive
    Ref<TAdvBody> fromBeside = TAdvBody::Load(beside, 1);  // 1: activated at once
    // [save and load a body]
    Expect(fromInside && fromBeside, "bodies loaded");
    if (fromInside) CompareBodies(*body, *fromInside);
    if (fromBeside) CompareBodies(*body, *fromBeside);
    // Activation reaches masses through their constraints; mass 1 is an end of both.
    Expect(fromInside && fromInside->MassIsActive(1) == 0, "body loaded with 0 is inactive");
    Expect(fromBeside && fromBeside->MassIsActive(1) == 1, "body loaded with 1 is active");

    // [save and load through a stream]
    Ref<TMemoryStream> memory = TMemoryStream::New();
    body->Save(memory, 0, 0);  // into a stream the pictures always go inside
    // Saving leaves the position behind the written data and Load reads from the current position,
    // so rewind first.
    memory->Seek(0);
    Ref<TAdvBody> fromMemory = TAdvBody::Load(memory, 0);
    // [save and load through a stream]
    Expect(fromMemory != nullptr, "body loaded from memory");
    if (fromMemory) CompareBodies(*body, *fromMemory);

    // [save and load a zone]
    Ref<TZone> rock = TZone::Create({0, 0, 60, -20, 120, 0, 60, 40}, TZone::FILL, 0.7f, 3, 5);
    rock->SetName("Rock");
    // Position, angle and picture are set before saving, so that CompareZones has more than a
    // freshly created zone to check.
    rock->Position(300, 400);
    rock->Rotate(15);  // rebuilds the quadtree
    rock->ImageSet(PaintChecker());
    const std::string rockInside = (dir / "rock.plz").string();
    const std::string rockBeside = (dir / "rock-separate.plz").string();
    // The results are not tested here: a zone that could not be written shows up below as one that
    // does not load.
    rock->Save(rockInside, 0, 1);
    rock->Save(rockBeside, 0, 0);  // the picture goes to rock-separate_img.png
    Ref<TZone> rockFromInside = TZone::Load(rockInside);  // the full file name; loaded zones are active
    Ref<TZone> rockFromBeside = TZone::Load(rockBeside);
    // [save and load a zone]
    Expect(rockFromInside && rockFromBeside, "zones loaded");
    if (rockFromInside) CompareZones(*rock, *rockFromInside);
    if (rockFromBeside) CompareZones(*rock, *rockFromBeside);

    std::printf("lamp.plb %ld bytes; lamp-separate.plb %ld bytes + lamp-separate_img0.png %ld bytes\n",
                FileSize(inside), FileSize(beside), FileSize(dir / "lamp-separate_img0.png"));
    std::printf("rock.plz %ld bytes; rock-separate.plz %ld bytes + rock-separate_img.png %ld bytes\n",
                FileSize(rockInside), FileSize(rockBeside), FileSize(dir / "rock-separate_img.png"));
    // Mass 1 has an automatic group, so the three numbers should differ; 0 stands for a body that
    // did not load.
    std::printf("body groups: saved %d, loaded %d and %d\n", body->MassGetColGroup(1),
                fromInside ? fromInside->MassGetColGroup(1) : 0, fromBeside ? fromBeside->MassGetColGroup(1) : 0);
    std::printf("memory stream: %ld bytes\n", memory->Size());
    if (failures == 0) {
        std::printf("all tables match\n");
    } else {
        std::printf("%d mismatches\n", failures);
    }

    // Comes after the loads and the size report, which need the files.
    std::filesystem::remove_all(dir);
    return failures == 0 ? 0 : 1;
}
