// A fixed project of three scenes with shapes, texts, an image and effects
// (Hold, tween, fade, text combination) saved and published, compressed and
// not, byte for byte as the golden files beside this check hold them: any
// change to how projects are written or read or movies are made must leave
// the bytes alone. The project is loaded back, saved and published again. With
// ONDREL_WRITE_GOLDEN=1 the check writes the golden files instead (only when a change of output is
// meant).

#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "basic-effects/effects/ZANTransitionFadeEffect.h"
#include "basic-effects/effects/ZANTweenEffect.h"
#include "basic-objects/objects/ZANImageObject.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "text/MJATextStyle.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Contour = ZANShapeItemPolyCurve::Contour;
using Bytes = std::vector<std::uint8_t>;

// A path that cannot be opened gives an empty vector, not an error, so callers must test for
// emptiness themselves. The stream buffer iterators copy each char as it is, whitespace included,
// and binary mode prevents newline translation.
Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Built from the source directory and not from the working folder, because SetUp moves the process
// into the test's own folder before any golden file is read or written.
std::string GoldenPath(const char* name)
{
    return std::string(ONDREL_SOURCE_DIR) + "/basic-effects/check/golden/" + name;
}

// Makes a shape object with one item holding one contour. The colour goes to the fill only; the
// line colour is the same for every shape. A width of 0 also sets line style 0, so the square with
// width 40 gets style 1 and the circle with width 0 gets style 0.
MJAutoInterface2<ZANObject> Shape(const Contour& contour, std::uint32_t colour, int lineWidth)
{
    MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
    auto* item = new ZANShapeItemPolyCurve;
    // The contour is a const reference, while InsertContour is handed a unique_ptr, so a heap copy
    // is made for it.
    auto held = std::make_unique<Contour>(contour);
    item->InsertContour(0, held, nullptr, 0);
    ZANShapeLineStyle line;
    line.m_mask = ZANShapeLineStyle::PartAll;
    line.m_style = lineWidth > 0 ? 1 : 0;
    line.m_width = lineWidth;
    line.m_colour = 0xFF000000u;
    item->SetLineStyle(line, nullptr);
    ZANShapeFillStyle fill(true);
    fill.Set(ZANShapeFillStyle::KindSolid, &colour, nullptr, nullptr, nullptr, nullptr);
    item->SetFillStyle(fill, nullptr);
    MJAutoPtr2<ZANShapeItem> owned(item);
    shape->GetItemList()->InsertItem(owned, 0, nullptr);
    return shape;
}

// The text flow is edited through its selection: ReplaceSelection puts the text at the empty
// selection, then the whole length is selected so that the style covers every character. GetLength
// therefore has to be read after the text is in.
MJAutoInterface2<ZANObject> Text(const char* text, std::uint32_t colour)
{
    MJAutoInterface2<ZANTextObject> object(new ZANTextObject);
    MJATextFormattedFlow& flow = object->GetTextFlow();
    flow.SetSelection(0, 0);
    flow.ReplaceSelection(text);
    flow.SetSelection(0, flow.GetLength());
    MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
    style->SetFontName("Arial");
    style->SetFontSize(360);
    style->SetColour(colour);
    flow.SetItemStyle(style);
    // The selection is collapsed again once the style is set, and the size is updated last, when
    // both text and style are in place.
    flow.SetSelection(0, 0);
    object->UpdateSize(nullptr);
    return object;
}

// The picture by a name relative to the working folder, so that the saved
// project does not depend on where the check runs.
MJAutoInterface2<ZANObject> Image(const char* file)
{
    MJAutoInterface2<ZANImageObject> image(new ZANImageObject);
    MJAutoPtr2<ZANImageObjectProperties> p(new ZANImageObjectProperties);
    p->SetImageMode(ZANImageObjectProperties::ModeOriginalSize);
    p->SetImageSize(MJDrawSize(2000, 2000));
    p->GetImageResource().SetExternal(file);
    image->SetProperties(p, nullptr);
    return image;
}

