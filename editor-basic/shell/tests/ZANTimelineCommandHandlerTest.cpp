// The timeline commands on frames and key frames, and the routing of a
// notification through the handler.

#include "editor-basic/shell/ZANTimelineCommandHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/gui/MJMessageBeep.h"
#include "ui/MJUIEventNotification.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Timeline = ZANTimelineUIElementSource;

// A scene timeline of ten frames with one instance holding a key frame at 2.
class ZANTimelineCommandHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file.InsertObject(MJAutoInterface2<ZANObject>(ZANMakeTestObject("A")), 0, nullptr);
        m_timeline = m_file.GetScene(0)->GetTimeline();
        m_timeline->InsertFrames(9, 1, nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(m_file.GetObjectA(0));
        MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        placement->SetFrameIndex(2);
        hold->InsertPlacement(placement, 0, nullptr);
        instance->InsertEffect(hold, -1, nullptr);
        m_timeline->InsertObjectInstance(instance, 0, nullptr);
    }

    // "" when no entry took the notification, else the element's last state.
    std::string Update(ZANTimelineCommandHandler& handler, int id)
    {
        MJUITestElement element(Timeline::ms_guid, id);
        MJUIRecordingContainer container;
        element.SetContainer(&container);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventUpdate);
        const bool handled = handler.ProcessUINotification(&notification);
        element.SetContainer(nullptr);
        if (!handled)
            return "";
        return container.m_log.empty() ? "handled" : container.m_log.back();
    }
    bool Command(ZANTimelineCommandHandler& handler, int id)
    {
        MJUITestElement element(Timeline::ms_guid, id);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        return handler.ProcessUINotification(&notification);
    }

    ZANFile m_file;
    ZANTimeline* m_timeline = nullptr;
};
} // namespace

TEST_F(ZANTimelineCommandHandlerTest, PointsAtTheTimelineItIsGiven)
{
    ZANTimelineCommandHandler none;
    EXPECT_EQ(none.GetTimeline(), nullptr);
    EXPECT_FALSE(ZANTimelineCommandHandler::CanDeleteFrames(nullptr));
    // Without a timeline a command that needs one changes nothing.
    EXPECT_TRUE(Command(none, Timeline::DeleteFramesId));

    ZANTimelineCommandHandler handler(m_timeline);
    EXPECT_EQ(handler.GetTimeline(), m_timeline);
    handler.SetTimeline(m_file.GetScene(0)->GetTimeline());
    EXPECT_EQ(handler.GetCommandHandlerTimeline(), m_timeline);
}

TEST_F(ZANTimelineCommandHandlerTest, RoutesTimelineCommandsToItsOwnMap)
{
    ZANTimelineCommandHandler handler(m_timeline);
    m_timeline->GetFrameSelection().Select(4, 4);
    EXPECT_EQ(Update(handler, Timeline::FrameLabelId), "Enable 71 1");
    EXPECT_EQ(Update(handler, Timeline::InsertFramesId), "Enable 60 1");
    // A command of the timeline source that this handler does not serve.
    EXPECT_EQ(Update(handler, Timeline::TinyId), "");
}
