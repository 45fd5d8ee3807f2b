// The Organiser's items below the scenes and the definitions, and the
// edition's action view, on a fixture movie: a scene holding a shape, a
// button and a sprite instance, a frame action, an event handler on the
// shape instance and one on the sprite definition, and a sprite timeline
// with two instances of its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic/MJCommand.h"
#include "edition/HLXActionView.h"
#include "edition/HLXBasicView.h"
#include "edition/HLXDockingTreeWnd.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXOptions.h"
#include "edition/HLXTreeControl.h"
#include "edition/HLXTreeDefinitionItems.h"
#include "edition/HLXTreeDropHandler.h"
#include "edition/HLXTreeInstanceItems.h"
#include "edition/HLXTreeItems.h"
#include "edition/views/HLXFrameView.h"
#include "edition/views/HLXTimelineFrameView.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/tests/ZANActionTestTypes.h"
#include "editor-basic/views/ZANTimelineFrameView.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANActionEditControl.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFileLoadingUpdateHint.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJDataSource.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJDropTarget.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSClock.h"

namespace
{
using Action = ZANActionTest::Action;

// The edition's frame with the edition's document view.
class ViewFrame : public HLXMainFrame
{
public:
    // A plain function of the form the component factory takes. ItemsApp passes its address, and
    // the manager calls it when it needs a main frame.
    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new ViewFrame());
    }
    void CreateBasicView(MJAutoPtr2<ZANBasicView>& view) override
    {
        // The view goes into the caller's pointer, which owns it from then on. Its parent target
        // is set here as well, so that what the view does not handle itself can go on to this
        // frame.
        view = MJAutoPtr2<ZANBasicView>(new HLXBasicView(this));
        view->SetParentTarget(this);
    }
};

class ItemsApp : public ZANEditorApp
{
public:
    // LoadPlugIns reads this while the app starts, so it has to be set between the making of the
    // app and InitInstance.
    bool m_editionView = false;

protected:
    void LoadPlugIns() override
    {
        MJAutoInterface2<ZANComponentManager> manager = GetComponentManager();
        if (m_editionView)
        {
            // The factory carries the class GUID of HLXMainFrame, so it takes the place of the
            // usual one, and the other branch registers that one instead. The two are never
            // registered together, as a GUID can be taken once.
            MJAutoInterface2<IMJUIComponentFactory> frame(new ZANComponentFactory(
                HLXMainFrame::ms_class_GUID, ZANComponentManager::ms_main_frame_GUID,
                "With the view", 999, &ViewFrame::Create));
            manager->RegisterComponent(frame);
            HLXFrameView::RegisterObjectType(manager);
            HLXTimelineFrameView::RegisterObjectType(manager);
        }
        else
            HLXMainFrame::RegisterObjectType(manager);
        HLXActionView::RegisterObjectType(manager);
        ZANBasicOptions::RegisterObjectType(manager);
        HLXOptions::RegisterObjectType(manager);
        // Object types go to the object manager and not to the component manager used above.
        // Without them the fixture's shapes, button and sprite would have no factory, and the tree
        // takes its type groups and pictures from those factories.
        ZANShapeObject::RegisterObjectType(GetObjectManager());
        ZANButtonObject::RegisterObjectType(GetObjectManager());
        ZANSpriteObject::RegisterObjectType(GetObjectManager());
        ZANActionTest::RegisterTypes(*this);
    }
};

class HLXTreeObjectItemsTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_script = std::make_unique<MJDialogScript>();
        MJDialogService::SetScript(m_script.get());
        m_app = std::make_unique<ItemsApp>();
        m_app->m_editionView = EditionView();
        ASSERT_TRUE(m_app->InitInstance());
        // Opens one movie if the app has started with none, and otherwise leaves things as they
        // are. Movie() takes the first open file, so exactly this movie becomes the fixture.
        while (Frame().GetTotalOpenFiles() < 1)
            Frame().CreateNewFile(1);
        Pump();
        ASSERT_NE(nullptr, Tree());
        Movie().SetFilename("/tmp/fixture/Fixture.hlx");
        BuildFixture();
        // Edits without a command send no hints, as while a movie is read.
        Tree()->Rebuild(true);
        Options()->SetRestrictActions(false);
        Options()->SetRestrictDefinitions(false);
        // Several tests switch one or both of these off, so each test begins with both on.
        Options()->SetActionsInMainView(true);
        Options()->SetActionsInActionView(true);
    }
    void TearDown() override
    {
        // All references to the movie's objects are let go before ExitInstance. A member still
        // holding one would keep an object alive past the app whose registered types it was made
        // from.
        m_walker = m_box = m_knob = m_title = nullptr;
        m_sprite = nullptr;
        m_button = nullptr;
        m_boxShape = m_zed = nullptr;
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        MJDialogService::SetScript(nullptr);
        m_script.reset();
        MJGuiTest::TearDown();
    }

    // SetUp asks this before it starts the app. gtest calls SetUp once the fixture is fully built,
    // so the answer is that of the derived class; in a constructor it would always be false.
    virtual bool EditionView() const { return false; }

    template <class T> MJAutoInterface2<T> Define(T* object, const char* name)
    {
        // The new object is held before anything is done with it, so it is released if a later
        // step fails. It is appended to the movie without a command, and the caller gets it back
        // under its own type, which InsertObject does not need to know.
        MJAutoInterface2<T> held(object);
        held->SetObjectName(name, nullptr);
        Movie().InsertObject(MJAutoInterface2<ZANObject>(held), Movie().GetTotalObjects(), nullptr);
        return held;
    }
    static MJAutoInterface2<ZANObjectInstance>
    Place(ZANTimeline* timeline, const MJAutoInterface2<ZANObject>& object, const char* name)
    {
        // The instance is appended, which makes it the top-most of its timeline. The tree lists
        // the top-most first, so the order of the calls comes out reversed: Box, Knob, Walker are
        // shown as "Walker, Knob, Box".
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        instance->SetInstanceName(name, nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    }
    void BuildFixture()
    {
        // This order is the order of the project, and tests check it. Zed Shape is made before Box
        // Shape, so a list sorted by name would show them the other way round and be noticed.
        m_sprite = Define(new ZANSpriteObject, "Walker Sprite");
        m_zed = Define(new ZANShapeObject, "Zed Shape");
        m_button = Define(new ZANButtonObject, "Knob Button");
        m_boxShape = Define(new ZANShapeObject, "Box Shape");
        ZANTimeline* scene = Movie().GetScene(0)->GetTimeline();
        m_box = Place(scene, m_boxShape, "Box");
        m_knob = Place(scene, m_button, "Knob");
        m_walker = Place(scene, m_sprite, "Walker");
        // Leg goes in first and Arm above it, so the sprite's node reads "Arm, Leg".
        Place(m_sprite->GetObjectTimeline(), m_boxShape, "Leg");
        Place(m_sprite->GetObjectTimeline(), m_boxShape, "Arm");
        // The number picks the kind of test action and the text is its argument. The expected
        // trees show the labels that result: 0 with "a" is "stop a", 4 with "b" is "Play b" and 2
        // with "c" is "Go To Frame c".
        scene->GetFrame(0)->GetActionList().InsertAction(
            MJAutoInterface2<ZANAction>(new Action(0, "a")), 0, nullptr);
        // "Mouse Click" on the shape instance, the sprite's own event.
        MJAutoPtr2<ZANObjectInstance::EventHandler> click(
            new ZANObjectInstance::EventHandler(3, m_box));
        click->GetActionList().InsertAction(MJAutoInterface2<ZANAction>(new Action(4, "b")), 0,
                                            nullptr);
        // The handler already has its action when it is inserted, so the instance is never seen
        // with an empty handler. It becomes handler 0 of the Box, the index by which the tests and
        // ClickActions reach it.
        m_box->InsertEventHandler(click, 0, nullptr);
        // This handler belongs to the definition and not to one of its instances. In the tree it
        // therefore sits below Walker Sprite under Definitions, while the Walker instance in the
        // scene has no child.
        MJAutoPtr2<ZANObject::EventHandler> start(
            new ZANObject::EventHandler(0, MJAutoInterface2<ZANObject>(m_sprite)));
        start->GetActionList().InsertAction(MJAutoInterface2<ZANAction>(new Action(2, "c")), 0,
                                            nullptr);
        m_sprite->InsertEventHandler(start, 0, nullptr);
        // A second scene with an instance of its own.
        MJAutoInterface2<ZANScene> credits(new ZANScene(&Movie()));
        credits->SetSceneName("Credits", nullptr);
        Movie().InsertScene(credits, 1, nullptr);
        // Title shares the Box Shape definition with Box, Leg and Arm. That definition thus has
        // uses in two scenes and inside the sprite, which the test of the command bar's list
        // counts on.
        m_title = Place(credits->GetTimeline(), m_boxShape, "Title");
    }

    HLXMainFrame& Frame() { return dynamic_cast<HLXMainFrame&>(*m_app->GetMainFrame()); }
    HLXTreeControl* Tree() { return Frame().GetOrganiserTree(); }
    HLXDockingTreeWnd* Organiser() { return Frame().GetOrganiser(); }
    ZANFile& Movie() { return Frame().GetOpenFile(0); }
    static MJAutoInterface2<HLXOptions> Options() { return HLXOptions::Get(); }
    ZANTimeline* SceneTimeline(int index) { return Movie().GetScene(index)->GetTimeline(); }
    MJAutoInterface2<ZANAction> FrameAction()
    {
        // Looks the action up at each call, by position and not by identity. After an action has
        // been put in front of it, or the scenes have been reordered, the same call gives another
        // action.
        return SceneTimeline(0)->GetFrame(0)->GetActionList().GetAction(0);
    }
    HLXActionView& ActionView()
    {
        return dynamic_cast<HLXActionView&>(*Frame().GetActionView(false));
    }

    // The tree below the node (the whole tree without one) as text: labels,
    // children in parentheses, without the bold marks.
    std::string Dump(MJTreeItem parent = 0)
    {
        HLXTreeControl& tree = *Tree();
        std::string text;
        MJTreeItem node = parent == 0 ? tree.GetNextItem(0, MJTVGN::Root)
                                      : tree.GetNextItem(parent, MJTVGN::Child);
        for (; node != 0; node = tree.GetNextItem(node, MJTVGN::Next))
        {
            if (!text.empty())
                text += ", ";
            text += tree.GetItemText(node);
            if (tree.GetNextItem(node, MJTVGN::Child) != 0)
                text += " (" + Dump(node) + ")";
        }
        return text;
    }
    MJStructuredTreeControlItem* Find(const MJStructuredTreeControlItem& key)
    {
        return Tree()->FindItem(&key);
    }
    MJTreeItem Node(const MJStructuredTreeControlItem& key)
    {
        // The key passed in is a temporary that has no node; FindItem answers with the tree's own
        // equal item. Zero means that the current mode shows no such item, and tests use it for
        // that as well.
        MJStructuredTreeControlItem* item = Find(key);
        return item != nullptr ? item->GetNode() : 0;
    }
    MJTreeItem InstanceNode(const MJAutoInterface2<ZANObjectInstance>& instance)
    {
        return Node(HLXTreeObjectInstanceItem(Tree(), instance));
    }
    MJTreeItem ObjectNode(const MJAutoInterface2<ZANObject>& object)
    {
        return Node(HLXTreeObjectItem(Tree(), object));
    }
    // A click on a node's label, with a key held when asked.
    void Click(MJTreeItem node, unsigned key = 0)
    {
        // A failed assertion leaves only this function, and the test goes on after the call. The
        // check mainly keeps a zero handle out of the messages below.
        ASSERT_NE(0u, node);
        // Expands and scrolls as far as needed so that the node has a place on the screen. Its
        // rectangle is asked for afterwards, because scrolling moves it.
        Tree()->SendMessage(MJTVM::EnsureVisible, 0, static_cast<std::intptr_t>(node));
        MJTVItemRect rect;
        rect.item = node;
        Tree()->SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
        const MJDrawPoint at = Tree()->ClientToScreen(
            MJDrawPoint(rect.rect.left + 3, (rect.rect.top + rect.rect.bottom) / 2));
        // The clock moves on by 10000 before each click so that clicks in succession are not taken
        // for a double click. The value is static and therefore keeps rising through all tests
        // that share this fixture.
        static std::uint32_t now = 700000;
        now += 10000;
        MJOSClock::SetTestTime(now);
        if (key != 0)
            MJInput::KeyDown(key);
        MJInput::MouseDown(MJMouseButton::Left, at);
        MJInput::MouseUp(MJMouseButton::Left, at);
        if (key != 0)
            MJInput::KeyUp(key);
        Pump();
    }
    std::string Names(ZANTimeline::InstanceSelection& selection)
    {
        // Joins the instance names with one space in the order of the selection. An empty
        // selection gives an empty string.
        std::string names;
        for (int i = 0; i < selection.GetTotalItems(); ++i)
            names += (i > 0 ? " " : "") +
                     std::string(static_cast<const char*>(selection.GetItem(i)->GetInstanceName()));
        return names;
    }
    std::string FirstScene()
    {
        // The tests take the first selected scene for the current one. Without a selection the
        // result is empty, so a comparison fails cleanly and does not read item 0 of nothing.
        ZANFile::SceneSelection& selection = Movie().GetSceneSelection();
        return selection.GetTotalItems() > 0
                   ? static_cast<const char*>(selection.GetItem(0)->GetSceneName())
                   : "";
    }
    std::string LastCommand()
    {
        // The current index points behind the last command carried out, so one less is that
        // command. After an undo it names the one before. At least one command must be in effect,
        // or the index would be -1.
        ZANUndoList& undo = Movie().GetUndoList();
        return static_cast<const char*>(
            undo.GetCommandDescription(undo.GetCurrentCommandIndex() - 1));
    }

    std::unique_ptr<MJDialogScript> m_script;
    std::unique_ptr<ItemsApp> m_app;
    MJAutoInterface2<ZANSpriteObject> m_sprite;
    MJAutoInterface2<ZANShapeObject> m_zed;
    MJAutoInterface2<ZANButtonObject> m_button;
    MJAutoInterface2<ZANShapeObject> m_boxShape;
    MJAutoInterface2<ZANObjectInstance> m_box, m_knob, m_walker, m_title;
};
} // namespace

