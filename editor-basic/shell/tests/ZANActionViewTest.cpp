// The action view with its tree and palette, headless: what the tree shows
// and how it keeps its state, dragging actions within it, dropping from the
// palette, the layout of the panes and the tabs the selection chooses.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "controls/MJDividerControl.h"
#include "editor-basic/shell/ZANActionView.h"
#include "editor-basic/shell/ZANActionViewOleDataSource.h"
#include "editor-basic/shell/ZANActionViewPaletteControl.h"
#include "editor-basic/shell/ZANActionViewTreeControl.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/tests/ZANActionTestTypes.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJListCtrl.h"
#include "platform/controls/MJListCtrlMessages.h"
#include "platform/controls/MJStatic.h"
#include "platform/controls/MJTabCtrl.h"
#include "platform/controls/MJTabCtrlMessages.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "platform/os/MJOSClock.h"
#include "ui/MJUIAcceleratorTable.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIInitialiser.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIToolBar.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using namespace ZANActionTest;
using Tree = ZANActionViewTreeControl;
using Names = std::vector<std::string>;

// Every test here gets its own editor app, a file with a two-frame timeline, a small popup owner
// window and a view created on that owner. The tests put content into frames, handlers or
// definitions, point the view at it with one of its Set...Actions calls, and then drive the tree,
// palette, tabs or divider directly or by messages. Results are read back as label lists, tab
// names, action texts and undo counts. The content must outlive the view's interest in it, so the
// view is emptied before anything it shows is torn down.
class ZANActionViewTest : public MJGuiTest
{
protected:
    // The app and its registered action types come before the file and the view, because labels,
    // icons and the palette are all drawn from those types.
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        RegisterTypes(*m_app);
        m_file = std::make_unique<ZANFile>();
        m_timeline = m_file->GetScene(0)->GetTimeline();
        // The timeline needs a second frame for the label test, which reads frame index 1. The
        // null command keeps this out of the undo list, so tests can count steps from zero.
        m_timeline->InsertFrames(1, 1, nullptr);
        m_frame = m_timeline->GetFrame(0);
        ASSERT_TRUE(m_owner.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                     MJDrawRect(0, 0, 50, 50), nullptr));
        m_view = MJAutoInterface2<ZANActionView>(new ZANActionView());
        ASSERT_TRUE(m_view->Create(&m_owner));
    }
    // Teardown runs from the user to the used: the view, then its owner window, then the frame
    // reference, the file and the app. Input state is reset last so that a pressed button or key
    // does not carry over into the next test.
    void TearDown() override
    {
        // After this call the view observes nothing, which has to be so before m_file is reset
        // further down.
        m_view->SetNoActions();
        m_view = MJAutoInterface2<ZANActionView>();
        m_owner.DestroyWindow();
        m_frame = MJAutoInterface2<ZANFrame>();
        m_file.reset();
        m_app.reset();
        MJInput::Reset();
        MJGuiTest::TearDown();
    }

    // The type is an index into the types that RegisterTypes sets up. Type 3 with the text "c",
    // for instance, shows in the tree as "browser/Get URL c" and takes the icon 8 + 3.
    static MJAutoInterface2<ZANAction> MakeAction(int type, const char* text)
    {
        return MJAutoInterface2<ZANAction>(new Action(type, text));
    }
    // Each character becomes one action of type 0, appended because the insertion index is the
    // list's current total. "ab" thus gives the rows "stop a" and "stop b". The null command means
    // no undo step is recorded.
    static void Fill(ZANActionList& list, const char* texts)
    {
        for (const char* t = texts; *t != '\0'; ++t)
        {
            const char text[2] = {*t, '\0'};
            list.InsertAction(MakeAction(0, text), list.GetTotalActions(), nullptr);
        }
    }
    Tree& TreeCtrl() { return m_view->GetTree(); }
    // Every item's label, children indented by two spaces.
    Names Labels()
    {
        Names names;
        // A std::function is needed because the lambda calls itself, which one held in an auto
        // variable could not do by name. Siblings are walked in the loop and children by
        // recursion, so the names come out in the order the rows have when everything is expanded,
        // collapsed branches included.
        std::function<void(MJTreeItem, int)> walk = [&](MJTreeItem item, int depth)
        {
            for (; item != 0; item = TreeCtrl().GetNextItem(item, MJTVGN::Next))
            {
                names.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') +
                                TreeCtrl().GetItemText(item));
                walk(TreeCtrl().GetNextItem(item, MJTVGN::Child), depth + 1);
            }
        };
        walk(TreeCtrl().GetNextItem(0, MJTVGN::Root), 0);
        return names;
    }
    // The names are read from the tab control itself by message, so the tests compare the tabs
    // that really exist with the expected ones, not the view's own idea of them.
    Names Tabs()
    {
        Names tabs;
        MJTabCtrl* tab = m_view->GetTabCtrl();
        for (int i = 0; i < tab->GetItemCount(); ++i)
        {
            MJTCItem item;
            // The mask tells the control which members to fill in, so without it the text would
            // not be asked for.
            item.mask = MJTCIF::Text;
            tab->SendMessage(MJTCM::GetItem, static_cast<std::uintptr_t>(i),
                             reinterpret_cast<std::intptr_t>(&item));
            tabs.push_back(item.text);
        }
        return tabs;
    }
    // The node is found by the action object and not by its row, so the index is the action's
    // place in the list. Call it again after the tree is rebuilt instead of keeping the pointer.
    Tree::NodeItem* ActionNode(ZANActionList& list, int index)
    {
        return TreeCtrl().FindActionNode(list.GetAction(index).Get());
    }
    int Image(const Tree::NodeItem* node)
    {
        MJTVItem item;
        item.mask = MJTVIF::Image;
        item.item = node->treeItem;
        TreeCtrl().SendMessage(MJTVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item));
        return item.image;
    }
    // The centre of the node's row on the screen.
    MJDrawPoint ScreenPoint(const Tree::NodeItem* node)
    {
        // The item handle goes in with the message and the rectangle comes back in the same
        // structure, in the tree's client coordinates, hence the conversion to the screen.
        MJTVItemRect rect;
        rect.item = node->treeItem;
        TreeCtrl().SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
        return TreeCtrl().ClientToScreen(MJDrawPoint((rect.rect.left + rect.rect.right) / 2,
                                                     (rect.rect.top + rect.rect.bottom) / 2));
    }
    // OnDragOver takes points in the tree's client area, while the simulated mouse takes screen
    // points, so both forms are needed.
    MJDrawPoint ClientPoint(const Tree::NodeItem* node)
    {
        return TreeCtrl().ScreenToClient(ScreenPoint(node));
    }

    std::unique_ptr<ZANEditorApp> m_app;
    std::unique_ptr<ZANFile> m_file;
    // A plain pointer to a timeline that belongs to the file's scene, so it is valid just as long
    // as m_file is.
    ZANTimeline* m_timeline = nullptr;
    MJAutoInterface2<ZANFrame> m_frame;
    // Besides owning the view, this window lets a test hook its messages through m_handler, which
    // the palette drag uses to act from inside the drag loop.
    MJGuiTestWnd m_owner{"owner", nullptr};
    MJAutoInterface2<ZANActionView> m_view;
};

