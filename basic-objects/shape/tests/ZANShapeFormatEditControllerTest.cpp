/*
 * Drives the shape format controller with notifications from a line colour, a line width and a
 * fill element, and checks what reaches the items, the undo list and the style for new shapes.
 * Select, command and change events carry a value from the element to the items in one undo step
 * and also to the current style. Update events go the other way and set the element's value and
 * enabled state from what the items share. The fixture's two items have equal colours but
 * different widths, so one part is shared and the other is not. A last test uses the controller
 * that has no items and edits the current style alone.
 */
#include "basic-objects/shape/ZANShapeFormatEditController.h"

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeCurrentStyleController.h"
#include "basic-objects/shape/ZANShapeFillDropDown.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/MJUIElementContainer.h"
#include "ui/MJUILineSizeComboControl.h"

#include <map>

namespace
{

using Source = ZANShapeFormatEditController;

// Remembers what the elements were last told about their enabled state.
class Container : public MJUIElementContainer
{
public:
    void UpdateAppearance(MJUIElement*) override { ++m_appearances; }
    void EnableElement(MJUIElement* element, bool enable) override { m_enabled[element] = enable; }
    void CheckElement(MJUIElement*, int) override {}
    void SetElementText(MJUIElement*, MJString) override {}
    void SetElementBold(MJUIElement*, bool) override {}
    MJDrawRect GetElementRect(MJUIElement*) override { return MJDrawRect(); }
    MJUINotificationTarget* GetOwnerNotificationTarget() const override { return nullptr; }
    void SetOwnerNotificationTarget(MJUINotificationTarget*) override {}

    // Holds an entry only for elements that have been told their state, so a missing entry is
    // different from a disabled one.
    std::map<MJUIElement*, bool> m_enabled;
    int m_appearances = 0;
};

// Acts on the items it is given, recording to the file's undo list.
class ItemController : public ZANShapeFormatEditController
{
public:
    // Stands in for a selection: a test fills m_items, or leaves it empty to act as if nothing
    // were selected.
    void GetShapeItems(std::vector<ZANShapeItem*>& items) override { items = m_items; }
    MJEditor::MJUndoList* ShapeGetUndoList() override { return m_undo; }

    // Plain pointers; the items belong to the shape's item list, which has to outlive their use
    // here.
    std::vector<ZANShapeItem*> m_items;
    MJEditor::MJUndoList* m_undo = nullptr;
};

class ZANShapeFormatEditControllerTest : public ZANBasicObjectsTest
{
protected:
    // Registers the shape options before the options manager is initialised, since CurrentLine and
    // the controllers work on that options object. Then it places a shape with two items in the
    // file and connects the elements to the recording container.
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        ZANShapeOptions::RegisterObjectType(m_app->GetComponentManager());
        m_app->GetOptionsManager().Initialise();
        m_shape = MJAutoInterface2<ZANShapeObject>(new ZANShapeObject);
        Place(MJAutoInterface2<ZANObject>(m_shape), 0, 0);
        for (int i = 0; i < 2; ++i)
        {
            auto* item = new ZANShapeItemPolyCurve;
            ZANShapeLineStyle line;
            line.m_mask = ZANShapeLineStyle::PartAll;
            // Widths of 40 and 60 twips with one colour: the colour is a shared part and the width
            // is not.
            line.m_width = 40 + 20 * i;
            line.m_colour = 0xFF00FF00u;
            item->SetLineStyle(line, nullptr);
            MJAutoPtr2<ZANShapeItem> owned(item);
            // No undo list is given, so preparing the items records nothing. The list takes the
            // item over, and the pointer kept below does not own it.
            m_shape->GetItemList()->InsertItem(owned, i, nullptr);
            m_items.push_back(item);
        }
        m_controller.m_undo = &m_file->GetUndoList();
        // The controller recognises an element by source GUID and id together, so both have to be
        // set before anything is sent.
        m_lineColour.SetSourceGUID(Source::ms_element_source_GUID);
        m_lineColour.SetId(Source::LineColourId);
        m_fill.SetSourceGUID(Source::ms_element_source_GUID);
        m_fill.SetId(Source::FillColourId);
        m_lineColour.SetContainer(&m_container);
        m_fill.SetContainer(&m_container);
    }
    void TearDown() override
    {
        // The elements let go of the container before the base fixture is taken down.
        m_lineColour.SetContainer(nullptr);
        m_fill.SetContainer(nullptr);
        ZANBasicObjectsTest::TearDown();
    }
    // Uses at(), which throws if the element was never told its state, so a missing update cannot
    // pass for a disabled element.
    bool Enabled(MJUIElement& element) { return m_container.m_enabled.at(&element); }

