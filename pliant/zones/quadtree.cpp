#include <pliant/zones/quadtree.hpp>

#include <algorithm>
#include <cmath>

#include <pliant/core/physics.hpp>
#include <pliant/zones/detail/winding.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {

namespace {

constexpr int LINE = TZone::LINE;
constexpr int LOOP = TZone::LOOP;
constexpr int FILL = TZone::FILL;
constexpr int HOLE = TZone::HOLE;

struct Box {
    float x, y, w, h;
};

// An edge P -> Q touches the box when it meets one of the four sides or ends strictly
// inside it.
bool EdgeTouchesBox(float px, float py, float qx, float qy, const Box& b) {
    const float x2 = b.x + b.w, y2 = b.y + b.h;
    if (SegmentsIntersect(px, py, qx, qy, b.x, b.y, x2, b.y)) return true;   // top
    if (SegmentsIntersect(px, py, qx, qy, b.x, b.y, b.x, y2)) return true;   // left
    if (SegmentsIntersect(px, py, qx, qy, x2, b.y, x2, y2)) return true;     // right
    if (SegmentsIntersect(px, py, qx, qy, b.x, y2, x2, y2)) return true;     // bottom
    return b.x < qx && qx < x2 && b.y < qy && qy < y2;
}

bool OpenOutlineTouches(const float* v, int n, const Box& b) {
    if (n < 1) return false;
    if (b.x < v[0] && v[0] < b.x + b.w && b.y < v[1] && v[1] < b.y + b.h) return true;
    for (int k = 1; k < n; ++k)
        if (EdgeTouchesBox(v[2 * k - 2], v[2 * k - 1], v[2 * k], v[2 * k + 1], b)) return true;
    return false;
}

bool ClosedOutlineTouches(const float* v, int n, const Box& b) {
    if (n < 1) return false;
    if (EdgeTouchesBox(v[2 * n - 2], v[2 * n - 1], v[0], v[1], b)) return true;
    for (int k = 1; k < n; ++k)
        if (EdgeTouchesBox(v[2 * k - 2], v[2 * k - 1], v[2 * k], v[2 * k + 1], b)) return true;
    return false;
}

// Without an edge crossing the box its corner decides for all of it.
bool Occupied(const float* v, int n, int style, const Box& b) {
    switch (style) {
        case LINE: return OpenOutlineTouches(v, n, b);
        case LOOP: return ClosedOutlineTouches(v, n, b);
        case FILL: return ClosedOutlineTouches(v, n, b) || InsideByWinding(v, n, 0.0f, 0.0f, b.x, b.y);
        case HOLE: return ClosedOutlineTouches(v, n, b) || !InsideByWinding(v, n, 0.0f, 0.0f, b.x, b.y);
        default: return false;
    }
}

// Builds depth first, examining cells while the budget lasts. The caller pays for the
// root, and a node pays for its four quarters before it looks at them, so a tree whose
// whole build fits the budget comes out exactly as an unbounded build. Past it a node
// stays a leaf over its whole box, which answers a query wherever any of its unbuilt
// descendants would.
class Builder {
public:
    Builder(const float* v, int n, int style, std::size_t budget) : v_(v), n_(n), style_(style), left_(budget) {}

    Ref<TQuadTree> Build(const Box& b, int level) {
        if (!Occupied(v_, n_, style_, b)) return nullptr;
        Ref<TQuadTree> node = TQuadTree::New();
        node->posX = b.x;
        node->posY = b.y;
        node->sizeX = b.w;
        node->sizeY = b.h;
        if (--level <= 0 || left_ < 4) return node;
        left_ -= 4;

        const float hw = b.w / 2, hh = b.h / 2;
        const Box quarters[4] = {{b.x, b.y, hw, hh}, {b.x + hw, b.y, hw, hh}, {b.x, b.y + hh, hw, hh},
                                 {b.x + hw, b.y + hh, hw, hh}};
        node->childList.reserve(4);
        for (const Box& q : quarters)
            if (Ref<TQuadTree> child = Build(q, level)) node->childList.push_back(std::move(child));

        // Four occupied leaves say no more than their parent cell: merge them.
        if (node->childList.size() == 4) {
            bool allLeaves = true;
            for (const Ref<TQuadTree>& c : node->childList) allLeaves = allLeaves && c->childList.empty();
            if (allLeaves) node->childList.clear();
        }
        node->childList.shrink_to_fit();
        return node;
    }

private:
    const float* v_;
    int n_;
    int style_;
    std::size_t left_;  // cells that may still be examined after those paid for
};

}  // namespace

int SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    const float s = (x3 - x1) + x4 - x2;
    const float t = (y3 - y1) + y4 - y2;
    const float dx1 = x2 - x1, dy1 = y2 - y1, dx2 = x4 - x3, dy2 = y4 - y3;
    const float den = dy1 * dx2 - dy2 * dx1;
    const float numA = dx1 * t - dy1 * s;
    const float numB = dx2 * t - dy2 * s;
    return (std::fabs(numB) <= std::fabs(den) && std::fabs(numA) <= std::fabs(den)) ? 1 : 0;
}

Ref<TQuadTree> TQuadTree::New() { return Ref<TQuadTree>(new TQuadTree()); }

