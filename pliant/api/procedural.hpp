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

/// Physics: the type-level functions of TPhysics; all but PhysicsCreate need a current world.
inline Ref<TPhysics> PhysicsCreate(float width, float height, float gravityY, float gravityX, int iterations) { return TPhysics::Create(width, height, gravityY, gravityX, iterations); }
inline int PhysicsUpdate() { return TPhysics::Update(); }
inline int PhysicsFree() { return TPhysics::Free(); }
inline int PhysicsSetGravity(float x, float y) { return TPhysics::SetGravity(x, y); }
inline int PhysicsSetIterations(int n) { return TPhysics::SetIterations(n); }
inline int PhysicsSetBounds(float x1, float y1, float x2, float y2) { return TPhysics::SetBounds(x1, y1, x2, y2); }
inline int PhysicsGetBounds(float& minX, float& minY, float& maxX, float& maxY) { return TPhysics::GetBounds(minX, minY, maxX, maxY); }
inline int PhysicsSetFriction(float f) { return TPhysics::SetFriction(f); }
inline int PhysicsUseShiftedGrid(int flag) { return TPhysics::UseShiftedGrid(flag); }
inline int PhysicsSetGridSize(int n) { return TPhysics::SetGridSize(n); }
inline int PhysicsSetDrawCoords(float x, float y) { return TPhysics::SetDrawCoords(x, y); }
inline int PhysicsSetDrawZoom(float zoom) { return TPhysics::SetDrawZoom(zoom); }
inline int PhysicsSetDrawRotation(float degrees) { return TPhysics::SetDrawRotation(degrees); }
inline int PhysicsUpdateTransform() { return TPhysics::UpdateTransform(); }
inline float PhysicsMouseX() { return TPhysics::MouseX(); }
inline float PhysicsMouseY() { return TPhysics::MouseY(); }
inline float PhysicsSimX(float x, float y) { return TPhysics::SimX(x, y); }
inline float PhysicsSimY(float x, float y) { return TPhysics::SimY(x, y); }
inline int PhysicsDrawImage(Ref<TImage> image, float x, float y, int frame) { return TPhysics::DrawImage(std::move(image), x, y, frame); }
inline int PhysicsDrawPoly(const std::vector<float>& xy, float x, float y) { return TPhysics::DrawPoly(xy, x, y); }
inline int PhysicsDrawLine(float x1, float y1, float x2, float y2) { return TPhysics::DrawLine(x1, y1, x2, y2); }
inline int PhysicsDrawOval(float x, float y, float w, float h) { return TPhysics::DrawOval(x, y, w, h); }
inline int PhysicsDrawRect(float x, float y, float w, float h) { return TPhysics::DrawRect(x, y, w, h); }
inline float PhysicsScreenX(float x, float y) { return TPhysics::ScreenX(x, y); }
inline float PhysicsScreenY(float x, float y) { return TPhysics::ScreenY(x, y); }

