/*
 * Drives a shape edit controller with UI notifications and checks what it reports back and what it
 * does to the shape's items, selection, undo list and the clipboard. Send builds a throwaway
 * element for a source and id; Command sends it as a command, while Update returns the state the
 * controller wrote into a Container. Tests fill the root list through AddCurve and AddGroup,
 * choose items with Select, then compare step counts before and after a command. The clipboard and
 * the shape options outlive a single controller call, so tests set them before relying on them.
 * The last test calls the align hooks directly instead of going through notifications.
 */
#include "basic-objects/shape/ZANShapeEditController.h"

#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOleDataSource.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "basic-objects/shape/tests/ZANShapeEditControllerTestSupport.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJMessageBeep.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementContainer.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

#include <map>
#include <memory>

namespace
{
using namespace ZANShapeEditControllerTesting;
using Contour = ZANShapeItemPolyCurve::Contour;
using PointRef = ZANShapeItemPolyCurve::PointRef;
using Controller = ZANShapeEditController;
// An element is identified by source and id together, so the same number under these two sources
// means different commands.
const MJOSGUID& ShapeSource = ZANShapeFormatEditController::ms_element_source_GUID;
const MJOSGUID& StandardSource = MJUIStandardElementSource::ms_guid;

// Remembers what the element was last told.
class Container : public MJUIElementContainer
{
public:
    void UpdateAppearance(MJUIElement*) override {}
    void EnableElement(MJUIElement*, bool enable) override { m_enabled = enable ? 1 : 0; }
    void CheckElement(MJUIElement*, int check) override { m_checked = check; }
    void SetElementText(MJUIElement*, MJString text) override { m_text = text; }
    void SetElementBold(MJUIElement*, bool) override {}
    MJDrawRect GetElementRect(MJUIElement*) override { return MJDrawRect(); }
    MJUINotificationTarget* GetOwnerNotificationTarget() const override { return nullptr; }
    void SetOwnerNotificationTarget(MJUINotificationTarget*) override {}

    // -1 means the controller never told the element anything, which keeps "not told" apart from
    // disabled or unchecked, both 0.
    int m_enabled = -1;
    int m_checked = -1;
    MJString m_text;
};

// The clipboard holding a source that offers nothing.
void EmptyClipboard()
{
    (new MJDataSource)->SetClipboard();
}

class ZANShapeEditControllerTest : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // Needs to run for each test, since a shape copy left on the clipboard would enable Paste
        // in a test that expects none.
        EmptyClipboard();
    }
    void TearDown() override
    {
        // The clipboard is flushed while the shape and its project still stand; Fixture::TearDown
        // takes them down afterwards.
        MJDataSource::FlushClipboard();
        Fixture::TearDown();
    }

    // A square poly-curve of the size at (x, y), appended to the list.
    ZANShapeItemPolyCurve* AddCurve(ZANShapeItemList& list, double x, double y, double size = 100)
    {
        auto* curve = new ZANShapeItemPolyCurve;
        auto contour = std::make_unique<Contour>(Square(x, y, size));
        curve->InsertContour(0, contour, nullptr, 0);
        // The list takes the curve over from held, so the raw pointer returned stays usable only
        // as long as the item lives in a list or in the undo list.
        MJAutoPtr2<ZANShapeItem> held(curve);
        list.InsertItem(held, list.GetTotalItems(), nullptr);
        return curve;
    }
    ZANShapeItemList* AddGroup(ZANShapeItemList& list)
    {
        auto* group = new ZANShapeItemList;
        MJAutoPtr2<ZANShapeItem> held(group);
        list.InsertItem(held, list.GetTotalItems(), nullptr);
        return group;
    }
    ZANShapeItemList& Root() { return *m_shape->GetItemList(); }
    MJEditor::MJSelection<ZANShapeItem*>& Selection() { return m_shape->GetItemSelection(); }
    // Selected in the order given: the last stands first.
    void Select(std::initializer_list<ZANShapeItem*> items)
    {
        // Starting from an empty selection makes the order predictable: Select({a, b}) leaves b at
        // index 0 and a at index 1. Select({}) just clears.
        Selection().DeselectAll();
        for (ZANShapeItem* item : items)
            Selection().Select(item, true);
    }

    // Sends the notification of a fresh element of the source and id.
    bool Send(const MJOSGUID& source, int id, MJUIEventNotification::EventType type,
              Container* container = nullptr)
    {
        MJUIElementCommand element;
        element.SetSourceGUID(source);
        element.SetId(id);
        element.SetContainer(container);
        MJUIEventNotification notification(&element, type);
        const bool handled = m_controller.ProcessUINotification(&notification);
        // The container belongs to the caller, so it is taken off before the local element is
        // destroyed.
        element.SetContainer(nullptr);
        return handled;
    }
    bool Command(const MJOSGUID& source, int id)
    {
        return Send(source, id, MJUIEventNotification::EventCommand);
    }
    // Fields the handler did not set keep -1, so a check for 0 also proves that the handler ran.
    Container Update(const MJOSGUID& source, int id)
    {
        Container container;
        Send(source, id, MJUIEventNotification::EventUpdate, &container);
        return container;
    }
    int Steps() { return m_file->GetUndoList().GetTotalCommands(); }
    // Needs at least one step in the undo list; with none the index would be -1.
    MJString LastStep() { return m_file->GetUndoList().GetCommandDescription(Steps() - 1); }
    // Gives the translation alone. A curve built at x = 500 has that in its points, so its offset
    // is still 0.
    static MJGeometry::MJPoint2D Offset(const ZANShapeItem* item)
    {
        return item->GetTransformation().GetTranslation();
    }
    void SetPasteOffset(int pixels) { ZANShapeOptions::GetShapeOptions()->SetPasteOffset(pixels); }
};

