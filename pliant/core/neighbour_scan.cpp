#include <pliant/core/detail/neighbour_scan.hpp>

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <pliant/core/detail/contact.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/events/detail/contact_tracker.hpp>

namespace pliant {
namespace {

// The scanning mass as the scan sees it: its current position and what it meets, and
// its entry when the pass works on the table's entries (else -1), which then holds all
// of these: the mass itself is not read.
struct Scanner {
    TMass& mass;
    float x, y;
    const float radius, group;
    const int tableEntry;
    TScanCounts* counts;
    TSplitTable::Motion* motion;
    // A contact moved the mass itself, so that its entry no longer holds its position.
    bool moved = false;

    Scanner(TMass& m, const TGrid::View& t, int entry, const TScan& scan)
        : mass(m),
          x(entry >= 0 ? t.x[entry] : m.posX),
          y(entry >= 0 ? t.y[entry] : m.posY),
          radius(entry >= 0 ? t.radius[entry] : m.radius),
          group(entry >= 0 ? t.group[entry] : m.colGroup),
          tableEntry(entry),
          counts(scan.counts),
          motion(scan.motion) {}
};

// The tests the step applies to a listed mass before the response, on the copies:
// a different, non-zero group, then the response's own rejections.
bool mayCollide(const Scanner& s, const TGrid::View& t, int k) {
    const float g = t.group[k];
    if (g == 0.0f || g == s.group) return false;
    return MayOverlap(s.x, s.y, t.x[k], t.y[k], s.radius + t.radius[k]);
}

// The response on the table's entries of both, which hold the masses' values for the
// pass. Nothing can observe the event.
void respondInTable(Scanner& s, TGrid::View& t, int k) {
    TTableSide own = TSplitTable::SideOf(t, s.motion, s.tableEntry);
    TTableSide other = TSplitTable::SideOf(t, s.motion, k);
    if (own.frozen && other.frozen) return;
    TContactReport r;
    if (SeparateSides(own, other, s.radius + t.radius[k], r) && s.counts) ++s.counts->contacts;
    s.x = own.posX;
    s.y = own.posY;
}

// The response for a neighbour that passed `mayCollide` (its copies being the mass's
// own values, the response's rejections passed too). On the masses themselves, the
// copies of both are then brought up to date; no hook can be registered here, so only
// the queue and the contact tracking can want the event.
void respond(Scanner& s, TGrid::View& t, int k) {
    if (s.tableEntry >= 0) return respondInTable(s, t, k);
    TMass& o = *t.owner[k];
    TContactReport r;
    if (s.mass.frozen && o.frozen) return;
    if (SeparateMasses(s.mass, o, s.radius + t.radius[k], r)) {
        s.moved = true;
        if (s.counts) ++s.counts->contacts;
        if (TColEvent::queueMode != TColEvent::MODE_DISCARD || TContactTracker::stepping) {
            TColEvent::Report(s.mass, &o, r.x, r.y, r.force, TColEvent::MASS_MASS, r.nx, r.ny);
        }
    }
    t.x[k] = o.posX;
    t.y[k] = o.posY;
    s.x = s.mass.posX;
    s.y = s.mass.posY;
}

// Entries begin .. end - 1 of the table.
struct Range {
    int begin, end;
};

// Entries begin .. end - 1, one at a time: the reference for the wide scan below.
void scanRunNarrow(Scanner& s, TGrid::View& t, int begin, int end) {
    for (int k = begin; k < end; ++k) {
        if (mayCollide(s, t, k)) respond(s, t, k);
    }
}

#if defined(__x86_64__)
// The wide scan alone is built for AVX2, function by function (clang ignores a target
// pragma); the run-time check decides whether it runs. Every function of the chain
// carries the target, since one built for AVX2 is only inlined into another that is.
#define PLIANT_WIDE_LANES [[gnu::target("avx2")]]

// The scanning mass in eight lanes.
struct Lanes {
    __m256 x, y, radius, group;