TEST_F(ZANActionViewTest, AFrameShowsItsActionsWithLabelsAndIcons)
{
    Fill(m_frame->GetActionList(), "ab");
    m_frame->GetActionList().InsertAction(MakeAction(3, "c"), 2, nullptr);
    // An action whose type is not in the registry must still get a row and an icon, so this one
    // goes through the same checks as the others.
    m_frame->GetActionList().InsertAction(MJAutoInterface2<ZANAction>(new UnregisteredAction()), 3,
                                          nullptr);
    m_view->SetFrameActions(m_frame);
    EXPECT_TRUE(m_view->IsWindowVisible());
    EXPECT_EQ(m_file.get(), m_view->GetObserved());
    EXPECT_EQ((Names{"Frame 1", "  stop a", "  stop b", "  browser/Get URL c", "  stop x"}),
              Labels());
    Tree::NodeItem* root = TreeCtrl().FindNode(Tree::Frame, m_frame.Get(), 0);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(Tree::ms_frame_image, Image(root));
    // The action types follow the eight fixed tiles; a type the registry
    // does not hold takes the first type's icon.
    EXPECT_EQ(8, Image(ActionNode(m_frame->GetActionList(), 0)));
    EXPECT_EQ(8 + 3, Image(ActionNode(m_frame->GetActionList(), 2)));
    EXPECT_EQ(8, Image(ActionNode(m_frame->GetActionList(), 3)));
    // The first action is selected, and with it its page.
    EXPECT_EQ(ActionNode(m_frame->GetActionList(), 0), TreeCtrl().GetSelectedNode());

    // A label, on the second frame of the timeline: frames are counted from
    // 1, as the timeline's ruler counts them.
    MJAutoInterface2<ZANFrame> second = m_timeline->GetFrame(1);
    second->SetLabel("intro", nullptr);
    m_view->SetFrameActions(second);
    EXPECT_EQ((Names{"Frame 2 'intro'"}), Labels());
    // A frame with no actions has a single tab: it has no triggers to offer and no selected action
    // to give a properties page.
    EXPECT_EQ(m_view->GetTabCtrl()->GetItemCount(), 1);
}

// An instance with one handler holding two actions provides every kind of selection the tabs
// depend on here: a single action, the instance, the handler and several actions together.
TEST_F(ZANActionViewTest, TheSelectionChoosesTheTabs)
{
    MJAutoInterface2<Object> definition(new Object({"Press", "Release"}, {}));
    m_file->InsertObject(definition, 0, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance());
    instance->SetObject(definition);
    instance->SetInstanceName("Button 1", nullptr);
    m_timeline->InsertObjectInstance(instance, 0, nullptr);
    // The number is the event's index in the definition's list, so 1 stands for "Release", which
    // is the label the tree shows below.
    MJAutoPtr2<ZANObjectInstance::EventHandler> handler(
        new ZANObjectInstance::EventHandler(1, instance));
    Fill(handler->GetActionList(), "ab");
    instance->InsertEventHandler(handler, 0, nullptr);
    // From here the list is reached through the instance, which is where the view finds it, and no
    // longer through the local handler.
    ZANActionList& list = instance->GetEventHandler(0).GetActionList();

    m_view->SetInstanceEventActions(instance);
    EXPECT_EQ((Names{"Button 1", "  Release", "    stop a", "    stop b"}), Labels());
    // The first action is selected: its type names a third tab, whose page
    // says the type has no properties.
    EXPECT_EQ((Names{"Triggers", "Actions", "stop"}), Tabs());
    EXPECT_EQ(ZANActionView::PropertiesTab, m_view->GetCurrentTab());
    EXPECT_TRUE(m_view->GetStaticText()->IsWindowVisible());
    EXPECT_EQ("The stop action has no properties to set", m_view->GetStaticText()->GetWindowText());
    // The palette and the message about missing properties take turns on the page, so one must be
    // hidden while the other shows.
    EXPECT_FALSE(m_view->GetPalette().IsWindowVisible());

    struct Case
    {
        const char* name;
        std::vector<Tree::NodeItem*> nodes;
        Names tabs;
        ZANActionView::TabSelection tab;
        ZANActionViewPaletteControl::PaletteMode palette;
    };
    // The node pointers are collected once, before the loop, which relies on a change of selection
    // leaving the nodes in place. If selecting ever rebuilt the tree, they would have to be looked
    // up inside the loop.
    const Case cases[] = {
        {"instance",
         {TreeCtrl().FindNode(Tree::ObjectInstance, instance.Get(), 0)},
         {"Triggers", "Actions"},
         ZANActionView::TriggersTab,
         ZANActionViewPaletteControl::PaletteInstanceEvents},
        {"handler",
         {TreeCtrl().FindNode(Tree::InstanceEvent, instance.Get(), 0)},
         {"Triggers", "Actions"},
         ZANActionView::ActionsTab,
         ZANActionViewPaletteControl::PaletteActionTypes},
        {"two actions",
         {ActionNode(list, 0), ActionNode(list, 1)},
         {"Triggers", "Actions"},
         ZANActionView::ActionsTab,
         ZANActionViewPaletteControl::PaletteActionTypes},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The first node replaces the selection left by the previous case, and each later one is
        // added to it.
        bool extend = false;
        for (Tree::NodeItem* node : c.nodes)
        {
            ASSERT_NE(nullptr, node);
            TreeCtrl().SelectItem(node->treeItem, extend);
            extend = true;
        }
        EXPECT_EQ(c.tabs, Tabs());
        EXPECT_EQ(c.tab, m_view->GetCurrentTab());
        EXPECT_EQ(c.palette, m_view->GetPalette().GetMode());
        EXPECT_TRUE(m_view->GetPalette().IsWindowVisible());
        // A current action needs exactly one selected action. The instance and the handler are not
        // actions, and two selected actions leave it empty as well.
        EXPECT_FALSE(m_view->GetCurrentAction());
    }
    // The selection source reports the two actions.
    ZANSelectionSource::SelectionItemType type;
    ZANSelectionSource::SelectionItems items;
    // The last case has left both actions selected, and that is what is read here, so the order of
    // the cases matters.
    m_view->GetSelection(type, items);
    EXPECT_EQ(ZANSelectionSource::SelectionItemAction, type);
    EXPECT_EQ(2u, items.size());
    // The view has to let go of the instance before it is cleaned up. The call in TearDown would
    // come too late for that.
    m_view->SetNoActions();
    instance->CleanUp();
}

