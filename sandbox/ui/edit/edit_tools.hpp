#pragma once

#include <sandbox/core/view_gesture.hpp>
#include <sandbox/editor/document.hpp>

namespace sandbox {

class Sandbox;
class EditSession;

/// What the left mouse button does in the Edit mode.
enum class EditTool {
    SELECT,    ///< click picks a mass (Shift adds), a drag from empty space selects a box,
               ///< a drag from a selected mass moves the selection (one command on release)
    ADD_MASS,  ///< click adds a mass like `newMass` at the pointer
    CONNECT,   ///< click one mass, then another: a constraint at their distance
    ZONE,      ///< on the current zone: click adds a vertex at the end, Shift+click inserts
               ///< one into the nearest edge, a drag moves a vertex, Ctrl+click deletes one
};

/// The Edit mode's mouse and keys, read from pliant::input once a frame. Right or middle
/// drag pans and the wheel zooms, as in Play; Ctrl+Z undoes, Ctrl+Y or Ctrl+Shift+Z
/// redoes, Ctrl+S saves the body where the panel's path says, Delete deletes the
/// selected masses, keys 1 to 4 choose the tool, P plays and stops. While the document
/// plays, a click drops a copy of the body instead.
class EditTools {
public:
    EditTool tool = EditTool::SELECT;
    /// The mass ADD_MASS adds (its position is the pointer's).
    pliant::editor::EditMass newMass;
    /// The stiffness of constraints CONNECT makes.
    float newStiffness = 1.0f;

    /// Reads the frame's input. `pointerFree` is false while the mouse is over the panel,
    /// `keysFree` while the panel takes typing.
    void Handle(Sandbox& sandbox, EditSession& session, bool pointerFree, bool keysFree);

    /// While the selection is dragged: how far it has come, in world units.
    bool MovingSelection(float& dx, float& dy) const;
    /// While a box is dragged: its corners.
    bool SelectingBox(float& x0, float& y0, float& x1, float& y1) const;
    /// While a zone vertex is dragged: which one and where it is, in the world.
    bool MovingVertex(int& index, float& x, float& y) const;
    /// The mass a CONNECT starts from, -1 before the first click.
    int ConnectFrom() const { return connectFrom_; }

private:
    enum class Gesture { NONE, MOVE, BOX, VERTEX };

    void HandleKeys(EditSession& session, bool keysFree);
    void Press(Sandbox& sandbox, EditSession& session, float x, float y);
    void PressSelect(EditSession& session, float x, float y);
    void PressConnect(EditSession& session, float x, float y);
    void PressZone(Sandbox& sandbox, EditSession& session, float x, float y);
    void Release(EditSession& session);

    Gesture gesture_ = Gesture::NONE;
    bool additive_ = false;  // Shift held when the gesture began
    float startX_ = 0.0f, startY_ = 0.0f, pointX_ = 0.0f, pointY_ = 0.0f;
    int vertex_ = -1;
    int connectFrom_ = -1;
    ViewGesture view_;
};

}  // namespace sandbox
