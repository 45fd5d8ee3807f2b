// The edition's stage and its tool commands in the program's document view:
// tools made current only when another is, the shape creator switching only
// its shape, the checks following the current tool, Insert Sprite and Insert
// Button as one undo step at the movie's centre, and the selection tool's
// double click on empty stage opening the movie properties.

#include "edition/views/HLXFrameViewCommandHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANEditTextTools.h"
#include "basic-objects/objects/ZANImageCreatorTool.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "basic-objects/objects/ZANTextCreatorTool.h"
#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeFileImporter.h"
#include "basic-objects/shape/ZANShapeFormatEditController.h"
#include "basic-objects/shape/ZANShapeToolPen.h"
#include "basic-objects/shape/ZANShapeToolPolyLine.h"
#include "basic-objects/shape/ZANShapeUIDropDown.h"
#include "basic-objects/shape/ZANShapeUIElementSource.h"
#include "controls/MJDragTabCtrl.h"
#include "edition/HLXOndrelUIElementSource.h"
#include "edition/views/HLXFrameView.h"
#include "edition/views/HLXSelectionTool.h"
#include "edition/views/HLXTimelineFrameView.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANSceneTabCtrl.h"
#include "editor-basic/shell/tests/ZANBasicViewTestSupport.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "gfx/tests/MJMetaFileTestWriter.h"
#include "platform/gui/MJDialogService.h"
#include "text/MJATextUIElementSource.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIManager.h"

namespace
{
using Handler = HLXFrameViewCommandHandler;

// Keeps the last check an element was given.
class CheckContainer : public MJUIRecordingContainer
{
public:
    // The element argument is ignored, so a container should serve one element at a time. A later
    // check overwrites an earlier one.
    void CheckElement(MJUIElement*, int check) override { m_check = check; }
    // Stays -1 until a check arrives, which keeps "no check given" apart from 0 for unchecked and
    // 1 for checked.
    int m_check = -1;
};

// Drives the stage through the same notifications a menu or toolbar sends. Command and Checked
// build an element and hand it to Notify, which offers it to the page; the cases then read the
// result from the stage's current tool, the timeline, the undo list or the check recorded by the
// container.
class HLXFrameViewCommandHandlerTest : public ZANBasicViewTest
{
protected:
    // The order matters: the preset folder and the component hook have to be in place before the
    // base SetUp, because the hook is cleared right after it and so can run only within that call.
    void SetUp() override
    {
        // The presets of an empty folder of the test's own.
        ZANShapeUIDropDown::SetPresetFolder(MJString(m_presets.GetPath().c_str()));
        // The hook is a static function without captures, so it reaches the object manager through
        // ZANGetEditorApp rather than through the fixture.
        BasicViewEditorApp::ms_more_components = [](MJAutoInterface2<ZANComponentManager> manager)
        {
            HLXFrameView::RegisterObjectType(manager);
            HLXTimelineFrameView::RegisterObjectType(manager);
            auto& types = ZANGetEditorApp()->GetObjectManager();
            ZANButtonObject::RegisterObjectType(types);
            ZANSpriteObject::RegisterObjectType(types);
            ZANShapeUIElementSource::Register();
        };
        ZANBasicViewTest::SetUp();
        // The hook is static and would outlive this case; left set, it would register these types
        // in other fixtures' programs too.
        BasicViewEditorApp::ms_more_components = nullptr;
    }
    void TearDown() override
    {
        // The view goes first, while the preset folder setting is still valid. The setting is
        // static, so it is then reset to keep the next fixture from looking in this case's folder.
        ZANBasicViewTest::TearDown();
        ZANShapeUIDropDown::SetPresetFolder(MJString());
    }

    // Being a member, the folder outlives TearDown. The import case also writes its vector file
    // here.
    OndrelTestFolder m_presets;