// The fill counter shows whether a request really refilled the list. Each expected value is
// relative to the count after the first call, so fills made during the view's creation do not
// matter.
TEST_F(ZANActionViewTest, ThePaletteIsFilledOnlyForANewModeOrObject)
{
    MJAutoInterface2<ZANObject> first(new Object({"Press", "Release"}, {"Load"}));
    MJAutoInterface2<ZANObject> second(new Object({"Press"}, {}));
    ZANActionViewPaletteControl& palette = m_view->GetPalette();
    palette.ShowActionTypes();
    const int fills = palette.GetFillCount();
    EXPECT_EQ(ms_total_action_types,
              static_cast<int>(palette.GetListCtrl()->SendMessage(MJLVM::GetItemCount)));
    palette.ShowActionTypes();
    EXPECT_EQ(fills, palette.GetFillCount());
    // The first call changes the mode and refills the list, while the second asks for the same
    // mode and object and does nothing, which gives one fill for two calls. The two rows are
    // "Press" and "Release".
    palette.ShowInstanceEvents(first);
    palette.ShowInstanceEvents(first);
    EXPECT_EQ(fills + 1, palette.GetFillCount());
    EXPECT_EQ(2, static_cast<int>(palette.GetListCtrl()->SendMessage(MJLVM::GetItemCount)));
    // A new object in the same mode is one fill, and the same object in a new mode is another.
    // With the fill above that makes three.
    palette.ShowInstanceEvents(second);
    palette.ShowObjectEvents(second);
    EXPECT_EQ(fills + 3, palette.GetFillCount());

    // Rows alternate between the window colour and the lightened face.
    EXPECT_EQ(MJGetSysColour(MJSysColour::Window),
              ZANActionViewPaletteControl::GetRowBackground(0));
    EXPECT_EQ(ZANActionViewPaletteControl::LightenColour(MJGetSysColour(MJSysColour::BtnFace), 0.8),
              ZANActionViewPaletteControl::GetRowBackground(1));
    // Each channel moves the given fraction of its way to 255. For grey that is 192 + 63 * 0.8 =
    // 242.4, cut to 242.
    EXPECT_EQ(MJRGB(242, 242, 242),
              ZANActionViewPaletteControl::LightenColour(MJRGB(192, 192, 192), 0.8));
    // The channels are worked out one by one: 192 becomes 242 as before, 255 has nowhere left to
    // go, and 0 becomes 255 * 0.8 = 204.
    EXPECT_EQ(MJRGB(242, 255, 204),
              ZANActionViewPaletteControl::LightenColour(MJRGB(192, 255, 0), 0.8));
    // A fraction outside 0 to 1 returns the colour as it was and is not clamped: clamping 1.5 to 1
    // would have given white.
    EXPECT_EQ(MJRGB(1, 2, 3), ZANActionViewPaletteControl::LightenColour(MJRGB(1, 2, 3), 1.5));
    EXPECT_EQ(MJRGB(1, 2, 3), ZANActionViewPaletteControl::LightenColour(MJRGB(1, 2, 3), -0.1));
    first->CleanUp();
    second->CleanUp();
}

