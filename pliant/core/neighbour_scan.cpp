#include <pliant/core/neighbour_scan.hpp>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <pliant/core/contact.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/events/col_event.hpp>

namespace pliant {
namespace {

// The scanning mass as the scan sees it: its current position and what it meets.
struct Scanner {
    TMass& mass;
    float x, y;
    const float radius, group;

    explicit Scanner(TMass& m) : mass(m), x(m.posX), y(m.posY), radius(m.radius), group(m.colGroup) {}
};

// The tests the step applies to a listed mass before the response, on the copies:
// a different, non-zero group, then the response's own rejections.
bool mayCollide(const Scanner& s, const TGrid::View& t, int k) {
    const float g = t.group[k];
    if (g == 0.0f || g == s.group) return false;
    return MayOverlap(s.x, s.y, t.x[k], t.y[k], s.radius + t.radius[k]);
}

// The response on the masses themselves, then the copies of both brought up to date.
// No hook can be registered here, so only the queue can want the event.
void respond(Scanner& s, TGrid::View& t, int k) {
    TMass& o = *t.owner[k];
    TContactReport r;
    if (RespondToContact(s.mass, o, r) && TColEvent::queueMode != TColEvent::MODE_DISCARD) {
        TColEvent::Report(s.mass, &o, r.x, r.y, r.force, TColEvent::MASS_MASS);
    }
    t.x[k] = o.posX;
    t.y[k] = o.posY;
    s.x = s.mass.posX;
    s.y = s.mass.posY;
}

void scanRunFresh(Scanner& s, TGrid& grid, int begin, int end) {
    for (int k = begin; k < end; ++k) {
        grid.Refresh(k);
        TGrid::View t = grid.Table();
        if (mayCollide(s, t, k)) respond(s, t, k);
    }
}

#if defined(__SSE2__)

// The scanning mass in four lanes.
struct Lanes {
    __m128 x, y, radius, group;

    explicit Lanes(const Scanner& s)
        : x(_mm_set1_ps(s.x)), y(_mm_set1_ps(s.y)), radius(_mm_set1_ps(s.radius)), group(_mm_set1_ps(s.group)) {}
};

// The entries among k .. k + 3 that may pass the scalar tests of `mayCollide`. The
// group test is the scalar one (an unordered comparison lets a NaN through, as there).
// The distance test is looser: it drops an entry only when the squared distance
// exceeds a bound a little above the exact square of the reach (which the scalar test
// compares with), and lets everything else through, NaNs and infinities included;
// outside the bounding square the distance is beyond the reach anyway. The scalar test
// decides.
int candidates(const Lanes& m, const TGrid::View& t, int k) {
    const __m128 zero = _mm_setzero_ps();
    const __m128 dx = _mm_sub_ps(m.x, _mm_loadu_ps(t.x + k));
    const __m128 dy = _mm_sub_ps(m.y, _mm_loadu_ps(t.y + k));
    const __m128 reach = _mm_add_ps(m.radius, _mm_loadu_ps(t.radius + k));
    const __m128 group = _mm_loadu_ps(t.group + k);
    const __m128 other = _mm_and_ps(_mm_cmpneq_ps(group, zero), _mm_cmpneq_ps(group, m.group));
    // reach² rounds to within half an ulp; the bound's own rounding loses less than
    // the margin adds, so it stays above the exact square.
    const __m128 bound = _mm_mul_ps(_mm_mul_ps(reach, reach), _mm_set1_ps(1.0f + 0x1p-20f));
    const __m128 distance = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
    const __m128 apart = _mm_and_ps(_mm_cmpgt_ps(distance, bound), _mm_cmpge_ps(reach, zero));
    return _mm_movemask_ps(_mm_andnot_ps(apart, other));
}

// Entries begin .. end - 1, four at a time. A contact moves the scanning mass, so the
// rest of its four are looked at again with the new position.
void scanRun(Scanner& s, TGrid::View& t, int begin, int end) {
    Lanes m(s);
    for (int k = begin; k < end; k += 4) {
        const int inRun = 0xf >> std::max(0, k + 4 - end);
        int lanes = candidates(m, t, k) & inRun;
        while (lanes) {
            const int lane = __builtin_ctz(static_cast<unsigned>(lanes));
            if (mayCollide(s, t, k + lane)) {
                respond(s, t, k + lane);
                m = Lanes(s);
                lanes = candidates(m, t, k) & inRun & (0xe << lane);
            } else {
                lanes &= lanes - 1;
            }
        }
    }
}

#else

void scanRun(Scanner& s, TGrid::View& t, int begin, int end) {
    for (int k = begin; k < end; ++k) {
        if (mayCollide(s, t, k)) respond(s, t, k);
    }
}

#endif

}  // namespace

TNeighbourhood::TNeighbourhood(int gx, int gy, int gridsize) {
    const int side = std::clamp(gridsize, 1, TGrid::SIDE);
    xFirst = std::max(gx, 1) - 1;
    xLast = std::min(gx, side - 2) + 1;
    yFirst = std::max(gy, 1) - 1;
    yLast = std::min(gy, side - 2) + 1;
}

void CollideWithNeighbours(TGrid& grid, TMass& m, int own, const TNeighbourhood& n, bool copiesCurrent) {
    Scanner s(m);
    TGrid::View t = grid.Table();
    for (int gx = n.xFirst; gx <= n.xLast; ++gx) {
        if (!copiesCurrent) {
            for (int gy = n.yFirst; gy <= n.yLast; ++gy) {
                const TGrid::Span& cell = grid.SpanOf(TGrid::CellAt(gx, gy));
                scanRunFresh(s, grid, cell.offset, cell.offset + cell.size);
            }
            continue;
        }
        // Runs of neighbouring cells that lie one after the other in the table are
        // scanned as one: the room between them holds no entry (group 0).
        const TGrid::Span* run = &grid.SpanOf(TGrid::CellAt(gx, n.yFirst));
        int begin = run->offset;
        int end = run->offset + run->size;
        for (int gy = n.yFirst + 1; gy <= n.yLast; ++gy) {
            const TGrid::Span& next = grid.SpanOf(TGrid::CellAt(gx, gy));
            if (next.offset != run->offset + run->capacity) {
                scanRun(s, t, begin, end);
                begin = next.offset;
            }
            end = next.offset + next.size;
            run = &next;
        }
        scanRun(s, t, begin, end);
    }
    if (own >= 0) grid.Refresh(own);
}

}  // namespace pliant
