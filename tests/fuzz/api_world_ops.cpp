// The operations on the world as a whole: stepping, settings, the event queue, hooks,
// snapshots, files through memory streams, queries and drawing.
#include <climits>
#include <optional>
#include <vector>

#include <pliant/api/procedural.hpp>
#include <pliant/core/world_settings.hpp>
#include <pliant/debug/debug_draw.hpp>
#include <pliant/events/contact_tracking.hpp>
#include <pliant/platform/gfx.hpp>
#include <pliant/platform/hooks.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <pliant/platform/recording_backend.hpp>
#include <pliant/query/query.hpp>

#include "api_checks.hpp"
#include "api_program.hpp"
#include "world_changes.hpp"

namespace pliant::fuzz {
namespace {

// Begins from the settings in force, so a field not set here keeps its value, and hands the whole
// struct back in one call. The profile and counters are then read and dropped, which runs those
// getters under settings that have just changed.
void ChangeSettings(ApiProgram& p) {
    TWorldSettings s = TPhysics::GetSettings();
    // Both pass thresholds get an extreme, 0 or INT_MAX, and nothing between, so a small world
    // does not have to reach some middling count before the setting can matter.
    s.splitMassPassFrom = p.Chance(4) ? 0 : INT_MAX;
    s.tablePassFrom = p.Chance(4) ? 0 : INT_MAX;
    s.wideNeighbourScan = p.Chance(4);
    s.referenceStep = p.Chance(4);
    s.profile = p.Chance(4);
    TPhysics::SetSettings(s);
    (void)TPhysics::GetProfile();
    (void)TPhysics::GetCounters();
}

// Zoom and rotation take AnyFloat where the position takes Coord, so the view can hold unusual
// numbers when a later draw uses it. Draw 4 is the default case and only reads the conversions
// back.
void ChangeView(ApiProgram& p) {
    switch (p.SmallInt(0, 4)) {
        case 0: PhysicsSetDrawCoords(p.Coord(), p.Coord()); break;
        case 1: PhysicsSetDrawZoom(p.AnyFloat()); break;
        case 2: PhysicsSetDrawRotation(p.AnyFloat()); break;
        case 3: PhysicsUpdateTransform(); break;
        default:
            (void)PhysicsSimX(p.AnyFloat(), p.AnyFloat());
            (void)PhysicsScreenY(p.AnyFloat(), p.AnyFloat());
            (void)PhysicsMouseX();
            break;
    }
}

// Adds up the three record lists only to read them; the sum is dropped. The loop goes over
// pointers because an initializer list of vectors would copy them.
void ReadContacts() {
    int touching = 0;
    for (const std::vector<TContact>* records : {&TContacts::Begins(), &TContacts::Persists(), &TContacts::Ends()})
        touching += static_cast<int>(records->size());
    (void)touching;
}

// The two chances are drawn independently, so a call may free without creating, create without
// freeing first, do both in that order, or do neither. Operations that run later must therefore
// cope with a world that was freed and not replaced.
void NewWorld(ApiProgram& p) {
    if (p.Chance(2)) PhysicsFree();
    if (p.Chance(6))
        PhysicsCreate(p.Chance(7) ? p.Positive(3000) : p.AnyFloat(), p.Chance(7) ? p.Positive(3000) : p.AnyFloat(),
                      p.in.ConsumeFloatingPointInRange(-1.0f, 1.0f), p.in.ConsumeFloatingPointInRange(-1.0f, 1.0f),
                      p.SmallInt(-1, 8));
}

// Picks the second party of an event. None is an ordinary answer: it is the default case, and the
// pools can give it too.
Ref<TObject> SomeParty(ApiProgram& p) {
    switch (p.SmallInt(0, 4)) {
        case 0: return p.SomeMass();
        case 1: return p.SomeZone();
        case 2: return TPhysics::world;
        case 3: return p.SomeAdvBody();
        default: return nullptr;
    }
}

// Gives either no group or one from -3 to 4, so negative, zero and positive groups all come up.
std::optional<int> SomeQueryGroup(ApiProgram& p) {
    if (p.Chance(4)) return std::nullopt;
    return p.SmallInt(-3, 4);
}

// Runs one query into local results that are dropped on return; nothing found here joins the
// program's pools.
void Query(ApiProgram& p) {
    std::vector<Ref<TMass>> masses;
    std::vector<Ref<TZone>> zones;
    std::vector<TRayHit> hits;
    TRayHit hit;
    switch (p.SmallInt(0, 3)) {
        case 0: TQuery::Point(p.Coord(), p.Coord(), masses, zones, SomeQueryGroup(p), p.Positive(20)); break;
        case 1: TQuery::Box(p.Coord(), p.Coord(), p.Coord(), p.Coord(), masses, zones, SomeQueryGroup(p)); break;
        case 2: TQuery::RayAll(p.Coord(), p.Coord(), p.Coord(), p.Coord(), hits, SomeQueryGroup(p)); break;
        default: TQuery::RayFirst(p.Coord(), p.Coord(), p.Coord(), p.Coord(), hit, SomeQueryGroup(p)); break;
    }
}

// An object is drawn only after the test that one came out of its pool. With none, the case does
// nothing but still goes on to the clearing of the log.
void Draw(ApiProgram& p) {
    switch (p.SmallInt(0, 6)) {
        case 0: debug::DrawWorld(p.SmallInt(0, debug::DRAW_ALL)); break;
        case 1:
            if (Ref<TMass> m = p.SomeMass()) PointMassDraw(m);
            break;
        case 2:
            if (Ref<TConstraint> c = p.SomeConstraint()) ConstraintDraw(c);
            break;
        case 3:
            if (Ref<TZone> z = p.SomeZone()) p.Chance(4) ? ZoneDraw(z) : ZoneDrawQuadTree(z);
            break;
        case 4:
            if (Ref<TAdvBody> b = p.SomeAdvBody()) AdvBodyDraw(b);
            break;
        case 5: PhysicsDrawLine(p.Coord(), p.Coord(), p.Coord(), p.Coord()); break;
        default: PhysicsDrawPoly({p.Coord(), p.Coord(), p.Coord(), p.Coord(), p.Coord(), p.Coord()}, p.Coord(), p.Coord()); break;
    }
    // The log would grow with every draw of a long program.
    if (Ref<gfx::RecordingBackend> log = RefCast<gfx::RecordingBackend>(gfx::GetBackend())) log->records.clear();
}

// Sides run from -1 to 9, so creation is also asked for empty and negative sizes and the caller
// must expect none. A 9 by 9 picture takes 9 * 9 * 4 = 324 bytes of input; once the input runs
// out, the remaining bytes are 0.
Ref<TImage> SomePicture(ApiProgram& p) {
    Ref<TImage> image = TImage::Create(p.SmallInt(-1, 9), p.SmallInt(-1, 9));
    if (!image) return image;
    for (std::uint8_t& byte : image->pixels) byte = p.in.ConsumeIntegral<std::uint8_t>();
    image->SetHandle(p.AnyFloat(), p.AnyFloat());
    return image;
}

}  // namespace

// Sixteen draws share the cases unevenly: 0 to 3 step the world, a quarter of them, and 14 and 15
// both fall to the default.
void RunWorldOp(ApiProgram& p) {
    switch (p.SmallInt(0, 15)) {
        case 0:
        case 1:
        case 2:
        case 3:
            for (int n = p.SmallInt(1, 3); n > 0; --n) PhysicsUpdate();
            break;
        case 4: PhysicsSetGravity(p.in.ConsumeFloatingPointInRange(-2.0f, 2.0f), p.in.ConsumeFloatingPointInRange(-2.0f, 2.0f)); break;
        case 5: PhysicsSetIterations(p.SmallInt(-2, 12)); break;
        case 6: PhysicsSetBounds(p.Coord(), p.Coord(), p.Coord(), p.Coord()); break;
        case 7: PhysicsSetFriction(p.Unit()); break;
        case 8: PhysicsUseShiftedGrid(p.SmallInt(0, 1)); break;
        // The range passes both ends, from -5 to five above MAX_GRID, so sizes beyond the limit
        // are asked for as well.
        case 9: PhysicsSetGridSize(p.SmallInt(-5, TPhysics::MAX_GRID + 5)); break;
        case 10: ChangeView(p); break;
        case 11: ChangeSettings(p); break;
        case 12:
            // The lists are read straight after tracking is switched, whichever way it went, so
            // they are also read before any step has followed the change.
            TContacts::Track(p.Chance(5));
            ReadContacts();
            break;
        case 13:
            // The second chance makes a change of world rarer than the other cases, which leaves
            // longer runs of operations within one world.
            if (p.Chance(1)) NewWorld(p);
            break;
        default:
            // Without the flag this does nothing: a hook with state of its own could make two runs
            // from one snapshot differ with no fault in the library.
            if (p.replayable) RequireSameStepsAfterRestore(p.SmallInt(1, 4));
            break;
    }
}

// Where an operation needs a first mass, it is skipped when the pool gives none; the second party
// may be none and is passed on as such.
void RunEventOp(ApiProgram& p) {
    switch (p.SmallInt(0, 8)) {
        case 0: ColEventSetMode(p.SmallInt(-1, 3)); break;
        case 1:
            if (Ref<TMass> m = p.SomeMass()) ColEventEmit(ColEventCreate(m, SomeParty(p), p.Coord(), p.Coord(), p.AnyFloat()));
            break;
        case 2:
            // Modes from -1 to 3 are passed here, the same range that case 0 gives to
            // ColEventSetMode.
            if (Ref<TMass> m = p.SomeMass())
                ColEventPost(ColEventCreate(m, SomeParty(p), p.Coord(), p.Coord(), p.AnyFloat()), p.SmallInt(-1, 3));
            break;
        case 3:
            if (Ref<TColEvent> e = ColEventPoll()) {
                (void)ColEventGetMass2(e);
                (void)ColEventGetZone(e);
            }
            break;
        case 4: (void)ColEventPeek(); break;
        case 5: (void)ColEventSeek(SomeParty(p), SomeParty(p)); break;
        case 6: ColEventFlush(); break;
        case 7: (void)ColEventGetCurrent(); break;
        default: {
            Ref<TMass> m = p.SomeMass();
            // Report takes the second party as a raw pointer, so this local Ref keeps the object
            // alive during the call. It is drawn before the mass is tested, so its choice is read
            // from the input even when there is no mass.
            Ref<TObject> other = SomeParty(p);
            if (m) (void)TColEvent::Report(*m, other.get(), p.Coord(), p.Coord(), p.AnyFloat(), p.SmallInt(-1, 3));
            break;
        }
    }
}

// An empty list goes straight to adding, without drawing a chance. That also guarantees at least
// one entry below, where size() - 1 would otherwise wrap around.
void RunHookOp(ApiProgram& p) {
    if (p.hooks.empty() || p.Chance(6)) {
        AddSomeHook(p);
        return;
    }
    const std::size_t which = p.in.ConsumeIntegralInRange<std::size_t>(0, p.hooks.size() - 1);
    RemoveHook(p.hooks[which].first, p.hooks[which].second);
    // The pair leaves the list along with the hook, so the removal at the program's end does not
    // take the same hook out twice.
    p.hooks.erase(p.hooks.begin() + static_cast<std::ptrdiff_t>(which));
}

void RunSnapshotOp(ApiProgram& p) {
    Ref<TWorldSnapshot> s = p.SomeSnapshot();
    // After this block s is set, whatever the pool gave. Keep may overwrite an older snapshot when
    // the pool is full.
    if (!s || p.Chance(1)) {
        s = TWorldSnapshot::New();
        p.Keep(p.snapshots, s);
    }
    // A snapshot made just above can reach Restore before anything was saved into it. When
    // MayRestore refuses, neither call is made and only the size is read.
    if (p.Chance(4)) TPhysics::Snapshot(s);
    else if (p.MayRestore()) TPhysics::Restore(s);
    (void)s->Bytes();
}

void RunFileOp(ApiProgram& p) {
    switch (p.SmallInt(0, 4)) {
        case 0:
            if (Ref<TAdvBody> b = p.SomeAdvBody()) RequireBodyRoundTrip(*b);
            break;
        case 1:
            if (Ref<TZone> z = p.SomeZone()) RequireZoneRoundTrip(*z);
            break;
        // The picture is kept after its round trip, so later operations can use it; a refused size
        // ends the operation here.
        case 2: {
            Ref<TImage> image = SomePicture(p);
            if (!image) return;
            RequireImageRoundTrip(*image);
            p.Keep(p.images, image);
            break;
        }
        case 3:
            // A saved body taken back into the world, as a game loads a level.
            if (Ref<TAdvBody> b = p.SomeAdvBody()) {
                // Loading uses a second stream built from the written bytes, so it does not depend
                // on where writing left the first. A load that gives none is dropped by Keep.
                Ref<TMemoryStream> out = TMemoryStream::New();
                if (AdvBodySave(b, Ref<TStream>(out)) == 0)
                    p.Keep(p.advBodies, AdvBodyLoad(Ref<TStream>(TMemoryStream::New(out->Bytes())), p.SmallInt(0, 1)));
            }
            break;
        default:
            // The loaded zone joins the pool beside the one it was saved from, which is not freed
            // here.
            if (Ref<TZone> z = p.SomeZone()) {
                Ref<TMemoryStream> out = TMemoryStream::New();
                if (ZoneSave(z, Ref<TStream>(out), 0, 1) == 0)
                    p.Keep(p.zones, ZoneLoad(Ref<TStream>(TMemoryStream::New(out->Bytes()))));
            }
            break;
    }
}

void RunQueryAndDrawOp(ApiProgram& p) {
    if (p.Chance(4)) Query(p);
    else Draw(p);
}

}  // namespace pliant::fuzz
