// Time to load (or refuse) hostile body and zone files of 64 KB, 1 MB and 16 MB, and
// free what was loaded. Every case should grow linearly with the file (bytes/s about
// constant across its three sizes):
//   bench_load_time --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
// Files are made in memory before timing and read from a memory stream.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/physics.hpp>
#include <pliant/platform/image.hpp>
#include <pliant/platform/memory_stream.hpp>
#include <pliant/zones/zone.hpp>

namespace {

using namespace pliant;

constexpr int MASS_RECORD = 39;  // bytes of a mass record with an empty name
constexpr int CON_RECORD = 22;
constexpr int RIG_RECORD = 38;

// Builds a file through a memory stream.
class FileBytes {
public:
    FileBytes() : s_(TMemoryStream::New()) {}
    TStream& operator*() { return *s_; }
    TStream* operator->() { return s_.get(); }
    std::vector<std::uint8_t> Bytes() { return s_->Bytes(); }

private:
    Ref<TMemoryStream> s_;
};

void Mass(TStream& s, int slot, int group) {
    s.WriteInt(slot);
    for (float f : {10.0f, 10.0f, 1.0f, 2.0f, 0.5f}) s.WriteFloat(f);
    s.WriteInt(group);
    s.WriteLine("");
    s.WriteByte(0);
    s.WriteFloat(0);
    s.WriteFloat(0);
}

void Con(TStream& s, int slot, int first, int second) {
    s.WriteInt(slot);
    s.WriteInt(first);
    s.WriteInt(second);
    s.WriteFloat(10);
    s.WriteFloat(1);
    s.WriteLine("");
}

void Rig(TStream& s, int slot, int image, int mass) {
    s.WriteInt(slot);
    s.WriteInt(image);
    s.WriteInt(mass);
    s.WriteInt(-1);
    s.WriteFloat(0);
    s.WriteFloat(1);
    s.WriteFloat(1);
    for (int channel = 0; channel < 3; ++channel) s.WriteByte(255);
    s.WriteFloat(1);
    s.WriteByte(1);
    s.WriteLine("");
}

// A body whose tables hold what `masses`, `cons`, `images` and `rigs` write between
// their counts and end marks.
using Table = std::function<void(TStream&)>;
std::vector<std::uint8_t> Body(const Table& masses, const Table& cons, const Table& images, const Table& rigs) {
    FileBytes f;
    f->WriteMagic("B112");
    f->WriteLine("Load");
    for (const Table* table : {&masses, &cons}) {
        (*table)(*f);
        f->WriteInt(-1);
    }
    f->WriteByte(1);  // pictures inline
    for (const Table* table : {&images, &rigs}) {
        (*table)(*f);
        f->WriteInt(-1);
    }
    return f.Bytes();
}

Table Empty() {
    return [](TStream& s) { s.WriteInt(0); };
}

Table Masses(int count, const std::function<int(int)>& slotOf, const std::function<int(int)>& groupOf,
             int tableCount) {
    return [=](TStream& s) {
        s.WriteInt(tableCount);
        for (int k = 0; k < count; ++k) Mass(s, slotOf(k), groupOf(k));
    };
}

Table OnePicture() {
    return [](TStream& s) {
        s.WriteInt(1);
        s.WriteInt(0);
        for (int b = 0; b < 4; ++b) s.WriteByte(0);
        s.WriteFloat(0);
        s.WriteFloat(0);
        TImage::Create(2, 2)->SavePNG(Ref<TStream>(&s), 9);
    };
}

int Identity(int k) { return k; }

// Many small masses in one group.
std::vector<std::uint8_t> TinyMasses(long size) {
    const int n = static_cast<int>(size / MASS_RECORD);
    return Body(Masses(n, Identity, [](int) { return 1; }, n), Empty(), Empty(), Empty());
}

// Every mass in an automatic group of its own.
std::vector<std::uint8_t> DistinctGroups(long size) {
    const int n = static_cast<int>(size / MASS_RECORD);
    return Body(Masses(n, Identity, [](int k) { return -2 - k; }, n), Empty(), Empty(), Empty());
}

// The largest table count, its records spread as far as the reader lets slots reach.
std::vector<std::uint8_t> SparseSlots(long size) {
    const int n = static_cast<int>(size / MASS_RECORD);
    const long reach = std::max(1L << 20, size);
    const int stride = static_cast<int>(std::max(1L, reach / n - 1));
    return Body(Masses(n, [=](int k) { return k * stride; }, [](int) { return 1; }, INT_MAX), Empty(), Empty(),
                Empty());
}

// Every constraint joins the same two masses.
std::vector<std::uint8_t> ConstraintsOnOnePair(long size) {
    const int n = static_cast<int>(size / CON_RECORD);
    return Body(Masses(2, Identity, [](int) { return 1; }, 2),
                [=](TStream& s) {
                    s.WriteInt(n);
                    for (int k = 0; k < n; ++k) Con(s, k, 0, 1);
                },
                Empty(), Empty());
}

// Every rig shows the same picture on the same mass.
std::vector<std::uint8_t> RigsOnOnePicture(long size) {
    const int n = static_cast<int>(size / RIG_RECORD);
    return Body(Masses(1, Identity, [](int) { return 1; }, 1), Empty(), OnePicture(), [=](TStream& s) {
        s.WriteInt(n);
        for (int k = 0; k < n; ++k) Rig(s, k, 0, 0);
    });
}

// Many masses, then a constraint naming an empty slot: all is read, then refused.
std::vector<std::uint8_t> RefusedAtTheEnd(long size) {
    const int n = static_cast<int>(size / MASS_RECORD);
    return Body(Masses(n, Identity, [](int) { return 1; }, n + 1),
                [=](TStream& s) {
                    s.WriteInt(1);
                    Con(s, 0, 0, n);
                },
                Empty(), Empty());
}

// A zone file with `vertices` and a stored tree whose pre-order children counts `tree`
// writes.
std::vector<std::uint8_t> Zone(const std::vector<float>& vertices, int level, const Table& tree) {
    FileBytes f;
    f->WriteMagic("ZONE");
    f->WriteByte(112);
    f->WriteLine("Load");
    f->WriteInt(static_cast<std::int32_t>(vertices.size()));
    for (float v : vertices) f->WriteFloat(v);
    f->WriteInt(TZone::LOOP);
    for (float v : {0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}) f->WriteFloat(v);
    f->WriteInt(1);
    f->WriteInt(1);
    f->WriteInt(level);
    f->WriteFloat(1);
    f->WriteFloat(1);
    tree(*f);
    f->WriteByte(0);
    return f.Bytes();
}

void Node(TStream& s, int children) {
    for (float v : {-1.0f, -1.0f, 1002.0f, 1002.0f}) s.WriteFloat(v);
    s.WriteInt(children);
}

// `nodes` nodes, split as evenly as four children allow: about log4(nodes) deep.
void Tree(TStream& s, long nodes) {
    const long below = nodes - 1;
    const int children = static_cast<int>(std::min(4L, below));
    Node(s, children);
    for (int c = 0; c < children; ++c) Tree(s, below / children + (c < below % children ? 1 : 0));
}

std::vector<float> Zigzag(long vertices) {
    std::vector<float> v;
    for (long k = 0; k < vertices; ++k) {
        v.push_back(static_cast<float>(k) * 1000.0f / static_cast<float>(vertices - 1));
        v.push_back(k % 2 ? 1000.0f : 0.0f);
    }
    return v;
}

// An outline as long as the file allows.
std::vector<std::uint8_t> LongOutline(long size) {
    return Zone(Zigzag(size / 8), TQuadTree::MAX_LOADED_LEVEL, [](TStream& s) { Node(s, 0); });
}

// A square with a stored tree as large as the file allows.
std::vector<std::uint8_t> LargeStoredTree(long size) {
    return Zone({0, 0, 1000, 0, 1000, 1000, 0, 1000}, TQuadTree::MAX_LOADED_LEVEL,
                [=](TStream& s) { Tree(s, size / 20); });
}

void World() { TPhysics::Create(7680, 7680, 0.5f, 0, 4); }

void TimeBodyLoad(benchmark::State& state, std::vector<std::uint8_t> (*make)(long), bool loads) {
    World();
    const std::vector<std::uint8_t> bytes = make(state.range(0));
    for (auto _ : state) {
        Ref<TAdvBody> body = TAdvBody::Load(Ref<TStream>(TMemoryStream::New(bytes)), 1);
        if (static_cast<bool>(body) != loads) state.SkipWithError("unexpected outcome");
        if (body) body->Free();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// `rebuild` adds the rebuild a rotation makes at the file's quadtree level.
void TimeZoneLoad(benchmark::State& state, std::vector<std::uint8_t> (*make)(long), bool rebuild) {
    World();
    const std::vector<std::uint8_t> bytes = make(state.range(0));
    for (auto _ : state) {
        Ref<TZone> zone = TZone::Load(Ref<TStream>(TMemoryStream::New(bytes)));
        if (!zone) state.SkipWithError("refused");
        if (zone && rebuild) zone->Rotate(0);
        if (zone) zone->Free();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_TinyMasses(benchmark::State& state) { TimeBodyLoad(state, TinyMasses, true); }
void BM_DistinctGroups(benchmark::State& state) { TimeBodyLoad(state, DistinctGroups, true); }
void BM_SparseSlots(benchmark::State& state) { TimeBodyLoad(state, SparseSlots, true); }
void BM_ConstraintsOnOnePair(benchmark::State& state) { TimeBodyLoad(state, ConstraintsOnOnePair, true); }
void BM_RigsOnOnePicture(benchmark::State& state) { TimeBodyLoad(state, RigsOnOnePicture, true); }
void BM_RefusedAtTheEnd(benchmark::State& state) { TimeBodyLoad(state, RefusedAtTheEnd, false); }
void BM_LongOutline(benchmark::State& state) { TimeZoneLoad(state, LongOutline, false); }
void BM_LongOutlineRotated(benchmark::State& state) { TimeZoneLoad(state, LongOutline, true); }
void BM_LargeStoredTree(benchmark::State& state) { TimeZoneLoad(state, LargeStoredTree, false); }

void FileSizes(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20);
}
BENCHMARK(BM_TinyMasses)->Apply(FileSizes);
BENCHMARK(BM_DistinctGroups)->Apply(FileSizes);
BENCHMARK(BM_SparseSlots)->Apply(FileSizes);
BENCHMARK(BM_ConstraintsOnOnePair)->Apply(FileSizes);
BENCHMARK(BM_RigsOnOnePicture)->Apply(FileSizes);
BENCHMARK(BM_RefusedAtTheEnd)->Apply(FileSizes);
BENCHMARK(BM_LongOutline)->Apply(FileSizes);
BENCHMARK(BM_LongOutlineRotated)->Apply(FileSizes);
BENCHMARK(BM_LargeStoredTree)->Apply(FileSizes);

}  // namespace
