// Shape objects published with the project and shown by an independent player
// (tools/swfcheck/swfrender.mjs, Ruffle in headless chromium) match the
// stage's drawing of the same shapes within a pixel: the stacked shapes of a
// sprite, a stroked curve and a bitmap-filled shape reaching left of and above
// 0; and a square, a circle and a polyline drawn with the shape tools on a
// stage. The stage's drawing and the movie are kept in the build's pictures
// folder.
//
// Every pixel whose neighbours one pixel around have its colour on the stage
// must have that colour in the player too: an edge the player puts more than
// a pixel away from the stage's shows as a miss.

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic-objects/shape/ZANShapeToolPolyLine.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "editor-core/vector/tests/ZANTestFrameView.h"
#include "flash/check/MJSWFCheckRun.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"

#include <filesystem>
#include <fstream>

namespace
{
using Contour = ZANShapeItemPolyCurve::Contour;

void Add(ZANShapeObject& object, const Contour& contour, std::uint32_t fillColour, int lineWidth,
         const std::string& picture = {})
{
    auto* item = new ZANShapeItemPolyCurve;
    auto held = std::make_unique<Contour>(contour);
    item->InsertContour(0, held, nullptr, 0);
    ZANShapeLineStyle line;
    line.m_mask = ZANShapeLineStyle::PartAll;
    line.m_style = lineWidth > 0 ? 1 : 0;
    line.m_width = lineWidth;
    line.m_colour = 0xFF000000u;
    item->SetLineStyle(line, nullptr);
    ZANShapeFillStyle fill(true);
    if (picture.empty())
    {
        fill.Set(ZANShapeFillStyle::KindSolid, &fillColour, nullptr, nullptr, nullptr, nullptr);
    }
    else
    {
        const MJResourceIdentifier bitmap(picture.c_str());
        const ZANTransformation identity;
        fill.Set(ZANShapeFillStyle::KindBitmap | ZANShapeFillStyle::BitmapTiled, nullptr, nullptr,
                 &bitmap, &identity, nullptr);
    }
    item->SetFillStyle(fill, nullptr);
    MJAutoPtr2<ZANShapeItem> owned(item);
    object.GetItemList()->InsertItem(owned, object.GetItemList()->GetTotalItems(), nullptr);
}

Contour Box(double l, double t, double r, double b)
{
    return {{0, l, t}, {0, r, t}, {0, r, b}, {0, l, b}};
}

// A circle of four cubics.
Contour Circle(double cx, double cy, double r)
{
    const double k = 0.5522847498 * r;
    return {{3, cx + r, cy},     {4, cx + r, cy + k}, {5, cx + k, cy + r}, {3, cx, cy + r},
            {4, cx - k, cy + r}, {5, cx - r, cy + k}, {3, cx - r, cy},     {4, cx - r, cy - k},
            {5, cx - k, cy - r}, {3, cx, cy - r},     {4, cx + k, cy - r}, {5, cx + r, cy - k}};
}

class ZANShapeRenderCheck : public ZANBasicObjectsTest
{
protected:
    // Draws every instance of the timeline at frame 0 as the stage does,
    // keeps that picture (name.png) beside the published movie (name.swf) in
    // the pictures folder, and has the player show the movie: every pixel
    // whose neighbours share its colour on the stage must show that colour.
    void ExpectThePlayerShowsTheStage(const std::string& name)
    {
        const int width = m_file->GetMovieProperties().GetMovieWidth();
        const int height = m_file->GetMovieProperties().GetMovieHeight();
        MJVEDrawBuffer stage;
        ASSERT_TRUE(stage.Create(width, height, 32, nullptr));
        std::fill_n(stage.GetBufferPtr(), width * height, 0xFFFFFFFFu);
        for (int i = 0; i < m_timeline->GetTotalObjectInstances(); ++i)
        {
            MJAutoInterface2<ZANObjectInstance> instance = m_timeline->GetObjectInstance(i);
            MJGeometry::MJTransformation2D at =
                instance->FindPreviousPlacement(0)->GetTransformation2D();
            ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &stage.GetDC());
            info.m_drawBuffer = &stage;
            info.m_transformation = &at;
            instance->GetObjectA()->DrawInstance(instance, info);
        }
        const std::filesystem::path pictures(ONDREL_SHAPE_PICTURES);
        std::filesystem::create_directories(pictures);
        ASSERT_TRUE(stage.GetBitmap()->SavePNG((pictures / (name + ".png")).string()));

        const std::string movie = name + ".swf";
        std::unique_ptr<ZANSWFCheck> check = Publish(movie.c_str());
        std::filesystem::copy_file(m_folder.Join(movie.c_str()), pictures / movie,
                                   std::filesystem::copy_options::overwrite_existing);
        const auto at = [&](int x, int y)
        { return stage.GetBufferPtr()[y * width + x] & 0xFFFFFFu; };
        std::vector<MJSWFCheckSample> samples;
        for (int y = 1; y + 1 < height; ++y)
            for (int x = 1; x + 1 < width; ++x)
            {
                bool even = true;
                for (int dy = -1; dy <= 1 && even; ++dy)
                    for (int dx = -1; dx <= 1 && even; ++dx)
                        even = at(x + dx, y + dy) == at(x, y);
                if (even && (x + y) % 2 == 0)
                    samples.push_back(
                        {x,
                         y,
                         {int(at(x, y) >> 16), int(at(x, y) >> 8 & 0xFF), int(at(x, y) & 0xFF)},
                         12});
            }
        const std::string samplesPath = m_folder.Join((name + ".samples.json").c_str());
        std::ofstream(samplesPath) << MJSWFCheckSamplesJson(
            width, height, m_file->GetMovieProperties().GetFrameRate(), 1, samples);
        const std::filesystem::path tools =
            std::filesystem::path(ONDREL_SOURCE_DIR) / "tools" / "swfcheck";
        if (!std::filesystem::exists(tools / "node_modules" / "@ruffle-rs"))
            GTEST_SKIP() << "the independent player is not installed (tools/install-deps.sh)";
        const int shown = MJSWFCheckRunNode("/usr/bin/node", (tools / "swfrender.mjs").c_str(),
                                            {m_folder.Join(movie.c_str()), samplesPath});
        if (shown == 77)
            GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh)";
        EXPECT_EQ(shown, 0) << "the player's picture differs from the stage's (" << samples.size()
                            << " sample points)";
    }
};
} // namespace

