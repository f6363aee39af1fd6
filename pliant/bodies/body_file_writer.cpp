/*
 * Writes a body as a name and four slot tables (masses, constraints, images, rigs), either to a
 * file or into a caller's stream. Both Save overloads refuse names that do not fit in a line
 * before they write anything, then go through WriteBody. Records refer to one another by slot
 * number, so tables and fields must keep the order in which BodyReader takes them. A file save
 * works under the temporary names of a SaveTransaction and takes effect at its commit, while a
 * stream is written directly.
 */
#include <pliant/bodies/detail/body_file_writer.hpp>

#include <cerrno>
#include <unordered_map>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/detail/body_file_format.hpp>
#include <pliant/bodies/detail/slot_table.hpp>
#include <pliant/platform/detail/file_line.hpp>
#include <pliant/platform/detail/report.hpp>
#include <pliant/platform/detail/save_target.hpp>
#include <pliant/platform/path.hpp>
#include <pliant/platform/stream_wrapper.hpp>

namespace pliant {
namespace body_file {
namespace {

void WriteMasses(TAdvBody& body, TStream& out) {
    // The table size goes first, empty slots included, because the reader refuses a slot number
    // that is not below it. Slots 0 and 5 in a table of 6 give the header 6 and two records.
    out.WriteInt(body.mIndex);
    for (int s = 0; s < slots::End(body.mIndex, body.mArray); ++s) {
        Ref<TMass> m = slots::Get(body.mIndex, body.mArray, s);
        if (!m) continue;
        out.WriteInt(s);
        out.WriteFloat(m->GetX());
        out.WriteFloat(m->GetY());
        out.WriteFloat(m->GetMass());
        out.WriteFloat(m->GetRadius());
        out.WriteFloat(m->friction);
        out.WriteInt(m->GetColGroup());
        out.WriteLine(m->GetName());
        out.WriteByte(m->IsFrozen());
        out.WriteFloat(m->GetVX());
        out.WriteFloat(m->GetVY());
    }
    out.WriteInt(TABLE_END);
}

// In a constraint record TABLE_END marks a missing mass. It does not end the table there, since
// the reader looks for the end only where a record's slot number is due.
int MassSlotOf(const Ref<TMass>& m) { return m ? m->index : TABLE_END; }

void WriteConstraints(TAdvBody& body, TStream& out) {
    out.WriteInt(body.cIndex);
    for (int s = 0; s < slots::End(body.cIndex, body.cArray); ++s) {
        Ref<TConstraint> con = slots::Get(body.cIndex, body.cArray, s);
        if (!con) continue;
        out.WriteInt(s);
        out.WriteInt(MassSlotOf(con->GetMass1()));
        out.WriteInt(MassSlotOf(con->GetMass2()));
        out.WriteFloat(con->GetRestLength());
        out.WriteFloat(con->GetStiffness());
        out.WriteLine(con->GetName());
    }
    out.WriteInt(TABLE_END);
}

bool WriteImages(TAdvBody& body, const Ref<TStream>& stream, bool embed, const std::string& imageBase,
                 SaveTransaction& files) {
    TStream& out = *stream;
    bool written = true;
    // Stands before the table because the reader must know for every picture whether its data
    // follows in the stream or lies in a separate file.
    out.WriteByte(embed ? 1 : 0);
    out.WriteInt(body.iIndex);
    for (int s = 0; s < slots::End(body.iIndex, body.iArray); ++s) {
        Ref<TImage> image = slots::Get(body.iIndex, body.iArray, s);
        if (!image) continue;
        out.WriteInt(s);
        // Mask colour and flags precede the picture because the reader needs both to load it; the
        // handle is set on the loaded image.
        out.WriteByte(image->maskRed);
        out.WriteByte(image->maskGreen);
        out.WriteByte(image->maskBlue);
        out.WriteByte(image->flags);
        out.WriteFloat(static_cast<float>(image->handleX));
        out.WriteFloat(static_cast<float>(image->handleY));
        if (embed) {
            // SavePNG stands left of && so that the remaining pictures are still written after a
            // failure, while the result stays false.
            written = image->SavePNG(stream, INLINE_PNG_LEVEL) && written;
        } else {
            // For a body saved as "car.plb" the picture in slot 3 ends up as "car_img3.png", the
            // name the reader builds from the same base and slot.
            const std::string temp = files.Stage(SeparateImagePath(imageBase, s));
            written = image->SavePNG(temp, SEPARATE_PNG_LEVEL) && written;
        }
    }
    out.WriteInt(TABLE_END);
    return written;
}

// The first slot holding each picture, as the table's own lookup finds it, gathered
// once so that writing many rigs stays linear.
std::unordered_map<const TImage*, int> FirstSlotOfEachImage(TAdvBody& body) {
    std::unordered_map<const TImage*, int> slotOf;
    // emplace leaves an existing key alone, so a picture held in slots 2 and 5 stays mapped to 2.
    for (int i = 0; i < slots::End(body.iIndex, body.iArray); ++i)
        if (body.iArray[i]) slotOf.emplace(body.iArray[i].get(), i);
    return slotOf;
}

void WriteRigs(TAdvBody& body, TStream& out) {
    const std::unordered_map<const TImage*, int> imageSlots = FirstSlotOfEachImage(body);
    out.WriteInt(body.rIndex);
    for (int s = 0; s < slots::End(body.rIndex, body.rArray); ++s) {
        Ref<TRig> rig = slots::Get(body.rIndex, body.rArray, s);
        if (!rig) continue;
        const auto image = imageSlots.find(rig->GetImage().get());
        const int imageSlot = image == imageSlots.end() ? -1 : image->second;
        // An index alone proves nothing: a mass of another body may carry index 4 too, so the mass
        // found in this body's slot 4 must be the very same object.
        const bool massInBody = rig->mass && body.MassGet(rig->mass->index) == rig->mass;
        const bool conInBody = !rig->con || body.ConGet(rig->con->index) == rig->con;
        // A rig whose parts are not all in this body is left out, because the reader refuses the
        // whole file when a rig names an empty slot. A missing constraint is allowed; a missing
        // image or mass is not.
        if (imageSlot < 0 || !massInBody || !conInBody) continue;
        out.WriteInt(s);
        out.WriteInt(imageSlot);
        out.WriteInt(rig->mass->index);
        // The reader takes a negative slot here as a rig without a constraint.
        out.WriteInt(rig->con ? rig->con->index : -1);
        out.WriteFloat(rig->GetAngle());
        float scaleX, scaleY;
        rig->GetScale(scaleX, scaleY);
        out.WriteFloat(scaleX);
        out.WriteFloat(scaleY);
        int red, green, blue;
        rig->GetColor(red, green, blue);
        out.WriteByte(red);
        out.WriteByte(green);
        out.WriteByte(blue);
        out.WriteFloat(rig->GetAlpha());
        out.WriteByte(rig->GetBlend());
        out.WriteLine(rig->GetName());
    }
    out.WriteInt(TABLE_END);
}

}  // namespace

// Returns a description of the first name that does not fit, in the order body, masses,
// constraints, rigs, or an empty string when all fit. Names are stored as lines, so a break inside
// one would shift every field after it.
std::string UnsavableName(TAdvBody& body) {
    std::string found;
    const auto check = [&found](const std::string& what, const std::string& name) {
        if (found.empty() && !FitsInALine(name)) found = what + " has a name with a line break or NUL, which a file cannot keep";
    };
    check("the body", body.GetName());
    for (int s = 0; s < slots::End(body.mIndex, body.mArray); ++s) {
        if (Ref<TMass> m = slots::Get(body.mIndex, body.mArray, s)) check("mass " + std::to_string(s), m->GetName());
    }
    for (int s = 0; s < slots::End(body.cIndex, body.cArray); ++s) {
        if (Ref<TConstraint> c = slots::Get(body.cIndex, body.cArray, s)) check("constraint " + std::to_string(s), c->GetName());
    }
    for (int s = 0; s < slots::End(body.rIndex, body.rArray); ++s) {
        if (Ref<TRig> r = slots::Get(body.rIndex, body.rArray, s)) check("rig " + std::to_string(s), r->GetName());
    }
    return found;
}

// The result covers the pictures only; whether the stream took the data shows when the caller
// closes it. Rigs come last because the reader resolves their image, mass and constraint slots as
// it meets them.
bool WriteBody(TAdvBody& body, const Ref<TStream>& stream, bool embed, const std::string& imageBase,
               SaveTransaction& files) {
    TStream& out = *stream;
    out.WriteMagic(CURRENT_MAGIC);
    out.WriteLine(body.GetName());
    WriteMasses(body, out);
    WriteConstraints(body, out);
    const bool picturesWritten = WriteImages(body, stream, embed, imageBase, files);
    WriteRigs(body, out);
    return picturesWritten;
}

}  // namespace body_file

namespace {

// Returns the -1 that Save answers, so a caller can report and leave in one statement.
int RefuseSave(const std::string& target, const std::string& reason) {
    ReportError(TErrorCode::SAVE_FAILED, "cannot save a body to " + target + ": " + reason);
    return -1;
}

// Writes the body file and its separate pictures under temporary names and puts them
// in place together only once everything has been written, with the backup, so that a
// failed save leaves every old file as it was. Returns why it failed, or nothing.
std::string SaveToFile(TAdvBody& body, const std::string& path, bool backup, bool embed) {
    // Declared before the stream, so the stream is destroyed first if the function leaves early.
    SaveTransaction files;
    Ref<TStream> out = OpenStream(files.Stage(path), false, true);
    if (!out) return LastError().message;
    // Cleared so that an error number left by an earlier call is not taken for the cause of a
    // failure here.
    errno = 0;
    const bool picturesWritten = body_file::WriteBody(body, out, embed, StripExtension(path), files);
    // The file has to be closed before the commit puts it in place, and a failed close means that
    // data is missing from it.
    const bool closed = out->Close() == 0;
    // A picture that could not be written has reported why.
    if (!picturesWritten) return LastError().message;
    if (!closed) return SystemReason("the file took not all of the data");
    // An empty path asks for no backup; the commit's own reason, empty on success, becomes the
    // result.
    return files.Commit(backup ? path : std::string());
}

}  // namespace

// A save that could not be completed answers -1, so callers never take a failure for
// success; the files it would have replaced, and their backup, are then untouched.
int TAdvBody::Save(const std::string& target, int backup, int embed) {
    const SaveTarget file = ResolveSaveTarget(target, ".plb");
    const std::string quoted = "'" + file.path + "'";
    if (!file.problem.empty()) return RefuseSave(quoted, file.problem);
    if (const std::string name = body_file::UnsavableName(*this); !name.empty()) return RefuseSave(quoted, name);
    const std::string why = SaveToFile(*this, file.path, backup != 0, embed != 0);
    return why.empty() ? 0 : RefuseSave(quoted, why);
}

// The embed argument is ignored and pictures always go inside, because a body read from a stream
// has no path beside which to look for them.
int TAdvBody::Save(Ref<TStream> target, int /*backup: nothing is replaced in a stream*/, int /*embed*/) {
    if (!target) return RefuseSave("a stream", "no stream was given");
    if (const std::string name = body_file::UnsavableName(*this); !name.empty()) return RefuseSave(target->Name(), name);
    Ref<TStream> out = WrapStream(target);
    SaveTransaction unused;  // the pictures go inside: nothing is staged
    errno = 0;
    const bool picturesWritten = body_file::WriteBody(*this, out, true, std::string(), unused);
    const bool closed = out->Close() == 0;
    if (picturesWritten && closed) return 0;
    // A picture that could not be written has reported why.
    return RefuseSave(target->Name(),
                      picturesWritten ? SystemReason("the stream took not all of the data") : LastError().message);
}

}  // namespace pliant
