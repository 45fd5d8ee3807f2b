// The property pages of an image and a graduated fill, and the panels of a
// button and a sprite, in the definitions page, on a real display, worked with real mouse and key
// input through the X server (xdotool): a definition chosen in the tree shows its page; a width
// typed and a box checked on the image's page, the radial button on the
// fill's, each one undo step that one undo takes back; a button's state tabs
// and "Auto Mask" box clicked; a sprite's own timeline shown. The pages are
// pictured as PNGs (in the check's picture folder, whose path is printed).
// Run under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "basic-objects/objects/ZANButtonEditControl.h"
#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANGraduatedFillEditControl.h"
#include "basic-objects/objects/ZANGraduatedFillObject.h"
#include "basic-objects/objects/ZANImageEditControl.h"
#include "basic-objects/objects/ZANImageObject.h"
#include "basic-objects/objects/ZANSpriteEditControl.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "basic-objects/xvfb/ZANCheckMenuTools.h"
#include "controls/MJAngleControl2.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANObjectView.h"
#include "editor-basic/views/ZANFrameView.h"
#include "editor-basic/views/ZANTimelineFrameView.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"
#include "ui/MJUIManager.h"

namespace
{
// Puts a ZANObjectView in a frame window, drives it with real X input and compares the project's
// model with what the window shows. A test gives definitions to m_file first, then detaches and
// attaches the view, because the tree is filled from the project at that moment. Choose clicks a
// definition and hands back its edit control, which the test then clicks or types into. Input
// takes effect only while messages are pumped, so a check waits on a condition or settles before
// it reads the model. The undo list's current index is the common measure, one up for a change and
// one down for an undo.
constexpr const char* FrameClass = "ZANBasicObjectsPageCheck";

// The program's loop walks each message through pre-translation, where the
// pages' dialog keys (Tab) are taken.
MJDesktopPumpOptions Loop()
{
    MJDesktopPumpOptions options;
    options.preTranslate = true;
    return options;
}

class ZANBasicObjectsPageCheck : public ::testing::Test
{
protected:
    // The order matters: the desktop and the control classes come before the first window, and the
    // object and component types are registered before the view is created and asked for their
    // pages. A fatal failure here skips the test body, but gtest still calls TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        MJRegisterControlClasses();
        ASSERT_TRUE(m_pictures.IsCreated());
        m_app.InitialiseHostServices();
        m_app.SetAppName("ZANBasicObjectsPageCheck");
        ZANImageObject::RegisterObjectType(m_app.GetObjectManager());
        ZANGraduatedFillObject::RegisterObjectType(m_app.GetObjectManager());
        ZANButtonObject::RegisterObjectType(m_app.GetObjectManager());
        ZANSpriteObject::RegisterObjectType(m_app.GetObjectManager());
        ZANBasicOptions::RegisterObjectType(m_app.GetComponentManager());
        // The stage-and-timeline page that buttons and sprites are edited in.
        ZANTimelineFrameView::RegisterObjectType(m_app.GetComponentManager());
        ZANTimelineView::RegisterObjectType(m_app.GetComponentManager());
        ZANFrameView::RegisterObjectType(m_app.GetComponentManager());
        m_app.GetOptionsManager().Initialise();

        MJDesktopRegisterFrameClass(FrameClass);
        ASSERT_TRUE(m_frame.CreateEx(0, FrameClass, "Definitions",
                                     MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(40, 40, 900, 560), nullptr));
        m_view.Attach(new ZANObjectView);
        ASSERT_TRUE(m_view->CreateComponentWindow(m_frame.GetClientRect(), &m_frame, 1));
        m_view->AttachObserved(&m_file);
        MJDesktopSettle(10, Loop());
    }
    // Takes things down in the reverse of SetUp: the view stops observing the project, is
    // released, and only then loses its parent frame. The definitions are cleaned up last, when no
    // view is looking at them.
    void TearDown() override
    {
        // Null when SetUp stopped before the view was made.
        if (m_view)
            m_view->DetachObserved();
        m_view.Free();
        m_frame.DestroyWindow();
        // The decrement sits in the condition, so three objects are visited as 2, 1, 0 and an
        // empty project runs no pass.
        for (int i = m_file.GetTotalObjects(); i-- > 0;)
            m_file.GetObjectA(i)->CleanUp();
    }

