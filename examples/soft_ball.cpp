// A soft ball (a ring of masses on soft spokes) drops onto a plank, rolls off it onto a
// slope and down to the floor. A hook counts every contact as it happens; the queue
// tells, after each step, which zone the ball touched during it.
#include <cmath>
#include <cstdio>

#include <pliant/pliant.hpp>
using namespace pliant;

namespace {

// [soft ball]
// A ring of `count` masses around a centre mass, tied to their neighbours and, softly,
// to the centre. All masses share one group, so the ball never collides with itself.
Ref<TAdvBody> MakeSoftBall(float x, float y, float ringRadius, int count) {
    Ref<TAdvBody> ball = TAdvBody::New();
    ball->MassAdd(x, y, 2, 10, 0.8f, -1);          // slot 0, the centre: -1 takes a fresh group
    const int group = ball->MassGetColGroup(0);    // ... which every other mass shares
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        ball->MassAdd(x + ringRadius * std::cos(a), y + ringRadius * std::sin(a), 1, 9, 0.8f, group);
    }
    for (int i = 1; i <= count; ++i) {
        ball->ConAdd(i, i % count + 1, 0, 0.9f);   // rim: rest length 0 means the current distance
        ball->ConAdd(0, i, 0, 0.15f);              // spoke: a low stiffness makes the ball soft
    }
    ball->Activate();                              // the masses and constraints join the world
    return ball;
}
// [soft ball]

}  // namespace

int main() {
    // [soft ball world]
    TPhysics::Create(800, 600, 0.2f, 0, 4);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(16);  // cells of 50 x 37.5 units: wider than the largest disc (20 across)

    // A plank 30 units thick, sloping down to the right, and a slope back to the left.
    Ref<TZone> plank = TZone::Create({0, 150, 520, 330, 520, 360, 0, 180}, TZone::FILL, 0.3f, -1, 5);
    Ref<TZone> slope = TZone::Create({800, 400, 300, 560}, TZone::LINE, 0.3f, -1, 5);
    Ref<TAdvBody> ball = MakeSoftBall(120, 60, 36, 12);
    // [soft ball world]

    // [contact hook]
    // Every contact passes the hook chain at once, inside the step. Returning the event
    // hands it on to the next hook and then to the queue; returning none drops it.
    long contacts[4] = {0, 0, 0, 0};  // by kind: MASS_MASS, MASS_ZONE, MASS_BOUNDS
    const int hook = AddHook(
        TColEvent::eventHookId,
        [&contacts](int, Ref<TObject> data, Ref<TObject>) -> Ref<TObject> {
            Ref<TColEvent> event = RefCast<TColEvent>(data);
            if (event && event->GetID() >= TColEvent::MASS_MASS && event->GetID() <= TColEvent::MASS_BOUNDS)
                ++contacts[event->GetID()];
            return data;
        },
        nullptr, 0);
    // [contact hook]

    // [queue after the step]
    int firstOnPlank = -1, firstOnSlope = -1, firstOnFloor = -1;
    for (int step = 1; step <= 600; ++step) {
        TPhysics::Update();
        // The queue holds one event per pair for the step just taken, until the next Update.
        if (firstOnPlank < 0 && !ball->CollideZone(plank).empty()) firstOnPlank = step;
        if (firstOnSlope < 0 && !ball->CollideZone(slope).empty()) firstOnSlope = step;
        if (firstOnFloor < 0 && !ball->CollideBounds().empty()) firstOnFloor = step;
        if (step % 150 == 0) {
            std::printf("step %d: centre (%.1f, %.1f), queued events %zu\n", step, ball->MassGetX(0),
                        ball->MassGetY(0), TColEvent::eventQueue.Size());
        }
    }
    // [queue after the step]
    RemoveHook(TColEvent::eventHookId, hook);

    std::printf("first on the plank at step %d, on the slope at step %d, on the floor at step %d\n",
                firstOnPlank, firstOnSlope, firstOnFloor);
    std::printf("contacts seen by the hook: mass-mass %ld, mass-zone %ld, mass-bounds %ld\n",
                contacts[TColEvent::MASS_MASS], contacts[TColEvent::MASS_ZONE], contacts[TColEvent::MASS_BOUNDS]);
    float rim = 0, rimAtRest = 0;
    for (int s = 0; s < 24; s += 2) {  // the rim constraints sit in the even slots
        rim += ball->ConGetLength(s);
        rimAtRest += ball->ConGetRestLength(s);
    }
    std::printf("rim length %.1f (at rest %.1f)\n", rim, rimAtRest);
    return 0;
}
