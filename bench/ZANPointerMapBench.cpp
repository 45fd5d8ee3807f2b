// The pointer map's lookups as the number of copied items grows: a forward
// lookup should grow with the logarithm of the entries (a paste of thousands
// of items stays quick), the inverse lookup linearly (it runs once per pasted
// definition).

#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANPointerMap.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
struct Items
{
    explicit Items(int64_t count)
    {
        for (int64_t index = 0; index < count; ++index)
        {
            sources.emplace_back(new ZANHideEffect);
            copies.emplace_back(new ZANHideEffect);
        }
    }
    std::vector<MJAutoInterface2<ZANEffect>> sources;
    std::vector<MJAutoInterface2<ZANEffect>> copies;
};
} // namespace

static void BM_AddMappings(benchmark::State& state)
{
    Items items(state.range(0));
    for (auto _ : state)
    {
        ZANPointerMap map;
        for (std::size_t index = 0; index < items.sources.size(); ++index)
            map.AddEffectMapping(items.sources[index], items.copies[index]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddMappings)->Arg(100)->Arg(10000)->Arg(100000);

static void BM_MapEffect(benchmark::State& state)
{
    Items items(state.range(0));
    ZANPointerMap map;
    for (std::size_t index = 0; index < items.sources.size(); ++index)
        map.AddEffectMapping(items.sources[index], items.copies[index]);
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(map.MapEffect(items.sources[next]).Get());
        next = (next + 7919) % items.sources.size();
    }
}
BENCHMARK(BM_MapEffect)->Arg(100)->Arg(10000)->Arg(100000);

static void BM_InverseMapEffect(benchmark::State& state)
{
    Items items(state.range(0));
    ZANPointerMap map;
    for (std::size_t index = 0; index < items.sources.size(); ++index)
        map.AddEffectMapping(items.sources[index], items.copies[index]);
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(map.InverseMapEffect(items.copies[next]).Get());
        next = (next + 7919) % items.copies.size();
    }
}
BENCHMARK(BM_InverseMapEffect)->Arg(100)->Arg(10000);

BENCHMARK_MAIN();
