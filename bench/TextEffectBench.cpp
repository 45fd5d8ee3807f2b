// The 100 published frames of a text of 500 letters under a Jiggle and under
// a Reveal text transition, each beside the Explode on the same text in the
// same run: the blocks built with their texts, animated and placed frame by
// frame.

#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "basic-effects/effects/ZANTextJiggleEffect.h"
#include "basic-effects/effects/ZANTextTransitionEffect.h"
#include "basic-effects/effects/tests/ZANTextEffectTestSupport.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPublishContext.h"
#include "flash/MJSWFSequence.h"

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
constexpr int kFrames = 100;
constexpr int kLetters = 500;

std::string Letters()
{
    const std::string words = "lorem ipsum dolor sit amet ";
    std::string text;
    int letters = 0;
    for (std::size_t i = 0; letters < kLetters; i = (i + 1) % words.size())
    {
        text += words[i];
        letters += words[i] != ' ' ? 1 : 0;
    }
    return text;
}

// The effect on the text, with the depths a publish run gives it.
template <typename Effect, typename Change>
void PublishFrames(benchmark::State& state, Change change)
{
    ZANEditorApp app;
    app.InitialiseHostServices();
    MJAutoInterface2<ZANTextSourceTestObject> object(
        new ZANTextSourceTestObject(Letters().c_str(), 2000, 2000));
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    MJAutoInterface2<Effect> effect(new Effect);
    effect->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    effect->SetEffectLength(kFrames, nullptr);
    auto record = MJAutoPtr2<std::remove_cvref_t<decltype(effect->GetProperties())>>(
        new std::remove_cvref_t<decltype(effect->GetProperties())>);
    change(*record);
    effect->SetProperties(record, nullptr);
    instance->SetObject(object);
    instance->InsertEffect(effect, 0, nullptr);
    MJAutoPtr2<ZANObjectInstancePublishInfo> info(new ZANObjectInstancePublishInfo(instance));
    info->SetDepths(1, 0, 4 * kLetters);
    instance->SetPublishInfo(info);
    for (auto _ : state)
    {
        MJSWFEditorMovie movie;
        ZANPublishContext context(movie, nullptr);
        MJFlash::MJSWFSequence sequence;
        for (int i = 0; i < kFrames; ++i)
            sequence.AddFrame();
        effect->Publish(context, &sequence);
        effect->PublishComplete(context);
        benchmark::DoNotOptimize(sequence.TotalFrames());
    }
    instance->CleanUp();
}

void BM_Explode(benchmark::State& state)
{
    PublishFrames<ZANTextExplodeEffect>(state, [](ZANTextExplodeEffectProperties&) {});
}
void BM_Jiggle(benchmark::State& state)
{
    PublishFrames<ZANTextJiggleEffect>(state,
                                       [](ZANTextJiggleEffectProperties& p)
                                       {
                                           p.m_flags = ZANTextJiggleEffectProperties::ms_moving |
                                                       ZANTextJiggleEffectProperties::ms_rotating |
                                                       ZANTextJiggleEffectProperties::ms_stretching;
                                       });
}
void BM_RevealTransition(benchmark::State& state)
{
    PublishFrames<ZANTextTransitionEffect>(
        state, [](ZANTextTransitionEffectProperties& p)
        { p.m_flags = ZANTextTransitionEffectProperties::Reveal; });
}
BENCHMARK(BM_Explode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jiggle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RevealTransition)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // No aims: the figures show what the block effects cost beside the
    // Explode, which also publishes one text a block.
    return BenchRatio::Main(
        argc, argv, {{"BM_Jiggle", "BM_Explode", 0}, {"BM_RevealTransition", "BM_Explode", 0}});
}