// Whatever a drag does, be it reordering a list, copying, or moving between two lists, must end up
// as one entry in the undo list, and one undo must restore both lists.
TEST_F(ZANActionViewTest, DraggingActionsIsOneStep)
{
    // A definition with a timeline of its own: a frame with actions and an
    // instance with a handler, shown under the definition's node.
    ButtonTimeline own(m_file.get());
    MJAutoInterface2<Object> definition(new Object({}, {"Load"}));
    definition->SetObjectTimeline(&own);
    definition->SetObjectName("Sprite", nullptr);
    m_file->InsertObject(definition, 0, nullptr);
    MJAutoInterface2<Object> inner(new Object({"Press"}, {}));
    m_file->InsertObject(inner, 1, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance());
    instance->SetObject(inner);
    instance->SetInstanceName("Inner", nullptr);
    own.InsertObjectInstance(instance, 0, nullptr);
    MJAutoPtr2<ZANObjectInstance::EventHandler> handler(
        new ZANObjectInstance::EventHandler(0, instance));
    Fill(handler->GetActionList(), "x");
    instance->InsertEventHandler(handler, 0, nullptr);
    ZANActionList& frameList = own.GetFrame(0)->GetActionList();
    ZANActionList& handlerList = instance->GetEventHandler(0).GetActionList();
    ZANUndoList& undo = m_file->GetUndoList();

    // The indices refer to the frame list "a b c" as it stands before the drop. The last two
    // strings are the expected texts of both lists afterwards.
    struct Case
    {
        const char* name;
        std::vector<int> dragged; // frame actions, in the order selected
        bool toHandler;           // onto the handler node, else onto a frame action
        int target;
        bool after;
        bool copy;
        const char* frame;
        const char* handler;
    };
    // The copy case selects c before a, yet the result is "x a' c'", so dropped actions keep their
    // list order and not the order of selection. The prime appears on copies and also on an action
    // moved to another list, but not on one moved within its own.
    const Case cases[] = {
        {"third before first", {2}, false, 0, false, false, "c a b", "x"},
        {"first after third", {0}, false, 2, true, false, "b c a", "x"},
        {"ctrl-copy of two onto a handler", {2, 0}, true, 0, false, true, "a b c", "x a' c'"},
        {"move from the frame to a handler", {1}, true, 0, false, false, "a c", "x b'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        frameList.RemoveAllActions();
        handlerList.RemoveAllActions();
        Fill(frameList, "abc");
        Fill(handlerList, "x");
        // The refill has created new action objects, and nodes are found by their action, so the
        // view must be pointed at the definition again before any node is looked up.
        m_view->SetObjectEventActions(definition);
        // Each case's step replaces the one the last case undid.
        const int before = undo.GetCurrentCommandIndex();
        bool extend = false;
        for (int index : c.dragged)
        {
            TreeCtrl().SelectItem(ActionNode(frameList, index)->treeItem, extend);
            extend = true;
        }
        Tree::NodeItem* target = c.toHandler
                                     ? TreeCtrl().FindNode(Tree::InstanceEvent, instance.Get(), 0)
                                     : ActionNode(frameList, c.target);
        ASSERT_NE(nullptr, target);
        // The same target gives a copy or a move depending on the Control key alone. This asks
        // what the drop would do and changes nothing yet.
        EXPECT_EQ(c.copy ? MJMultiSelectTreeCtrl2::DropCopy : MJMultiSelectTreeCtrl2::DropMove,
                  TreeCtrl().CanDrop(target->treeItem, MJMouseButton::Left,
                                     c.copy ? MJMouseKeys::Control : 0u));
        // The drop is called directly, without the mouse. On a handler node the actions go to the
        // end of its list, after "x".
        TreeCtrl().DropActions(target, c.copy, c.after);
        EXPECT_EQ(c.frame, Texts(frameList));
        EXPECT_EQ(c.handler, Texts(handlerList));
        // This is an assertion because the next line reads the entry at index before, which must
        // exist. With before at 0 the total must be 1, even for a move that changes two lists.
        ASSERT_EQ(before + 1, undo.GetTotalCommands());
        EXPECT_EQ("Drag Actions", std::string(undo.GetCommandDescription(before)));
        // The tree shows the result with the dragged actions selected.
        EXPECT_EQ(static_cast<int>(c.dragged.size()), TreeCtrl().GetSelectionCount());
        // Both lists are checked after a single undo, since a move between lists that needed two
        // would leave one of them changed here.
        undo.UndoCommand();
        EXPECT_EQ("a b c", Texts(frameList));
        EXPECT_EQ("x", Texts(handlerList));
    }
    // A drop on a frame node or a definition's node is refused.
    TreeCtrl().SelectItem(ActionNode(frameList, 0)->treeItem, false);
    EXPECT_EQ(
        MJMultiSelectTreeCtrl2::DropNone,
        TreeCtrl().CanDrop(TreeCtrl().FindNode(Tree::Frame, own.GetFrame(0).Get(), 0)->treeItem,
                           MJMouseButton::Left, 0));
    // The timeline shown is a local of this test and is gone before TearDown runs, so the view has
    // to be emptied here, before the timeline is cleaned up.
    m_view->SetNoActions();
    own.CleanUp();
}

TEST_F(ZANActionViewTest, ARebuildKeepsExpansionAndSelection)
{
    ButtonTimeline own(m_file.get());
    MJAutoInterface2<Object> definition(new Object({}, {"Load"}));
    definition->SetObjectTimeline(&own);
    m_file->InsertObject(definition, 0, nullptr);
    Fill(own.GetFrame(0)->GetActionList(), "ab");
    MJAutoPtr2<ZANObject::EventHandler> handler(
        new ZANObject::EventHandler(0, MJAutoInterface2<ZANObject>(definition)));
    Fill(handler->GetActionList(), "c");
    definition->InsertEventHandler(handler, 0, nullptr);
    m_view->SetObjectEventActions(definition);

    Tree::NodeItem* frame = TreeCtrl().FindNode(Tree::Frame, own.GetFrame(0).Get(), 0);
    Tree::NodeItem* event = TreeCtrl().FindNode(Tree::ObjectEvent, definition.Get(), 0);
    // The two nodes are put into opposite states, so a rebuild that simply opened or closed
    // everything would fail one of the two checks.
    TreeCtrl().Expand(frame->treeItem, MJTVE::Expand);
    TreeCtrl().Expand(event->treeItem, MJTVE::Collapse);
    ZANActionList& list = own.GetFrame(0)->GetActionList();
    TreeCtrl().SelectItem(ActionNode(list, 1)->treeItem, false);
    const int nodes = TreeCtrl().GetTotalNodes();

    // An edit made elsewhere: the tree is rebuilt from the file's hints.
    ZANUndoList& undo = m_file->GetUndoList();
    // The edit follows the pattern for one undoable step: start a command, pass it to each change,
    // commit it. The test does not touch the tree itself, so the new row can only come from the
    // view following the file.
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    // Inserting at the front moves the selected action "b" from index 1 to 2. The selection must
    // follow the action, and one kept by row would land on "a" instead.
    list.InsertAction(MakeAction(4, "d"), 0, command);
    undo.CommitCommand(command);
    EXPECT_EQ(nodes + 1, TreeCtrl().GetTotalNodes());
    // The nodes are looked up again because a rebuild need not keep the old ones. The pointers
    // taken before the edit must not be used after it.
    frame = TreeCtrl().FindNode(Tree::Frame, own.GetFrame(0).Get(), 0);
    event = TreeCtrl().FindNode(Tree::ObjectEvent, definition.Get(), 0);
    EXPECT_TRUE(TreeCtrl().GetItemState(frame->treeItem, MJTVIS::Expanded) & MJTVIS::Expanded);
    EXPECT_FALSE(TreeCtrl().GetItemState(event->treeItem, MJTVIS::Expanded) & MJTVIS::Expanded);
    ASSERT_NE(nullptr, TreeCtrl().GetSelectedNode());
    EXPECT_EQ(list.GetAction(2), TreeCtrl().GetSelectedNode()->action);
    EXPECT_EQ(1, TreeCtrl().GetSelectionCount());

    // Undone, the action's node goes and the others stay.
    undo.UndoCommand();
    EXPECT_EQ(nodes, TreeCtrl().GetTotalNodes());
    m_view->SetNoActions();
    own.CleanUp();
}

// The clock is moved by hand and the messages pumped after each step, so the hover delay is tested
// without waiting for real time.
TEST_F(ZANActionViewTest, ADragRestingOnACollapsedNodeOpensIt)
{
    ButtonTimeline own(m_file.get());
    MJAutoInterface2<Object> definition(new Object({}, {}));
    definition->SetObjectTimeline(&own);
    m_file->InsertObject(definition, 0, nullptr);
    Fill(own.GetFrame(0)->GetActionList(), "ab");
    m_view->SetObjectEventActions(definition);
    Tree::NodeItem* frame = TreeCtrl().FindNode(Tree::Frame, own.GetFrame(0).Get(), 0);
    TreeCtrl().Expand(frame->treeItem, MJTVE::Collapse);
    const MJDrawPoint at = ClientPoint(frame);
    // An empty data object can be dropped nowhere, so the effect is None, yet the hover timer must
    // start all the same. Opening a node does not depend on whether the drag may land on it.
    MJDataObject nothing;
    auto expanded = [&] {
        return (TreeCtrl().GetItemState(frame->treeItem, MJTVIS::Expanded) & MJTVIS::Expanded) != 0;
    };

    struct Case
    {
        const char* name;
        int dx;
        bool expandedAtFirstTime;
    };
    // A move of one pixel keeps the timer running; of two it starts again.
    for (const Case& c : {Case{"one pixel", 1, true}, Case{"two pixels", 2, false}})
    {
        SCOPED_TRACE(c.name);
        // The case before has left the node open, so each case must close it again to start from
        // the same state.
        TreeCtrl().Expand(frame->treeItem, MJTVE::Collapse);
        EXPECT_EQ(MJDropEffect::None, TreeCtrl().OnDragOver(TreeCtrl(), nothing, 1, at));
        EXPECT_EQ(static_cast<int>(Tree::ms_hover_timer), TreeCtrl().GetHoverTimer());
        MJOSClock::AdvanceTestTime(300);
        Pump();
        // This second move comes 300 ms after the first. One pixel leaves the timer alone, so 150
        // ms later it has run for 450 ms and the node is open. Two pixels restart it, so at the
        // same moment it has run for just 150 ms and needs the next 300.
        TreeCtrl().OnDragOver(TreeCtrl(), nothing, 1, MJDrawPoint(at.x + c.dx, at.y));
        MJOSClock::AdvanceTestTime(150);
        Pump();
        EXPECT_EQ(c.expandedAtFirstTime, expanded());
        MJOSClock::AdvanceTestTime(300);
        Pump();
        EXPECT_TRUE(expanded());
        // Once the node is open the timer is stopped, so it does not go on firing for as long as
        // the drag rests there.
        EXPECT_EQ(-1, TreeCtrl().GetHoverTimer());
    }
    // Leaving stops it.
    TreeCtrl().Expand(frame->treeItem, MJTVE::Collapse);
    TreeCtrl().OnDragOver(TreeCtrl(), nothing, 1, at);
    TreeCtrl().OnDragLeave(TreeCtrl());
    EXPECT_EQ(-1, TreeCtrl().GetHoverTimer());
    // This is well past the time in which the node opened above, so a timer still running would
    // have shown itself.
    MJOSClock::AdvanceTestTime(1000);
    Pump();
    EXPECT_FALSE(expanded());
    m_view->SetNoActions();
    own.CleanUp();
}

TEST_F(ZANActionViewTest, TheLayoutKeepsTheTreeBetweenItsLimits)
{
    m_view->SetFrameActions(m_frame);
    const MJDrawRect window = m_view->GetWindowRect();
    const MJDrawRect client = m_view->GetClientRect();
    // MoveWindow takes the outer size, while the cases are given in client widths. The difference
    // between the two is added back when the window is moved.
    const int frameWidth = window.Width() - client.Width();
    auto layout = [&](int clientWidth, int treeWidth)
    {
        // The wanted width is stored first and then limited when the layout runs, so the value
        // returned is the one shown, which may differ from the one stored.
        m_view->SetTreeWidth(treeWidth);
        m_view->MoveWindow(MJDrawRect(window.left, window.top,
                                      window.left + clientWidth + frameWidth, window.bottom));
        m_view->UpdateResize();
        return m_view->GetTreeWidth();
    };
    // The page's size is part of the sum, since the tree may take just what the page leaves over.
    // It is fixed here so that the widths below can be worked out by hand.
    m_view->SetEditControlSize(MJDrawSize(100, 100));
    struct Case
    {
        int client;
        int stored;
        int shown;
    };
    // The largest width for a client of 300: 300 - 100 - 21 = 179.
    for (const Case& c : {Case{300, 150, 150}, Case{300, 250, 179}, Case{300, 60, 100},
                          Case{300, 179, 179}, Case{150, 150, 100}})
    {
        SCOPED_TRACE(std::to_string(c.client) + "/" + std::to_string(c.stored));
        // With 300 to share, 150 fits, 250 is cut to 179, 60 is raised to the minimum of 100, and
        // 179 sits exactly on the limit. With 150 the sum gives 29, which is below the minimum, so
        // the minimum wins and the page goes short.
        EXPECT_EQ(c.shown, layout(c.client, c.stored));
        const MJDrawRect tree = m_view->GetTreeRect();
        const MJDrawRect divider = m_view->GetDividerRect();
        EXPECT_EQ(ZANActionView::ms_side_border, tree.left);
        EXPECT_EQ(c.shown, tree.Width());
        EXPECT_EQ(tree.right, divider.left);
        EXPECT_EQ(7, divider.Width());
        EXPECT_EQ(divider.right, m_view->GetTabRect().left);
        EXPECT_EQ(c.client - 7, m_view->GetTabRect().right);
        // The tree starts ten pixels below the toolbar, which is 23 high.
        EXPECT_EQ(23 + 10, tree.top);
        // The divider moves from the narrowest tree to the widest.
        const MJDrawRect limit = m_view->GetDivider()->GetDragLimit();
        EXPECT_TRUE(m_view->GetDivider()->IsDragLimited());
        EXPECT_EQ(ZANActionView::ms_side_border + 100, limit.left);
        // The limit includes the divider's own width of 7. For a client of 150 the larger value is
        // 100, so the range is exactly as wide as the divider and it cannot move.
        EXPECT_EQ(std::max(c.shown, c.client - 121) + ZANActionView::ms_side_border + 7,
                  limit.right);
    }
    // Dragging the divider sets the width.
    layout(300, 150);
    // The divider's rectangle is in screen coordinates and has to be converted for the view that
    // contains it. OnDividerMove then takes the tree's width from where the divider stands: 150 -
    // 30 = 120.
    MJDrawRect divider = m_view->GetDivider()->GetWindowRect();
    divider.left -= 30;
    divider.right -= 30;
    m_view->GetDivider()->MoveWindow(m_view->ScreenToClient(divider));
    m_view->OnDividerMove();
    EXPECT_EQ(120, m_view->GetTreeWidth());
}

// The palette's own drag, through the window layer's drag loop, dropped on
// a frame's node: one step, and the new action selected.
TEST_F(ZANActionViewTest, ADragFromThePaletteInsertsWhereItLands)
{
    Fill(m_frame->GetActionList(), "a");
    m_view->SetFrameActions(m_frame);
    ZANActionViewPaletteControl& palette = m_view->GetPalette();
    // With an action selected the properties page would cover the palette. Selecting the frame's
    // node brings the palette back with the action types, which the assertion below confirms.
    TreeCtrl().SelectItem(TreeCtrl().FindNode(Tree::Frame, m_frame.Get(), 0)->treeItem, false);
    ASSERT_EQ(ZANActionViewPaletteControl::PaletteActionTypes, palette.GetMode());
    Tree::NodeItem* target = TreeCtrl().FindNode(Tree::Frame, m_frame.Get(), 0);
    const MJDrawPoint drop = ScreenPoint(target);
    // The press on the fourth row, "browser/Get URL", selects it.
    const MJDrawPoint start = palette.GetListCtrl()->ClientToScreen(
        MJDrawPoint(20, 3 * ZANActionViewPaletteControl::ms_row_height + 13));
    MJInput::MouseDown(MJMouseButton::Left, start);
    Pump();
    // The drag loop does not return until the button is released, so the moves and the release
    // must happen inside it. They wait in this handler for a message that the loop itself will
    // dispatch.
    m_owner.m_handler = [&](MJMessage& msg, std::intptr_t&)
    {
        if (msg.message != MJMsg::App)
            return false;
        MJInput::MouseMove(MJDrawPoint(drop.x + 3, drop.y));
        MJInput::MouseMove(drop);
        MJInput::MouseUp(MJMouseButton::Left, drop);
        return true;
    };
    // The message must be posted before the drag starts. Posted afterwards it would never be
    // reached, since the loop would still be waiting for the release.
    m_owner.PostMessage(MJMsg::App);
    palette.OnListBeginDrag();
    EXPECT_EQ("a new", Texts(m_frame->GetActionList()));
    EXPECT_EQ("browser/Get URL new",
              std::string(m_frame->GetActionList().GetAction(1)->GetDescription()));
    // The action "a" was filled in without a command, so the drop accounts for the whole count.
    EXPECT_EQ(1, m_file->GetUndoList().GetTotalCommands());
    EXPECT_EQ(ActionNode(m_frame->GetActionList(), 1), TreeCtrl().GetSelectedNode());

    // The double click does the same at the selection.
    palette.OnListDoubleClick();
    EXPECT_EQ("a new new", Texts(m_frame->GetActionList()));
}

TEST_F(ZANActionViewTest, WhatEachDragMayLandOn)
{
    using Source = ZANActionViewOleDataSource;
    struct Case
    {
        Tree::NodeKind node;
        bool actionType;
        bool instanceEvent;
        bool objectEvent;
    };
    const Case cases[] = {
        {Tree::Frame, true, false, false},        {Tree::ObjectInstance, false, true, false},
        {Tree::InstanceEvent, true, true, false}, {Tree::Object, false, false, true},
        {Tree::ObjectEvent, true, false, true},   {Tree::Action, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.node);
        // SuitsDrop is static and a node with nothing but its kind set is enough for it, so the
        // table can be checked without building a tree.
        Tree::NodeItem node;
        node.kind = c.node;
        EXPECT_EQ(c.actionType, Tree::SuitsDrop(Source::DragActionType, &node));
        EXPECT_EQ(c.instanceEvent, Tree::SuitsDrop(Source::DragInstanceEvent, &node));
        EXPECT_EQ(c.objectEvent, Tree::SuitsDrop(Source::DragObjectEvent, &node));
        EXPECT_FALSE(Tree::SuitsDrop(Source::DragNone, &node));
    }
    EXPECT_FALSE(Tree::SuitsDrop(Source::DragActionType, nullptr));

    // A refused insert beeps and adds nothing.
    m_view->SetFrameActions(m_frame);
    // With nothing selected there is no list to insert into, which is what makes the insert fail.
    TreeCtrl().DeselectAllItems();
    // The counter is compared with its value just before the call, so earlier beeps do not matter.
    const unsigned beeps = MJGetMessageBeepCount();
    EXPECT_FALSE(m_view->InsertAction(0));
    EXPECT_EQ(beeps + 1, MJGetMessageBeepCount());
    EXPECT_EQ(0, m_file->GetUndoList().GetTotalCommands());
}
} // namespace

