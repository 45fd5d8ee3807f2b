// The panels of buttons and sprites through their real controls, around a
// stand-in for the stage-and-timeline page that writes down what is asked of
// it: state tabs and the "Auto Mask" box clicked, the "Copy To" submenu and
// its one "Copy Objects To" step, nested update locks, a second sprite taking
// the panel, and a panel whose page cannot be made.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MJUTIL/MJReferenceClass.h"
#include "basic-objects/objects/ZANButtonEditControl.h"
#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANSpriteEditControl.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "basic-objects/objects/tests/ZANNestedTimelineTestSupport.h"
#include "basic-objects/objects/tests/ZANObjectPageTestSupport.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "platform/controls/MJButtonMessages.h"
#include "ui/MJUIElementMenu.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Button = ZANButtonObject;
using Source = ZANButtonUIElementSource;

// The page: a plain child window; attaching, locking and observing written
// to the log, the timeline by its name.
class StandInPage : public IZANTimelineFrameView, public MJReferenceClass2
{
public:
    static inline std::vector<std::string>* ms_log = nullptr;
    static inline bool ms_fails = false;
    static const MJOSGUID ms_guid;

    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new StandInPage);
    }
    const MJOSGUID& GetComponentGUID() const override { return ms_guid; }
    MJAutoInterface2<IMJUIComponentData> CreateData(int) override { return {}; }
    bool CreateComponentWindow(const MJDrawRect& rect, MJWnd* parent, unsigned id) override
    {
        return !ms_fails && m_window.CreateEx(0, "MJGuiTest", "Page", MJWS::Child | MJWS::Visible,
                                              rect, parent, id);
    }
    MJWnd* GetWindow() override { return &m_window; }
    void Update(const MJEditor::MJUpdateHintList&) override {}
    void Attach(ZANTimeline* timeline) override
    {
        m_timeline = timeline;
        Log("attach");
    }
    void Detach() override
    {
        Log("detach");
        m_timeline = nullptr;
    }
    ZANTimeline* GetTimeline() const override { return m_timeline; }
    void LockUpdate() override { Log("lock"); }
    void UnlockUpdate() override { Log("unlock"); }
    void AttachObserved(ZANFile* file) override
    {
        MJEditor::MJEditObserverSingle<ZANFile>::AttachObserved(file);
        Log("observe");
    }
    void DetachObserved() override
    {
        if (GetObserved() != nullptr)
            Log("unobserve");
        MJEditor::MJEditObserverSingle<ZANFile>::DetachObserved();
    }
    bool ProcessUINotification(MJUIEventNotification*) override { return false; }

    // The name of the timeline's owner ("Normal" and so on for a button's).
    static inline std::string (*ms_name)(ZANTimeline*) = nullptr;