    // Appends the definition to the project. The null arguments stand where an undo command would
    // go, so the naming and the insertion leave Commands() at 0 and the tests can count from
    // there.
    void Add(ZANObject* object, const char* name)
    {
        // The new object's own reference goes to the project.
        MJAutoInterface2<ZANObject> held(object);
        held->SetObjectName(name, nullptr);
        m_file.InsertObject(held, m_file.GetTotalObjects(), nullptr);
    }
    // The current position in the undo list, not its length: an undo lowers it. In the first test
    // it runs 1, 2, back to 1 after the undo, 2 again for the fill, then 1.
    int Commands() { return m_file.GetUndoList().GetCurrentCommandIndex(); }
    // Describes the command just before the current position, so at least one must have been done.
    // The tests call it only after waiting for a count of 1 or more.
    std::string LastCommand()
    {
        return static_cast<const char*>(m_file.GetUndoList().GetCommandDescription(Commands() - 1));
    }
    // In screen coordinates, as MJDesktopClickAt takes them, so no ClientToScreen is needed on the
    // result.
    static MJDrawPoint Centre(const MJWnd& window)
    {
        const MJDrawRect rect = window.GetWindowRect();
        return MJDrawPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    // Chooses the definition in the tree with a real click; true once its page shows.
    template <typename Page> Page* Choose(ZANObject* definition)
    {
        // The struct works both ways: the wanted item goes in, and the message puts the item's
        // rectangle in its place. A zero answer means there is no rectangle to click, and the
        // caller gets null.
        MJTVItemRect rect;
        rect.item = m_view->GetTree().GetDefinitionItem(definition);
        if (m_view->GetTree().SendMessage(MJTVM::GetItemRect, 1,
                                          reinterpret_cast<std::intptr_t>(&rect)) == 0)
            return nullptr;
        // Four pixels in from the left edge at half height, which lands on the item however short
        // its name is. The rectangle is in the tree's client coordinates and has to be turned into
        // screen ones.
        const MJDrawPoint point = m_view->GetTree().ClientToScreen(
            MJDrawPoint(rect.rect.left + 4, (rect.rect.top + rect.rect.bottom) / 2));
        if (!MJDesktopClickAt(point, nullptr, Loop()))
            return nullptr;
        // Set anew on each pass of the wait, since the view may swap its edit control while
        // messages are pumped. The cast gives null as long as a control of another type is there,
        // and the comparison with the definition rules out a page of the right type that still
        // shows another object.
        Page* page = nullptr;
        MJDesktopPumpUntil(
            [&]
            {
                page = dynamic_cast<Page*>(m_view->GetEditControl());
                return page != nullptr && Edits(*page) == definition && page->GetWnd() != nullptr &&
                       page->GetWnd()->IsWindowVisible();
            },
            Loop());
        // The wait's own result is not used; the page it saw last is tested again, so a wait that
        // ran out on the wrong page gives null.
        return page != nullptr && Edits(*page) == definition ? page : nullptr;
    }
    // Finds the definition a page is editing, whatever its getter is called. The branch is picked
    // at compile time by which getter the page type has, so a page type with none of the three
    // does not compile and needs a branch of its own.
    template <typename Page> static const ZANObject* Edits(Page& page)
    {
        if constexpr (requires { page.GetButton(); })
            return page.GetButton();
        else if constexpr (requires { page.GetSprite(); })
            return page.GetSprite();
        else
            return page.GetObjectA();
    }
    // Settles first so that pending painting reaches the screen, then shoots the whole desktop and
    // cuts out the view's client area. A picture that can't be saved fails the test without
    // stopping it.
    void Picture(const char* name)
    {
        MJDesktopSettle(10, Loop());
        const QImage shot = MJDesktopShoot();
        const MJDrawRect view = MJDesktopClientOnScreen(*m_view);
        EXPECT_TRUE(
            m_pictures.Save(shot.copy(view.left, view.top, view.Width(), view.Height()), name));
    }

    // Members are destroyed in reverse order, so the application, declared first, outlives the
    // project and the view that use its managers.
    ZANEditorApp m_app;
    ZANFile m_file;
    MJWnd m_frame;
    MJAutoInterface2<ZANObjectView> m_view;
    MJDesktopPictures m_pictures{"ZANBasicObjectsPageCheck"};
};
} // namespace