    // Hands the event straight to the controller's event map. The result says whether the
    // controller handled that element, not whether anything changed.
    bool Send(MJUIElement& element, MJUIEventNotification::EventType type,
              ZANShapeFormatEditController& controller)
    {
        MJUIEventNotification notification(&element, type);
        return controller.ProcessEventMap(&notification);
    }
    // Tests compare this with an earlier count, because the file may already hold steps from the
    // set-up.
    int Steps() { return m_file->GetUndoList().GetTotalCommands(); }
    // Returns a reference into the shared options, so a test can also plant a value there.
    ZANShapeLineStyle& CurrentLine()
    {
        return ZANShapeOptions::GetShapeOptions()->GetCurrentLineStyle();
    }

    MJAutoInterface2<ZANShapeObject> m_shape;
    std::vector<ZANShapeItem*> m_items;
    ItemController m_controller;
    Container m_container;
    MJUIColourDropDown m_lineColour;
    ZANShapeFillDropDown m_fill;
};

TEST_F(ZANShapeFormatEditControllerTest, WithoutItemsEverythingIsDisabledAndNothingShared)
{
    EXPECT_FALSE(m_controller.IsShapeStyleAvailable());
    EXPECT_EQ(m_controller.GetLineStyle().m_mask, 0u);
    EXPECT_EQ(m_controller.GetFillStyle().m_mask, 0u);
    // Update is handled even when there are no items; it is what disables the elements.
    EXPECT_TRUE(Send(m_lineColour, MJUIEventNotification::EventUpdate, m_controller));
    EXPECT_TRUE(Send(m_fill, MJUIEventNotification::EventUpdate, m_controller));
    EXPECT_FALSE(Enabled(m_lineColour));
    EXPECT_FALSE(Enabled(m_fill));
    // The drop-downs show the style of new shapes: a black line, a red fill.
    MJColour colour = 1;
    // The colour was set to 1 beforehand, so the 0 checked next must have been written by this
    // call.
    EXPECT_EQ(m_lineColour.GetSelectedColour(colour), MJUIColourDropDown::ColourTypeColour);
    EXPECT_EQ(colour, 0u);
    EXPECT_EQ(m_fill.GetFillStyle(), ZANShapeFillStyle());

    // Elements of another source or id are not this controller's.
    MJUIColourDropDown other;
    other.SetSourceGUID(Source::ms_element_source_GUID);
    other.SetId(62);
    // The source is right but the id is not one this controller handles, so the event is left for
    // others.
    EXPECT_FALSE(Send(other, MJUIEventNotification::EventSelect, m_controller));
}

TEST_F(ZANShapeFormatEditControllerTest, LineColourChangesAllItemsInOneStep)
{
    m_controller.m_items = m_items;
    // The old count is also the index of the next command, which is how the description is looked
    // up below.
    const int before = Steps();
    m_lineColour.SetSelectedColour(MJRGB(255, 0, 0), MJUIColourDropDown::ColourTypeColour);
    EXPECT_TRUE(Send(m_lineColour, MJUIEventNotification::EventSelect, m_controller));
    ASSERT_EQ(Steps(), before + 1);
    EXPECT_STREQ(static_cast<const char*>(m_file->GetUndoList().GetCommandDescription(before)),
                 "Set Line Colour");
    for (int i = 0; i < 2; ++i)
    {
        // MJRGB(255, 0, 0) has red in its lowest byte; the controller adds full alpha, giving
        // 0xFF0000FF.
        EXPECT_EQ(m_items[i]->GetLineStyle().m_colour, 0xFF0000FFu);
        EXPECT_EQ(m_items[i]->GetLineStyle().m_width, 40 + 20 * i) << "widths stay";
    }
    EXPECT_EQ(CurrentLine().m_colour, 0xFF0000FFu);
    // One undo brings back both items, which shows that they share a step.
    m_file->GetUndoList().UndoCommand();
    for (ZANShapeItem* item : m_items)
        EXPECT_EQ(item->GetLineStyle().m_colour, 0xFF00FF00u);

    // No colour: no line, widths and colours kept.
    m_lineColour.SetSelectedColour(0, MJUIColourDropDown::ColourTypeNone);
    // A command event is handled like a select event.
    EXPECT_TRUE(Send(m_lineColour, MJUIEventNotification::EventCommand, m_controller));
    for (int i = 0; i < 2; ++i)
    {
        // Only the style part is changed. Width and colour remain in the item, so choosing a
        // colour again need not invent a width.
        EXPECT_EQ(m_items[i]->GetLineStyle().m_style, ZANShapeLineStyle::StyleNone);
        EXPECT_EQ(m_items[i]->GetLineStyle().m_width, 40 + 20 * i);
        EXPECT_EQ(m_items[i]->GetLineStyle().m_colour, 0xFF00FF00u);
    }
    EXPECT_EQ(CurrentLine().m_style, ZANShapeLineStyle::StyleNone);
    EXPECT_TRUE(Send(m_lineColour, MJUIEventNotification::EventUpdate, m_controller));
    MJColour colour = 0;
    EXPECT_EQ(m_lineColour.GetSelectedColour(colour), MJUIColourDropDown::ColourTypeNone);

    // Copy Selection: the current style takes the items' shared parts only.
    const int steps = Steps();
    // 999 is no item's width. It survives the copy because 40 and 60 differ and the width is
    // therefore not a shared part, while the shared green replaces the red set earlier.
    CurrentLine().m_width = 999;
    m_lineColour.SetSelectedColour(0, MJUIColourDropDown::ColourTypeCopySelection);
    EXPECT_TRUE(Send(m_lineColour, MJUIEventNotification::EventSelect, m_controller));
    // Copying changes the style for new shapes and not the items, so there is nothing to undo.
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(CurrentLine().m_colour, 0xFF00FF00u);
    EXPECT_EQ(CurrentLine().m_width, 999) << "the items' widths differ";
}

