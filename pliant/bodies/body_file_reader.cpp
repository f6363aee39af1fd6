#include <pliant/bodies/detail/body_file_reader.hpp>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/detail/body_file_format.hpp>
#include <pliant/bodies/detail/group_map.hpp>
#include <pliant/bodies/detail/slot_table.hpp>
#include <pliant/core/detail/load_rollback.hpp>
#include <pliant/platform/detail/picture_budget.hpp>
#include <pliant/platform/detail/report.hpp>
#include <pliant/platform/path.hpp>
#include <pliant/platform/stream_wrapper.hpp>

namespace pliant {
namespace body_file {
namespace {

// A hostile handle (NaN, infinite or absurd) would wreck every later draw of the picture.
float HandleCoordinate(float v) {
    constexpr float LIMIT = 1.0e9f;
    return v > -LIMIT && v < LIMIT ? v : 0.0f;
}

// Reads the tables of one body. Every method returns false when the data cannot
// describe a consistent body; the caller then frees what was built.
class BodyReader {
public:
    BodyReader(const Ref<TStream>& in, int version, const std::string& imageBase, TAdvBody& body)
        : in_(in), version_(version), imageBase_(imageBase), body_(body) {}

    bool Read() {
        body_.SetName(in_->ReadLine());
        if (!ReadMasses() || !ReadConstraints()) return false;
        const bool inlinePictures = HasImageStorageByte(version_) && in_->ReadByte() != 0;
        return ReadImages(inlinePictures) && ReadRigs();
    }

private:
    // Reports why the data cannot describe a body, naming the source and the offset of
    // the field that gave it away.
    void Refuse(const std::string& why, long at) {
        ReportError(TErrorCode::HOSTILE_DATA, in_->Name() + ": " + why + " at byte " + std::to_string(at));
    }

    // The offset of the int32 just read.
    long FieldStart() const { return in_->Pos() - 4; }

    // Slot numbers below this are always taken as they come; see ReadCount.
    static constexpr long FREE_SLOTS = 1L << 20;

    // What a table's header allows: its count, and the bound its slot numbers must stay
    // below to be stored.
    struct TableHeader {
        int count;
        long reach;
    };

    // A table's header, or nullopt for a negative count. The count itself costs nothing:
    // the writer counts empty slots without storing them, so the array only grows as
    // records arrive (ReadSlot). A record's slot number does buy every slot below it,
    // though, so a slot number is stored only below FREE_SLOTS or below the bytes left,
    // which bounds what a short hostile file can make the reader allocate.
    std::optional<TableHeader> ReadCount() {
        const int count = in_->ReadInt();
        if (count < 0) {
            Refuse("a negative table count (" + std::to_string(count) + ")", FieldStart());
            return std::nullopt;
        }
        return TableHeader{count, std::max(FREE_SLOTS, in_->Size() - in_->Pos())};
    }

    // The next record's slot, with the array grown to hold it; TABLE_END, with the array
    // cut back to its last record; or nullopt for a slot outside the table, beyond the
    // header's reach or already filled.
    template <class T>
    std::optional<int> ReadSlot(const TableHeader& header, std::vector<Ref<T>>& table) {
        const int slot = in_->ReadInt();
        if (slot == TABLE_END) {
            slots::TrimEmptyTail(table);
            return slot;
        }
        if (slot < 0 || slot >= header.count || slot >= header.reach) {
            Refuse("slot " + std::to_string(slot) + " outside its table of " + std::to_string(header.count) +
                       " or beyond what the data left can fill",
                   FieldStart());
            return std::nullopt;
        }
        const std::size_t needed = static_cast<std::size_t>(slot) + 1;
        if (needed <= table.size() && table[slot]) {
            Refuse("slot " + std::to_string(slot) + " filled twice", FieldStart());
            return std::nullopt;
        }
        if (needed <= table.size()) return slot;
        // Doubling keeps a long table's growth linear; never past the count or the reach.
        const std::size_t limit = static_cast<std::size_t>(std::min<long>(header.count, header.reach));
        table.resize(std::min(limit, std::max(needed, 2 * table.size())));
        return slot;
    }

