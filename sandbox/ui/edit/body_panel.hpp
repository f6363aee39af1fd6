#pragma once

#include <string>

#include <sandbox/editor/document.hpp>
#include <sandbox/editor/picture.hpp>
#include <sandbox/ui/edit/draft.hpp>

namespace sandbox {

class EditSession;

/// The body's part of the Edit panel: its four tables as lists of slot numbers and
/// names, and the property editor of the chosen row. A mass is chosen by selecting it
/// (in the list or with the mouse); a constraint, image or rig by clicking its line.
class BodyPanel {
public:
    void Draw(EditSession& session);

private:
    void Masses(EditSession& session);
    void MassProperties(EditSession& session, int slot);
    void Constraints(EditSession& session);
    void ConstraintProperties(EditSession& session, int slot);
    void Images(EditSession& session);
    void ImageProperties(EditSession& session, int slot);
    void Rigs(EditSession& session);
    void RigProperties(EditSession& session, int slot);

    int con_ = -1;
    int image_ = -1;
    int rig_ = -1;
    Draft<pliant::editor::EditMass> mass_;
    Draft<pliant::editor::EditConstraint> conDraft_;
    Draft<pliant::editor::EditImage> imageDraft_;
    Draft<pliant::editor::EditRig> rigDraft_;
    std::string bodyName_;
    std::string imagePath_ = "sandbox/editor/scripts/crate.png";
    pliant::editor::PictureOptions picture_;
};

}  // namespace sandbox