TEST_F(HLXTreeObjectItemsTest, EachTabListsInstancesEventsActionsAndDefinitions)
{
    // The text stops with two parentheses open. The Definitions row closes them at once, while the
    // Universal row first adds the sprite's event handler as a further child.
    const std::string sprite = "Sprite Definitions (Walker Sprite (Arm, Leg";
    // The groups stand in the order of their names, Button, Shape, Sprite, but within a group the
    // project's order holds, so Zed Shape comes before Box Shape.
    const std::string definitions = "Button Definitions (Knob Button (Normal, Over, Down)), "
                                    "Shape Definitions (Zed Shape, Box Shape), " +
                                    sprite + "))";
    struct Case
    {
        HLXTreeControl::Mode mode;
        std::string content;
    };
    const Case cases[] = {
        // Top-most first, no frames and no events.
        {HLXTreeControl::ScenesTree, "Fixture (Scene 1 (Walker, Knob, Box), Credits (Title))"},
        {HLXTreeControl::DefinitionsTree, "Fixture (" + definitions + ")"},
        // Only what carries actions: no shape group, the sprite for its
        // timeline, the shape instance for its handler.
        {HLXTreeControl::ActionsTree,
         "Fixture (Scene 1 (Frame 1 (stop a), Box (Mouse Click (Play b))), Credits, Definitions "
         "(Sprite Definitions (Walker Sprite (Initialise (Go To Frame c)))))"},
        {HLXTreeControl::UniversalTree,
         "Fixture (Scene 1 (Frame 1 (stop a), Walker, Knob, Box (Mouse Click (Play b))), "
         "Credits (Title), Definitions (Button Definitions (Knob Button (Normal, Over, Down)), "
         "Shape Definitions (Zed Shape, Box Shape), " +
             sprite + ", Initialise (Go To Frame c))))), Galleries"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // SetMode alone has to fill the tree for the new mode, as the test does not rebuild it
        // between rows.
        Tree()->SetMode(c.mode);
        EXPECT_EQ(c.content, Dump());
    }
}

TEST_F(HLXTreeObjectItemsTest, LabelsAndPicturesOfTheLowerItems)
{
    Tree()->SetMode(HLXTreeControl::UniversalTree);
    HLXTreeControl* tree = Tree();
    // The pictures of object and action types lie behind the fixed ones, whose count is
    // ms_fixed_images. They are asked for by the GUID of the type, so an instance and its
    // definition share one picture.
    const int spriteImage = tree->GetTypeImage(m_sprite->GetObjectFactory().GetGUID());
    const int shapeImage = tree->GetTypeImage(m_boxShape->GetObjectFactory().GetGUID());
    const int actionImage = tree->GetTypeImage(ZANActionTest::ActionInfo(0).GetGUID());
    EXPECT_GE(spriteImage, HLXTreeControl::ms_fixed_images);
    EXPECT_NE(spriteImage, shapeImage);
    EXPECT_GE(actionImage, HLXTreeControl::ms_fixed_images);

    struct Case
    {
        std::unique_ptr<MJStructuredTreeControlItem> key;
        std::string label;
        int image;
    };
    // The keys are owned through unique_ptr, which cannot be copied, so the loop below takes the
    // rows by reference. The FrameAction row and the two event rows have nodes because Universal
    // shows actions.
    Case cases[] = {
        {std::make_unique<HLXTreeObjectInstanceItem>(tree, m_walker), "Walker", spriteImage},
        {std::make_unique<HLXTreeObjectInstanceItem>(tree, m_box), "Box", shapeImage},
        // The shape's fourth instance event.
        {std::make_unique<HLXTreeObjectInstanceEventItem>(tree, m_box, 0), "Mouse Click",
         HLXTreeControl::ms_fixed_images + 3},
        {std::make_unique<HLXTreeObjectEventItem>(tree, m_sprite, 0), "Initialise",
         tree->GetObjectEventImage(m_sprite, 0)},
        {std::make_unique<HLXTreeActionItem>(tree, FrameAction()), "stop a", actionImage},
        {std::make_unique<HLXTreeButtonStateItem>(tree, m_button->GetTimeline(1)), "Over", 6},
        {std::make_unique<HLXTreeDefinitionsItem>(tree, &Movie()), "Definitions", 4},
        {std::make_unique<HLXTreeObjectTypeItem>(tree, &Movie(), &m_sprite->GetObjectFactory()),
         "Sprite Definitions", spriteImage},
        {std::make_unique<HLXTreeObjectItem>(tree, m_sprite), "Walker Sprite", spriteImage},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The key has no node and serves the search only. Label and pictures are read from the
        // item found, and the expanded picture must equal the normal one.
        MJStructuredTreeControlItem* item = Find(*c.key);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.label, tree->GetItemText(item->GetNode()));
        EXPECT_EQ(c.image, item->GetImage());
        EXPECT_EQ(c.image, item->GetExpandedImage());
    }
    // The object events' pictures follow every instance event's.
    EXPECT_GT(tree->GetObjectEventImage(m_sprite, 0), tree->GetInstanceEventImage(m_sprite, 0));
}

TEST_F(HLXTreeObjectItemsTest, ButtonStatesShowTheMaskOnlyWithoutTheAutomaticMask)
{
    Tree()->SetMode(HLXTreeControl::DefinitionsTree);
    EXPECT_EQ("Normal, Over, Down", Dump(ObjectNode(m_button)));
    MJAutoPtr2<ZANButtonObjectProperties> properties(new ZANButtonObjectProperties);
    properties->m_autoMask = false;
    // The properties are set without a command, so the tree is told nothing and needs the Rebuild
    // below. Before it the button shows three states, after it the Mask comes fourth.
    m_button->SetProperties(properties, nullptr);
    Tree()->Rebuild(true);
    EXPECT_EQ("Normal, Over, Down, Mask", Dump(ObjectNode(m_button)));
}

