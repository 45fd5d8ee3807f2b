// Aligning, sizing, centring and layering the instances of a timeline: who
// takes part at the current frame, which placement changes, and undo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-basic/shell/ZANTimelineCommandHandler.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANClipboardTestTypes.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Instance = MJAutoInterface2<ZANObjectInstance>;
namespace Std = MJUIStandardCommand;

// A definition 2000 by 1000 twips with its origin at the top left.
class BoxObject : public ZANTestObject
{
public:
    MJDrawRect GetBoundingRectTwips() override { return MJDrawRect(0, 0, 2000, 1000); }
};

// The hooks in reach of the tests.
class AlignHandler : public ZANTimelineCommandHandler
{
public:
    using ZANTimelineCommandHandler::AlignGetObjectCentreRect;
    using ZANTimelineCommandHandler::AlignGetObjectRect;
    using ZANTimelineCommandHandler::AlignGetObjectTransformation;
    using ZANTimelineCommandHandler::AlignGetSelectedObjectIndices;
    using ZANTimelineCommandHandler::AlignGetTotalSelectedObjects;
    using ZANTimelineCommandHandler::AlignPrepareObjects;
    using ZANTimelineCommandHandler::ZANTimelineCommandHandler;
};

class ZANTimelineCommandHandlerAlignTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_project.Frames(20);
        m_box = MJAutoInterface2<ZANObject>(new BoxObject);
        m_box->SetObjectName("Box", nullptr);
        m_project.file->InsertObject(m_box, 3, nullptr);
    }

    ZANTimeline* TimelineOf() { return m_project.Timeline(); }

    // An instance of the box with one still effect from start for 20 frames,
    // its key placement at (x, y); hidden instances get a hide placement.
    Instance Add(const char* name, int start, double x, double y, bool hidden = false)
    {
        Instance instance(new ZANObjectInstance);
        instance->SetObject(m_box);
        instance->SetInstanceName(name, nullptr);
        MJAutoInterface2<ZANEffect> effect = ZANMakeTimingEffect(false, {start}, 20 - start);
        MJAutoInterface2<ZANPlacement> key = effect->GetPlacement(0);
        key->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(x, y));
        if (hidden)
            key->SetType(ZANPlacement::TypeHide);
        instance->InsertEffect(effect, 0, nullptr);
        TimelineOf()->InsertObjectInstance(instance, TimelineOf()->GetTotalObjectInstances(),
                                           nullptr);
        return instance;
    }
    void Select(std::initializer_list<Instance> instances, int frame)
    {
        auto& selection = TimelineOf()->GetObjectInstanceSelection();
        selection.UnselectAll();
        for (const Instance& instance : instances)
            selection.Select(instance.Get(), true, false);
        TimelineOf()->GetFrameSelection().Select(frame, frame);
    }
    void Command(int id)
    {
        ZANTimelineCommandHandler handler(TimelineOf());
        MJUITestElement element(Std::SourceGUID, id, MJString(), "Align");
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        EXPECT_TRUE(handler.ProcessUINotification(&notification)) << id;
    }
    static MJAutoInterface2<ZANPlacement> Key(const Instance& instance)
    {
        return instance->GetEffect(0)->GetPlacement(0);
    }
    MJDrawRect RectOf(const Instance& instance)
    {
        MJTransformedRect rect;
        rect.SetTransformed(m_box->GetBoundingRectTwips(), Key(instance)->GetTransformation2D());
        MJDrawRect bounds;
        rect.GetBoundingRect(bounds);
        return bounds;
    }
    ZANUndoList& Undo() { return m_project.file->GetUndoList(); }

    ZANClipboardProject m_project;
    MJAutoInterface2<ZANObject> m_box;
};
} // namespace

// The second instance's key placement in force (at frame 2, before the
// current frame 5) is replaced by a copy followed by a translation; no key
// placement appears at frame 5, and undo puts the old placement back.
TEST_F(ZANTimelineCommandHandlerAlignTest, AlignLeftMovesOnlyTheSecondAndUndoes)
{
    Instance first = Add("first", 0, 1000, 500);
    Instance second = Add("second", 2, 3000, 2000);
    second->GetEffect(0)->GetPlacement(0)->GetTransformation().SetRotation(0.5);
    MJAutoInterface2<ZANPlacement> before = Key(second);
    const MJGeometry::MJTransformation2D oldMatrix = before->GetTransformation2D();
    const MJDrawRect oldRect = RectOf(second);
    MJAutoInterface2<ZANPlacement> firstKey = Key(first);
    Select({first, second}, 5);

    Command(Std::AlignLeft);

    ASSERT_EQ(Undo().GetTotalCommands(), 1);
    EXPECT_EQ(Key(first).Get(), firstKey.Get());
    EXPECT_EQ(RectOf(first).left, 1000);
    ASSERT_EQ(second->GetEffect(0)->GetTotalPlacements(), 1);
    MJAutoInterface2<ZANPlacement> after = Key(second);
    EXPECT_NE(after.Get(), before.Get());
    EXPECT_EQ(after->GetFrameIndex(), 2);
    EXPECT_EQ(RectOf(second).left, 1000);
    EXPECT_EQ(RectOf(second).top, oldRect.top);
    EXPECT_EQ(RectOf(second).Width(), oldRect.Width());
    // Only a translation was appended: the rotation stands.
    EXPECT_NEAR(after->GetTransformation2D().Get(0, 0), oldMatrix.Get(0, 0), 1e-9);
    EXPECT_NEAR(after->GetTransformation2D().Get(0, 1), oldMatrix.Get(0, 1), 1e-9);

    Undo().UndoCommand();
    EXPECT_EQ(Key(second).Get(), before.Get());
    EXPECT_EQ(RectOf(second), oldRect);
}

