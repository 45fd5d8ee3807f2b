// Text objects under the text effects, drawn by the stage and published: the
// independent player (tools/swfcheck/swfrender.mjs) must show them as the
// stage draws them at every point whose neighbours share its colour:
// Combination's letters settled on the last frame, a word that goes on into
// the next line in place on both lines, and Explode's letters turned, moved
// and faded in a middle frame; the Text tween's letters one after another,
// and named texts hidden by an Explode shown again by a Curve and a Roll.
// Skipped when node, the checker's packages or chromium are missing.

#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "basic-effects/effects/ZANTextJiggleEffect.h"
#include "basic-effects/effects/ZANTextMarqueeEffect.h"
#include "basic-effects/effects/ZANTextRainbowEffect.h"
#include "basic-effects/effects/ZANTextTransitionEffect.h"
#include "basic-effects/effects/ZANTextTweenEffect.h"
#include "basic-effects/effects/ZANTextWaveEffect.h"
#include "basic-effects/effects/ZANTransitionScrollEffect.h"
#include "basic-effects/effects/ZANTweenCurveEffect.h"
#include "basic-effects/effects/ZANTweenRollEffect.h"
#include "basic-objects/objects/ZANEditTextObject.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/check/MJSWFCheckRun.h"
#include "text/MJATextStyle.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
constexpr int Width = 400;
constexpr int Height = 320;
constexpr int Twips = 20;
constexpr int FramesPerSecond = 12;
constexpr int Frames = 5;
// 48 points: strokes wide enough to sample inside.
constexpr int Size = 480;

