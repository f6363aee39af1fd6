#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <pliant/platform/object.hpp>

namespace pliant::slots {

// The four tables of an advanced body share these rules: a count (high-water mark,
// holes included) beside an array at least that long. Masses, constraints and rigs
// carry their own slot in `index`; images do not.

/// True when `s` names an occupied slot below `count`; any other index, however wild,
/// is simply not occupied.
template <class T>
bool Occupied(int count, const std::vector<Ref<T>>& table, int s) {
    return s >= 0 && s < count && static_cast<std::size_t>(s) < table.size() && table[s];
}

/// The content of slot `s`, or none for an empty or out-of-range slot.
template <class T>
Ref<T> Get(int count, const std::vector<Ref<T>>& table, int s) {
    return Occupied(count, table, s) ? table[s] : Ref<T>();
}

/// Calls `method` on `obj` with `args`, or gives the method's neutral result (0, 0.0 or
/// "") when `obj` is none: what every accessor of an empty slot answers.
template <class T, class C, class R, class... P, class... A>
R CallOn(const Ref<T>& obj, R (C::*method)(P...), A&&... args) {
    return obj ? ((*obj).*method)(std::forward<A>(args)...) : R();
}

/// Appends `obj` at slot `count` and returns that slot. A full array doubles to
/// 2 x count, so a table read from a file (exactly count long) grows on its next add.
template <class T>
int Append(int& count, std::vector<Ref<T>>& table, Ref<T> obj) {
    ++count;
    if (table.size() < static_cast<std::size_t>(count)) table.resize(2 * static_cast<std::size_t>(count));
    table[count - 1] = std::move(obj);
    return count - 1;
}

/// Exchanges slots `a` and `b` (either may be empty) and renumbers what moved; does
/// nothing when either lies outside 0 .. count - 1.
template <class T>
void Swap(int count, std::vector<Ref<T>>& table, int a, int b) {
    auto inRange = [&](int s) { return s >= 0 && s < count && static_cast<std::size_t>(s) < table.size(); };
    if (!inRange(a) || !inRange(b)) return;
    table[a].swap(table[b]);
    if constexpr (requires(T& t) { t.index; }) {
        if (table[a]) table[a]->index = a;
        if (table[b]) table[b]->index = b;
    }
}

/// Moves the occupied slots down in their order through `swap(k, j)` (the table's own,
/// overridable swap operation, which renumbers), then lowers the count to the number
/// of occupants. The array keeps its length.
template <class T, class SwapFn>
void Compact(int& count, const std::vector<Ref<T>>& table, SwapFn swap) {
    int k = 0;
    for (int j = 0; j < count && static_cast<std::size_t>(j) < table.size(); ++j) {
        if (!table[j]) continue;
        swap(k, j);
        ++k;
    }
    count = k;
}

/// Makes the table exactly `count` empty slots long, as a loaded or copied body starts.
template <class T>
void Reset(int& count, std::vector<Ref<T>>& table, int newCount) {
    table.assign(static_cast<std::size_t>(newCount), Ref<T>());
    count = newCount;
}

}  // namespace pliant::slots
