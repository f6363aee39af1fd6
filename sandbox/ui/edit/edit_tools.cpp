/*
 * Turns the mouse and keys into editor calls. Handle is the frame's entry: it converts the pointer
 * to world coordinates, lets the view and the keys act, then starts a gesture on a press and ends
 * it once the button is up. During a drag only the pointer's position changes; the document or
 * selection is touched on release, so a finished drag makes at most one editor call. The query
 * methods at the end let the drag be shown meanwhile. Adding a mass, connecting, and adding or
 * deleting a vertex act on the press itself.
 */
#include <sandbox/ui/edit/edit_tools.hpp>

#include <algorithm>
#include <cmath>

#include <pliant/core/physics.hpp>
#include <pliant/platform/input.hpp>
#include <sandbox/core/sandbox.hpp>
#include <sandbox/editor/picking.hpp>
#include <sandbox/ui/edit/edit_session.hpp>

namespace sandbox {

namespace input = pliant::input;
using namespace pliant::editor;

namespace {

// How near a vertex the pointer must be to take it, in window pixels.
constexpr float VERTEX_REACH_PIXELS = 8.0f;

bool ShiftHeld() { return input::KeyDown(input::KEY_LEFT_SHIFT) || input::KeyDown(input::KEY_RIGHT_SHIFT); }
bool CtrlHeld() { return input::KeyDown(input::KEY_LEFT_CONTROL) || input::KeyDown(input::KEY_RIGHT_CONTROL); }

// t is the nearest point's place along the segment, clamped to its ends. From (0, 0) to (10, 0),
// the point (5, 3) gives t = 0.5 and distance 3, while (13, 4) gives t = 1 and distance 5. A
// segment without length takes t = 0, which avoids dividing by zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0.0f ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Where a vertex inserted at (x, y) goes: before the end of the nearest edge, so it
// lands between that edge's two vertices. A closed outline's last edge ends at vertex 0
// and inserts at the end.
int InsertionIndex(const EditZone& zone, float x, float y) {
    const int n = static_cast<int>(zone.vertices.size() / 2);
    // With 3 vertices a line has 2 edges and a closed outline 3. In the closed one, k = 2 runs
    // from vertex 2 back to 0 and answers 3, the end of the list.
    const int edges = zone.style == pliant::TZone::LINE ? n - 1 : n;
    int best = n;
    float bestDistance = INFINITY;
    for (int k = 0; k < edges; ++k) {
        float ax = 0, ay = 0, bx = 0, by = 0;
        ZoneVertexInWorld(zone, k, ax, ay);
        ZoneVertexInWorld(zone, (k + 1) % n, bx, by);
        const float d = SegmentDistance(x, y, ax, ay, bx, by);
        if (d < bestDistance) {
            bestDistance = d;
            best = k + 1;
        }
    }
    return best;
}

}  // namespace

void EditTools::Handle(Sandbox& sandbox, EditSession& session, bool pointerFree, bool keysFree) {
    sandbox.ApplyCamera();
    const int x = input::MouseX(), y = input::MouseY();
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    pointX_ = pliant::TPhysics::SimX(fx, fy);
    pointY_ = pliant::TPhysics::SimY(fx, fy);
    view_.Handle(sandbox, pointerFree, x, y);
    HandleKeys(session, keysFree);
    // MouseHit stands first so the hit is read even when the pointer is not free, and a click on
    // the panel does not fire later.
    const bool pressed = input::MouseHit(input::MOUSE_LEFT) > 0 && pointerFree;
    if (pressed) Press(sandbox, session, pointX_, pointY_);
    // Release does not depend on pointerFree, so a drag that ends over the panel still finishes.
    if (gesture_ != Gesture::NONE && !input::MouseDown(input::MOUSE_LEFT)) Release(session);
    sandbox.ApplyCamera();
}

void EditTools::HandleKeys(EditSession& session, bool keysFree) {
    // Every hit is read each frame, so one typed into a panel field is spent there and
    // never fires later, when the field lets go.
    const bool undo = input::KeyHit('Z') > 0, redo = input::KeyHit('Y') > 0;
    const bool erase = input::KeyHit(input::KEY_DELETE) > 0, play = input::KeyHit('P') > 0;
    const bool save = input::KeyHit('S') > 0;
    const EditTool tools[] = {EditTool::SELECT, EditTool::ADD_MASS, EditTool::CONNECT, EditTool::ZONE};
    EditTool chosen = tool;
    for (int k = 0; k < 4; ++k) {
        if (input::KeyHit('1' + k) > 0) chosen = tools[k];
    }
    if (!keysFree) return;
    tool = chosen;
    // P is tested ahead of the playing check because it must also stop a play; the editing keys
    // below wait until then.
    if (play) {
        if (session.Playing()) session.Stop();
        else session.Play();
        return;
    }
    if (session.Playing()) return;
    if (CtrlHeld() && save) session.SaveBody();
    if (CtrlHeld() && undo) session.Note(ShiftHeld() ? session.editor.Redo() : session.editor.Undo());
    if (CtrlHeld() && redo) session.Note(session.editor.Redo());
    if (erase) session.Note(session.editor.DeleteSelection());
}

void EditTools::Press(Sandbox& sandbox, EditSession& session, float x, float y) {
    if (session.Playing()) {
        session.DropCopy(x, y);
        return;
    }
    // Shift is sampled at the press and kept for the release, so letting go of it during a drag
    // changes nothing.
    additive_ = ShiftHeld();
    startX_ = x;
    startY_ = y;
    switch (tool) {
        case EditTool::SELECT: PressSelect(session, x, y); break;
        case EditTool::ADD_MASS: {
            EditMass mass = newMass;
            mass.x = x;
            mass.y = y;
            session.Note(session.editor.AddMass(mass));
            break;
        }
        case EditTool::CONNECT: PressConnect(session, x, y); break;
        case EditTool::ZONE: PressZone(sandbox, session, x, y); break;
    }
}

void EditTools::PressSelect(EditSession& session, float x, float y) {
    Editor& editor = session.editor;
    const int mass = MassAt(editor.Doc().body, x, y);
    if (mass < 0) {
        gesture_ = Gesture::BOX;
        return;
    }
    const std::vector<int> selected = editor.Selection();
    const bool isSelected = std::find(selected.begin(), selected.end(), mass) != selected.end();
    // A plain press on a mass already selected leaves the selection alone, so the whole group can
    // be dragged by one of its masses.
    if (additive_) session.Note(editor.SelectMore({mass}));
    else if (!isSelected) session.Note(editor.Select({mass}));
    gesture_ = Gesture::MOVE;
}

void EditTools::PressConnect(EditSession& session, float x, float y) {
    const int mass = MassAt(session.editor.Doc().body, x, y);
    // The first click picks the start, and a click on empty ground clears it. Clicking mass 2 and
    // then 5 connects them, after which the next click starts a new pair.
    if (mass < 0 || connectFrom_ < 0 || mass == connectFrom_) {
        connectFrom_ = mass;
        return;
    }
    session.Note(session.editor.Connect(connectFrom_, mass, std::nullopt, newStiffness));
    connectFrom_ = -1;
}

void EditTools::PressZone(Sandbox& sandbox, EditSession& session, float x, float y) {
    Editor& editor = session.editor;
    const int index = editor.CurrentZone();
    if (index < 0) {
        session.Note(Refused("there is no zone: add one in the panel first"));
        return;
    }
    const EditZone& zone = editor.Doc().zones[index];
    // Dividing by the zoom keeps the reach constant on screen: 4 world units at zoom 2, 16 at zoom
    // 0.5.
    const int vertex = ZoneVertexAt(zone, x, y, VERTEX_REACH_PIXELS / sandbox.camera.zoom);
    if (vertex >= 0 && CtrlHeld()) {
        session.Note(editor.DeleteZoneVertex(vertex));
        return;
    }
    // Shift passes over this grab, so a vertex can be inserted close to an existing one.
    if (vertex >= 0 && !additive_) {
        vertex_ = vertex;
        gesture_ = Gesture::VERTEX;
        return;
    }
    float zx = 0, zy = 0;
    if (!ZonePointFromWorld(zone, x, y, zx, zy)) {
        session.Note(Refused("the zone's scale is 0 on one axis: no point of its frame lies here"));
        return;
    }
    // Four floats are two vertices, the least that make an edge to insert into; below that Shift
    // acts like a plain click.
    if (additive_ && zone.vertices.size() >= 4) session.Note(editor.InsertZoneVertex(InsertionIndex(zone, x, y), zx, zy));
    else session.Note(editor.AddZoneVertex(zx, zy));
}

void EditTools::Release(EditSession& session) {
    Editor& editor = session.editor;
    const float dx = pointX_ - startX_, dy = pointY_ - startY_;
    switch (gesture_) {
        case Gesture::MOVE:
            // A click that did not move makes no edit.
            if (dx != 0.0f || dy != 0.0f) session.Note(editor.MoveSelection(dx, dy));
            break;
        case Gesture::BOX: {
            const std::vector<int> inside = MassesInBox(editor.Doc().body, startX_, startY_, pointX_, pointY_);
            // Without Shift an empty box clears the selection, so a click on empty ground
            // deselects.
            if (additive_) session.Note(editor.SelectMore(inside));
            else session.Note(inside.empty() ? editor.SelectNone() : editor.Select(inside));
            break;
        }
        case Gesture::VERTEX: {
            const int index = editor.CurrentZone();
            float zx = 0, zy = 0;
            // The zone is looked up again here, as the press kept only the vertex's index.
            if (index >= 0 && (dx != 0.0f || dy != 0.0f) &&
                ZonePointFromWorld(editor.Doc().zones[index], pointX_, pointY_, zx, zy)) {
                session.Note(editor.MoveZoneVertex(vertex_, zx, zy));
            }
            break;
        }
        case Gesture::NONE: break;
    }
    gesture_ = Gesture::NONE;
    vertex_ = -1;
}

// The outputs are filled whichever gesture is running, so they mean something only when the answer
// is true. The two queries below work the same way.
bool EditTools::MovingSelection(float& dx, float& dy) const {
    dx = pointX_ - startX_;
    dy = pointY_ - startY_;
    return gesture_ == Gesture::MOVE;
}

bool EditTools::SelectingBox(float& x0, float& y0, float& x1, float& y1) const {
    x0 = startX_, y0 = startY_, x1 = pointX_, y1 = pointY_;
    return gesture_ == Gesture::BOX;
}

bool EditTools::MovingVertex(int& index, float& x, float& y) const {
    index = vertex_;
    x = pointX_;
    y = pointY_;
    return gesture_ == Gesture::VERTEX;
}

}  // namespace sandbox
