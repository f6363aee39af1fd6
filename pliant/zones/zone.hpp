#pragma once

#include <functional>
#include <string>
#include <vector>

#include <pliant/platform/image.hpp>
#include <pliant/platform/object.hpp>
#include <pliant/platform/stream.hpp>
#include <pliant/zones/quadtree.hpp>

namespace pliant {

class TMass;

/// A static polygonal collider: an open polyline, a closed outline, a solid area or a
/// hole in solid surroundings, placed, rotated and scaled in the world. `area` caches the
/// scaled and rotated vertices and the quadtree is built over them; moving a zone touches
/// neither. Zones made by `Create`, `Load` and `Copy` are active at once.
class TZone : public TObject {
public:
    /// Collision response: (zone, mass, nx, ny, depth); its result is ignored.
    using Response = std::function<int(Ref<TZone>, Ref<TMass>, float, float, float)>;

    static constexpr int LINE = 0;  ///< open polyline, no closing segment
    static constexpr int LOOP = 1;  ///< closed outline
    static constexpr int FILL = 2;  ///< the inside is solid
    static constexpr int HOLE = 3;  ///< the outside is solid

    /// Free label for the caller; "Zone" from `Create`. The library never reads it.
    std::string name;
    /// The vertices as given (x0, y0, x1, y1, ...), in the zone's own frame, world units.
    std::vector<float> origArea;  // x0, y0, x1, y1, ... in the zone's own frame
    /// The vertices scaled and rotated, not translated: what collision, the quadtree and
    /// drawing use. Kept by `UpdateArea`.
    std::vector<float> area;      // the same, scaled and rotated, not translated
    /// LINE, LOOP, FILL or HOLE; any other value makes the zone inert.
    int style = LINE;
    /// Friction 0..1, averaged with the mass's own at a contact (`ColDefault`).
    float friction = 0.0f;
    /// World x of the zone's origin.
    float offsetX = 0.0f;
    /// World y of the zone's origin.
    float offsetY = 0.0f;
    /// Rotation in degrees about the origin, clockwise on screen.
    float angle = 0.0f;  // degrees
    /// Scale along the zone's own x, applied before the rotation.
    float scaleX = 1.0f;
    /// Scale along the zone's own y, applied before the rotation.
    float scaleY = 1.0f;
    /// Red tint, 0..1 (component / 255).
    float red = 1.0f;  // 0 to 1
    /// Green tint, 0..1.
    float green = 1.0f;
    /// Blue tint, 0..1.
    float blue = 1.0f;
    /// Opacity factor multiplied into the caller's alpha when drawing; stored as given.
    float alpha = 1.0f;
    /// Blend mode number the zone is drawn with.
    int blend = 1;
    /// Collision group: 0 meets no mass, and masses of the same group pass through.
    int colGroup = -1;
    /// The response called on each contact; `ColDefault` unless overridden.
    Response ColResponse;  // ColDefault unless overridden
    /// The quadtree over `area`; none when the zone has no kept cell or an inert style.
    Ref<TQuadTree> quadTree;
    /// Depth of the quadtree in levels (0 or 1: the root alone), 0 to
    /// TQuadTree::MAX_LOADED_LEVEL as every rebuild takes it.
    int qtLevel = 0;
    /// Picture drawn instead of the outline, shared; none draws the outline.
    Ref<TImage> image;
    /// Picture scale along x, on top of the zone's own scale.
    float imgScaleX = 1.0f;
    /// Picture scale along y, on top of the zone's own scale.
    float imgScaleY = 1.0f;
    /// Slot in the zone registry, -1 while inactive.
    int aIndex = -1;  // slot in the zone registry, -1 while inactive

    // The zone registry.
    /// The registry of active zones: slot table, entries none where freed.
    static std::vector<Ref<TZone>> activeArray;
    /// High-water mark of `activeArray`: slots at and past it were never used.
    static int activeCount;
    /// Stack of freed slots of `activeArray`, reused before new ones; its first
    /// `freeCount` entries are valid.
    static std::vector<int> freeArray;
    /// Number of valid entries in `freeArray`.
    static int freeCount;

    /// An inactive zone with no vertices, style LINE and the default response.
    TZone();

    /// A zone with every field at its construction value: no vertices, no tree, inactive.
    static Ref<TZone> New();

    /// A new active zone over `vertices` (x0, y0, x1, y1, ...). None for fewer than two
    /// vertices or an odd count of floats. Group -1 takes a fresh automatic group. A style
    /// outside 0 to 3 makes an inert zone: no tree, no collision, nothing drawn. The
    /// level is clamped as `CalcQuadTree` clamps it.
    static Ref<TZone> Create(const std::vector<float>& vertices, int style, float friction, int colGroup,
                             int qtLevel);

