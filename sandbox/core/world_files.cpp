/*
 * Saves a world as a folder of numbered files and loads it back, gathering counts and failures in
 * a FileReport so that one bad file does not stop the rest. Saving removes the files of an earlier
 * save, then walks the registered bodies and the zone slots. Loading picks files by prefix and
 * extension and passes them to the library's loaders, bodies before zones.
 */
#include <sandbox/core/world_files.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/platform/diagnostics.hpp>
#include <pliant/platform/stream.hpp>
#include <pliant/zones/zone.hpp>

namespace sandbox {
namespace {

namespace fs = std::filesystem;
using pliant::Ref;
using pliant::TAdvBody;
using pliant::TZone;

// Padding to three digits keeps name order equal to number order up to 999: body_009 sorts before
// body_010.
std::string Numbered(const char* prefix, int n, const char* extension) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%03d%s", prefix, n, extension);
    return name;
}

// cIndex also counts empty slots, so ConExists is asked before the constraint is fetched.
bool HasActiveConstraint(TAdvBody& body) {
    for (int s = 0; s < body.cIndex; ++s) {
        if (body.ConExists(s) && body.ConGet(s)->IsActive()) return true;
    }
    return false;
}

// Earlier saves may hold more files than this one writes; they must not come back.
void RemoveOldFiles(const fs::path& dir) {
    std::error_code ec;
    // If the folder cannot be opened, the error goes to ec and the loop runs zero times instead of
    // throwing.
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 is a "starts with" test. Prefix and extension must both match, so
        // other files in the folder are left alone.
        const bool ours = (name.rfind("body_", 0) == 0 && e.path().extension() == ".plb") ||
                          (name.rfind("zone_", 0) == 0 && e.path().extension() == ".plz");
        if (ours) fs::remove(e.path(), ec);
    }
}

std::string Reason(const std::string& file) {
    const std::string& why = pliant::LastError().message;
    return file + ": " + (why.empty() ? "refused" : why);
}

std::vector<fs::path> FilesOf(const fs::path& dir, const std::string& prefix, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && e.path().extension() == extension) files.push_back(e.path());
    }
    // Directory iteration has no set order; sorting makes the load follow the numbering of the
    // save.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

FileReport SaveWorldFiles(const std::string& dir) {
    FileReport report;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The folder itself is tested because create_directories also returns false when it already
    // exists.
    if (!fs::is_directory(dir)) {
        report.failures.push_back(dir + ": cannot make the folder" + (ec ? " (" + ec.message() + ")" : ""));
        return report;
    }
    RemoveOldFiles(dir);
    int n = 0;
    TAdvBody::ApplyToAll([&](Ref<TAdvBody> body) {
        if (!HasActiveConstraint(*body)) return 0;
        // The number is taken after the filter, so a skipped body leaves no gap: if the second of
        // three has no active constraint, the files are body_000 and body_001. A failed save still
        // uses up its number.
        const std::string path = (fs::path(dir) / Numbered("body", n++, ".plb")).string();
        if (body->Save(path, 0, 1) == 0) {
            ++report.bodies;
        } else {
            report.failures.push_back(Reason(path));
        }
        return 0;
    });
    // The smaller of the two bounds keeps the index inside activeArray.
    const int zoneSlots = std::min<int>(TZone::activeCount, static_cast<int>(TZone::activeArray.size()));
    for (int slot = 0, z = 0; slot < zoneSlots; ++slot) {
        const Ref<TZone>& zone = TZone::activeArray[slot];
        if (!zone) continue;
        const std::string path = (fs::path(dir) / Numbered("zone", z++, ".plz")).string();
        if (zone->Save(path, 0, 1) == 0) {
            ++report.zones;
        } else {
            report.failures.push_back(Reason(path));
        }
    }
    return report;
}

FileReport LoadWorldFiles(const std::string& dir) {
    FileReport report;
    if (!fs::is_directory(dir)) {
        report.failures.push_back(dir + ": not a folder");
        return report;
    }
    for (const fs::path& file : FilesOf(dir, "body_", ".plb")) {
        // Cleared for each file, so that Reason cannot report a message left by an earlier one.
        pliant::ClearLastError();
        // A load can fail by returning nothing or by throwing; catching inside the loop lets the
        // next file still be tried.
        try {
            if (TAdvBody::Load(file.string(), 1)) {
                ++report.bodies;
            } else {
                report.failures.push_back(Reason(file.string()));
            }
        } catch (const pliant::StreamReadError& e) {
            report.failures.push_back(file.string() + ": " + e.what());
        }
    }
    for (const fs::path& file : FilesOf(dir, "zone_", ".plz")) {
        pliant::ClearLastError();
        try {
            if (TZone::Load(file.string())) {
                ++report.zones;
            } else {
                report.failures.push_back(Reason(file.string()));
            }
        } catch (const pliant::StreamReadError& e) {
            report.failures.push_back(file.string() + ": " + e.what());
        }
    }
    return report;
}

}  // namespace sandbox