    // This and the two accessors below cast by reference, so a view of another class throws
    // std::bad_cast and fails the case at once instead of handing on a null pointer.
    ZANBasicTabbedView& Tabbed() { return dynamic_cast<ZANBasicTabbedView&>(View()); }
    HLXTimelineFrameView& Page()
    {
        return dynamic_cast<HLXTimelineFrameView&>(*Tabbed().GetTimelineFrameView());
    }
    HLXFrameView& Stage() { return dynamic_cast<HLXFrameView&>(*Page().GetFrameView()); }
    // Asks the stage afresh on every call, so two results can be compared to tell whether a
    // command kept the tool or made another.
    MJVETool* Tool() { return Stage().GetViewTool(); }

    // The notification as the frame passes it to the shown page.
    bool Notify(MJUIElement& element, MJUIEventNotification::EventType kind)
    {
        // The notification lives on the stack for this one call and carries just a pointer to the
        // element, which the caller keeps alive.
        MJUIEventNotification notification(&element, kind);
        return Page().ProcessUINotification(&notification);
    }
    // For commands that need nothing but their source and id. The result tells whether the page
    // answered, not whether anything changed.
    bool Command(const MJOSGUID& source, int id)
    {
        MJUITestElement element(source, id);
        return Notify(element, MJUIEventNotification::EventCommand);
    }
    // The element's check after an update; -1 when nobody answered or set
    // none.
    int Checked(MJUIElement& element)
    {
        // The container is a local, so the element's own one is put back before returning;
        // otherwise the element would keep a pointer to a dead object.
        CheckContainer container;
        MJUIElementContainer* old = element.GetContainer();
        element.SetContainer(&container);
        const bool answered = Notify(element, MJUIEventNotification::EventUpdate);
        element.SetContainer(old);
        // Both ways of getting no check end as -1: an unanswered update here, and an answered one
        // that set no check through the container's initial value.
        return answered ? container.m_check : -1;
    }
    // Serves plain commands. Drop-downs go through the overload above with the element itself,
    // since their answer depends on the shape or command they hold.
    int Checked(const MJOSGUID& source, int id)
    {
        MJUITestElement element(source, id);
        return Checked(element);
    }
    // The element as the shape source makes it.
    static MJAutoPtr2<MJUIElement> ShapeElement(int id)
    {
        // Filled in by CreateElement. The source is looked up and used without a null check, so
        // this works only after SetUp has registered the shape source; callers assert the returned
        // pointer.
        MJAutoPtr2<MJUIElement> element;
        MJUIManager::GetManager()
            ->GetElementSource(ZANShapeFormatEditController::ms_element_source_GUID)
            ->CreateElement(id, element);
        return element;
    }
};
} // namespace

// The table's rows name the sources and types by the GUIDs their owners
// register.
TEST(HLXFrameViewCommandHandlerTableTest, RowsNameTheRegisteredSourcesAndTypes)
{
    // The total equals the sum of the counts expected below, 2 + 4 + 19 + 4 + 4 = 33, so together
    // the two checks also rule out a row whose source is none of the five.
    EXPECT_EQ(Handler::ms_event_map_total, 33);
    int rows[5] = {};
    // The order here is the order of the expected counts below; a source moved in one list has to
    // move in the other.
    const MJOSGUID* sources[5] = {
        &ZANFrameUIElementSource::ms_guid, &ZANBasicUIElementSource::ms_guid,
        &ZANShapeFormatEditController::ms_element_source_GUID, &MJATextUIElementSource::ms_guid,
        &HLXOndrelUIElementSource::ms_guid};
    for (int i = 0; i < Handler::ms_event_map_total; ++i)
        for (int s = 0; s < 5; ++s)
            rows[s] += Handler::ms_event_map[i].source == *sources[s] ? 1 : 0;
    EXPECT_EQ(std::vector<int>(std::begin(rows), std::end(rows)),
              (std::vector<int>{2, 4, 19, 4, 4}));
}

