#include <pliant/zones/zone.hpp>

#include <algorithm>

#include <pliant/core/detail/load_rollback.hpp>
#include <pliant/platform/path.hpp>
#include <pliant/platform/stream_wrapper.hpp>

namespace pliant {

namespace {

constexpr int kVersion = 112;
constexpr int kEmbeddedLevel = 9;
constexpr int kSeparateLevel = 5;

// The separate picture of /maps/cave.plz is /maps/cave_img.png.
std::string PicturePathFor(const std::string& zonePath) {
    return StripExtension(AbsolutePath(zonePath)) + "_img.png";
}

bool HasExtension(const std::string& path) { return StripExtension(path) != path; }

// The fields after the magic: a zone, not yet active, or none for data no zone has.
Ref<TZone> ReadZoneFields(const Ref<TStream>& in, const std::string& sourcePath) {
    TStream& s = *in;
    s.ReadByte();  // version: any value reads the same way

    Ref<TZone> zone = TZone::New();
    zone->name = s.ReadLine();

    // A zone has at least two whole vertices. More floats than the data holds is data
    // ending early, told as every other read past the end is, before any allocation.
    const std::int32_t floatCount = s.ReadInt();
    if (floatCount < 4 || floatCount % 2 != 0) return nullptr;
    const long remaining = std::max(0L, s.Size() - s.Pos());
    if (floatCount > remaining / 4) throw StreamReadError("zone file: the vertex block runs past the end of the data");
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
    if (zone->qtLevel > TQuadTree::MAX_LOADED_LEVEL) return nullptr;
    zone->imgScaleX = s.ReadFloat();
    zone->imgScaleY = s.ReadFloat();

    zone->quadTree = TQuadTree::Read(in);
    if (!zone->quadTree) return nullptr;
    // Inert styles keep no tree, as when the zone was made.
    if (zone->style < TZone::LINE || zone->style > TZone::HOLE) zone->quadTree = nullptr;

    if (s.ReadByte() != 0) {
        const int maskRed = s.ReadByte(), maskGreen = s.ReadByte(), maskBlue = s.ReadByte();
        const int flags = s.ReadByte();
        const float handleX = s.ReadFloat(), handleY = s.ReadFloat();
        const bool embedded = s.ReadByte() != 0;
        SetMaskColor(maskRed, maskGreen, maskBlue);
        Ref<TImage> picture;
        if (embedded) {
            picture = TImage::Load(in, flags);
            if (!picture) return nullptr;
        } else if (!sourcePath.empty()) {
            // A missing picture file leaves the zone without a picture; one that is
            // there but cannot be decoded makes the file unreadable.
            const std::string picturePath = PicturePathFor(sourcePath);
            if (PathKindOf(picturePath) != PathKind::Nothing) {
                picture = TImage::Load(picturePath, flags);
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
    if (!stream) return -1;
    // The wrapper keeps the caller's stream open whatever happens to it.
    Ref<TStream> out = WrapStream(stream);
    const bool written = WriteZone(out, true);
    return out->Close() == 0 && written ? 0 : -1;
}

// Everything is written to temporary files beside the targets and renamed into place
// only when complete, picture first, so a failed save leaves the old files as they were.
int TZone::Save(const std::string& target, int backup, int embed) {
    if (target.empty()) return -1;
    std::string path = AbsolutePath(target);
    if (!HasExtension(path)) path += ".plz";
    if (PathKindOf(path) == PathKind::Directory) return -1;

    const std::string temp = TempPathBeside(path);
    Ref<TStream> out = OpenStream(temp, false, true);
    if (!out) return -1;
    const bool separate = image && !embed;
    bool complete = WriteZone(out, !separate);
    complete = out->Close() == 0 && complete;
    out = nullptr;

    std::string pictureTemp;
    if (separate && complete) {
        const std::string picturePath = PicturePathFor(path);
        pictureTemp = TempPathBeside(picturePath);
        complete = image->SavePNG(pictureTemp, kSeparateLevel) && CommitTempFile(pictureTemp, picturePath);
    }
    if (complete) {
        if (backup && PathKindOf(path) == PathKind::File) CopyFile(path, path + ".bak");
        if (CommitTempFile(temp, path)) return 0;
    }
    if (!pictureTemp.empty()) DeleteFile(pictureTemp);
    DeleteFile(temp);
    return -1;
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
    if (!stream) return nullptr;
    // No path: a picture saved separately cannot be found from a stream.
    return ReadZone(stream, std::string());
}

Ref<TZone> TZone::ReadZone(const Ref<TStream>& in, const std::string& sourcePath) {
    if (in->ReadMagic() != "ZONE") return nullptr;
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
