/*
 * Manages a zone's outline, placement, appearance and collision response. The outline is held
 * twice: origArea has the vertices as given, area the same vertices scaled and turned, and
 * quadTree is built over area. Changes to vertices, scale or rotation must therefore update area
 * first and then run CalcQuadTree. The offset is part of neither, so moving a zone rebuilds
 * nothing. Activate and DeActivate enter the zone in the registry and take it out.
 */
#include <pliant/zones/zone.hpp>

#include <algorithm>
#include <cmath>

#include <pliant/core/physics.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/core/detail/registry.hpp>

namespace pliant {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// The argument order settles NaN: std::min(1.0f, v) keeps its first argument when the comparison
// fails, so NaN comes out as 1.
float Clamp01(float v) { return std::max(0.0f, std::min(1.0f, v)); }

}  // namespace

TZone::TZone() : ColResponse(&TZone::ColDefault) {}

Ref<TZone> TZone::New() { return Ref<TZone>(new TZone()); }

Ref<TZone> TZone::Create(const std::vector<float>& vertices, int style, float friction, int colGroup,
                         int qtLevel) {
    // Needs at least two vertices in whole x, y pairs: {0, 0} and {0, 0, 10, 0, 5} both give none.
    if (vertices.size() < 4 || vertices.size() % 2 != 0) return nullptr;
    Ref<TZone> zone = New();
    zone->name = "Zone";
    zone->origArea = vertices;
    zone->area = vertices;
    zone->style = style;
    zone->friction = Clamp01(friction);
    // Goes through the setter so that -1 draws a fresh group.
    zone->SetColGroup(colGroup);
    zone->Activate();
    // Comes after area and style are set, because the build reads both.
    zone->CalcQuadTree(qtLevel);
    return zone;
}

int TZone::CountActive() { return Registry<TZone>::Count(); }

int TZone::ApplyToActive(const std::function<int(Ref<TZone>)>& fn) {
    // An empty function is skipped, as calling one would throw std::bad_function_call.
    if (fn) Registry<TZone>::Walk(fn);
    return 0;
}

Ref<TZone> TZone::Copy() {
    Ref<TZone> copy = New();
    copy->name = name;
    copy->origArea = origArea;
    copy->area = area;
    copy->style = style;
    copy->friction = friction;
    copy->offsetX = offsetX;
    copy->offsetY = offsetY;
    copy->angle = angle;
    copy->scaleX = scaleX;
    copy->scaleY = scaleY;
    copy->red = red;
    copy->green = green;
    copy->blue = blue;
    copy->alpha = alpha;
    copy->blend = blend;
    // Assigned directly, since SetColGroup would exchange a group of -1 for a fresh one.
    copy->colGroup = colGroup;
    copy->qtLevel = qtLevel;
    copy->imgScaleX = imgScaleX;
    copy->imgScaleY = imgScaleY;
    copy->quadTree = quadTree;
    copy->image = image;
    copy->ColResponse = ColResponse;
    copy->Activate();
    return copy;
}

int TZone::Activate() {
    // The check makes a repeated call harmless: a zone already registered does not take a second
    // slot.
    if (!Registry<TZone>::Holds(*this)) Registry<TZone>::Take(*this);
    return 0;
}

int TZone::DeActivate() {
    // An aIndex of -1 marks a zone without a slot, so deactivating twice does nothing the second
    // time.
    if (aIndex != -1) {
        // The registry's reference may be the last one: keep the zone alive until done.
        Ref<TZone> keep(this);
        Registry<TZone>::GiveBack(*this);
    }
    return 0;
}

int TZone::Free() { return DeActivate(); }

int TZone::SetName(const std::string& value) {
    name = value;
    return 0;
}
std::string TZone::GetName() { return name; }

int TZone::SetFriction(float value) {
    friction = Clamp01(value);
    return 0;
}
float TZone::GetFriction() { return friction; }

int TZone::SetStyle(int value) {
    style = value;
    return 0;
}
int TZone::GetStyle() { return style; }

int TZone::Position(float x, float y) {
    offsetX = x;
    offsetY = y;
    return 0;
}
int TZone::Move(float dx, float dy) {
    offsetX += dx;
    offsetY += dy;
    return 0;
}
float TZone::GetPositionX() { return offsetX; }
float TZone::GetPositionY() { return offsetY; }
float TZone::GetX() { return offsetX; }
float TZone::GetY() { return offsetY; }