    PLIANT_WIDE_LANES explicit Lanes(const Scanner& s)
        : x(_mm256_set1_ps(s.x)), y(_mm256_set1_ps(s.y)), radius(_mm256_set1_ps(s.radius)),
          group(_mm256_set1_ps(s.group)) {}
};

// The first `count` lanes (none when `count` is 0 or less, all eight from 8 on), found
// without a branch on the count.
PLIANT_WIDE_LANES [[gnu::always_inline]] inline __m256i firstLanes(int count) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The entries among k .. end - 1 (eight at most, none when k >= end) that may pass the
// scalar tests of `mayCollide`, as bits from lane 0 up. The
// group test is the scalar one (an unordered comparison lets a NaN through, as there).
// The distance test is looser: it drops an entry only when the squared distance
// exceeds a bound a little above the exact square of the reach, which the scalar test
// compares with, and keeps NaNs and infinities. An entry outside the bounding square
// but inside that bound is kept too. The scalar test decides.
PLIANT_WIDE_LANES [[gnu::always_inline]] inline int candidates(const Lanes& m, const TGrid::View& t, int k, int end) {
    // The entries past the range's end are never read (another thread may be changing
    // them); past the end no lane is loaded, and the address stays within the table.
    const __m256i lanes = firstLanes(end - k);
    k = std::min(k, end);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 dx = _mm256_sub_ps(m.x, _mm256_maskload_ps(t.x + k, lanes));
    const __m256 dy = _mm256_sub_ps(m.y, _mm256_maskload_ps(t.y + k, lanes));
    const __m256 reach = _mm256_add_ps(m.radius, _mm256_maskload_ps(t.radius + k, lanes));
    const __m256 group = _mm256_maskload_ps(t.group + k, lanes);
    const __m256 other =
        _mm256_and_ps(_mm256_cmp_ps(group, zero, _CMP_NEQ_UQ), _mm256_cmp_ps(group, m.group, _CMP_NEQ_UQ));
    // reach² rounds to within half an ulp; the bound's own rounding loses less than
    // the margin adds, so it stays above the exact square.
    const __m256 bound = _mm256_mul_ps(_mm256_mul_ps(reach, reach), _mm256_set1_ps(1.0f + 0x1p-20f));
    const __m256 distance = _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy));
    const __m256 apart =
        _mm256_and_ps(_mm256_cmp_ps(distance, bound, _CMP_GT_OQ), _mm256_cmp_ps(reach, zero, _CMP_GE_OQ));
    return _mm256_movemask_ps(_mm256_andnot_ps(apart, other));
}

// The candidates among k .. end - 1, sixteen at most.
PLIANT_WIDE_LANES [[gnu::always_inline]] inline int candidates16(const Lanes& m, const TGrid::View& t, int k, int end) {
    return candidates(m, t, k, end) | candidates(m, t, k + 8, end) << 8;
}

// Entries begin .. end - 1, sixteen at a time: most ranges are shorter, and testing
// them in one go spares a loop whose exit would often be mispredicted. A contact moves
// the scanning mass, so the rest of its sixteen are looked at again with the new
// position.
PLIANT_WIDE_LANES [[gnu::always_inline]] inline void scanRunWide(Scanner& s, Lanes& m, TGrid::View& t, int begin, int end) {
    int k = begin;
    do {
        int lanes = candidates16(m, t, k, end);
        while (lanes) {
            const int lane = __builtin_ctz(static_cast<unsigned>(lanes));
            if (mayCollide(s, t, k + lane)) {
                respond(s, t, k + lane);
                m = Lanes(s);
                lanes = candidates16(m, t, k, end) & (0xfffe << lane);
            } else {
                lanes &= lanes - 1;
            }
        }
        k += 16;
    } while (k < end);
}