namespace
{
// The factory's view is the floating tool window, owned by the window given.
TEST_F(ZANActionViewTest, TheFactoryMakesTheToolWindow)
{
    MJAutoInterface2<ZANComponentManager> manager = m_app->GetComponentManager();
    // The manager can make a view by its interface once the class is registered with it, so this
    // has to come before CreateActionView.
    ZANActionView::RegisterObjectType(manager);
    MJAutoInterface2<IZANActionView> view = manager->CreateActionView();
    ASSERT_TRUE(view);
    EXPECT_EQ(ZANActionView::ms_class_GUID, view->GetComponentGUID());
    ASSERT_TRUE(view->CreateComponentWindow(MJDrawRect(1, 2, 3, 4), &m_owner, 7));
    MJWnd* window = view->GetWindow();
    EXPECT_EQ(&m_owner, window->GetOwner());
    EXPECT_EQ("Actions", window->GetWindowText());
    EXPECT_TRUE(window->GetExStyle() & MJWSEx::ToolWindow);
    EXPECT_TRUE(window->GetStyle() & MJWS::ThickFrame);
    // The control ids are read from the fixture's view, since the factory returns just the
    // interface, which is used here without casting it to the class.
    EXPECT_EQ(ZANActionView::ms_tab_id, m_view->GetTabCtrl()->GetDlgCtrlID());
    EXPECT_NE(m_view->GetTabCtrl()->GetDlgCtrlID(), m_view->GetPalette().GetDlgCtrlID());
    // Close destroys the window and empties the view.
    view->SetFrameActions(m_frame);
    // This is the command the close item sends. The window goes but the view object stays alive
    // through its reference, so both can still be asked about their state afterwards.
    window->SendMessage(MJMsg::Command, ZANActionView::ms_close_id, 0);
    EXPECT_FALSE(window->IsWindow());
    EXPECT_EQ(IZANActionView::NoActions, view->GetActionType());
    EXPECT_EQ(nullptr, view->GetObserved());
}

// Undoing the insertion of the instance shown leaves the tree as it is.
TEST_F(ZANActionViewTest, TheInstanceShownLeavingItsTimelineKeepsTheTree)
{
    MJAutoInterface2<Object> definition(new Object({"Press"}, {}));
    m_file->InsertObject(definition, 0, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance());
    instance->SetObject(definition);
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    m_timeline->InsertObjectInstance(instance, 0, command);
    undo.CommitCommand(command);
    // The handler is added after the commit and without a command, so the undo below takes back
    // the insertion into the timeline and nothing else.
    MJAutoPtr2<ZANObjectInstance::EventHandler> handler(
        new ZANObjectInstance::EventHandler(0, instance));
    instance->InsertEventHandler(handler, 0, nullptr);
    m_view->SetInstanceEventActions(instance);
    const Names shown = Labels();
    // One row for the instance and one for its handler. The check makes sure that the comparison
    // after the undo is not between two empty trees.
    ASSERT_EQ(2u, shown.size());
    undo.UndoCommand();
    EXPECT_EQ(shown, Labels());
    EXPECT_EQ(IZANActionView::InstanceEventActions, m_view->GetActionType());
    m_view->SetNoActions();
    instance->CleanUp();
}
} // namespace