private:
    void Log(const char* what)
    {
        if (ms_log == nullptr)
            return;
        std::string line = what;
        if (m_timeline != nullptr && ms_name != nullptr)
            line += " " + ms_name(m_timeline);
        ms_log->push_back(line);
    }

    MJWnd m_window;
    ZANTimeline* m_timeline = nullptr;
};
const MJOSGUID StandInPage::ms_guid = {0x6E57ED00, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

std::string TimelineName(ZANTimeline* timeline)
{
    static const char* const states[] = {"Normal", "Over", "Down", "Mask"};
    if (auto* state = dynamic_cast<ZANButtonTimeline*>(timeline))
        return states[state->GetButtonState()];
    if (auto* sprite = dynamic_cast<ZANSpriteTimeline*>(timeline))
        return static_cast<const char*>(sprite->GetSpriteObject()->GetObjectName());
    return "?";
}

// The file's hints to the panel, as the definitions page passes them on.
class PanelHost : public MJEditor::MJEditObserverSingle<ZANFile>
{
public:
    explicit PanelHost(MJAutoPtr2<ZANObjectEditControl>& panel) : m_panel(panel) {}
    ~PanelHost() override { DetachObserved(); }
    void Update(const MJEditor::MJUpdateHintList& hints) override
    {
        if (m_panel)
            m_panel->Update(hints);
    }

private:
    MJAutoPtr2<ZANObjectEditControl>& m_panel;
};

class ZANNestedEditControlTest : public ZANObjectPageTest
{
protected:
    void SetUp() override
    {
        ZANObjectPageTest::SetUp();
        m_manager = std::make_unique<MJUIManager>();
        MJAutoInterface2<IMJUIComponentFactory> factory(new ZANComponentFactory(
            StandInPage::ms_guid, ZANComponentManager::ms_timeline_frame_view_GUID, "Stand-in", 100,
            &StandInPage::Create));
        m_app->GetComponentManager()->RegisterComponent(factory);
        Source::Register();
        StandInPage::ms_log = &m_log;
        StandInPage::ms_name = &TimelineName;
        StandInPage::ms_fails = false;
        m_panelHost.AttachObserved(m_file.get());
    }
    void TearDown() override
    {
        m_panelHost.DetachObserved();
        ZANObjectPageTest::TearDown();
        StandInPage::ms_log = nullptr;
        m_manager.reset();
    }
    MJAutoInterface2<Button> NewButton()
    {
        MJAutoInterface2<Button> button(new ZANButtonObject);
        button->SetObjectName("Button", nullptr);
        m_file->InsertObject(MJAutoInterface2<ZANObject>(button), m_file->GetTotalObjects(),
                             nullptr);
        return button;
    }
    MJAutoInterface2<ZANSpriteObject> NewSprite(const char* name)
    {
        MJAutoInterface2<ZANSpriteObject> sprite(new ZANSpriteObject);
        sprite->SetObjectName(name, nullptr);
        m_file->InsertObject(MJAutoInterface2<ZANObject>(sprite), m_file->GetTotalObjects(),
                             nullptr);
        return sprite;
    }
    ZANButtonEditControl& Panel() { return static_cast<ZANButtonEditControl&>(*m_page); }
    std::vector<std::string> Tabs()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Panel().GetTabs().GetTabCount(); ++i)
            names.push_back(Panel().GetTabs().GetTabText(i));
        return names;
    }
    void ClickTab(int index)
    {
        MJDrawRect rect;
        ASSERT_TRUE(Panel().GetTabs().GetTabRect(index, rect));
        MJClickAt(Panel().GetTabs(),
                  MJDrawPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
        Pump();
    }
    void ClickAutoMask()
    {
        MJButton& box = Panel().GetAutoMaskBox();
        MJClickAt(box, MJDrawPoint(6, box.GetClientRect().Height() / 2));
        Pump();
    }
    // The log since the last look.
    std::vector<std::string> TakeLog() { return std::exchange(m_log, {}); }
    // What an update notification of the command does to its menu entry.
    std::vector<std::string> CopyUpdate(int id)
    {
        MJUIRecordingContainer container;
        MJUITestElement element(Source::ms_guid, id);
        element.SetContainer(&container);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventUpdate);
        EXPECT_TRUE(Panel().ProcessUINotification(&notification));
        element.SetContainer(nullptr);
        return container.m_log;
    }
    bool CopyCommand(int id)
    {
        MJUITestElement element(Source::ms_guid, id);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        return Panel().ProcessUINotification(&notification);
    }

    std::unique_ptr<MJUIManager> m_manager;
    std::vector<std::string> m_log;
    PanelHost m_panelHost{m_page};
};
} // namespace

// The tabs choose the state the page shows, recording nothing; the box
// follows the automatic mask, and switching it (one "Change Auto Mask" step
// each) takes the Mask tab away, with Normal chosen when Mask was, and
// brings it back at the end; undo follows.
TEST_F(ZANNestedEditControlTest, StateTabsAndTheAutomaticMask)
{
    MJAutoInterface2<Button> button = NewButton();
    ShowPage(*button);
    ZANButtonEditControl& panel = Panel();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Normal", "Over", "Down"}));
    EXPECT_EQ(panel.GetAutoMaskBox().GetCheck(), MJBST::Checked);
    EXPECT_EQ(panel.GetView()->GetTimeline(), button->GetTimeline(Button::Normal));
    EXPECT_EQ(panel.GetAutoMaskBox().GetWindowRect().right,
              panel.ClientToScreen(MJDrawPoint(panel.GetClientRect().right - 2, 0)).x);
    TakeLog();

    ClickTab(2);
    EXPECT_EQ(button->GetCurrentState(), Button::Down);
    EXPECT_EQ(panel.GetView()->GetTimeline(), button->GetTimeline(Button::Down));
    EXPECT_EQ(panel.GetTabs().GetSelectedTab(), 2);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"attach Down"}));
    EXPECT_TRUE(Steps().empty());

    ClickAutoMask();
    EXPECT_FALSE(button->GetProperties().m_autoMask);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Normal", "Over", "Down", "Mask"}));
    ClickTab(3);
    EXPECT_EQ(panel.GetView()->GetTimeline(), button->GetTimeline(Button::Mask));

    ClickAutoMask();
    EXPECT_TRUE(button->GetProperties().m_autoMask);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Normal", "Over", "Down"}));
    EXPECT_EQ(button->GetCurrentState(), Button::Normal);
    EXPECT_EQ(panel.GetTabs().GetSelectedTab(), 0);
    EXPECT_EQ(panel.GetView()->GetTimeline(), button->GetTimeline(Button::Normal));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Change Auto Mask", "Change Auto Mask"}));

    m_file->GetUndoList().UndoCommand();
    EXPECT_FALSE(button->GetProperties().m_autoMask);
    EXPECT_EQ(panel.GetAutoMaskBox().GetCheck(), MJBST::Unchecked);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Normal", "Over", "Down", "Mask"}));
}

