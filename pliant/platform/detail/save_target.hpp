#pragma once

#include <string>

namespace pliant {

/// Where a save goes, or why it may not go there.
struct SaveTarget {
    std::string path;     ///< absolute, with the extension added when it had none
    std::string problem;  ///< empty when the save may go ahead
};

/// The file a save to `given` writes: `given` made absolute, with `extension` (".plb")
/// added when it has none. Refused, with the reason in `problem`: an empty path, one
/// that ends in a separator ("/" or "\") or names a folder, and one that names a folder
/// once the extension is added. A folder is never taken for a file's base name.
SaveTarget ResolveSaveTarget(const std::string& given, const std::string& extension);

}  // namespace pliant
