#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <pliant/pliant.hpp>
#include <scenes/cave_scene.hpp>
#include <scenes/soft_box_scene.hpp>
#include <support/drawing_fixture.hpp>

using namespace pliant;
using gfx::DrawRecord;
using Kind = gfx::DrawRecord::Kind;

namespace {

// An 800 x 600 window onto the fixture's 800 x 600 world, seen through a view that is
// not the identity (panned, zoomed and turned), so that anything drawn outside the view
// transform lands in the wrong place.
class DebugDrawTest : public pliant::testing::DrawingTest {
protected:
    DebugDrawTest() : DrawingTest(800, 600) {}

    void SetUp() override {
        DrawingTest::SetUp();
        TPhysics::SetDrawCoords(380, 310);
        TPhysics::SetDrawZoom(1.5f);
        TPhysics::SetDrawRotation(20);
    }

    // Two masses that overlap (a mass-mass event on the next step) joined by a stretched
    // constraint, a frozen mass on its own, a red filled triangle with a quadtree and a
    // green open polyline. One step records the events.
    void BuildScene() {
        TPhysics::UseShiftedGrid(1);
        a = TMass::Create(100, 100, 1, 10, 0.5f, -1);
        b = TMass::Create(115, 100, 1, 10, 0.5f, -1);
        frozen = TMass::Create(500, 200, 1, 6, 0.5f, -1);
        frozen->frozen = 1;
        body = TBody::New();
        TConstraint::Create(a, b, 10, 1)->Assign(body);
        frozen->AddRef();
        rock = TZone::Create({0, 0, 120, 0, 60, 80}, TZone::FILL, 0.2f, -1, 4);
        rock->Position(300, 350);
        rock->SetColor(200, 40, 40);
        ledge = TZone::Create({0, 0, 100, 20, 200, 0}, TZone::LINE, 0.2f, -1, 3);
        ledge->Position(450, 450);
        ledge->SetColor(40, 200, 40);
        TPhysics::Update();
        ASSERT_GT(TColEvent::eventPairs.size(), 0u);
    }

    std::vector<DrawRecord> Draw(int flags) {
        backend->records.clear();
        debug::DrawWorld(flags);
        return backend->records;
    }

    static std::map<Kind, int> KindCounts(const std::vector<DrawRecord>& records) {
        std::map<Kind, int> counts;
        for (const DrawRecord& r : records) ++counts[r.kind];
        return counts;
    }

    static int OccupiedLeaves(const TQuadTree& node) {
        if (node.childList.empty()) return 1;
        int n = 0;
        for (const Ref<TQuadTree>& child : node.childList)
            if (child) n += OccupiedLeaves(*child);
        return n;
    }

    // The cells the masses were filed in: the step files them as it integrates, so a
    // mass pushed across a cell border afterwards stays in its old cell until the next step.
    static int CellsInUse() {
        std::set<std::pair<int, int>> cells;
        for (const Ref<TMass>& m : TMass::activeArray)
            if (m) cells.insert({m->gridx, m->gridy});
        return static_cast<int>(cells.size());
    }

    static void ExpectAt(float screenX, float screenY, float worldX, float worldY) {
        EXPECT_NEAR(screenX, TPhysics::ScreenX(worldX, worldY), 1e-3f);
        EXPECT_NEAR(screenY, TPhysics::ScreenY(worldX, worldY), 1e-3f);
    }

