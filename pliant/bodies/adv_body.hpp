#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include <pliant/bodies/body.hpp>
#include <pliant/bodies/rig.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/platform/image.hpp>
#include <pliant/platform/stream.hpp>

namespace pliant {

class TColEvent;
class TZone;

/// The soft body: a body with four slot tables (masses, constraints, images, rigs).
/// Parts are named by slot. Adding appends, removing leaves a hole (and removes what
/// depends on the removed part), and only the clean-up operations close holes and
/// renumber. Every slot argument is checked: an empty or out-of-range slot makes an
/// operation do nothing and an accessor return 0, 0.0 or "" (out-parameters untouched).
/// Adding never activates: masses and constraints join the simulation through
/// `Activate` or `ConAssign`.
class TAdvBody : public TBody {
public:
    int mIndex = 0;                       ///< mass slots in use, holes included
    std::vector<Ref<TMass>> mArray;       ///< mass slots; an entry is a mass or none
    int cIndex = 0;                       ///< constraint slots in use
    /// Constraint slots; an entry is a constraint or none.
    std::vector<Ref<TConstraint>> cArray;
    int iIndex = 0;                       ///< image slots in use
    std::vector<Ref<TImage>> iArray;      ///< images are shared, never copied
    int rIndex = 0;                       ///< rig slots in use
    /// Rig slots; an entry is a rig or none.
    std::vector<Ref<TRig>> rArray;
    /// Slot in the body registry; -1 once the body has been freed (or when it was
    /// constructed without a current world).
    int aIndex = -1;

    /// The registry of advanced bodies.
    static std::vector<Ref<TAdvBody>> activeArray;
    /// High-water mark of `activeArray`: slots at and past it were never used.
    static int activeCount;
    /// Stack of freed slots of `activeArray`, reused before new ones; its first
    /// `freeCount` entries are valid.
    static std::vector<int> freeArray;
    /// Number of valid entries in `freeArray`.
    static int freeCount;

    /// An empty body, registered in the body registry (needs a current world).
    static Ref<TAdvBody> New();

    // --- Files (.plb) ---------------------------------------------------------------

    /// Reads a body from a path or an address ("incbin::NAME"); activates it when
    /// `activate` is not 0. None when the source cannot be opened or does not hold a
    /// consistent body (no body is then left registered), also when its pictures
    /// together hold more pixels than one picture may (TImage::MAX_PIXELS). A read
    /// error (data ending early) reaches the caller as StreamReadError, the partial
    /// body freed first. A refusal of either kind leaves the automatic groups, the
    /// image loader's mask colour and the body registry as they were; LastError says
    /// why a load was refused.
    static Ref<TAdvBody> Load(const std::string& source, int activate);
    /// The same from the current position of an open stream, which stays open and is
    /// left right after the body. Separate picture files cannot be found from a
    /// stream: a body that needs them is refused.
    static Ref<TAdvBody> Load(Ref<TStream> source, int activate);

    /// Number of registered bodies.
    static int CountAll();
    /// Calls `fn` for every registered body in slot order; its results are ignored.
    static int ApplyToAll(const std::function<int(Ref<TAdvBody>)>& fn);
    /// The body registered in `slot`, or none (any slot number is safe).
    static Ref<TAdvBody> AtSlot(int slot);

    /// Writes the body to `target` (".plb" is appended when it has no extension; a
    /// path that names a folder or ends in a separator is refused). `embed` puts the
    /// pictures inside the file, otherwise each goes to base + "_img" + slot + ".png"
    /// beside it; `backup` keeps the replaced file as target + ".bak". Every file is
    /// written in full beside its target, and all are renamed into place together, or
    /// none. Returns 0 when written; -1 when the save could not be completed (an empty
    /// path, a folder, an unwritable place, no room for the backup), and then no file
    /// was changed and no backup made; LastError says why.
    virtual int Save(const std::string& target, int backup, int embed);
    /// Writes the body at the current position of an open stream, pictures inside;
    /// the stream stays open. Returns 0, or -1 when the stream took not all of it.
    virtual int Save(Ref<TStream> target, int backup, int embed);