TEST_F(HLXFrameViewCommandHandlerTest, TheStageIsTheEditionsWithItsSelectionTool)
{
    EXPECT_FALSE(Stage().GetShowZoomControl());
    EXPECT_EQ(Stage().GetTransformMode(), HLXFrameView::ms_transform_mode);
    EXPECT_NE(dynamic_cast<HLXSelectionTool*>(Tool()), nullptr);
    // After another tool, the default is the edition's again.
    ASSERT_TRUE(Command(MJATextUIElementSource::ms_guid, 100));
    EXPECT_NE(dynamic_cast<ZANTextCreatorTool*>(Tool()), nullptr);
    // Starts from the text tool on purpose: with the selection tool still current, a call that did
    // nothing would pass as well.
    Stage().SetDefaultViewTool();
    EXPECT_NE(dynamic_cast<HLXSelectionTool*>(Tool()), nullptr);
    // Here the selection tool is already current, and ending an edit has to leave one current. The
    // class is checked, not the pointer, so a new selection tool would do.
    Stage().EndEditInPlace();
    EXPECT_NE(dynamic_cast<HLXSelectionTool*>(Tool()), nullptr);
}

// Each tool command makes its tool current, a second time keeps the same
// tool, and only its own command shows checked.
TEST_F(HLXFrameViewCommandHandlerTest, EachToolCommandInstallsItsToolOnce)
{
    // The selection tool's row is last because the stage starts with that tool. This way every
    // row's first command finds a different tool current and really has to switch.
    struct Case
    {
        MJOSGUID source;
        int id;
        // A plain function pointer, which the lambdas convert to because they capture nothing. A
        // null tool fails the test too, since dynamic_cast of null gives null.
        bool (*is)(MJVETool*);
    } cases[] = {
        {MJATextUIElementSource::ms_guid, 100,
         [](MJVETool* t) { return dynamic_cast<ZANTextCreatorTool*>(t) != nullptr; }},
        {MJATextUIElementSource::ms_guid, 101,
         [](MJVETool* t) { return dynamic_cast<ZANEditTextCreatorTool*>(t) != nullptr; }},
        {ZANBasicUIElementSource::ms_guid, 100,
         [](MJVETool* t) { return dynamic_cast<ZANImageCreatorTool*>(t) != nullptr; }},
        {ZANShapeFormatEditController::ms_element_source_GUID, Handler::PolylineToolId,
         [](MJVETool* t) { return dynamic_cast<ZANShapeToolPolyLine*>(t) != nullptr; }},
        {ZANShapeFormatEditController::ms_element_source_GUID, Handler::FreeHandToolId,
         [](MJVETool* t) { return dynamic_cast<ZANShapeToolPen*>(t) != nullptr; }},
        {ZANShapeFormatEditController::ms_element_source_GUID, Handler::RectangleToolId,
         [](MJVETool* t) { return dynamic_cast<ZANShapeCreatorTool*>(t) != nullptr; }},
        {ZANFrameUIElementSource::ms_guid, 50,
         [](MJVETool* t) { return dynamic_cast<HLXSelectionTool*>(t) != nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Command(c.source, c.id));
        // Kept to compare by address after the second command; a new tool of the same class would
        // pass the class test but not this one.
        MJVETool* made = Tool();
        EXPECT_TRUE(c.is(made));
        ASSERT_TRUE(Command(c.source, c.id));
        EXPECT_EQ(Tool(), made) << "a second command made a new tool";
        // Seven rows against seven give 49 checks. The rows are compared by address because ids
        // repeat between sources: 100 stands in both a text row and a basic row.
        for (const Case& other : cases)
            EXPECT_EQ(Checked(other.source, other.id), &other == &c ? 1 : 0) << other.id;
    }
}

TEST_F(HLXFrameViewCommandHandlerTest, TheShapeCreatorKeepsItsToolAndSwitchesItsShape)
{
    ASSERT_TRUE(
        Command(ZANShapeFormatEditController::ms_element_source_GUID, Handler::CircleToolId));
    // Held for the whole case: the later comparisons with Tool() show that changing the shape
    // keeps this very object.
    auto* creator = dynamic_cast<ZANShapeCreatorTool*>(Tool());
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->GetShapeToolType(), ZANShapeCreatorTool::ShapeToolCircle);
    EXPECT_EQ(Checked(ZANShapeFormatEditController::ms_element_source_GUID, Handler::CircleToolId),
              1);
    EXPECT_EQ(
        Checked(ZANShapeFormatEditController::ms_element_source_GUID, Handler::RectangleToolId), 0);

    ASSERT_TRUE(
        Command(ZANShapeFormatEditController::ms_element_source_GUID, Handler::RectangleToolId));
    // Rectangle and circle share one tool class, so the command changes the shape type of the
    // current creator instead of installing another.
    EXPECT_EQ(Tool(), creator);
    EXPECT_EQ(creator->GetShapeToolType(), ZANShapeCreatorTool::ShapeToolRectangle);
    EXPECT_EQ(
        Checked(ZANShapeFormatEditController::ms_element_source_GUID, Handler::RectangleToolId), 1);
    EXPECT_EQ(Checked(ZANShapeFormatEditController::ms_element_source_GUID, Handler::CircleToolId),
              0);

    // The create drop-downs (a rectangle as made) check only while the
    // creator draws their shape.
    for (const int id : {Handler::CreateDropDownId, Handler::CreateDropDown2Id})
    {
        SCOPED_TRACE(id);
        // Made by the registered source rather than as a bare test element, because the answer
        // depends on the shape the drop-down holds.
        MJAutoPtr2<MJUIElement> dropDown = ShapeElement(id);
        ASSERT_TRUE(dropDown);
        // Holds in both rounds: the creator was set to the rectangle before the loop, and the
        // first round ends by turning it back to the rectangle.
        EXPECT_EQ(Checked(*dropDown), 1);
        ASSERT_TRUE(
            Command(ZANShapeFormatEditController::ms_element_source_GUID, Handler::CircleToolId));
        EXPECT_EQ(Checked(*dropDown), 0);
        // Its command turns the creator back to its shape.
        ASSERT_TRUE(Notify(*dropDown, MJUIEventNotification::EventCommand));
        EXPECT_EQ(Tool(), creator);
        EXPECT_EQ(Checked(*dropDown), 1);
    }
}