namespace
{
// The context menu by the node the selection starts with.
TEST_F(ZANActionViewTest, TheContextMenuFollowsTheSelectedNode)
{
    MJAutoInterface2<Object> definition(new Object({"Press"}, {}));
    m_file->InsertObject(definition, 0, nullptr);
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance());
    instance->SetObject(definition);
    m_timeline->InsertObjectInstance(instance, 0, nullptr);
    MJAutoPtr2<ZANObjectInstance::EventHandler> handler(
        new ZANObjectInstance::EventHandler(0, instance));
    Fill(handler->GetActionList(), "a");
    instance->InsertEventHandler(handler, 0, nullptr);
    m_view->SetInstanceEventActions(instance);
    auto ids = [&](Tree::NodeItem* node)
    {
        TreeCtrl().SelectItem(node->treeItem, false);
        MJUIElementMenu menu;
        EXPECT_TRUE(TreeCtrl().BuildContextMenu(menu));
        std::vector<int> out;
        // An item with no element behind it, such as a separator, is written as 0, so the expected
        // lists also fix where the separators stand.
        for (int i = 0; i < menu.GetTotalItems(); ++i)
            out.push_back(menu.GetElement(i) != nullptr ? menu.GetElement(i)->GetId() : 0);
        return out;
    };
    EXPECT_EQ((std::vector<int>{33, 34, 35, 32, 37, 0, 1}),
              ids(ActionNode(instance->GetEventHandler(0).GetActionList(), 0)));
    EXPECT_EQ((std::vector<int>{35, 32, 0, 1}),
              ids(TreeCtrl().FindNode(Tree::InstanceEvent, instance.Get(), 0)));
    EXPECT_EQ((std::vector<int>{4}),
              ids(TreeCtrl().FindNode(Tree::ObjectInstance, instance.Get(), 0)));
    // Without a selected node no menu is built, and the false return tells the caller not to show
    // one.
    TreeCtrl().DeselectAllItems();
    MJUIElementMenu none;
    EXPECT_FALSE(TreeCtrl().BuildContextMenu(none));
    EXPECT_EQ(0, none.GetTotalItems());

    // The Insert Handler menu, opened over the instance's node, lists its events.
    TreeCtrl().SelectItem(TreeCtrl().FindNode(Tree::ObjectInstance, instance.Get(), 0)->treeItem,
                          false);
    MJUIElementMenu menu;
    TreeCtrl().BuildContextMenu(menu);
    MJUIElementMenu* insert = menu.GetMenu(0);
    ASSERT_NE(nullptr, insert);
    // The notification stands for the opening of the submenu, so its contents can be checked with
    // no menu on the screen. "Press" is listed although the instance already has a handler for it.
    MJUIEventNotification popup(insert, MJUIEventNotification::EventMenuPopup);
    EXPECT_TRUE(m_view->ProcessUINotification(&popup));
    ASSERT_EQ(1, insert->GetTotalItems());
    EXPECT_EQ("Press", std::string(insert->GetItemSetText(0)));
    m_view->SetNoActions();
    instance->CleanUp();
}