int TZone::Rotate(float degrees) {
    angle = degrees;
    UpdateArea();
    return CalcQuadTree(qtLevel);
}
int TZone::Turn(float degrees) {
    // The sum is not wrapped: 350 followed by 20 gives 370, not 10. The vertices are turned by the
    // full sum from origArea, not by the step from area.
    angle += degrees;
    UpdateArea();
    return CalcQuadTree(qtLevel);
}
float TZone::GetRotation() { return angle; }

int TZone::SetScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
    UpdateArea();
    return CalcQuadTree(qtLevel);
}
int TZone::GetScale(float& sx, float& sy) {
    sx = scaleX;
    sy = scaleY;
    return 0;
}

int TZone::SetColor(int r, int g, int b) {
    red = std::clamp(r, 0, 255) / 255.0f;
    green = std::clamp(g, 0, 255) / 255.0f;
    blue = std::clamp(b, 0, 255) / 255.0f;
    return 0;
}
int TZone::GetColor(int& r, int& g, int& b) {
    r = static_cast<int>(red * 255.0f);
    g = static_cast<int>(green * 255.0f);
    b = static_cast<int>(blue * 255.0f);
    return 0;
}
int TZone::SetAlpha(float value) {
    alpha = value;
    return 0;
}
float TZone::GetAlpha() { return alpha; }
int TZone::SetBlend(int mode) {
    blend = mode;
    return 0;
}
int TZone::GetBlend() { return blend; }

// Scale, then turn about the zone's origin by `angle` degrees.
void TZone::TransformVertex(float x, float y, float& tx, float& ty) const {
    // Scaling has to come first when the factors differ: (1, 0) scaled by (2, 1) and turned by 90
    // degrees lands near (0, 2), while turning first would give (0, 1).
    const float sx = x * scaleX, sy = y * scaleY;
    // The polar round trip is not exact even without a turn: (0, 500) would come back as
    // (3.06e-14, 500). Unturned, `area` is the scaled vertices exactly, as `Create` stores them.
    if (angle == 0.0f) {
        tx = sx;
        ty = sy;
        return;
    }
    // Works in double and rounds to float only at the end. For (10, 0) and 90 degrees, r is 10 and
    // theta is pi / 2, giving about (0, 10); the origin has r = 0 and stays in place.
    const double r = std::sqrt(static_cast<double>(sx) * sx + static_cast<double>(sy) * sy);
    const double theta = std::atan2(static_cast<double>(sy), static_cast<double>(sx)) + angle * kDegToRad;
    tx = static_cast<float>(r * std::cos(theta));
    ty = static_cast<float>(r * std::sin(theta));
}

// Recomputes from origArea each time, so rounding errors do not pile up over repeated turns. The
// tree still describes the old area until the caller runs CalcQuadTree.
int TZone::UpdateArea() {
    area.resize(origArea.size());
    for (std::size_t k = 0; k + 1 < origArea.size(); k += 2)
        TransformVertex(origArea[k], origArea[k + 1], area[k], area[k + 1]);
    return 0;
}

int TZone::VertCount() { return static_cast<int>((origArea.size() + 1) / 2); }

// Expects an index already checked by the caller. Only the new vertex is transformed, as the
// others keep their place in area.
void TZone::InsertVertex(int index, float x, float y) {
    float tx, ty;
    TransformVertex(x, y, tx, ty);
    const std::size_t at = 2 * static_cast<std::size_t>(index);
    origArea.insert(origArea.begin() + at, {x, y});
    // If area is shorter than origArea, the pair goes at its end rather than beyond it.
    area.insert(area.begin() + std::min(at, area.size()), {tx, ty});
    CalcQuadTree(qtLevel);
}

void TZone::EraseVertex(int index) {
    const std::size_t at = 2 * static_cast<std::size_t>(index);
    origArea.erase(origArea.begin() + at, origArea.begin() + at + 2);
    if (at + 2 <= area.size()) area.erase(area.begin() + at, area.begin() + at + 2);
    CalcQuadTree(qtLevel);
}

int TZone::VertAddLast(float x, float y) { return VertInsert(VertCount(), x, y); }
int TZone::VertAddFirst(float x, float y) { return VertInsert(0, x, y); }

int TZone::VertInsert(int index, float x, float y) {
    // An index equal to the count is allowed and appends, which VertAddLast relies on. Other
    // indices outside the range are ignored, and the result is 0 either way.
    if (index < 0 || index > VertCount()) return 0;
    InsertVertex(index, x, y);
    return 0;
}