// A pick in a preset-shape drop-down makes the creator draw that preset; a
// drop-down without a pick changes nothing.
TEST_F(HLXFrameViewCommandHandlerTest, APresetPickDrawsThatPreset)
{
    // Built directly, so its source GUID and id have to be set by hand; they are what the
    // handler's rows are matched against.
    ZANShapeUIDropDown presets;
    presets.SetSourceGUID(ZANShapeFormatEditController::ms_element_source_GUID);
    presets.SetId(ZANShapeEditController::PresetShapeDropDownId);
    // A triangle with corners (0, 0), (300, 0) and (300, 100). Its bounding width, 300 - 0 = 300,
    // identifies it in the creator at the end.
    MJGeometry::MJMultiPolyShape wide;
    const int c = wide.AddContour();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {300.0, 0.0}, {300.0, 100.0}})
        wide.AddPoint(c, MJGeometry::MJMultiPolyShape::PointLine, MJGeometry::MJPoint2D(x, y));
    presets.InsertShape(wide, 0);
    // Nothing is picked yet: the notification still counts as answered, but the selection tool
    // stays current.
    ASSERT_TRUE(Notify(presets, MJUIEventNotification::EventSelect));
    EXPECT_EQ(dynamic_cast<ZANShapeCreatorTool*>(Tool()), nullptr);
    // Index 0 is the triangle, which was inserted at that place above.
    presets.SetSelectedShapeIndex(0);
    ASSERT_TRUE(Notify(presets, MJUIEventNotification::EventSelect));
    auto* creator = dynamic_cast<ZANShapeCreatorTool*>(Tool());
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->GetShapeToolType(), ZANShapeCreatorTool::ShapeToolPreset);
    EXPECT_EQ(creator->GetShape().GetBoundingRect().Width(), 300.0);
}