TEST_F(HLXTreeObjectItemsTest, TypeGroupsSortedDefinitionsInProjectOrderEmptyGroupsRemoved)
{
    Tree()->SetMode(HLXTreeControl::DefinitionsTree);
    const MJTreeItem shapes =
        Node(HLXTreeObjectTypeItem(Tree(), &Movie(), &m_boxShape->GetObjectFactory()));
    EXPECT_EQ("Zed Shape, Box Shape", Dump(shapes));
    // The project's order, whichever way round the definitions were made.
    Movie().RemoveObject(Movie().FindObjectIndex(m_boxShape.Get()), nullptr);
    Movie().InsertObject(MJAutoInterface2<ZANObject>(m_boxShape), 0, nullptr);
    Tree()->Rebuild(true);
    // The handle from before the rebuild is used again, so the rebuild has to keep the node of a
    // group that is still there and merely reorder its children.
    EXPECT_EQ("Box Shape, Zed Shape", Dump(shapes));

    // The button's last definition goes through the undo list: its group goes.
    ZANUndoList& undo = Movie().GetUndoList();
    // Takes an instance and its definition out in one command, the instance first, so the
    // definition has no use in the scene when it goes. One undo brings both back. The instance is
    // looked for in the first scene only.
    auto removeWithInstance = [&](const MJAutoInterface2<ZANObjectInstance>& instance,
                                  const MJAutoInterface2<ZANObject>& object)
    {
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        MJEditor::MJCommand* command = undo.StartCommand(holder);
        SceneTimeline(0)->RemoveObjectInstance(SceneTimeline(0)->FindObjectInstance(instance.Get()),
                                               command);
        Movie().RemoveObject(Movie().FindObjectIndex(object.Get()), command);
        undo.CommitCommand(command);
    };
    // Knob Button was the one definition of its type, so its group goes with it. The edit runs
    // under a command, and the tree therefore follows without a rebuild.
    removeWithInstance(m_knob, m_button);
    EXPECT_EQ("Fixture (Shape Definitions (Box Shape, Zed Shape), Sprite Definitions (Walker "
              "Sprite (Arm, Leg)))",
              Dump());
    undo.UndoCommand();
    EXPECT_NE(0u, ObjectNode(m_button));

    // Without definitions that carry actions, " Actions " shows a bare
    // "Definitions".
    Tree()->SetMode(HLXTreeControl::ActionsTree);
    // Walker Sprite was the one definition with actions. Without it the Definitions node stays,
    // since it belongs to the movie, but has nothing below it.
    removeWithInstance(m_walker, m_sprite);
    const MJTreeItem node = Node(HLXTreeDefinitionsItem(Tree(), &Movie()));
    ASSERT_NE(0u, node);
    EXPECT_EQ(0u, Tree()->GetNextItem(node, MJTVGN::Child));
}

TEST_F(HLXTreeObjectItemsTest, InstanceNodesAndTheStageSelectEachOther)
{
    Tree()->SetMode(HLXTreeControl::ScenesTree);
    ZANTimeline::InstanceSelection& stage = SceneTimeline(0)->GetObjectInstanceSelection();
    // A node selects its instance; another replaces it, Ctrl adds one.
    Click(InstanceNode(m_knob));
    EXPECT_EQ("Knob", Names(stage));
    Click(InstanceNode(m_box));
    EXPECT_EQ("Box", Names(stage));
    Click(InstanceNode(m_walker), MJVK::Control);
    EXPECT_EQ("Walker Box", Names(stage));
    EXPECT_TRUE(Tree()->IsSelectedItem(InstanceNode(m_box)));
    // The number tells what kind of item is selected: instances give 3 here, and in other tests
    // definitions give 2 and actions 5.
    EXPECT_EQ(3, Tree()->GetSelectionKind());

    // The stage's own change selects the nodes.
    stage.Select(m_knob.Get(), false, true);
    EXPECT_TRUE(Tree()->IsSelectedItem(InstanceNode(m_knob)));
    EXPECT_FALSE(Tree()->IsSelectedItem(InstanceNode(m_box)));
    EXPECT_EQ(1, Tree()->GetSelectionCount());

    // An instance without a node in " Actions " brings " Scenes " back.
    Organiser()->SelectTab(HLXDockingTreeWnd::ActionsTab);
    stage.Select(m_walker.Get(), false, true);
    EXPECT_EQ(HLXDockingTreeWnd::ScenesTab, Organiser()->GetSelectedTab());
    EXPECT_TRUE(Tree()->IsSelectedItem(InstanceNode(m_walker)));
    EXPECT_EQ("Walker", Names(stage));
}

TEST_F(HLXTreeObjectItemsTest, ClickingASelectedInstanceMakesItsSceneCurrent)
{
    Tree()->SetMode(HLXTreeControl::ScenesTree);
    ASSERT_EQ("Scene 1", FirstScene());
    // Selected by the click, the instance of the other scene makes it current.
    Click(InstanceNode(m_title));
    EXPECT_EQ("Credits", FirstScene());
    EXPECT_EQ(1, Movie().GetSceneSelection().GetTotalItems());

    // Makes Scene 1 current again without touching the instance selection of Credits. Each
    // timeline keeps its own, so Title is still selected and the Ctrl click below takes it out.
    Tree()->ShowTimeline(SceneTimeline(0));
    ASSERT_EQ("Scene 1", FirstScene());
    // Ctrl takes it out of the selection: only that happens.
    Click(InstanceNode(m_title), MJVK::Control);
    EXPECT_EQ("", Names(SceneTimeline(1)->GetObjectInstanceSelection()));
    EXPECT_EQ("Scene 1", FirstScene());
}

TEST_F(HLXTreeObjectItemsTest, ScenesHasNoEventsAndNoInsertHandler)
{
    Tree()->SetMode(HLXTreeControl::ScenesTree);
    EXPECT_FALSE(Tree()->ShowsActions());
    // The Box has an event handler in the movie all the time. The mode alone decides whether the
    // node has a child for it, as the same check after the change to Universal shows.
    EXPECT_EQ(0u, Tree()->GetNextItem(InstanceNode(m_box), MJTVGN::Child));
    Tree()->SetMode(HLXTreeControl::UniversalTree);
    EXPECT_TRUE(Tree()->ShowsActions());
    EXPECT_NE(0u, Tree()->GetNextItem(InstanceNode(m_box), MJTVGN::Child));
}

TEST_F(HLXTreeObjectItemsTest, RenamingAnInstanceOrADefinitionIsOneUndoableStep)
{
    Tree()->SetMode(HLXTreeControl::UniversalTree);
    ZANUndoList& undo = Movie().GetUndoList();
    struct Case
    {
        MJStructuredTreeControlItem* item;
        const char* command;
        std::string before;
    };
    // The items are looked up once, before any rename. They stay usable through rename, undo and
    // redo because the tree keeps an item in place and changes its label.
    const Case cases[] = {
        {Find(HLXTreeObjectInstanceItem(Tree(), m_knob)), "Rename Object", "Knob"},
        {Find(HLXTreeObjectItem(Tree(), m_zed)), "Rename Definition", "Zed Shape"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        ASSERT_NE(nullptr, c.item);
        ASSERT_TRUE(c.item->CanRename());
        const MJTreeItem node = c.item->GetNode();
        // Counted anew for each row, since the redone rename of the row before is still in the
        // list.
        const int commands = undo.GetTotalCommands();
        c.item->Rename("Renamed");
        EXPECT_EQ(commands + 1, undo.GetTotalCommands());
        EXPECT_EQ(c.command, LastCommand());
        EXPECT_EQ("Renamed", Tree()->GetItemText(node));
        // Undo and redo are read back through the same node handle, so the node itself has to
        // survive both.
        undo.UndoCommand();
        EXPECT_EQ(c.before, Tree()->GetItemText(node));
        undo.RedoCommand();
        EXPECT_EQ("Renamed", Tree()->GetItemText(node));
    }
}

TEST_F(HLXTreeObjectItemsTest, DefinitionNodesSelectTheirDefinitions)
{
    Tree()->SetMode(HLXTreeControl::DefinitionsTree);
    ZANFile::ObjectSelection& selection = Movie().GetObjectSelection();
    Click(ObjectNode(m_zed));
    ASSERT_EQ(1, selection.GetTotalItems());
    EXPECT_EQ(m_zed.Get(), selection.GetItem(0).Get());
    EXPECT_EQ(2, Tree()->GetSelectionKind());
    // A definition selected elsewhere is pruned when another node is clicked.
    selection.Select(m_button.Get(), true, false);
    Click(ObjectNode(m_boxShape));
    ASSERT_EQ(1, selection.GetTotalItems());
    EXPECT_EQ(m_boxShape.Get(), selection.GetItem(0).Get());
    // Dropping a selected definition on a sprite: move, or copy with Ctrl.
    auto* sprite = Find(HLXTreeObjectItem(Tree(), m_sprite));
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(1u, sprite->CanDrop(MJMouseButton::Left, 0));
    EXPECT_EQ(2u, sprite->CanDrop(MJMouseButton::Left, MJMouseKeys::Control));
}

TEST_F(HLXTreeObjectItemsTest, DraggingActionsStartsNothingForAMixedSelection)
{
    Tree()->SetMode(HLXTreeControl::UniversalTree);
    std::vector<MJAutoInterface2<ZANAction>> actions;
    MJStructuredTreeControlItem* action = Find(HLXTreeActionItem(Tree(), FrameAction()));
    ASSERT_NE(nullptr, action);
    Options()->SetActionsInMainView(false);
    ASSERT_TRUE(Tree()->SelectItem(action->GetNode(), false));
    // Fills the vector and returns true when the selection consists of actions alone.
    EXPECT_TRUE(HLXTreeActionItem::GetSelectedActions(Tree(), actions));
    ASSERT_EQ(1u, actions.size());
    EXPECT_EQ(FrameAction().Get(), actions[0].Get());
    EXPECT_EQ(5, Tree()->GetSelectionKind());

    // With a frame node selected no drag starts.
    const MJTreeItem frame = Node(HLXTreeFrameItem(Tree(), SceneTimeline(0)->GetFrame(0)));
    // The false keeps what is selected, so the action and the frame are now selected together.
    ASSERT_TRUE(Tree()->SelectItem(frame, false));
    EXPECT_FALSE(HLXTreeActionItem::GetSelectedActions(Tree(), actions));
    // The vector still held the action from the first call. A refusal has to empty it, or a caller
    // that looks at the vector alone would drag a stale action.
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(action->BeginDrag(MJMouseButton::Left));
}

TEST_F(HLXTreeObjectItemsTest, DoubleClickingAnActionHonoursTheActionViewOption)
{
    Tree()->SetMode(HLXTreeControl::UniversalTree);
    MJStructuredTreeControlItem* action = Find(HLXTreeActionItem(Tree(), FrameAction()));
    ASSERT_NE(nullptr, action);
    // With the option off the double click must leave the action view empty. It runs first, as the
    // view would otherwise already show the frame's actions and the check would prove nothing.
    Options()->SetActionsInActionView(false);
    action->OnDoubleClick(0);
    EXPECT_EQ(IZANActionView::NoActions, ActionView().GetActionType());
    Options()->SetActionsInActionView(true);
    action->OnDoubleClick(0);
    EXPECT_EQ(IZANActionView::FrameActions, ActionView().GetActionType());
    EXPECT_EQ(SceneTimeline(0)->GetFrame(0).Get(), ActionView().GetFrame().Get());
}

TEST_F(HLXTreeObjectItemsTest, TheActionViewOrTheOrganiserShowsTheActionsByTheOptions)
{
    struct Case
    {
        bool inActionView;
        bool inMainView;
        int startTab;
        bool inTree;
        int tab;
    };
    // The action view is preferred whenever its option is on. With the main view alone the
    // organiser takes over: from Scenes it has to change to Actions, while Universal already shows
    // actions and stays. With both off the action view shows them after all, so that a request is
    // never lost.
    const Case cases[] = {
        {true, true, HLXDockingTreeWnd::ScenesTab, false, HLXDockingTreeWnd::ScenesTab},
        {false, true, HLXDockingTreeWnd::ScenesTab, true, HLXDockingTreeWnd::ActionsTab},
        {false, true, HLXDockingTreeWnd::UniversalTab, true, HLXDockingTreeWnd::UniversalTab},
        {false, false, HLXDockingTreeWnd::ScenesTab, false, HLXDockingTreeWnd::ScenesTab},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inActionView << c.inMainView << c.startTab);
        Options()->SetActionsInActionView(c.inActionView);
        Options()->SetActionsInMainView(c.inMainView);
        enum Owner
        {
            FrameOwner,
            InstanceOwner,
            DefinitionOwner
        };
        for (Owner owner : {FrameOwner, InstanceOwner, DefinitionOwner})
        {
            SCOPED_TRACE(owner);
            // The round before may have changed the tab, filled the action view and selected a
            // node, so all three are put back before the next owner is tried.
            Organiser()->SelectTab(c.startTab);
            ActionView().SetNoActions();
            Tree()->DeselectAllItems();
            MJTreeItem expected = 0;
            IZANActionView::ActionType type = IZANActionView::NoActions;
            switch (owner)
            {
            case FrameOwner:
                ActionView().SetFrameActions(SceneTimeline(0)->GetFrame(0));
                // The node is looked up after the call because the call may change the tab. In
                // Scenes a frame has no node, so an earlier search would return 0. In the rows
                // where the tree is not used the result is not looked at.
                expected = Node(HLXTreeFrameItem(Tree(), SceneTimeline(0)->GetFrame(0)));
                type = IZANActionView::FrameActions;
                break;
            case InstanceOwner:
                ActionView().SetInstanceEventActions(m_box);
                expected = InstanceNode(m_box);
                type = IZANActionView::InstanceEventActions;
                break;
            case DefinitionOwner:
                ActionView().SetObjectEventActions(MJAutoInterface2<ZANObject>(m_sprite));
                expected = ObjectNode(m_sprite);
                type = IZANActionView::ObjectEventActions;
                break;
            }
            EXPECT_EQ(c.tab, Organiser()->GetSelectedTab());
            // When the organiser takes the actions the action view has to stay empty; they are not
            // shown in both places.
            EXPECT_EQ(c.inTree ? IZANActionView::NoActions : type, ActionView().GetActionType());
            if (c.inTree)
            {
                ASSERT_NE(0u, expected);
                EXPECT_TRUE(Tree()->IsSelectedItem(expected));
                EXPECT_EQ(1, Tree()->GetSelectionCount());
            }
        }
    }
    // The last row leaves the action view on the sprite. It is emptied here, before TearDown lets
    // go of the fixture's objects.
    ActionView().SetNoActions();
}

