// Builds against the installed headers and library: one falling soft pair, timed by
// the world's step profile, and one picture through PNG, so the library's own
// dependencies must link too.
#include <cstdio>

// This project asks for C++17 only; linking pliant::pliant must have raised it.
static_assert(__cplusplus >= 202002L, "pliant::pliant does not carry its C++20 requirement");

#include <pliant/pliant.hpp>

using namespace pliant;

int main() {
    TPhysics::Create(800, 600, 1, 0, 2);
    Ref<TMass> a = TMass::Create(100, 100, 1, 10, 0.5f, -1);
    Ref<TMass> b = TMass::Create(130, 100, 1, 10, 0.5f, -1);
    Ref<TBody> body = TBody::New();
    TConstraint::Create(a, b, 0, 1)->Assign(body);
    TWorldSettings settings = TPhysics::GetSettings();
    settings.profile = true;
    TPhysics::SetSettings(settings);
    for (int frame = 0; frame < 3; ++frame) TPhysics::Update();
    const TStepProfile profile = TPhysics::GetProfile();
    std::printf("consumer: last step %.4f ms for %d masses, %d constraints\n", profile.step, profile.massCount,
                profile.constraintCount);
    const bool fell = a->GetY() == 106.0f && TMass::CountActive() == 2;
    const bool profiled = profile.massCount == 2 && profile.constraintCount == 1 && TPhysics::GetCounters().steps == 3;

    Ref<TMemoryStream> png = TMemoryStream::New();
    const bool encoded = TImage::Create(4, 4)->SavePNG(png, 9);
    png->Seek(0);
    const bool decoded = TImage::Load(png) != nullptr;

    const bool ok = fell && profiled && encoded && decoded;
    std::puts(ok ? "consumer: ok" : "consumer: FAILED");
    TPhysics::Free();
    return ok ? 0 : 1;
}
