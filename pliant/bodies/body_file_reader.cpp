#include <pliant/bodies/detail/body_file_reader.hpp>

#include <optional>
#include <utility>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/detail/body_file_format.hpp>
#include <pliant/bodies/detail/group_map.hpp>
#include <pliant/bodies/detail/slot_table.hpp>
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
    // A table's count, or nullopt for a count that is negative or larger than the bytes
    // left: slots cost memory even when empty, so a hostile count must not buy more
    // of it than the file itself could.
    std::optional<int> ReadCount() {
        const int count = in_->ReadInt();
        if (count < 0 || count > in_->Size() - in_->Pos()) return std::nullopt;
        return count;
    }

    // The next record's slot, TABLE_END, or nullopt for a slot outside the table or
    // already filled.
    template <class T>
    std::optional<int> ReadSlot(int count, const std::vector<Ref<T>>& table) {
        const int slot = in_->ReadInt();
        if (slot == TABLE_END) return slot;
        if (slot < 0 || slot >= count || table[slot]) return std::nullopt;
        return slot;
    }

    bool ReadMasses() {
        const std::optional<int> count = ReadCount();
        if (!count) return false;
        slots::Reset(body_.mIndex, body_.mArray, *count);
        for (;;) {
            const std::optional<int> slot = ReadSlot(body_.mIndex, body_.mArray);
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
        const std::optional<int> count = ReadCount();
        if (!count) return false;
        slots::Reset(body_.cIndex, body_.cArray, *count);
        for (;;) {
            const std::optional<int> slot = ReadSlot(body_.cIndex, body_.cArray);
            if (!slot) return false;
            if (*slot == TABLE_END) return true;
            const int firstSlot = in_->ReadInt();
            const int secondSlot = in_->ReadInt();
            const float restLength = in_->ReadFloat();
            const float stiffness = in_->ReadFloat();
            const std::string name = in_->ReadLine();

            Ref<TMass> first = slots::Get(body_.mIndex, body_.mArray, firstSlot);
            Ref<TMass> second = slots::Get(body_.mIndex, body_.mArray, secondSlot);
            if (!first || !second) return false;
            Ref<TConstraint> con = TConstraint::Create(first, second, restLength, stiffness);
            body_.cArray[*slot] = con;
            con->SetName(name);
            con->abID = body_.aIndex;
            con->index = *slot;
        }
    }

    bool ReadImages(bool inlinePictures) {
        const std::optional<int> count = ReadCount();
        if (!count) return false;
        slots::Reset(body_.iIndex, body_.iArray, *count);
        for (;;) {
            const std::optional<int> slot = ReadSlot(body_.iIndex, body_.iArray);
            if (!slot) return false;
            if (*slot == TABLE_END) return true;
            const int maskRed = in_->ReadByte();
            const int maskGreen = in_->ReadByte();
            const int maskBlue = in_->ReadByte();
            const int flags = in_->ReadByte();
            const float handleX = in_->ReadFloat();
            const float handleY = in_->ReadFloat();

            SetMaskColor(maskRed, maskGreen, maskBlue);
            Ref<TImage> image = inlinePictures ? TImage::Load(in_, flags) : LoadSeparatePicture(*slot, flags);
            // An inline picture that does not decode leaves the stream at an unknown
            // place, and a missing picture leaves rigs without one: refuse either way.
            if (!image) return false;
            body_.iArray[*slot] = image;
            image->SetHandle(HandleCoordinate(handleX), HandleCoordinate(handleY));
        }
    }

    Ref<TImage> LoadSeparatePicture(int slot, int flags) {
        if (imageBase_.empty()) return nullptr;  // a stream has no place to look beside
        return TImage::Load(SeparateImagePath(imageBase_, slot), flags);
    }

    bool ReadRigs() {
        const std::optional<int> count = ReadCount();
        if (!count) return false;
        slots::Reset(body_.rIndex, body_.rArray, *count);
        for (;;) {
            const std::optional<int> slot = ReadSlot(body_.rIndex, body_.rArray);
            if (!slot) return false;
            if (*slot == TABLE_END) return true;
            const int imageSlot = in_->ReadInt();
            const int massSlot = in_->ReadInt();
            const int conSlot = in_->ReadInt();
            const float angle = in_->ReadFloat();
            Ref<TImage> image = slots::Get(body_.iIndex, body_.iArray, imageSlot);
            Ref<TMass> mass = slots::Get(body_.mIndex, body_.mArray, massSlot);
            Ref<TConstraint> con = conSlot < 0 ? nullptr : slots::Get(body_.cIndex, body_.cArray, conSlot);
            if (!image || !mass || (conSlot >= 0 && !con)) return false;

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
};

}  // namespace

Ref<TAdvBody> ReadBody(const Ref<TStream>& in, const std::string& imageBase) {
    const std::optional<int> version = VersionOfMagic(in->ReadMagic());
    if (!version) return nullptr;
    Ref<TAdvBody> body = TAdvBody::New();
    try {
        if (BodyReader(in, *version, imageBase, *body).Read()) return body;
    } catch (...) {
        // Whatever ends the read, no half-read body stays registered.
        body->Free();
        throw;
    }
    body->Free();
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
    if (!source) return nullptr;
    return LoadFrom(WrapStream(source), "", activate);
}

}  // namespace pliant
