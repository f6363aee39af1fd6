/*
 * A list searched front to back by exact name; Add uses that search to keep names unique.
 */
#include <sandbox/core/scene_registry.hpp>

#include <utility>

namespace sandbox {

bool SceneRegistry::Add(SceneEntry entry) {
    if (entry.name.empty() || !entry.make || Find(entry.name)) return false;
    entries_.push_back(std::move(entry));
    return true;
}

const SceneEntry* SceneRegistry::Find(const std::string& name) const {
    for (const SceneEntry& e : entries_) {
        // Points into the vector, so a later Add can leave it dangling.
        if (e.name == name) return &e;
    }
    return nullptr;
}

}  // namespace sandbox