// Import Vector File is offered, and imports the file chosen onto the
// stage's timeline in one step, the new shape selected.
TEST_F(HLXFrameViewCommandHandlerTest, ImportVectorFileImportsOntoTheTimeline)
{
    MJUITestElement element(ZANShapeFormatEditController::ms_element_source_GUID, 300);
    MJUIRecordingContainer container;
    element.SetContainer(&container);
    ASSERT_TRUE(Notify(element, MJUIEventNotification::EventUpdate));
    // The container is declared after the element and so is destroyed first; detaching it keeps
    // the element from pointing at it.
    element.SetContainer(nullptr);
    EXPECT_NE(std::find(container.m_log.begin(), container.m_log.end(), "Enable 300 1"),
              container.m_log.end());

    const std::string path = m_presets.Join("square.emf");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the import opens the file.
    std::ofstream(path, std::ios::binary)
        << MJTestEnhancedMetaFile(0, 0, 2646, 2646).Record(43, {0, 0, 50, 50}).Bytes();
    MJDialogScript script;
    // The script answers the file dialog without a user, so the answer has to be queued before the
    // command is sent.
    MJDialogService::SetScript(&script);
    MJFileDialogAnswer answer;
    answer.ok = true;
    answer.paths = {path};
    script.AnswerFileDialog(answer);
    ZANTimeline* timeline = Stage().GetTimeline();
    // Counted beforehand so the check does not depend on what a new timeline holds.
    const int instances = timeline->GetTotalObjectInstances();
    ASSERT_TRUE(Command(ZANShapeFormatEditController::ms_element_source_GUID, 300));
    // The service holds a pointer to a local, so it is cleared before the case ends. The script
    // itself can still be read for the dialogs it saw.
    MJDialogService::SetScript(nullptr);
    ASSERT_EQ(script.GetFileDialogs().size(), 1u);
    EXPECT_EQ(timeline->GetTotalObjectInstances(), instances + 1);
    // The current index stands just past the last step done, so the latest step is one below it:
    // after a single step the index is 1 and its text is at 0.
    EXPECT_STREQ(static_cast<const char*>(File().GetUndoList().GetCommandDescription(
                     File().GetUndoList().GetCurrentCommandIndex() - 1)),
                 ZANShapeFileImporter::ms_undo_text);
    // The new shape alone is selected, as a drawn one is.
    ZANTimeline::InstanceSelection& selection = timeline->GetObjectInstanceSelection();
    ASSERT_EQ(selection.GetTotalItems(), 1);
    EXPECT_EQ(selection.GetItem(0).Get(),
              timeline->GetObjectInstance(timeline->GetTotalObjectInstances() - 1).Get());
}

TEST_F(HLXFrameViewCommandHandlerTest, ThePenDropDownFollowsAndChoosesItsTool)
{
    // The update works on the menu itself: besides the check it moves the menu's selected command
    // to the current tool, so the same element is used throughout.
    MJAutoPtr2<MJUIElement> element = ShapeElement(Handler::PenDropDownId);
    auto* menu = dynamic_cast<MJUIElementDropDownCommandMenu*>(element.Get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Checked(*menu), 0);

    ASSERT_TRUE(
        Command(ZANShapeFormatEditController::ms_element_source_GUID, Handler::FreeHandToolId));
    EXPECT_EQ(Checked(*menu), 1);
    ASSERT_NE(menu->GetSelectedCommand(), nullptr);
    EXPECT_EQ(menu->GetSelectedCommand()->GetId(), Handler::FreeHandToolId);

    // Choosing the polyline in the menu makes it current.
    ASSERT_TRUE(menu->SetSelectedCommand(ZANShapeFormatEditController::ms_element_source_GUID,
                                         Handler::PolylineToolId));
    ASSERT_TRUE(Notify(*menu, MJUIEventNotification::EventCommand));
    auto* polyline = dynamic_cast<ZANShapeToolPolyLine*>(Tool());
    ASSERT_NE(polyline, nullptr);
    // A repeated command with an unchanged choice must keep the polyline tool, as the plain tool
    // commands do.
    ASSERT_TRUE(Notify(*menu, MJUIEventNotification::EventCommand));
    EXPECT_EQ(Tool(), polyline);
    EXPECT_EQ(Checked(*menu), 1);
    EXPECT_EQ(menu->GetSelectedCommand()->GetId(), Handler::PolylineToolId);
}

