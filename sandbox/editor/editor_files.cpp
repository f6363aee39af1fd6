// Opening and saving through the library's own Load and Save.
#include <sandbox/editor/editor.hpp>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/diagnostics.hpp>
#include <pliant/platform/path.hpp>
#include <pliant/platform/stream.hpp>
#include <sandbox/editor/body_builder.hpp>
#include <sandbox/editor/validate.hpp>
#include <sandbox/editor/zone_builder.hpp>

namespace pliant::editor {
namespace {

// Bodies and zones need a current world to be made. When the program has none, one is
// made for the duration of the call and dropped again, so the editor leaves the
// world as it found it; when it has one, the objects made are taken out again.
class WorldForFiles {
public:
    WorldForFiles() : made_(!TPhysics::world) {
        if (made_) TPhysics::Create(1.0f, 1.0f, 0.0f, 0.0f, 1);
    }
    ~WorldForFiles() {
        if (made_) TPhysics::Free();
    }
    WorldForFiles(const WorldForFiles&) = delete;
    WorldForFiles& operator=(const WorldForFiles&) = delete;

private:
    bool made_;
};

bool IsZoneFile(const std::string& path) {
    const std::string base = StripExtension(path);
    return path.size() > base.size() && path.substr(base.size()) == ".plz";
}

// The reason the library recorded for the refusal, or the read error's own words.
std::string Reason(const std::string& path) {
    const std::string& message = LastError().message;
    return message.empty() ? "cannot open " + path : message;
}

}  // namespace

Outcome Editor::Open(const std::string& path) {
    WorldForFiles world;
    ClearLastError();
    Document next = Doc();
    std::string label = "open " + path;
    try {
        if (IsZoneFile(path)) {
            Ref<TZone> zone = TZone::Load(path);
            if (!zone) return Refused(Reason(path));
            zone->DeActivate();
            next.zones.push_back(ReadZone(*zone));
            const std::string why = CheckZone(next.zones.back());
            if (!why.empty()) return Refused(path + ": " + why);
            currentZone_ = static_cast<int>(next.zones.size()) - 1;
        } else {
            Ref<TAdvBody> body = TAdvBody::Load(path, 0);
            if (!body) return Refused(Reason(path));
            next.body = ReadBody(*body);
            body->Free();
            selection_.clear();
        }
    } catch (const StreamReadError& error) {
        return Refused(LastError().code == TErrorCode::DATA_ENDS_EARLY ? LastError().message : error.what());
    }
    return Commit(std::move(label), std::move(next), IsZoneFile(path) ? currentZone_ : -1);
}

Outcome Editor::SaveBody(const std::string& path, const SaveOptions& options) {
    WorldForFiles world;
    std::string why;
    Ref<TAdvBody> body = BuildBody(Doc().body, why);
    if (!body) return Refused("cannot save the body: " + why);
    const int written = body->Save(path, options.backup ? 1 : 0, options.embed ? 1 : 0);
    body->Free();
    if (written != 0) return Refused(LastError().message);
    Outcome done;
    done.message = "saved the body to " + path;
    return done;
}

Outcome Editor::SaveZone(int index, const std::string& path, const SaveOptions& options) {
    if (index < 0 || index >= static_cast<int>(Doc().zones.size())) return Refused("there is no zone " + std::to_string(index));
    WorldForFiles world;
    std::string why;
    Ref<TZone> zone = BuildZone(Doc().zones[index], why);
    if (!zone) return Refused("cannot save: " + why);
    const int written = zone->Save(path, options.backup ? 1 : 0, options.embed ? 1 : 0);
    zone->DeActivate();
    if (written != 0) return Refused(LastError().message);
    Outcome done;
    done.message = "saved zone " + std::to_string(index) + " to " + path;
    return done;
}

}  // namespace pliant::editor
