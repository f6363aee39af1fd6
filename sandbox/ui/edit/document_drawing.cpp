/*
 * Draws the edited document, or the played world while the session plays. The document's rows are
 * plain data, so zones and pictures are first turned into library objects and those draw
 * themselves. These objects are kept between frames in two caches searched by the row's value:
 * Draw clears the used marks, ImageFor and ZoneFor set them again, and DropUnused removes what
 * this frame did not ask for. A drag in progress is not in the document yet, so it is taken from
 * the tools and added to the positions while drawing.
 */
#include <sandbox/ui/edit/document_drawing.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/rig.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/debug/debug_draw.hpp>
#include <pliant/platform/gfx.hpp>
#include <sandbox/editor/picking.hpp>
#include <sandbox/editor/picture.hpp>
#include <sandbox/editor/zone_builder.hpp>
#include <sandbox/ui/edit/edit_session.hpp>
#include <sandbox/ui/edit/edit_tools.hpp>

namespace sandbox {

using namespace pliant;
using namespace pliant::editor;

namespace {

// Size of a vertex's square, in window pixels.
constexpr float VERTEX_PIXELS = 7.0f;
// Width of the dark rim around a vertex's square, in window pixels.
constexpr float VERTEX_RIM_PIXELS = 2.0f;
// The drawing layer's alpha blend.
constexpr int ALPHA_BLEND = 3;

// Puts back the drawing state this file changes.
class KeptDrawingState {
public:
    // Reads the state when made and puts it back when destroyed, so Draw restores it on its early
    // return for playing as well. Copying is ruled out because a second object would restore the
    // state a second time.
    KeptDrawingState() : blend_(gfx::GetBlend()), alpha_(gfx::GetAlpha()) { gfx::GetColor(r_, g_, b_); }
    ~KeptDrawingState() {
        gfx::SetBlend(blend_);
        gfx::SetAlpha(alpha_);
        gfx::SetColor(r_, g_, b_);
    }
    KeptDrawingState(const KeptDrawingState&) = delete;
    KeptDrawingState& operator=(const KeptDrawingState&) = delete;

private:
    int blend_;
    float alpha_;
    int r_ = 0, g_ = 0, b_ = 0;
};

void Paint(int r, int g, int b, float alpha) {
    gfx::SetColor(r, g, b);
    gfx::SetAlpha(alpha);
    gfx::SetBlend(alpha < 1.0f ? ALPHA_BLEND : 2);  // alpha blending, or solid
}

// Any two opposite corners will do, so a selection box may be dragged in any direction.
void Outline(float x0, float y0, float x1, float y1) {
    TPhysics::DrawLine(x0, y0, x1, y0);
    TPhysics::DrawLine(x1, y0, x1, y1);
    TPhysics::DrawLine(x1, y1, x0, y1);
    TPhysics::DrawLine(x0, y1, x0, y0);
}

// Clamped first, since a zone's stored colour may lie outside 0 to 1: 1.7 gives 255 and -0.2 gives
// 0. Fractions are cut off, so 0.5 gives 127, which Light then raises to (127 + 255) / 2 = 191.
int Channel(float value) { return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

// A zone's colour halfway to white: dark rock and earth colours stay visible on the
// dark background.
int Light(float value) { return (Channel(value) + 255) / 2; }

// A circle's outline, so a rig's picture under the mass stays visible.
void Circle(float x, float y, float radius) {
    // 32 steps of 11.25 degrees; the last line ends at a full turn and so closes the circle.
    constexpr int SEGMENTS = 32;
    constexpr float TURN = 6.28318530718f / SEGMENTS;
    for (int k = 0; k < SEGMENTS; ++k) {
        TPhysics::DrawLine(x + radius * std::cos(k * TURN), y + radius * std::sin(k * TURN),
                           x + radius * std::cos((k + 1) * TURN), y + radius * std::sin((k + 1) * TURN));
    }
}

// The zone's vertices in the world, the dragged one where the pointer has it.
std::vector<std::pair<float, float>> ZoneOutline(const EditZone& zone, int moving, float mx, float my) {
    // Two numbers make one point. A `moving` of -1 matches no vertex and leaves the outline as
    // stored.
    std::vector<std::pair<float, float>> points(zone.vertices.size() / 2);
    for (int k = 0; k < static_cast<int>(points.size()); ++k) {
        ZoneVertexInWorld(zone, k, points[k].first, points[k].second);
        if (k == moving) points[k] = {mx, my};
    }
    return points;
}

}  // namespace

// Later calls paint over earlier ones: the play area, zones, rigs, then constraints and masses,
// the selection box and last the slot numbers. While playing, neither cache is asked for anything,
// so DropUnused empties both and they fill again on the first frame of editing.
void DocumentDrawing::Draw(const EditSession& session, const EditTools& tools, float zoom) {
    KeptDrawingState kept;
    for (auto& k : images_) k.used = false;
    for (auto& k : zones_) k.used = false;
    if (session.Playing()) {
        DrawPlayed(session);
        DropUnused();
        return;
    }
    const Document& doc = session.editor.Doc();
    Paint(90, 100, 120, 1.0f);  // the play area
    Outline(0.0f, 0.0f, session.playSettings.width, session.playSettings.height);
    DrawZones(doc, session.editor.CurrentZone(), tools, zoom);

    // Where each mass stands, the selection shifted while it is dragged.
    const std::vector<int> selected = session.editor.Selection();
    float dx = 0, dy = 0;
    const bool moving = tools.MovingSelection(dx, dy);
    // One position per slot, so slot numbers index it directly. Empty slots stay at 0, 0, which is
    // no real position: check the row with RowAt before reading one. A selected mass at x = 100
    // dragged by 15 is drawn at 115 while its row still says 100.
    std::vector<std::pair<float, float>> at(doc.body.masses.size());
    for (int s = 0; s < static_cast<int>(at.size()); ++s) {
        const EditMass* m = RowAt(doc.body.masses, s);
        if (!m) continue;
        const bool shifted = moving && std::binary_search(selected.begin(), selected.end(), s);
        at[s] = {m->x + (shifted ? dx : 0.0f), m->y + (shifted ? dy : 0.0f)};
    }
    DrawRigs(doc.body, at);
    DrawBody(doc.body, at, selected, tools.ConnectFrom(), zoom);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (tools.SelectingBox(x0, y0, x1, y1)) {
        Paint(255, 220, 80, 1.0f);
        Outline(x0, y0, x1, y1);
    }
    if (showSlots) DrawSlots(doc.body, at);
    DropUnused();
}

void DocumentDrawing::DrawPlayed(const EditSession& session) {
    using namespace pliant::debug;
    DrawWorld(DRAW_ZONES | DRAW_BOUNDS | DRAW_MASSES | DRAW_CONSTRAINTS);
    Paint(255, 255, 255, 1.0f);
    for (const Ref<TZone>& zone : session.Played().Zones()) {
        // A zone without a picture is already shown by the debug drawing above, so only those with
        // one are drawn again.
        if (zone->ImageGet()) zone->Draw();
    }
    for (const Ref<TAdvBody>& body : session.Played().Bodies()) body->Draw();
}

void DocumentDrawing::DrawZones(const Document& doc, int currentZone, const EditTools& tools, float zoom) {
    int moving = -1;
    float mx = 0, my = 0;
    const bool dragging = tools.MovingVertex(moving, mx, my);
    // Dividing by the zoom keeps the squares the same size in the window. At zoom 1 half a square
    // is 3.5 units and the rim reaches 5.5; at zoom 2 they are 1.75 and 2.75. The zoom must not be
    // 0.
    const float half = VERTEX_PIXELS / 2 / zoom;
    const float rim = half + VERTEX_RIM_PIXELS / zoom;
    for (int z = 0; z < static_cast<int>(doc.zones.size()); ++z) {
        const EditZone& zone = doc.zones[z];
        const bool current = z == currentZone;
        // None for a zone with fewer than two vertices. Its points are still drawn below, so a
        // zone can be seen from its first vertex on.
        if (Ref<TZone> shape = ZoneFor(zone)) {
            // The library's own picture of the zone; a filled one faded (its own blend
            // would paint it solid) so the outline and the vertices on it stay readable.
            Paint(255, 255, 255, zone.picture ? 1.0f : 0.45f);
            // Changes the cached library object, not the edited row, so the blend stored in the
            // document stays as it was.
            if (!zone.picture) shape->blend = ALPHA_BLEND;
            shape->Draw();
            if (current && showQuadTree) {
                Paint(Channel(zone.red), Channel(zone.green), Channel(zone.blue), 0.25f);
                shape->DrawQuadTree(0);
            }
        }
        // The tools give just a vertex number, which belongs to the current zone; other zones get
        // -1. The fill above still comes from the stored zone, so during a drag only the outline
        // and the squares follow the pointer.
        const std::vector<std::pair<float, float>> points = ZoneOutline(zone, dragging && current ? moving : -1, mx, my);
        const int n = static_cast<int>(points.size());
        if (current) Paint(255, 255, 255, 1.0f);
        else Paint(Light(zone.red), Light(zone.green), Light(zone.blue), 1.0f);
        // A LINE zone is open: 4 vertices give 3 edges. Other styles get a fourth one from vertex
        // 3 back to vertex 0, through the remainder below.
        const int edges = zone.style == TZone::LINE ? n - 1 : n;
        for (int k = 0; k < edges && n >= 2; ++k) {
            const auto& a = points[k];
            const auto& b = points[(k + 1) % n];
            TPhysics::DrawLine(a.first, a.second, b.first, b.second);
        }
        // Kept in variables because Paint is called anew for the rim and the square of each
        // vertex.
        const int r = current ? 255 : Light(zone.red), g = current ? 255 : Light(zone.green),
                  b = current ? 255 : Light(zone.blue);
        for (int k = 0; k < n; ++k) {
            // A dark rim keeps the square apart from a fill of its own colour.
            Paint(0, 0, 0, 1.0f);
            TPhysics::DrawRect(points[k].first - rim, points[k].second - rim, 2 * rim, 2 * rim);
            if (current && k == 0) Paint(120, 255, 120, 1.0f);  // the first vertex in green
            else Paint(r, g, b, 1.0f);
            TPhysics::DrawRect(points[k].first - half, points[k].second - half, 2 * half, 2 * half);
        }
    }
}

void DocumentDrawing::DrawRigs(const EditBody& body, const std::vector<std::pair<float, float>>& at) {
    Paint(255, 255, 255, 1.0f);
    for (const auto& row : body.rigs) {
        if (!row) continue;
        const EditImage* image = RowAt(body.images, row->image);
        // A rig is left out when its image or its mass slot is empty. This also guards the reads
        // from `at` below.
        if (!image || !RowAt(body.masses, row->mass)) continue;
        // A detached rig on detached masses: the library turns and tints the picture.
        Ref<TRig> rig = TRig::New();
        // The rig itself is made anew each frame, but its picture comes from the cache, so the
        // pixels are not converted again.
        rig->image = ImageFor(*image);
        rig->mass = TMass::New();
        rig->mass->posX = at[row->mass].first;
        rig->mass->posY = at[row->mass].second;
        if (const EditConstraint* con = RowAt(body.constraints, row->con)) {
            rig->con = TConstraint::New();
            for (int end = 0; end < 2; ++end) {
                // End 0 is the constraint's mass1 and end 1 its mass2. Their places come from
                // `at`, so the picture turns along while one of the masses is dragged.
                const int slot = end == 0 ? con->mass1 : con->mass2;
                if (!RowAt(body.masses, slot)) continue;
                rig->con->m[end] = TMass::New();
                rig->con->m[end]->posX = at[slot].first;
                rig->con->m[end]->posY = at[slot].second;
            }
        }
        rig->angle = row->angle;
        rig->SetScale(row->scaleX, row->scaleY);
        rig->SetColor(row->red, row->green, row->blue);
        rig->SetAlpha(row->alpha);
        rig->SetBlend(row->blend);
        rig->Draw();
    }
}

// Constraints come first so that the circles lie over the lines. A mass has one colour even when
// several states hold: the start of a connection wins over selected, and selected over frozen. A
// `connectFrom` that is no slot number colours nothing.
void DocumentDrawing::DrawBody(const EditBody& body, const std::vector<std::pair<float, float>>& at,
                               const std::vector<int>& selected, int connectFrom, float zoom) {
    Paint(120, 200, 255, 1.0f);
    for (const auto& con : body.constraints) {
        if (!con || !RowAt(body.masses, con->mass1) || !RowAt(body.masses, con->mass2)) continue;
        const auto& a = at[con->mass1];
        const auto& b = at[con->mass2];
        TPhysics::DrawLine(a.first, a.second, b.first, b.second);
    }
    for (int s = 0; s < static_cast<int>(body.masses.size()); ++s) {
        const EditMass* m = RowAt(body.masses, s);
        if (!m) continue;
        const bool isSelected = std::binary_search(selected.begin(), selected.end(), s);
        if (s == connectFrom) Paint(120, 255, 120, 1.0f);
        else if (isSelected) Paint(255, 160, 40, 1.0f);
        else if (m->frozen) Paint(150, 150, 150, 1.0f);
        else Paint(230, 230, 120, 1.0f);
        Circle(at[s].first, at[s].second, m->radius);
        // The circle has the mass's radius in world units and grows with the zoom; the dot keeps
        // its 4 pixels across, so a tiny mass can still be found when zoomed out.
        const float dot = 2.0f / zoom;
        TPhysics::DrawOval(at[s].first - dot, at[s].second - dot, 2 * dot, 2 * dot);
    }
}

void DocumentDrawing::DrawSlots(const EditBody& body, const std::vector<std::pair<float, float>>& at) {
    Paint(255, 255, 255, 1.0f);
    for (int s = 0; s < static_cast<int>(body.masses.size()); ++s) {
        if (!RowAt(body.masses, s)) continue;
        // The text is placed in window pixels, so the position is converted first and the offset
        // of 3 and 12 added afterwards. That keeps the number at the same distance from the centre
        // at any zoom.
        const float x = TPhysics::ScreenX(at[s].first, at[s].second);
        const float y = TPhysics::ScreenY(at[s].first, at[s].second);
        gfx::DrawText(std::to_string(s), x + 3.0f, y - 12.0f);
    }
}

// Searches by the row's value, not its slot, so equal rows share one object and moving a row to
// another slot costs nothing. A changed row finds no match and gets a new object; the old one goes
// at the end of the frame.
Ref<TImage> DocumentDrawing::ImageFor(const EditImage& image) {
    for (auto& k : images_) {
        if (k.row == image) {
            k.used = true;
            return k.object;
        }
    }
    // A new entry has to count as used from the start, or DropUnused would remove it in the same
    // Draw.
    images_.push_back({image, MakeLibraryImage(image)});
    return images_.back().object;
}

Ref<TZone> DocumentDrawing::ZoneFor(const EditZone& zone) {
    for (auto& k : zones_) {
        if (k.row == zone) {
            k.used = true;
            return k.object;
        }
    }
    std::string why;
    Ref<TZone> shape = BuildDetachedZone(zone, why);
    // A zone that could not be built is not kept, so it is tried again at the next frame; `why` is
    // not shown.
    if (shape) zones_.push_back({zone, shape});
    return shape;
}

// Must come after the drawing: run between the clearing of the marks and the drawing, it would
// empty both caches each frame.
void DocumentDrawing::DropUnused() {
    std::erase_if(images_, [](const auto& k) { return !k.used; });
    std::erase_if(zones_, [](const auto& k) { return !k.used; });
}

}  // namespace sandbox