// Same width maps the bounding box onto the widened one: a scaling and a
// translation after the placement's own transformation.
TEST_F(ZANTimelineCommandHandlerAlignTest, SameWidthScalesOntoTheReference)
{
    Instance wide = Add("wide", 0, 0, 0);
    wide->GetEffect(0)->GetPlacement(0)->GetTransformation().SetScale(
        MJGeometry::MJPoint2D(2.0, 1.0));
    Instance narrow = Add("narrow", 0, 5000, 3000);
    Select({wide, narrow}, 0);

    Command(Std::SameSizeWidth);

    EXPECT_EQ(RectOf(wide), MJDrawRect(0, 0, 4000, 1000));
    const MJDrawRect sized = RectOf(narrow);
    EXPECT_EQ(sized.Width(), 4000);
    EXPECT_EQ(sized.Height(), 1000);
    EXPECT_NEAR(Key(narrow)->GetTransformation().GetScale().x, 2.0, 1e-9);
    EXPECT_EQ(Undo().GetTotalCommands(), 1);
}

// A hidden instance takes no part in aligning, but counts for the layer
// commands.
TEST_F(ZANTimelineCommandHandlerAlignTest, HiddenInstanceLeftOutButLayered)
{
    Instance shown = Add("shown", 0, 1000, 0);
    Instance hidden = Add("hidden", 0, 7000, 0, true);
    Instance other = Add("other", 0, 4000, 0);
    Instance top = Add("top", 0, 0, 0);
    Select({shown, hidden, other}, 3);

    AlignHandler handler(TimelineOf());
    handler.AlignPrepareObjects(nullptr);
    EXPECT_EQ(handler.AlignGetTotalSelectedObjects(), 2);
    std::vector<int> indices = {9};
    handler.AlignGetSelectedObjectIndices(indices);
    EXPECT_EQ(indices, (std::vector<int>{9, 0, 1, 2}));

    Command(Std::AlignLeft);
    EXPECT_EQ(RectOf(other).left, 1000);
    EXPECT_EQ(Key(hidden)->GetTransformation().GetTranslation().x, 7000);

    Select({hidden}, 3);
    Command(Std::MoveToTop);
    EXPECT_EQ(TimelineOf()->FindObjectInstance(hidden.Get()), 3);
    EXPECT_EQ(TimelineOf()->FindObjectInstance(top.Get()), 2);
    EXPECT_EQ(Undo().GetTotalCommands(), 2);
}

// Centring is within the movie area in twips; before an instance's first
// effect, or with no frame selected, nothing takes part.
TEST_F(ZANTimelineCommandHandlerAlignTest, CentresInTheMovieArea)
{
    ZANMovieProperties properties = m_project.file->GetMovieProperties();
    properties.SetMovieWidth(550);
    properties.SetMovieHeight(400);
    m_project.file->SetMovieProperties(properties, nullptr);
    Instance late = Add("late", 6, 0, 0);
    Instance box = Add("box", 0, 100, 100);

    AlignHandler handler(TimelineOf());
    EXPECT_EQ(handler.AlignGetObjectCentreRect(0), MJDrawRect(0, 0, 11000, 8000));

    Select({late, box}, 4);
    handler.AlignPrepareObjects(nullptr);
    EXPECT_EQ(handler.AlignGetTotalSelectedObjects(), 1);
    EXPECT_EQ(handler.AlignGetObjectRect(5), MJDrawRect(0, 0, 0, 0));
    Command(Std::CentreBoth);
    EXPECT_EQ(RectOf(box), MJDrawRect(4500, 3500, 6500, 4500));
    EXPECT_EQ(Key(late)->GetTransformation().GetTranslation().x, 0);

    TimelineOf()->GetFrameSelection().Select(-1, -1);
    handler.AlignPrepareObjects(nullptr);
    EXPECT_EQ(handler.AlignGetTotalSelectedObjects(), 0);
    // The identity in the rotation-and-skew form stands in for no placement.
    EXPECT_EQ(handler.AlignGetObjectTransformation(0).GetStyle(),
              MJGeometry::MJSuperTransformation::StyleSimple);
}