    /// Reads a zone file from a path (the full file name) or from the stream's current
    /// position. None when it cannot be opened, is not a zone file, or holds data no zone
    /// can have (LastError says why); data ending early throws StreamReadError. A
    /// refusal of either kind leaves the automatic groups and the image loader's mask
    /// colour as they were. The integer is not used.
    static Ref<TZone> Load(const std::string& path, int flags = 0);
    /// The same from the current position of an open stream, which stays open; a picture
    /// kept in a separate file cannot be found from a stream.
    static Ref<TZone> Load(Ref<TStream> stream, int flags = 0);

    /// Number of active zones.
    static int CountActive();
    /// Calls `fn` for every active zone in slot order; its results are ignored.
    static int ApplyToActive(const std::function<int(Ref<TZone>)>& fn);

    /// Writes a zone file. `backup` keeps the replaced file as PATH.bak; `embed` puts
    /// the picture into the zone file, else into PATH-without-extension_img.png. A path
    /// without extension gets ".plz"; one that names a folder or ends in a separator is
    /// refused. The files are written in full beside their targets and renamed into
    /// place together, or none. 0 when written; -1 when the save could not be completed
    /// (empty path, a folder, an unwritable place, no room for the backup), and then no
    /// file was changed and no backup made; LastError says why.
    virtual int Save(const std::string& path, int backup, int embed);
    /// The same at the current position of an open stream, picture inside; `backup` and
    /// `embed` are not used. 0 when written, -1 for none or when the stream took not all
    /// of it.
    virtual int Save(Ref<TStream> stream, int backup, int embed);

    /// A new active zone with the same data, sharing the quadtree, image and response.
    virtual Ref<TZone> Copy();
    /// Takes a registry slot when the zone has none. Needs a current world: without
    /// one the zone stays inactive and NO_WORLD is reported.
    virtual int Activate();
    /// Gives the registry slot back when the zone has one.
    virtual int DeActivate();
    /// Same as DeActivate: the zone keeps its data.
    virtual int Free();

    /// Sets the free label `name`. Returns 0.
    virtual int SetName(const std::string& value);
    /// The free label `name`.
    virtual std::string GetName();
    /// Friction clamped to 0 to 1.
    virtual int SetFriction(float value);
    /// The friction, 0..1.
    virtual float GetFriction();
    /// Any integer is stored; the quadtree is not rebuilt (call CalcQuadTree).
    virtual int SetStyle(int value);
    /// The style number as stored.
    virtual int GetStyle();

    /// Places the zone's origin; never rebuilds the quadtree.
    virtual int Position(float x, float y);
    /// Shifts the zone's origin by (dx, dy) world units; never rebuilds the quadtree.
    virtual int Move(float dx, float dy);
    /// World x of the zone's origin.
    virtual float GetPositionX();
    /// World y of the zone's origin.
    virtual float GetPositionY();
    /// World x of the zone's origin (same as `GetPositionX`).
    virtual float GetX();
    /// World y of the zone's origin (same as `GetPositionY`).
    virtual float GetY();
    /// Sets the rotation in degrees, recomputes `area` and rebuilds the quadtree.
    virtual int Rotate(float degrees);
    /// Adds to the rotation (not wrapped), recomputes `area` and rebuilds the quadtree.
    virtual int Turn(float degrees);
    /// The rotation in degrees, as set (not wrapped).
    virtual float GetRotation();
    /// Sets the scale per axis (any value), recomputes `area` and rebuilds the quadtree.
    virtual int SetScale(float sx, float sy);
    /// Writes the scale per axis into `sx` and `sy`. Returns 0.
    virtual int GetScale(float& sx, float& sy);

    /// Channels 0 to 255, clamped; they tint the caller's colour when drawing.
    virtual int SetColor(int r, int g, int b);
    /// Writes the tint as 0..255 components (truncated). Returns 0.
    virtual int GetColor(int& r, int& g, int& b);
    /// Sets the opacity factor multiplied into the caller's alpha; stored as given.
    virtual int SetAlpha(float value);
    /// The opacity factor.
    virtual float GetAlpha();
    /// Sets the blend mode number the zone is drawn with (stored as given).
    virtual int SetBlend(int mode);
    /// The blend mode number.
    virtual int GetBlend();

