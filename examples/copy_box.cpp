// Loads the demo's box (demo/media/box.plb) as a template and drops five copies of it
// onto the floor. Then it shows what the grid saves and draws the boxes headless,
// through the drawing layer's recording backend.
//   copy_box [path/to/box.plb]
// Without an argument the file is looked for beside this example's source folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <pliant/pliant.hpp>
#include <pliant/platform/recording_backend.hpp>
using namespace pliant;

namespace {

std::string FindBox(int argc, char** argv) {
    if (argc > 1) return argv[1];
    const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    for (const std::filesystem::path& p : {here / ".." / "demo" / "media" / "box.plb",
                                           std::filesystem::path("demo") / "media" / "box.plb"}) {
        if (std::filesystem::exists(p)) return p.string();
    }
    return "box.plb";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = FindBox(argc, argv);
    TPhysics::Create(800, 600, 0.3f, 0, 4);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(10);  // cells of 80 x 60 units: as tall as the largest disc (60 across)

    // [copy a template]
    // The template is loaded inactive (second argument 0): it is never simulated.
    Ref<TAdvBody> box;
    try {
        box = TAdvBody::Load(path, 0);
    } catch (const StreamReadError&) {
        // data ending early: the file is cut short
    }
    if (!box) {
        std::fprintf(stderr, "copy_box: cannot read %s\n", path.c_str());
        return 1;
    }
    std::vector<Ref<TAdvBody>> boxes;
    for (int i = 0; i < 5; ++i) {
        Ref<TAdvBody> copy = box->Copy(0);  // a fresh automatic group: copies collide with each other
        copy->Position(120.0f + 140.0f * static_cast<float>(i), 100.0f + 40.0f * static_cast<float>(i % 2));
        copy->Spin(10.0f * static_cast<float>(i));  // a turn, given as angular velocity
        copy->Move(2, 0);                           // a push, given as velocity: 2 units per step
        copy->Activate();
        boxes.push_back(copy);
    }
    // [copy a template]

    for (int step = 0; step < 300; ++step) TPhysics::Update();

    std::printf("template: %d masses, %d constraints, %d images, %d rigs, active masses %d\n",
                box->MassMaxIndex() + 1, box->ConMaxIndex() + 1, box->ImageMaxIndex() + 1, box->RigMaxIndex() + 1,
                box->MassIsActive(0));
    std::printf("bodies %d, active masses %d, active constraints %d\n", TAdvBody::CountAll(), TMass::CountActive(),
                TConstraint::CountActive());
    for (const Ref<TAdvBody>& b : boxes) {
        std::printf("box group %d at (%.1f, %.1f), touching the bounds: %s\n", b->MassGetColGroup(0), b->GetX(),
                    b->GetY(), b->CollideBounds().empty() ? "no" : "yes");
    }

    // [profile]
    TWorldSettings settings = TPhysics::GetSettings();
    settings.profile = true;
    TPhysics::SetSettings(settings);
    TPhysics::Update();
    const TStepProfile p = TPhysics::GetProfile();   // p.massPass, p.pairsTested, ...
    TPhysics::UseShiftedGrid(0);  // the same step again, every pair tested
    TPhysics::Update();
    const TStepProfile withoutGrid = TPhysics::GetProfile();
    TPhysics::UseShiftedGrid(1);
    std::printf("pairs tested in a step: %ld with the grid, %ld without; contacts %ld\n", p.pairsTested,
                withoutGrid.pairsTested, p.contacts);
    // [profile]

    // [draw the boxes]
    // Headless: the recording backend logs what a window would show.
    Ref<gfx::RecordingBackend> recorder = gfx::RecordingBackend::New();
    gfx::SetBackend(recorder);
    gfx::SetGraphicsSize(800, 600);
    TPhysics::SetDrawCoords(400, 300);  // the world point at the middle of the window
    TPhysics::SetDrawZoom(0.5f);        // window pixels per world unit
    for (const Ref<TAdvBody>& b : boxes) b->Draw();  // each box draws its rig: one picture
    // [draw the boxes]
    const gfx::DrawRecord& first = recorder->records.front();
    std::printf("drawn: %zu pictures; the first at window (%.1f, %.1f), scale %.2f\n", recorder->records.size(),
                first.x, first.y, first.state.scaleX);
    gfx::SetBackend(nullptr);
    return 0;
}