int TZone::VertRemoveLast() {
    // Two vertices always remain, the same minimum that Create demands; the other removals keep
    // this rule too.
    if (VertCount() > 2) EraseVertex(VertCount() - 1);
    return 0;
}
int TZone::VertRemoveFirst() {
    if (VertCount() > 2) EraseVertex(0);
    return 0;
}
int TZone::VertRemove(int index) {
    if (VertCount() >= 3 && index >= 0 && index < VertCount()) EraseVertex(index);
    return 0;
}

int TZone::VertPosition(int index, float x, float y) {
    const std::size_t at = 2 * static_cast<std::size_t>(index);
    // A negative index wraps to a huge value in at, but is rejected here before at is used. With 4
    // vertices, index 3 uses floats 6 and 7, and index 4 is ignored.
    if (index < 0 || at + 1 >= origArea.size()) return 0;
    origArea[at] = x;
    origArea[at + 1] = y;
    if (at + 1 < area.size()) TransformVertex(x, y, area[at], area[at + 1]);
    return CalcQuadTree(qtLevel);
}

int TZone::VertGetPosition(int index, float& x, float& y) {
    const std::size_t at = 2 * static_cast<std::size_t>(index);
    // A bad index leaves x and y untouched, whereas VertGetX and VertGetY answer 0.
    if (index < 0 || at + 1 >= origArea.size()) return 0;
    x = origArea[at];
    y = origArea[at + 1];
    return 0;
}

float TZone::VertGetX(int index) {
    const std::size_t at = 2 * static_cast<std::size_t>(index);
    return (index < 0 || at >= origArea.size()) ? 0.0f : origArea[at];
}
float TZone::VertGetY(int index) {
    const std::size_t at = 2 * static_cast<std::size_t>(index) + 1;
    return (index < 0 || at >= origArea.size()) ? 0.0f : origArea[at];
}

int TZone::CalcQuadTree(int level) {
    // The clamped level is stored, so later rebuilds that pass qtLevel use the same depth: 40
    // becomes 16 and -5 becomes 0.
    qtLevel = TQuadTree::ClampLevel(level);
    const std::size_t n = area.size() / 2;
    // Without a vertex there is no area[0] to start the bounds from, and any earlier tree must go.
    if (n == 0) {
        quadTree = nullptr;
        return 0;
    }
    float minX = area[0], maxX = area[0], minY = area[1], maxY = area[1];
    for (std::size_t k = 1; k < n; ++k) {
        minX = std::min(minX, area[2 * k]);
        maxX = std::max(maxX, area[2 * k]);
        minY = std::min(minY, area[2 * k + 1]);
        maxY = std::max(maxY, area[2 * k + 1]);
    }
    // The margin of 1 on each side gives even a flat outline a box with some height: a line from
    // (0, 5) to (10, 5) gets the box at (-1, 4), 12 wide and 2 high.
    quadTree = TQuadTree::Create(area, style, minX - 1, minY - 1, (maxX - minX) + 2, (maxY - minY) + 2, qtLevel);
    return 0;
}

int TZone::GetQTLevel() { return qtLevel; }
std::vector<float> TZone::GetArea() { return area; }

int TZone::SetColGroup(int group) {
    // The post-decrement hands out the current value and lowers the counter for the next caller:
    // at -5, this zone gets -5 and the next request -6.
    colGroup = group == -1 ? TPhysics::autoColGroup-- : group;
    return 0;
}
int TZone::GetColGroup() { return colGroup; }

int TZone::ImageSet(Ref<TImage> picture) {
    image = std::move(picture);
    return 0;
}
Ref<TImage> TZone::ImageGet() { return image; }
int TZone::ImageSetScale(float sx, float sy) {
    imgScaleX = sx;
    imgScaleY = sy;
    return 0;
}
int TZone::ImageGetScale(float& sx, float& sy) {
    sx = imgScaleX;
    sy = imgScaleY;
    return 0;
}

int TZone::OverrideCollision(Response response) {
    // Must precede the assignment, which would otherwise destroy the old response even while
    // running_.depth is above 0.
    KeepRunningResponse();
    // An empty response restores ColDefault, so ColResponse does not end up empty.
    ColResponse = response ? std::move(response) : Response(&TZone::ColDefault);
    return 0;
}

void TZone::KeepRunningResponse() {
    // Moving from ColResponse leaves its content unspecified, so the caller has to assign a new
    // one straight afterwards.
    if (running_.depth > 0) running_.replaced.push_back(std::move(ColResponse));
}

}  // namespace pliant