TEST_F(ZANBasicObjectsPageCheck, TheImageAndFillPagesTakeRealInputAsOneUndoStepEach)
{
    MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL();

    MJBitmap picture(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            picture.SetPixel(x, y, x < 20 ? MJRGB(0, 0, 255) : MJRGB(255, 200, 0));
    const std::string file = m_pictures.Join("picture.png");
    ASSERT_TRUE(picture.SavePNG(file));
    auto* image = new ZANImageObject;
    {
        MJAutoPtr2<ZANImageObjectProperties> p(new ZANImageObjectProperties);
        // The picture is written to disk before this, because the image refers to it by path.
        p->GetImageResource().SetExternal(file.c_str());
        p->SetImageMode(ZANImageObjectProperties::ModeFit | 0x50);
        // In twips, 20 to the pixel: 2000 by 1000 is 100 by 50 pixels, so the width box starts
        // with three digits.
        p->SetImageSize(MJDrawSize(2000, 1000));
        image->SetProperties(p, nullptr);
    }
    Add(image, "Picture");
    auto* fill = new ZANGraduatedFillObject;
    Add(fill, "Sky");
    // Added without a command, they reach the tree when it is built again.
    m_view->DetachObserved();
    m_view->AttachObserved(&m_file);
    MJDesktopSettle(10, Loop());

    // The image's page: a width typed and the box left, then original size checked.
    ZANImageEditControl* imagePage = Choose<ZANImageEditControl>(image);
    ASSERT_NE(imagePage, nullptr);
    MJWnd& dialog = *imagePage->GetWnd();
    ASSERT_TRUE(MJDesktopClickAt(Centre(*dialog.GetDlgItem(ZANImageEditControl::ms_width_id)),
                                 nullptr, Loop()));
    // The three BackSpaces remove the "100" that stands for 2000 twips. With a different starting
    // width the number of keys would have to change too.
    ASSERT_TRUE(MJDesktopXdo({"key", "End", "BackSpace", "BackSpace", "BackSpace"}, Loop()));
    ASSERT_TRUE(MJDesktopXdo({"type", "150"}, Loop()));
    MJDesktopSettle(10, Loop());
    // Read before the box is left, so that lost keystrokes fail here and not as a wrong size
    // further down.
    EXPECT_EQ(dialog.GetDlgItem(ZANImageEditControl::ms_width_id)->GetWindowText(), "150");
    // Leaving the box is what commits the width. Typing three digits therefore makes one command,
    // not three.
    ASSERT_TRUE(MJDesktopXdo({"key", "Tab"}, Loop()));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 1; }, Loop()));
    EXPECT_EQ(LastCommand(), "Change Image");
    // 150 pixels times 20 is 3000 twips. The height keeps its 1000, so a typed width does not
    // scale the other side.
    EXPECT_EQ(image->GetProperties().GetImageSize(), MJDrawSize(3000, 1000));

    ASSERT_TRUE(MJDesktopClickAt(
        Centre(*dialog.GetDlgItem(ZANImageEditControl::ms_original_size_id)), nullptr, Loop()));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 2; }, Loop()));
    EXPECT_TRUE(image->GetProperties().GetImageMode() & ZANImageObjectProperties::ModeOriginalSize);
    // At original size the width can't be typed, so its box is disabled until the mode is taken
    // back.
    EXPECT_FALSE(dialog.GetDlgItem(ZANImageEditControl::ms_width_id)->IsWindowEnabled());
    Picture("image-page.png");

    // One undo takes the check back, and the page shows it.
    m_file.GetUndoList().UndoCommand();
    MJDesktopSettle(10, Loop());
    EXPECT_FALSE(image->GetProperties().GetImageMode() &
                 ZANImageObjectProperties::ModeOriginalSize);
    // Only the second step is undone; the 3000 typed in the first one has to survive.
    EXPECT_EQ(image->GetProperties().GetImageSize(), MJDrawSize(3000, 1000));
    EXPECT_TRUE(dialog.GetDlgItem(ZANImageEditControl::ms_width_id)->IsWindowEnabled());
    EXPECT_EQ(
        dialog.GetDlgItem(ZANImageEditControl::ms_original_size_id)->SendMessage(MJBM::GetCheck),
        static_cast<std::intptr_t>(MJBST::Unchecked));

    // The fill's page: the radial button.
    ZANGraduatedFillEditControl* fillPage = Choose<ZANGraduatedFillEditControl>(fill);
    ASSERT_NE(fillPage, nullptr);
    ASSERT_TRUE(MJDesktopClickAt(
        Centre(*fillPage->GetWnd()->GetDlgItem(ZANGraduatedFillEditControl::ms_radial_id)), nullptr,
        Loop()));
    // 2 once more, because the undo above brought the position back to 1.
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 2; }, Loop()));
    EXPECT_EQ(LastCommand(), "Change Graduated Fill");
    EXPECT_EQ(fill->GetProperties().m_type, ZANGraduatedFillObjectProperties::Radial);
    // The angle control is enabled for a linear fill and disabled for a radial one. The undo below
    // must restore the control as well as the type.
    EXPECT_FALSE(fillPage->GetAngleControl()->IsWindowEnabled());
    Picture("fill-page.png");

    m_file.GetUndoList().UndoCommand();
    MJDesktopSettle(10, Loop());
    EXPECT_EQ(fill->GetProperties().m_type, ZANGraduatedFillObjectProperties::Linear);
    EXPECT_TRUE(fillPage->GetAngleControl()->IsWindowEnabled());
}

