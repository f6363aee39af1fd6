// What a game reaches for: its own record on a body, whether the player stands on
// something, where it is and how fast it goes and turns, a jump and a push, and a grid
// sized to its masses. A soft ball (a ring round a centre) drops onto the floor, jumps,
// and is pushed to roll.
#include <cmath>
#include <cstdio>

#include <pliant/pliant.hpp>
using namespace pliant;

// The game's own record of the player, reached from the body by its user data.
struct Player {
    const char* name;
    int landings = 0;
};

// A ring of `count` masses of radius 6 round a centre mass, every pair joined.
Ref<TAdvBody> MakeBall(float x, float y, float radius, int count) {
    Ref<TAdvBody> ball = TAdvBody::New();
    ball->MassAdd(x, y, 2, 6, 0.8f, -1);
    const int group = ball->MassGetColGroup(0);
    for (int k = 0; k < count; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(count);
        ball->MassAdd(x + radius * std::cos(a), y + radius * std::sin(a), 1, 6, 0.8f, group);
    }
    ball->ConAddAll(0.5f);
    return ball;
}

// True when a record of the ball's masses has the ball pushed up: standing on something.
bool Standing(const std::vector<TContact>& records, TAdvBody& ball) {
    for (const TContact& c : records) {
        if (c.mass->GetAdvBody().get() == &ball && c.normalY < -0.7f) return true;
    }
    return false;
}

int main() {
    TPhysics::Create(1200, 600, 0.2f, 0, 8);
    // [grid size]
    // Cells narrower than two masses' radii together let masses overlap unseen: the
    // library says so once through the diagnostics...
    SetDiagnosticHandler([](const TError& e) {
        if (e.code == TErrorCode::GRID_TOO_FINE) std::printf("diagnostic: %s\n", e.message.c_str());
    });
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(128);
    Ref<TAdvBody> ball = MakeBall(600, 300, 30, 12);
    ball->Activate();
    Ref<TMass> pebble = TMass::Create(300, 500, 1, 6, 0.5f, -1);
    pebble->AddRef();
    // ...and can size the grid itself from the radii.
    TWorldSettings settings = TPhysics::GetSettings();
    settings.autoGridSize = true;
    TPhysics::SetSettings(settings);
    std::printf("grid: %d cells per side\n", TPhysics::world->gridsize);
    // [grid size]

    // [user data]
    Player player{"Ball"};
    ball->SetUserData(&player);  // the library never reads, saves or copies it
    // [user data]

    // [slot count]
    float weight = 0;
    for (int s = 0; s < ball->MassSlotCount(); ++s) weight += ball->MassGetMass(s);
    std::printf("%d mass slots weighing %.0f\n", ball->MassSlotCount(), weight);
    // [slot count]

    // [standing]
    TContacts::Track(true);
    int step = 0;
    while (step < 400) {
        TPhysics::Update();
        ++step;
        if (Standing(TContacts::Begins(), *ball)) {
            auto* who = static_cast<Player*>(ball->GetUserData());
            ++who->landings;
            std::printf("step %d: %s stands on the floor\n", step, who->name);
            break;
        }
    }
    // [standing]
    for (int s = 0; s < 60; ++s) TPhysics::Update();  // settle

    // [jump]
    float vx = 0, vy = 0;
    ball->GetLinearVelocity(vx, vy);
    std::printf("resting: velocity (%.2f, %.2f)\n", std::fabs(vx), std::fabs(vy));
    ball->ApplyImpulse(0, -8 * weight);  // every mass gains 8 units per step upward
    ball->GetLinearVelocity(vx, vy);
    std::printf("jump: velocity (%.2f, %.2f)\n", std::fabs(vx), vy);
    float x = 0, y = 0;
    ball->GetCenterOfMass(x, y);
    const float before = y;
    for (int s = 0; s < 20; ++s) TPhysics::Update();
    ball->GetCenterOfMass(x, y);
    std::printf("20 steps later the centre is %.0f units higher\n", before - y);
    // [jump]

    // [push]
    for (int s = 0; s < 200; ++s) TPhysics::Update();  // back on the floor
    for (int s = 0; s < 60; ++s) {
        ball->ApplyForce(0.05f * weight, 0);  // a force acts over the step it is applied in
        TPhysics::Update();
    }
    std::printf("pushed right: rolls %s\n", ball->GetAngularVelocity() > 0 ? "clockwise" : "anticlockwise");
    // [push]

    SetDiagnosticHandler(nullptr);
    return player.landings == 1 ? 0 : 1;
}