TEST_F(ZANShapeEditControllerTest, TheEventMapRoutesEachElementToOneHandler)
{
    // Pins the size of the table, so adding or removing a row means changing this number too.
    EXPECT_EQ(Controller::ms_event_map_total, 47);
    struct Case
    {
        const MJOSGUID* source;
        int id;
        MJUIEventNotification::EventType type;
        bool handled;
    };
    // EditDuplicate counts as handled although nothing is selected here: the result tells that a
    // handler exists for the element.
    const Case cases[] = {
        // The format commands answer their own elements.
        {&ShapeSource, 60, MJUIEventNotification::EventUpdate, true},
        {&ShapeSource, 61, MJUIEventNotification::EventUpdate, true},
        {&ShapeSource, 63, MJUIEventNotification::EventUpdate, true},
        {&Controller::ms_frame_source_GUID, 50, MJUIEventNotification::EventUpdate, true},
        {&StandardSource, MJUIStandardCommand::EditDelete, MJUIEventNotification::EventUpdate,
         true},
        {&StandardSource, MJUIStandardCommand::EditDuplicate, MJUIEventNotification::EventCommand,
         true},
        // Nobody answers these: they show disabled.
        {&ShapeSource, 104, MJUIEventNotification::EventUpdate, false},
        {&ShapeSource, 107, MJUIEventNotification::EventUpdate, false},
        {&ShapeSource, 112, MJUIEventNotification::EventUpdate, false},
        {&ShapeSource, 112, MJUIEventNotification::EventCommand, false},
        // The same id of another source, or a kind without a row.
        {&StandardSource, 50, MJUIEventNotification::EventUpdate, false},
        {&ShapeSource, 200, MJUIEventNotification::EventSelect, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(*c.source, c.id, c.type), c.handled) << c.id << " kind " << c.type;

    // Shape elements 60, 61 and 63 have no row of the controller's own.
    for (int i = 0; i < Controller::ms_event_map_total; ++i)
    {
        // The cases above show 60, 61 and 63 being answered; finding no row for them here shows
        // that the answer comes from outside this table.
        const Controller::MapEntry& row = Controller::ms_event_map[i];
        if (row.source == ShapeSource)
        {
            EXPECT_TRUE(row.id != 60 && row.id != 61 && row.id != 63) << i;
        }
    }
}

TEST_F(ZANShapeEditControllerTest, SelectionToolCommandKeepsTheCurrentSelectionTool)
{
    // Unchecked at first, because no selection tool has been made current yet.
    EXPECT_EQ(Update(Controller::ms_frame_source_GUID, 50).m_checked, 0);
    Command(Controller::ms_frame_source_GUID, 50);
    MJVETool* first = m_controller.GetShapeTool();
    ASSERT_NE(dynamic_cast<ZANShapeToolSelection*>(first), nullptr);
    Command(Controller::ms_frame_source_GUID, 50);
    // Compares pointers: the second command must leave the same tool object in place, not replace
    // it with a new one of the same type.
    EXPECT_EQ(m_controller.GetShapeTool(), first);
    const Container state = Update(Controller::ms_frame_source_GUID, 50);
    EXPECT_EQ(state.m_enabled, 1);
    EXPECT_EQ(state.m_checked, 1);
    // The preset tool's button only pops up its menu (none here, outside a
    // toolbar): the tool stays, and the button shows unchecked.
    const Container preset = Update(ShapeSource, Controller::PresetToolId);
    EXPECT_EQ(preset.m_enabled, 1);
    EXPECT_EQ(preset.m_checked, 0);
    Command(ShapeSource, Controller::PresetToolId);
    EXPECT_EQ(m_controller.GetShapeTool(), first);
}

TEST_F(ZANShapeEditControllerTest, DeleteTakesPointsOfOneCurveOrTheTopLevelItems)
{
    ZANShapeItemPolyCurve* a = AddCurve(Root(), 0, 0);
    ZANShapeItemPolyCurve* b = AddCurve(Root(), 200, 0);
    ZANShapeItemList* group = AddGroup(Root());
    ZANShapeItemPolyCurve* nested = AddCurve(*group, 400, 0);

    // Nothing selected: nothing to do, and no step.
    EXPECT_EQ(Update(StandardSource, MJUIStandardCommand::EditDelete).m_enabled, 0);
    int before = Steps();
    Command(StandardSource, MJUIStandardCommand::EditDelete);
    EXPECT_EQ(Steps(), before);

    // One curve with two of its four corners selected: the points go.
    Select({a});
    // A PointRef names curve, contour and point. The square's points run (0,0), (100,0),
    // (100,100), (0,100), so 1 and 3 are opposite corners.
    a->GetPointSelection().Select(PointRef{a, 0, 1}, true);
    a->GetPointSelection().Select(PointRef{a, 0, 3}, true);
    Container state = Update(StandardSource, MJUIStandardCommand::EditDelete);
    EXPECT_EQ(state.m_enabled, 1);
    EXPECT_STREQ(static_cast<const char*>(state.m_text), "Delete Shape Points(s)");
    Command(StandardSource, MJUIStandardCommand::EditDelete);
    EXPECT_EQ(Root().GetTotalItems(), 3);
    ASSERT_EQ(a->GetTotalPoints(0), 2);
    // The points left are renumbered: old 0 stays 0 at (0,0) and old 2 becomes 1 at (100,100).
    // Removing point 1 must not make the deletion of point 3 hit the wrong corner.
    EXPECT_EQ(a->GetPoint(0, 0).x, 0.0);
    EXPECT_EQ(a->GetPoint(0, 1).x, 100.0);
    EXPECT_EQ(a->GetPoint(0, 1).y, 100.0);
    EXPECT_STREQ(static_cast<const char*>(LastStep()), "Delete Point(s)");

    // Items: those in the root list go, in one step; a nested one stays.
    Select({b, nested});
    state = Update(StandardSource, MJUIStandardCommand::EditDelete);
    EXPECT_STREQ(static_cast<const char*>(state.m_text), "Delete Shape Items(s)");
    before = Steps();
    Command(StandardSource, MJUIStandardCommand::EditDelete);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_STREQ(static_cast<const char*>(LastStep()), "Delete Shapes");
    EXPECT_EQ(Root().FindItem(b), -1);
    EXPECT_EQ(group->FindItem(nested), 0);
    m_file->GetUndoList().UndoCommand();
    // Undo puts the very same object back at its old index, between a and the group, so pointers
    // to a deleted item stay good while its step is kept.
    EXPECT_EQ(Root().FindItem(b), 1);
}

TEST_F(ZANShapeEditControllerTest, CutWithPointsCopiesTheWholeItemAndDeletesThePoints)
{
    ZANShapeItemPolyCurve* a = AddCurve(Root(), 0, 0);
    Select({a});
    a->GetPointSelection().Select(PointRef{a, 0, 2}, true);
    Command(StandardSource, MJUIStandardCommand::EditCut);
    // Only corner 2 goes. With points selected, the cut leaves the item itself in the list.
    EXPECT_EQ(a->GetTotalPoints(0), 3);
    EXPECT_EQ(Root().GetTotalItems(), 1);
    // The copy is the whole square, as it was.
    MJDataObject data;
    data.AttachClipboard();
    ZANShapeDropData reader;
    ASSERT_EQ(reader.Attach(data), ZANShapeDropData::Found);
    ASSERT_EQ(reader.GetDataSource()->GetTotalItems(), 1);
    const auto* copy =
        dynamic_cast<const ZANShapeItemPolyCurve*>(reader.GetDataSource()->GetItem(0));
    ASSERT_NE(copy, nullptr);
    // Four points against the three left in a prove that the copy was taken before the deletion.
    EXPECT_EQ(copy->GetTotalPoints(0), 4);
}

TEST_F(ZANShapeEditControllerTest, DuplicatePlacesEachCopyOneOffsetAfterItsItem)
{
    struct Case
    {
        int pixels;
        double twips;
    };
    // The option is in pixels and the offsets in twips, at 20 twips a pixel: 10 gives 200. With 0
    // the copies lie exactly on their items.
    for (const Case& c : {Case{10, 200.0}, Case{0, 0.0}})
    {
        SCOPED_TRACE(c.pixels);
        // The selection is cleared before the items of the previous pass are destroyed, so it
        // holds no pointers to them.
        Select({});
        while (Root().GetTotalItems() > 0)
        {
            // Receives ownership of the removed item and destroys it at the end of each turn.
            MJAutoPtr2<ZANShapeItem> gone;
            Root().RemoveItem(gone, 0, nullptr);
        }
        SetPasteOffset(c.pixels);
        ZANShapeItemPolyCurve* a = AddCurve(Root(), 0, 0);
        ZANShapeItemPolyCurve* b = AddCurve(Root(), 500, 0);
        Select({a, b});
        const int before = Steps();
        Command(StandardSource, MJUIStandardCommand::EditDuplicate);
        EXPECT_EQ(Steps(), before + 1);
        EXPECT_STREQ(static_cast<const char*>(LastStep()), "Duplicate");
        // a, copy of a, b, copy of b.
        ASSERT_EQ(Root().GetTotalItems(), 4);
        EXPECT_EQ(Root().GetItem(0), a);
        EXPECT_EQ(Root().GetItem(2), b);
        EXPECT_EQ(Offset(Root().GetItem(1)).x, c.twips);
        EXPECT_EQ(Offset(Root().GetItem(1)).y, c.twips);
        // 200 and not 700: the 500 lies in b's points, and each copy is offset from its own item,
        // not from the copy before it.
        EXPECT_EQ(Offset(Root().GetItem(3)).x, c.twips);
        // The copies are the selection, the one made last first.
        ASSERT_EQ(Selection().GetTotal(), 2);
        // b heads the selection, so its copy is made first and the copy of a last, which puts the
        // copy of a at index 0.
        EXPECT_EQ(Selection().GetItem(0), Root().GetItem(1));
        EXPECT_EQ(Selection().GetItem(1), Root().GetItem(3));
    }
}

TEST_F(ZANShapeEditControllerTest, PastingOneCopyAgainMovesEachBatchOneStepFurther)
{
    SetPasteOffset(10);
    ZANShapeItemPolyCurve* a = AddCurve(Root(), 0, 0);
    Select({a});
    Command(StandardSource, MJUIStandardCommand::EditCopy);
    // Later edits of the original leave the copy as it was.
    ZANTransformation moved;
    // If Paste read the live item instead of the copy, the first offset would come out as 5200 and
    // not 200.
    moved.SetTranslation(MJGeometry::MJPoint2D(5000, 0));
    a->SetTransformation(moved, nullptr);
    EXPECT_EQ(Update(StandardSource, MJUIStandardCommand::EditPaste).m_enabled, 1);
    for (int paste = 1; paste <= 3; ++paste)
    {
        const int before = Steps();
        Command(StandardSource, MJUIStandardCommand::EditPaste);
        EXPECT_EQ(Steps(), before + 1);
        EXPECT_STREQ(static_cast<const char*>(LastStep()), "Paste");
        ASSERT_EQ(Selection().GetTotal(), 1);
        // The distance grows with each paste of the same copy: 200, 400, then 600 twips.
        EXPECT_EQ(Offset(Selection().GetItem(0)).x, 200.0 * paste) << paste;
        EXPECT_EQ(Offset(Selection().GetItem(0)).y, 200.0 * paste) << paste;
    }
    // Each paste went in right after the item selected then.
    ASSERT_EQ(Root().GetTotalItems(), 4);
    // Each pasted item becomes the selection, so the next one lands behind it. Inserting after a
    // each time would give 600, 400, 200 instead.
    EXPECT_EQ(Offset(Root().GetItem(1)).x, 200.0);
    EXPECT_EQ(Offset(Root().GetItem(2)).x, 400.0);
    EXPECT_EQ(Offset(Root().GetItem(3)).x, 600.0);
}

TEST_F(ZANShapeEditControllerTest, PasteAfterANestedSelectionGoesToTheFront)
{
    AddCurve(Root(), 0, 0);
    ZANShapeItemList* group = AddGroup(Root());
    ZANShapeItemPolyCurve* nested = AddCurve(*group, 400, 0);
    Select({nested});
    Command(StandardSource, MJUIStandardCommand::EditCopy);
    Command(StandardSource, MJUIStandardCommand::EditPaste);
    ASSERT_EQ(Root().GetTotalItems(), 3);
    // The selected item lies in the group and has no position in the root list to paste after, so
    // the new curve takes index 0, ahead of the first curve and the group.
    EXPECT_EQ(Selection().GetItem(0), Root().GetItem(0));
    EXPECT_EQ(Root().GetItem(0)->GetItemType(), ZANShapeItem::ItemTypePolyCurve);
}

TEST_F(ZANShapeEditControllerTest, AClipboardBlockNamingNoCopyOfOursPastesNothing)
{
    ZANShapeItemPolyCurve* a = AddCurve(Root(), 0, 0);
    Select({a});
    const unsigned format = ZANShapeOleDataSource::GetClipboardFormat();
    // Puts a raw block on the clipboard under the shape format, replacing what was offered before.
    const auto offer = [&](std::string block)
    {
        auto* foreign = new MJDataSource;
        foreign->CacheData(format, std::move(block));
        foreign->SetClipboard();
    };
    // A live source of ours that does not hold the clipboard: its token, as
    // another program's block might happen to read.
    ZANShapeOleDataSource notOnClipboard;
    notOnClipboard.AddItem(*a);
    const std::uint32_t token = notOnClipboard.GetToken();
    std::string live(4, '\0');
    for (int i = 0; i < 4; ++i)
        live[i] = static_cast<char>((token >> (8 * i)) & 0xFF);
    // And the token of a source that has gone.
    std::uint32_t goneToken = 0;
    {
        // The inner scope destroys the source, so its token names nothing by the time the block is
        // offered.
        ZANShapeOleDataSource gone;
        goneToken = gone.GetToken();
    }
    std::string stale(4, '\0');
    for (int i = 0; i < 4; ++i)
        stale[i] = static_cast<char>((goneToken >> (8 * i)) & 0xFF);

    // Besides the four-byte blocks, one is too short to hold a token and one is longer than a
    // token.
    for (const std::string& block :
         {std::string(4, '\0'), live, stale, std::string("\x01\x02", 2), std::string(8, '\x01')})
    {
        offer(block);
        // Paste is enabled by the presence of the format alone; the block is judged only when the
        // command runs, which then beeps and adds no step.
        EXPECT_EQ(Update(StandardSource, MJUIStandardCommand::EditPaste).m_enabled, 1);
        const unsigned beeps = MJGetMessageBeepCount();
        const int before = Steps();
        Command(StandardSource, MJUIStandardCommand::EditPaste);
        EXPECT_EQ(Steps(), before);
        EXPECT_EQ(Root().GetTotalItems(), 1);
        EXPECT_EQ(MJGetMessageBeepCount(), beeps + 1);
        EXPECT_EQ(MJGetLastMessageBeep(), MJBeepSound::Asterisk);
    }
    // Without the format Paste is disabled and does nothing.
    EmptyClipboard();
    EXPECT_EQ(Update(StandardSource, MJUIStandardCommand::EditPaste).m_enabled, 0);
    // The count is read again here because the loop above has raised it by one per block.
    const unsigned beeps = MJGetMessageBeepCount();
    Command(StandardSource, MJUIStandardCommand::EditPaste);
    EXPECT_EQ(MJGetMessageBeepCount(), beeps);
}

TEST_F(ZANShapeEditControllerTest, AlignHooksWorkOnTheSelectedItemsAndTheirList)
{
    ZANShapeItemPolyCurve* a = AddCurve(Root(), 0, 0, 100);
    ZANShapeItemPolyCurve* b = AddCurve(Root(), 0, 0, 100);
    ZANShapeItemList* group = AddGroup(Root());
    ZANShapeItemPolyCurve* nested = AddCurve(*group, 0, 0, 100);
    ZANTransformation t;
    t.SetTranslation(MJGeometry::MJPoint2D(1000, 2000));
    b->SetTransformation(t, nullptr);

    Select({a, b});
    // Called before the rectangles are read or set; the indices those calls take follow the
    // selection, so 0 is b and 1 is a.
    m_controller.AlignPrepareObjects(nullptr);
    // Selection order: b first.
    const MJDrawRect bBox = b->GetUntransformedBoundingRect(nullptr);
    // The rectangle includes the item's own translation: b's untransformed box moved by (1000,
    // 2000).
    EXPECT_EQ(m_controller.AlignGetObjectRect(0),
              MJDrawRect(bBox.left + 1000, bBox.top + 2000, bBox.right + 1000, bBox.bottom + 2000));
    // b's width and height serve for a as well, since both squares are of size 100; a is therefore
    // moved without being resized.
    m_controller.AlignSetObjectRect(
        1, MJDrawRect(500, 500, 500 + bBox.Width(), 500 + bBox.Height()), nullptr);
    EXPECT_EQ(m_controller.AlignGetObjectRect(1).TopLeft(), MJDrawPoint(500, 500));

    std::vector<int> indices;
    m_controller.AlignGetSelectedObjectIndices(indices);
    // Positions in the root list, given in selection order: b at 1, then a at 0.
    EXPECT_EQ(indices, (std::vector<int>{1, 0}));
    // Counts a, b and the group; the curve inside the group is not counted separately.
    EXPECT_EQ(m_controller.AlignGetTotalObjects(), 3);
    MJReorderMap swap(3);
    swap.AppendSwitch(0, 1);
    m_controller.AlignReorderObjects(swap, nullptr);
    EXPECT_EQ(Root().GetItem(0), b);

    // Items of different lists have no common layer order.
    Select({a, nested});
    // Emptied first, as the earlier {1, 0} would otherwise still be there if the call adds
    // nothing.
    indices.clear();
    m_controller.AlignGetSelectedObjectIndices(indices);
    EXPECT_TRUE(indices.empty());
    // nested stands first in the selection, and its list, the group, holds one item, whereas the
    // root list holds three.
    EXPECT_EQ(m_controller.AlignGetTotalObjects(), 1);
}

} // namespace