class ZANTextEffectRenderCheck : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        ZANMovieProperties properties = m_file->GetMovieProperties();
        properties.SetMovieWidth(Width);
        properties.SetMovieHeight(Height);
        properties.SetFrameRate(FramesPerSecond);
        properties.SetBackgroundColour(0xFFFFFF);
        m_file->SetMovieProperties(properties, nullptr);
        m_timeline->ResizeFrames(Frames - m_timeline->GetTotalFrames(), nullptr);
    }

    // Black Arial text; a page width in pixels breaks its lines there.
    MJAutoInterface2<ZANTextObject> Text(const char* text, int pageWidth = 0)
    {
        MJAutoInterface2<ZANTextObject> object(new ZANTextObject);
        MJATextFormattedFlow& flow = object->GetTextFlow();
        flow.SetSelection(0, 0);
        flow.ReplaceSelection(text);
        flow.SetSelection(0, flow.GetLength());
        MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
        style->SetFontName("Arial");
        style->SetFontSize(Size);
        style->SetColour(0xFF000000u);
        flow.SetItemStyle(style);
        flow.SetSelection(0, 0);
        object->UpdateSize(nullptr);
        if (pageWidth > 0)
            object->ResizeObject(ZANTextObject::ModeWidth | ZANTextObject::ModeAutoWidthFlag,
                                 MJDrawSize(pageWidth * Twips, 0), nullptr);
        return object;
    }

    // The object with an instance under the effect, its text's top left at
    // (x, y) pixels, from frame 0 for the whole movie.
    MJAutoInterface2<ZANObjectInstance> Add(const MJAutoInterface2<ZANObject>& object,
                                            MJAutoInterface2<ZANEffect> effect, int x, int y)
    {
        m_file->InsertObject(object, m_file->GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(x * Twips, y * Twips));
        effect->InsertPlacement(placement, 0, nullptr);
        effect->SetEffectLength(Frames, nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        instance->InsertEffect(effect, 0, nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
        m_instances.push_back(instance);
        return instance;
    }

    // The player shows each frame as the stage draws it at every point whose
    // neighbours within reach share its colour; points of the rectangle only
    // when one is given (pixels), else every third point of the stage.
    void ShowInPlayer(const char* name, const std::vector<int>& frames, int reach = 2,
                      const std::vector<MJDrawRect>& areas = {})
    {
        const std::filesystem::path tools =
            std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
        std::unique_ptr<ZANSWFCheck> published = Publish(name);
        if (!published->HasParser())
            GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
        const std::string movie = m_folder.Join(name);
        std::vector<std::string> arguments;
        for (const int frame : frames)
        {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const std::vector<std::uint32_t> stage = DrawStage(frame);
            std::vector<MJSWFCheckSample> samples;
            for (const MJDrawRect& area : areas)
            {
                const std::vector<MJSWFCheckSample> more = Uniform(stage, area, 1, reach);
                samples.insert(samples.end(), more.begin(), more.end());
            }
            if (areas.empty())
                samples = Samples(stage, 40);
            std::printf("frame %d: %zu samples\n", frame + 1, samples.size());
            const std::string file =
                m_folder.Join((std::string(name) + std::to_string(frame) + ".json").c_str());
            // The movie's frames count from 1.
            std::ofstream(file) << MJSWFCheckSamplesJson(Width, Height, FramesPerSecond, frame + 1,
                                                         samples);
            arguments.push_back(movie);
            arguments.push_back(file);
        }
        const int status =
            MJSWFCheckRunNode(ONDREL_NODE, (tools / "swfrender.mjs").string().c_str(), arguments);
        if (status == 77)
            GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
        EXPECT_EQ(status, 0) << "the player's colours differ from the stage's (above)";
    }

    // The points of the area, step apart, whose neighbours within reach the
    // stage fills with the same colour.
    static std::vector<MJSWFCheckSample> Uniform(const std::vector<std::uint32_t>& stage,
                                                 const MJDrawRect& area, int step, int reach)
    {
        const auto at = [&](int x, int y) { return stage[std::size_t(y * Width + x)] & 0xFFFFFF; };
        std::vector<MJSWFCheckSample> samples;
        for (int y = std::max(reach, int(area.top)); y < std::min(Height - reach, int(area.bottom));
             y += step)
            for (int x = std::max(reach, int(area.left));
                 x < std::min(Width - reach, int(area.right)); x += step)
            {
                bool uniform = true;
                for (int dy = -reach; dy <= reach && uniform; ++dy)
                    for (int dx = -reach; dx <= reach && uniform; ++dx)
                        uniform = at(x + dx, y + dy) == at(x, y);
                if (!uniform)
                    continue;
                const std::uint32_t c = at(x, y);
                samples.push_back(
                    {x, y, {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)}, 3});
            }
        return samples;
    }

    std::vector<std::uint32_t> DrawStage(int frame)
    {
        MJVEDrawBuffer buffer;
        EXPECT_TRUE(buffer.Create(Width, Height, 32, nullptr));
        std::fill_n(buffer.GetBufferPtr(), Width * Height, 0xFFFFFFFFu);
        // 20 twips to the pixel, as the movie shows it.
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        info.m_frame = frame;
        for (const auto& instance : m_instances)
            instance->GetObjectA()->DrawInstance(
                MJAutoInterface2<const ZANObjectInstance>(instance), info);
        return {buffer.GetBufferPtr(), buffer.GetBufferPtr() + Width * Height};
    }

    // Every third point whose 5 by 5 neighbourhood the stage fills with one
    // colour; at least the given number of them not white.
    static std::vector<MJSWFCheckSample> Samples(const std::vector<std::uint32_t>& stage, int inked)
    {
        const auto at = [&](int x, int y) { return stage[std::size_t(y * Width + x)] & 0xFFFFFF; };
        std::vector<MJSWFCheckSample> samples;
        int ink = 0;
        for (int y = 4; y < Height - 4; y += 3)
            for (int x = 4; x < Width - 4; x += 3)
            {
                bool uniform = true;
                for (int dy = -2; dy <= 2 && uniform; ++dy)
                    for (int dx = -2; dx <= 2 && uniform; ++dx)
                        uniform = at(x + dx, y + dy) == at(x, y);
                if (!uniform)
                    continue;
                const std::uint32_t c = at(x, y);
                ink += c != 0xFFFFFF ? 1 : 0;
                samples.push_back(
                    {x, y, {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)}, 3});
            }
        EXPECT_GE(ink, inked) << "the stage drew too little ink";
        return samples;
    }

    std::vector<MJAutoInterface2<ZANObjectInstance>> m_instances;
};
} // namespace

