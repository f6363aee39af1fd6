#pragma once

#include <algorithm>

namespace pliant {

/// Calls visit(T&) for every object registered in T's slot table, in slot order; reads
/// no slot past the end of the table, whatever the high-water mark says.
template <class T, class Visit>
void ForEachActive(Visit&& visit) {
    const int count = std::min(T::activeCount, static_cast<int>(T::activeArray.size()));
    for (int s = 0; s < count; ++s) {
        if (T* object = T::activeArray[s].get()) visit(*object);
    }
}

}  // namespace pliant