    // --- Whole body -----------------------------------------------------------------

    /// An independent copy with the same slots, sharing only the images; each negative
    /// collision group becomes a fresh automatic group. Activated when `activate` != 0.
    virtual Ref<TAdvBody> Copy(int activate);
    /// Closes the holes of all four tables (masses, constraints, rigs, images).
    virtual int CleanIndex();
    /// Assigns every constraint to this body, which makes it and its masses active.
    virtual int Activate();
    /// Takes every constraint (and the masses only they kept) out of the simulation.
    virtual int DeActivate();
    /// Empties every table, deactivating everything, and leaves the body registry.
    /// The counts stay. A second call does nothing.
    int Free() override;
    /// Draws the rigs in slot order, higher slots over lower ones.
    virtual int Draw();
    /// Pushes every mass (frozen ones stay): the push becomes velocity.
    virtual int Move(float dx, float dy);
    /// Shifts every mass, frozen ones too, keeping velocities.
    virtual int Translate(float dx, float dy);
    /// Places the reference mass (lowest occupied slot) at (x, y) and the others at
    /// their offsets from it, all at rest.
    virtual int Position(float x, float y);
    /// The reference mass's position; untouched for a body without masses.
    virtual int GetPosition(float& x, float& y);
    /// The reference mass's x (lowest occupied mass slot); 0 for a body without masses.
    virtual float GetX();
    /// The reference mass's y; 0 for a body without masses.
    virtual float GetY();
    /// Turns the body about its reference mass until its first constraint points at
    /// `degrees`; every mass ends at rest.
    virtual int Rotate(float degrees);
    /// Direction of the lowest occupied constraint slot, -180 .. 180; 0 without any.
    virtual float GetRotation();
    /// Turns the body by `degrees` with pushes: the turn becomes angular velocity and
    /// frozen masses stay.
    virtual int Spin(float degrees);
    /// Turns the body by `degrees` rigidly, frozen masses too, keeping velocities.
    virtual int Turn(float degrees);
    /// Freezes every mass in place (`TMass::Freeze`).
    virtual int Freeze();
    /// Releases every mass at rest (`TMass::Thaw`).
    virtual int Thaw();
    /// A new list of the masses in the occupied mass slots, in slot order.
    std::vector<Ref<TMass>> GetMasses() override;
    /// The queued events between a mass of this body and a mass of `other`, in slot
    /// order; an empty list when there are none.
    virtual std::list<Ref<TColEvent>> CollideAdvBody(Ref<TAdvBody> other);
    /// The queued events between a mass of this body and `zone`; empty when none.
    virtual std::list<Ref<TColEvent>> CollideZone(Ref<TZone> zone);
    /// The queued events between a mass of this body and the world bounds.
    virtual std::list<Ref<TColEvent>> CollideBounds();

    // --- Mass table -----------------------------------------------------------------