/// PointMass: TMass's creator, registry walk and methods.
inline Ref<TMass> PointMassCreate(float x, float y, float mass, float radius, float friction, int group) { return TMass::Create(x, y, mass, radius, friction, group); }
inline int PointMassCountActive() { return TMass::CountActive(); }
inline int PointMassApplyToActive(const std::function<int(Ref<TMass>)>& fn) { return TMass::ApplyToActive(fn); }
inline Ref<TMass> PointMassCopy(const Ref<TMass>& mass) { return mass->Copy(); }
inline int PointMassSetName(const Ref<TMass>& mass, const std::string& name) { return mass->SetName(name); }
inline std::string PointMassGetName(const Ref<TMass>& mass) { return mass->GetName(); }
inline int PointMassMove(const Ref<TMass>& mass, float dx, float dy) { return mass->Move(dx, dy); }
inline int PointMassTranslate(const Ref<TMass>& mass, float dx, float dy) { return mass->Translate(dx, dy); }
inline int PointMassPosition(const Ref<TMass>& mass, float x, float y) { return mass->Position(x, y); }
inline float PointMassGetPositionX(const Ref<TMass>& mass) { return mass->GetPositionX(); }
inline float PointMassGetPositionY(const Ref<TMass>& mass) { return mass->GetPositionY(); }
inline int PointMassGetPosition(const Ref<TMass>& mass, float& x, float& y) { return mass->GetPosition(x, y); }
inline float PointMassGetX(const Ref<TMass>& mass) { return mass->GetX(); }
inline float PointMassGetY(const Ref<TMass>& mass) { return mass->GetY(); }
inline int PointMassSetMass(const Ref<TMass>& mass, float m) { return mass->SetMass(m); }
inline float PointMassGetMass(const Ref<TMass>& mass) { return mass->GetMass(); }
inline int PointMassSetRadius(const Ref<TMass>& mass, float r) { return mass->SetRadius(r); }
inline float PointMassGetRadius(const Ref<TMass>& mass) { return mass->GetRadius(); }
inline int PointMassSetFriction(const Ref<TMass>& mass, float f) { return mass->SetFriction(f); }
inline float PointMassGetFriction(const Ref<TMass>& mass) { return mass->GetFriction(); }
inline int PointMassFreeze(const Ref<TMass>& mass) { return mass->Freeze(); }
inline int PointMassThaw(const Ref<TMass>& mass) { return mass->Thaw(); }
inline int PointMassIsFrozen(const Ref<TMass>& mass) { return mass->IsFrozen(); }
inline int PointMassSetVelocity(const Ref<TMass>& mass, float vx, float vy) { return mass->SetVelocity(vx, vy); }
inline int PointMassAddVelocity(const Ref<TMass>& mass, float vx, float vy) { return mass->AddVelocity(vx, vy); }
inline float PointMassGetVelocityX(const Ref<TMass>& mass) { return mass->GetVelocityX(); }
inline float PointMassGetVelocityY(const Ref<TMass>& mass) { return mass->GetVelocityY(); }
inline float PointMassGetVX(const Ref<TMass>& mass) { return mass->GetVX(); }
inline float PointMassGetVY(const Ref<TMass>& mass) { return mass->GetVY(); }
inline float PointMassGetVelocity(const Ref<TMass>& mass) { return mass->GetVelocity(); }
inline int PointMassGetColGroup(const Ref<TMass>& mass) { return mass->GetColGroup(); }
inline int PointMassSetColGroup(const Ref<TMass>& mass, int group) { return mass->SetColGroup(group); }
inline int PointMassIsActive(const Ref<TMass>& mass) { return mass->IsActive(); }
inline int PointMassGetIndex(const Ref<TMass>& mass) { return mass->GetIndex(); }
inline Ref<TAdvBody> PointMassGetAdvBody(const Ref<TMass>& mass) { return mass->GetAdvBody(); }
inline int PointMassDraw(const Ref<TMass>& mass) { return mass->Draw(); }

/// Constraint: TConstraint's creator, registry walk and methods.
inline Ref<TConstraint> ConstraintCreate(Ref<TMass> first, Ref<TMass> second, float restLength, float stiffness) { return TConstraint::Create(std::move(first), std::move(second), restLength, stiffness); }
inline int ConstraintCountActive() { return TConstraint::CountActive(); }
inline int ConstraintApplyToActive(const std::function<int(Ref<TConstraint>)>& fn) { return TConstraint::ApplyToActive(fn); }
inline int ConstraintSetName(const Ref<TConstraint>& constraint, const std::string& name) { return constraint->SetName(name); }
inline std::string ConstraintGetName(const Ref<TConstraint>& constraint) { return constraint->GetName(); }
inline int ConstraintAssign(const Ref<TConstraint>& constraint, Ref<TBody> body) { return constraint->Assign(std::move(body)); }
inline int ConstraintFree(const Ref<TConstraint>& constraint, Ref<TBody> body) { return constraint->Free(std::move(body)); }
inline Ref<TMass> ConstraintGetMass1(const Ref<TConstraint>& constraint) { return constraint->GetMass1(); }
inline Ref<TMass> ConstraintGetMass2(const Ref<TConstraint>& constraint) { return constraint->GetMass2(); }
inline int ConstraintSetRestLength(const Ref<TConstraint>& constraint, float length) { return constraint->SetRestLength(length); }
inline float ConstraintGetRestLength(const Ref<TConstraint>& constraint) { return constraint->GetRestLength(); }
inline int ConstraintSetStiffness(const Ref<TConstraint>& constraint, float k) { return constraint->SetStiffness(k); }
inline float ConstraintGetStiffness(const Ref<TConstraint>& constraint) { return constraint->GetStiffness(); }
inline float ConstraintGetAngle(const Ref<TConstraint>& constraint) { return constraint->GetAngle(); }
inline float ConstraintGetLength(const Ref<TConstraint>& constraint) { return constraint->GetLength(); }
inline float ConstraintGetStress(const Ref<TConstraint>& constraint) { return constraint->GetStress(); }
inline int ConstraintIsActive(const Ref<TConstraint>& constraint) { return constraint->IsActive(); }
inline int ConstraintGetIndex(const Ref<TConstraint>& constraint) { return constraint->GetIndex(); }
inline Ref<TAdvBody> ConstraintGetAdvBody(const Ref<TConstraint>& constraint) { return constraint->GetAdvBody(); }
inline int ConstraintDraw(const Ref<TConstraint>& constraint) { return constraint->Draw(); }