    bool ReadMasses() {
        const std::optional<TableHeader> header = ReadCount();
        if (!header) return false;
        slots::Reset(body_.mIndex, body_.mArray, header->count, 0);
        for (;;) {
            const std::optional<int> slot = ReadSlot(*header, body_.mArray);
            if (!slot) return false;
            if (*slot == TABLE_END) return true;
            const float x = in_->ReadFloat();
            const float y = in_->ReadFloat();
            const float weight = in_->ReadFloat();
            const float radius = in_->ReadFloat();
            const float friction = in_->ReadFloat();
            const int group = in_->ReadInt();
            const std::string name = in_->ReadLine();
            const int frozen = in_->ReadByte();
            const float vx = in_->ReadFloat();
            const float vy = in_->ReadFloat();

            Ref<TMass> m = TMass::Create(x, y, weight, radius, friction, group);
            body_.mArray[*slot] = m;
            groups_.Apply(*m, group);
            m->SetName(name);
            if (frozen) m->Freeze();
            m->SetVelocity(vx, vy);
            m->abID = body_.aIndex;
            m->index = *slot;
        }
    }

    bool ReadConstraints() {
        const std::optional<TableHeader> header = ReadCount();
        if (!header) return false;
        slots::Reset(body_.cIndex, body_.cArray, header->count, 0);
        for (;;) {
            const std::optional<int> slot = ReadSlot(*header, body_.cArray);
            if (!slot) return false;
            if (*slot == TABLE_END) return true;
            const int firstSlot = in_->ReadInt();
            const int secondSlot = in_->ReadInt();
            const float restLength = in_->ReadFloat();
            const float stiffness = in_->ReadFloat();
            const std::string name = in_->ReadLine();

            Ref<TMass> first = slots::Get(body_.mIndex, body_.mArray, firstSlot);
            Ref<TMass> second = slots::Get(body_.mIndex, body_.mArray, secondSlot);
            if (!first || !second) {
                Refuse("constraint " + std::to_string(*slot) + " names an empty mass slot", in_->Pos());
                return false;
            }
            Ref<TConstraint> con = TConstraint::Create(first, second, restLength, stiffness);
            body_.cArray[*slot] = con;
            con->SetName(name);
            con->abID = body_.aIndex;
            con->index = *slot;
        }
    }

    bool ReadImages(bool inlinePictures) {
        const std::optional<TableHeader> header = ReadCount();
        if (!header) return false;
        slots::Reset(body_.iIndex, body_.iArray, header->count, 0);
        for (;;) {
            const std::optional<int> slot = ReadSlot(*header, body_.iArray);
            if (!slot) return false;
            if (*slot == TABLE_END) return true;
            const int maskRed = in_->ReadByte();
            const int maskGreen = in_->ReadByte();
            const int maskBlue = in_->ReadByte();
            const int flags = in_->ReadByte();
            const float handleX = in_->ReadFloat();
            const float handleY = in_->ReadFloat();

            SetMaskColor(maskRed, maskGreen, maskBlue);
            Ref<TImage> image = inlinePictures ? pictures_.Load(in_, flags) : LoadSeparatePicture(*slot, flags);
            // An inline picture that does not decode leaves the stream at an unknown
            // place, and a missing picture leaves rigs without one: refuse either way,
            // also when the file's pictures together pass their pixel budget.
            if (!image) return false;
            body_.iArray[*slot] = image;
            image->SetHandle(HandleCoordinate(handleX), HandleCoordinate(handleY));
        }
    }

    Ref<TImage> LoadSeparatePicture(int slot, int flags) {
        if (imageBase_.empty()) {
            // A stream has no place to look beside.
            ReportError(TErrorCode::CANNOT_OPEN, in_->Name() + ": the pictures are kept in separate files, which a "
                                                               "body read from a stream cannot find");
            return nullptr;
        }
        return pictures_.Load(SeparateImagePath(imageBase_, slot), flags);
    }