    /// Creates a mass (as TMass::Create) in a new slot and returns the slot.
    virtual int MassAdd(float x, float y, float mass, float radius, float friction, int group);
    /// Removes the mass and the rigs and constraints that use it.
    virtual int MassRemove(int slot);
    /// Highest slot in use, holes included; -1 when none.
    virtual int MassMaxIndex();
    /// Number of mass slots, holes included: `MassMaxIndex() + 1` (0 when none), so that
    /// `for (int s = 0; s < MassSlotCount(); ++s)` reaches the last one.
    virtual int MassSlotCount();
    /// Exchanges two slots (either may be empty) and renumbers; nothing when either is
    /// outside 0 .. count - 1. The same holds for the other tables.
    virtual int MassSwapIndex(int a, int b);
    /// Closes the holes keeping order; held slot numbers are stale afterwards.
    virtual int MassCleanIndex();
    /// 1 when the slot holds a mass, else 0.
    virtual int MassExists(int slot);
    /// The mass in `slot`, or none.
    virtual Ref<TMass> MassGet(int slot);
    // The mass accessors call the TMass method named without "Mass" on the slot's mass.
    /// Sets the mass's free label.
    virtual int MassSetName(int slot, const std::string& name);
    /// The mass's free label; "" for an empty slot.
    virtual std::string MassGetName(int slot);
    /// Pushes the mass by (x, y) world units, which also become velocity (not when frozen).
    virtual int MassMove(int slot, float x, float y);
    /// Shifts the mass by (x, y) world units, frozen or not, keeping its velocity.
    virtual int MassTranslate(int slot, float x, float y);
    /// Places the mass at rest at world point (x, y).
    virtual int MassPosition(int slot, float x, float y);
    /// The mass's x in world units; 0 for an empty slot.
    virtual float MassGetPositionX(int slot);
    /// The mass's y in world units; 0 for an empty slot.
    virtual float MassGetPositionY(int slot);
    /// The mass's x (same as `MassGetPositionX`).
    virtual float MassGetX(int slot);
    /// The mass's y (same as `MassGetPositionY`).
    virtual float MassGetY(int slot);
    /// Writes the mass's position into `x` and `y`; untouched for an empty slot.
    virtual int MassGetPosition(int slot, float& x, float& y);
    /// Sets the mass's weight, stored as given.
    virtual int MassSetMass(int slot, float value);
    /// Sets the mass's radius in world units, stored as given.
    virtual int MassSetRadius(int slot, float value);
    /// Sets the mass's friction, clamped to 0..1.
    virtual int MassSetFriction(int slot, float value);
    /// The mass's weight; 0 for an empty slot.
    virtual float MassGetMass(int slot);
    /// The mass's radius in world units; 0 for an empty slot.
    virtual float MassGetRadius(int slot);
    /// The mass's friction, 0..1; 0 for an empty slot.
    virtual float MassGetFriction(int slot);
    /// Freezes the mass where it is.
    virtual int MassFreeze(int slot);
    /// Releases the frozen mass at rest.
    virtual int MassThaw(int slot);
    /// 1 when the mass is frozen; 0 when not, or for an empty slot.
    virtual int MassIsFrozen(int slot);
    /// Sets the mass's velocity in world units per step (ignored when frozen).
    virtual int MassSetVelocity(int slot, float x, float y);
    /// Adds (x, y) world units per step to the mass's velocity (ignored when frozen).
    virtual int MassAddVelocity(int slot, float x, float y);
    /// The mass's x velocity in world units per step; 0 for an empty slot.
    virtual float MassGetVelocityX(int slot);
    /// The mass's y velocity in world units per step; 0 for an empty slot.
    virtual float MassGetVelocityY(int slot);
    /// The mass's x velocity (same as `MassGetVelocityX`).
    virtual float MassGetVX(int slot);
    /// The mass's y velocity (same as `MassGetVelocityY`).
    virtual float MassGetVY(int slot);
    /// The mass's speed in world units per step; 0 for an empty slot.
    virtual float MassGetVelocity(int slot);
    /// The mass's collision group, truncated toward zero; 0 for an empty slot.
    virtual int MassGetColGroup(int slot);
    /// -1 takes the next automatic group.
    virtual int MassSetColGroup(int slot, int group);
    /// 1 when the mass is simulated (holds activation references); else 0.
    virtual int MassIsActive(int slot);
    /// Draws the mass as a circle through the view (`TMass::Draw`).
    virtual int MassDraw(int slot);
    /// Draws every mass in slot order.
    virtual int MassDrawAll();

    // --- Constraint table -----------------------------------------------------------

