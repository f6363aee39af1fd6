#include <pliant/core/grid.hpp>

#include <cmath>

#include <pliant/core/mass.hpp>

namespace pliant {

TGrid::TGrid() : generation(++lastGeneration), cells(static_cast<std::size_t>(SIDE) * SIDE) {}

TGrid::~TGrid() {
    if (liveGeneration == generation) NoneLive();
}

bool TGrid::IsFiled(const TMass& m) {
    return m.gridlink.cell != nullptr && m.gridlink.generation == liveGeneration;
}

void TGrid::Append(TMass& m, TGridCell& cell) {
    m.gridlink.prev = cell.last;
    m.gridlink.next = nullptr;
    m.gridlink.cell = &cell;
    m.gridlink.generation = liveGeneration;
    if (cell.last) {
        cell.last->gridlink.next = &m;
    } else {
        cell.first = &m;
    }
    cell.last = &m;
}

void TGrid::Unlink(TMass& m) {
    TGridLink& link = m.gridlink;
    if (IsFiled(m)) {
        if (link.prev) {
            link.prev->gridlink.next = link.next;
        } else {
            link.cell->first = link.next;
        }
        if (link.next) {
            link.next->gridlink.prev = link.prev;
        } else {
            link.cell->last = link.prev;
        }
    }
    link = TGridLink{};
}

int TGrid::CellIndex(float v, float ratio, int side) {
    float cell = std::floor(v * ratio);
    // Clamp before converting: a float outside int's range (or NaN) has no integer.
    if (!(cell >= 0.0f)) return 0;
    if (cell >= static_cast<float>(side - 1)) return side - 1;
    return static_cast<int>(cell);
}

}  // namespace pliant