namespace
{
// A fill held at (x, y) twips in the timeline's first frame.
void PutFill(ZANTimeline& timeline, const MJAutoInterface2<ZANObject>& fill, int x, int y)
{
    // Builds from the inside out: the placement goes into a hold effect, the effect into an
    // instance of the fill, and the finished instance on the end of the timeline. The nulls keep
    // these steps out of the undo list.
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(fill);
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
    placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(x, y));
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
    hold->InsertPlacement(placement, 0, nullptr);
    instance->InsertEffect(hold, 0, nullptr);
    timeline.InsertObjectInstance(instance, timeline.GetTotalObjectInstances(), nullptr);
}
} // namespace

TEST_F(ZANBasicObjectsPageCheck, AButtonsStatesAndASpritesTimelineTakeRealInput)
{
    MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL();

    auto* fill = new ZANGraduatedFillObject;
    Add(fill, "Sky");
    // One fill definition serves the button's two states and the sprite; PutFill makes a separate
    // instance of it for each.
    MJAutoInterface2<ZANObject> sky;
    sky.Assign(fill);
    auto* button = new ZANButtonObject;
    Add(button, "Push");
    PutFill(*button->GetTimeline(ZANButtonObject::Normal), sky, 0, 0);
    // Placed 600 by 300 twips away from the Normal one, which is 30 by 15 pixels at 20 twips to
    // the pixel, so the two states differ in the picture.
    PutFill(*button->GetTimeline(ZANButtonObject::Over), sky, 600, 300);
    auto* sprite = new ZANSpriteObject;
    Add(sprite, "Clip");
    // Eleven frames added to the one a new timeline has make twelve.
    sprite->GetSpriteTimeline().InsertFrames(11, 1, nullptr);
    PutFill(sprite->GetSpriteTimeline(), sky, 200, 200);
    m_view->DetachObserved();
    m_view->AttachObserved(&m_file);
    MJDesktopSettle(10, Loop());

    ZANButtonEditControl* panel = Choose<ZANButtonEditControl>(button);
    ASSERT_NE(panel, nullptr);
    MJDragTabCtrl& tabs = panel->GetTabs();
    // There are three tabs while Auto Mask is on; the Mask tab is added as the fourth, index 3,
    // when it is turned off further down.
    ASSERT_EQ(tabs.GetTabCount(), 3);
    ASSERT_NE(panel->GetView(), nullptr);
    EXPECT_EQ(panel->GetView()->GetTimeline(), button->GetTimeline(ZANButtonObject::Normal));
    // Clicks the middle of a tab. When the tab has no rectangle the && stops before the click, and
    // the caller's assertion fails without the mouse having moved.
    auto clickTab = [&](int index)
    {
        MJDrawRect rect;
        return tabs.GetTabRect(index, rect) &&
               MJDesktopClickAt(tabs.ClientToScreen(MJDrawPoint((rect.left + rect.right) / 2,
                                                                (rect.top + rect.bottom) / 2)),
                                nullptr, Loop());
    };
    ASSERT_TRUE(clickTab(1));
    ASSERT_TRUE(MJDesktopPumpUntil(
        [&] { return button->GetCurrentState() == ZANButtonObject::Over; }, Loop()));
    EXPECT_EQ(panel->GetView()->GetTimeline(), button->GetTimeline(ZANButtonObject::Over));
    EXPECT_EQ(tabs.GetSelectedTab(), 1);
    // Switching the state that is shown changes nothing in the project, so it must not leave an
    // undo step.
    EXPECT_EQ(Commands(), 0);
    Picture("button-over.png");
    // The box over the tabs' row is drawn, not painted over by the tabs.
    {
        // Looks along one row of pixels at half the box's height, where the check mark's square
        // and the strokes of the label cross it. More than five ink pixels mean the box is
        // visible; a row covered by the tabs' background would have next to none.
        const QImage shot = MJDesktopShoot();
        const MJDrawRect box = MJDesktopClientOnScreen(panel->GetAutoMaskBox());
        int ink = 0;
        for (int x = box.left; x < box.right; ++x)
        {
            const QRgb pixel = shot.pixel(x, (box.top + box.bottom) / 2);
            // Qt packs its channels in its own order, so they are taken apart and put together
            // again with MJRGB for MJDesktopIsInk.
            ink += MJDesktopIsInk(MJRGB(qRed(pixel), qGreen(pixel), qBlue(pixel))) ? 1 : 0;
        }
        EXPECT_GT(ink, 5);
    }

    // The box off: one step, and the Mask tab to click.
    ASSERT_TRUE(MJDesktopClickAt(panel->GetAutoMaskBox().ClientToScreen(MJDrawPoint(
                                     6, panel->GetAutoMaskBox().GetClientRect().Height() / 2)),
                                 nullptr, Loop()));
    // The click went 6 pixels in from the box's left edge, on the check square itself and not at
    // the centre as for the other controls.
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 1; }, Loop()));
    EXPECT_EQ(LastCommand(), "Change Auto Mask");
    EXPECT_FALSE(button->GetProperties().m_autoMask);
    // Asserted, because the click on tab 3 that follows needs the tab to be there.
    ASSERT_EQ(tabs.GetTabCount(), 4);
    ASSERT_TRUE(clickTab(3));
    ASSERT_TRUE(MJDesktopPumpUntil(
        [&] { return button->GetCurrentState() == ZANButtonObject::Mask; }, Loop()));
    EXPECT_EQ(panel->GetView()->GetTimeline(), button->GetTimeline(ZANButtonObject::Mask));
    Picture("button-mask.png");

    // The sprite's own twelve frames in its page.
    ZANSpriteEditControl* spritePanel = Choose<ZANSpriteEditControl>(sprite);
    ASSERT_NE(spritePanel, nullptr);
    // GetView returns a more general type; the cast reaches the timeline strip inside the page and
    // must succeed before it is used.
    auto* page = dynamic_cast<ZANTimelineFrameView*>(spritePanel->GetView());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTimeline(), &sprite->GetSpriteTimeline());
    // The page and the timeline strip within it each hold a timeline, so both are compared with
    // the sprite's own.
    EXPECT_EQ(page->GetTimelineView()->GetTimeline(), &sprite->GetSpriteTimeline());
    EXPECT_TRUE(page->GetTimelineView()->IsWindowVisible());
    // The page has to fill the panel exactly, with no border left over.
    EXPECT_EQ(page->GetWindowRect(), spritePanel->GetWnd()->GetWindowRect());
    Picture("sprite.png");
}