    /// Joins every pair of occupied mass slots i < j, in the order (0,1), (0,2), ...,
    /// (1,2), ..., at their current distance. Existing constraints are not looked at.
    virtual int ConAddAll(float stiffness);
    /// Creates a constraint (as TConstraint::Create) between two mass slots; -1 when a
    /// slot is empty or both are the same. The new constraint is not active.
    virtual int ConAdd(int mass1, int mass2, float restLength, float stiffness);
    /// Removes the constraint, its rigs, and its activation by this body.
    virtual int ConRemove(int slot);
    /// Highest constraint slot in use, holes included; -1 when none.
    virtual int ConMaxIndex();
    /// Number of constraint slots, holes included: `ConMaxIndex() + 1` (0 when none), so that
    /// `for (int s = 0; s < ConSlotCount(); ++s)` reaches the last one.
    virtual int ConSlotCount();
    /// Exchanges two constraint slots and renumbers, as `MassSwapIndex`.
    virtual int ConSwapIndex(int a, int b);
    /// Closes the holes of the constraint table keeping order; held slot numbers are stale
    /// afterwards.
    virtual int ConCleanIndex();
    /// 1 when the slot holds a constraint, else 0.
    virtual int ConExists(int slot);
    /// The constraint in `slot`, or none.
    virtual Ref<TConstraint> ConGet(int slot);
    // The constraint accessors call the TConstraint method named without "Con".
    /// Sets the constraint's free label.
    virtual int ConSetName(int slot, const std::string& name);
    /// The constraint's free label; "" for an empty slot.
    virtual std::string ConGetName(int slot);
    /// Assigns the constraint to this body (activates it), once.
    virtual int ConAssign(int slot);
    /// Takes back this body's assignment of the constraint.
    virtual int ConFree(int slot);
    /// Mass slot of the constraint's first mass.
    virtual int ConGetMass1(int slot);
    /// Mass slot of the constraint's second mass.
    virtual int ConGetMass2(int slot);
    /// Sets the rest length in world units; 0 or less takes the masses' current distance.
    virtual int ConSetRestLength(int slot, float value);
    /// Sets the stiffness, clamped to 0..1.
    virtual int ConSetStiffness(int slot, float value);
    /// The rest length in world units; 0 for an empty slot.
    virtual float ConGetRestLength(int slot);
    /// The stiffness; 0 for an empty slot.
    virtual float ConGetStiffness(int slot);
    /// Direction from the first mass to the second, degrees in -180..180; 0 for an empty slot.
    virtual float ConGetAngle(int slot);
    /// Current distance between the masses in world units; 0 for an empty slot.
    virtual float ConGetLength(int slot);
    /// Current length over rest length; 0 for an empty slot.
    virtual float ConGetStress(int slot);
    /// Draws the constraint as a line through the view (`TConstraint::Draw`).
    virtual int ConDraw(int slot);
    /// Draws every constraint in slot order.
    virtual int ConDrawAll();

    // --- Rig table ------------------------------------------------------------------

    /// Creates a rig of image slot, mass slot and constraint slot (negative: none; an
    /// empty slot also gives none); -1 when the image or mass slot is empty.
    virtual int RigAdd(int image, int mass, int con, float angle);
    /// Detaches the rig (`abID` -1) and empties its slot.
    virtual int RigRemove(int slot);
    /// Highest rig slot in use, holes included; -1 when none.
    virtual int RigMaxIndex();
    /// Number of rig slots, holes included: `RigMaxIndex() + 1` (0 when none), so that
    /// `for (int s = 0; s < RigSlotCount(); ++s)` reaches the last one.
    virtual int RigSlotCount();
    /// Exchanges two rig slots and renumbers, as `MassSwapIndex`.
    virtual int RigSwapIndex(int a, int b);
    /// Closes the holes of the rig table keeping order; held slot numbers are stale afterwards.
    virtual int RigCleanIndex();
    /// 1 when the slot holds a rig, else 0.
    virtual int RigExists(int slot);
    /// The rig in `slot`, or none.
    virtual Ref<TRig> RigGet(int slot);
    // The rig accessors call the TRig method named without "Rig"; images, masses and
    // constraints are named by their slots in this body.
    /// Sets the rig's free label.
    virtual int RigSetName(int slot, const std::string& name);
    /// The rig's free label; "" for an empty slot.
    virtual std::string RigGetName(int slot);
    /// Acts only when both the rig slot and the image slot are occupied.
    virtual int RigSetImage(int slot, int image);
    /// The lowest image slot holding the rig's image; -1 when no slot holds it.
    virtual int RigGetImage(int slot);
    /// Acts only when both the rig slot and the mass slot are occupied.
    virtual int RigSetMass(int slot, int mass);
    /// The `index` of the rig's mass (its slot in the body holding it); 0 for an empty
    /// slot or a rig without mass.
    virtual int RigGetMass(int slot);
    /// -1 (or an empty slot) takes the constraint away.
    virtual int RigSetConstraint(int slot, int con);
    /// The rig's constraint slot; -1 when it has none.
    virtual int RigGetConstraint(int slot);
    /// Sets the degrees added to the rig's constraint direction (or used alone).
    virtual int RigSetAngle(int slot, float degrees);
    /// The rig's angle in degrees; 0 for an empty slot.
    virtual float RigGetAngle(int slot);
    /// Sets the rig's drawing scale, stored as given.
    virtual int RigSetScale(int slot, float x, float y);
    /// Writes the rig's drawing scale into `x` and `y`; untouched for an empty slot.
    virtual int RigGetScale(int slot, float& x, float& y);
    /// Sets the rig's tint from 0..255 components, each clamped.
    virtual int RigSetColor(int slot, int r, int g, int b);
    /// Writes the rig's tint as 0..255 components (truncated); untouched for an empty slot.
    virtual int RigGetColor(int slot, int& r, int& g, int& b);
    /// Sets the rig's opacity factor, clamped to 0..1.
    virtual int RigSetAlpha(int slot, float alpha);
    /// The rig's opacity factor, 0..1; 0 for an empty slot.
    virtual float RigGetAlpha(int slot);
    /// Sets the rig's blend mode number (stored as given).
    virtual int RigSetBlend(int slot, int mode);
    /// The rig's blend mode number; 0 for an empty slot.
    virtual int RigGetBlend(int slot);
    /// Draws the rig's picture through the view (`TRig::Draw`).
    virtual int RigDraw(int slot);

