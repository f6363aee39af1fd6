#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>
#include <vector>

#include <pliant/platform/object.hpp>

namespace pliant::slots {

// The four tables of an advanced body share these rules: a count (high-water mark,
// holes included) beside an array. Every slot at or beyond the count is empty. The
// array may end before the count: a loaded table holds only the slots its file
// filled, and a freed body drops its empty arrays. Slots beyond the array's end are
// empty too, so walks stop at End() and a huge count costs neither memory nor time.
// Masses, constraints and rigs carry their own slot in `index`; images do not.

/// One past the last slot that can be occupied: the count, or the array's length when
/// the array ends first.
template <class T>
int End(int count, const std::vector<Ref<T>>& table) {
    const std::size_t length = std::min<std::size_t>(table.size(), INT_MAX);
    return std::max(0, std::min(count, static_cast<int>(length)));
}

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
/// 2 x count, so a table read from a file grows on its next add. Returns -1 and stores
/// nothing when the count has no slot number left to give.
template <class T>
int Append(int& count, std::vector<Ref<T>>& table, Ref<T> obj) {
    if (count == INT_MAX) return -1;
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

/// Gives the table the count `newCount` and `length` empty slots (at most the count),
/// as a loaded or copied body starts.
template <class T>
void Reset(int& count, std::vector<Ref<T>>& table, int newCount, int length) {
    table.assign(static_cast<std::size_t>(std::max(0, std::min(newCount, length))), Ref<T>());
    count = newCount;
}

/// Drops the empty slots at the end of the array; the count keeps its value.
template <class T>
void TrimEmptyTail(std::vector<Ref<T>>& table) {
    while (!table.empty() && !table.back()) table.pop_back();
}

}  // namespace pliant::slots
