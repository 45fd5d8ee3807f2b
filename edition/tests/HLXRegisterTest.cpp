// The edition's components beside the basic editor's: the edition's main
// frame, action view, stage and timeline page win in either order, its options set sits
// beside the basic one, and a second registration adds nothing.

#include "edition/HLXRegister.h"

#include <gtest/gtest.h>

#include "edition/HLXActionView.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXOptions.h"
#include "edition/views/HLXFrameView.h"
#include "edition/views/HLXTimelineFrameView.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-core/host/tests/ZANComponentTestSupport.h"

// The basic editor's entry, linked into this program with its objects.
extern "C" void ZANRegister();

namespace
{
class HLXRegisterTest : public ZANComponentRegistrationTest
{
protected:
    void RegisterEdition() { HLXRegisterComponents(Manager()); }
};
} // namespace

TEST_F(HLXRegisterTest, TheFactoriesInTheirOrderWithTheirValues)
{
    const int before = Manager()->GetTotalComponents();
    RegisterEdition();
    ExpectFactories(before,
                    {
                        {"8C40E1D8-C66D-46C9-9FD3-2325F0946D14", "Ondrel Action View",
                         ZANComponentManager::ms_action_view_GUID, 999},
                        {"D75DDA21-B3E0-479E-AA7A-455E83A54390", "Ondrel Frame View",
                         ZANComponentManager::ms_frame_view_GUID, 999},
                        {"FBB265EB-1964-45F0-9551-7A301ED567B8", "Ondrel Main Frame",
                         ZANComponentManager::ms_main_frame_GUID, 999},
                        {"8688BCBA-F4C4-4C08-AFDE-450816241B7F", "Ondrel Object Chooser",
                         ZANComponentManager::ms_object_chooser_GUID, 100},
                        {"A4CFB023-3955-42FB-8A86-7BBCCA0176B2", "Ondrel Options",
                         ZANComponentManager::ms_options_GUID, 100},
                        {"7BF80947-8B11-444A-B045-7CFC7DC827FC", "Ondrel Timeline Frame View",
                         ZANComponentManager::ms_timeline_frame_view_GUID, 999},
                    });

    // A second load registers nothing: the class GUIDs are taken.
    RegisterEdition();
    EXPECT_EQ(Manager()->GetTotalComponents(), before + 6);
    // Without a manager nothing happens.
    HLXRegisterComponents(MJAutoInterface2<ZANComponentManager>());
}

// Whichever plug-in registers first, the main frame made is the edition's,
// and both option sets are there.
TEST_F(HLXRegisterTest, TheEditionsMainFrameWinsInEitherOrder)
{
    for (const bool editionFirst : {true, false})
    {
        SCOPED_TRACE(editionFirst ? "edition first" : "basic editor first");
        RestartApp();
        if (editionFirst)
            RegisterEdition();
        ZANRegister();
        if (!editionFirst)
            RegisterEdition();

        MJAutoInterface2<IMJUIComponentFactory> winner =
            Manager()->GetHightestPriorityComponentsOfType(ZANComponentManager::ms_main_frame_GUID);
        ASSERT_TRUE(winner);
        EXPECT_EQ(winner->GetClassGUID(), HLXMainFrame::ms_class_GUID);
        MJAutoInterface2<IZANMainFrame> frame = Manager()->CreateMainFrameView();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetAppName(), MJString("Ondrel 2"));

        // The timeline page is the edition's, and so is the stage it makes.
        MJAutoInterface2<IZANTimelineFrameView> page = Manager()->CreateTimelineFrameView();
        auto* edition = dynamic_cast<HLXTimelineFrameView*>(page.Get());
        ASSERT_NE(edition, nullptr);
        EXPECT_NE(dynamic_cast<HLXFrameView*>(edition->GetFrameView().Get()), nullptr);
        // And so is the action view.
        MJAutoInterface2<IZANActionView> actions = Manager()->CreateActionView();
        EXPECT_NE(dynamic_cast<HLXActionView*>(actions.Get()), nullptr);
        EXPECT_NE(dynamic_cast<HLXFrameView*>(Manager()->CreateFrameView().Get()), nullptr);

        EXPECT_TRUE(Manager()->CreateComponent(HLXOptions::ms_class_GUID));
        EXPECT_TRUE(Manager()->CreateComponent(ZANBasicOptions::ms_class_GUID));
        EXPECT_TRUE(Manager()->CreateComponent(ZANBasicMainFrame::ms_class_GUID));
    }
}