TEST_F(ZANShapeRenderCheck, ThePlayerShowsWhatTheStageDraws)
{
    // 8 by 8 pixels in four colours, tiled.
    const std::string picture =
        WritePicture("quarters.png", 8, 8,
                     [](int x, int y)
                     {
                         return x < 4 ? (y < 4 ? MJRGB(255, 0, 0) : MJRGB(0, 160, 0))
                                      : (y < 4 ? MJRGB(0, 0, 255) : MJRGB(255, 200, 0));
                     });
    struct Placed
    {
        MJAutoInterface2<ZANShapeObject> shape;
        int x, y;
    };
    std::vector<Placed> placed;
    // Stacked: a lined red square under a blue one, a sprite of two shapes.
    placed.push_back({MJAutoInterface2<ZANShapeObject>(new ZANShapeObject), 0, 0});
    Add(*placed.back().shape, Box(400, 400, 2000, 2000), 0xFF0000FFu, 80);
    Add(*placed.back().shape, Box(1200, 1200, 2800, 2800), 0xFFFF0000u, 0);
    // A stroked curve.
    placed.push_back({MJAutoInterface2<ZANShapeObject>(new ZANShapeObject), 4000, 400});
    Add(*placed.back().shape, Circle(1000, 1000, 900), 0xFF00FFFFu, 120);
    // A bitmap fill reaching left of and above 0, placed back on the stage.
    placed.push_back({MJAutoInterface2<ZANShapeObject>(new ZANShapeObject), 1600, 4000});
    Add(*placed.back().shape, Box(-1200, -600, 1000, 1000), 0, 0, picture);
    for (const Placed& p : placed)
        Place(MJAutoInterface2<ZANObject>(p.shape), p.x, p.y);

    ExpectThePlayerShowsTheStage("shapes");
    for (Placed& p : placed)
        p.shape->CleanUp();
}

TEST_F(ZANShapeRenderCheck, ThePlayerShowsShapesDrawnWithTheTools)
{
    ZANShapeOptions::RegisterObjectType(m_app->GetComponentManager());
    m_app->GetOptionsManager().Initialise();
    const std::uint32_t green = 0xFF00A000u;
    ZANShapeOptions::GetShapeOptions()->GetCurrentFillStyle().Set(
        ZANShapeFillStyle::KindSolid, &green, nullptr, nullptr, nullptr, nullptr);
    // A stage of one pixel per twip.
    MJVETest::TestFrameView view;
    view.m_timeline = m_timeline;
    view.m_canvas.m_display = MJVEDisplayInfo{0, 0, 10000};

    {
        // A square: the rectangle tool dragged with Shift.
        ZANShapeCreatorTool square(m_timeline, &view);
        MJInput::KeyDown(MJVK::Shift);
        square.BeginLeftDrag(MJDrawPoint(1000, 1000), 0);
        square.UpdateLeftDrag(MJDrawPoint(3000, 2000), 0);
        square.UpdateLeftDrag(MJDrawPoint(5000, 3000), 0);
        square.EndLeftDrag(MJDrawPoint(5000, 3000), 0);
        MJInput::KeyUp(MJVK::Shift);
        // A circle across the foot of the stage.
        ZANShapeCreatorTool circle(m_timeline, &view);
        circle.SetShapeCircle();
        circle.BeginLeftDrag(MJDrawPoint(1000, 4000), 0);
        circle.UpdateLeftDrag(MJDrawPoint(6000, 6500), 0);
        circle.EndLeftDrag(MJDrawPoint(6000, 6500), 0);
        // A polyline: a dragged first segment, a click, a right click.
        ZANShapeToolPolyLine polyline(m_timeline, &view);
        polyline.Attach();
        // Its first segment's middle lies on a half twip.
        polyline.LeftMouseDown(MJDrawPoint(6000, 1001), 0);
        polyline.BeginLeftDrag(MJDrawPoint(6000, 1001), 0);
        polyline.UpdateLeftDrag(MJDrawPoint(7600, 1000), 0);
        polyline.EndLeftDrag(MJDrawPoint(7600, 1000), 0);
        polyline.LeftMouseDown(MJDrawPoint(7600, 3000), 0);
        polyline.LeftMouseClick(MJDrawPoint(7600, 3000), 0);
        polyline.RightMouseClick(MJDrawPoint(7600, 3000), 0);
        polyline.Detach();
    }
    ASSERT_EQ(m_timeline->GetTotalObjectInstances(), 3);
    ASSERT_EQ(m_file->GetUndoList().GetTotalCommands(), 4);

    ExpectThePlayerShowsTheStage("tools");
    for (int i = 0; i < m_file->GetTotalObjects(); ++i)
        m_file->GetObjectA(i)->CleanUp();
}