Ref<TQuadTree> TQuadTree::Create(const std::vector<float>& area, int style, float x, float y, float w,
                                 float h, int level) {
    const int n = static_cast<int>(area.size() / 2);
    // The build recurses once per level: clamped, its depth is bounded whatever the caller asks.
    return Builder(area.data(), n, style, CellBudget(area.size() / 2) - 1).Build(Box{x, y, w, h}, ClampLevel(level));
}

int TQuadTree::ClampLevel(int level) { return std::clamp(level, 0, MAX_LOADED_LEVEL); }

// Examining a cell tests every edge against it, so the cells times the vertices bound
// the build's time, and the cells alone bound its memory.
std::size_t TQuadTree::CellBudget(std::size_t vertexCount) {
    return std::clamp<std::size_t>(BUDGET_EDGE_TESTS / std::max<std::size_t>(vertexCount, 1), 1, BUDGET_CELLS);
}

int TQuadTree::Collide(float offX, float offY, float qx, float qy, float size, int outside) const {
    if (!Overlaps(*this, offX, offY, qx, qy, size)) return outside;
    return childList.empty() || AnyCellMeets(*this, offX, offY, qx, qy, size) ? 1 : 0;
}

bool TQuadTree::Overlaps(const TQuadTree& node, float offX, float offY, float qx, float qy, float size) {
    const float left = offX + node.posX, top = offY + node.posY;
    // Closed boxes: touching counts as overlapping.
    return !(left > qx + size || left + node.sizeX < qx || top > qy + size || top + node.sizeY < qy);
}

// The query's inner walk, kept free of virtual calls: it runs for every mass against
// every zone in every relaxation iteration.
bool TQuadTree::AnyCellMeets(const TQuadTree& node, float offX, float offY, float qx, float qy, float size) {
    for (const Ref<TQuadTree>& child : node.childList) {
        const TQuadTree& c = *child;
        if (!Overlaps(c, offX, offY, qx, qy, size)) continue;
        if (c.childList.empty() || AnyCellMeets(c, offX, offY, qx, qy, size)) return true;
    }
    return false;
}

int TQuadTree::Draw(float offX, float offY, int solid) const {
    if (!childList.empty()) {
        for (const Ref<TQuadTree>& child : childList) child->Draw(offX, offY, solid);
        return 0;
    }
    const float x = offX + posX, y = offY + posY, w = sizeX, h = sizeY;
    if (solid) {
        TPhysics::DrawRect(x, y, w, h);
        return 0;
    }
    TPhysics::DrawLine(x, y, x + w, y);
    TPhysics::DrawLine(x + w, y, x + w, y + h);
    TPhysics::DrawLine(x + w, y + h, x, y + h);
    TPhysics::DrawLine(x, y + h, x, y);
    TPhysics::DrawLine(x, y, x + w, y + h);
    TPhysics::DrawLine(x, y + h, x + w, y);
    return 0;
}

int TQuadTree::Write(Ref<TStream> stream) const {
    stream->WriteFloat(posX);
    stream->WriteFloat(posY);
    stream->WriteFloat(sizeX);
    stream->WriteFloat(sizeY);
    stream->WriteInt(static_cast<std::int32_t>(childList.size()));
    for (const Ref<TQuadTree>& child : childList) child->Write(stream);
    return 0;
}

Ref<TQuadTree> TQuadTree::Read(Ref<TStream> stream, std::size_t maxNodes) {
    if (!stream) return nullptr;
    std::size_t nodesLeft = maxNodes > 0 ? maxNodes - 1 : 0;  // the root is always kept
    return ReadNode(*stream, 1, nodesLeft);
}

// Each node is read before its children are, so what is allocated never outgrows the
// data, and the depth bound keeps hostile nesting from exhausting the call stack. A
// node's children are paid for together, so a kept node holds all its stored children
// or none: a missing quarter would claim to be free.
Ref<TQuadTree> TQuadTree::ReadNode(TStream& stream, int depth, std::size_t& nodesLeft) {
    if (depth > MAX_READ_DEPTH) return nullptr;
    Ref<TQuadTree> node = New();
    node->posX = stream.ReadFloat();
    node->posY = stream.ReadFloat();
    node->sizeX = stream.ReadFloat();
    node->sizeY = stream.ReadFloat();
    const std::int32_t count = stream.ReadInt();
    if (count < 0 || count > 4) return nullptr;
    if (static_cast<std::size_t>(count) > nodesLeft) return SkipChildren(stream, depth, count) ? node : nullptr;
    nodesLeft -= static_cast<std::size_t>(count);
    node->childList.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        Ref<TQuadTree> child = ReadNode(stream, depth + 1, nodesLeft);
        if (!child) return nullptr;
        node->childList.push_back(std::move(child));
    }
    return node;
}

// Reads past the `count` subtrees stored below a node at `depth`, keeping nothing but
// making the checks ReadNode makes: false where it would answer none.
bool TQuadTree::SkipChildren(TStream& stream, int depth, std::int32_t count) {
    if (count > 0 && depth + 1 > MAX_READ_DEPTH) return false;
    for (std::int32_t k = 0; k < count; ++k) {
        for (int field = 0; field < 4; ++field) stream.ReadFloat();
        const std::int32_t grandchildren = stream.ReadInt();
        if (grandchildren < 0 || grandchildren > 4) return false;
        if (!SkipChildren(stream, depth + 1, grandchildren)) return false;
    }
    return true;
}

}  // namespace pliant