    // --- Image table ----------------------------------------------------------------

    /// Stores the image itself (shared); -1 for none.
    virtual int ImageAdd(Ref<TImage> image);
    /// Loads a picture from a path or address with the default flags (3); -1 when it
    /// cannot be loaded.
    virtual int ImageAdd(const std::string& source);
    /// Loads a picture from the current position of a stream; -1 when it cannot.
    virtual int ImageAdd(Ref<TStream> source);
    /// Removes the rigs drawing the slot's image, then empties the slot.
    virtual int ImageRemove(int slot);
    /// Highest image slot in use, holes included; -1 when none.
    virtual int ImageMaxIndex();
    /// Number of image slots, holes included: `ImageMaxIndex() + 1` (0 when none), so that
    /// `for (int s = 0; s < ImageSlotCount(); ++s)` reaches the last one.
    virtual int ImageSlotCount();
    /// Exchanges two image slots (rigs keep their pictures); nothing when either is
    /// outside 0 .. count - 1.
    virtual int ImageSwapIndex(int a, int b);
    /// Puts a new image into a slot below the count (empty or not), switching the
    /// rigs that drew the old one. 1 when done, 0 when no image could be made or the
    /// slot is out of range.
    virtual int ImageReplace(int slot, Ref<TImage> image);
    /// The same with a picture loaded from a path or address (flags 3).
    virtual int ImageReplace(int slot, const std::string& source);
    /// The same with a picture loaded from the current position of a stream; 0 for none.
    virtual int ImageReplace(int slot, Ref<TStream> source);
    /// Closes the holes of the image table keeping order; held slot numbers are stale
    /// afterwards.
    virtual int ImageCleanIndex();
    /// 1 when the slot holds an image, else 0.
    virtual int ImageExists(int slot);
    /// The image in `slot`, or none.
    virtual Ref<TImage> ImageGet(int slot);

protected:
    /// An empty advanced body; snapshots restore it through the body registry.
    TAdvBody() : TBody(Unlisted{}) {}

private:
    /// Removes, in slot order, every rig for which `uses(rig)` holds.
    template <class Pred>
    void RemoveRigsWhere(Pred uses) {
        // Slots beyond the array's end are empty.
        for (int r = 0; r < rIndex && static_cast<std::size_t>(r) < rArray.size(); ++r) {
            Ref<TRig> rig = RigGet(r);
            if (rig && uses(*rig)) RigRemove(r);
        }
    }
    /// The lowest image slot holding `image`, or -1.
    int ImageSlotOf(const Ref<TImage>& image) const;
};

}  // namespace pliant