    bool ReadRigs() {
        const std::optional<TableHeader> header = ReadCount();
        if (!header) return false;
        slots::Reset(body_.rIndex, body_.rArray, header->count, 0);
        for (;;) {
            const std::optional<int> slot = ReadSlot(*header, body_.rArray);
            if (!slot) return false;
            if (*slot == TABLE_END) return true;
            const int imageSlot = in_->ReadInt();
            const int massSlot = in_->ReadInt();
            const int conSlot = in_->ReadInt();
            const float angle = in_->ReadFloat();
            Ref<TImage> image = slots::Get(body_.iIndex, body_.iArray, imageSlot);
            Ref<TMass> mass = slots::Get(body_.mIndex, body_.mArray, massSlot);
            Ref<TConstraint> con = conSlot < 0 ? nullptr : slots::Get(body_.cIndex, body_.cArray, conSlot);
            if (!image || !mass || (conSlot >= 0 && !con)) {
                Refuse("rig " + std::to_string(*slot) + " names an empty image, mass or constraint slot", in_->Pos());
                return false;
            }

            Ref<TRig> rig = TRig::Create(image, mass, con, angle);
            body_.rArray[*slot] = rig;
            if (HasRigStyle(version_)) ReadRigStyle(*rig);
            rig->SetName(in_->ReadLine());
            rig->abID = body_.aIndex;
            rig->index = *slot;
        }
    }

    void ReadRigStyle(TRig& rig) {
        const float scaleX = in_->ReadFloat();
        const float scaleY = in_->ReadFloat();
        const int red = in_->ReadByte();
        const int green = in_->ReadByte();
        const int blue = in_->ReadByte();
        const float alpha = in_->ReadFloat();
        const int blend = in_->ReadByte();
        rig.SetScale(scaleX, scaleY);
        rig.SetColor(red, green, blue);
        rig.SetAlpha(alpha);
        rig.SetBlend(blend);
    }

    const Ref<TStream>& in_;
    const int version_;
    const std::string& imageBase_;
    TAdvBody& body_;
    GroupMap groups_;
    PictureBudget pictures_;
};

}  // namespace

Ref<TAdvBody> ReadBody(const Ref<TStream>& in, const std::string& imageBase) {
    const std::string magic = in->ReadMagic();
    const std::optional<int> version = VersionOfMagic(magic);
    if (!version) {
        ReportError(TErrorCode::WRONG_MAGIC,
                    in->Name() + ": not a body file (its magic is " + Quoted(magic) + "; a body file's begins with B)");
        return nullptr;
    }
    const LoadRollback<TAdvBody> rollback;
    Ref<TAdvBody> body = TAdvBody::New();
    try {
        if (BodyReader(in, *version, imageBase, *body).Read()) return body;
    } catch (...) {
        // Whatever ends the read, no half-read body stays registered, and the groups,
        // mask colour and body slot it used are as they were.
        body->Free();
        rollback.Restore();
        throw;
    }
    body->Free();
    rollback.Restore();
    return nullptr;
}

}  // namespace body_file

namespace {

// Where pictures kept beside a body file are looked for: the file's path made
// absolute, without its extension. Built-in data is named by address, not by path,
// and its pictures are looked for at that address.
std::string ImageBaseOf(const std::string& source) {
    const bool isAddress = source.find("::") != std::string::npos;
    return StripExtension(isAddress ? source : AbsolutePath(source));
}

Ref<TAdvBody> LoadFrom(const Ref<TStream>& in, const std::string& imageBase, int activate) {
    Ref<TAdvBody> body = body_file::ReadBody(in, imageBase);
    in->Close();
    if (body && activate) body->Activate();
    return body;
}

}  // namespace

Ref<TAdvBody> TAdvBody::Load(const std::string& source, int activate) {
    Ref<TStream> in = OpenStream(source, true, false);
    if (!in) return nullptr;
    return LoadFrom(in, ImageBaseOf(source), activate);
}

Ref<TAdvBody> TAdvBody::Load(Ref<TStream> source, int activate) {
    if (!source) {
        ReportError(TErrorCode::CANNOT_OPEN, "no stream to load a body from");
        return nullptr;
    }
    return LoadFrom(WrapStream(source), "", activate);
}

}  // namespace pliant