// The context menu's Copy, Paste and Delete run on the tree's selection.
TEST_F(ZANActionViewTest, TheClipboardCommandsActOnTheTreeSelection)
{
    Fill(m_frame->GetActionList(), "abc");
    m_view->SetFrameActions(m_frame);
    // Each run builds the menu for the node anew and sends the command of the element found in it.
    // It returns false when the menu has no such item, so a command missing for that node fails
    // the test.
    auto run = [&](int id, Tree::NodeItem* node)
    {
        TreeCtrl().SelectItem(node->treeItem, false);
        MJUIElementMenu menu;
        EXPECT_TRUE(TreeCtrl().BuildContextMenu(menu));
        for (int i = 0; i < menu.GetTotalItems(); ++i)
            if (MJUIElement* element = menu.GetElement(i);
                element != nullptr && element->GetId() == id)
            {
                MJUIEventNotification command(element, MJUIEventNotification::EventCommand);
                return m_view->ProcessUINotification(&command);
            }
        return false;
    };
    ZANActionList& list = m_frame->GetActionList();
    // The texts record the path: one prime for the copy to the clipboard and one for the paste
    // make "c''". It is inserted before the selected "a".
    EXPECT_TRUE(run(34, ActionNode(list, 2)));
    EXPECT_TRUE(run(35, ActionNode(list, 0)));
    EXPECT_EQ("c'' a b c", Texts(list));
    // The pasted action is selected in the rebuilt tree.
    EXPECT_EQ(ActionNode(list, 0), TreeCtrl().GetSelectedNode());
    // Index 1 is now "a", since the pasted action has taken index 0.
    EXPECT_TRUE(run(32, ActionNode(list, 1)));
    EXPECT_EQ("c'' b c", Texts(list));
    // Paste and delete are one step each and the copy is none, so the delete is the entry at index
    // 1.
    EXPECT_EQ(m_file->GetUndoList().GetTotalCommands(), 2);
    EXPECT_EQ(m_file->GetUndoList().GetCommandDescription(1), MJString("Delete"));
    // The clipboard is shared beyond this fixture, so it is emptied here to keep the copied action
    // from reaching another test.
    MJClipboard::Reset();
}
} // namespace

namespace
{
// A timeline or a file shows the window with an empty tree, and the actions tab.
TEST_F(ZANActionViewTest, ATimelineOrAFileShowsAnEmptyTree)
{
    m_view->SetTimelineActions(m_timeline);
    EXPECT_TRUE(m_view->IsWindowVisible());
    EXPECT_EQ(IZANActionView::TimelineActions, m_view->GetActionType());
    EXPECT_EQ(m_timeline, m_view->GetTimeline());
    EXPECT_EQ(0, TreeCtrl().GetTotalNodes());
    EXPECT_EQ((Names{"Actions"}), Tabs());
    // The content is replaced directly, without emptying the view in between, and the window must
    // stay visible throughout.
    m_view->SetFileActions(m_file.get());
    EXPECT_TRUE(m_view->IsWindowVisible());
    EXPECT_EQ(0, TreeCtrl().GetTotalNodes());
    EXPECT_EQ(m_file.get(), m_view->GetObserved());
    m_view->SetNoActions();
    EXPECT_FALSE(m_view->IsWindowVisible());
    EXPECT_EQ(nullptr, m_view->GetObserved());
}
} // namespace

namespace
{
// A view that writes down the commands it is asked to handle.
class RecordingActionView : public ZANActionView
{
public:
    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        // The command is written down before the base class sees it, so it is recorded whether or
        // not the view goes on to handle it. Other notifications and those without an element pass
        // through unrecorded.
        if (notification->GetType() == MJUIEventNotification::EventCommand &&
            notification->GetElement() != nullptr)
            m_heard.push_back(notification->GetElement()->GetId());
        return ZANActionView::ProcessUINotification(notification);
    }
    std::vector<int> m_heard;
};

// This adds the program's side to the fixture: the UI manager, the standard commands and a
// recording target in the place of the document. It makes its own recording view on the same owner
// window, next to the one from the base class.
class ZANActionViewRoutingTest : public ZANActionViewTest
{
protected:
    void SetUp() override
    {
        ZANActionViewTest::SetUp();
        // The manager is reached through a global pointer, so one is made, and owned here, just
        // when there is none yet.
        if (MJUIManager::GetManager() == nullptr)
            m_manager = std::make_unique<MJUIManager>();
        MJAutoPtr2<MJUIElementSource> standard(new MJUIStandardElementSource);
        MJUIManager::GetManager()->AddElementSource(standard);
        // Stands in for the program's handlers (the document's view).
        m_document.m_answer = true;
        MJUIManager::GetManager()->AddNotificationTarget(&m_document, 0);
        // The view is made after the manager has its element source and its target, since its
        // toolbar is built from the standard commands.
        m_routed = MJAutoInterface2<RecordingActionView>(new RecordingActionView());
        ASSERT_TRUE(m_routed->Create(&m_owner));
        m_routed->SetFrameActions(m_frame);
    }
    void TearDown() override
    {
        // The accelerator table is a local of the test that sets it and is gone by now, so the
        // manager must drop its pointer first. The target is removed as well, since it is a member
        // of this fixture and the manager may live longer.
        MJUIManager::GetManager()->SetAcceleratorTable(nullptr);
        MJUIManager::GetManager()->RemoveNotificationTarget(&m_document);
        m_routed->SetNoActions();
        // This view shows the frame too, so it must be released before the base class lets go of
        // the frame and the file. A manager made here goes last, after the windows that use it.
        m_routed = MJAutoInterface2<RecordingActionView>();
        ZANActionViewTest::TearDown();
        m_manager.reset();
    }
    // The commands the document's handlers were asked to run.
    std::vector<int> DocumentCommands()
    {
        std::vector<int> ids;
        for (const MJUIRecordingTarget::Record& record : m_document.m_records)
            if (record.type == MJUIEventNotification::EventCommand)
                ids.push_back(record.id);
        return ids;
    }

    std::unique_ptr<MJUIManager> m_manager;
    MJUIRecordingTarget m_document{"document"};
    MJAutoInterface2<RecordingActionView> m_routed;
};

// The toolbar sits above the etched line with the clipboard commands, then
// Undo and Redo; its buttons answer to the view wherever the focus is, and
// only Undo and Redo go on to the document.
TEST_F(ZANActionViewRoutingTest, TheToolbarsButtonsAnswerToTheView)
{
    MJUIToolBar* bar = m_routed->GetToolBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(ZANActionView::ms_toolbar_id, bar->GetDlgCtrlID());
    EXPECT_TRUE(bar->IsWindowVisible());
    const MJDrawRect client = m_routed->GetClientRect();
    EXPECT_EQ(MJDrawRect(0, 0, client.right, 23), m_routed->GetToolBarRect());
    EXPECT_EQ(m_routed->ScreenToClient(bar->GetWindowRect()), m_routed->GetToolBarRect());
    std::vector<int> ids;
    for (int i = 0; i < bar->GetTotalUIElements(); ++i)
    {
        // A separator has no element and is written as 0. It still takes an index, which is why
        // Undo is button 6 in the cases below and not 5.
        const MJUIElement* element = bar->GetUIElement(i);
        ids.push_back(element != nullptr ? element->GetId() : 0);
        EXPECT_TRUE(element == nullptr ||
                    element->GetSourceGUID() == MJUIStandardCommand::SourceGUID);
    }
    EXPECT_EQ((std::vector<int>{33, 34, 35, 32, 37, 0, 30, 31}), ids);

    // The click is a real one in the middle of the button, so it tests the toolbar's own route to
    // the view and not just the view's handler.
    auto click = [&](int index)
    {
        const MJDrawRect rect = bar->GetElementRect(index);
        MJClickAt(*bar, MJDrawPoint(rect.left + rect.Width() / 2, rect.top + 8));
    };
    struct Case
    {
        bool focusInView;
        int index;
        int id;
        bool toDocument;
    };
    for (const Case& c :
         {Case{true, 0, 33, false}, Case{false, 0, 33, false}, Case{false, 3, 32, false},
          Case{false, 4, 37, false}, Case{true, 6, 30, true}, Case{false, 7, 31, true}})
    {
        SCOPED_TRACE(c.id);
        if (c.focusInView)
            m_routed->GetTree().SetFocus();
        else
            m_owner.SetFocus();
        // Both records are cleared after the focus has been set, so that whatever the change of
        // focus brought about is not counted with the click.
        m_routed->m_heard.clear();
        m_document.m_records.clear();
        click(c.index);
        EXPECT_EQ(std::vector<int>{c.id}, m_routed->m_heard);
        // The clipboard commands end at the view even though this frame has no actions to work on.
        // They must not fall through and act on the document's selection instead.
        EXPECT_EQ(c.toDocument ? std::vector<int>{c.id} : std::vector<int>{}, DocumentCommands());
    }
}