namespace
{
class HLXBasicViewTest : public HLXTreeObjectItemsTest
{
protected:
    // Makes SetUp start the app with ViewFrame and with the edition's stage and timeline page.
    // View() depends on it, since its cast throws for any other document view.
    bool EditionView() const override { return true; }
    HLXBasicView& View() { return dynamic_cast<HLXBasicView&>(*Frame().GetActiveView()); }
    std::string Caption() { return static_cast<const char*>(View().GetCaption()); }
    std::string BarText() { return static_cast<const char*>(View().GetCommandBar().GetText()); }
    bool Shown(unsigned id)
    {
        // A control that does not exist and one that is hidden both count as not shown.
        MJWnd* control = View().GetCommandBar().GetDlgItem(id);
        return control != nullptr && control->IsWindowVisible();
    }
    std::vector<std::string> Entries()
    {
        std::vector<std::string> entries;
        // Reads the entries in the order of the list box, so the sorting can be checked. The text
        // comes back in a std::string whose address travels with the message; there is no buffer
        // of fixed length.
        MJWnd* list = View().GetCommandBar().GetDlgItem(HLXObjectCommandControl::ms_usages_id);
        const int count = static_cast<int>(list->SendMessage(MJCB::GetCount));
        for (int i = 0; i < count; ++i)
        {
            std::string text;
            list->SendMessage(MJCB::GetLBText, static_cast<std::uintptr_t>(i),
                              reinterpret_cast<std::intptr_t>(&text));
            entries.push_back(text);
        }
        return entries;
    }
    void SelectDefinitions(std::vector<ZANObject*> objects)
    {
        ZANFile::ObjectSelection& selection = Movie().GetObjectSelection();
        // Starts from nothing and then adds one by one, so an empty list leaves no definition
        // selected and two objects give a true multiple selection.
        selection.UnselectAll();
        for (ZANObject* object : objects)
            selection.Select(object, true, false);
    }
};
} // namespace

TEST_F(HLXBasicViewTest, TheCaptionNamesWhatEachModeShows)
{
    EXPECT_EQ("Scene: Scene 1", Caption());
    // False in the second place replaces the selection, so Credits is the one scene selected and
    // the caption has just one name to show.
    Movie().GetSceneSelection().Select(Movie().GetScene(1).Get(), false, true);
    EXPECT_EQ("Scene: Credits", Caption());

    View().SetMode(HLXBasicView::DefinitionMode);
    SelectDefinitions({m_zed.Get()});
    EXPECT_EQ("Definition: Zed Shape", Caption());
    // A rename, as the Organiser makes it, shows at once and undone too.
    {
        ZANUndoList& undo = Movie().GetUndoList();
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        MJEditor::MJCommand* command = undo.StartCommand(holder);
        Movie().ChangeObjectName(m_zed, "Banner", command);
        undo.CommitCommand(command);
        EXPECT_EQ("Definition: Banner", Caption());
        undo.UndoCommand();
        EXPECT_EQ("Definition: Zed Shape", Caption());
    }
    SelectDefinitions({m_zed.Get(), m_boxShape.Get()});
    EXPECT_EQ("Definition: <multiple>", Caption());
    // With two definitions there is no single one to edit, so the view drops its edit control and
    // the bar shows the text it has for no definition at all.
    EXPECT_EQ(nullptr, View().GetObjectEditControl());
    EXPECT_EQ("No object definition selected", BarText());
    SelectDefinitions({});
    EXPECT_EQ("Definition: <none>", Caption());

    // An action removed by undo leaves the action mode empty.
    ZANUndoList& undo = Movie().GetUndoList();
    MJAutoInterface2<ZANAction> added(new Action(4, "x"));
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    // Inserted at index 1, behind "stop a", and under a command, so that the undo below can take
    // it out again.
    SceneTimeline(0)->GetFrame(0)->GetActionList().InsertAction(added, 1, command);
    undo.CommitCommand(command);
    View().SetAction(added, 0);
    EXPECT_EQ("Action: Play x", Caption());
    EXPECT_EQ(HLXBasicView::ActionMode, View().GetMode());
    undo.UndoCommand();
    // The test still holds the action, so it exists after the undo. The view has to let go of it
    // because it left the movie, and stays in the action mode with nothing to show.
    EXPECT_EQ("Action: <none>", Caption());
    EXPECT_FALSE(View().GetAction());
}