    Ref<TMass> a, b, frozen;
    Ref<TBody> body;
    Ref<TZone> rock, ledge;
};

TEST_F(DebugDrawTest, EachFlagDrawsItsOwnPrimitivesAndNothingElse) {
    BuildScene();
    const int rockVertices = rock->VertCount();
    const int ledgeVertices = ledge->VertCount();
    const int quadCells = OccupiedLeaves(*rock->quadTree) + OccupiedLeaves(*ledge->quadTree);
    struct Case {
        const char* name;
        int flag;
        std::map<Kind, int> expected;
    };
    const Case cases[] = {
        {"masses", debug::DRAW_MASSES, {{Kind::Oval, 3}}},
        {"constraints", debug::DRAW_CONSTRAINTS, {{Kind::Line, 1}}},
        {"zones", debug::DRAW_ZONES, {{Kind::Poly, 1}, {Kind::Line, rockVertices + ledgeVertices - 1}}},
        {"quadtrees", debug::DRAW_QUADTREES, {{Kind::Rect, quadCells}}},
        {"grid", debug::DRAW_GRID, {{Kind::Rect, CellsInUse()}}},
        {"bounds", debug::DRAW_BOUNDS, {{Kind::Line, 4}}},
        {"events", debug::DRAW_EVENTS, {{Kind::Oval, static_cast<int>(TColEvent::eventPairs.size())}}},
    };
    int all = 0;
    std::size_t total = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(KindCounts(Draw(c.flag)), c.expected) << c.name;
        all |= c.flag;
        total += backend->records.size();
    }
    EXPECT_EQ(all, debug::DRAW_ALL);
    EXPECT_EQ(Draw(debug::DRAW_ALL).size(), total);
    EXPECT_TRUE(Draw(0).empty());
    EXPECT_TRUE(Draw(1 << 20).empty()) << "bits beyond DRAW_ALL ask for nothing";
}

TEST_F(DebugDrawTest, AnEmptyWorldDrawsOnlyItsBounds) {
    const std::vector<DrawRecord> records = Draw(debug::DRAW_ALL);
    ASSERT_EQ(records.size(), 4u);
    const float corners[4][2] = {{0, 0}, {800, 0}, {800, 600}, {0, 600}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(records[k].kind, Kind::Line);
        ExpectAt(records[k].x, records[k].y, corners[k][0], corners[k][1]);
        ExpectAt(records[k].x2, records[k].y2, corners[(k + 1) % 4][0], corners[(k + 1) % 4][1]);
    }
    for (int flags : {debug::DRAW_MASSES, debug::DRAW_CONSTRAINTS, debug::DRAW_ZONES, debug::DRAW_QUADTREES,
                      debug::DRAW_GRID, debug::DRAW_EVENTS})
        EXPECT_TRUE(Draw(flags).empty()) << flags;
    TPhysics::Free();
    EXPECT_TRUE(Draw(debug::DRAW_ALL).empty()) << "no world, nothing to draw";
}