// The stage's context menu gets a separator and "Copy To" at its end. The
// commands are enabled only toward another state with instances selected;
// "Copy To Over State" puts copies of the two selected Normal instances after
// Over's own, as one "Copy Objects To" step that one undo takes back.
TEST_F(ZANNestedEditControlTest, CopyToAnotherState)
{
    MJAutoInterface2<Button> button = NewButton();
    const MJAutoInterface2<ZANObject> fill(SizedFill(*m_file, 100, 100));
    ZANButtonTimeline& normal = *button->GetTimeline(Button::Normal);
    ZANButtonTimeline& over = *button->GetTimeline(Button::Over);
    MJAutoInterface2<ZANObjectInstance> a = PutIn(normal, fill, 10, 0);
    MJAutoInterface2<ZANObjectInstance> b = PutIn(normal, fill, 20, 0);
    PutIn(normal, fill, 30, 0);
    PutIn(over, fill, 99, 0);
    ShowPage(*button);

    MJUIElementMenu menu;
    menu.SetSourceGUID(
        {0x6F63062F, 0xDA01, 0x4C05, {0x91, 0xB9, 0x12, 0xD9, 0x3E, 0x6C, 0xB2, 0x7C}});
    menu.SetId(80);
    menu.InsertSeparator(0);
    MJUIEventNotification popup(&menu, MJUIEventNotification::EventMenuPopup);
    EXPECT_TRUE(Panel().ProcessUINotification(&popup));
    ASSERT_EQ(menu.GetTotalItems(), 3);
    EXPECT_EQ(menu.GetElement(1), nullptr);
    auto* copyTo = dynamic_cast<MJUIElementMenu*>(menu.GetElement(2));
    ASSERT_NE(copyTo, nullptr);
    EXPECT_STREQ(static_cast<const char*>(copyTo->GetElementName()), "Copy To");
    ASSERT_EQ(copyTo->GetTotalItems(), 4);
    EXPECT_STREQ(static_cast<const char*>(copyTo->GetElement(1)->GetElementName()),
                 "Copy To Over State");

    // Nothing selected: every entry disabled, and the command copies nothing.
    EXPECT_EQ(CopyUpdate(Source::CopyToOverId), (std::vector<std::string>{"Enable 2 0"}));
    EXPECT_TRUE(CopyCommand(Source::CopyToOverId));
    EXPECT_TRUE(Steps().empty());

    normal.GetObjectInstanceSelection().Select(b.Get(), false, true);
    normal.GetObjectInstanceSelection().Select(a.Get(), true, false);
    EXPECT_EQ(CopyUpdate(Source::CopyToNormalId), (std::vector<std::string>{"Enable 1 0"}));
    EXPECT_EQ(CopyUpdate(Source::CopyToOverId), (std::vector<std::string>{"Enable 2 1"}));
    EXPECT_EQ(CopyUpdate(Source::CopyToMaskId), (std::vector<std::string>{"Enable 4 1"}));

    EXPECT_TRUE(CopyCommand(Source::CopyToOverId));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Copy Objects To"}));
    ASSERT_EQ(over.GetTotalObjectInstances(), 3);
    EXPECT_EQ(normal.GetTotalObjectInstances(), 3);
    std::vector<double> xs;
    for (int i = 0; i < over.GetTotalObjectInstances(); ++i)
    {
        MJAutoInterface2<ZANObjectInstance> instance = over.GetObjectInstance(i);
        EXPECT_EQ(instance->GetObjectA().Get(), fill.Get());
        xs.push_back(instance->GetEffect(0)->GetPlacement(0)->GetTransformation2D().Get(0, 2));
    }
    // After Over's own, in selection order.
    EXPECT_EQ(xs, (std::vector<double>{99, 20, 10}));
    EXPECT_NE(over.GetObjectInstance(1).Get(), b.Get());

    m_file->GetUndoList().UndoCommand();
    EXPECT_EQ(over.GetTotalObjectInstances(), 1);
}