// With `prefetch`, first prefetches the masses that are likely partners: a contact reads
// its partner, which otherwise waits on memory while the scan stands still. Then scans.
PLIANT_WIDE_LANES void scanRangesWide(Scanner& s, TGrid::View& t, const Range* ranges, int count, bool prefetch) {
    Lanes m(s);
    for (int r = 0; prefetch && r < count; ++r) {
        for (int k = ranges[r].begin; k < ranges[r].end; k += 8) {
            int lanes = candidates(m, t, k, ranges[r].end);
            while (lanes) {
                // The line a contact reads (the mass's hot fields), not the object's first.
                __builtin_prefetch(&t.owner[k + __builtin_ctz(static_cast<unsigned>(lanes))]->posX);
                lanes &= lanes - 1;
            }
        }
    }
    for (int r = 0; r < count; ++r) scanRunWide(s, m, t, ranges[r].begin, ranges[r].end);
}

#undef PLIANT_WIDE_LANES

bool wideLanesHere() {
    __builtin_cpu_init();  // may run before the library's own start-up code
    return __builtin_cpu_supports("avx2");
}

void scanRanges(Scanner& s, TGrid::View& t, const Range* ranges, int count, const TScan& scan) {
    if (scan.wide) {
        scanRangesWide(s, t, ranges, count, scan.values == TScanValues::COPIES_PREFETCHING);
    } else {
        for (int r = 0; r < count; ++r) scanRunNarrow(s, t, ranges[r].begin, ranges[r].end);
    }
}

#else

bool wideLanesHere() { return false; }

void scanRanges(Scanner& s, TGrid::View& t, const Range* ranges, int count, const TScan&) {
    for (int r = 0; r < count; ++r) scanRunNarrow(s, t, ranges[r].begin, ranges[r].end);
}

#endif

}  // namespace

bool ProcessorHasWideLanes() {
    static const bool wide = wideLanesHere();
    return wide;
}

namespace {

// Adds the ranges of `rows` runs that follow each other from `run` (the cells of one
// column, numbered row after row), one range for runs that lie one after the other in
// the table.
[[gnu::always_inline]] inline void addColumn(const TGrid::Span* run, int rows, Range* ranges, int& count, int& listed) {
    ranges[count] = {run->offset, run->offset + run->size};
    listed += run->size;
    for (int r = 1; r < rows; ++r) {
        const TGrid::Span& next = run[1];
        if (next.offset != run->offset + run->capacity) ranges[++count].begin = next.offset;
        ranges[count].end = next.offset + next.size;
        listed += next.size;
        run = &next;
    }
    ++count;
}

}  // namespace

void CollideWithNeighbours(TGrid& grid, TMass& m, int own, const TNeighbourhood& n, const TScan& scan) {
    const bool inTable = scan.values == TScanValues::TABLE && own >= 0 && scan.motion;
    TGrid::View t = grid.Table();
    Scanner s(m, t, inTable ? own : -1, scan);
    // Runs of neighbouring cells that lie one after the other in the table are scanned
    // as one: the spare capacity between them holds no entry (group 0).
    Range ranges[9];
    int count = 0;
    int listed = 0;
    if (n.xLast - n.xFirst == 2 && n.yLast - n.yFirst == 2) {
        // Away from the grid's edges, three columns of three cells: written out, as a
        // loop its exit is mispredicted about once a scan.
        for (const int gx : {n.xFirst, n.xFirst + 1, n.xLast}) {
            const TGrid::Span* run = &grid.SpanOf(TGrid::CellAt(gx, n.yFirst));
            addColumn(run, 3, ranges, count, listed);
        }
    } else {
        for (int gx = n.xFirst; gx <= n.xLast; ++gx) {
            addColumn(&grid.SpanOf(TGrid::CellAt(gx, n.yFirst)), n.yLast - n.yFirst + 1, ranges, count, listed);
        }
    }
    // The mass's own entry is among the listed ones.
    if (scan.counts) scan.counts->pairsTested += listed - (own >= 0 ? 1 : 0);
    scanRanges(s, t, ranges, count, scan);
    // Re-filing stored m's values in its entry; only a contact moves m away from them.
    if (own >= 0 && !inTable && s.moved) grid.Refresh(own);
}

}  // namespace pliant
