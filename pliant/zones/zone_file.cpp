#include <pliant/zones/zone.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <pliant/core/detail/load_rollback.hpp>
#include <pliant/platform/detail/file_line.hpp>
#include <pliant/platform/detail/picture_budget.hpp>
#include <pliant/platform/detail/report.hpp>
#include <pliant/platform/detail/save_target.hpp>
#include <pliant/platform/detail/save_transaction.hpp>
#include <pliant/platform/path.hpp>
#include <pliant/platform/stream_wrapper.hpp>

namespace pliant {

namespace {

constexpr int kVersion = 112;
constexpr int kEmbeddedLevel = 9;
constexpr int kSeparateLevel = 5;
constexpr const char* UNSAVABLE_NAME = "its name has a line break or NUL, which a file cannot keep";

// The separate picture of /maps/cave.plz is /maps/cave_img.png.
std::string PicturePathFor(const std::string& zonePath) {
    return StripExtension(AbsolutePath(zonePath)) + "_img.png";
}

// Reports why the data cannot describe a zone, naming the source and the offset of the
// field that gave it away.
void RefuseZone(const TStream& in, const std::string& why, long at) {
    ReportError(TErrorCode::HOSTILE_DATA, in.Name() + ": " + why + " at byte " + std::to_string(at));
}

int RefuseSave(const std::string& target, const std::string& reason) {
    ReportError(TErrorCode::SAVE_FAILED, "cannot save a zone to " + target + ": " + reason);
    return -1;
}

// The fields after the magic: a zone, not yet active, or none for data no zone has.
Ref<TZone> ReadZoneFields(const Ref<TStream>& in, const std::string& sourcePath) {
    TStream& s = *in;
    s.ReadByte();  // version: any value reads the same way

    Ref<TZone> zone = TZone::New();
    zone->name = s.ReadLine();

    // A zone has at least two whole vertices. More floats than the data holds is data
    // ending early, told as every other read past the end is, before any allocation.
    const std::int32_t floatCount = s.ReadInt();
    if (floatCount < 4 || floatCount % 2 != 0) {
        RefuseZone(s, "a vertex count of " + std::to_string(floatCount) + " floats", s.Pos() - 4);
        return nullptr;
    }
    const long remaining = std::max(0L, s.Size() - s.Pos());
    if (floatCount > remaining / 4) ThrowDataEndsEarly(s, s.Pos(), std::uint64_t(floatCount) * 4, s.Size());
    zone->origArea.resize(static_cast<std::size_t>(floatCount));
    for (float& v : zone->origArea) v = s.ReadFloat();
    zone->area.resize(zone->origArea.size());

    zone->style = s.ReadInt();
    for (float* field : {&zone->friction, &zone->offsetX, &zone->offsetY, &zone->angle, &zone->scaleX,
                         &zone->scaleY, &zone->red, &zone->green, &zone->blue, &zone->alpha})
        *field = s.ReadFloat();
    zone->blend = s.ReadInt();
    zone->SetColGroup(s.ReadInt());
    zone->qtLevel = s.ReadInt();
    // Only the levels a zone can be made with: a hostile level must not reach a rebuild.
    if (zone->qtLevel != TQuadTree::ClampLevel(zone->qtLevel)) {
        RefuseZone(s, "a quadtree level of " + std::to_string(zone->qtLevel), s.Pos() - 4);
        return nullptr;
    }
    zone->imgScaleX = s.ReadFloat();
    zone->imgScaleY = s.ReadFloat();

    const long treeStart = s.Pos();
    zone->quadTree = TQuadTree::Read(in, TQuadTree::CellBudget(zone->origArea.size() / 2));
    if (!zone->quadTree) {
        RefuseZone(s, "a malformed quadtree (a node with a child count outside 0 to 4, or nested too deep) from",
                   treeStart);
        return nullptr;
    }
    // Inert styles keep no tree, as when the zone was made.
    if (zone->style < TZone::LINE || zone->style > TZone::HOLE) zone->quadTree = nullptr;

    if (s.ReadByte() != 0) {
        const int maskRed = s.ReadByte(), maskGreen = s.ReadByte(), maskBlue = s.ReadByte();
        const int flags = s.ReadByte();
        const float handleX = s.ReadFloat(), handleY = s.ReadFloat();
        const bool embedded = s.ReadByte() != 0;
        SetMaskColor(maskRed, maskGreen, maskBlue);
        // A zone holds one picture, so the file's budget is the picture's own cap.
        PictureBudget pictures;
        Ref<TImage> picture;
        if (embedded) {
            picture = pictures.Load(in, flags);
            if (!picture) return nullptr;
        } else if (!sourcePath.empty()) {
            // A missing picture file leaves the zone without a picture; one that is
            // there but cannot be decoded makes the file unreadable.
            const std::string picturePath = PicturePathFor(sourcePath);
            if (PathKindOf(picturePath) != PathKind::Nothing) {
                picture = pictures.Load(picturePath, flags);
                if (!picture) return nullptr;
            }
        }
        if (picture) picture->SetHandle(handleX, handleY);
        zone->image = picture;
    }
    return zone;
}

}  // namespace

bool TZone::WriteZone(const Ref<TStream>& out, bool embed) const {
    TStream& s = *out;
    s.WriteMagic("ZONE");
    s.WriteByte(kVersion);
    s.WriteLine(name);
    s.WriteInt(static_cast<std::int32_t>(origArea.size()));
    for (float v : origArea) s.WriteFloat(v);
    s.WriteInt(style);
    for (float v : {friction, offsetX, offsetY, angle, scaleX, scaleY, red, green, blue, alpha}) s.WriteFloat(v);
    s.WriteInt(blend);
    // Automatic groups are not kept: -1 asks for a fresh one when the file is loaded.
    s.WriteInt(std::max(colGroup, -1));
    s.WriteInt(qtLevel);
    s.WriteFloat(imgScaleX);
    s.WriteFloat(imgScaleY);
    if (quadTree) {
        quadTree->Write(out);
    } else {
        // A zone without a tree (inert style) stores an empty leaf so the layout holds.
        TQuadTree::New()->Write(out);
    }
    if (!image) {
        s.WriteByte(0);
        return true;
    }
    s.WriteByte(1);
    s.WriteByte(image->maskRed);
    s.WriteByte(image->maskGreen);
    s.WriteByte(image->maskBlue);
    s.WriteByte(image->flags);
    s.WriteFloat(image->handleX);
    s.WriteFloat(image->handleY);
    s.WriteByte(embed ? 1 : 0);
    return !embed || image->SavePNG(out, kEmbeddedLevel);
}

// A save that cannot be completed answers -1, so a failure is never taken for success.
int TZone::Save(Ref<TStream> stream, int /*backup: nothing is replaced in a stream*/, int /*embed*/) {
    if (!stream) return RefuseSave("a stream", "no stream was given");
    if (!FitsInALine(name)) return RefuseSave(stream->Name(), UNSAVABLE_NAME);
    // The wrapper keeps the caller's stream open whatever happens to it.
    Ref<TStream> out = WrapStream(stream);
    errno = 0;
    const bool written = WriteZone(out, true);
    const bool closed = out->Close() == 0;
    if (written && closed) return 0;
    // A picture that could not be written has reported why.
    return RefuseSave(stream->Name(), written ? SystemReason("the stream took not all of the data") : LastError().message);
}

// The zone file and its separate picture are written under temporary names beside
// their targets and put in place together, with the backup, only once both are
// complete, so a failed save leaves every old file as it was.
int TZone::Save(const std::string& target, int backup, int embed) {
    const SaveTarget file = ResolveSaveTarget(target, ".plz");
    const std::string quoted = "'" + file.path + "'";
    if (!file.problem.empty()) return RefuseSave(quoted, file.problem);
    if (!FitsInALine(name)) return RefuseSave(quoted, UNSAVABLE_NAME);
    const std::string why = SaveToFile(file.path, backup != 0, embed != 0);
    return why.empty() ? 0 : RefuseSave(quoted, why);
}

std::string TZone::SaveToFile(const std::string& path, bool backup, bool embed) const {
    SaveTransaction files;
    Ref<TStream> out = OpenStream(files.Stage(path), false, true);
    if (!out) return LastError().message;
    const bool separate = image && !embed;
    errno = 0;
    const bool written = WriteZone(out, !separate);
    const bool closed = out->Close() == 0;
    // A picture that could not be written has reported why.
    if (!written) return LastError().message;
    if (!closed) return SystemReason("the file took not all of the data");
    if (separate && !image->SavePNG(files.Stage(PicturePathFor(path)), kSeparateLevel)) return LastError().message;
    return files.Commit(backup ? path : std::string());
}

Ref<TZone> TZone::Load(const std::string& path, int /*flags*/) {
    Ref<TStream> in = OpenStream(path, true, false);
    if (!in) return nullptr;
    // The file closes when `in` goes, also when a read error passes through.
    Ref<TZone> zone = ReadZone(in, path);
    in->Close();
    return zone;
}

Ref<TZone> TZone::Load(Ref<TStream> stream, int /*flags*/) {
    if (!stream) {
        ReportError(TErrorCode::CANNOT_OPEN, "no stream to load a zone from");
        return nullptr;
    }
    // No path: a picture saved separately cannot be found from a stream.
    return ReadZone(stream, std::string());
}

Ref<TZone> TZone::ReadZone(const Ref<TStream>& in, const std::string& sourcePath) {
    const std::string magic = in->ReadMagic();
    if (magic != "ZONE") {
        ReportError(TErrorCode::WRONG_MAGIC, in->Name() + ": not a zone file (its magic is " + Quoted(magic) + ")");
        return nullptr;
    }
    // A refused zone is never activated; the groups and mask colour it set go back.
    const LoadRollback<TZone> rollback;
    Ref<TZone> zone;
    try {
        zone = ReadZoneFields(in, sourcePath);
    } catch (...) {
        rollback.Restore();
        throw;
    }
    if (!zone) {
        rollback.Restore();
        return nullptr;
    }
    zone->UpdateArea();
    zone->Activate();
    return zone;
}

}  // namespace pliant
