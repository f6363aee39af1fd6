/*
 * Holds the drawing settings of one picture and draws it at the position of its mass. The setters
 * only store values, with colour and alpha brought into range first. Draw reads the mass position
 * and the constraint angle anew at each call, so a rig follows the motion without being updated.
 * The drawing state it works on is shared with the caller, so it saves that state, sets its own
 * and puts the old one back.
 */
#include <pliant/bodies/rig.hpp>

#include <algorithm>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/gfx.hpp>

namespace pliant {

Ref<TRig> TRig::New() { return Ref<TRig>(new TRig()); }

Ref<TRig> TRig::Create(Ref<TImage> image, Ref<TMass> mass, Ref<TConstraint> con, float angle) {
    Ref<TRig> rig = New();
    rig->name = "Rig";
    rig->image = std::move(image);
    rig->mass = std::move(mass);
    rig->con = std::move(con);
    rig->angle = angle;
    return rig;
}

int TRig::SetName(const std::string& newName) {
    name = newName;
    return 0;
}

std::string TRig::GetName() { return name; }

int TRig::SetImage(Ref<TImage> newImage) {
    image = std::move(newImage);
    return 0;
}

Ref<TImage> TRig::GetImage() { return image; }

int TRig::SetMass(Ref<TMass> newMass) {
    mass = std::move(newMass);
    return 0;
}

Ref<TMass> TRig::GetMass() { return mass; }

int TRig::SetConstraint(Ref<TConstraint> newCon) {
    con = std::move(newCon);
    return 0;
}

Ref<TConstraint> TRig::GetConstraint() { return con; }

int TRig::SetAngle(float degrees) {
    angle = degrees;
    return 0;
}

float TRig::GetAngle() { return angle; }

int TRig::SetScale(float x, float y) {
    scaleX = x;
    scaleY = y;
    return 0;
}

int TRig::GetScale(float& x, float& y) {
    x = scaleX;
    y = scaleY;
    return 0;
}

int TRig::SetColor(int r, int g, int b) {
    // Clamping comes before the division, so 300 is stored as 1.0 and -5 as 0.0.
    auto fraction = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
    red = fraction(r);
    green = fraction(g);
    blue = fraction(b);
    return 0;
}

int TRig::GetColor(int& r, int& g, int& b) {
    r = static_cast<int>(red * 255.0f);
    g = static_cast<int>(green * 255.0f);
    b = static_cast<int>(blue * 255.0f);
    return 0;
}

int TRig::SetAlpha(float a) {
    alpha = std::max(0.0f, std::min(1.0f, a));
    return 0;
}

float TRig::GetAlpha() { return alpha; }

int TRig::SetBlend(int mode) {
    blend = mode;
    return 0;
}

int TRig::GetBlend() { return blend; }

int TRig::GetIndex() { return index; }

Ref<TAdvBody> TRig::GetAdvBody() { return TAdvBody::AtSlot(abID); }

int TRig::Draw() {
    // Nothing to place or nothing to show: skip rather than draw at a made-up spot.
    if (!image || !mass) return 0;

    // The caller's state must be read before the first change below; its colour and alpha also
    // serve as factors for the rig's own.
    const int keptBlend = gfx::GetBlend();
    const float keptRotation = gfx::GetRotation();
    int keptRed, keptGreen, keptBlue;
    gfx::GetColor(keptRed, keptGreen, keptBlue);
    const float keptAlpha = gfx::GetAlpha();
    float keptScaleX, keptScaleY;
    gfx::GetScale(keptScaleX, keptScaleY);

    gfx::SetBlend(blend);
    // A constraint that lacks a mass reports 0 degrees, so the picture then turns by `angle`
    // alone.
    gfx::SetRotation(con ? con->GetAngle() + angle : angle);
    // Multiplying lets a caller tint a whole body at once: with red 200 outside and 0.5 here, the
    // picture is drawn with red 100.
    gfx::SetColor(static_cast<int>(keptRed * red), static_cast<int>(keptGreen * green),
                  static_cast<int>(keptBlue * blue));
    gfx::SetAlpha(keptAlpha * alpha);
    gfx::SetScale(scaleX, scaleY);
    TPhysics::DrawImage(image, mass->posX, mass->posY, 0);

    gfx::SetBlend(keptBlend);
    gfx::SetColor(keptRed, keptGreen, keptBlue);
    gfx::SetAlpha(keptAlpha);
    gfx::SetScale(keptScaleX, keptScaleY);
    gfx::SetRotation(keptRotation);
    return 0;
}

}  // namespace pliant