TEST_F(DebugDrawTest, ShapesLandWhereTheViewPutsTheirWorldPositions) {
    BuildScene();
    const float zoom = 1.5f;
    const std::vector<DrawRecord> masses = Draw(debug::DRAW_MASSES);
    ASSERT_EQ(masses.size(), 3u);
    const Ref<TMass> inSlotOrder[] = {a, b, frozen};
    for (int k = 0; k < 3; ++k) {
        const TMass& m = *inSlotOrder[k];
        ExpectAt(masses[k].x, masses[k].y, m.posX - m.radius, m.posY - m.radius);
        EXPECT_FLOAT_EQ(masses[k].width, 2 * m.radius * zoom);
        EXPECT_FLOAT_EQ(masses[k].height, 2 * m.radius * zoom);
        EXPECT_EQ(masses[k].state.rotation, 20.0f);
        EXPECT_EQ(masses[k].state.red, m.frozen ? 128 : 235);
    }

    const std::vector<DrawRecord> grid = Draw(debug::DRAW_GRID);
    const TPhysics& w = *TPhysics::world;
    for (const DrawRecord& r : grid) {
        // The corner of a cell that holds a mass, at the cell's size.
        const float gx = std::round(TPhysics::SimX(r.x, r.y) * w.ratiox);
        const float gy = std::round(TPhysics::SimY(r.x, r.y) * w.ratioy);
        ExpectAt(r.x, r.y, gx / w.ratiox, gy / w.ratioy);
        EXPECT_EQ(w.shiftgrid.List(static_cast<int>(gx), static_cast<int>(gy)).empty(), false);
        EXPECT_FLOAT_EQ(r.width, zoom / w.ratiox);
        EXPECT_FLOAT_EQ(r.height, zoom / w.ratioy);
    }

    const std::vector<DrawRecord> zones = Draw(debug::DRAW_ZONES);
    ASSERT_EQ(zones[0].kind, Kind::Poly);
    EXPECT_EQ(zones[0].points, rock->area);
    ExpectAt(zones[0].state.originX, zones[0].state.originY, 300, 350);
    EXPECT_EQ(zones[0].state.scaleX, zoom);
    // The rock's closed outline, then the ledge's open one, each in its zone's colour.
    ExpectAt(zones[1].x, zones[1].y, 300, 350);
    ExpectAt(zones[3].x2, zones[3].y2, 300, 350);
    EXPECT_EQ((std::vector<int>{zones[1].state.red, zones[1].state.green, zones[1].state.blue}),
              (std::vector<int>{200, 40, 40}));
    ExpectAt(zones[4].x, zones[4].y, 450, 450);
    ExpectAt(zones[5].x2, zones[5].y2, 650, 450);
    EXPECT_EQ((std::vector<int>{zones[4].state.red, zones[4].state.green, zones[4].state.blue}),
              (std::vector<int>{40, 200, 40}));

    // The quadtree cells are the rock's and the ledge's own cells at their positions.
    const std::vector<DrawRecord> cells = Draw(debug::DRAW_QUADTREES);
    backend->records.clear();
    rock->DrawQuadTree(1);
    ledge->DrawQuadTree(1);
    ASSERT_EQ(cells.size(), backend->records.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
        EXPECT_EQ(cells[k].x, backend->records[k].x);
        EXPECT_EQ(cells[k].y, backend->records[k].y);
        EXPECT_EQ(cells[k].width, backend->records[k].width);
        EXPECT_EQ(cells[k].height, backend->records[k].height);
    }
}

TEST_F(DebugDrawTest, ConstraintsAreColouredByHowFarTheyAreFromRest) {
    Ref<TMass> left = TMass::Create(100, 100, 1, 1, 0, 0);
    Ref<TMass> right = TMass::Create(200, 100, 1, 1, 0, 0);
    Ref<TConstraint> c = TConstraint::Create(left, right, 100, 1);
    Ref<TBody> holder = TBody::New();
    c->Assign(holder);
    struct Case {
        float restLength;  // the masses stay 100 apart
        int red, green, blue;
    };
    const Case cases[] = {
        {100, 0, 255, 0},     // at rest
        {80, 255, 0, 0},      // stretched by a quarter: fully red
        {50, 255, 0, 0},      // stretched further: still red
        {125, 0, 51, 204},    // squeezed by a fifth: mostly blue
        {100 / 1.125f, 127, 127, 0},  // stretched by an eighth: half way to red
        {200, 0, 0, 255},     // squeezed by half: fully blue
        {0, 255, 0, 0},       // no rest length: any length is stretch
    };
    for (const Case& k : cases) {
        c->restLength = k.restLength;
        const std::vector<DrawRecord> lines = Draw(debug::DRAW_CONSTRAINTS);
        ASSERT_EQ(lines.size(), 1u);
        ExpectAt(lines[0].x, lines[0].y, 100, 100);
        ExpectAt(lines[0].x2, lines[0].y2, 200, 100);
        // Within one step of 255 for the rounding of the strain.
        EXPECT_NEAR(lines[0].state.red, k.red, 1) << "rest length " << k.restLength;
        EXPECT_NEAR(lines[0].state.green, k.green, 1) << "rest length " << k.restLength;
        EXPECT_NEAR(lines[0].state.blue, k.blue, 1) << "rest length " << k.restLength;
    }
}