/// Body: TBody's constructor and methods; they accept any body, advanced ones included.
/// BodyNew: a new empty body named "Body".
inline Ref<TBody> BodyNew() { return TBody::New(); }
inline int BodySetName(const Ref<TBody>& body, const std::string& name) { return body->SetName(name); }
inline std::string BodyGetName(const Ref<TBody>& body) { return body->GetName(); }
inline std::list<Ref<TConstraint>> BodyGetConstraints(const Ref<TBody>& body) { return body->GetConstraints(); }
inline int BodyFree(const Ref<TBody>& body) { return body->Free(); }
inline int BodyClear(const Ref<TBody>& body) { return body->Clear(); }

/// AdvBody: TAdvBody's constructor, loader, registry walk and methods; parts are named
/// by their slot in the body's tables. AdvBodyNew: a new empty body, registered (needs a
/// current world).
inline Ref<TAdvBody> AdvBodyNew() { return TAdvBody::New(); }
inline Ref<TAdvBody> AdvBodyLoad(const std::string& source, int activate) { return TAdvBody::Load(source, activate); }
inline Ref<TAdvBody> AdvBodyLoad(Ref<TStream> source, int activate) { return TAdvBody::Load(std::move(source), activate); }
inline int AdvBodyCountAll() { return TAdvBody::CountAll(); }
inline int AdvBodyApplyToAll(const std::function<int(Ref<TAdvBody>)>& fn) { return TAdvBody::ApplyToAll(fn); }
/// AdvBodySave: Save with both flags 1, so an existing file is backed up and the pictures go inside.
inline int AdvBodySave(const Ref<TAdvBody>& body, const std::string& target) { return body->Save(target, 1, 1); }
inline int AdvBodySave(const Ref<TAdvBody>& body, Ref<TStream> target) { return body->Save(std::move(target), 1, 1); }
/// AdvBodyCopy: Copy with 0, so the copy is not activated.
inline Ref<TAdvBody> AdvBodyCopy(const Ref<TAdvBody>& body) { return body->Copy(0); }
inline int AdvBodyCleanIndex(const Ref<TAdvBody>& body) { return body->CleanIndex(); }
inline int AdvBodyActivate(const Ref<TAdvBody>& body) { return body->Activate(); }
inline int AdvBodyDeActivate(const Ref<TAdvBody>& body) { return body->DeActivate(); }
inline int AdvBodyFree(const Ref<TAdvBody>& body) { return body->Free(); }
inline int AdvBodyDraw(const Ref<TAdvBody>& body) { return body->Draw(); }
inline int AdvBodyMove(const Ref<TAdvBody>& body, float dx, float dy) { return body->Move(dx, dy); }
inline int AdvBodyTranslate(const Ref<TAdvBody>& body, float dx, float dy) { return body->Translate(dx, dy); }
inline int AdvBodyPosition(const Ref<TAdvBody>& body, float x, float y) { return body->Position(x, y); }
inline int AdvBodyGetPosition(const Ref<TAdvBody>& body, float& x, float& y) { return body->GetPosition(x, y); }
inline float AdvBodyGetX(const Ref<TAdvBody>& body) { return body->GetX(); }
inline float AdvBodyGetY(const Ref<TAdvBody>& body) { return body->GetY(); }
inline int AdvBodyRotate(const Ref<TAdvBody>& body, float degrees) { return body->Rotate(degrees); }
inline float AdvBodyGetRotation(const Ref<TAdvBody>& body) { return body->GetRotation(); }
inline int AdvBodySpin(const Ref<TAdvBody>& body, float degrees) { return body->Spin(degrees); }
inline int AdvBodyTurn(const Ref<TAdvBody>& body, float degrees) { return body->Turn(degrees); }
inline int AdvBodyFreeze(const Ref<TAdvBody>& body) { return body->Freeze(); }
inline int AdvBodyThaw(const Ref<TAdvBody>& body) { return body->Thaw(); }
inline std::list<Ref<TColEvent>> AdvBodyCollideAdvBody(const Ref<TAdvBody>& body, Ref<TAdvBody> other) { return body->CollideAdvBody(std::move(other)); }
inline std::list<Ref<TColEvent>> AdvBodyCollideZone(const Ref<TAdvBody>& body, Ref<TZone> zone) { return body->CollideZone(std::move(zone)); }
inline std::list<Ref<TColEvent>> AdvBodyCollideBounds(const Ref<TAdvBody>& body) { return body->CollideBounds(); }
inline int AdvBodyMassAdd(const Ref<TAdvBody>& body, float x, float y, float mass, float radius, float friction, int group) { return body->MassAdd(x, y, mass, radius, friction, group); }
inline int AdvBodyMassRemove(const Ref<TAdvBody>& body, int slot) { return body->MassRemove(slot); }
inline int AdvBodyMassMaxIndex(const Ref<TAdvBody>& body) { return body->MassMaxIndex(); }
inline int AdvBodyMassSwapIndex(const Ref<TAdvBody>& body, int a, int b) { return body->MassSwapIndex(a, b); }
inline int AdvBodyMassCleanIndex(const Ref<TAdvBody>& body) { return body->MassCleanIndex(); }
inline int AdvBodyMassExists(const Ref<TAdvBody>& body, int slot) { return body->MassExists(slot); }
inline Ref<TMass> AdvBodyMassGet(const Ref<TAdvBody>& body, int slot) { return body->MassGet(slot); }
inline int AdvBodyMassSetName(const Ref<TAdvBody>& body, int slot, const std::string& name) { return body->MassSetName(slot, name); }
inline std::string AdvBodyMassGetName(const Ref<TAdvBody>& body, int slot) { return body->MassGetName(slot); }
inline int AdvBodyMassMove(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->MassMove(slot, x, y); }
inline int AdvBodyMassTranslate(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->MassTranslate(slot, x, y); }
inline int AdvBodyMassPosition(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->MassPosition(slot, x, y); }
inline float AdvBodyMassGetPositionX(const Ref<TAdvBody>& body, int slot) { return body->MassGetPositionX(slot); }
inline float AdvBodyMassGetPositionY(const Ref<TAdvBody>& body, int slot) { return body->MassGetPositionY(slot); }
inline int AdvBodyMassGetPosition(const Ref<TAdvBody>& body, int slot, float& x, float& y) { return body->MassGetPosition(slot, x, y); }
inline float AdvBodyMassGetX(const Ref<TAdvBody>& body, int slot) { return body->MassGetX(slot); }
inline float AdvBodyMassGetY(const Ref<TAdvBody>& body, int slot) { return body->MassGetY(slot); }
inline int AdvBodyMassSetMass(const Ref<TAdvBody>& body, int slot, float value) { return body->MassSetMass(slot, value); }
inline float AdvBodyMassGetMass(const Ref<TAdvBody>& body, int slot) { return body->MassGetMass(slot); }
inline int AdvBodyMassSetRadius(const Ref<TAdvBody>& body, int slot, float value) { return body->MassSetRadius(slot, value); }
inline float AdvBodyMassGetRadius(const Ref<TAdvBody>& body, int slot) { return body->MassGetRadius(slot); }
inline int AdvBodyMassSetFriction(const Ref<TAdvBody>& body, int slot, float value) { return body->MassSetFriction(slot, value); }
inline float AdvBodyMassGetFriction(const Ref<TAdvBody>& body, int slot) { return body->MassGetFriction(slot); }
inline int AdvBodyMassFreeze(const Ref<TAdvBody>& body, int slot) { return body->MassFreeze(slot); }
inline int AdvBodyMassThaw(const Ref<TAdvBody>& body, int slot) { return body->MassThaw(slot); }
inline int AdvBodyMassIsFrozen(const Ref<TAdvBody>& body, int slot) { return body->MassIsFrozen(slot); }
inline int AdvBodyMassSetVelocity(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->MassSetVelocity(slot, x, y); }
inline int AdvBodyMassAddVelocity(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->MassAddVelocity(slot, x, y); }
inline float AdvBodyMassGetVelocityX(const Ref<TAdvBody>& body, int slot) { return body->MassGetVelocityX(slot); }
inline float AdvBodyMassGetVelocityY(const Ref<TAdvBody>& body, int slot) { return body->MassGetVelocityY(slot); }
inline float AdvBodyMassGetVX(const Ref<TAdvBody>& body, int slot) { return body->MassGetVX(slot); }
inline float AdvBodyMassGetVY(const Ref<TAdvBody>& body, int slot) { return body->MassGetVY(slot); }
inline float AdvBodyMassGetVelocity(const Ref<TAdvBody>& body, int slot) { return body->MassGetVelocity(slot); }
inline int AdvBodyMassGetColGroup(const Ref<TAdvBody>& body, int slot) { return body->MassGetColGroup(slot); }
inline int AdvBodyMassSetColGroup(const Ref<TAdvBody>& body, int slot, int group) { return body->MassSetColGroup(slot, group); }
inline int AdvBodyMassIsActive(const Ref<TAdvBody>& body, int slot) { return body->MassIsActive(slot); }
inline int AdvBodyMassDraw(const Ref<TAdvBody>& body, int slot) { return body->MassDraw(slot); }
inline int AdvBodyMassDrawAll(const Ref<TAdvBody>& body) { return body->MassDrawAll(); }
/// AdvBodyConAddAll: ConAddAll with stiffness 1.0.
inline int AdvBodyConAddAll(const Ref<TAdvBody>& body) { return body->ConAddAll(1.0f); }
inline int AdvBodyConAdd(const Ref<TAdvBody>& body, int mass1, int mass2, float restLength, float stiffness) { return body->ConAdd(mass1, mass2, restLength, stiffness); }
inline int AdvBodyConRemove(const Ref<TAdvBody>& body, int slot) { return body->ConRemove(slot); }
inline int AdvBodyConMaxIndex(const Ref<TAdvBody>& body) { return body->ConMaxIndex(); }
inline int AdvBodyConSwapIndex(const Ref<TAdvBody>& body, int a, int b) { return body->ConSwapIndex(a, b); }
inline int AdvBodyConCleanIndex(const Ref<TAdvBody>& body) { return body->ConCleanIndex(); }
inline int AdvBodyConExists(const Ref<TAdvBody>& body, int slot) { return body->ConExists(slot); }
inline Ref<TConstraint> AdvBodyConGet(const Ref<TAdvBody>& body, int slot) { return body->ConGet(slot); }
inline int AdvBodyConSetName(const Ref<TAdvBody>& body, int slot, const std::string& name) { return body->ConSetName(slot, name); }
inline std::string AdvBodyConGetName(const Ref<TAdvBody>& body, int slot) { return body->ConGetName(slot); }
inline int AdvBodyConAssign(const Ref<TAdvBody>& body, int slot) { return body->ConAssign(slot); }
inline int AdvBodyConFree(const Ref<TAdvBody>& body, int slot) { return body->ConFree(slot); }
inline int AdvBodyConGetMass1(const Ref<TAdvBody>& body, int slot) { return body->ConGetMass1(slot); }
inline int AdvBodyConGetMass2(const Ref<TAdvBody>& body, int slot) { return body->ConGetMass2(slot); }
inline int AdvBodyConSetRestLength(const Ref<TAdvBody>& body, int slot, float value) { return body->ConSetRestLength(slot, value); }
inline float AdvBodyConGetRestLength(const Ref<TAdvBody>& body, int slot) { return body->ConGetRestLength(slot); }
inline int AdvBodyConSetStiffness(const Ref<TAdvBody>& body, int slot, float value) { return body->ConSetStiffness(slot, value); }
inline float AdvBodyConGetStiffness(const Ref<TAdvBody>& body, int slot) { return body->ConGetStiffness(slot); }
inline float AdvBodyConGetAngle(const Ref<TAdvBody>& body, int slot) { return body->ConGetAngle(slot); }
inline float AdvBodyConGetLength(const Ref<TAdvBody>& body, int slot) { return body->ConGetLength(slot); }
inline float AdvBodyConGetStress(const Ref<TAdvBody>& body, int slot) { return body->ConGetStress(slot); }
inline int AdvBodyConDraw(const Ref<TAdvBody>& body, int slot) { return body->ConDraw(slot); }
inline int AdvBodyConDrawAll(const Ref<TAdvBody>& body) { return body->ConDrawAll(); }
inline int AdvBodyRigAdd(const Ref<TAdvBody>& body, int image, int mass, int con, float angle) { return body->RigAdd(image, mass, con, angle); }
inline int AdvBodyRigRemove(const Ref<TAdvBody>& body, int slot) { return body->RigRemove(slot); }
inline int AdvBodyRigMaxIndex(const Ref<TAdvBody>& body) { return body->RigMaxIndex(); }
inline int AdvBodyRigSwapIndex(const Ref<TAdvBody>& body, int a, int b) { return body->RigSwapIndex(a, b); }
inline int AdvBodyRigCleanIndex(const Ref<TAdvBody>& body) { return body->RigCleanIndex(); }
inline int AdvBodyRigExists(const Ref<TAdvBody>& body, int slot) { return body->RigExists(slot); }
inline Ref<TRig> AdvBodyRigGet(const Ref<TAdvBody>& body, int slot) { return body->RigGet(slot); }
inline int AdvBodyRigSetName(const Ref<TAdvBody>& body, int slot, const std::string& name) { return body->RigSetName(slot, name); }
inline std::string AdvBodyRigGetName(const Ref<TAdvBody>& body, int slot) { return body->RigGetName(slot); }
inline int AdvBodyRigSetImage(const Ref<TAdvBody>& body, int slot, int image) { return body->RigSetImage(slot, image); }
inline int AdvBodyRigGetImage(const Ref<TAdvBody>& body, int slot) { return body->RigGetImage(slot); }
inline int AdvBodyRigSetMass(const Ref<TAdvBody>& body, int slot, int mass) { return body->RigSetMass(slot, mass); }
inline int AdvBodyRigGetMass(const Ref<TAdvBody>& body, int slot) { return body->RigGetMass(slot); }
inline int AdvBodyRigSetConstraint(const Ref<TAdvBody>& body, int slot, int con) { return body->RigSetConstraint(slot, con); }
inline int AdvBodyRigGetConstraint(const Ref<TAdvBody>& body, int slot) { return body->RigGetConstraint(slot); }
inline int AdvBodyRigSetAngle(const Ref<TAdvBody>& body, int slot, float degrees) { return body->RigSetAngle(slot, degrees); }
inline float AdvBodyRigGetAngle(const Ref<TAdvBody>& body, int slot) { return body->RigGetAngle(slot); }
inline int AdvBodyRigSetScale(const Ref<TAdvBody>& body, int slot, float x, float y) { return body->RigSetScale(slot, x, y); }
inline int AdvBodyRigGetScale(const Ref<TAdvBody>& body, int slot, float& x, float& y) { return body->RigGetScale(slot, x, y); }
inline int AdvBodyRigSetColor(const Ref<TAdvBody>& body, int slot, int r, int g, int b) { return body->RigSetColor(slot, r, g, b); }
inline int AdvBodyRigGetColor(const Ref<TAdvBody>& body, int slot, int& r, int& g, int& b) { return body->RigGetColor(slot, r, g, b); }
inline int AdvBodyRigSetAlpha(const Ref<TAdvBody>& body, int slot, float alpha) { return body->RigSetAlpha(slot, alpha); }
inline float AdvBodyRigGetAlpha(const Ref<TAdvBody>& body, int slot) { return body->RigGetAlpha(slot); }
inline int AdvBodyRigSetBlend(const Ref<TAdvBody>& body, int slot, int mode) { return body->RigSetBlend(slot, mode); }
inline int AdvBodyRigGetBlend(const Ref<TAdvBody>& body, int slot) { return body->RigGetBlend(slot); }
inline int AdvBodyRigDraw(const Ref<TAdvBody>& body, int slot) { return body->RigDraw(slot); }
inline int AdvBodyImageAdd(const Ref<TAdvBody>& body, Ref<TImage> image) { return body->ImageAdd(std::move(image)); }
inline int AdvBodyImageAdd(const Ref<TAdvBody>& body, const std::string& source) { return body->ImageAdd(source); }
inline int AdvBodyImageAdd(const Ref<TAdvBody>& body, Ref<TStream> source) { return body->ImageAdd(std::move(source)); }
inline int AdvBodyImageRemove(const Ref<TAdvBody>& body, int slot) { return body->ImageRemove(slot); }
inline int AdvBodyImageMaxIndex(const Ref<TAdvBody>& body) { return body->ImageMaxIndex(); }
inline int AdvBodyImageSwapIndex(const Ref<TAdvBody>& body, int a, int b) { return body->ImageSwapIndex(a, b); }
inline int AdvBodyImageReplace(const Ref<TAdvBody>& body, int slot, Ref<TImage> image) { return body->ImageReplace(slot, std::move(image)); }
inline int AdvBodyImageReplace(const Ref<TAdvBody>& body, int slot, const std::string& source) { return body->ImageReplace(slot, source); }
inline int AdvBodyImageReplace(const Ref<TAdvBody>& body, int slot, Ref<TStream> source) { return body->ImageReplace(slot, std::move(source)); }
inline int AdvBodyImageCleanIndex(const Ref<TAdvBody>& body) { return body->ImageCleanIndex(); }
inline int AdvBodyImageExists(const Ref<TAdvBody>& body, int slot) { return body->ImageExists(slot); }
inline Ref<TImage> AdvBodyImageGet(const Ref<TAdvBody>& body, int slot) { return body->ImageGet(slot); }