TEST_F(ZANTextEffectRenderCheck, ThePlayerShowsTheBlocksWhereAndAsTheStageDrawsThem)
{
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    if (std::string(ONDREL_NODE).empty() || !std::filesystem::is_directory(tools / "node_modules"))
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";

    using CP = ZANTextCombinationEffectProperties;
    using EP = ZANTextExplodeEffectProperties;
    // Combination: settled on the last frame.
    MJAutoInterface2<ZANTextCombinationEffect> combination(new ZANTextCombinationEffect);
    MJAutoPtr2<CP> letters(new CP);
    letters->m_flags = CP::RandomStart | CP::Uppercase | CP::StaggerDelay;
    combination->SetProperties(letters, nullptr);
    Add(Text("HOT"), combination, 20, 10);
    // A word longer than its line of 150 pixels, as one block in place.
    MJAutoInterface2<ZANTextExplodeEffect> word(new ZANTextExplodeEffect);
    MJAutoPtr2<EP> words(new EP);
    words->m_blockSettings.m_division = ZANTextEffect::DivideWords;
    word->SetProperties(words, nullptr);
    Add(Text("HHHHHHH", 150), word, 220, 10);
    // Explode's letters together, part way out in frame 3.
    MJAutoInterface2<ZANTextExplodeEffect> apart(new ZANTextExplodeEffect);
    MJAutoPtr2<EP> together(new EP);
    together->m_overlap = 100;
    together->m_spread = 30;
    apart->SetProperties(together, nullptr);
    Add(Text("MOW"), apart, 60, 200);

    std::unique_ptr<ZANSWFCheck> published = Publish("text-effects.swf");
    if (!published->HasParser())
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    const std::string movie = m_folder.Join("text-effects.swf");

    std::vector<std::string> arguments = {(tools / "swfrender.mjs").string()};
    for (const int frame : {2, 4})
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::vector<MJSWFCheckSample> samples = Samples(DrawStage(frame), 40);
        std::printf("frame %d: %zu samples\n", frame + 1, samples.size());
        const std::string file = m_folder.Join(("frame" + std::to_string(frame) + ".json").c_str());
        // The movie's frames count from 1.
        std::ofstream(file) << MJSWFCheckSamplesJson(Width, Height, FramesPerSecond, frame + 1,
                                                     samples);
        arguments.push_back(movie);
        arguments.push_back(file);
    }
    const int status =
        MJSWFCheckRunNode(ONDREL_NODE, arguments[0].c_str(),
                          std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    if (status == 77)
        GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
    EXPECT_EQ(status, 0) << "the player's colours differ from the stage's (above)";
    for (const auto& instance : m_instances)
        instance->CleanUp();
}

