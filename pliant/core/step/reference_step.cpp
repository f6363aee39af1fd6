// The reference step: written for caller code (event hooks and overridden methods) that
// runs in the middle of a pass and may change anything. Every object is held while it is
// worked on, every method is called through its virtual, every value is read fresh, tables
// are read at their current length, and a step whose world was replaced or freed ends.
// See step_paths.hpp for the shape of both paths.

#include <pliant/core/constraint.hpp>
#include <pliant/core/detail/bounds.hpp>
#include <pliant/core/detail/neighbour_scan.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/core/step/step_meter.hpp>
#include <pliant/core/step/step_paths.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {
namespace {

bool isCurrent(const TPhysics& w) { return TPhysics::world.get() == &w; }

// The object in `slot`, held, or none.
template <class T>
Ref<T> heldAt(int slot) {
    return slot < static_cast<int>(T::activeArray.size()) ? T::activeArray[slot] : nullptr;
}

bool meets(const TMass& m, const TMass& o) { return o.colGroup != 0.0f && o.colGroup != m.colGroup; }

// Returns false when caller code replaced or freed the world.
bool integrate(TPhysics& w) {
    const int count = TMass::activeCount;
    for (int s = 0; s < count; ++s) {
        Ref<TMass> m = heldAt<TMass>(s);
        if (!m) continue;
        if (!m->frozen) {
            const float x = m->posX + (m->posX - m->oldPosX) + w.gravityX;
            const float y = m->posY + (m->posY - m->oldPosY) + w.gravityY;
            m->oldPosX = m->posX;
            m->oldPosY = m->posY;
            m->posX = x;
            m->posY = y;
        }
        m->AddToGrid();
        if (!isCurrent(w)) return false;
    }
    return true;
}

bool relaxConstraints(const TPhysics& w) {
    const int count = TConstraint::activeCount;
    for (int s = 0; s < count; ++s) {
        Ref<TConstraint> c = heldAt<TConstraint>(s);
        if (!c) continue;
        c->Satisfy();
        if (!isCurrent(w)) return false;
    }
    return true;
}

bool collideWithZones(const TPhysics& w, const Ref<TMass>& m) {
    const int count = TZone::activeCount;
    for (int s = 0; s < count; ++s) {
        Ref<TZone> z = heldAt<TZone>(s);
        if (!z || z->colGroup == 0 || static_cast<float>(z->colGroup) == m->colGroup) continue;
        z->Collide(m);
        if (!isCurrent(w)) return false;
    }
    return true;
}

// The cells around m, each list walked from first to last while caller code may re-file
// or unfile masses under the walk.
bool collideThroughGrid(TPhysics& w, const Ref<TMass>& m, TScanCounts* counts) {
    m->AddToGrid();
    if (!isCurrent(w)) return false;
    const TNeighbourhood n(m->gridx, m->gridy, w.gridsize);
    const TGrid& grid = w.shiftgrid;
    for (int gx = n.xFirst; gx <= n.xLast; ++gx) {
        for (int gy = n.yFirst; gy <= n.yLast; ++gy) {
            const int cell = TGrid::CellAt(gx, gy);
            int k = 0;
            while (k < grid.SpanOf(cell).size) {
                TMass* o = grid.OwnerAt(grid.SpanOf(cell).offset + k);
                if (counts && o != m.get()) ++counts->pairsTested;
                if (!meets(*m, *o)) {
                    ++k;
                    continue;
                }
                Ref<TMass> other(o);
                m->Collide(other);
                if (!isCurrent(w)) return false;
                // Go on after the partner while it is still in this cell, else the
                // cell's list ends.
                const int at = grid.Find(*o, cell, 0);
                if (at < 0) break;
                k = at + 1;
            }
        }
    }
    return true;
}

// Tests the mass in slot j against every mass in a higher slot.
bool collideByPairs(const TPhysics& w, const Ref<TMass>& m, int j, TScanCounts* counts) {
    const int count = TMass::activeCount;
    for (int k = j + 1; k < count; ++k) {
        Ref<TMass> o = heldAt<TMass>(k);
        if (!o || !meets(*m, *o)) continue;
        if (counts) ++counts->pairsTested;
        m->Collide(o);
        if (!isCurrent(w)) return false;
    }
    return true;
}

// The pairs handed to `Collide` are counted for the profile; this path does not see
// inside the methods, so it counts no contacts.
bool massPass(TPhysics& w, TStepMeter& meter) {
    TScanCounts* counts = meter.Counts();
    const int count = TMass::activeCount;
    for (int j = 0; j < count; ++j) {
        Ref<TMass> m = heldAt<TMass>(j);
        if (!m) continue;
        HoldInBounds(w, *m);
        if (!isCurrent(w)) return false;
        if (!m->frozen && m->colGroup != 0.0f) {
            const auto began = meter.BeginSpan();
            const bool current = collideWithZones(w, m);
            meter.EndSpan(TPhase::ZONES, began);
            if (!current) return false;
        }
        if (m->colGroup == 0.0f) continue;
        if (!(w.gridon ? collideThroughGrid(w, m, counts) : collideByPairs(w, m, j, counts))) return false;
    }
    return true;
}

}  // namespace

bool ReferenceMassPass(TPhysics& w, TStepMeter& meter) { return massPass(w, meter); }

void ReferenceRelaxation(TPhysics& w, TStepMeter& meter) {
    const int iterations = w.i;
    for (int n = 0; n < iterations && isCurrent(w); ++n) {
        if (!relaxConstraints(w)) return;
        meter.Mark(TPhase::CONSTRAINTS);
        if (!massPass(w, meter)) return;
        meter.Mark(TPhase::MASS_PASS);
    }
}

void ReferenceStep(TPhysics& w, TStepMeter& meter) {
    if (!integrate(w)) return;
    meter.Mark(TPhase::INTEGRATE);
    TColEvent::Flush();
    meter.Mark(TPhase::FLUSH);
    ReferenceRelaxation(w, meter);
}

}  // namespace pliant
