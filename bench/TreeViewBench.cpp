// The tree view's cost of filling: items inserted one by one at the top
// level, in order and sorted. Each insertion keeps the rows and the scroll
// state right, so the total grows faster than the count; the goal is a few
// thousand items well under a second in a release build.

#include "platform/controls/MJTreeCtrl.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/MJWnd.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void Fill(benchmark::State& state, MJTreeItem after)
{
    MJWindowClass panel;
    panel.name = "TreeViewBenchPanel";
    MJWindowManager::RegisterClass(panel);
    int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        MJWnd parent;
        parent.CreateEx(0, panel.name, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 300, 400),
                        nullptr);
        MJTreeCtrl tree;
        tree.Create(MJTVS::HasLines | MJTVS::HasButtons | MJWS::Visible, MJDrawRect(0, 0, 300, 400),
                    &parent, 1);
        for (int i = 0; i < count; ++i)
            tree.InsertItem("Item " + std::to_string((i * 7919) % count), MJTVI::Root, after);
        benchmark::DoNotOptimize(tree.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
} // namespace

static void BM_InsertInOrder(benchmark::State& state)
{
    Fill(state, MJTVI::Last);
}
BENCHMARK(BM_InsertInOrder)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

static void BM_InsertSorted(benchmark::State& state)
{
    Fill(state, MJTVI::Sort);
}
BENCHMARK(BM_InsertSorted)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