// The Text tween's letters one after another along the path, and two named
// texts that an Explode hides (its instance kept with a colour scale of 0)
// before a Curve and a Roll move them: the player shows all of them where
// the stage draws them at the first, middle and last frames.
TEST_F(ZANTextEffectRenderCheck, TweenedLettersAndTextsTweenedAfterAHideShowAsTheStageDrawsThem)
{
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    if (std::string(ONDREL_NODE).empty() || !std::filesystem::is_directory(tools / "node_modules"))
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    // A placement at the frame, at (x, y) pixels.
    const auto at = [](int frame, int x, int y)
    {
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        placement->SetFrameIndex(frame);
        placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(x * Twips, y * Twips));
        return placement;
    };
    // "HOT" from (20, 10) to (220, 10) pixels, letter after letter.
    MJAutoInterface2<ZANTextTweenEffect> letters(new ZANTextTweenEffect);
    MJAutoPtr2<ZANTextTweenEffectProperties> separate(new ZANTextTweenEffectProperties);
    separate->m_overlap = 0;
    letters->SetProperties(separate, nullptr);
    Add(Text("HOT"), letters, 20, 10);
    letters->InsertPlacement(at(Frames - 1, 220, 10), 1, nullptr);

    // Exploded in (frames 0 and 1), then tweened from frame 2 to the last.
    const auto hiddenThenTweened = [&](const char* text, const char* name,
                                       MJAutoInterface2<ZANEffect> tween, int x, int y, int dx)
    {
        MJAutoInterface2<ZANTextObject> object = Text(text);
        m_file->InsertObject(object, m_file->GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANTextExplodeEffect> explode(new ZANTextExplodeEffect);
        MJAutoPtr2<ZANTextExplodeEffectProperties> together(new ZANTextExplodeEffectProperties);
        together->m_overlap = 100;
        explode->SetProperties(together, nullptr);
        explode->InsertPlacement(at(0, x, y), 0, nullptr);
        explode->SetEffectLength(2, nullptr);
        tween->InsertPlacement(at(2, x, y), 0, nullptr);
        tween->InsertPlacement(at(Frames - 1, x + dx, y), 1, nullptr);
        tween->SetEffectLength(Frames - 2, nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(MJAutoInterface2<ZANObject>(object));
        instance->SetInstanceName(name, nullptr);
        instance->InsertEffect(MJAutoInterface2<ZANEffect>(explode), 0, nullptr);
        instance->InsertEffect(tween, 1, nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
        m_instances.push_back(instance);
    };
    hiddenThenTweened("AV", "Curved", MJAutoInterface2<ZANEffect>(new ZANTweenCurveEffect), 20, 200,
                      100);
    hiddenThenTweened("O", "Rolled", MJAutoInterface2<ZANEffect>(new ZANTweenRollEffect), 240, 220,
                      80);
    // Once tweened, the stage draws the named texts' strokes, which the
    // player must show where the samples of their insides lie.
    const MJDrawRect named(10, 180, 390, 300);
    for (const int frame : {2, 4})
    {
        int ink = 0;
        for (const MJSWFCheckSample& sample : Uniform(DrawStage(frame), named, 1, 2))
            ink += sample.rgb[0] < 128 ? 1 : 0;
        EXPECT_GT(ink, 4) << "frame " << frame;
    }
    // Every point of the bands the texts travel whose neighbours share its
    // colour: the strokes' insides and the ground around them.
    ShowInPlayer("tweened-text.swf", {0, 2, 4}, 2, {MJDrawRect(10, 0, 350, 75), named});
    for (const auto& instance : m_instances)
        instance->CleanUp();
}

// The Marquee's line inside its page's mask, Rainbow's letters in their
// gradient's colours, a Reveal uncovering each letter from the left, Wave's
// letters moved along the wave and Jiggle's shaken: one movie, three frames,
// letters of straight strokes for points of one colour to sample.
TEST_F(ZANTextEffectRenderCheck, TheBlockAndLineEffectsShowWhereAndAsTheStageDrawsThem)
{
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    if (std::string(ONDREL_NODE).empty() || !std::filesystem::is_directory(tools / "node_modules"))
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    MJAutoInterface2<ZANTextMarqueeEffect> marquee(new ZANTextMarqueeEffect);
    Add(Text("TILT", 150), marquee, 20, 10);
    MJAutoInterface2<ZANTextRainbowEffect> rainbow(new ZANTextRainbowEffect);
    Add(Text("HIHE"), rainbow, 220, 10);
    MJAutoInterface2<ZANTextTransitionEffect> reveal(new ZANTextTransitionEffect);
    MJAutoPtr2<ZANTextTransitionEffectProperties> revealed(new ZANTextTransitionEffectProperties);
    revealed->m_flags = ZANTextTransitionEffectProperties::Reveal;
    reveal->SetProperties(revealed, nullptr);
    Add(Text("HEM"), reveal, 20, 110);
    MJAutoInterface2<ZANTextWaveEffect> wave(new ZANTextWaveEffect);
    MJAutoPtr2<ZANTextWaveEffectProperties> waved(new ZANTextWaveEffectProperties);
    waved->m_flags =
        ZANTextWaveEffectProperties::ms_continuous | ZANTextWaveEffectProperties::ms_up_and_down;
    waved->m_amplitude = 10;
    wave->SetProperties(waved, nullptr);
    Add(Text("HILL"), wave, 200, 110);
    MJAutoInterface2<ZANTextJiggleEffect> jiggle(new ZANTextJiggleEffect);
    MJAutoPtr2<ZANTextJiggleEffectProperties> shaken(new ZANTextJiggleEffectProperties);
    shaken->m_flags =
        ZANTextJiggleEffectProperties::ms_moving | ZANTextJiggleEffectProperties::ms_rotating;
    shaken->m_size = 30;
    jiggle->SetProperties(shaken, nullptr);
    Add(Text("ELF"), jiggle, 120, 220);
    ShowInPlayer("block-effects.swf", {0, 2, 4});
    for (const auto& instance : m_instances)
        instance->CleanUp();
}

TEST_F(ZANTextEffectRenderCheck, AnEditTextFieldScrollsInWithNoStrayLine)
{
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    if (std::string(ONDREL_NODE).empty() || !std::filesystem::is_directory(tools / "node_modules"))
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    // Two empty bordered fields of 120 by 60 pixels, one scrolled in from the
    // left, one from the top: the player must show no part of either field
    // (its border least of all) outside the box the stage clips it to, and
    // the whole border once the field is in. Both start wholly on the stage:
    // the player draws the border of a field that stands partly left of the
    // stage one pixel further right.
    const struct
    {
        int angle, x, y;
    } scrolls[] = {{270, 170, 40}, {0, 40, 200}};
    for (const auto& scroll : scrolls)
    {
        MJAutoInterface2<ZANEditTextObject> field(new ZANEditTextObject);
        field->SetPageRect(MJDrawRect(0, 0, 120, 60), nullptr);
        MJAutoInterface2<ZANTransitionScrollEffect> effect(new ZANTransitionScrollEffect);
        MJAutoPtr2<ZANTransitionScrollEffectProperties> record(
            new ZANTransitionScrollEffectProperties);
        record->SetAngle(scroll.angle);
        effect->SetProperties(record, nullptr);
        Add(MJAutoInterface2<ZANObject>(field), MJAutoInterface2<ZANEffect>(effect), scroll.x,
            scroll.y);
    }
    // The field's border on the stage: 40 twips (2 pixels) beyond its page,
    // the right and bottom lines on the column and row past the bounds.
    const std::vector<std::uint32_t> last = DrawStage(Frames - 1);
    EXPECT_EQ(last[std::size_t(38 * Width + 168)] & 0xFFFFFF, 0u) << "the top left corner";
    EXPECT_EQ(last[std::size_t(70 * Width + 292)] & 0xFFFFFF, 0u) << "the right line";
    EXPECT_EQ(last[std::size_t(262 * Width + 100)] & 0xFFFFFF, 0u) << "the bottom line";
    EXPECT_EQ(last[std::size_t(40 * Width + 190)] & 0xFFFFFF, 0xFFFFFFu) << "inside the field";
    // Every point in and round both boxes whose neighbours share its colour.
    ShowInPlayer("edit-text-scroll.swf", {0, 1, 2, 4}, 1,
                 {MJDrawRect(158, 28, 302, 112), MJDrawRect(28, 188, 172, 272)});
    for (const auto& instance : m_instances)
        instance->CleanUp();
}

TEST_F(ZANTextEffectRenderCheck, TextBeyondTheCodePageShowsWholeInAVersion6Movie)
{
    const std::filesystem::path tools = std::filesystem::path(ONDREL_SOURCE_DIR) / "tools/swfcheck";
    if (std::string(ONDREL_NODE).empty() || !std::filesystem::is_directory(tools / "node_modules"))
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    ZANMovieProperties properties = m_file->GetMovieProperties();
    properties.SetSWFVersion(6);
    m_file->SetMovieProperties(properties, nullptr);
    // Explode's letters flying in and together on the last frame: every
    // letter, those beyond the code page (Ω, Ж) among them, where the stage
    // draws it.
    MJAutoInterface2<ZANTextExplodeEffect> explode(new ZANTextExplodeEffect);
    MJAutoPtr2<ZANTextExplodeEffectProperties> together(new ZANTextExplodeEffectProperties);
    together->m_overlap = 100;
    together->m_spread = 30;
    explode->SetProperties(together, nullptr);
    Add(MJAutoInterface2<ZANObject>(Text("Gr\xC3\xBC\xC3\x9F"
                                         "e \xC3\xB1\xE2\x82\xAC \xCE\xA9\xD0\x96")),
        MJAutoInterface2<ZANEffect>(explode), 2, 100);
    // Ω and Ж stand last: the stage draws ink at their place.
    const std::vector<std::uint32_t> stage = DrawStage(Frames - 1);
    int ink = 0;
    for (int y = 100; y < 180; ++y)
        for (int x = 300; x < Width; ++x)
            ink += (stage[std::size_t(y * Width + x)] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    EXPECT_GT(ink, 200) << "the stage draws no Omega and Zhe";
    // Every point of the line whose neighbours share its colour, the strokes
    // of the last letters among them.
    ShowInPlayer("wide-text.swf", {Frames - 1}, 1, {MJDrawRect(0, 100, Width, 170)});
    EXPECT_EQ(ReportText().find("cannot show"), std::string::npos) << ReportText();
    for (const auto& instance : m_instances)
        instance->CleanUp();
}