    /// Number of vertices (an odd float count rounds up).
    virtual int VertCount();
    /// Appends a vertex. Vertex editors take coordinates in the zone's own frame and
    /// rebuild the quadtree when they change something. Out-of-range indices, and
    /// removals that would leave fewer than two vertices, change nothing.
    virtual int VertAddLast(float x, float y);
    /// Inserts a vertex before the first one.
    virtual int VertAddFirst(float x, float y);
    /// Inserts before vertex `index`; `index` = VertCount() appends.
    virtual int VertInsert(int index, float x, float y);
    /// Removes the last vertex, unless only two are left.
    virtual int VertRemoveLast();
    /// Removes the first vertex, unless only two are left.
    virtual int VertRemoveFirst();
    /// Removes vertex `index`, unless only two are left.
    virtual int VertRemove(int index);
    /// Moves vertex `index` to (x, y) in the zone's own frame.
    virtual int VertPosition(int index, float x, float y);
    /// The untransformed vertex; the outputs stay untouched for an invalid index.
    virtual int VertGetPosition(int index, float& x, float& y);
    /// The untransformed vertex's x; 0 for an invalid index.
    virtual float VertGetX(int index);
    /// The untransformed vertex's y; 0 for an invalid index.
    virtual float VertGetY(int index);

    /// Sets the level, clamped to 0 to TQuadTree::MAX_LOADED_LEVEL (the levels a zone
    /// file may hold), and rebuilds the quadtree over `area`.
    virtual int CalcQuadTree(int level);
    /// The quadtree's depth in levels, as last set (clamped).
    virtual int GetQTLevel();
    /// A copy of the scaled and rotated vertices (translation not added).
    virtual std::vector<float> GetArea();

    /// -1 takes a fresh automatic group; 0 collides with nothing.
    virtual int SetColGroup(int group);
    /// The collision group.
    virtual int GetColGroup();

    /// The picture drawn instead of the outline; none removes it.
    virtual int ImageSet(Ref<TImage> picture);
    /// The picture drawn instead of the outline, or none.
    virtual Ref<TImage> ImageGet();
    /// Sets the picture's scale per axis, on top of the zone's scale (stored as given).
    virtual int ImageSetScale(float sx, float sy);
    /// Writes the picture's scale into `sx` and `sy`. Returns 0.
    virtual int ImageGetScale(float& sx, float& sy);

    /// Draws the picture, or the outline or filled polygon of the style, tinting the
    /// caller's colour and alpha; leaves the drawing state as it found it.
    virtual int Draw();
    /// Draws the quadtree's cells at the zone's position.
    virtual int DrawQuadTree(int solid);

    /// Replaces the collision response; an empty function restores ColDefault. A
    /// response may replace itself: the one running is kept until its call returns.
    virtual int OverrideCollision(Response response);
    /// Recomputes `area` from `origArea` and the transform; does not rebuild the tree.
    virtual int UpdateArea();

    /// Tests the mass against the zone (no group filter); on contact calls ColResponse
    /// and emits a MASS_ZONE event at the nearest outline point with the depth as force.
    virtual int Collide(Ref<TMass> mass);

    /// The default response: pushes the mass out along the normal, then takes up to
    /// depth * (zone friction + mass friction) / 2 off its sliding motion.
    static int ColDefault(Ref<TZone> zone, Ref<TMass> mass, float nx, float ny, float depth);

private:
    // The responses replaced while a response of this zone runs, kept until the
    // outermost call returns: a response that replaces itself, or restores a snapshot,
    // must not free the function that is running. Not part of the zone's value:
    // copying or assigning a zone leaves it as it is.
    class RunningResponses {
    public:
        RunningResponses() = default;
        RunningResponses(const RunningResponses&) {}
        RunningResponses& operator=(const RunningResponses&) { return *this; }
        int depth = 0;
        std::vector<Response> replaced;  // keeps its capacity: replacing allocates once
    };
    RunningResponses running_;

    // Counts a response call in and out; the outermost lets go of what was replaced.
    class ResponseCall;
    // Gives `ColResponse` to `running_` while a response runs, so it can be replaced.
    void KeepRunningResponse();
    // A restore assigns every field, the response too.
    friend void Assign(TZone& to, const TZone& from);

    void TransformVertex(float x, float y, float& tx, float& ty) const;
    void InsertVertex(int index, float x, float y);
    void EraseVertex(int index);
    static Ref<TZone> ReadZone(const Ref<TStream>& in, const std::string& sourcePath);
    bool WriteZone(const Ref<TStream>& out, bool embed) const;
    /// Writes the zone file (and its separate picture) at the resolved `path`; why not, or nothing.
    std::string SaveToFile(const std::string& path, bool backup, bool embed) const;
};

}  // namespace pliant