/// ImageRig: TRig's creator and methods.
inline Ref<TRig> ImageRigCreate(Ref<TImage> image, Ref<TMass> mass, Ref<TConstraint> con, float angle) { return TRig::Create(std::move(image), std::move(mass), std::move(con), angle); }
inline int ImageRigSetName(const Ref<TRig>& rig, const std::string& name) { return rig->SetName(name); }
inline std::string ImageRigGetName(const Ref<TRig>& rig) { return rig->GetName(); }
inline int ImageRigSetImage(const Ref<TRig>& rig, Ref<TImage> image) { return rig->SetImage(std::move(image)); }
inline Ref<TImage> ImageRigGetImage(const Ref<TRig>& rig) { return rig->GetImage(); }
inline int ImageRigSetMass(const Ref<TRig>& rig, Ref<TMass> mass) { return rig->SetMass(std::move(mass)); }
inline Ref<TMass> ImageRigGetMass(const Ref<TRig>& rig) { return rig->GetMass(); }
inline int ImageRigSetConstraint(const Ref<TRig>& rig, Ref<TConstraint> con) { return rig->SetConstraint(std::move(con)); }
inline Ref<TConstraint> ImageRigGetConstraint(const Ref<TRig>& rig) { return rig->GetConstraint(); }
inline int ImageRigSetAngle(const Ref<TRig>& rig, float degrees) { return rig->SetAngle(degrees); }
inline float ImageRigGetAngle(const Ref<TRig>& rig) { return rig->GetAngle(); }
inline int ImageRigSetScale(const Ref<TRig>& rig, float x, float y) { return rig->SetScale(x, y); }
inline int ImageRigGetScale(const Ref<TRig>& rig, float& x, float& y) { return rig->GetScale(x, y); }
inline int ImageRigSetColor(const Ref<TRig>& rig, int r, int g, int b) { return rig->SetColor(r, g, b); }
inline int ImageRigGetColor(const Ref<TRig>& rig, int& r, int& g, int& b) { return rig->GetColor(r, g, b); }
inline int ImageRigSetAlpha(const Ref<TRig>& rig, float alpha) { return rig->SetAlpha(alpha); }
inline float ImageRigGetAlpha(const Ref<TRig>& rig) { return rig->GetAlpha(); }
inline int ImageRigSetBlend(const Ref<TRig>& rig, int mode) { return rig->SetBlend(mode); }
inline int ImageRigGetBlend(const Ref<TRig>& rig) { return rig->GetBlend(); }
inline int ImageRigGetIndex(const Ref<TRig>& rig) { return rig->GetIndex(); }
inline Ref<TAdvBody> ImageRigGetAdvBody(const Ref<TRig>& rig) { return rig->GetAdvBody(); }
inline int ImageRigDraw(const Ref<TRig>& rig) { return rig->Draw(); }