// Locks nest: only the outermost pair reaches the page; a panel closed while
// locked unlocks it.
TEST_F(ZANNestedEditControlTest, UpdateLocksNest)
{
    MJAutoInterface2<Button> button = NewButton();
    ShowPage(*button);
    TakeLog();
    Panel().LockUpdate();
    Panel().LockUpdate();
    Panel().UnlockUpdate();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"lock Normal"}));
    Panel().UnlockUpdate();
    Panel().UnlockUpdate();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"unlock Normal"}));

    MJAutoInterface2<ZANSpriteObject> sprite = NewSprite("Clip");
    m_page.Reset(nullptr);
    m_host.DestroyWindow();
    ShowPage(*sprite);
    auto& panel = static_cast<ZANSpriteEditControl&>(*m_page);
    TakeLog();
    EXPECT_EQ(panel.LockUpdate(), 1);
    EXPECT_EQ(panel.LockUpdate(), 2);
    panel.UnlockUpdate();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"lock Clip"}));
    m_page.Reset(nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"detach Clip", "unobserve", "unlock"}));
}

// A second sprite reuses the panel: the page lets go of the first sprite's
// timeline and file before it takes the second's; the page fills the panel
// and follows its size.
TEST_F(ZANNestedEditControlTest, ASecondSpriteTakesThePanel)
{
    MJAutoInterface2<ZANSpriteObject> first = NewSprite("First");
    MJAutoInterface2<ZANSpriteObject> second = NewSprite("Second");
    MJWnd& window = ShowPage(*first);
    auto& panel = static_cast<ZANSpriteEditControl&>(*m_page);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"observe", "attach First"}));
    EXPECT_EQ(panel.GetView()->GetWindow()->GetWindowRect(), window.GetWindowRect());

    EXPECT_FALSE(second->CreateEditControl(m_page));
    EXPECT_EQ(m_page.Get(), &panel);
    EXPECT_EQ(panel.GetSprite(), second.Get());
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"detach First", "unobserve", "observe", "attach Second"}));
    EXPECT_EQ(panel.GetView()->GetObserved(), m_file.get());

    m_page->Move(MJDrawRect(0, 0, 300, 200));
    Pump();
    EXPECT_EQ(panel.GetView()->GetWindow()->GetWindowRect(), window.GetWindowRect());
    EXPECT_EQ(window.GetClientRect(), MJDrawRect(0, 0, 300, 200));
}

// A panel whose page cannot be made answers false and leaves no window.
TEST_F(ZANNestedEditControlTest, APanelWithoutItsPageIsNotMade)
{
    StandInPage::ms_fails = true;
    ASSERT_TRUE(m_host.CreateEx(0, ClassName, "Definitions", MJWS::Popup | MJWS::Visible,
                                MJDrawRect(10, 10, 400, 300), nullptr));
    MJAutoInterface2<ZANSpriteObject> sprite = NewSprite("Clip");
    MJAutoInterface2<Button> button = NewButton();
    for (ZANObject* object :
         {static_cast<ZANObject*>(sprite.Get()), static_cast<ZANObject*>(button.Get())})
    {
        m_page.Reset(nullptr);
        ASSERT_TRUE(object->CreateEditControl(m_page));
        EXPECT_FALSE(m_page->Create(&m_host, MJDrawRect(0, 0, 300, 200)))
            << object->GetObjectName();
        EXPECT_FALSE(m_page->GetWnd()->IsWindow());
        EXPECT_TRUE(m_host.GetChildren().empty());
    }
}