// A Normal instance clicked on the stage, then right-clicked: the menu's
// "Copy To" submenu and its "Copy To Over State", each clicked, copy it to
// Over as one step that one undo takes back.
TEST_F(ZANBasicObjectsPageCheck, AButtonsInstanceIsCopiedToOverThroughTheStagesMenu)
{
    MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL();

    // The menu's items and commands reach the panel through the manager.
    std::unique_ptr<MJUIManager> manager;
    // A manager is made only if the process has none yet. It is declared ahead of the detach guard
    // below, so it is destroyed after it and the guard can still call GetManager().
    if (MJUIManager::GetManager() == nullptr)
        manager = std::make_unique<MJUIManager>();
    ZANButtonUIElementSource::Register();
    MJUIManager::GetManager()->AddNotificationTarget(m_view.Get(), 0);
    // A guard and not a plain call at the end, because a failed ASSERT returns early. It runs as
    // the test body is left, before TearDown releases the view, so the manager is not left with a
    // pointer to a freed one.
    struct Detach
    {
        ZANObjectView* view;
        ~Detach() { MJUIManager::GetManager()->RemoveNotificationTarget(view); }
    } detach{m_view.Get()};

    auto* fill = new ZANGraduatedFillObject;
    Add(fill, "Sky");
    MJAutoInterface2<ZANObject> sky;
    sky.Assign(fill);
    auto* button = new ZANButtonObject;
    Add(button, "Push");
    PutFill(*button->GetTimeline(ZANButtonObject::Normal), sky, 0, 0);
    m_view->DetachObserved();
    m_view->AttachObserved(&m_file);
    MJDesktopSettle(10, Loop());

    ZANButtonEditControl* panel = Choose<ZANButtonEditControl>(button);
    ASSERT_NE(panel, nullptr);
    auto* page = dynamic_cast<ZANTimelineFrameView*>(panel->GetView());
    ASSERT_NE(page, nullptr);
    MJAutoInterface2<ZANFrameView> stage = page->GetFrameView();
    ASSERT_TRUE(stage);
    ZANButtonTimeline* normal = button->GetTimeline(ZANButtonObject::Normal);
    ZANButtonTimeline* over = button->GetTimeline(ZANButtonObject::Over);
    // The count starts from zero, so the single instance found later can only be the copy.
    ASSERT_EQ(over->GetTotalObjectInstances(), 0);

    // The fill's own bounds serve as stage coordinates here because its instance was put at (0,
    // 0); with another translation the offset would have to be added.
    const MJDrawRect box = sky->GetBoundingRectTwips();
    // Twips become view pixels through the display info, zoom included, and view pixels become
    // screen ones.
    const MJDrawPoint at = stage->ClientToScreen(stage->GetDisplayInfo().ApplicationToView(
        {(box.left + box.right) / 2, (box.top + box.bottom) / 2}));
    // The instance has to be selected before the menu is opened, as the copy command works on the
    // selection; the wait makes sure the click has been handled.
    ASSERT_TRUE(MJDesktopClickAt(at, nullptr, Loop()));
    ASSERT_TRUE(MJDesktopPumpUntil(
        [&] { return normal->GetObjectInstanceSelection().GetTotalItems() == 1; }, Loop()));

    // The stage's menu: "Copy To", then its "Copy To Over State".
    std::vector<bool> enabled;
    // Walks the menu by item text and records for each step whether the item was enabled. Index 1
    // is "Copy To Over State", the one that matters.
    ASSERT_TRUE(
        ZANCheckChooseFromContextMenu(at, {"Copy To", "Copy To Over State"}, enabled, Loop()));
    ASSERT_EQ(enabled.size(), 2u);
    EXPECT_TRUE(enabled[1]);

    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 1; }, Loop()));
    EXPECT_EQ(LastCommand(), "Copy Objects To");
    ASSERT_EQ(over->GetTotalObjectInstances(), 1);
    // The copy is a new instance of the same fill, not a second definition.
    EXPECT_EQ(over->GetObjectInstance(0)->GetObjectA(), sky.Get());
    // Normal keeps its instance, and the panel stays on the Normal state: this is a copy, neither
    // a move nor a switch to Over.
    EXPECT_EQ(normal->GetTotalObjectInstances(), 1);
    EXPECT_EQ(button->GetCurrentState(), ZANButtonObject::Normal);
    Picture("button-copied-to-over.png");

    m_file.GetUndoList().UndoCommand();
    MJDesktopSettle(10, Loop());
    // One undo empties Over and leaves Normal as it was.
    EXPECT_EQ(over->GetTotalObjectInstances(), 0);
    EXPECT_EQ(normal->GetTotalObjectInstances(), 1);
}