/// Zone: TZone's creators, registry walk and methods.
inline Ref<TZone> ZoneCreate(const std::vector<float>& vertices, int style, float friction, int colGroup, int qtLevel) { return TZone::Create(vertices, style, friction, colGroup, qtLevel); }
/// ZoneLoad: TZone::Load with the integer argument 1.
inline Ref<TZone> ZoneLoad(const std::string& path) { return TZone::Load(path, 1); }
inline Ref<TZone> ZoneLoad(Ref<TStream> stream) { return TZone::Load(std::move(stream), 1); }
inline int ZoneCountActive() { return TZone::CountActive(); }
inline int ZoneApplyToActive(const std::function<int(Ref<TZone>)>& fn) { return TZone::ApplyToActive(fn); }
inline int ZoneSave(const Ref<TZone>& zone, const std::string& path, int backup, int embed) { return zone->Save(path, backup, embed); }
inline int ZoneSave(const Ref<TZone>& zone, Ref<TStream> stream, int backup, int embed) { return zone->Save(std::move(stream), backup, embed); }
inline Ref<TZone> ZoneCopy(const Ref<TZone>& zone) { return zone->Copy(); }
inline int ZoneActivate(const Ref<TZone>& zone) { return zone->Activate(); }
inline int ZoneDeActivate(const Ref<TZone>& zone) { return zone->DeActivate(); }
inline int ZoneFree(const Ref<TZone>& zone) { return zone->Free(); }
inline int ZoneSetName(const Ref<TZone>& zone, const std::string& name) { return zone->SetName(name); }
inline std::string ZoneGetName(const Ref<TZone>& zone) { return zone->GetName(); }
inline int ZoneSetFriction(const Ref<TZone>& zone, float friction) { return zone->SetFriction(friction); }
inline float ZoneGetFriction(const Ref<TZone>& zone) { return zone->GetFriction(); }
inline int ZoneSetStyle(const Ref<TZone>& zone, int style) { return zone->SetStyle(style); }
inline int ZoneGetStyle(const Ref<TZone>& zone) { return zone->GetStyle(); }
inline int ZonePosition(const Ref<TZone>& zone, float x, float y) { return zone->Position(x, y); }
inline int ZoneMove(const Ref<TZone>& zone, float dx, float dy) { return zone->Move(dx, dy); }
inline float ZoneGetPositionX(const Ref<TZone>& zone) { return zone->GetPositionX(); }
inline float ZoneGetPositionY(const Ref<TZone>& zone) { return zone->GetPositionY(); }
inline float ZoneGetX(const Ref<TZone>& zone) { return zone->GetX(); }
inline float ZoneGetY(const Ref<TZone>& zone) { return zone->GetY(); }
inline int ZoneRotate(const Ref<TZone>& zone, float degrees) { return zone->Rotate(degrees); }
inline int ZoneTurn(const Ref<TZone>& zone, float degrees) { return zone->Turn(degrees); }
inline float ZoneGetRotation(const Ref<TZone>& zone) { return zone->GetRotation(); }
inline int ZoneSetScale(const Ref<TZone>& zone, float sx, float sy) { return zone->SetScale(sx, sy); }
inline int ZoneGetScale(const Ref<TZone>& zone, float& sx, float& sy) { return zone->GetScale(sx, sy); }
inline int ZoneSetColor(const Ref<TZone>& zone, int r, int g, int b) { return zone->SetColor(r, g, b); }
inline int ZoneGetColor(const Ref<TZone>& zone, int& r, int& g, int& b) { return zone->GetColor(r, g, b); }
inline int ZoneSetAlpha(const Ref<TZone>& zone, float alpha) { return zone->SetAlpha(alpha); }
inline float ZoneGetAlpha(const Ref<TZone>& zone) { return zone->GetAlpha(); }
inline int ZoneSetBlend(const Ref<TZone>& zone, int mode) { return zone->SetBlend(mode); }
inline int ZoneGetBlend(const Ref<TZone>& zone) { return zone->GetBlend(); }
inline int ZoneVertCount(const Ref<TZone>& zone) { return zone->VertCount(); }
inline int ZoneVertAddLast(const Ref<TZone>& zone, float x, float y) { return zone->VertAddLast(x, y); }
inline int ZoneVertAddFirst(const Ref<TZone>& zone, float x, float y) { return zone->VertAddFirst(x, y); }
inline int ZoneVertInsert(const Ref<TZone>& zone, int index, float x, float y) { return zone->VertInsert(index, x, y); }
inline int ZoneVertRemoveLast(const Ref<TZone>& zone) { return zone->VertRemoveLast(); }
inline int ZoneVertRemoveFirst(const Ref<TZone>& zone) { return zone->VertRemoveFirst(); }
inline int ZoneVertRemove(const Ref<TZone>& zone, int index) { return zone->VertRemove(index); }
inline int ZoneVertPosition(const Ref<TZone>& zone, int index, float x, float y) { return zone->VertPosition(index, x, y); }
inline int ZoneVertGetPosition(const Ref<TZone>& zone, int index, float& x, float& y) { return zone->VertGetPosition(index, x, y); }
inline float ZoneVertGetX(const Ref<TZone>& zone, int index) { return zone->VertGetX(index); }
inline float ZoneVertGetY(const Ref<TZone>& zone, int index) { return zone->VertGetY(index); }
inline int ZoneCalcQuadTree(const Ref<TZone>& zone, int level) { return zone->CalcQuadTree(level); }
inline int ZoneGetQTLevel(const Ref<TZone>& zone) { return zone->GetQTLevel(); }
inline std::vector<float> ZoneGetArea(const Ref<TZone>& zone) { return zone->GetArea(); }
inline int ZoneSetColGroup(const Ref<TZone>& zone, int group) { return zone->SetColGroup(group); }
inline int ZoneGetColGroup(const Ref<TZone>& zone) { return zone->GetColGroup(); }
inline int ZoneImageSet(const Ref<TZone>& zone, Ref<TImage> picture) { return zone->ImageSet(std::move(picture)); }
inline Ref<TImage> ZoneImageGet(const Ref<TZone>& zone) { return zone->ImageGet(); }
inline int ZoneImageSetScale(const Ref<TZone>& zone, float sx, float sy) { return zone->ImageSetScale(sx, sy); }
inline int ZoneImageGetScale(const Ref<TZone>& zone, float& sx, float& sy) { return zone->ImageGetScale(sx, sy); }
inline int ZoneDraw(const Ref<TZone>& zone) { return zone->Draw(); }
/// ZoneDrawQuadTree: DrawQuadTree with 1, the leaf cells filled.
inline int ZoneDrawQuadTree(const Ref<TZone>& zone) { return zone->DrawQuadTree(1); }
inline int ZoneOverrideCollision(const Ref<TZone>& zone, TZone::Response response) { return zone->OverrideCollision(std::move(response)); }