// Sprites and buttons: a new definition first in the file, its instance last
// on the timeline at the centre of a 550 x 400 movie with a Hold effect, one
// undo step, the definition the only one selected and the definitions shown.
TEST_F(HLXFrameViewCommandHandlerTest, InsertSpriteAndButtonAtTheMoviesCentre)
{
    ZANMovieProperties properties = File().GetMovieProperties();
    properties.SetMovieWidth(550);
    properties.SetMovieHeight(400);
    // The properties are a copy, so they have to be set back. This happens before any step is
    // counted and does not disturb the counts in the loop.
    File().SetMovieProperties(properties, nullptr);
    ZANTimeline* timeline = Stage().GetTimeline();
    ASSERT_NE(timeline, nullptr);

    struct Case
    {
        int id;
        const char* type;
        const char* undo;
    } cases[] = {{40, "Sprite", "Insert sprite"}, {41, "Button", "Insert button"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.undo);
        // Goes back to the first tab so that the check at the end of the round sees a real switch;
        // otherwise the button's round would start on the tab the sprite's had left shown.
        Tabbed().GetSceneTabs()->SetSelectedTab(0);
        // Both totals are taken anew in each round, since the sprite's round has already added a
        // step and a definition.
        const int commands = File().GetUndoList().GetTotalCommands();
        const int objects = File().GetTotalObjects();
        ASSERT_TRUE(Command(HLXOndrelUIElementSource::ms_guid, c.id));

        ASSERT_EQ(File().GetUndoList().GetTotalCommands(), commands + 1);
        EXPECT_EQ(std::string(static_cast<const char*>(File().GetUndoList().GetCommandDescription(
                      File().GetUndoList().GetCurrentCommandIndex() - 1))),
                  c.undo);
        ASSERT_EQ(File().GetTotalObjects(), objects + 1);
        MJAutoInterface2<ZANObject> object = File().GetObjectA(0);
        EXPECT_EQ(std::string(static_cast<const char*>(object->GetObjectFactory().GetName())),
                  c.type);

        MJAutoInterface2<ZANObjectInstance> instance =
            timeline->GetObjectInstance(timeline->GetTotalObjectInstances() - 1);
        EXPECT_EQ(instance->GetObjectA().Get(), object.Get());
        EXPECT_EQ(instance->GetInstanceName(), object->GetObjectName());
        ASSERT_EQ(instance->GetTotalEffects(), 1);
        MJAutoInterface2<ZANEffect> hold = instance->GetEffect(0);
        EXPECT_NE(dynamic_cast<ZANHoldEffect*>(hold.Get()), nullptr);
        ASSERT_EQ(hold->GetTotalPlacements(), 1);
        const MJGeometry::MJPoint2D at =
            hold->GetPlacement(0)->GetTransformation().GetTranslation();
        // The centre is 275 by 200 in the movie's units, and placements count 20 to one of these:
        // 275 * 20 = 5500 and 200 * 20 = 4000.
        EXPECT_EQ(at.x, 5500);
        EXPECT_EQ(at.y, 4000);

        // In the button's round this also shows that the sprite's definition, selected a round
        // earlier, has been deselected.
        ASSERT_EQ(File().GetObjectSelection().GetTotalItems(), 1);
        EXPECT_EQ(File().GetObjectSelection().GetItem(0).Get(), object.Get());
        EXPECT_EQ(Tabbed().GetSceneTabs()->GetSelectedTab(),
                  Tabbed().GetSceneTabs()->GetTabCount() - 1);
    }
    // Undone, each step takes its definition and instance away at once.
    const int instances = timeline->GetTotalObjectInstances();
    // A single undo takes back the button, the later of the two steps, so the count falls by
    // exactly one and the sprite's instance stays.
    File().GetUndoList().UndoCommand();
    EXPECT_EQ(timeline->GetTotalObjectInstances(), instances - 1);
}

