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