TEST_F(DebugDrawTest, EventsAreTheLastStepsContactsSizedByTheirForce) {
    BuildScene();
    // Polling takes events off the queue, but they still belong to the last step.
    const std::size_t pairs = TColEvent::eventPairs.size();
    while (TColEvent::Poll()) {
    }
    std::vector<DrawRecord> dots = Draw(debug::DRAW_EVENTS);
    ASSERT_EQ(dots.size(), pairs);
    for (const DrawRecord& d : dots) {
        const float radius = d.width / 1.5f / 2;
        const float x = TPhysics::SimX(d.x, d.y) + radius, y = TPhysics::SimY(d.x, d.y) + radius;
        bool found = false;
        for (const auto& [pair, e] : TColEvent::eventPairs)
            found |= std::fabs(e->x - x) < 1e-3f && std::fabs(e->y - y) < 1e-3f &&
                     std::fabs(std::max(e->force, 3 / 1.5f) - radius) < 1e-4f;
        EXPECT_TRUE(found) << "a dot at (" << x << ", " << y << ") of radius " << radius;
    }

    // A strong event shows its force as its radius; a faint one keeps three pixels.
    TColEvent::Flush();
    TColEvent::Post(TColEvent::Create(a, rock, 10, 20, 30), TColEvent::MODE_UPDATE);
    TColEvent::Post(TColEvent::Create(b, rock, 40, 50, 0.01f), TColEvent::MODE_UPDATE);
    dots = Draw(debug::DRAW_EVENTS);
    ASSERT_EQ(dots.size(), 2u);
    ExpectAt(dots[0].x, dots[0].y, 10 - 30, 20 - 30);
    EXPECT_FLOAT_EQ(dots[0].width, 60 * 1.5f);
    EXPECT_FLOAT_EQ(dots[1].width, 6.0f);

    // The next step starts by flushing: events of a step without contacts draw nothing,
    // and neither does a queue that discards.
    a->SetColGroup(5);
    b->SetColGroup(5);
    TPhysics::Update();
    EXPECT_TRUE(Draw(debug::DRAW_EVENTS).empty());
    TColEvent::SetMode(TColEvent::MODE_DISCARD);
    b->SetColGroup(6);
    TPhysics::Update();
    EXPECT_TRUE(Draw(debug::DRAW_EVENTS).empty());
}

TEST_F(DebugDrawTest, UsesItsOwnStateAndGivesTheCallersBack) {
    BuildScene();
    const std::vector<DrawRecord> plain = Draw(debug::DRAW_ALL);
    gfx::SetColor(1, 2, 3);
    gfx::SetAlpha(0.3f);
    gfx::SetBlend(gfx::BLEND_SHADE);
    gfx::SetRotation(45);
    gfx::SetScale(3, 0.5f);
    gfx::SetOrigin(-40, 70);
    const gfx::State caller = gfx::CurrentState();
    const std::vector<DrawRecord> odd = Draw(debug::DRAW_ALL);
    EXPECT_EQ(gfx::CurrentState(), caller);
    ASSERT_EQ(odd.size(), plain.size());
    for (std::size_t k = 0; k < odd.size(); ++k) {
        EXPECT_EQ(odd[k].kind, plain[k].kind) << k;
        EXPECT_EQ(odd[k].x, plain[k].x) << k;
        EXPECT_EQ(odd[k].y, plain[k].y) << k;
        EXPECT_EQ(odd[k].x2, plain[k].x2) << k;
        EXPECT_EQ(odd[k].width, plain[k].width) << k;
        EXPECT_EQ(odd[k].points, plain[k].points) << k;
        EXPECT_EQ(odd[k].state, plain[k].state) << k;
    }
}

// Two runs of the same scene, one drawn in full after every step: the positions and the
// events must not differ by a bit.
struct RunResult {
    std::uint64_t positions;
    long events;
    std::size_t queued;
};