TEST_F(HLXFrameViewCommandHandlerTest, ADoubleClickOnEmptyStageOpensTheMovieProperties)
{
    std::string title;
    // Set before the double click, because the dialog runs inside that call. The handler notes the
    // title and cancels, which lets the call return; if no dialog opens, the title stays empty and
    // the check fails.
    OnDialog(
        [&](MJWnd& dialog)
        {
            title = dialog.GetWindowText();
            dialog.SendMessage(MJMsg::Command, MJID::Cancel);
        });
    auto* tool = dynamic_cast<HLXSelectionTool*>(Tool());
    ASSERT_NE(tool, nullptr);
    // Far outside the movie, where no instance is.
    tool->LeftMouseDClick(MJDrawPoint(-100000, -100000), 0);
    EXPECT_EQ(title, "Movie Properties");
}

// The page and its stage answer the line, fill and text format commands for
// the stage's timeline: offered only while every selected instance is of
// their kind, so neither with nothing or a sprite selected.
TEST_F(HLXFrameViewCommandHandlerTest, TheFormatCommandsFollowTheStagesSelection)
{
    ZANTimeline* timeline = Stage().GetTimeline();
    ASSERT_NE(timeline, nullptr);
    // The casts name the base class whose GetTimeline is asked, one on the page and one on the
    // stage; both have to lead to the same timeline.
    EXPECT_EQ(static_cast<HLXShapeFormatEditController&>(Page()).GetTimeline(), timeline);
    EXPECT_EQ(static_cast<HLXTextGlobalEditController&>(Stage()).GetTimeline(), timeline);
    // Offers the update twice, through the page and to the stage directly, with both answers going
    // into one log. True means at least one of them enabled the command, so a false result covers
    // both.
    const auto enabled = [this](const MJOSGUID& source, int id)
    {
        MJUITestElement element(source, id);
        MJUIRecordingContainer container;
        element.SetContainer(&container);
        const bool answered = Notify(element, MJUIEventNotification::EventUpdate);
        // Called on the spot while the container is still attached, so the stage's answer lands in
        // the same log as the page's.
        const bool stageAnswered = [&]
        {
            MJUIEventNotification notification(&element, MJUIEventNotification::EventUpdate);
            return Stage().ProcessUINotification(&notification);
        }();
        element.SetContainer(nullptr);
        EXPECT_TRUE(answered) << id;
        EXPECT_TRUE(stageAnswered) << id;
        // Whole log entries are compared, so for id 7 the line would have to be exactly "Enable 7
        // 1"; "Enable 7 0" does not count.
        const std::string on = "Enable " + std::to_string(id) + " 1";
        return std::find(container.m_log.begin(), container.m_log.end(), on) !=
               container.m_log.end();
    };
    const MJOSGUID& shape = ZANShapeFormatEditController::ms_element_source_GUID;
    EXPECT_FALSE(enabled(shape, ZANShapeFormatEditController::LineColourId));
    EXPECT_FALSE(enabled(MJATextUIElementSource::ms_guid, MJATextUIElementSource::BoldId));

    ASSERT_TRUE(Command(HLXOndrelUIElementSource::ms_guid, 40));
    MJAutoInterface2<ZANObjectInstance> sprite =
        timeline->GetObjectInstance(timeline->GetTotalObjectInstances() - 1);
    // The instance is selected explicitly, so the checks below do not rest on what Insert Sprite
    // leaves selected on the timeline.
    timeline->GetObjectInstanceSelection().SetSelection(sprite.Get(), true, false);
    EXPECT_FALSE(enabled(shape, ZANShapeFormatEditController::LineColourId));
    EXPECT_FALSE(enabled(MJATextUIElementSource::ms_guid, MJATextUIElementSource::BoldId));
}
