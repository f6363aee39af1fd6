// The box body's load and spawn paths:
//   bench_micro_bodies
// BM_LoadBoxFromMemory: TAdvBody::Load of demo/media/box.plb from a memory stream
// (picture decoding included). BM_CopyAndActivateBox: the demo's spawn path, Copy of
// the loaded template, Position, Spin, Move and Activate in a 7680 x 7680 world.
// BM_LoadAndFreeLargeBody/n: Load and Free of a body whose four tables are n slots
// long, a third of them empty, with n masses, a chain of constraints, rigs and pictures;
// both should grow linearly with n.
// BM_SaveBoxToFile/embed/backup: TAdvBody::Save of the box over its own earlier file in
// a temporary folder (embed 1: picture inside; 0: beside it; backup 1: a .bak kept),
// with everything a save to a path costs: the files, their flush to the disk, the renames.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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

void BM_LoadAndFreeLargeBody(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TPhysics::Create(7680, 7680, 0, 0, 1);
    Ref<TMemoryStream> stream = TMemoryStream::New();
    {
        Ref<TAdvBody> body = TAdvBody::New();
        std::vector<Ref<TImage>> pictures;
        for (int i = 0; i < 16; ++i) pictures.push_back(TImage::Create(2, 2));
        for (int i = 0; i < n; ++i) body->MassAdd(static_cast<float>(i % 700), static_cast<float>(i / 700), 1, 4, 0.5f, -1);
        for (int i = 0; i + 1 < n; ++i) body->ConAdd(i, i + 1, 0, 1);
        for (int i = 0; i < n; ++i) body->ImageAdd(pictures[i % 16]);
        for (int i = 0; i + 1 < n; ++i) body->RigAdd(i % 16, i, i, 0);
        for (int i = 2; i < n; i += 3) body->MassRemove(i);  // takes its constraints and rigs along
        body->Save(Ref<TStream>(stream), 0, 1);
        body->Free();
    }
    for (auto _ : state) {
        stream->Seek(0);
        Ref<TAdvBody> body = TAdvBody::Load(Ref<TStream>(stream), 0);
        body->Free();
        benchmark::DoNotOptimize(body.get());
    }
    state.SetComplexityN(n);
    TPhysics::Free();
}
BENCHMARK(BM_LoadAndFreeLargeBody)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_SaveBoxToFile(benchmark::State& state) {
    TPhysics::Create(7680, 7680, 0, 0, 1);
    Ref<TAdvBody> box = TAdvBody::Load(TMemoryStream::New(BoxFile()), 0);
    std::string folder = (std::filesystem::temp_directory_path() / "pliant-bench-save-XXXXXX").string();
    if (!box || !mkdtemp(folder.data())) {
        state.SkipWithError("no box or no temporary folder");
        return;
    }
    const std::string path = folder + "/box.plb";
    const int embed = static_cast<int>(state.range(0)), backup = static_cast<int>(state.range(1));
    box->Save(path, 0, embed);  // there is a file to replace from the first round on
    for (auto _ : state) {
        if (box->Save(path, backup, embed) != 0) state.SkipWithError("the save failed");
    }
    std::filesystem::remove_all(folder);
    TPhysics::Free();
}
BENCHMARK(BM_SaveBoxToFile)->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