/// ColEvent: TColEvent's type-level functions (the queue) and its getters.
inline Ref<TColEvent> ColEventCreate(Ref<TMass> mass, Ref<TObject> other, float x, float y, float force) { return TColEvent::Create(std::move(mass), std::move(other), x, y, force); }
inline int ColEventSetMode(int mode) { return TColEvent::SetMode(mode); }
inline int ColEventEmit(Ref<TColEvent> event) { return TColEvent::Emit(std::move(event)); }
inline int ColEventPost(Ref<TColEvent> event, int mode) { return TColEvent::Post(std::move(event), mode); }
inline Ref<TColEvent> ColEventPoll() { return TColEvent::Poll(); }
inline Ref<TColEvent> ColEventPeek() { return TColEvent::Peek(); }
inline Ref<TColEvent> ColEventSeek(Ref<TObject> a, Ref<TObject> b) { return TColEvent::Seek(std::move(a), std::move(b)); }
inline int ColEventFlush() { return TColEvent::Flush(); }
inline Ref<TColEvent> ColEventGetCurrent() { return TColEvent::GetCurrent(); }
inline int ColEventGetID(const Ref<TColEvent>& event) { return event->GetID(); }
inline Ref<TMass> ColEventGetMass1(const Ref<TColEvent>& event) { return event->GetMass1(); }
inline Ref<TMass> ColEventGetMass2(const Ref<TColEvent>& event) { return event->GetMass2(); }
inline Ref<TZone> ColEventGetZone(const Ref<TColEvent>& event) { return event->GetZone(); }
inline float ColEventGetX(const Ref<TColEvent>& event) { return event->GetX(); }
inline float ColEventGetY(const Ref<TColEvent>& event) { return event->GetY(); }
inline float ColEventGetForce(const Ref<TColEvent>& event) { return event->GetForce(); }

}  // namespace pliant
