#pragma once

#include <string>

#include <pliant/platform/image.hpp>
#include <pliant/platform/object.hpp>

namespace pliant {

class TMass;
class TConstraint;
class TAdvBody;

/// A picture pinned to a mass and optionally turned with a constraint: how a soft body
/// is drawn. The simulation never reads a rig.
class TRig : public TObject {
public:
    std::string name;         ///< free label; "Rig" after Create
    Ref<TImage> image;        ///< the picture drawn; its handle lands on the mass
    Ref<TMass> mass;          ///< places the picture
    Ref<TConstraint> con;     ///< optional: its direction turns the picture
    float angle = 0.0f;       ///< degrees added to the constraint's angle, or used alone
    /// Horizontal drawing scale of the picture, before the view's zoom.
    float scaleX = 1.0f;
    /// Vertical drawing scale of the picture, before the view's zoom.
    float scaleY = 1.0f;
    float red = 1.0f;         ///< tint, 0 .. 1 (component / 255)
    /// Green tint, 0 .. 1 (component / 255).
    float green = 1.0f;
    /// Blue tint, 0 .. 1 (component / 255).
    float blue = 1.0f;
    float alpha = 1.0f;       ///< opacity factor, 0 .. 1
    int blend = 1;            ///< blend mode of the drawing layer
    int abID = -1;            ///< body registry slot of the holding body; -1 when none
    int index = -1;           ///< slot in the holding body's rig table; -1 when none

    /// A detached rig with every field at its construction value.
    static Ref<TRig> New();
    /// A rig named "Rig" drawing `image` at `mass`, turned by `con` (may be none) plus
    /// `angle` degrees. Any reference may be none.
    static Ref<TRig> Create(Ref<TImage> image, Ref<TMass> mass, Ref<TConstraint> con, float angle);

    /// Sets the free label `name`. Returns 0.
    virtual int SetName(const std::string& newName);
    /// The free label `name`.
    virtual std::string GetName();
    /// Sets the picture drawn (shared, not copied; none draws nothing). Returns 0.
    virtual int SetImage(Ref<TImage> newImage);
    /// The picture drawn, or none.
    virtual Ref<TImage> GetImage();
    /// Sets the mass the picture's handle is drawn at (none draws nothing). Returns 0.
    virtual int SetMass(Ref<TMass> newMass);
    /// The mass the picture is drawn at, or none.
    virtual Ref<TMass> GetMass();
    /// Sets the constraint whose direction turns the picture; none leaves `angle` alone.
    /// Returns 0.
    virtual int SetConstraint(Ref<TConstraint> newCon);
    /// The constraint that turns the picture, or none.
    virtual Ref<TConstraint> GetConstraint();
    /// Sets the angle in degrees added to the constraint's direction (or used alone).
    /// Returns 0.
    virtual int SetAngle(float degrees);
    /// The angle in degrees added to the constraint's direction.
    virtual float GetAngle();
    /// Drawing scale, stored as given.
    virtual int SetScale(float x, float y);
    /// Writes the drawing scale into `x` and `y`. Returns 0.
    virtual int GetScale(float& x, float& y);
    /// Tint from 0..255 components; each is clamped to 0..255.
    virtual int SetColor(int r, int g, int b);
    /// The tint as 0..255 components (truncated).
    virtual int GetColor(int& r, int& g, int& b);
    /// Opacity factor, clamped to 0..1.
    virtual int SetAlpha(float a);
    /// The opacity factor, 0..1.
    virtual float GetAlpha();
    /// Any blend mode number is stored.
    virtual int SetBlend(int mode);
    /// The blend mode number the picture is drawn with.
    virtual int GetBlend();
    /// Slot in the holding body's rig table, -1 when detached.
    virtual int GetIndex();
    /// The holding body, looked up by `abID`; none when detached.
    virtual Ref<TAdvBody> GetAdvBody();
    /// Draws the picture through the view, tinted and faded relative to the caller's
    /// colour and alpha, turned by the constraint's direction plus `angle` and scaled by
    /// `scaleX`, `scaleY` (both replacing the caller's rotation and scale); restores
    /// every drawing state it changes. A rig without image or mass draws nothing.
    virtual int Draw();
};

}  // namespace pliant