RunResult RunCave(bool drawEachStep) {
    scenes::CaveSceneOptions options;
    options.boxes = 150;
    options.worldSize = 1500;
    options.gravity = 0.3f;
    options.iterations = 2;
    const scenes::CaveScene scene = scenes::BuildCaveScene(options);
    TPhysics::SetDrawZoom(0.5f);
    RunResult result{0, 0, 0};
    for (int step = 0; step < 120; ++step) {
        TPhysics::Update();
        result.queued = TColEvent::eventQueue.Size();
        if (drawEachStep) {
            debug::DrawWorld(debug::DRAW_ALL);
            EXPECT_EQ(TColEvent::eventQueue.Size(), result.queued);
        }
        result.events += static_cast<long>(result.queued);
    }
    result.positions = scenes::PositionsHash();
    return result;
}

// A backend is the caller's code: one that changes the world the first time it is asked
// to draw, in the middle of the debug draw's walks.
class ChangingBackend : public gfx::RecordingBackend {
public:
    explicit ChangingBackend(std::function<void()> change) : change_(std::move(change)) {}
    void DrawLine(const gfx::State& s, float x1, float y1, float x2, float y2, bool last) override {
        Change();
        RecordingBackend::DrawLine(s, x1, y1, x2, y2, last);
    }
    void DrawOval(const gfx::State& s, float x, float y, float w, float h) override {
        Change();
        RecordingBackend::DrawOval(s, x, y, w, h);
    }
    void DrawRect(const gfx::State& s, float x, float y, float w, float h) override {
        Change();
        RecordingBackend::DrawRect(s, x, y, w, h);
    }
    void DrawPoly(const gfx::State& s, const float* xy, int n) override {
        Change();
        RecordingBackend::DrawPoly(s, xy, n);
    }

private:
    void Change() {
        if (std::function<void()> change = std::exchange(change_, nullptr)) change();
    }
    std::function<void()> change_;
};

TEST_F(DebugDrawTest, ABackendThatChangesTheWorldWhileItDrawsMeetsNothingFreed) {
    struct Case {
        const char* what;
        int flags;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"trees rebuilt while drawn", debug::DRAW_QUADTREES,
         [this] {
             rock->Rotate(45);
             ledge->Rotate(10);
         }},
        {"zones let go of while drawn", debug::DRAW_ZONES,
         [this] {
             rock = nullptr;
             ledge = nullptr;
             for (const Ref<TZone>& z : std::vector<Ref<TZone>>(TZone::activeArray))
                 if (z) z->DeActivate();
         }},
        {"masses added while drawn", debug::DRAW_MASSES,
         [] {
             for (int k = 0; k < 500; ++k) TMass::Create(200, 200, 1, 2, 0.5f, -1)->AddRef();
         }},
        {"constraints let go of while drawn", debug::DRAW_CONSTRAINTS, [this] { body->Free(); }},
        {"a new world while drawn", debug::DRAW_ALL,
         [] {
             TPhysics::Create(400, 400, 0, 0, 1);
             for (int k = 0; k < 500; ++k) TMass::Create(100, 100, 1, 2, 0.5f, -1)->AddRef();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPhysics::Create(800, 600, 0, 0, 1);
        BuildScene();
        Ref<ChangingBackend> changing(new ChangingBackend(c.change));
        gfx::SetBackend(changing);
        debug::DrawWorld(c.flags);
        EXPECT_GT(changing->records.size(), 0u);
        gfx::SetBackend(backend);
    }
}

TEST_F(DebugDrawTest, DrawingNeverChangesTheSimulation) {
    const RunResult drawn = RunCave(true);
    EXPECT_GT(backend->records.size(), 0u);
    const RunResult undrawn = RunCave(false);
    EXPECT_EQ(drawn.positions, undrawn.positions);
    EXPECT_EQ(drawn.events, undrawn.events);
    EXPECT_GT(drawn.events, 0);
}

}  // namespace
