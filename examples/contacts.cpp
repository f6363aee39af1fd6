// Contact begin / persist / end: a ball drops onto a ledge, and a pebble glances off
// the ball onto the ledge; later the ball is taken away. A hook on the contact tracking prints each pair as it
// begins and ends; after the last step the arrays tell which pairs still touch and for
// how long.
#include <cstdio>

#include <pliant/pliant.hpp>
using namespace pliant;

int main() {
    TPhysics::Create(400, 300, 0.5f, 0, 4);
    Ref<TZone> ledge = TZone::Create({100, 200, 300, 200}, TZone::LINE, 0.5f, -1, 4);
    Ref<TMass> ball = TMass::Create(200, 100, 1, 10, 0.5f, -1);
    Ref<TMass> pebble = TMass::Create(203, 40, 1, 4, 0.5f, -1);
    ball->AddRef();    // both join the world
    pebble->AddRef();
    auto nameOf = [&](const TObject* o) {
        if (o == nullptr) return "the bounds";
        if (o == ball.get()) return "the ball";
        if (o == pebble.get()) return "the pebble";
        return o == ledge.get() ? "the ledge" : "something";
    };

    // [contact tracking]
    // Tracking is off in every new world; on, each Update sorts the step's contacts
    // into begins, persists and ends, one record per pair.
    TContacts::Track(true);
    int step = 0;
    // The hook runs after the step, once per record: begins, then persists, then ends.
    const int hook = AddHook(
        TContacts::hookId,
        [&step, &nameOf](int, Ref<TObject> data, Ref<TObject>) -> Ref<TObject> {
            Ref<TContactEvent> e = RefCast<TContactEvent>(data);
            const TContact& c = e->contact;
            if (e->phase == TContacts::BEGIN)
                std::printf("step %d: %s begins to touch %s\n", step, nameOf(c.mass.get()), nameOf(c.other.get()));
            if (e->phase == TContacts::END)
                std::printf("step %d: %s stops touching %s after %d steps\n", step, nameOf(c.mass.get()),
                            nameOf(c.other.get()), c.steps);
            return data;
        },
        nullptr, 0);
    // [contact tracking]

    for (step = 1; step <= 240; ++step) {
        if (step == 160) ball->SubRef();  // the ball leaves the world: its pairs end in this Update
        TPhysics::Update();
    }
    RemoveHook(TContacts::hookId, hook);

    // [contact arrays]
    // The arrays hold the last step's records until the next Update.
    for (const TContact& c : TContacts::Persists()) {
        std::printf("still touching: %s and %s for %d steps, depth %.2f at (%.1f, %.1f)\n", nameOf(c.mass.get()),
                    nameOf(c.other.get()), c.steps, c.force, c.x, c.y);
    }
    // [contact arrays]
    return 0;
}