// The width element shows its value in a real combo box, so this test needs the control classes
// and a parent window. Sizes in the list are points and item widths are twips, 20 to the point.
TEST_F(ZANShapeFormatEditControllerTest, LineWidthInPointsAndTwips)
{
    MJRegisterControlClasses();
    MJWindowClass strip;
    strip.name = "ZANShapeFormatTestStrip";
    strip.background = MJSysColour::BtnFace;
    MJWindowManager::RegisterClass(strip);
    MJWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, strip.name, "Strip", MJWS::Popup | MJWS::Visible,
                                Rect(20, 20, 480, 52), nullptr));
    MJUILineSizeComboControl width(Source::ms_element_source_GUID, Source::LineWidthId, "Shape",
                                   "Line Width");
    for (double size : {0.25, 0.75, 1.0, 2.5})
        width.AddSize(size);
    width.CreateControlWindow(&parent, 24, 5);

    m_controller.m_items = m_items;
    width.SetSelectedSize(2.5);
    const int before = Steps();
    // The width arrives as a change event, unlike the colour elements, which send select or
    // command.
    EXPECT_TRUE(Send(width, MJUIEventNotification::EventChange, m_controller));
    ASSERT_EQ(Steps(), before + 1);
    EXPECT_STREQ(static_cast<const char*>(m_file->GetUndoList().GetCommandDescription(before)),
                 "Set Line Width");
    for (ZANShapeItem* item : m_items)
    {
        // 2.5 points * 20 = 50 twips, for both items although they began at 40 and 60.
        EXPECT_EQ(item->GetLineStyle().m_width, 50);
        EXPECT_EQ(item->GetLineStyle().m_colour, 0xFF00FF00u);
    }
    EXPECT_EQ(CurrentLine().m_width, 50);

    // A shared width of 15 twips shows as 0.75.
    ZANShapeLineStyle thin;
    // The mask names the width alone, so these calls leave the items' other parts as they are.
    thin.m_mask = ZANShapeLineStyle::PartWidth;
    thin.m_width = 15;
    for (ZANShapeItem* item : m_items)
        item->SetLineStyle(thin, nullptr);
    EXPECT_TRUE(Send(width, MJUIEventNotification::EventUpdate, m_controller));
    EXPECT_DOUBLE_EQ(width.GetSelectedSize(), 0.75);

    // A width the list does not hold (an imported shape's) still shows: the
    // list takes it in order of size, once.
    auto listed = [&width]
    {
        std::vector<std::string> sizes;
        // The cast gives access to the size stored with each entry; FormatSize turns it into the
        // text compared below, for example 1.0 into "1".
        const auto* combo = static_cast<MJUILineSizeComboControlCombo*>(width.GetComboBox().Get());
        for (int i = 0; i < combo->GetCount(); ++i)
            sizes.push_back(
                MJUILineSizeComboControlCombo::FormatSize(combo->GetItemRecord(i)->size));
        return sizes;
    };
    // 30 / 20 = 1.5 points, a size missing from the four added above.
    thin.m_width = 30;
    for (ZANShapeItem* item : m_items)
        item->SetLineStyle(thin, nullptr);
    // The second update finds 1.5 already listed and must not add it again.
    for (int update = 0; update < 2; ++update)
        EXPECT_TRUE(Send(width, MJUIEventNotification::EventUpdate, m_controller));
    EXPECT_DOUBLE_EQ(width.GetSelectedSize(), 1.5);
    EXPECT_EQ(listed(), (std::vector<std::string>{"0.25", "0.75", "1", "1.5", "2.5"}));

    // Items of two widths, or none: blank, not the width shown before.
    m_items[0]->SetLineStyle(thin, nullptr);
    thin.m_width = 50;
    m_items[1]->SetLineStyle(thin, nullptr);
    // The widths are now 30 and 50, so none is shared and the selection is cleared to -1.
    EXPECT_TRUE(Send(width, MJUIEventNotification::EventUpdate, m_controller));
    EXPECT_EQ(width.GetComboBox().Get()->GetCurSel(), -1);
    // A size is selected first, so the -1 after the next update cannot be left over from the
    // previous check.
    width.SetSelectedSize(2.5);
    m_controller.m_items.clear();
    EXPECT_TRUE(Send(width, MJUIEventNotification::EventUpdate, m_controller));
    EXPECT_EQ(width.GetComboBox().Get()->GetCurSel(), -1);
    m_controller.m_items = m_items;
    // The container is attached only now, to record the enabled state; it is detached again before
    // the window is destroyed.
    width.SetContainer(&m_container);
    EXPECT_TRUE(Send(width, MJUIEventNotification::EventUpdate, m_controller));
    EXPECT_TRUE(Enabled(width));
    width.SetContainer(nullptr);
    parent.DestroyWindow();
}

