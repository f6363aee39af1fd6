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
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float red = 1.0f;         ///< tint, 0 .. 1 (component / 255)
    float green = 1.0f;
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

    virtual int SetName(const std::string& newName);
    virtual std::string GetName();
    virtual int SetImage(Ref<TImage> newImage);
    virtual Ref<TImage> GetImage();
    virtual int SetMass(Ref<TMass> newMass);
    virtual Ref<TMass> GetMass();
    virtual int SetConstraint(Ref<TConstraint> newCon);
    virtual Ref<TConstraint> GetConstraint();
    virtual int SetAngle(float degrees);
    virtual float GetAngle();
    /// Drawing scale, stored as given.
    virtual int SetScale(float x, float y);
    virtual int GetScale(float& x, float& y);
    /// Tint from 0..255 components; each is clamped to 0..255.
    virtual int SetColor(int r, int g, int b);
    /// The tint as 0..255 components (truncated).
    virtual int GetColor(int& r, int& g, int& b);
    /// Opacity factor, clamped to 0..1.
    virtual int SetAlpha(float a);
    virtual float GetAlpha();
    /// Any blend mode number is stored.
    virtual int SetBlend(int mode);
    virtual int GetBlend();
    virtual int GetIndex();
    /// The holding body, looked up by `abID`; none when detached.
    virtual Ref<TAdvBody> GetAdvBody();
    /// Draws the picture through the view, tinted and faded relative to the caller's
    /// colour and alpha; restores every drawing state it changes. A rig without image
    /// or mass draws nothing.
    virtual int Draw();
};

}  // namespace pliant
