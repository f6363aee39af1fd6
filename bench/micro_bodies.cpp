// The box body's load and spawn paths:
//   bench_micro_bodies
// BM_LoadBoxFromMemory: TAdvBody::Load of demo/media/box.plb from a memory stream
// (picture decoding included). BM_CopyAndActivateBox: the demo's spawn path, Copy of
// the loaded template, Position, Spin, Move and Activate in a 7680 x 7680 world.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/memory_stream.hpp>

namespace {

using namespace pliant;

std::vector<std::uint8_t> BoxFile() {
    std::ifstream in(std::string(PLIANT_SOURCE_DIR) + "/demo/media/box.plb", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void FreeAllBodies() {
    TAdvBody::ApplyToAll([](Ref<TAdvBody> body) { return body->Free(); });
}

void BM_LoadBoxFromMemory(benchmark::State& state) {
    TPhysics::Create(7680, 7680, 0, 0, 1);
    Ref<TMemoryStream> stream = TMemoryStream::New(BoxFile());
    if (!TAdvBody::Load(stream, 0)) {
        state.SkipWithError("demo/media/box.plb does not load");
        return;
    }
    for (auto _ : state) {
        stream->Seek(0);
        Ref<TAdvBody> box = TAdvBody::Load(stream, 0);
        box->Free();
        benchmark::DoNotOptimize(box.get());
    }
    state.SetBytesProcessed(state.iterations() * stream->Size());
    TPhysics::Free();
}
BENCHMARK(BM_LoadBoxFromMemory);

void BM_CopyAndActivateBox(benchmark::State& state) {
    TPhysics::Create(7680, 7680, 0, 0, 1);
    TPhysics::UseShiftedGrid(1);
    TPhysics::SetGridSize(128);
    Ref<TAdvBody> box = TAdvBody::Load(TMemoryStream::New(BoxFile()), 0);
    if (!box) {
        state.SkipWithError("demo/media/box.plb does not load");
        return;
    }
    int spawned = 0;
    for (auto _ : state) {
        Ref<TAdvBody> copy = box->Copy(0);
        copy->Position(60.0f + static_cast<float>(spawned % 7560), 3840);
        copy->Spin(static_cast<float>(spawned % 90) - 45.0f);
        copy->Move(1, -1);
        copy->Activate();
        // Keep the world at a few thousand boxes, as a long demo run has.
        if (++spawned % 4096 == 0) {
            state.PauseTiming();
            FreeAllBodies();
            box = TAdvBody::Load(TMemoryStream::New(BoxFile()), 0);
            state.ResumeTiming();
        }
    }
    FreeAllBodies();
    TPhysics::Free();
}
BENCHMARK(BM_CopyAndActivateBox);

}  // namespace
