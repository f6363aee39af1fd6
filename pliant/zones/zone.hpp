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

    std::string name;
    std::vector<float> origArea;  // x0, y0, x1, y1, ... in the zone's own frame
    std::vector<float> area;      // the same, scaled and rotated, not translated
    int style = LINE;
    float friction = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float angle = 0.0f;  // degrees
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float red = 1.0f;  // 0 to 1
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
    int blend = 1;
    int colGroup = -1;
    Response ColResponse;  // ColDefault unless overridden
    Ref<TQuadTree> quadTree;
    int qtLevel = 0;
    Ref<TImage> image;
    float imgScaleX = 1.0f;
    float imgScaleY = 1.0f;
    int aIndex = -1;  // slot in the zone registry, -1 while inactive

    // The zone registry.
    static std::vector<Ref<TZone>> activeArray;
    static int activeCount;
    static std::vector<int> freeArray;
    static int freeCount;

    TZone();

    /// A zone with every field at its construction value: no vertices, no tree, inactive.
    static Ref<TZone> New();

    /// A new active zone over `vertices` (x0, y0, x1, y1, ...). None for fewer than two
    /// vertices or an odd count of floats. Group -1 takes a fresh automatic group. A style
    /// outside 0 to 3 makes an inert zone: no tree, no collision, nothing drawn.
    static Ref<TZone> Create(const std::vector<float>& vertices, int style, float friction, int colGroup,
                             int qtLevel);

    /// Reads a zone file from a path (the full file name) or from the stream's current
    /// position. None when it cannot be opened, is not a zone file, or holds data no zone
    /// can have; data ending early throws StreamReadError. A refusal of either kind
    /// leaves the automatic groups and the image loader's mask colour as they were.
    /// The integer is not used.
    static Ref<TZone> Load(const std::string& path, int flags = 0);
    static Ref<TZone> Load(Ref<TStream> stream, int flags = 0);

    /// Number of active zones.
    static int CountActive();
    /// Calls `fn` for every active zone in slot order; its results are ignored.
    static int ApplyToActive(const std::function<int(Ref<TZone>)>& fn);

    /// Writes a zone file, replacing the target atomically. `backup` keeps the replaced
    /// file as PATH.bak; `embed` puts the picture into the zone file, else into
    /// PATH-without-extension_img.png. A path without extension gets ".plz". Streams
    /// always embed and stay open. 0 when written; -1 when nothing could be written
    /// (empty path, a folder, an unwritable place), and then no file was changed.
    virtual int Save(const std::string& path, int backup, int embed);
    virtual int Save(Ref<TStream> stream, int backup, int embed);

    /// A new active zone with the same data, sharing the quadtree, image and response.
    virtual Ref<TZone> Copy();
    /// Takes a registry slot when the zone has none. Needs a current world.
    virtual int Activate();
    /// Gives the registry slot back when the zone has one.
    virtual int DeActivate();
    /// Same as DeActivate: the zone keeps its data.
    virtual int Free();

    virtual int SetName(const std::string& value);
    virtual std::string GetName();
    /// Friction clamped to 0 to 1.
    virtual int SetFriction(float value);
    virtual float GetFriction();
    /// Any integer is stored; the quadtree is not rebuilt (call CalcQuadTree).
    virtual int SetStyle(int value);
    virtual int GetStyle();

    /// Places the zone's origin; never rebuilds the quadtree.
    virtual int Position(float x, float y);
    virtual int Move(float dx, float dy);
    virtual float GetPositionX();
    virtual float GetPositionY();
    virtual float GetX();
    virtual float GetY();
    /// Sets the rotation in degrees, recomputes `area` and rebuilds the quadtree.
    virtual int Rotate(float degrees);
    /// Adds to the rotation (not wrapped), recomputes `area` and rebuilds the quadtree.
    virtual int Turn(float degrees);
    virtual float GetRotation();
    /// Sets the scale per axis (any value), recomputes `area` and rebuilds the quadtree.
    virtual int SetScale(float sx, float sy);
    virtual int GetScale(float& sx, float& sy);

    /// Channels 0 to 255, clamped; they tint the caller's colour when drawing.
    virtual int SetColor(int r, int g, int b);
    virtual int GetColor(int& r, int& g, int& b);
    virtual int SetAlpha(float value);
    virtual float GetAlpha();
    virtual int SetBlend(int mode);
    virtual int GetBlend();

    virtual int VertCount();
    /// Vertex editors take coordinates in the zone's own frame and rebuild the quadtree
    /// when they change something. Out-of-range indices, and removals that would leave
    /// fewer than two vertices, change nothing.
    virtual int VertAddLast(float x, float y);
    virtual int VertAddFirst(float x, float y);
    /// Inserts before vertex `index`; `index` = VertCount() appends.
    virtual int VertInsert(int index, float x, float y);
    virtual int VertRemoveLast();
    virtual int VertRemoveFirst();
    virtual int VertRemove(int index);
    virtual int VertPosition(int index, float x, float y);
    /// The untransformed vertex; the outputs stay untouched for an invalid index.
    virtual int VertGetPosition(int index, float& x, float& y);
    /// The untransformed vertex's x or y; 0 for an invalid index.
    virtual float VertGetX(int index);
    virtual float VertGetY(int index);

    /// Sets the level and rebuilds the quadtree over `area`.
    virtual int CalcQuadTree(int level);
    virtual int GetQTLevel();
    /// A copy of the scaled and rotated vertices (translation not added).
    virtual std::vector<float> GetArea();

    /// -1 takes a fresh automatic group; 0 collides with nothing.
    virtual int SetColGroup(int group);
    virtual int GetColGroup();

    /// The picture drawn instead of the outline; none removes it.
    virtual int ImageSet(Ref<TImage> picture);
    virtual Ref<TImage> ImageGet();
    virtual int ImageSetScale(float sx, float sy);
    virtual int ImageGetScale(float& sx, float& sy);

    /// Draws the picture, or the outline or filled polygon of the style, tinting the
    /// caller's colour and alpha; leaves the drawing state as it found it.
    virtual int Draw();
    /// Draws the quadtree's cells at the zone's position.
    virtual int DrawQuadTree(int solid);

    /// Replaces the collision response; an empty function restores ColDefault.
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
    void TransformVertex(float x, float y, float& tx, float& ty) const;
    void InsertVertex(int index, float x, float y);
    void EraseVertex(int index);
    static Ref<TZone> ReadZone(const Ref<TStream>& in, const std::string& sourcePath);
    bool WriteZone(const Ref<TStream>& out, bool embed) const;
};

}  // namespace pliant