// While the focus is in the view, its keys go through the program's
// accelerator table to the handlers; elsewhere the view leaves them alone.
TEST_F(ZANActionViewRoutingTest, KeysGoToTheAcceleratorsWhileTheViewHasTheFocus)
{
    MJUIAcceleratorTable table;
    const MJUIInitialiser::AcceleratorMapping keys[] = {
        {{MJUIStandardCommand::SourceGUID, MJUIStandardCommand::EditDelete}, MJVK::Delete, 0},
        {{MJUIStandardCommand::SourceGUID, MJUIStandardCommand::EditUndo},
         'Z',
         MJUIAcceleratorTable::ModifierCtrl}};
    MJUIInitialiser::AddAcceleratorMappings(&table, keys, static_cast<int>(std::size(keys)));
    // The manager is given the address of a local table, so the table must stay in scope while
    // keys are pressed.
    MJUIManager::GetManager()->SetAcceleratorTable(&table);

    m_routed->GetTree().SetFocus();
    MJPressKey(MJVK::Delete);
    MJPressKey('Z', {MJVK::Control});
    // Delete reaches the document here, unlike a click on the toolbar's Delete, which stops at the
    // view. The key takes the manager's route to the registered targets.
    EXPECT_EQ((std::vector<int>{32, 30}), DocumentCommands());

    // The records are cleared so that the empty list below can only mean that the key was ignored.
    m_document.m_records.clear();
    m_owner.SetFocus();
    MJPressKey(MJVK::Delete);
    EXPECT_EQ(std::vector<int>{}, DocumentCommands());
}

// Closing the window keeps its placement and the tree's width in the
// options, saved at once; the next content opens the window as it was.
TEST_F(ZANActionViewTest, ThePlacementAndTreeWidthAreKeptAcrossClosing)
{
    // The key and the name decide where the options are stored, so they are set before the options
    // are initialised. The fresh manager further down then reads from the same place.
    m_app->SetRegistryKey("Company");
    m_app->SetAppName("ZANActionViewTest");
    // The options class must be registered before Initialise, so that the manager has a set of
    // this kind to fill.
    ZANBasicOptions::RegisterObjectType(m_app->GetComponentManager());
    m_app->GetOptionsManager().Initialise();
    m_view->SetFrameActions(m_frame);
    const MJDrawRect placed(120, 90, 760, 560);
    m_view->MoveWindow(placed);
    MJDrawRect divider = m_view->GetDivider()->GetWindowRect();
    // The tree starts at its default width of 150, so moving the divider by 40 gives the 190
    // checked below.
    divider.left += 40;
    divider.right += 40;
    m_view->GetDivider()->MoveWindow(m_view->ScreenToClient(divider));
    m_view->OnDividerMove();
    ASSERT_EQ(190, m_view->GetTreeWidth());
    m_view->SendMessage(MJMsg::Command, ZANActionView::ms_close_id, 0);
    ASSERT_FALSE(m_view->IsWindow());

    MJAutoInterface2<ZANBasicOptions> options = ZANBasicOptions::Get();
    EXPECT_EQ(placed, options->GetActionViewPlacement().GetNormalRect());
    EXPECT_EQ(190, options->GetActionTreeWidth());
    // What was saved reads back into a fresh set.
    ZANOptionsManager fresh;
    fresh.Initialise();
    auto* saved =
        dynamic_cast<ZANBasicOptions*>(fresh.GetOptions(ZANBasicOptions::ms_class_GUID).Get());
    ASSERT_NE(nullptr, saved);
    EXPECT_EQ(placed, saved->GetActionViewPlacement().GetNormalRect());
    EXPECT_EQ(190, saved->GetActionTreeWidth());

    // The window was destroyed by the close, so showing a frame has to create it again. Neither
    // the placement nor the width is passed in, so both must come from the options.
    m_view->SetFrameActions(m_frame);
    ASSERT_TRUE(m_view->IsWindowVisible());
    EXPECT_EQ(placed, m_view->GetWindowRect());
    EXPECT_EQ(190, m_view->GetTreeWidth());
    EXPECT_EQ(190, m_view->GetTreeRect().Width());
}

// The smallest window the user can size it to holds the borders, the
// narrowest tree, the tab control's frame and the page.
TEST_F(ZANActionViewTest, TheMinimumTrackingSizeHoldsThePage)
{
    // Starting from an empty rectangle, the adjusted one is as large as the tab control's own
    // frame around a page of no size.
    MJDrawRect frame(0, 0, 0, 0);
    m_view->GetTabCtrl()->SendMessage(MJTCM::AdjustRect, 1,
                                      reinterpret_cast<std::intptr_t>(&frame));
    // The 121 is the same sum as in the layout test: the narrowest tree of 100 and the 21 for
    // divider and margins. The page is left out, since its size changes with the selected action.
    const MJDrawSize minimum(121 + frame.Width() + 10, 70 + frame.Height() + 10);
    EXPECT_EQ(minimum, m_view->GetMinimumSize());
    const int cxFrame = MJGetSystemMetric(MJSysMetric::CxFrame);
    const int cyFrame = MJGetSystemMetric(MJSysMetric::CyFrame);
    for (const MJDrawSize page : {MJDrawSize(100, 100), MJDrawSize(260, 180)})
    {
        // Two sizes show that the minimum follows the page: going from 100 by 100 to 260 by 180
        // must raise the limit by 160 and 80. The window's frame is added on both sides because
        // the tracking size is an outer size.
        m_view->SetEditControlSize(page);
        MJMinMaxInfo info;
        m_view->SendMessage(MJMsg::GetMinMaxInfo, 0, reinterpret_cast<std::intptr_t>(&info));
        EXPECT_EQ(minimum.cx + page.cx + 2 * cxFrame, info.minTrackSize.cx);
        EXPECT_EQ(minimum.cy + page.cy + 2 * cyFrame, info.minTrackSize.cy);
    }
}
} // namespace