TEST_F(ZANShapeFormatEditControllerTest, FillIsAppliedOrCopiedFromTheSelection)
{
    m_controller.m_items = m_items;
    const std::uint32_t blue = 0xFFFF0000u;
    ZANShapeFillStyle fill(false);
    fill.Set(ZANShapeFillStyle::KindSolid, &blue, nullptr, nullptr, nullptr, nullptr);
    m_fill.SetFillStyle(fill);
    const int before = Steps();
    // The fill goes to the items as one step and to the current style as well, just like the line
    // colour.
    EXPECT_TRUE(Send(m_fill, MJUIEventNotification::EventSelect, m_controller));
    ASSERT_EQ(Steps(), before + 1);
    EXPECT_STREQ(static_cast<const char*>(m_file->GetUndoList().GetCommandDescription(before)),
                 "Set Fill Colour");
    for (ZANShapeItem* item : m_items)
        EXPECT_EQ(item->GetFillStyle().m_solid, blue);
    EXPECT_EQ(ZANShapeOptions::GetShapeOptions()->GetCurrentFillStyle().m_solid, blue);

    // Copy Selection: the element takes the items' shared fill, no step.
    const std::uint32_t green = 0xFF00FF00u;
    ZANShapeFillStyle other(false);
    other.Set(ZANShapeFillStyle::KindSolid, &green, nullptr, nullptr, nullptr, nullptr);
    m_items[0]->SetFillStyle(other, nullptr);
    m_items[1]->SetFillStyle(other, nullptr);
    // The element starts with no parts defined, so the green found later can only come from the
    // items.
    m_fill.SetFillStyle(ZANShapeFillStyle(false));
    // With this flag set, the same select event reads from the items instead of writing to them.
    m_fill.SetCopySelection(true);
    EXPECT_TRUE(Send(m_fill, MJUIEventNotification::EventSelect, m_controller));
    // The count is still the one step from applying blue: the items were set without an undo list,
    // and copying records nothing.
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(m_fill.GetFillStyle().m_solid, green);
    EXPECT_EQ(ZANShapeOptions::GetShapeOptions()->GetCurrentFillStyle().m_solid, green);
}

TEST_F(ZANShapeFormatEditControllerTest, CurrentStyleChangesTheNextShapeOnly)
{
    ZANShapeCurrentStyleController current;
    // This controller needs no items, so its style is available even with nothing selected.
    EXPECT_TRUE(current.IsShapeStyleAvailable());
    const int before = Steps();
    m_lineColour.SetSelectedColour(MJRGB(0, 0, 255), MJUIColourDropDown::ColourTypeColour);
    MJUIEventNotification select(&m_lineColour, MJUIEventNotification::EventSelect);
    // Goes in through ProcessUINotification, whereas Send calls the event map directly.
    EXPECT_TRUE(current.ProcessUINotification(&select));
    EXPECT_EQ(Steps(), before);
    // MJRGB(0, 0, 255) puts blue in the third byte; with full alpha that is 0xFFFF0000.
    EXPECT_EQ(CurrentLine().m_colour, 0xFFFF0000u);
    EXPECT_EQ(CurrentLine().m_width, 60) << "only the colour changes";
    for (ZANShapeItem* item : m_items)
        EXPECT_EQ(item->GetLineStyle().m_colour, 0xFF00FF00u);
    // The controller reads its line style back from the same options that CurrentLine refers to.
    EXPECT_EQ(current.GetLineStyle().m_colour, 0xFFFF0000u);

    EXPECT_TRUE(Send(m_lineColour, MJUIEventNotification::EventUpdate, current));
    // Enabled here although no items were given, in contrast to the item controller's empty case.
    EXPECT_TRUE(Enabled(m_lineColour));
}

} // namespace
