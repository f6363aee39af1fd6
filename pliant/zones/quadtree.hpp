#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <pliant/platform/object.hpp>
#include <pliant/platform/stream.hpp>

namespace pliant {

/// Quadtree over a zone's polygon, in the zone's frame (scaled and rotated, not
/// translated). Keeps only the cells that hold part of the outline or of the solid
/// region, so a mass whose square meets no kept cell cannot touch the zone. A built tree
/// is never changed: zones rebuild by replacing their reference, and copies share it.
class TQuadTree : public TObject {
public:
    /// Deepest tree `Read` accepts, in levels (the root is level 1).
    static constexpr int MAX_READ_DEPTH = 32;
    /// Deepest level a tree is built to, and the deepest a zone file may ask for: a
    /// tree's size grows exponentially with its level, so a hostile level must not reach
    /// a rebuild. Levels are taken within 0 to this everywhere (`ClampLevel`).
    static constexpr int MAX_LOADED_LEVEL = 16;
    /// Most cells a build examines, and most nodes a read keeps, whatever the polygon
    /// (about 30 MB of nodes).
    static constexpr std::size_t BUDGET_CELLS = std::size_t{1} << 18;
    /// Most edge-against-cell tests a build makes (a few tenths of a second).
    static constexpr std::size_t BUDGET_EDGE_TESTS = std::size_t{1} << 25;

    /// Left edge of the node's closed box, in the zone's frame.
    float posX = 0.0f;  // top-left corner of the node's closed box
    /// Top edge of the node's closed box, in the zone's frame.
    float posY = 0.0f;
    /// Width of the node's box.
    float sizeX = 0.0f;
    /// Height of the node's box.
    float sizeY = 0.0f;
    /// The kept children, at most four; empty for an occupied leaf cell.
    std::vector<Ref<TQuadTree>> childList;  // empty for an occupied leaf cell

    /// A node with every field at its construction value.
    static Ref<TQuadTree> New();

    /// Builds the tree for the box (x, y, w, h) over the polygon `area` drawn in `style`
    /// (the zone styles 0 to 3), `level` levels deep (0 or 1: the root alone; a level
    /// outside 0 to MAX_LOADED_LEVEL is taken as the nearer of the two). None when
    /// the box is free, and always for a style outside 0 to 3. At most
    /// CellBudget(vertices) cells are examined: a node reached once they are spent stays
    /// a leaf over its whole box, which can only widen what `Collide` lets through to the
    /// exact test. A tree whose build fits the budget is the same as without one.
    static Ref<TQuadTree> Create(const std::vector<float>& area, int style, float x, float y, float w,
                                 float h, int level);

    /// `level` within 0 to MAX_LOADED_LEVEL, the levels a tree is built with.
    static int ClampLevel(int level);

    /// Cells a build over `vertexCount` vertices may examine, and nodes a zone file's
    /// stored tree may keep: BUDGET_EDGE_TESTS / vertexCount, within 1 to BUDGET_CELLS.
    static std::size_t CellBudget(std::size_t vertexCount);

    /// Whether the square (qx, qy, size, size) can touch the tree placed at (offX, offY):
    /// 0 means no contact is possible. A square missing the root box answers `outside`.
    virtual int Collide(float offX, float offY, float qx, float qy, float size, int outside) const;

    /// Draws every occupied cell placed at (offX, offY) through the world's drawing
    /// functions: filled when `solid` is non-zero, else outline and diagonals.
    virtual int Draw(float offX, float offY, int solid) const;

    /// Writes the subtree in pre-order, 20 bytes per node.
    virtual int Write(Ref<TStream> stream) const;

    /// Reads a subtree written by `Write`. None when a node claims fewer than 0 or more
    /// than 4 children or the tree is deeper than MAX_READ_DEPTH; data ending early
    /// throws StreamReadError. At most `maxNodes` nodes are kept (the root always): a
    /// node whose children would pass that number is kept as a leaf over its whole box,
    /// and its stored subtree is read past with the same checks.
    static Ref<TQuadTree> Read(Ref<TStream> stream, std::size_t maxNodes = SIZE_MAX);

private:
    static Ref<TQuadTree> ReadNode(TStream& stream, int depth, std::size_t& nodesLeft);
    static bool SkipChildren(TStream& stream, int depth, std::int32_t count);
    static bool Overlaps(const TQuadTree& node, float offX, float offY, float qx, float qy, float size);
    static bool AnyCellMeets(const TQuadTree& node, float offX, float offY, float qx, float qy, float size);
};

/// Whether the segment (x1, y1)-(x2, y2) meets the segment (x3, y3)-(x4, y4), end points
/// included: 1 or 0. Parallel segments give 1 exactly when they lie on one line,
/// whether or not they overlap along it.
int SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

}  // namespace pliant
