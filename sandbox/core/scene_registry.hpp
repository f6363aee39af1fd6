#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sandbox/core/scene.hpp>

namespace sandbox {

/// A scene as the list shows it: a short unique name (used by --scene), a category to
/// group it under, a sentence about it, and the function that makes a fresh one.
struct SceneEntry {
    std::string name;
    std::string category;
    std::string description;
    std::function<std::unique_ptr<Scene>()> make;
};

/// The scenes the sandbox offers, in the order they were added.
class SceneRegistry {
public:
    /// Adds a scene; a name already taken is refused (returns false).
    bool Add(SceneEntry entry);
    /// The scene of that name, or null.
    const SceneEntry* Find(const std::string& name) const;
    /// Every scene, in the order added.
    const std::vector<SceneEntry>& Entries() const { return entries_; }

private:
    std::vector<SceneEntry> entries_;
};

/// The registry of every scene in sandbox/core/scenes/.
SceneRegistry BuiltInScenes();

}  // namespace sandbox
