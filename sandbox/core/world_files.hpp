#pragma once

#include <string>
#include <vector>

namespace sandbox {

/// What a save or a load did: how many files, and one line per failure with the
/// library's reason (pliant::LastError).
struct FileReport {
    int bodies = 0;
    int zones = 0;
    std::vector<std::string> failures;
};

/// Writes the world's bodies and zones into folder `dir` (made if missing) with the
/// library's own writers: every registered advanced body that has an active
/// constraint as body_NNN.plb, every active zone as zone_NNN.plz, numbered in registry
/// order, pictures inside the files. Files of an earlier save are replaced; a body or
/// zone that cannot be written is reported and the others are still written.
FileReport SaveWorldFiles(const std::string& dir);

/// Loads every body_*.plb (activated) and zone_*.plz of folder `dir`, in name order,
/// into the current world. A file that fails is reported with the reason, and the
/// others are still loaded.
FileReport LoadWorldFiles(const std::string& dir);

}  // namespace sandbox