class ZANProjectBytesCheck : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below use its m_app and m_folder. The
        // object and effect types are registered here, before the test builds or loads a project
        // that uses them.
        ZANBasicObjectsTest::SetUp();
        ZANShapeObject::RegisterObjectType(m_app->GetObjectManager());
        ZANTextObject::RegisterObjectType(m_app->GetObjectManager());
        ZANImageObject::RegisterObjectType(m_app->GetObjectManager());
        ZANTweenEffect::RegisterEffectType(m_app->GetEffectManager());
        ZANTransitionFadeEffect::RegisterEffectType(m_app->GetEffectManager());
        ZANTextCombinationEffect::RegisterEffectType(m_app->GetEffectManager());
        m_oldFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_folder.Path());
        // The factors keep each colour channel within a byte over the whole 12 by 8 picture: the
        // last pixel, x 11 and y 7, gives 220, 210 and 180.
        WritePicture("picture.png", 12, 8,
                     [](int x, int y) { return MJRGB(x * 20, y * 30, (x + y) * 10); });
    }
    void TearDown() override
    {
        // The working folder belongs to the whole process, so it is put back for later tests, and
        // before the base class tears down, so that the process no longer stands in the test's
        // folder by then.
        std::filesystem::current_path(m_oldFolder);
        ZANBasicObjectsTest::TearDown();
    }

    // Appends the object to the file's object list, then puts an instance of it, carrying the
    // effect, at the end of the timeline. The order of the Add calls thus sets the object indexes
    // and the instance order, and Build relies on the first one.
    void Add(ZANTimeline* timeline, const MJAutoInterface2<ZANObject>& object,
             const MJAutoInterface2<ZANEffect>& effect, const char* name)
    {
        object->SetObjectName(name, nullptr);
        m_file->InsertObject(object, m_file->GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        instance->InsertEffect(effect, 0, nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
    }

    ZANTimeline* Scene(int index, int frames)
    {
        // Scene 0 is taken as already present in the file; later ones are inserted at their index,
        // so the calls must come in the order 0, 1, 2.
        if (index > 0)
            m_file->InsertScene(MJAutoInterface2<ZANScene>(new ZANScene(m_file.get())), index,
                                nullptr);
        ZANTimeline* timeline = m_file->GetScene(index)->GetTimeline();
        // ResizeFrames is given the difference and not the new length: a timeline with 1 frame
        // that should have 8 gets 7.
        timeline->ResizeFrames(frames - timeline->GetTotalFrames(), nullptr);
        return timeline;
    }

    // Fills m_file and is meant to run once on a fresh file. Every value and the order of the
    // insertions feed the golden bytes, so even a harmless looking reordering here can make the
    // comparison fail.
    void Build()
    {
        // The properties are changed in a local copy and take effect only when SetMovieProperties
        // hands them back.
        ZANMovieProperties properties = m_file->GetMovieProperties();
        properties.SetMovieWidth(320);
        properties.SetMovieHeight(240);
        properties.SetFrameRate(12);
        properties.SetBackgroundColour(0xF0E0D0);
        properties.SetSWFVersion(6);
        m_file->SetMovieProperties(properties, nullptr);

        // Scene 1: a held square, a tweened circle, a held text.
        ZANTimeline* first = Scene(0, 8);
        first->GetFrame(0)->SetLabel("start", nullptr);
        Add(first, Shape({{0, 0, 0}, {0, 1600, 0}, {0, 1600, 1600}, {0, 0, 1600}}, 0xFF2040C0u, 40),
            ZANPublishHold(0, 8, 400, 400), "Square");
        // The usual factor for drawing a quarter circle as one cubic curve, times the radius 600,
        // about 331.4. In the contour below, the points marked 3 lie on the circle and the 4 and 5
        // between them are the control points: from (1200, 600) through (1200, 931.4) and (931.4,
        // 1200) to (600, 1200).
        const double k = 0.5522847498 * 600;
        MJAutoInterface2<ZANTweenEffect> tween(new ZANTweenEffect);
        // Frames count from 0, so 7 is the last one of an effect of length 8. The rotation is set
        // on this end placement only, which makes the tween turn by 60 degrees as well as move.
        MJAutoInterface2<ZANPlacement> to = ZANPublishPlacement(7, 4000, 3000);
        to->GetTransformation().SetRotation(std::numbers::pi / 3);
        tween->InsertPlacement(ZANPublishPlacement(0, 1000, 2000), 0, nullptr);
        tween->InsertPlacement(to, 1, nullptr);
        tween->SetEffectLength(8, nullptr);
        Add(first,
            Shape({{3, 1200, 600},
                   {4, 1200, 600 + k},
                   {5, 600 + k, 1200},
                   {3, 600, 1200},
                   {4, 600 - k, 1200},
                   {5, 0, 600 + k},
                   {3, 0, 600},
                   {4, 0, 600 - k},
                   {5, 600 - k, 0},
                   {3, 600, 0},
                   {4, 600 + k, 0},
                   {5, 1200, 600 - k}},
                  0xFF00A060u, 0),
            MJAutoInterface2<ZANEffect>(tween), "Circle");
        Add(first, Text("Hello, stage", 0xFF000000u), ZANPublishHold(0, 8, 200, 3600), "Greeting");

        // Scene 2: the image faded in, a text in a combination effect.
        ZANTimeline* second = Scene(1, 6);
        MJAutoInterface2<ZANTransitionFadeEffect> fade(new ZANTransitionFadeEffect);
        fade->InsertPlacement(ZANPublishPlacement(0, 2000, 1000), 0, nullptr);
        fade->SetEffectLength(6, nullptr);
        Add(second, Image("picture.png"), MJAutoInterface2<ZANEffect>(fade), "Picture");
        MJAutoInterface2<ZANTextCombinationEffect> combination(new ZANTextCombinationEffect);
        combination->InsertPlacement(ZANPublishPlacement(0, 400, 3000), 0, nullptr);
        combination->SetEffectLength(6, nullptr);
        Add(second, Text("Letters", 0xFFC02020u), MJAutoInterface2<ZANEffect>(combination),
            "Letters");

        // Scene 3: the square again, held, and a frame label.
        ZANTimeline* third = Scene(2, 4);
        third->GetFrame(2)->SetLabel("end", nullptr);
        // Not done through Add, which would append the object to the file a second time. This new
        // instance shares object 0, the square from scene 1, so the project also covers one object
        // used in two scenes.
        MJAutoInterface2<ZANObjectInstance> again(new ZANObjectInstance);
        again->SetObject(m_file->GetObjectA(0));
        again->InsertEffect(ZANPublishHold(0, 4, 3000, 2000), 0, nullptr);
        third->InsertObjectInstance(again, 0, nullptr);
    }

    // The three outputs of the project as it stands.
    struct Outputs
    {
        Bytes project, movie, compressed;
    };
    // Saved and published under names relative to the working folder (the
    // project keeps its publish path), one after another: the second write
    // replaces the first one's files.
    Outputs Write(ZANFile& file)
    {
        Outputs out;
        // Both options are set before Save, since a file that has been through here is left with
        // the compressed settings. The built and the loaded project thus save from the same state.
        file.GetPublishOptions().PublishPath = "published.swf";
        file.GetPublishOptions().CompressMovie = false;
        // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
        // After a failure the function goes on, and the bytes may then be empty or left from an
        // earlier write.
        EXPECT_TRUE(file.Save("project.zan", &m_report, nullptr)) << ReportText();
        out.project = ReadBytes("project.zan");
        EXPECT_TRUE(file.Publish(nullptr, &m_report)) << ReportText();
        out.movie = ReadBytes("published.swf");
        file.GetPublishOptions().PublishPath = "compressed.swf";
        file.GetPublishOptions().CompressMovie = true;
        EXPECT_TRUE(file.Publish(nullptr, &m_report)) << ReportText();
        out.compressed = ReadBytes("compressed.swf");
        return out;
    }

    std::filesystem::path m_oldFolder;
};

void ExpectGolden(const char* name, const Bytes& bytes)
{
    // Only a value starting with 1 turns writing on; unset, empty or 0 compares. In write mode
    // nothing is compared with the golden file.
    if (const char* write = std::getenv("ONDREL_WRITE_GOLDEN"); write && *write == '1')
    {
        std::ofstream(GoldenPath(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return;
    }
    const Bytes golden = ReadBytes(GoldenPath(name));
    // A golden file that is absent reads as empty and is reported here by name. ASSERT leaves only
    // this function, so the test still goes on to the other golden files.
    ASSERT_FALSE(golden.empty()) << name;
    EXPECT_EQ(bytes.size(), golden.size()) << name;
    // With both ends given, mismatch stops at the end of the shorter range. If 100 bytes match the
    // start of a golden file of 120, diff.first is at its end but diff.second is not, so the check
    // fails and names byte 100.
    const auto diff = std::mismatch(bytes.begin(), bytes.end(), golden.begin(), golden.end());
    EXPECT_TRUE(diff.first == bytes.end() && diff.second == golden.end())
        << name << " differs from byte " << (diff.first - bytes.begin());
}
} // namespace

TEST_F(ZANProjectBytesCheck, SavedAndPublishedBytesStayAsBefore)
{
    Build();
    const Outputs built = Write(*m_file);
    // These stop the test before the first bytes are indexed. A movie must be longer than the 8
    // byte SWF header, whose first letter tells an uncompressed file, F, from a compressed one, C.
    ASSERT_FALSE(built.project.empty());
    ASSERT_GT(built.movie.size(), 8u);
    ASSERT_GT(built.compressed.size(), 8u);
    EXPECT_EQ(built.movie[0], 'F');
    EXPECT_EQ(built.compressed[0], 'C');
    ExpectGolden("project.zan", built.project);
    ExpectGolden("movie.swf", built.movie);
    ExpectGolden("movie-compressed.swf", built.compressed);

    // Loaded back, the project saves as the same file and publishes the same
    // movies.
    ZANFile loaded;
    // This must come before the second Write, which saves over project.zan.
    ASSERT_TRUE(loaded.Load("project.zan", &m_report, nullptr)) << ReportText();
    const Outputs again = Write(loaded);
    // Compared with the first run and not with the golden files, so the round trip is tested in
    // write mode too. EXPECT_TRUE on the equality keeps a failure from printing the byte vectors.
    EXPECT_TRUE(again.project == built.project);
    EXPECT_TRUE(again.movie == built.movie);
    EXPECT_TRUE(again.compressed == built.compressed);
}
