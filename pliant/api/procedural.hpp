#pragma once
// Every public operation of the object types as a free function. Each one is a single
// call: it hands its arguments to one member unchanged (out-parameters as references,
// callbacks as the member's std::function) and returns the member's result. A function
// for a method takes the object first and calls the method virtually, so overrides run
// (BodyFree on an advanced body runs the advanced body's Free). Nothing is checked
// here: a function fails exactly as its member does.

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/body.hpp>
#include <pliant/bodies/rig.hpp>
#include <pliant/core/constraint.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/events/col_event.hpp>
#include <pliant/platform/image.hpp>
#include <pliant/platform/object.hpp>
#include <pliant/platform/stream.hpp>
#include <pliant/zones/zone.hpp>

namespace pliant {

/// @name Physics
/// The type-level functions of TPhysics; all but PhysicsCreate need a current world.
/// @{

/// Makes a new current world with bounds (0, 0)-(width, height), gravity in world units per
/// step per step (vertical first) and `iterations` relaxations per step (TPhysics::Create).
inline Ref<TPhysics> PhysicsCreate(float width, float height, float gravityY, float gravityX, int iterations) { return TPhysics::Create(width, height, gravityY, gravityX, iterations); }
/// Advances the current world by one step; hooks see every contact (TPhysics::Update).
inline int PhysicsUpdate() { return TPhysics::Update(); }
/// Empties the mass, constraint and zone registries and leaves no current world
/// (TPhysics::Free).
inline int PhysicsFree() { return TPhysics::Free(); }
/// Sets gravity in world units per step per step, horizontal then vertical
/// (TPhysics::SetGravity).
inline int PhysicsSetGravity(float x, float y) { return TPhysics::SetGravity(x, y); }
/// Sets the relaxation iterations per step; 0 or less lets masses fly freely
/// (TPhysics::SetIterations).
inline int PhysicsSetIterations(int n) { return TPhysics::SetIterations(n); }
/// Sets the world bounds from two corners in any order (TPhysics::SetBounds).
inline int PhysicsSetBounds(float x1, float y1, float x2, float y2) { return TPhysics::SetBounds(x1, y1, x2, y2); }
/// Writes the bounds' minX, minY, maxX, maxY; untouched without a world
/// (TPhysics::GetBounds).
inline int PhysicsGetBounds(float& minX, float& minY, float& maxX, float& maxY) { return TPhysics::GetBounds(minX, minY, maxX, maxY); }
/// Sets the friction of the bounds, averaged with a sliding mass's own
/// (TPhysics::SetFriction).
inline int PhysicsSetFriction(float f) { return TPhysics::SetFriction(f); }
/// Non-zero: masses collide through the grid; 0: every pair is tested
/// (TPhysics::UseShiftedGrid).
inline int PhysicsUseShiftedGrid(int flag) { return TPhysics::UseShiftedGrid(flag); }
/// Sets the grid's cells per side, clamped to 8 .. TPhysics::MAX_GRID, fitted to the bounds
/// (TPhysics::SetGridSize).
inline int PhysicsSetGridSize(int n) { return TPhysics::SetGridSize(n); }
/// Centres the view on world point (x, y) (TPhysics::SetDrawCoords).
inline int PhysicsSetDrawCoords(float x, float y) { return TPhysics::SetDrawCoords(x, y); }
/// Sets the view zoom in window pixels per world unit (TPhysics::SetDrawZoom).
inline int PhysicsSetDrawZoom(float zoom) { return TPhysics::SetDrawZoom(zoom); }
/// Sets the view rotation in degrees, clockwise on screen (TPhysics::SetDrawRotation).
inline int PhysicsSetDrawRotation(float degrees) { return TPhysics::SetDrawRotation(degrees); }
/// Recomputes the view from its settings and the current graphics size
/// (TPhysics::UpdateTransform).
inline int PhysicsUpdateTransform() { return TPhysics::UpdateTransform(); }
/// World x under the mouse; 0 without a world (TPhysics::MouseX).
inline float PhysicsMouseX() { return TPhysics::MouseX(); }
/// World y under the mouse; 0 without a world (TPhysics::MouseY).
inline float PhysicsMouseY() { return TPhysics::MouseY(); }
/// World x of window point (x, y); 0 without a world (TPhysics::SimX).
inline float PhysicsSimX(float x, float y) { return TPhysics::SimX(x, y); }
/// World y of window point (x, y); 0 without a world (TPhysics::SimY).
inline float PhysicsSimY(float x, float y) { return TPhysics::SimY(x, y); }
/// Draws `image` with its handle at world point (x, y), zoomed and turned with the view
/// (TPhysics::DrawImage).
inline int PhysicsDrawImage(Ref<TImage> image, float x, float y, int frame) { return TPhysics::DrawImage(std::move(image), x, y, frame); }
/// Draws the polygon `xy` (world units, relative to world point (x, y)) through the view
/// (TPhysics::DrawPoly).
inline int PhysicsDrawPoly(const std::vector<float>& xy, float x, float y) { return TPhysics::DrawPoly(xy, x, y); }
/// Draws a line between two world points through the view (TPhysics::DrawLine).
inline int PhysicsDrawLine(float x1, float y1, float x2, float y2) { return TPhysics::DrawLine(x1, y1, x2, y2); }
/// Draws an oval inside a world rectangle through the view (TPhysics::DrawOval).
inline int PhysicsDrawOval(float x, float y, float w, float h) { return TPhysics::DrawOval(x, y, w, h); }
/// Draws a world rectangle through the view (TPhysics::DrawRect).
inline int PhysicsDrawRect(float x, float y, float w, float h) { return TPhysics::DrawRect(x, y, w, h); }
/// Window x of world point (x, y); 0 without a world (TPhysics::ScreenX).
inline float PhysicsScreenX(float x, float y) { return TPhysics::ScreenX(x, y); }
/// Window y of world point (x, y); 0 without a world (TPhysics::ScreenY).
inline float PhysicsScreenY(float x, float y) { return TPhysics::ScreenY(x, y); }
/// @}

/// @name PointMass
/// TMass's creator, registry walk and methods.
/// @{

/// A new inactive mass at rest at (x, y); friction clamped to 0..1, group -1 takes a fresh
/// automatic group (TMass::Create).
inline Ref<TMass> PointMassCreate(float x, float y, float mass, float radius, float friction, int group) { return TMass::Create(x, y, mass, radius, friction, group); }
/// Number of active masses (TMass::CountActive).
inline int PointMassCountActive() { return TMass::CountActive(); }
/// Calls `fn` for every active mass in slot order (TMass::ApplyToActive).
inline int PointMassApplyToActive(const std::function<int(Ref<TMass>)>& fn) { return TMass::ApplyToActive(fn); }
/// An inactive copy of `mass`, held by no body (TMass::Copy).
inline Ref<TMass> PointMassCopy(const Ref<TMass>& mass) { return mass->Copy(); }
/// Sets the mass's free label (TMass::SetName).
inline int PointMassSetName(const Ref<TMass>& mass, const std::string& name) { return mass->SetName(name); }
/// The mass's free label (TMass::GetName).
inline std::string PointMassGetName(const Ref<TMass>& mass) { return mass->GetName(); }
/// Pushes the mass by (dx, dy) world units, which also become velocity; a frozen mass stays
/// (TMass::Move).
inline int PointMassMove(const Ref<TMass>& mass, float dx, float dy) { return mass->Move(dx, dy); }
/// Shifts the mass by (dx, dy) world units, frozen or not, keeping its velocity
/// (TMass::Translate).
inline int PointMassTranslate(const Ref<TMass>& mass, float dx, float dy) { return mass->Translate(dx, dy); }
/// Places the mass at rest at world point (x, y) (TMass::Position).
inline int PointMassPosition(const Ref<TMass>& mass, float x, float y) { return mass->Position(x, y); }
/// The mass's x in world units (TMass::GetPositionX).
inline float PointMassGetPositionX(const Ref<TMass>& mass) { return mass->GetPositionX(); }
/// The mass's y in world units (TMass::GetPositionY).
inline float PointMassGetPositionY(const Ref<TMass>& mass) { return mass->GetPositionY(); }
/// Writes the mass's position into `x` and `y` (TMass::GetPosition).
inline int PointMassGetPosition(const Ref<TMass>& mass, float& x, float& y) { return mass->GetPosition(x, y); }
/// The mass's x in world units (TMass::GetX).
inline float PointMassGetX(const Ref<TMass>& mass) { return mass->GetX(); }
/// The mass's y in world units (TMass::GetY).
inline float PointMassGetY(const Ref<TMass>& mass) { return mass->GetY(); }
/// Sets the mass's weight, stored as given (TMass::SetMass).
inline int PointMassSetMass(const Ref<TMass>& mass, float m) { return mass->SetMass(m); }
/// The mass's weight (TMass::GetMass).
inline float PointMassGetMass(const Ref<TMass>& mass) { return mass->GetMass(); }
/// Sets the mass's radius in world units, stored as given (TMass::SetRadius).
inline int PointMassSetRadius(const Ref<TMass>& mass, float r) { return mass->SetRadius(r); }
/// The mass's radius in world units (TMass::GetRadius).
inline float PointMassGetRadius(const Ref<TMass>& mass) { return mass->GetRadius(); }
/// Sets the mass's friction, clamped to 0..1 (TMass::SetFriction).
inline int PointMassSetFriction(const Ref<TMass>& mass, float f) { return mass->SetFriction(f); }
/// The mass's friction, 0..1 (TMass::GetFriction).
inline float PointMassGetFriction(const Ref<TMass>& mass) { return mass->GetFriction(); }
/// Stops the mass where it is (TMass::Freeze).
inline int PointMassFreeze(const Ref<TMass>& mass) { return mass->Freeze(); }
/// Releases a frozen mass at rest (TMass::Thaw).
inline int PointMassThaw(const Ref<TMass>& mass) { return mass->Thaw(); }
/// 1 when the mass is frozen, else 0 (TMass::IsFrozen).
inline int PointMassIsFrozen(const Ref<TMass>& mass) { return mass->IsFrozen(); }
/// Sets the velocity in world units per step; ignored when frozen (TMass::SetVelocity).
inline int PointMassSetVelocity(const Ref<TMass>& mass, float vx, float vy) { return mass->SetVelocity(vx, vy); }
/// Adds to the velocity in world units per step; ignored when frozen (TMass::AddVelocity).
inline int PointMassAddVelocity(const Ref<TMass>& mass, float vx, float vy) { return mass->AddVelocity(vx, vy); }
/// The x velocity in world units per step (TMass::GetVelocityX).
inline float PointMassGetVelocityX(const Ref<TMass>& mass) { return mass->GetVelocityX(); }
/// The y velocity in world units per step (TMass::GetVelocityY).
inline float PointMassGetVelocityY(const Ref<TMass>& mass) { return mass->GetVelocityY(); }
/// The x velocity in world units per step (TMass::GetVX).
inline float PointMassGetVX(const Ref<TMass>& mass) { return mass->GetVX(); }
/// The y velocity in world units per step (TMass::GetVY).
inline float PointMassGetVY(const Ref<TMass>& mass) { return mass->GetVY(); }
/// The speed in world units per step (TMass::GetVelocity).
inline float PointMassGetVelocity(const Ref<TMass>& mass) { return mass->GetVelocity(); }
/// The mass's collision group, truncated toward zero (TMass::GetColGroup).
inline int PointMassGetColGroup(const Ref<TMass>& mass) { return mass->GetColGroup(); }
/// Sets the collision group; -1 takes a fresh automatic group, 0 collides with nothing
/// (TMass::SetColGroup).
inline int PointMassSetColGroup(const Ref<TMass>& mass, int group) { return mass->SetColGroup(group); }
/// 1 while the mass is simulated, else 0 (TMass::IsActive).
inline int PointMassIsActive(const Ref<TMass>& mass) { return mass->IsActive(); }
/// The mass's slot in its advanced body, -1 when none (TMass::GetIndex).
inline int PointMassGetIndex(const Ref<TMass>& mass) { return mass->GetIndex(); }
/// The advanced body holding the mass, or none (TMass::GetAdvBody).
inline Ref<TAdvBody> PointMassGetAdvBody(const Ref<TMass>& mass) { return mass->GetAdvBody(); }
/// Draws the mass as a circle through the view (TMass::Draw).
inline int PointMassDraw(const Ref<TMass>& mass) { return mass->Draw(); }
/// Stores a value of the program's own on the mass; null takes it away (TObject::SetUserData).
inline int PointMassSetUserData(const Ref<TMass>& mass, void* data) { return mass->SetUserData(data); }
/// The value last stored on the mass, or null (TObject::GetUserData).
inline void* PointMassGetUserData(const Ref<TMass>& mass) { return mass->GetUserData(); }
/// @}

/// @name Constraint
/// TConstraint's creator, registry walk and methods.
/// @{

/// A new inactive constraint between two masses; a rest length of 0 or less takes their
/// current distance (TConstraint::Create).
inline Ref<TConstraint> ConstraintCreate(Ref<TMass> first, Ref<TMass> second, float restLength, float stiffness) { return TConstraint::Create(std::move(first), std::move(second), restLength, stiffness); }
/// Number of active constraints (TConstraint::CountActive).
inline int ConstraintCountActive() { return TConstraint::CountActive(); }
/// Calls `fn` for every active constraint in slot order (TConstraint::ApplyToActive).
inline int ConstraintApplyToActive(const std::function<int(Ref<TConstraint>)>& fn) { return TConstraint::ApplyToActive(fn); }
/// Sets the constraint's free label (TConstraint::SetName).
inline int ConstraintSetName(const Ref<TConstraint>& constraint, const std::string& name) { return constraint->SetName(name); }
/// The constraint's free label (TConstraint::GetName).
inline std::string ConstraintGetName(const Ref<TConstraint>& constraint) { return constraint->GetName(); }
/// Lists the constraint in `body` and activates it, once per body (TConstraint::Assign).
inline int ConstraintAssign(const Ref<TConstraint>& constraint, Ref<TBody> body) { return constraint->Assign(std::move(body)); }
/// Takes back `body`'s assignment of the constraint (TConstraint::Free).
inline int ConstraintFree(const Ref<TConstraint>& constraint, Ref<TBody> body) { return constraint->Free(std::move(body)); }
/// The first mass, or none (TConstraint::GetMass1).
inline Ref<TMass> ConstraintGetMass1(const Ref<TConstraint>& constraint) { return constraint->GetMass1(); }
/// The second mass, or none (TConstraint::GetMass2).
inline Ref<TMass> ConstraintGetMass2(const Ref<TConstraint>& constraint) { return constraint->GetMass2(); }
/// Sets the rest length in world units; 0 or less takes the current distance
/// (TConstraint::SetRestLength).
inline int ConstraintSetRestLength(const Ref<TConstraint>& constraint, float length) { return constraint->SetRestLength(length); }
/// The rest length in world units (TConstraint::GetRestLength).
inline float ConstraintGetRestLength(const Ref<TConstraint>& constraint) { return constraint->GetRestLength(); }
/// Sets the stiffness, clamped to 0..1 (TConstraint::SetStiffness).
inline int ConstraintSetStiffness(const Ref<TConstraint>& constraint, float k) { return constraint->SetStiffness(k); }
/// The stiffness (TConstraint::GetStiffness).
inline float ConstraintGetStiffness(const Ref<TConstraint>& constraint) { return constraint->GetStiffness(); }
/// Direction from the first mass to the second, degrees in -180..180
/// (TConstraint::GetAngle).
inline float ConstraintGetAngle(const Ref<TConstraint>& constraint) { return constraint->GetAngle(); }
/// Current distance between the masses in world units (TConstraint::GetLength).
inline float ConstraintGetLength(const Ref<TConstraint>& constraint) { return constraint->GetLength(); }
/// Current length over rest length (TConstraint::GetStress).
inline float ConstraintGetStress(const Ref<TConstraint>& constraint) { return constraint->GetStress(); }
/// 1 while the constraint is relaxed by the step, else 0 (TConstraint::IsActive).
inline int ConstraintIsActive(const Ref<TConstraint>& constraint) { return constraint->IsActive(); }
/// The constraint's slot in its advanced body, -1 when none (TConstraint::GetIndex).
inline int ConstraintGetIndex(const Ref<TConstraint>& constraint) { return constraint->GetIndex(); }
/// The advanced body holding the constraint, or none (TConstraint::GetAdvBody).
inline Ref<TAdvBody> ConstraintGetAdvBody(const Ref<TConstraint>& constraint) { return constraint->GetAdvBody(); }
/// Draws the constraint as a line through the view (TConstraint::Draw).
inline int ConstraintDraw(const Ref<TConstraint>& constraint) { return constraint->Draw(); }
/// Stores a value of the program's own on the constraint; null takes it away (TObject::SetUserData).
inline int ConstraintSetUserData(const Ref<TConstraint>& constraint, void* data) { return constraint->SetUserData(data); }
/// The value last stored on the constraint, or null (TObject::GetUserData).
inline void* ConstraintGetUserData(const Ref<TConstraint>& constraint) { return constraint->GetUserData(); }
/// @}

/// @name Body
/// TBody's constructor and methods; they accept any body, advanced ones included.
/// @{

/// BodyNew: a new empty body named "Body".
inline Ref<TBody> BodyNew() { return TBody::New(); }
/// Sets the body's free label (TBody::SetName).
inline int BodySetName(const Ref<TBody>& body, const std::string& name) { return body->SetName(name); }
/// The body's free label (TBody::GetName).
inline std::string BodyGetName(const Ref<TBody>& body) { return body->GetName(); }
/// A new list of the assigned constraints in assignment order (TBody::GetConstraints).
inline std::list<Ref<TConstraint>> BodyGetConstraints(const Ref<TBody>& body) { return body->GetConstraints(); }
/// Frees the body: for an advanced body its tables and registry slot, else its assignments
/// (TBody::Free, TAdvBody::Free).
inline int BodyFree(const Ref<TBody>& body) { return body->Free(); }
/// Gives back the assignments of every listed constraint and empties the list
/// (TBody::Clear).
inline int BodyClear(const Ref<TBody>& body) { return body->Clear(); }
/// A new list of the body's masses: each mass of its constraints once, or an advanced
/// body's mass slots (TBody::GetMasses).
inline std::vector<Ref<TMass>> BodyGetMasses(const Ref<TBody>& body) { return body->GetMasses(); }
/// The centre of mass, each mass counted by its weight (TBody::GetCenterOfMass).
inline int BodyGetCenterOfMass(const Ref<TBody>& body, float& x, float& y) { return body->GetCenterOfMass(x, y); }
/// The velocity of the centre of mass in world units per step (TBody::GetLinearVelocity).
inline int BodyGetLinearVelocity(const Ref<TBody>& body, float& vx, float& vy) { return body->GetLinearVelocity(vx, vy); }
/// The masses' turn about the centre of mass in the last step, degrees per step
/// (TBody::GetAngularVelocity).
inline float BodyGetAngularVelocity(const Ref<TBody>& body) { return body->GetAngularVelocity(); }
/// Changes the centre's velocity by (jx, jy) over the body's weight (TBody::ApplyImpulse).
inline int BodyApplyImpulse(const Ref<TBody>& body, float jx, float jy) { return body->ApplyImpulse(jx, jy); }
/// A force acting over the coming step: the velocity gains (fx, fy) over the body's weight
/// (TBody::ApplyForce).
inline int BodyApplyForce(const Ref<TBody>& body, float fx, float fy) { return body->ApplyForce(fx, fy); }
/// Stores a value of the program's own on the body; null takes it away (TObject::SetUserData).
inline int BodySetUserData(const Ref<TBody>& body, void* data) { return body->SetUserData(data); }
/// The value last stored on the body, or null (TObject::GetUserData).
inline void* BodyGetUserData(const Ref<TBody>& body) { return body->GetUserData(); }
/// @}

/// @name AdvBody
/// TAdvBody's constructor, loader, registry walk and methods; parts are named by their
/// slot in the body's tables.
/// @{

/// A new empty body, registered (needs a current world) (TAdvBody::New).
inline Ref<TAdvBody> AdvBodyNew() { return TAdvBody::New(); }
/// Reads a body from a path or address, activated when `activate` != 0; none when it cannot
/// (TAdvBody::Load).
inline Ref<TAdvBody> AdvBodyLoad(const std::string& source, int activate) { return TAdvBody::Load(source, activate); }
/// Reads a body from the current position of an open stream, which stays open; none when it
/// cannot (TAdvBody::Load).
inline Ref<TAdvBody> AdvBodyLoad(Ref<TStream> source, int activate) { return TAdvBody::Load(std::move(source), activate); }
/// Number of registered advanced bodies (TAdvBody::CountAll).
inline int AdvBodyCountAll() { return TAdvBody::CountAll(); }
/// Calls `fn` for every registered body in slot order (TAdvBody::ApplyToAll).
inline int AdvBodyApplyToAll(const std::function<int(Ref<TAdvBody>)>& fn) { return TAdvBody::ApplyToAll(fn); }
/// AdvBodySave: Save with both flags 1, so an existing file is backed up and the pictures go inside.
inline int AdvBodySave(const Ref<TAdvBody>& body, const std::string& target) { return body->Save(target, 1, 1); }
/// Writes the body at the current position of an open stream, pictures inside; 0, or -1
/// when not all of it was taken (TAdvBody::Save).
inline int AdvBodySave(const Ref<TAdvBody>& body, Ref<TStream> target) { return body->Save(std::move(target), 1, 1); }
/// AdvBodyCopy: Copy with 0, so the copy is not activated.
inline Ref<TAdvBody> AdvBodyCopy(const Ref<TAdvBody>& body) { return body->Copy(0); }
/// Closes the holes of all four tables (TAdvBody::CleanIndex).
inline int AdvBodyCleanIndex(const Ref<TAdvBody>& body) { return body->CleanIndex(); }
/// Assigns every constraint to the body, activating it and its masses (TAdvBody::Activate).
inline int AdvBodyActivate(const Ref<TAdvBody>& body) { return body->Activate(); }
/// Takes every constraint, and the masses only they kept, out of the simulation
/// (TAdvBody::DeActivate).
inline int AdvBodyDeActivate(const Ref<TAdvBody>& body) { return body->DeActivate(); }
/// Empties every table and leaves the body registry (TAdvBody::Free).
inline int AdvBodyFree(const Ref<TAdvBody>& body) { return body->Free(); }
/// Draws the rigs in slot order (TAdvBody::Draw).
inline int AdvBodyDraw(const Ref<TAdvBody>& body) { return body->Draw(); }
/// Pushes every mass by (dx, dy) world units, which become velocity (TAdvBody::Move).
inline int AdvBodyMove(const Ref<TAdvBody>& body, float dx, float dy) { return body->Move(dx, dy); }
/// Shifts every mass by (dx, dy) world units, keeping velocities (TAdvBody::Translate).
inline int AdvBodyTranslate(const Ref<TAdvBody>& body, float dx, float dy) { return body->Translate(dx, dy); }
/// Places the reference mass at (x, y) and the others at their offsets, all at rest
/// (TAdvBody::Position).
inline int AdvBodyPosition(const Ref<TAdvBody>& body, float x, float y) { return body->Position(x, y); }
/// Writes the reference mass's position; untouched for a body without masses
/// (TAdvBody::GetPosition).
inline int AdvBodyGetPosition(const Ref<TAdvBody>& body, float& x, float& y) { return body->GetPosition(x, y); }
/// The reference mass's x; 0 without masses (TAdvBody::GetX).
inline float AdvBodyGetX(const Ref<TAdvBody>& body) { return body->GetX(); }
/// The reference mass's y; 0 without masses (TAdvBody::GetY).
inline float AdvBodyGetY(const Ref<TAdvBody>& body) { return body->GetY(); }
/// Turns the body until its first constraint points at `degrees`, every mass at rest
/// (TAdvBody::Rotate).
inline int AdvBodyRotate(const Ref<TAdvBody>& body, float degrees) { return body->Rotate(degrees); }
/// Direction of the first constraint in degrees, -180..180; 0 without any
/// (TAdvBody::GetRotation).
inline float AdvBodyGetRotation(const Ref<TAdvBody>& body) { return body->GetRotation(); }
/// Turns the body by `degrees` with pushes that become angular velocity (TAdvBody::Spin).
inline int AdvBodySpin(const Ref<TAdvBody>& body, float degrees) { return body->Spin(degrees); }
/// Turns the body by `degrees` rigidly, keeping velocities (TAdvBody::Turn).
inline int AdvBodyTurn(const Ref<TAdvBody>& body, float degrees) { return body->Turn(degrees); }
/// Freezes every mass of the body (TAdvBody::Freeze).
inline int AdvBodyFreeze(const Ref<TAdvBody>& body) { return body->Freeze(); }
/// Releases every mass of the body at rest (TAdvBody::Thaw).
inline int AdvBodyThaw(const Ref<TAdvBody>& body) { return body->Thaw(); }
/// The queued events between this body's masses and `other`'s (TAdvBody::CollideAdvBody).
inline std::list<Ref<TColEvent>> AdvBodyCollideAdvBody(const Ref<TAdvBody>& body, Ref<TAdvBody> other) { return body->CollideAdvBody(std::move(other)); }
/// The queued events between this body's masses and `zone` (TAdvBody::CollideZone).
inline std::list<Ref<TColEvent>> AdvBodyCollideZone(const Ref<TAdvBody>& body, Ref<TZone> zone) { return body->CollideZone(std::move(zone)); }
/// The queued events between this body's masses and the bounds (TAdvBody::CollideBounds).
inline std::list<Ref<TColEvent>> AdvBodyCollideBounds(const Ref<TAdvBody>& body) { return body->CollideBounds(); }
/// Creates a mass in a new slot and returns the slot (TAdvBody::MassAdd).
inline int AdvBodyMassAdd(const Ref<TAdvBody>& body, float x, float y, float mass, float radius, float friction, int group) { return body->MassAdd(x, y, mass, radius, friction, group); }
/// Removes the mass and the rigs and constraints that use it (TAdvBody::MassRemove).
inline int AdvBodyMassRemove(const Ref<TAdvBody>& body, int slot) { return body->MassRemove(slot); }
/// Highest mass slot in use, holes included; -1 when none (TAdvBody::MassMaxIndex).
inline int AdvBodyMassMaxIndex(const Ref<TAdvBody>& body) { return body->MassMaxIndex(); }
/// Number of mass slots, holes included: MassMaxIndex + 1, so that a loop below it reaches
/// the last slot (TAdvBody::MassSlotCount).
inline int AdvBodyMassSlotCount(const Ref<TAdvBody>& body) { return body->MassSlotCount(); }
/// Exchanges two mass slots and renumbers (TAdvBody::MassSwapIndex).
inline int AdvBodyMassSwapIndex(const Ref<TAdvBody>& body, int a, int b) { return body->MassSwapIndex(a, b); }
/// Closes the holes of the mass table keeping order (TAdvBody::MassCleanIndex).
inline int AdvBodyMassCleanIndex(const Ref<TAdvBody>& body) { return body->MassCleanIndex(); }
/// 1 when the slot holds a mass, else 0 (TAdvBody::MassExists).
inline int AdvBodyMassExists(const Ref<TAdvBody>& body, int slot) { return body->MassExists(slot); }
/// The mass in `slot`, or none (TAdvBody::MassGet).
inline Ref<TMass> AdvBodyMassGet(const Ref<TAdvBody>& body, int slot) { return body->MassGet(slot); }
/// Sets the slot's mass's free label (TAdvBody::MassSetName).
inline int AdvBodyMassSetName(const Ref<TAdvBody>& body, int slot, const std::string& name) { return body->MassSetName(slot, name); }
/// The slot's mass's free label; "" for an empty slot (TAdvBody::MassGetName).
inline std::string AdvBodyMassGetName(const Ref<TAdvBody>& body, int slot) { return body->MassGetName(slot); }
/// Pushes the slot's mass by (x, y) world units (TAdvBody::MassMove).
inline int AdvBodyMassMove(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->MassMove(slot, x, y); }
/// Shifts the slot's mass by (x, y) world units, keeping its velocity
/// (TAdvBody::MassTranslate).
inline int AdvBodyMassTranslate(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->MassTranslate(slot, x, y); }
/// Places the slot's mass at rest at (x, y) (TAdvBody::MassPosition).
inline int AdvBodyMassPosition(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->MassPosition(slot, x, y); }
/// The slot's mass's x; 0 for an empty slot (TAdvBody::MassGetPositionX).
inline float AdvBodyMassGetPositionX(const Ref<TAdvBody>& body, int slot) { return body->MassGetPositionX(slot); }
/// The slot's mass's y; 0 for an empty slot (TAdvBody::MassGetPositionY).
inline float AdvBodyMassGetPositionY(const Ref<TAdvBody>& body, int slot) { return body->MassGetPositionY(slot); }
/// Writes the slot's mass's position; untouched for an empty slot
/// (TAdvBody::MassGetPosition).
inline int AdvBodyMassGetPosition(const Ref<TAdvBody>& body, int slot, float& x, float& y) { return body->MassGetPosition(slot, x, y); }
/// The slot's mass's x; 0 for an empty slot (TAdvBody::MassGetX).
inline float AdvBodyMassGetX(const Ref<TAdvBody>& body, int slot) { return body->MassGetX(slot); }
/// The slot's mass's y; 0 for an empty slot (TAdvBody::MassGetY).
inline float AdvBodyMassGetY(const Ref<TAdvBody>& body, int slot) { return body->MassGetY(slot); }
/// Sets the slot's mass's weight (TAdvBody::MassSetMass).
inline int AdvBodyMassSetMass(const Ref<TAdvBody>& body, int slot, float value) { return body->MassSetMass(slot, value); }
/// The slot's mass's weight; 0 for an empty slot (TAdvBody::MassGetMass).
inline float AdvBodyMassGetMass(const Ref<TAdvBody>& body, int slot) { return body->MassGetMass(slot); }
/// Sets the slot's mass's radius in world units (TAdvBody::MassSetRadius).
inline int AdvBodyMassSetRadius(const Ref<TAdvBody>& body, int slot, float value) { return body->MassSetRadius(slot, value); }
/// The slot's mass's radius; 0 for an empty slot (TAdvBody::MassGetRadius).
inline float AdvBodyMassGetRadius(const Ref<TAdvBody>& body, int slot) { return body->MassGetRadius(slot); }
/// Sets the slot's mass's friction, clamped to 0..1 (TAdvBody::MassSetFriction).
inline int AdvBodyMassSetFriction(const Ref<TAdvBody>& body, int slot, float value) { return body->MassSetFriction(slot, value); }
/// The slot's mass's friction; 0 for an empty slot (TAdvBody::MassGetFriction).
inline float AdvBodyMassGetFriction(const Ref<TAdvBody>& body, int slot) { return body->MassGetFriction(slot); }
/// Freezes the slot's mass (TAdvBody::MassFreeze).
inline int AdvBodyMassFreeze(const Ref<TAdvBody>& body, int slot) { return body->MassFreeze(slot); }
/// Releases the slot's frozen mass at rest (TAdvBody::MassThaw).
inline int AdvBodyMassThaw(const Ref<TAdvBody>& body, int slot) { return body->MassThaw(slot); }
/// 1 when the slot's mass is frozen, else 0 (TAdvBody::MassIsFrozen).
inline int AdvBodyMassIsFrozen(const Ref<TAdvBody>& body, int slot) { return body->MassIsFrozen(slot); }
/// Sets the slot's mass's velocity in world units per step (TAdvBody::MassSetVelocity).
inline int AdvBodyMassSetVelocity(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->MassSetVelocity(slot, x, y); }
/// Adds to the slot's mass's velocity in world units per step (TAdvBody::MassAddVelocity).
inline int AdvBodyMassAddVelocity(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->MassAddVelocity(slot, x, y); }
/// The slot's mass's x velocity per step; 0 for an empty slot (TAdvBody::MassGetVelocityX).
inline float AdvBodyMassGetVelocityX(const Ref<TAdvBody>& body, int slot) { return body->MassGetVelocityX(slot); }
/// The slot's mass's y velocity per step; 0 for an empty slot (TAdvBody::MassGetVelocityY).
inline float AdvBodyMassGetVelocityY(const Ref<TAdvBody>& body, int slot) { return body->MassGetVelocityY(slot); }
/// The slot's mass's x velocity per step; 0 for an empty slot (TAdvBody::MassGetVX).
inline float AdvBodyMassGetVX(const Ref<TAdvBody>& body, int slot) { return body->MassGetVX(slot); }
/// The slot's mass's y velocity per step; 0 for an empty slot (TAdvBody::MassGetVY).
inline float AdvBodyMassGetVY(const Ref<TAdvBody>& body, int slot) { return body->MassGetVY(slot); }
/// The slot's mass's speed per step; 0 for an empty slot (TAdvBody::MassGetVelocity).
inline float AdvBodyMassGetVelocity(const Ref<TAdvBody>& body, int slot) { return body->MassGetVelocity(slot); }
/// The slot's mass's collision group; 0 for an empty slot (TAdvBody::MassGetColGroup).
inline int AdvBodyMassGetColGroup(const Ref<TAdvBody>& body, int slot) { return body->MassGetColGroup(slot); }
/// Sets the slot's mass's collision group; -1 takes a fresh automatic group
/// (TAdvBody::MassSetColGroup).
inline int AdvBodyMassSetColGroup(const Ref<TAdvBody>& body, int slot, int group) { return body->MassSetColGroup(slot, group); }
/// 1 when the slot's mass is simulated, else 0 (TAdvBody::MassIsActive).
inline int AdvBodyMassIsActive(const Ref<TAdvBody>& body, int slot) { return body->MassIsActive(slot); }
/// Draws the slot's mass as a circle through the view (TAdvBody::MassDraw).
inline int AdvBodyMassDraw(const Ref<TAdvBody>& body, int slot) { return body->MassDraw(slot); }
/// Draws every mass in slot order (TAdvBody::MassDrawAll).
inline int AdvBodyMassDrawAll(const Ref<TAdvBody>& body) { return body->MassDrawAll(); }
/// AdvBodyConAddAll: ConAddAll with stiffness 1.0.
inline int AdvBodyConAddAll(const Ref<TAdvBody>& body) { return body->ConAddAll(1.0f); }
/// Creates an inactive constraint between two mass slots; -1 when a slot is empty or both
/// are the same (TAdvBody::ConAdd).
inline int AdvBodyConAdd(const Ref<TAdvBody>& body, int mass1, int mass2, float restLength, float stiffness) { return body->ConAdd(mass1, mass2, restLength, stiffness); }
/// Removes the constraint, its rigs and its activation by this body (TAdvBody::ConRemove).
inline int AdvBodyConRemove(const Ref<TAdvBody>& body, int slot) { return body->ConRemove(slot); }
/// Highest constraint slot in use, holes included; -1 when none (TAdvBody::ConMaxIndex).
inline int AdvBodyConMaxIndex(const Ref<TAdvBody>& body) { return body->ConMaxIndex(); }
/// Number of constraint slots, holes included: ConMaxIndex + 1 (TAdvBody::ConSlotCount).
inline int AdvBodyConSlotCount(const Ref<TAdvBody>& body) { return body->ConSlotCount(); }
/// Exchanges two constraint slots and renumbers (TAdvBody::ConSwapIndex).
inline int AdvBodyConSwapIndex(const Ref<TAdvBody>& body, int a, int b) { return body->ConSwapIndex(a, b); }
/// Closes the holes of the constraint table keeping order (TAdvBody::ConCleanIndex).
inline int AdvBodyConCleanIndex(const Ref<TAdvBody>& body) { return body->ConCleanIndex(); }
/// 1 when the slot holds a constraint, else 0 (TAdvBody::ConExists).
inline int AdvBodyConExists(const Ref<TAdvBody>& body, int slot) { return body->ConExists(slot); }
/// The constraint in `slot`, or none (TAdvBody::ConGet).
inline Ref<TConstraint> AdvBodyConGet(const Ref<TAdvBody>& body, int slot) { return body->ConGet(slot); }
/// Sets the slot's constraint's free label (TAdvBody::ConSetName).
inline int AdvBodyConSetName(const Ref<TAdvBody>& body, int slot, const std::string& name) { return body->ConSetName(slot, name); }
/// The slot's constraint's free label; "" for an empty slot (TAdvBody::ConGetName).
inline std::string AdvBodyConGetName(const Ref<TAdvBody>& body, int slot) { return body->ConGetName(slot); }
/// Assigns the slot's constraint to this body, activating it, once (TAdvBody::ConAssign).
inline int AdvBodyConAssign(const Ref<TAdvBody>& body, int slot) { return body->ConAssign(slot); }
/// Takes back this body's assignment of the slot's constraint (TAdvBody::ConFree).
inline int AdvBodyConFree(const Ref<TAdvBody>& body, int slot) { return body->ConFree(slot); }
/// Mass slot of the constraint's first mass (TAdvBody::ConGetMass1).
inline int AdvBodyConGetMass1(const Ref<TAdvBody>& body, int slot) { return body->ConGetMass1(slot); }
/// Mass slot of the constraint's second mass (TAdvBody::ConGetMass2).
inline int AdvBodyConGetMass2(const Ref<TAdvBody>& body, int slot) { return body->ConGetMass2(slot); }
/// Sets the slot's constraint's rest length; 0 or less takes the current distance
/// (TAdvBody::ConSetRestLength).
inline int AdvBodyConSetRestLength(const Ref<TAdvBody>& body, int slot, float value) { return body->ConSetRestLength(slot, value); }
/// The slot's constraint's rest length; 0 for an empty slot (TAdvBody::ConGetRestLength).
inline float AdvBodyConGetRestLength(const Ref<TAdvBody>& body, int slot) { return body->ConGetRestLength(slot); }
/// Sets the slot's constraint's stiffness, clamped to 0..1 (TAdvBody::ConSetStiffness).
inline int AdvBodyConSetStiffness(const Ref<TAdvBody>& body, int slot, float value) { return body->ConSetStiffness(slot, value); }
/// The slot's constraint's stiffness; 0 for an empty slot (TAdvBody::ConGetStiffness).
inline float AdvBodyConGetStiffness(const Ref<TAdvBody>& body, int slot) { return body->ConGetStiffness(slot); }
/// The slot's constraint's direction in degrees, -180..180 (TAdvBody::ConGetAngle).
inline float AdvBodyConGetAngle(const Ref<TAdvBody>& body, int slot) { return body->ConGetAngle(slot); }
/// The slot's constraint's current length in world units (TAdvBody::ConGetLength).
inline float AdvBodyConGetLength(const Ref<TAdvBody>& body, int slot) { return body->ConGetLength(slot); }
/// The slot's constraint's length over rest length (TAdvBody::ConGetStress).
inline float AdvBodyConGetStress(const Ref<TAdvBody>& body, int slot) { return body->ConGetStress(slot); }
/// Draws the slot's constraint as a line through the view (TAdvBody::ConDraw).
inline int AdvBodyConDraw(const Ref<TAdvBody>& body, int slot) { return body->ConDraw(slot); }
/// Draws every constraint in slot order (TAdvBody::ConDrawAll).
inline int AdvBodyConDrawAll(const Ref<TAdvBody>& body) { return body->ConDrawAll(); }
/// Creates a rig of image, mass and constraint slots; -1 when the image or mass slot is
/// empty (TAdvBody::RigAdd).
inline int AdvBodyRigAdd(const Ref<TAdvBody>& body, int image, int mass, int con, float angle) { return body->RigAdd(image, mass, con, angle); }
/// Detaches the rig and empties its slot (TAdvBody::RigRemove).
inline int AdvBodyRigRemove(const Ref<TAdvBody>& body, int slot) { return body->RigRemove(slot); }
/// Highest rig slot in use, holes included; -1 when none (TAdvBody::RigMaxIndex).
inline int AdvBodyRigMaxIndex(const Ref<TAdvBody>& body) { return body->RigMaxIndex(); }
/// Number of rig slots, holes included: RigMaxIndex + 1 (TAdvBody::RigSlotCount).
inline int AdvBodyRigSlotCount(const Ref<TAdvBody>& body) { return body->RigSlotCount(); }
/// Exchanges two rig slots and renumbers (TAdvBody::RigSwapIndex).
inline int AdvBodyRigSwapIndex(const Ref<TAdvBody>& body, int a, int b) { return body->RigSwapIndex(a, b); }
/// Closes the holes of the rig table keeping order (TAdvBody::RigCleanIndex).
inline int AdvBodyRigCleanIndex(const Ref<TAdvBody>& body) { return body->RigCleanIndex(); }
/// 1 when the slot holds a rig, else 0 (TAdvBody::RigExists).
inline int AdvBodyRigExists(const Ref<TAdvBody>& body, int slot) { return body->RigExists(slot); }
/// The rig in `slot`, or none (TAdvBody::RigGet).
inline Ref<TRig> AdvBodyRigGet(const Ref<TAdvBody>& body, int slot) { return body->RigGet(slot); }
/// Sets the slot's rig's free label (TAdvBody::RigSetName).
inline int AdvBodyRigSetName(const Ref<TAdvBody>& body, int slot, const std::string& name) { return body->RigSetName(slot, name); }
/// The slot's rig's free label; "" for an empty slot (TAdvBody::RigGetName).
inline std::string AdvBodyRigGetName(const Ref<TAdvBody>& body, int slot) { return body->RigGetName(slot); }
/// Gives the rig the picture of an image slot (TAdvBody::RigSetImage).
inline int AdvBodyRigSetImage(const Ref<TAdvBody>& body, int slot, int image) { return body->RigSetImage(slot, image); }
/// The lowest image slot holding the rig's picture; -1 when none (TAdvBody::RigGetImage).
inline int AdvBodyRigGetImage(const Ref<TAdvBody>& body, int slot) { return body->RigGetImage(slot); }
/// Pins the rig to the mass of a mass slot (TAdvBody::RigSetMass).
inline int AdvBodyRigSetMass(const Ref<TAdvBody>& body, int slot, int mass) { return body->RigSetMass(slot, mass); }
/// The slot of the rig's mass (TAdvBody::RigGetMass).
inline int AdvBodyRigGetMass(const Ref<TAdvBody>& body, int slot) { return body->RigGetMass(slot); }
/// Turns the rig with the constraint of a slot; -1 takes it away
/// (TAdvBody::RigSetConstraint).
inline int AdvBodyRigSetConstraint(const Ref<TAdvBody>& body, int slot, int con) { return body->RigSetConstraint(slot, con); }
/// The rig's constraint slot; -1 when none (TAdvBody::RigGetConstraint).
inline int AdvBodyRigGetConstraint(const Ref<TAdvBody>& body, int slot) { return body->RigGetConstraint(slot); }
/// Sets the rig's angle in degrees (TAdvBody::RigSetAngle).
inline int AdvBodyRigSetAngle(const Ref<TAdvBody>& body, int slot, float degrees) { return body->RigSetAngle(slot, degrees); }
/// The rig's angle in degrees (TAdvBody::RigGetAngle).
inline float AdvBodyRigGetAngle(const Ref<TAdvBody>& body, int slot) { return body->RigGetAngle(slot); }
/// Sets the rig's drawing scale (TAdvBody::RigSetScale).
inline int AdvBodyRigSetScale(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->RigSetScale(slot, x, y); }
/// Writes the rig's drawing scale (TAdvBody::RigGetScale).
inline int AdvBodyRigGetScale(const Ref<TAdvBody>& body, int slot, float& x, float& y) { return body->RigGetScale(slot, x, y); }
/// Sets the rig's tint from 0..255 components (TAdvBody::RigSetColor).
inline int AdvBodyRigSetColor(const Ref<TAdvBody>& body, int slot, int r, int g, int b) { return body->RigSetColor(slot, r, g, b); }
/// Writes the rig's tint as 0..255 components (TAdvBody::RigGetColor).
inline int AdvBodyRigGetColor(const Ref<TAdvBody>& body, int slot, int& r, int& g, int& b) { return body->RigGetColor(slot, r, g, b); }
/// Sets the rig's opacity factor, clamped to 0..1 (TAdvBody::RigSetAlpha).
inline int AdvBodyRigSetAlpha(const Ref<TAdvBody>& body, int slot, float alpha) { return body->RigSetAlpha(slot, alpha); }
/// The rig's opacity factor (TAdvBody::RigGetAlpha).
inline float AdvBodyRigGetAlpha(const Ref<TAdvBody>& body, int slot) { return body->RigGetAlpha(slot); }
/// Sets the rig's blend mode number (TAdvBody::RigSetBlend).
inline int AdvBodyRigSetBlend(const Ref<TAdvBody>& body, int slot, int mode) { return body->RigSetBlend(slot, mode); }
/// The rig's blend mode number (TAdvBody::RigGetBlend).
inline int AdvBodyRigGetBlend(const Ref<TAdvBody>& body, int slot) { return body->RigGetBlend(slot); }
/// Draws the slot's rig through the view (TAdvBody::RigDraw).
inline int AdvBodyRigDraw(const Ref<TAdvBody>& body, int slot) { return body->RigDraw(slot); }
/// Stores `image` (shared) in a new slot and returns the slot; -1 for none
/// (TAdvBody::ImageAdd).
inline int AdvBodyImageAdd(const Ref<TAdvBody>& body, Ref<TImage> image) { return body->ImageAdd(std::move(image)); }
/// Loads a picture from a path or address into a new slot; -1 when it cannot
/// (TAdvBody::ImageAdd).
inline int AdvBodyImageAdd(const Ref<TAdvBody>& body, const std::string& source) { return body->ImageAdd(source); }
/// Loads a picture from the current position of a stream into a new slot; -1 when it cannot
/// (TAdvBody::ImageAdd).
inline int AdvBodyImageAdd(const Ref<TAdvBody>& body, Ref<TStream> source) { return body->ImageAdd(std::move(source)); }
/// Removes the rigs drawing the slot's picture, then empties the slot
/// (TAdvBody::ImageRemove).
inline int AdvBodyImageRemove(const Ref<TAdvBody>& body, int slot) { return body->ImageRemove(slot); }
/// Highest image slot in use, holes included; -1 when none (TAdvBody::ImageMaxIndex).
inline int AdvBodyImageMaxIndex(const Ref<TAdvBody>& body) { return body->ImageMaxIndex(); }
/// Number of image slots, holes included: ImageMaxIndex + 1 (TAdvBody::ImageSlotCount).
inline int AdvBodyImageSlotCount(const Ref<TAdvBody>& body) { return body->ImageSlotCount(); }
/// Exchanges two image slots (TAdvBody::ImageSwapIndex).
inline int AdvBodyImageSwapIndex(const Ref<TAdvBody>& body, int a, int b) { return body->ImageSwapIndex(a, b); }
/// Puts `image` into a slot, switching the rigs that drew the old one; 1 when done, else 0
/// (TAdvBody::ImageReplace).
inline int AdvBodyImageReplace(const Ref<TAdvBody>& body, int slot, Ref<TImage> image) { return body->ImageReplace(slot, std::move(image)); }
/// The same with a picture loaded from a path or address (TAdvBody::ImageReplace).
inline int AdvBodyImageReplace(const Ref<TAdvBody>& body, int slot, const std::string& source) { return body->ImageReplace(slot, source); }
/// The same with a picture loaded from the current position of a stream
/// (TAdvBody::ImageReplace).
inline int AdvBodyImageReplace(const Ref<TAdvBody>& body, int slot, Ref<TStream> source) { return body->ImageReplace(slot, std::move(source)); }
/// Closes the holes of the image table keeping order (TAdvBody::ImageCleanIndex).
inline int AdvBodyImageCleanIndex(const Ref<TAdvBody>& body) { return body->ImageCleanIndex(); }
/// 1 when the slot holds an image, else 0 (TAdvBody::ImageExists).
inline int AdvBodyImageExists(const Ref<TAdvBody>& body, int slot) { return body->ImageExists(slot); }
/// The image in `slot`, or none (TAdvBody::ImageGet).
inline Ref<TImage> AdvBodyImageGet(const Ref<TAdvBody>& body, int slot) { return body->ImageGet(slot); }
/// @}

/// @name ImageRig
/// TRig's creator and methods.
/// @{

/// A new rig drawing `image` at `mass`, turned by `con` (may be none) plus `angle` degrees
/// (TRig::Create).
inline Ref<TRig> ImageRigCreate(Ref<TImage> image, Ref<TMass> mass, Ref<TConstraint> con, float angle) { return TRig::Create(std::move(image), std::move(mass), std::move(con), angle); }
/// Sets the rig's free label (TRig::SetName).
inline int ImageRigSetName(const Ref<TRig>& rig, const std::string& name) { return rig->SetName(name); }
/// The rig's free label (TRig::GetName).
inline std::string ImageRigGetName(const Ref<TRig>& rig) { return rig->GetName(); }
/// Sets the picture drawn (shared) (TRig::SetImage).
inline int ImageRigSetImage(const Ref<TRig>& rig, Ref<TImage> image) { return rig->SetImage(std::move(image)); }
/// The picture drawn, or none (TRig::GetImage).
inline Ref<TImage> ImageRigGetImage(const Ref<TRig>& rig) { return rig->GetImage(); }
/// Sets the mass the picture is drawn at (TRig::SetMass).
inline int ImageRigSetMass(const Ref<TRig>& rig, Ref<TMass> mass) { return rig->SetMass(std::move(mass)); }
/// The mass the picture is drawn at, or none (TRig::GetMass).
inline Ref<TMass> ImageRigGetMass(const Ref<TRig>& rig) { return rig->GetMass(); }
/// Sets the constraint that turns the picture; none leaves `angle` alone
/// (TRig::SetConstraint).
inline int ImageRigSetConstraint(const Ref<TRig>& rig, Ref<TConstraint> con) { return rig->SetConstraint(std::move(con)); }
/// The constraint that turns the picture, or none (TRig::GetConstraint).
inline Ref<TConstraint> ImageRigGetConstraint(const Ref<TRig>& rig) { return rig->GetConstraint(); }
/// Sets the degrees added to the constraint's direction (TRig::SetAngle).
inline int ImageRigSetAngle(const Ref<TRig>& rig, float degrees) { return rig->SetAngle(degrees); }
/// The rig's angle in degrees (TRig::GetAngle).
inline float ImageRigGetAngle(const Ref<TRig>& rig) { return rig->GetAngle(); }
/// Sets the drawing scale, stored as given (TRig::SetScale).
inline int ImageRigSetScale(const Ref<TRig>& rig, float x, float y) { return rig->SetScale(x, y); }
/// Writes the drawing scale (TRig::GetScale).
inline int ImageRigGetScale(const Ref<TRig>& rig, float& x, float& y) { return rig->GetScale(x, y); }
/// Sets the tint from 0..255 components, each clamped (TRig::SetColor).
inline int ImageRigSetColor(const Ref<TRig>& rig, int r, int g, int b) { return rig->SetColor(r, g, b); }
/// Writes the tint as 0..255 components (TRig::GetColor).
inline int ImageRigGetColor(const Ref<TRig>& rig, int& r, int& g, int& b) { return rig->GetColor(r, g, b); }
/// Sets the opacity factor, clamped to 0..1 (TRig::SetAlpha).
inline int ImageRigSetAlpha(const Ref<TRig>& rig, float alpha) { return rig->SetAlpha(alpha); }
/// The opacity factor (TRig::GetAlpha).
inline float ImageRigGetAlpha(const Ref<TRig>& rig) { return rig->GetAlpha(); }
/// Sets the blend mode number (TRig::SetBlend).
inline int ImageRigSetBlend(const Ref<TRig>& rig, int mode) { return rig->SetBlend(mode); }
/// The blend mode number (TRig::GetBlend).
inline int ImageRigGetBlend(const Ref<TRig>& rig) { return rig->GetBlend(); }
/// The rig's slot in its body, -1 when detached (TRig::GetIndex).
inline int ImageRigGetIndex(const Ref<TRig>& rig) { return rig->GetIndex(); }
/// The body holding the rig, or none (TRig::GetAdvBody).
inline Ref<TAdvBody> ImageRigGetAdvBody(const Ref<TRig>& rig) { return rig->GetAdvBody(); }
/// Draws the picture through the view (TRig::Draw).
inline int ImageRigDraw(const Ref<TRig>& rig) { return rig->Draw(); }
/// @}

/// @name Zone
/// TZone's creators, registry walk and methods.
/// @{

/// A new active zone over `vertices` (x0, y0, x1, y1, ...); none for fewer than two
/// vertices or an odd count (TZone::Create).
inline Ref<TZone> ZoneCreate(const std::vector<float>& vertices, int style, float friction, int colGroup, int qtLevel) { return TZone::Create(vertices, style, friction, colGroup, qtLevel); }
/// ZoneLoad: TZone::Load with the integer argument 1.
inline Ref<TZone> ZoneLoad(const std::string& path) { return TZone::Load(path, 1); }
/// The same from the current position of an open stream (TZone::Load).
inline Ref<TZone> ZoneLoad(Ref<TStream> stream) { return TZone::Load(std::move(stream), 1); }
/// Number of active zones (TZone::CountActive).
inline int ZoneCountActive() { return TZone::CountActive(); }
/// Calls `fn` for every active zone in slot order (TZone::ApplyToActive).
inline int ZoneApplyToActive(const std::function<int(Ref<TZone>)>& fn) { return TZone::ApplyToActive(fn); }
/// Writes a zone file, replacing the target atomically; 0 when written, -1 when nothing
/// could be written (TZone::Save).
inline int ZoneSave(const Ref<TZone>& zone, const std::string& path, int backup, int embed) { return zone->Save(path, backup, embed); }
/// Writes the zone at the current position of an open stream, picture inside; 0 or -1
/// (TZone::Save).
inline int ZoneSave(const Ref<TZone>& zone, Ref<TStream> stream, int backup, int embed) { return zone->Save(std::move(stream), backup, embed); }
/// A new active zone with the same data, sharing quadtree, image and response
/// (TZone::Copy).
inline Ref<TZone> ZoneCopy(const Ref<TZone>& zone) { return zone->Copy(); }
/// Takes a registry slot when the zone has none (TZone::Activate).
inline int ZoneActivate(const Ref<TZone>& zone) { return zone->Activate(); }
/// Gives the registry slot back (TZone::DeActivate).
inline int ZoneDeActivate(const Ref<TZone>& zone) { return zone->DeActivate(); }
/// Gives the registry slot back; the zone keeps its data (TZone::Free).
inline int ZoneFree(const Ref<TZone>& zone) { return zone->Free(); }
/// Sets the zone's free label (TZone::SetName).
inline int ZoneSetName(const Ref<TZone>& zone, const std::string& name) { return zone->SetName(name); }
/// The zone's free label (TZone::GetName).
inline std::string ZoneGetName(const Ref<TZone>& zone) { return zone->GetName(); }
/// Sets the zone's friction, clamped to 0..1 (TZone::SetFriction).
inline int ZoneSetFriction(const Ref<TZone>& zone, float friction) { return zone->SetFriction(friction); }
/// The zone's friction (TZone::GetFriction).
inline float ZoneGetFriction(const Ref<TZone>& zone) { return zone->GetFriction(); }
/// Sets the style number; the quadtree is not rebuilt (TZone::SetStyle).
inline int ZoneSetStyle(const Ref<TZone>& zone, int style) { return zone->SetStyle(style); }
/// The style number (TZone::GetStyle).
inline int ZoneGetStyle(const Ref<TZone>& zone) { return zone->GetStyle(); }
/// Places the zone's origin at world point (x, y) (TZone::Position).
inline int ZonePosition(const Ref<TZone>& zone, float x, float y) { return zone->Position(x, y); }
/// Shifts the zone's origin by (dx, dy) world units (TZone::Move).
inline int ZoneMove(const Ref<TZone>& zone, float dx, float dy) { return zone->Move(dx, dy); }
/// World x of the zone's origin (TZone::GetPositionX).
inline float ZoneGetPositionX(const Ref<TZone>& zone) { return zone->GetPositionX(); }
/// World y of the zone's origin (TZone::GetPositionY).
inline float ZoneGetPositionY(const Ref<TZone>& zone) { return zone->GetPositionY(); }
/// World x of the zone's origin (TZone::GetX).
inline float ZoneGetX(const Ref<TZone>& zone) { return zone->GetX(); }
/// World y of the zone's origin (TZone::GetY).
inline float ZoneGetY(const Ref<TZone>& zone) { return zone->GetY(); }
/// Sets the rotation in degrees and rebuilds the quadtree (TZone::Rotate).
inline int ZoneRotate(const Ref<TZone>& zone, float degrees) { return zone->Rotate(degrees); }
/// Adds to the rotation in degrees and rebuilds the quadtree (TZone::Turn).
inline int ZoneTurn(const Ref<TZone>& zone, float degrees) { return zone->Turn(degrees); }
/// The rotation in degrees (TZone::GetRotation).
inline float ZoneGetRotation(const Ref<TZone>& zone) { return zone->GetRotation(); }
/// Sets the scale per axis and rebuilds the quadtree (TZone::SetScale).
inline int ZoneSetScale(const Ref<TZone>& zone, float sx, float sy) { return zone->SetScale(sx, sy); }
/// Writes the scale per axis (TZone::GetScale).
inline int ZoneGetScale(const Ref<TZone>& zone, float& sx, float& sy) { return zone->GetScale(sx, sy); }
/// Sets the tint from 0..255 components, each clamped (TZone::SetColor).
inline int ZoneSetColor(const Ref<TZone>& zone, int r, int g, int b) { return zone->SetColor(r, g, b); }
/// Writes the tint as 0..255 components (TZone::GetColor).
inline int ZoneGetColor(const Ref<TZone>& zone, int& r, int& g, int& b) { return zone->GetColor(r, g, b); }
/// Sets the opacity factor, stored as given (TZone::SetAlpha).
inline int ZoneSetAlpha(const Ref<TZone>& zone, float alpha) { return zone->SetAlpha(alpha); }
/// The opacity factor (TZone::GetAlpha).
inline float ZoneGetAlpha(const Ref<TZone>& zone) { return zone->GetAlpha(); }
/// Sets the blend mode number (TZone::SetBlend).
inline int ZoneSetBlend(const Ref<TZone>& zone, int mode) { return zone->SetBlend(mode); }
/// The blend mode number (TZone::GetBlend).
inline int ZoneGetBlend(const Ref<TZone>& zone) { return zone->GetBlend(); }
/// Number of vertices (TZone::VertCount).
inline int ZoneVertCount(const Ref<TZone>& zone) { return zone->VertCount(); }
/// Appends a vertex in the zone's own frame (TZone::VertAddLast).
inline int ZoneVertAddLast(const Ref<TZone>& zone, float x, float y) { return zone->VertAddLast(x, y); }
/// Inserts a vertex before the first one (TZone::VertAddFirst).
inline int ZoneVertAddFirst(const Ref<TZone>& zone, float x, float y) { return zone->VertAddFirst(x, y); }
/// Inserts a vertex before vertex `index` (TZone::VertInsert).
inline int ZoneVertInsert(const Ref<TZone>& zone, int index, float x, float y) { return zone->VertInsert(index, x, y); }
/// Removes the last vertex, unless only two are left (TZone::VertRemoveLast).
inline int ZoneVertRemoveLast(const Ref<TZone>& zone) { return zone->VertRemoveLast(); }
/// Removes the first vertex, unless only two are left (TZone::VertRemoveFirst).
inline int ZoneVertRemoveFirst(const Ref<TZone>& zone) { return zone->VertRemoveFirst(); }
/// Removes vertex `index`, unless only two are left (TZone::VertRemove).
inline int ZoneVertRemove(const Ref<TZone>& zone, int index) { return zone->VertRemove(index); }
/// Moves vertex `index` to (x, y) in the zone's own frame (TZone::VertPosition).
inline int ZoneVertPosition(const Ref<TZone>& zone, int index, float x, float y) { return zone->VertPosition(index, x, y); }
/// Writes the untransformed vertex; untouched for an invalid index
/// (TZone::VertGetPosition).
inline int ZoneVertGetPosition(const Ref<TZone>& zone, int index, float& x, float& y) { return zone->VertGetPosition(index, x, y); }
/// The untransformed vertex's x; 0 for an invalid index (TZone::VertGetX).
inline float ZoneVertGetX(const Ref<TZone>& zone, int index) { return zone->VertGetX(index); }
/// The untransformed vertex's y; 0 for an invalid index (TZone::VertGetY).
inline float ZoneVertGetY(const Ref<TZone>& zone, int index) { return zone->VertGetY(index); }
/// Sets the quadtree's depth and rebuilds it (TZone::CalcQuadTree).
inline int ZoneCalcQuadTree(const Ref<TZone>& zone, int level) { return zone->CalcQuadTree(level); }
/// The quadtree's depth in levels (TZone::GetQTLevel).
inline int ZoneGetQTLevel(const Ref<TZone>& zone) { return zone->GetQTLevel(); }
/// A copy of the scaled and rotated vertices (TZone::GetArea).
inline std::vector<float> ZoneGetArea(const Ref<TZone>& zone) { return zone->GetArea(); }
/// Sets the collision group; -1 takes a fresh automatic group (TZone::SetColGroup).
inline int ZoneSetColGroup(const Ref<TZone>& zone, int group) { return zone->SetColGroup(group); }
/// The collision group (TZone::GetColGroup).
inline int ZoneGetColGroup(const Ref<TZone>& zone) { return zone->GetColGroup(); }
/// Sets the picture drawn instead of the outline; none removes it (TZone::ImageSet).
inline int ZoneImageSet(const Ref<TZone>& zone, Ref<TImage> picture) { return zone->ImageSet(std::move(picture)); }
/// The zone's picture, or none (TZone::ImageGet).
inline Ref<TImage> ZoneImageGet(const Ref<TZone>& zone) { return zone->ImageGet(); }
/// Sets the picture's scale per axis (TZone::ImageSetScale).
inline int ZoneImageSetScale(const Ref<TZone>& zone, float sx, float sy) { return zone->ImageSetScale(sx, sy); }
/// Writes the picture's scale per axis (TZone::ImageGetScale).
inline int ZoneImageGetScale(const Ref<TZone>& zone, float& sx, float& sy) { return zone->ImageGetScale(sx, sy); }
/// Draws the picture, outline or filled polygon through the view (TZone::Draw).
inline int ZoneDraw(const Ref<TZone>& zone) { return zone->Draw(); }
/// ZoneDrawQuadTree: DrawQuadTree with 1, the leaf cells filled.
inline int ZoneDrawQuadTree(const Ref<TZone>& zone) { return zone->DrawQuadTree(1); }
/// Replaces the collision response; an empty function restores the default
/// (TZone::OverrideCollision).
inline int ZoneOverrideCollision(const Ref<TZone>& zone, TZone::Response response) { return zone->OverrideCollision(std::move(response)); }
/// Stores a value of the program's own on the zone; null takes it away (TObject::SetUserData).
inline int ZoneSetUserData(const Ref<TZone>& zone, void* data) { return zone->SetUserData(data); }
/// The value last stored on the zone, or null (TObject::GetUserData).
inline void* ZoneGetUserData(const Ref<TZone>& zone) { return zone->GetUserData(); }
/// @}

/// @name ColEvent
/// TColEvent's type-level functions (the queue) and its getters.
/// @{

/// A new event between `mass` and `other`, its kind following the type of `other`; queues
/// nothing (TColEvent::Create).
inline Ref<TColEvent> ColEventCreate(Ref<TMass> mass, Ref<TObject> other, float x, float y, float force) { return TColEvent::Create(std::move(mass), std::move(other), x, y, force); }
/// Sets the queue mode: 0 discards, 2 replaces, others update (TColEvent::SetMode).
inline int ColEventSetMode(int mode) { return TColEvent::SetMode(mode); }
/// Runs the hook chain over the event and queues the outcome under the queue mode
/// (TColEvent::Emit).
inline int ColEventEmit(Ref<TColEvent> event) { return TColEvent::Emit(std::move(event)); }
/// Records the event for its pair or merges it into the one recorded (TColEvent::Post).
inline int ColEventPost(Ref<TColEvent> event, int mode) { return TColEvent::Post(std::move(event), mode); }
/// Removes and returns the oldest queued event; none when empty (TColEvent::Poll).
inline Ref<TColEvent> ColEventPoll() { return TColEvent::Poll(); }
/// The oldest queued event, left queued; none when empty (TColEvent::Peek).
inline Ref<TColEvent> ColEventPeek() { return TColEvent::Peek(); }
/// The event recorded for the pair (a, b) since the last flush, or none (TColEvent::Seek).
inline Ref<TColEvent> ColEventSeek(Ref<TObject> a, Ref<TObject> b) { return TColEvent::Seek(std::move(a), std::move(b)); }
/// Empties the queue and the pair table (TColEvent::Flush).
inline int ColEventFlush() { return TColEvent::Flush(); }
/// The event last returned by ColEventPoll, or none (TColEvent::GetCurrent).
inline Ref<TColEvent> ColEventGetCurrent() { return TColEvent::GetCurrent(); }
/// The event's kind (TColEvent::GetID).
inline int ColEventGetID(const Ref<TColEvent>& event) { return event->GetID(); }
/// The mass that met something (TColEvent::GetMass1).
inline Ref<TMass> ColEventGetMass1(const Ref<TColEvent>& event) { return event->GetMass1(); }
/// The other party when it is a mass, else none (TColEvent::GetMass2).
inline Ref<TMass> ColEventGetMass2(const Ref<TColEvent>& event) { return event->GetMass2(); }
/// The other party when it is a zone, else none (TColEvent::GetZone).
inline Ref<TZone> ColEventGetZone(const Ref<TColEvent>& event) { return event->GetZone(); }
/// Contact point x in world units (TColEvent::GetX).
inline float ColEventGetX(const Ref<TColEvent>& event) { return event->GetX(); }
/// Contact point y in world units (TColEvent::GetY).
inline float ColEventGetY(const Ref<TColEvent>& event) { return event->GetY(); }
/// The event's magnitude (TColEvent::GetForce).
inline float ColEventGetForce(const Ref<TColEvent>& event) { return event->GetForce(); }
/// The unit normal the mass was pushed out along, away from the other party
/// (TColEvent::GetNormal).
inline int ColEventGetNormal(const Ref<TColEvent>& event, float& nx, float& ny) { return event->GetNormal(nx, ny); }
/// Overlap depth of the pair's newest report in world units (TColEvent::GetDepth).
inline float ColEventGetDepth(const Ref<TColEvent>& event) { return event->GetDepth(); }
/// @}

}  // namespace pliant