TEST_F(HLXBasicViewTest, TheCommandBarListsTheDefinitionsUses)
{
    // A face on the button's Over state.
    Place(m_button->GetTimeline(ZANButtonObject::Over), m_boxShape, "Face");
    View().SetMode(HLXBasicView::DefinitionMode);
    struct Case
    {
        ZANObject* object;
        std::string text;
        bool button;
        bool list;
        std::vector<std::string> entries;
    };
    // The number of uses decides what the bar shows: none gives a text, one gives the return
    // button alone, and several give the list. Box Shape has five uses, listed by name and not in
    // the order they were made, which was Box, Leg, Arm, Title, Face.
    const Case cases[] = {
        {m_zed.Get(), "Object Definition 'Zed Shape' is not used", false, false, {}},
        {m_button.Get(), "", true, false, {}},
        {m_boxShape.Get(),
         "Return To Timeline",
         false,
         true,
         {"Arm in Walker Sprite", "Box in Scene 1", "Face in Knob Button:Over",
          "Leg in Walker Sprite", "Title in Credits"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        SelectDefinitions({c.object});
        EXPECT_EQ(c.text, BarText());
        EXPECT_EQ(c.button, Shown(HLXObjectCommandControl::ms_return_id));
        EXPECT_EQ(c.list, Shown(HLXObjectCommandControl::ms_usages_id));
        if (c.list)
        {
            EXPECT_EQ(c.entries, Entries());
        }
    }

    // The sorted list's first entry reaches the sprite's Arm through its
    // item data, and the view shows the sprite.
    MJWnd* list = View().GetCommandBar().GetDlgItem(HLXObjectCommandControl::ms_usages_id);
    // Setting the selection by message does not notify the parent, so the change is announced by
    // hand: the code in the high word, the id of the list in the low word and the handle of the
    // list behind them.
    list->SendMessage(MJCB::SetCurSel, 0);
    View().GetCommandBar().SendMessage(
        MJMsg::Command, (MJCBN::SelChange << 16) | HLXObjectCommandControl::ms_usages_id,
        static_cast<std::intptr_t>(list->GetHandle()));
    // Arm stands first in the sorted list although Box was placed first, so the entry must carry
    // its own link to the use and cannot rely on its position. Going there selects the sprite that
    // contains Arm as the definition shown.
    EXPECT_EQ("Arm", Names(m_sprite->GetObjectTimeline()->GetObjectInstanceSelection()));
    ASSERT_EQ(1, Movie().GetObjectSelection().GetTotalItems());
    EXPECT_EQ(m_sprite.Get(), Movie().GetObjectSelection().GetItem(0).Get());

    // The button's one use: Return To Timeline selects it in scene 1.
    SelectDefinitions({m_button.Get()});
    // Knob stands in a scene, so going to it leaves the definition mode, unlike Arm, whose
    // timeline belongs to a definition.
    View().GetCommandBar().GoToUsage(0);
    EXPECT_EQ(HLXBasicView::SceneMode, View().GetMode());
    EXPECT_EQ("Scene: Scene 1", Caption());
    EXPECT_EQ("Knob", Names(SceneTimeline(0)->GetObjectInstanceSelection()));
}

TEST_F(HLXBasicViewTest, RepeatedModesAndActionsRebuildNothing)
{
    // The counter is compared with its value from before, as building the view has already updated
    // the content some times.
    const int updates = View().GetTotalContentUpdates();
    const int tab = Organiser()->GetSelectedTab();
    View().SetMode(HLXBasicView::SceneMode);
    EXPECT_EQ(updates, View().GetTotalContentUpdates());
    EXPECT_EQ(tab, Organiser()->GetSelectedTab());
    View().SetAction(FrameAction(), 0);
    // The same action with the same context mode is asked for twice and counts once. Changing the
    // context mode from 0 to 1 makes it a new request, which gives the second update.
    View().SetAction(FrameAction(), 0);
    EXPECT_EQ(updates + 1, View().GetTotalContentUpdates());
    EXPECT_EQ(0, View().GetContextMode());
    View().SetAction(FrameAction(), 1);
    EXPECT_EQ(updates + 2, View().GetTotalContentUpdates());
    EXPECT_EQ(1, View().GetContextMode());

    // A zero size lays nothing out.
    const MJDrawRect caption = View().GetCaptionArea();
    // An empty area would make the comparison below worthless, so the view must have been laid out
    // once. A size of zero then has to leave that layout as it was.
    ASSERT_FALSE(caption.IsEmpty());
    View().MoveWindow(MJDrawRect(0, 0, 0, 0), true);
    EXPECT_EQ(caption, View().GetCaptionArea());
}

TEST_F(HLXBasicViewTest, LoadingDetachesAndReattachesWithTheFirstSceneAlone)
{
    // The second scene is shown first, so that the return to the first scene after loading can be
    // told from a view that simply kept its scene.
    Movie().GetSceneSelection().Select(Movie().GetScene(1).Get(), false, true);
    ASSERT_EQ(SceneTimeline(1), View().GetTimelineFrameView()->GetTimeline());
    auto send = [&](int stage)
    {
        MJEditor::MJUpdateHintList hints;
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(new ZANFileLoadingUpdateHint(&Movie(), stage));
        hints.AddHint(hint);
        Movie().SendHintsToObservers(hints);
    };
    send(ZANFileLoadingUpdateHint::LoadingStarted);
    // While the movie loads the view must not hold a timeline, since the scenes it points to may
    // be replaced.
    EXPECT_EQ(nullptr, View().GetTimelineFrameView()->GetTimeline());
    send(ZANFileLoadingUpdateHint::LoadingFinished);
    EXPECT_EQ(SceneTimeline(0), View().GetTimelineFrameView()->GetTimeline());
    ASSERT_EQ(1, Movie().GetSceneSelection().GetTotalItems());
    EXPECT_EQ("Scene 1", FirstScene());
}

TEST_F(HLXBasicViewTest, TheOrganiserDrivesTheViewAndTheActiveTargetNeverNamesADeletedControl)
{
    Options()->SetActionsInMainView(true);
    Organiser()->SelectTab(HLXDockingTreeWnd::DefinitionsTab);
    // The tab has put the tree in the Definitions mode, where the sprite has a node. The click
    // goes from the tree to the movie's selection and from there to the view, which then makes the
    // edit control for the sprite.
    Click(ObjectNode(m_sprite));
    EXPECT_EQ(HLXBasicView::DefinitionMode, View().GetMode());
    EXPECT_EQ("Definition: Walker Sprite", Caption());
    ASSERT_NE(nullptr, View().GetObjectEditControl());
    // The sprite's node is the current one, and its instances are followed.
    EXPECT_EQ(Tree()->GetCurrentItem(), Find(HLXTreeObjectItem(Tree(), m_sprite)));

    // An action node shows the action's page.
    Organiser()->SelectTab(HLXDockingTreeWnd::UniversalTab);
    Click(Node(HLXTreeActionItem(Tree(), FrameAction())));
    EXPECT_EQ(HLXBasicView::ActionMode, View().GetMode());
    EXPECT_EQ("Action: stop a", Caption());
    EXPECT_EQ(nullptr, View().GetObjectEditControl());
    // The sprite's edit control went away with the change of mode. What may remain active is
    // either nothing or the control of the action; a pointer to the old one would send commands to
    // a deleted object.
    MJUINotificationTarget* active = View().GetActiveChildTarget();
    EXPECT_TRUE(active == nullptr ||
                active == dynamic_cast<MJUINotificationTarget*>(View().GetActionEditControl()));

    // A scene node brings the stage back.
    Click(Node(HLXTreeSceneItem(Tree(), Movie().GetScene(1))));
    EXPECT_EQ(HLXBasicView::SceneMode, View().GetMode());
    EXPECT_EQ("Scene: Credits", Caption());
    // The view's pointer is turned into its notification base before the comparison, because the
    // address of that base need not be that of the object itself.
    EXPECT_EQ(static_cast<MJUINotificationTarget*>(View().GetTimelineFrameView()),
              View().GetActiveChildTarget());
}

// " Scenes " and " Object Definitions " chosen put the movie's window in
// their mode; the other tabs leave it alone, and so does the program
// showing " Scenes " itself (a new button's editor stays open).
TEST_F(HLXBasicViewTest, TheScenesAndDefinitionsTabsSetTheViewsMode)
{
    // The steps build on each other. Actions, Galleries and Universal are tried while the view is
    // in the definition mode, and Actions once more in the scene mode, so leaving the view alone
    // is shown from both sides.
    const struct
    {
        int tab;
        int mode;
    } steps[] = {{HLXDockingTreeWnd::DefinitionsTab, HLXBasicView::DefinitionMode},
                 {HLXDockingTreeWnd::ScenesTab, HLXBasicView::SceneMode},
                 {HLXDockingTreeWnd::DefinitionsTab, HLXBasicView::DefinitionMode},
                 {HLXDockingTreeWnd::ActionsTab, HLXBasicView::DefinitionMode},
                 {HLXDockingTreeWnd::GalleriesTab, HLXBasicView::DefinitionMode},
                 {HLXDockingTreeWnd::UniversalTab, HLXBasicView::DefinitionMode},
                 {HLXDockingTreeWnd::ScenesTab, HLXBasicView::SceneMode},
                 {HLXDockingTreeWnd::ActionsTab, HLXBasicView::SceneMode}};
    for (const auto& step : steps)
    {
        Organiser()->SelectTab(step.tab);
        EXPECT_EQ(step.tab, Organiser()->GetSelectedTab());
        EXPECT_EQ(step.mode, View().GetMode()) << "tab " << step.tab;
    }
    // The steps ended on Actions with the view in the scene mode. The view is put in the other
    // mode so that a change caused by ShowScenesTab or by the update after it would show.
    View().SetMode(HLXBasicView::DefinitionMode);
    Organiser()->ShowScenesTab();
    Organiser()->Update();
    EXPECT_EQ(HLXDockingTreeWnd::ScenesTab, Organiser()->GetSelectedTab());
    EXPECT_EQ(HLXBasicView::DefinitionMode, View().GetMode());
}

// The highlighted instance node stays on the instance the stage selects
// when another instance comes in above it, and moves to a new instance the
// stage selects.
TEST_F(HLXBasicViewTest, TheSelectedInstanceNodeFollowsTheStageAsInstancesCome)
{
    Organiser()->SelectTab(HLXDockingTreeWnd::ScenesTab);
    ZANTimeline* scene = SceneTimeline(0);
    ZANTimeline::InstanceSelection& stage = scene->GetObjectInstanceSelection();
    stage.Select(m_box.Get(), false, true);
    ASSERT_TRUE(Tree()->IsSelectedItem(InstanceNode(m_box)));
    // Appends an instance of Zed Shape under a command of its own, as an editing tool does, so the
    // movie sends hints and the tree gains a node above those it has.
    auto insertOnTop = [&](const char* name)
    {
        MJAutoInterface2<ZANObjectInstance> made(new ZANObjectInstance);
        made->SetObject(MJAutoInterface2<ZANObject>(m_zed));
        made->SetInstanceName(name, nullptr);
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        MJEditor::MJCommand* command = Movie().GetUndoList().StartCommand(holder);
        scene->InsertObjectInstance(made, scene->GetTotalObjectInstances(), command);
        Movie().GetUndoList().CommitCommand(command);
        return made;
    };
    MJAutoInterface2<ZANObjectInstance> first = insertOnTop("Zed");
    // The new node pushes the Box down by one. Had the highlight stayed with the position, it
    // would now be on another instance.
    EXPECT_TRUE(Tree()->IsSelectedItem(InstanceNode(m_box)));
    EXPECT_EQ(1, Tree()->GetSelectionCount());
    EXPECT_EQ("Box", Names(stage));

    // Made and selected alone, as a new shape is.
    MJAutoInterface2<ZANObjectInstance> second = insertOnTop("Zed 2");
    stage.Select(second.Get(), false, true);
    EXPECT_TRUE(Tree()->IsSelectedItem(InstanceNode(second)));
    EXPECT_EQ(1, Tree()->GetSelectionCount());
}

// A button's state chosen in its editor moves the timeline the Organiser
// follows: an instance selected in that state selects its node.
TEST_F(HLXBasicViewTest, TheOrganiserFollowsTheButtonsCurrentState)
{
    // Placed without a command, so the tree hears nothing of it, and therefore done before the tab
    // is chosen, which fills the tree.
    MJAutoInterface2<ZANObjectInstance> face =
        Place(m_button->GetTimeline(ZANButtonObject::Over), m_boxShape, "Face");
    Organiser()->SelectTab(HLXDockingTreeWnd::DefinitionsTab);
    SelectDefinitions({m_button.Get()});
    ASSERT_EQ(HLXBasicView::DefinitionMode, View().GetMode());
    EXPECT_EQ(Tree()->GetCurrentItem(), Find(HLXTreeObjectItem(Tree(), m_button)));
    ASSERT_NE(0u, InstanceNode(face));

    // Moves the timeline the organiser listens to from Normal to Over. Without this the selection
    // made next would happen on a timeline nobody follows.
    m_button->SetCurrentState(ZANButtonObject::Over);
    m_button->GetTimeline(ZANButtonObject::Over)
        ->GetObjectInstanceSelection()
        .Select(face.Get(), false, true);
    EXPECT_TRUE(Tree()->IsSelectedItem(InstanceNode(face)));
    EXPECT_EQ(1, Tree()->GetSelectionCount());
    m_button->SetCurrentState(ZANButtonObject::Normal);
    // Normal is current again, so clearing the selection of Over must not reach the tree, and the
    // node stays selected.
    m_button->GetTimeline(ZANButtonObject::Over)->GetObjectInstanceSelection().UnselectAll();
    EXPECT_TRUE(Tree()->IsSelectedItem(InstanceNode(face))) << "no longer followed";
}

TEST_F(HLXBasicViewTest, TheSelectedActionNodeAndTheViewAgreeAsActionsComeAndGo)
{
    Organiser()->SelectTab(HLXDockingTreeWnd::ActionsTab);
    Click(Node(HLXTreeActionItem(Tree(), FrameAction())));
    ASSERT_EQ("Action: stop a", Caption());
    const MJTreeItem node = Tree()->GetSelectedItem();

    // The list goes through these states: a, then x a, then x a z; the undos bring back x a and a,
    // and the redo gives x a once more. The expected captions follow from the place of the
    // selected node in this sequence.
    ZANActionList& list = SceneTimeline(0)->GetFrame(0)->GetActionList();
    auto add = [&](MJAutoInterface2<ZANAction> action, int index)
    {
        ZANUndoList& undo = Movie().GetUndoList();
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        MJEditor::MJCommand* command = undo.StartCommand(holder);
        list.InsertAction(action, index, command);
        undo.CommitCommand(command);
        // Tree and view settle through messages, so they are pumped before anything is checked.
        Pump();
    };
    // Added in front of the selected action, as the Actions window adds one:
    // the selected node now stands for the new action, and the view follows.
    MJAutoInterface2<ZANAction> added(new Action(4, "x"));
    add(added, 0);
    ASSERT_EQ(1, Tree()->GetSelectionCount());
    // The same handle stands for another action now: nodes are matched to the list by place, so
    // the first node took over the action that came in front.
    EXPECT_EQ(node, Tree()->GetSelectedItem());
    EXPECT_EQ(Find(HLXTreeActionItem(Tree(), added)), Tree()->GetSelectedItemObject());
    EXPECT_EQ(HLXBasicView::ActionMode, View().GetMode());
    EXPECT_EQ("Action: Play x", Caption());
    EXPECT_EQ(added.Get(), View().GetAction().Get());

    // Added behind it: the selected node keeps its action and the view its page.
    add(MJAutoInterface2<ZANAction>(new Action(0, "z")), 2);
    EXPECT_EQ(Find(HLXTreeActionItem(Tree(), added)), Tree()->GetSelectedItemObject());
    EXPECT_EQ("Action: Play x", Caption());

    // Undone, the action behind goes without touching the selection; the
    // selected one goes with its node's selection, as the view empties.
    ZANUndoList& undo = Movie().GetUndoList();
    undo.UndoCommand();
    Pump();
    EXPECT_EQ(Find(HLXTreeActionItem(Tree(), added)), Tree()->GetSelectedItemObject());
    EXPECT_EQ("Action: Play x", Caption());
    undo.UndoCommand();
    Pump();
    EXPECT_EQ(0, Tree()->GetSelectionCount());
    EXPECT_EQ("Action: <none>", Caption());
    // The node left behind, clicked, shows its action.
    Click(Node(HLXTreeActionItem(Tree(), FrameAction())));
    EXPECT_EQ("Action: stop a", Caption());

    // Redone in front of it, the new action is shown; with the one behind
    // selected instead, undoing keeps that one's node selected and shown.
    undo.RedoCommand();
    Pump();
    EXPECT_EQ(Find(HLXTreeActionItem(Tree(), added)), Tree()->GetSelectedItemObject());
    EXPECT_EQ("Action: Play x", Caption());
    // The added action is back at index 0, so the one wanted is fetched by index 1; FrameAction
    // would return the wrong one.
    Click(Node(HLXTreeActionItem(Tree(), list.GetAction(1))));
    ASSERT_EQ("Action: stop a", Caption());
    undo.UndoCommand();
    Pump();
    // The action in front goes away, and the highlight has to move up with "stop a" to its new
    // place and not vanish with the node it was on.
    ASSERT_EQ(1, Tree()->GetSelectionCount());
    EXPECT_EQ(Find(HLXTreeActionItem(Tree(), FrameAction())), Tree()->GetSelectedItemObject());
    EXPECT_EQ("Action: stop a", Caption());
}

namespace
{
using Drop = HLXTreeDropHandler;

// Drops on the Organiser's places and on the stage, over the fixture movie.
class HLXTreeDropHandlerTest : public HLXTreeObjectItemsTest
{
protected:
    bool EditionView() const override { return true; }

    // A drag's data: the live items, as the items' drags make it.
    template <typename Add, typename Item>
    static std::unique_ptr<ZANOleDataSource> Dragged(ZANOleDataSource::SelectionType type, Add add,
                                                     std::vector<Item> items)
    {
        // The type is set first, the items are added next and SelectionComplete comes last. The
        // adding method is passed as a member pointer, so one function serves all four kinds. The
        // caller must keep the returned source for as long as a data object made from it is in
        // use.
        auto source = std::make_unique<ZANOleDataSource>();
        source->SetSelectionType(type, true);
        for (auto& item : items)
            ((*source).*add)(item);
        source->SelectionComplete();
        return source;
    }
    std::unique_ptr<ZANOleDataSource> Scenes(std::vector<MJAutoInterface2<ZANScene>> scenes)
    {
        return Dragged(ZANOleDataSource::SelectionScenes, &ZANOleDataSource::AddScene, scenes);
    }
    std::unique_ptr<ZANOleDataSource> Definitions(std::vector<MJAutoInterface2<ZANObject>> items)
    {
        return Dragged(ZANOleDataSource::SelectionObjects, &ZANOleDataSource::AddObject, items);
    }
    std::unique_ptr<ZANOleDataSource>
    Instances(std::vector<MJAutoInterface2<ZANObjectInstance>> items)
    {
        return Dragged(ZANOleDataSource::SelectionInstances, &ZANOleDataSource::AddInstance, items);
    }
    std::unique_ptr<ZANOleDataSource> Actions(std::vector<MJAutoInterface2<ZANAction>> items)
    {
        return Dragged(ZANOleDataSource::SelectionActions, &ZANOleDataSource::AddAction, items);
    }
    // The actions of the Box's one event handler. At the start the list holds "Play b" alone, so
    // the end of the list is index 1.
    ZANActionList& ClickActions() { return m_box->GetEventHandler(0).GetActionList(); }
    std::string SceneNames()
    {
        std::string names;
        // The order is that of the movie and not of the selection, which is what a move of scenes
        // changes.
        for (int i = 0; i < Movie().GetTotalScenes(); ++i)
            names += (i ? " " : "") + std::string(Movie().GetScene(i)->GetSceneName());
        return names;
    }
    std::vector<std::string> SelectedLabels()
    {
        std::vector<MJStructuredTreeControlItem*> items;
        Tree()->GetSelectedItemObjects(items);
        std::vector<std::string> labels;
        for (MJStructuredTreeControlItem* item : items)
            labels.push_back(static_cast<const char*>(item->GetLabel()));
        return labels;
    }
    // Keys the next menu's loop reads: Down count times, then Return; no
    // Downs: Escape.
    static void ChooseInNextMenu(int downs)
    {
        // The menu runs its own loop and returns only when it closes, so the keys must be waiting
        // before it opens. One Down picks the first entry, "Move Here", two pick "Copy Here", and
        // none ends it with Escape.
        for (int i = 0; i < downs; ++i)
        {
            MJInput::KeyDown(MJVK::Down);
            MJInput::KeyUp(MJVK::Down);
        }
        const unsigned last = downs > 0 ? MJVK::Return : MJVK::Escape;
        MJInput::KeyDown(last);
        MJInput::KeyUp(last);
    }
};
} // namespace

// What each place accepts of each kind of data, without keys; effects and
// data that is not the program's are refused everywhere.
TEST_F(HLXTreeDropHandlerTest, CanDropByDataKindAndTargetKind)
{
    std::unique_ptr<ZANOleDataSource> scenes = Scenes({Movie().GetScene(1)});
    std::unique_ptr<ZANOleDataSource> definitions = Definitions({m_zed});
    std::unique_ptr<ZANOleDataSource> instances = Instances({m_title});
    std::unique_ptr<ZANOleDataSource> actions = Actions({FrameAction()});
    // Effects have a type of the program's own but no place here that takes them. The source below
    // has no data at all, so the two stand for different reasons to refuse.
    ZANOleDataSource effects;
    effects.SetSelectionType(ZANOleDataSource::SelectionEffects, false);
    effects.SelectionComplete();
    MJDataSource foreign;
    struct Case
    {
        const char* place;
        Drop target;
        std::vector<unsigned> effects; // scenes, definitions, instances, actions
    };
    // The numbers are drop effects: 1 copies, 2 moves, 4 makes an instance from a definition and 0
    // refuses. Title shows the rule of the owner: onto the timeline of Credits, where it lives, it
    // moves, and into the first scene or the sprite it is copied. In the same way the frame's
    // action moves within its own list and is copied to the handler's.
    const Case cases[] = {
        {"file", Drop(&Movie()), {2, 1, 0, 0}},
        {"scene", Drop(Movie().GetScene(0), false), {2, 4, 1, 0}},
        {"definition with a timeline", Drop(MJAutoInterface2<ZANObject>(m_sprite)), {2, 4, 1, 0}},
        {"definition without one", Drop(MJAutoInterface2<ZANObject>(m_zed)), {2, 1, 0, 0}},
        {"timeline", Drop(SceneTimeline(1), -1), {0, 4, 2, 0}},
        {"instance", Drop(m_box, false), {0, 4, 1, 0}},
        {"action", Drop(FrameAction(), false), {0, 0, 0, 2}},
        {"action list", Drop(&ClickActions(), -1), {0, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.place);
        std::vector<unsigned> got;
        for (ZANOleDataSource* source :
             {scenes.get(), definitions.get(), instances.get(), actions.get()})
            got.push_back(c.target.CanDrop(MJDataObject(*source), 0));
        EXPECT_EQ(got, c.effects);
        EXPECT_EQ(c.target.CanDrop(MJDataObject(effects), 0), 0u);
        EXPECT_EQ(c.target.CanDrop(MJDataObject(foreign), 0), 0u);
        // Dropping changes the handler, so it cannot be done on the constant row and a copy takes
        // the call. The refused drops must also leave no command behind, which the count after the
        // loop checks.
        Drop target = c.target;
        EXPECT_EQ(target.Drop(MJDataObject(effects), 0), 0u);
    }
    EXPECT_EQ(Movie().GetUndoList().GetTotalCommands(), 0);
}

// Within their owner items move and into another they are copied; Shift or
// Ctrl exchanges the two. The right button asks only at the drop.
TEST_F(HLXTreeDropHandlerTest, ChooseDropEffectByOwnerKeysAndTheRightButton)
{
    struct Case
    {
        bool same;
        unsigned keys;
        unsigned effect;
    };
    // Ctrl and Shift held together exchange the effect once and not twice: into another owner it
    // turns from 1 into 2. While nothing is asked, the right button changes nothing: the last row
    // gives 2 because of Ctrl, just as it would without the button.
    const Case cases[] = {
        {true, 0, 2},
        {true, MJDropKeys::Shift, 1},
        {true, MJDropKeys::Control, 1},
        {false, 0, 1},
        {false, MJDropKeys::Shift, 2},
        {false, MJDropKeys::Control | MJDropKeys::Shift, 2},
        {true, MJDropKeys::RButton, 2},
        {false, MJDropKeys::RButton | MJDropKeys::Control, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drop::ChooseDropEffect(c.same, c.keys, false), c.effect)
            << c.same << " " << c.keys;
    // Asked: "Move Here", "Copy Here", "Cancel" whatever the owner.
    ChooseInNextMenu(1);
    EXPECT_EQ(Drop::ChooseDropEffect(false, MJDropKeys::RButton, true), 2u);
    ChooseInNextMenu(2);
    EXPECT_EQ(Drop::ChooseDropEffect(true, MJDropKeys::RButton, true), 1u);
    ChooseInNextMenu(0);
    EXPECT_EQ(Drop::ChooseDropEffect(true, MJDropKeys::RButton, true), 0u);
}

// Where each place puts what is dropped; -1 means after the last; an
// instance node under a gallery turns its position the other way.
TEST_F(HLXTreeDropHandlerTest, TheIndexOfEachPlace)
{
    const Drop before(Movie().GetScene(1), false);
    const Drop after(Movie().GetScene(1), true);
    EXPECT_EQ(before.GetSceneIndex(), 1);
    EXPECT_EQ(after.GetSceneIndex(), 2);
    EXPECT_EQ(after.GetTimeline(), SceneTimeline(1));
    // A scene as a target also has a place for instances, behind its last one. Credits holds Title
    // alone, so that is index 1.
    EXPECT_EQ(after.GetInstanceIndex(), 1);
    const Drop sprite{MJAutoInterface2<ZANObject>(m_sprite)};
    EXPECT_EQ(sprite.GetSceneIndex(), -1);
    EXPECT_EQ(sprite.GetTimeline(), m_sprite->GetObjectTimeline());
    // The sprite holds Leg and Arm, so the next instance goes to 2. Zed Shape has no timeline to
    // put one in and answers -1.
    EXPECT_EQ(sprite.GetInstanceIndex(), 2);
    EXPECT_EQ(Drop(MJAutoInterface2<ZANObject>(m_zed)).GetInstanceIndex(), -1);
    EXPECT_EQ(Drop(SceneTimeline(0), -1).GetInstanceIndex(), 3);
    EXPECT_EQ(Drop(SceneTimeline(0), 1).GetInstanceIndex(), 1);
    // Knob has index 1. The tree lists the top-most first, so before its node means above it on
    // the stage, index 2, and after it means index 1. For scenes and actions the flag runs the
    // other way, as their nodes follow the order of their lists.
    EXPECT_EQ(Drop(m_knob, false).GetInstanceIndex(), 2);
    EXPECT_EQ(Drop(m_knob, true).GetInstanceIndex(), 1);
    EXPECT_EQ(Drop(FrameAction(), true).GetActionIndex(), 1);
    EXPECT_EQ(Drop(FrameAction(), false).GetActionIndex(), 0);
    EXPECT_EQ(Drop(&ClickActions(), -1).GetActionIndex(), 1);

    // The nodes: without a node of the tree dragged, a scene's instance
    // lands after it, a gallery's before it.
    Organiser()->SelectTab(HLXDockingTreeWnd::UniversalTab);
    auto* knob = dynamic_cast<HLXTreeItem*>(Find(HLXTreeObjectInstanceItem(Tree(), m_knob)));
    ASSERT_NE(knob, nullptr);
    // The argument is true at the drop itself and false while the drag only hovers, and the
    // position can differ between the two.
    EXPECT_EQ(knob->GetDropHandler(true)->GetInstanceIndex(), 2);
    Frame().NewGallery(1);
    ZANTimeline* gallery = Frame().GetCurrentGallery()->GetScene(0)->GetTimeline();
    MJAutoInterface2<ZANObjectInstance> kept = Place(gallery, m_boxShape, "Kept");
    // Place works without a command, so the gallery's new instance needs a rebuild to get its
    // node.
    Tree()->Rebuild(true);
    auto* node = dynamic_cast<HLXTreeItem*>(Find(HLXTreeObjectInstanceItem(Tree(), kept)));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetDropHandler(true)->GetInstanceIndex(), 0);
    EXPECT_EQ(node->GetDropHandler(false)->GetInstanceIndex(), 1) << "hovering: after";
}

// Each drop selects what was dropped and shows it: scenes reordered in one
// step, definitions becoming instances or copies, instances copied into
// another scene, actions moved to another list.
TEST_F(HLXTreeDropHandlerTest, DropsSelectAndShowWhatWasDropped)
{
    Organiser()->SelectTab(HLXDockingTreeWnd::UniversalTab);
    // Kept before the scenes are reordered. FrameAction looks in the first scene, which is Credits
    // after the first drop, and its frame has no action.
    const MJAutoInterface2<ZANAction> frameAction = FrameAction();
    std::unique_ptr<ZANOleDataSource> credits = Scenes({Movie().GetScene(1)});
    EXPECT_EQ(Drop(Movie().GetScene(0), false).Drop(MJDataObject(*credits), 0), 2u);
    EXPECT_EQ(SceneNames(), "Credits Scene 1");
    EXPECT_EQ(LastCommand(), "Move Scenes");
    EXPECT_EQ(FirstScene(), "Credits");
    EXPECT_EQ(SelectedLabels(), std::vector<std::string>{"Credits"});

    std::unique_ptr<ZANOleDataSource> zed = Definitions({m_zed});
    EXPECT_EQ(Drop(Movie().GetScene(1), false).Drop(MJDataObject(*zed), 0), 4u);
    EXPECT_EQ(LastCommand(), "Clone Object(s)");
    // Scene 1 now has index 1. It had three instances, so the new one is the fourth and stands at
    // index 3, on top.
    ZANTimeline* first = Movie().GetScene(1)->GetTimeline();
    ASSERT_EQ(first->GetTotalObjectInstances(), 4);
    EXPECT_EQ(Names(first->GetObjectInstanceSelection()),
              std::string(first->GetObjectInstance(3)->GetInstanceName()));
    EXPECT_EQ(SelectedLabels(), std::vector<std::string>{
                                    std::string(first->GetObjectInstance(3)->GetInstanceName())});

    // The same dragged data gives another result on the movie itself: there the definition is
    // copied and put at the end of the project, and no instance is made.
    EXPECT_EQ(Drop(&Movie()).Drop(MJDataObject(*zed), 0), 1u);
    EXPECT_EQ(LastCommand(), "Copy Object Definition(s)");
    ASSERT_EQ(Movie().GetObjectSelection().GetTotalItems(), 1);
    EXPECT_EQ(Movie().GetObjectSelection().GetItem(0),
              Movie().GetObjectA(Movie().GetTotalObjects() - 1).Get());

    // Into another scene: copied by default, without the paste offset.
    std::unique_ptr<ZANOleDataSource> title = Instances({m_title});
    EXPECT_EQ(Drop(Movie().GetScene(1), false).Drop(MJDataObject(*title), 0), 1u);
    EXPECT_EQ(LastCommand(), "Copy Object(s)");
    EXPECT_EQ(first->GetTotalObjectInstances(), 5);
    // Credits has become the first scene and still has its one instance, so the drop has copied it
    // and not moved it.
    EXPECT_EQ(SceneTimeline(0)->GetTotalObjectInstances(), 1) << "Title stays";
    EXPECT_EQ(Names(first->GetObjectInstanceSelection()),
              std::string(first->GetObjectInstance(4)->GetInstanceName()));

    std::unique_ptr<ZANOleDataSource> stop = Actions({frameAction});
    EXPECT_EQ(Drop(&ClickActions(), -1).Drop(MJDataObject(*stop), 0), 1u);
    EXPECT_EQ(LastCommand(), "Copy Action(s)");
    // The dropped action is selected in the tree, and the view follows it to the action's page.
    EXPECT_EQ(HLXBasicView::ActionMode,
              dynamic_cast<HLXBasicView&>(*Frame().GetActiveView()).GetMode());
}

// A right-button drag asks nothing while hovering; at the drop, which no
// longer holds the button, "Move Here" moves the instance into the other
// scene in one step, and Cancel does nothing.
TEST_F(HLXTreeDropHandlerTest, ARightButtonDropAsks)
{
    std::unique_ptr<ZANOleDataSource> title = Instances({m_title});
    const MJDataObject data(*title);
    // One handler serves the hover and the drop. The drop is called without any key, so the
    // handler has to remember from the hover that the right button was held.
    Drop scene(Movie().GetScene(0), false);
    EXPECT_EQ(scene.CanDrop(data, MJDropKeys::RButton), 1u);
    // Queued after the hover, which must not open a menu; a menu there would have eaten the keys
    // of the drop.
    ChooseInNextMenu(0);
    EXPECT_EQ(scene.Drop(data, 0), 0u);
    EXPECT_EQ(Movie().GetUndoList().GetTotalCommands(), 0);

    EXPECT_EQ(scene.CanDrop(data, MJDropKeys::RButton), 1u);
    ChooseInNextMenu(1);
    EXPECT_EQ(scene.Drop(data, 0), 2u);
    // The one instance of Credits has joined the three of the first scene, and both changes are a
    // single command.
    EXPECT_EQ(SceneTimeline(1)->GetTotalObjectInstances(), 0);
    EXPECT_EQ(SceneTimeline(0)->GetTotalObjectInstances(), 4);
    EXPECT_EQ(LastCommand(), "Move Object(s)");
    EXPECT_EQ(Movie().GetUndoList().GetTotalCommands(), 1);
}

// A definition dropped on the stage becomes an instance centred where it
// was dropped, in one step.
TEST_F(HLXTreeDropHandlerTest, ADefinitionDroppedOnTheStageStandsWhereItWasDropped)
{
    auto& view = dynamic_cast<HLXBasicView&>(*Frame().GetActiveView());
    auto* timelineView = dynamic_cast<ZANTimelineFrameView*>(view.GetTimelineFrameView());
    ASSERT_NE(timelineView, nullptr);
    MJAutoInterface2<ZANFrameView> stage = timelineView->GetFrameView();
    ASSERT_TRUE(stage);
    auto* frameView = dynamic_cast<HLXFrameView*>(stage.Get());
    ASSERT_NE(frameView, nullptr);
    ZANTimeline* timeline = frameView->GetTimeline();
    ASSERT_NE(timeline, nullptr);
    // A new instance is appended, so the old count is also its index.
    const int before = timeline->GetTotalObjectInstances();
    std::unique_ptr<ZANOleDataSource> zed = Definitions({m_zed});
    MJDataObject data(*zed);
    const MJDrawPoint point(120, 80);
    EXPECT_EQ(frameView->OnDragOver(*frameView, data, MJDropKeys::LButton, point), 4u);
    EXPECT_EQ(frameView->OnDrop(*frameView, data, 4, 7, 0, point), 4u);
    ASSERT_EQ(timeline->GetTotalObjectInstances(), before + 1);
    EXPECT_EQ(LastCommand(), "Clone Object(s)");
    EXPECT_EQ(Movie().GetUndoList().GetTotalCommands(), 1);
    // The point is in pixels of the window and is converted to the units of the movie, in which
    // placements are kept.
    const MJGeometry::MJPoint2D wanted = frameView->GetDisplayInfo().ViewToApplicationDouble(point);
    MJAutoInterface2<ZANObjectInstance> made = timeline->GetObjectInstance(before);
    const MJDrawRect bounds = m_zed->GetBoundingRectTwips();
    const MJGeometry::MJPoint2D at =
        made->GetEffect(0)->GetPlacement(0)->GetTransformation().GetTranslation();
    // The centre lies at the translation plus the left edge plus half the width. With edges at
    // -100 and 300, for example, the centre is 100 to the right of the translation, so the drop
    // must set it 100 to the left of the point.
    EXPECT_NEAR(at.x + bounds.left + (bounds.right - bounds.left) / 2.0, wanted.x, 1e-6);
    EXPECT_NEAR(at.y + bounds.top + (bounds.bottom - bounds.top) / 2.0, wanted.y, 1e-6);
}

// Instances from another timeline dropped on the stage stand as a group
// centred where they were dropped, in one step; dropped on a scene's node
// they keep the places they had.
TEST_F(HLXTreeDropHandlerTest, InstancesDroppedOnTheStageStandWhereTheyWereDropped)
{
    // Two buttons apart, copied into a gallery through its node.
    ZANTimeline* credits = SceneTimeline(1);
    // Makes a button instance with a given translation on top of Credits. Buttons are used because
    // the box around them must have a width, which is asserted below before it is used.
    auto placed = [&](double x, double y)
    {
        MJAutoInterface2<ZANObjectInstance> made =
            ZANOleDataSource::MakeObjectInstance(MJAutoInterface2<ZANObject>(m_button), credits);
        made->GetEffect(0)->GetPlacement(0)->GetTransformation().SetTranslation(
            MJGeometry::MJPoint2D(x, y));
        credits->InsertObjectInstance(made, credits->GetTotalObjectInstances(), nullptr);
        return made;
    };
    auto translation = [](const MJAutoInterface2<ZANObjectInstance>& instance)
    { return instance->GetEffect(0)->GetPlacement(0)->GetTransformation().GetTranslation(); };
    MJAutoInterface2<ZANObjectInstance> left = placed(1000, 2000);
    MJAutoInterface2<ZANObjectInstance> right = placed(5000, 2600);
    Frame().NewGallery(1);
    ZANFile& gallery = *Frame().GetCurrentGallery();
    ZANTimeline* items = gallery.GetScene(0)->GetTimeline();
    std::unique_ptr<ZANOleDataSource> pair = Instances({left, right});
    // The gallery's item is built for the call and need not be in the tree. The drop copies, and
    // the translations of both buttons arrive unchanged.
    ASSERT_EQ(
        HLXTreeGalleryItem(Tree(), &gallery).GetDropHandler(true)->Drop(MJDataObject(*pair), 0),
        1u);
    ASSERT_EQ(items->GetTotalObjectInstances(), 2);
    EXPECT_EQ(translation(items->GetObjectInstance(0)).x, 1000);
    EXPECT_EQ(translation(items->GetObjectInstance(1)).y, 2600);

    auto& view = dynamic_cast<HLXBasicView&>(*Frame().GetActiveView());
    auto* timelineView = dynamic_cast<ZANTimelineFrameView*>(view.GetTimelineFrameView());
    ASSERT_NE(timelineView, nullptr);
    auto* stage = dynamic_cast<HLXFrameView*>(timelineView->GetFrameView().Get());
    ASSERT_NE(stage, nullptr);
    ZANTimeline* timeline = stage->GetTimeline();
    const int before = timeline->GetTotalObjectInstances();
    const int steps = Movie().GetUndoList().GetTotalCommands();
    // The dragged instances are those in the gallery, so the movie is another owner and the effect
    // is to copy.
    std::unique_ptr<ZANOleDataSource> dragged =
        Instances({items->GetObjectInstance(0), items->GetObjectInstance(1)});
    MJDataObject data(*dragged);
    const MJDrawPoint point(150, 90);
    EXPECT_EQ(stage->OnDrop(*stage, data, 1, 7, 0, point), 1u);
    ASSERT_EQ(timeline->GetTotalObjectInstances(), before + 2);
    EXPECT_EQ(items->GetTotalObjectInstances(), 2) << "a copy leaves the gallery whole";
    EXPECT_EQ(LastCommand(), "Copy Object(s)");
    EXPECT_EQ(Movie().GetUndoList().GetTotalCommands(), steps + 1);
    MJAutoInterface2<ZANObjectInstance> a = timeline->GetObjectInstance(before);
    MJAutoInterface2<ZANObjectInstance> b = timeline->GetObjectInstance(before + 1);
    // The box around both, each its definition where it first shows.
    const MJDrawRect boxA = a->GetObjectA()->GetBoundingRectTwips();
    const MJDrawRect boxB = b->GetObjectA()->GetBoundingRectTwips();
    ASSERT_GT(boxA.Width(), 0);
    // Both are instances of one button, and the second lies to the right of and below the first.
    // The left and top edges of the group therefore come from the first and the other two from the
    // second.
    const double leftEdge = translation(a).x + boxA.left;
    const double rightEdge = translation(b).x + boxB.right;
    const double topEdge = translation(a).y + boxA.top;
    const double bottomEdge = translation(b).y + boxB.bottom;
    const MJGeometry::MJPoint2D wanted = stage->GetDisplayInfo().ViewToApplicationDouble(point);
    EXPECT_NEAR((leftEdge + rightEdge) / 2, wanted.x, 1.0);
    EXPECT_NEAR((topEdge + bottomEdge) / 2, wanted.y, 1.0);
    // The distances are those set at the start: 5000 - 1000 across and 2600 - 2000 down. The group
    // was moved as a whole and its members were not each centred on the point.
    EXPECT_DOUBLE_EQ(translation(b).x - translation(a).x, 4000) << "the group keeps its layout";
    EXPECT_DOUBLE_EQ(translation(b).y - translation(a).y, 600);
    Movie().GetUndoList().UndoCommand();
    EXPECT_EQ(timeline->GetTotalObjectInstances(), before) << "one step";

    // On the scene's node in the Organiser: where they stand in the gallery.
    std::unique_ptr<ZANOleDataSource> again =
        Instances({items->GetObjectInstance(0), items->GetObjectInstance(1)});
    EXPECT_EQ(Drop(Movie().GetScene(0), false).Drop(MJDataObject(*again), 0), 1u);
    // The undo above has brought the stage's timeline, which is that of the first scene, back to
    // its old count, so the same index finds the new pair.
    ASSERT_EQ(SceneTimeline(0)->GetTotalObjectInstances(), before + 2);
    EXPECT_EQ(translation(SceneTimeline(0)->GetObjectInstance(before)).x, 1000);
    EXPECT_EQ(translation(SceneTimeline(0)->GetObjectInstance(before + 1)).y, 2600);
}

// A gallery's node lists the instances of its first scene and follows them
// as they come and go, until the gallery closes.
TEST_F(HLXTreeDropHandlerTest, AGallerysNodeFollowsItsInstances)
{
    Organiser()->SelectTab(HLXDockingTreeWnd::UniversalTab);
    Frame().NewGallery(1);
    ZANFile& gallery = *Frame().GetCurrentGallery();
    ZANTimeline* timeline = gallery.GetScene(0)->GetTimeline();
    std::unique_ptr<ZANOleDataSource> box = Instances({m_box});
    // The drop runs under a command of the gallery, so the tree hears of the new instance and adds
    // its node without being rebuilt.
    EXPECT_EQ(
        HLXTreeGalleryItem(Tree(), &gallery).GetDropHandler(true)->Drop(MJDataObject(*box), 0), 1u);
    ASSERT_EQ(timeline->GetTotalObjectInstances(), 1);
    MJAutoInterface2<ZANObjectInstance> copy = timeline->GetObjectInstance(0);
    EXPECT_NE(Find(HLXTreeObjectInstanceItem(Tree(), copy)), nullptr) << "shown without a rebuild";
    // A gallery has an undo list of its own, so undoing here does not touch the movie. The copy is
    // still held by the test, which is why a key can be made for it after it has left the gallery.
    gallery.GetUndoList().UndoCommand();
    EXPECT_EQ(Find(HLXTreeObjectInstanceItem(Tree(), copy)), nullptr);
    gallery.GetUndoList().RedoCommand();
    EXPECT_NE(Find(HLXTreeObjectInstanceItem(Tree(), copy)), nullptr);
    // Closing the gallery has to take the nodes of its instances along. The held copy outlives
    // this and serves once more as the key of the last search.
    Frame().CloseGallery(&gallery);
    EXPECT_EQ(Find(HLXTreeObjectInstanceItem(Tree(), copy)), nullptr);
}
