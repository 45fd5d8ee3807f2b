// The frame views' format controllers over a real project: the object
// plug-in's shapes and texts placed on a timeline, their instances selected
// as a user selects them, and the toolbars' elements sent through the
// controllers' event maps.

#include "edition/views/HLXShapeFormatEditController.h"
#include "edition/views/HLXTextGlobalEditController.h"

#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeFillDropDown.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANUndoList.h"
#include "text/MJATextUIElementSource.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/MJUIElementControl.h"
#include "ui/MJUIFontSizeComboControl.h"
#include "ui/testing/MJUITestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace
{
using Event = MJUIEventNotification;
using Shape = ZANShapeFormatEditController;
using TextSource = MJATextUIElementSource;

// Stands where the edition's frame views stand: a window class first, the
// text and shape controllers after it, one timeline answering both, and the
// notifications offered to the text controller's map, then the shape's.
class FormatHost : public MJWnd,
                   public HLXTextGlobalEditController,
                   public HLXShapeFormatEditController
{
public:
    // This one override serves both controller bases, so the text and shape controllers read the
    // same selection. It answers null when no timeline is set, which the last test relies on.
    ZANTimeline* GetTimeline() override { return m_timeline; }

    // The result says whether one of the two maps took the event, not whether anything changed:
    // the tests expect true even with nothing suitable selected. The shape map is asked only when
    // the text map declines. Both calls name their base, as each controller brings its own
    // ProcessEventMap.
    bool Process(Event::EventType type, MJUIElement& element)
    {
        Event notification(&element, type);
        return MJATextFormatEditController::ProcessEventMap(&notification) ||
               ZANShapeFormatEditController::ProcessEventMap(&notification);
    }

    // Borrowed, not owned. SetUp points it at the fixture's timeline, and a test may set it to
    // null again.
    ZANTimeline* m_timeline = nullptr;
};

// What one delivery of the project said: the object hints as
// "kind index <name>" and, per shape item, how often it was changed.
class ProjectHints : public MJEditor::MJEditObserverSingle<ZANFile>
{
public:
    // The command types pile up over all deliveries, while the objects and items are cleared each
    // time and so describe the last delivery only. The tests therefore check that m_types holds
    // exactly one entry before they trust the other two.
    void Update(const MJEditor::MJUpdateHintList& hints) override
    {
        m_types.push_back(hints.GetCommandType());
        m_objects.clear();
        m_items.clear();
        for (int i = 0; i < hints.GetTotalHints(); ++i)
        {
            // GetHint asks for this flag, but the direction of a hint plays no part in what is
            // recorded.
            bool reversed = false;
            const MJEditor::MJUpdateHint* hint = hints.GetHint(i, reversed);
            // The two casts are tried independently on each hint, and a hint of any other kind is
            // passed over without a record.
            if (auto* object = dynamic_cast<const ZANObjectUpdateHint*>(hint))
                m_objects.push_back(
                    std::to_string(object->GetType()) + " " + std::to_string(object->GetIndex()) +
                    " <" + static_cast<const char*>(object->GetObjectA()->GetObjectName()) + ">");
            // Only ItemChanged counts, so other changes to an item's hint type leave the tally
            // alone. An item changed twice in one delivery would stand at 2, which is how a shape
            // reached through two instances would show up.
            if (auto* item = dynamic_cast<const ZANShapeObjectItemUpdateHint*>(hint))
                if (item->GetChange() == ZANShapeObjectItemUpdateHint::ItemChanged)
                    ++m_items[item->GetItem()];
        }
    }

    std::vector<int> m_types;
    std::vector<std::string> m_objects;
    // Keyed by the item's address for comparison with the items the test holds. Reading a missing
    // key with [] adds it at 0, so check the size before looking items up.
    std::map<ZANShapeItem*, int> m_items;
};

class HLXFormatEditControllersTest : public ZANBasicObjectsTest
{
protected:
    // The base set-up has to come first, since the application, project and timeline used below
    // come from it. The shape options type is registered before the options manager initialises;
    // keep that order.
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        ZANShapeOptions::RegisterObjectType(m_app->GetComponentManager());
        m_app->GetOptionsManager().Initialise();
        m_host.m_timeline = m_timeline;
        // These two drop-downs are plain members rather than products of an element source, so
        // they are given their source GUID and id by hand. The ids are also what
        // EnabledAfterUpdates looks for in the container's log.
        m_lineColour.SetSourceGUID(Shape::ms_element_source_GUID);
        m_lineColour.SetId(Shape::LineColourId);
        m_fill.SetSourceGUID(Shape::ms_element_source_GUID);
        m_fill.SetId(Shape::FillColourId);
        m_lineColour.SetContainer(&m_container);
        m_fill.SetContainer(&m_container);
        // Bold and colour stand for the whole text toolbar: one is sent as a command, and both
        // must agree on being enabled.
        m_bold = TextElement(TextSource::BoldId);
        m_colour = TextElement(TextSource::ColourId);
    }
    void TearDown() override
    {
        // The observer lets go of the project before the base tear-down ends the fixture. The
        // elements are then taken off the container, and the size box is released before the strip
        // window that its control was created in.
        m_hints.DetachObserved();
        m_lineColour.SetContainer(nullptr);
        m_fill.SetContainer(nullptr);
        // This destroys the elements m_bold and m_colour point to, so neither may be used from
        // here on.
        m_textElements.clear();
        m_size.Reset();
        // Only a test that called SizeBox has created the strip.
        if (m_strip.IsWindow())
            m_strip.DestroyWindow();
        ZANBasicObjectsTest::TearDown();
    }

    // The raw pointer is taken before the holder moves into m_textElements, which keeps ownership.
    // It stays valid as the vector grows, because growing moves the holders and not the elements.
    // The id must be one the source can create, as the result is used unchecked.
    MJUIElement* TextElement(int id)
    {
        MJAutoPtr2<MJUIElement> holder;
        m_textSource.CreateElement(id, holder);
        MJUIElement* element = holder.Get();
        element->SetContainer(&m_container);
        m_textElements.push_back(std::move(holder));
        return element;
    }

    // A shape definition in the project with items whose lines are green
    // and of the widths given.
    MJAutoInterface2<ZANShapeObject> DefineShape(const char* name, std::vector<int> widths)
    {
        MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
        shape->SetObjectName(name, nullptr);
        for (int width : widths)
        {
            auto* item = new ZANShapeItemPolyCurve;
            ZANShapeLineStyle line;
            line.m_mask = ZANShapeLineStyle::PartAll;
            line.m_width = width;
            // Tests compare against this same value to show that a line was left alone or that an
            // undo restored it.
            line.m_colour = 0xFF00FF00u;
            item->SetLineStyle(line, nullptr);
            MJAutoPtr2<ZANShapeItem> owned(item);
            ZANShapeItemList* list = shape->GetItemList();
            // The list takes the item over through the owning pointer. Items are appended, so
            // their order follows the widths: {40, 60} gives item 0 a width of 40 and item 1 a
            // width of 60.
            list->InsertItem(owned, list->GetTotalItems(), nullptr);
        }
        // The null command keeps the definition out of the undo list. The tests count steps from
        // zero, so everything they prepare must go in this way.
        m_file->InsertObject(MJAutoInterface2<ZANObject>(shape), m_file->GetTotalObjects(),
                             nullptr);
        return shape;
    }
    // A text definition in the project, in the creator's style, its page
    // fitted to its text.
    MJAutoInterface2<ZANTextObject> DefineText(const char* name, const char* text)
    {
        MJAutoInterface2<ZANTextObject> object(new ZANTextObject);
        object->SetObjectName(name, nullptr);
        MJATextFormattedFlow& flow = object->GetTextFlow();
        flow.SetSelection(0, 0);
        flow.ReplaceSelection(text);
        // The page is fitted here so that the font size test starts from a page that matches its
        // text, and any later growth comes from the command under test.
        object->UpdateSize(nullptr);
        m_file->InsertObject(MJAutoInterface2<ZANObject>(object), m_file->GetTotalObjects(),
                             nullptr);
        return object;
    }
    // A new instance of the definition on the timeline, added to the end of
    // the selection.
    void SelectNewInstance(const MJAutoInterface2<ZANObject>& object)
    {
        // Each call makes an instance of its own, so passing one definition twice gives two
        // selected instances sharing it.
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
        hold->InsertPlacement(placement, 0, nullptr);
        instance->InsertEffect(hold, 0, nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
        // The final false keeps what is already selected. Successive calls thus build up the
        // selection in call order, which the tests of GetShapeItems and TextGetFlows depend on.
        m_timeline->GetObjectInstanceSelection().SetSelection(instance.Get(), true, false);
    }

    // "shape text" for which of the two controllers' elements the updates
    // left enabled.
    std::string EnabledAfterUpdates()
    {
        // Answers from an earlier round would otherwise be read as answers to this one.
        m_container.m_log.clear();
        for (MJUIElement* element : {m_bold, m_colour, static_cast<MJUIElement*>(&m_lineColour),
                                     static_cast<MJUIElement*>(&m_fill)})
            EXPECT_TRUE(m_host.Process(Event::EventUpdate, *element)) << element->GetId();
        // Gives 1 or 0 from the last matching line in the log, so a later answer overrides an
        // earlier one, and -1 when the element was never answered.
        const auto enabled = [this](int id)
        {
            const std::string on = "Enable " + std::to_string(id) + " 1";
            const std::string off = "Enable " + std::to_string(id) + " 0";
            int answer = -1;
            for (const std::string& line : m_container.m_log)
                answer = line == on ? 1 : line == off ? 0 : answer;
            return answer;
        };
        // Elements of one controller must agree, which lets the result speak for a controller
        // through one element. In that result only 1 counts as enabled; 0 and -1 both come out as
        // "-".
        EXPECT_EQ(enabled(Shape::LineColourId), enabled(Shape::FillColourId));
        EXPECT_EQ(enabled(TextSource::BoldId), enabled(TextSource::ColourId));
        return std::string(enabled(Shape::LineColourId) == 1 ? "shape" : "-") + " " +
               (enabled(TextSource::BoldId) == 1 ? "text" : "-");
    }

    // The text toolbar's size box in a window, as the combo needs one.
    MJUIFontSizeComboControl* SizeBox()
    {
        // The strip must exist before CreateControlWindow makes it the parent. EXPECT is used
        // throughout because ASSERT cannot return from a function with a result, so the caller has
        // to check for null itself. The box belongs to m_size and lives until TearDown.
        EXPECT_TRUE(m_strip.CreateEx(0, ClassName, "Strip", MJWS::Popup | MJWS::Visible,
                                     MJDrawRect(0, 0, 400, 40), nullptr));
        m_textSource.CreateElement(TextSource::FontSizeId, m_size);
        auto* size = dynamic_cast<MJUIFontSizeComboControl*>(m_size.Get());
        EXPECT_NE(size, nullptr);
        if (size != nullptr)
            size->CreateControlWindow(&m_strip, MJUIElementControl::ToolBarControlHeight,
                                      TextSource::FontSizeId);
        return size;
    }
    // Reads the size merged over the whole flow, in the flow's unit, which is ten times the number
    // shown in the size box: 24 in the box is 240 here.
    int FontSize(ZANTextObject& text)
    {
        int size = 0;
        EXPECT_TRUE(m_host.GetFlowMergedItemStyle(&text.GetTextFlow())->GetFontSize(size));
        return size;
    }
    // The line colour drop-down set to red and chosen.
    void RedLines()
    {
        // Choosing a colour takes two moves: the drop-down is given its colour, then the select
        // event makes the controller read it. The event is expected to be taken even when there is
        // no shape to change.
        m_lineColour.SetSelectedColour(MJRGB(255, 0, 0), MJUIColourDropDown::ColourTypeColour);
        EXPECT_TRUE(m_host.Process(Event::EventSelect, m_lineColour));
    }
    static MJColour LineColour(ZANShapeObject& shape)
    {
        // Looks at the first item only, which is enough for the shapes of one item it is used on.
        return shape.GetItemList()->GetItem(0)->GetLineStyle().m_colour;
    }
    int Steps() { return m_file->GetUndoList().GetTotalCommands(); }
    std::string LastStep()
    {
        // Needs at least one recorded step, since the index would otherwise be -1; the tests
        // assert the count first.
        return static_cast<const char*>(m_file->GetUndoList().GetCommandDescription(Steps() - 1));
    }

    FormatHost m_host;
    // Declared ahead of the elements that refer to it, so it is destroyed after them.
    MJUIRecordingContainer m_container;
    MJUIColourDropDown m_lineColour;
    ZANShapeFillDropDown m_fill;
    TextSource m_textSource;
    std::vector<MJAutoPtr2<MJUIElement>> m_textElements;
    // Points into m_textElements, as does m_colour; neither owns its element.
    MJUIElement* m_bold = nullptr;
    MJUIElement* m_colour = nullptr;
    MJWnd m_strip;
    MJAutoPtr2<MJUIElement> m_size;
    ProjectHints m_hints;
};

TEST_F(HLXFormatEditControllersTest,
       CommandsAreAvailableOnlyWhileEverySelectedInstanceIsOfTheirKind)
{
    const MJAutoInterface2<ZANShapeObject> shape = DefineShape("Shape 1", {40});
    const MJAutoInterface2<ZANTextObject> text = DefineText("Text 1", "Hello");
    struct Row
    {
        std::vector<ZANObjectBase*> selected;
        const char* enabled;
    };
    const Row rows[] = {
        {{}, "- -"},
        {{shape.Get()}, "shape -"},
        {{text.Get()}, "- text"},
        {{shape.Get(), text.Get()}, "- -"},
        {{text.Get(), shape.Get()}, "- -"},
        // A non-matching instance between two of the kind empties the list.
        {{shape.Get(), text.Get(), shape.Get()}, "- -"},
        {{shape.Get(), shape.Get()}, "shape -"},
    };
    for (const Row& row : rows)
    {
        // Instances from earlier rows stay on the timeline and only lose their selection. Later
        // rows therefore also show that unselected instances have no say.
        m_timeline->GetObjectInstanceSelection().UnselectAll();
        std::string trace;
        for (ZANObjectBase* object : row.selected)
        {
            MJAutoInterface2<ZANObject> held;
            held.Assign(object);
            SelectNewInstance(held);
            trace += std::string(static_cast<const char*>(object->GetObjectName())) + "; ";
        }
        EXPECT_EQ(EnabledAfterUpdates(), row.enabled) << trace;
    }

    // With both kinds selected a change of either kind reaches nothing.
    m_timeline->GetObjectInstanceSelection().UnselectAll();
    SelectNewInstance(shape);
    SelectNewInstance(text);
    // The map takes the command although nothing comes of it; the empty undo list below is the
    // real check.
    EXPECT_TRUE(m_host.Process(Event::EventCommand, *m_bold));
    EXPECT_EQ(Steps(), 0);
    RedLines();
    EXPECT_EQ(LineColour(*shape), 0xFF00FF00u);
    // Starts as true so that the false below can only have come from GetBold.
    bool bold = true;
    EXPECT_TRUE(m_host.GetFlowMergedItemStyle(&text->GetTextFlow())->GetBold(bold));
    EXPECT_FALSE(bold);
    // The lists the controllers work on must be empty too, not merely their buttons disabled.
    std::vector<ZANShapeItem*> items;
    m_host.GetShapeItems(items);
    EXPECT_TRUE(items.empty());
    std::vector<MJATextFlow*> flows;
    m_host.TextGetFlows(flows);
    EXPECT_TRUE(flows.empty());
}

TEST_F(HLXFormatEditControllersTest, ShapeUsedByTwoSelectedInstancesIsChangedOnceInOneStep)
{
    const MJAutoInterface2<ZANShapeObject> first = DefineShape("First", {40, 60});
    const MJAutoInterface2<ZANShapeObject> second = DefineShape("Second", {80});
    // The first shape is selected again after the second, so its repeat is not next to its first
    // appearance. Listing items per instance would give 2 + 1 + 2 = 5; the expected list has 3.
    SelectNewInstance(MJAutoInterface2<ZANObject>(first));
    SelectNewInstance(MJAutoInterface2<ZANObject>(second));
    SelectNewInstance(MJAutoInterface2<ZANObject>(first));

    // Every item of every selected shape, shape by shape in selection order.
    std::vector<ZANShapeItem*> items;
    m_host.GetShapeItems(items);
    const std::vector<ZANShapeItem*> expected = {first->GetItemList()->GetItem(0),
                                                 first->GetItemList()->GetItem(1),
                                                 second->GetItemList()->GetItem(0)};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(m_host.ShapeGetUndoList(), &m_file->GetUndoList());

    // Attached only now, so that the deliveries recorded begin with the colour command and not
    // with the preparation above.
    m_hints.AttachObserved(m_file.get());
    RedLines();
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep(), "Set Line Colour");
    ASSERT_EQ(m_hints.m_types, std::vector<int>{MJEditor::MJUpdateHintList::CommandTypeCommit});
    // Checked before the loop, as looking up a missing item there would quietly add it.
    ASSERT_EQ(m_hints.m_items.size(), expected.size());
    for (ZANShapeItem* item : expected)
    {
        EXPECT_EQ(m_hints.m_items[item], 1) << "each item is changed once";
        // Red sits in the lowest byte of a line colour: MJRGB(255, 0, 0) with full alpha reads
        // 0xFF0000FF.
        EXPECT_EQ(item->GetLineStyle().m_colour, 0xFF0000FFu);
    }
    EXPECT_EQ(expected[1]->GetLineStyle().m_width, 60) << "the widths stay";

    m_file->GetUndoList().UndoCommand();
    for (ZANShapeItem* item : expected)
        EXPECT_EQ(item->GetLineStyle().m_colour, 0xFF00FF00u);

    // The width box and the fill name their own steps, in the same project.
    m_fill.SetFillStyle(ZANShapeFillStyle());
    EXPECT_TRUE(m_host.Process(Event::EventSelect, m_fill));
    // Still one step and not two, because the new command takes the place of the line colour step
    // just undone.
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep(), "Set Fill Colour");
}

TEST_F(HLXFormatEditControllersTest, FontSizeAndTheFittedPageAreOneStep)
{
    const MJAutoInterface2<ZANTextObject> text = DefineText("Greeting", "Hello there");
    const MJAutoInterface2<ZANTextObject> other = DefineText("Other", "Hi");
    SelectNewInstance(MJAutoInterface2<ZANObject>(text));
    SelectNewInstance(MJAutoInterface2<ZANObject>(other));
    SelectNewInstance(MJAutoInterface2<ZANObject>(text));
    std::vector<MJATextFlow*> flows;
    m_host.TextGetFlows(flows);
    // Three selected instances give two flows: the repeated text is listed once, at its first
    // position.
    EXPECT_EQ(flows, (std::vector<MJATextFlow*>{&text->GetTextFlow(), &other->GetTextFlow()}));
    EXPECT_EQ(m_host.TextGetUndoList(), &m_file->GetUndoList());

    const int sizeBefore = FontSize(*text);
    const MJDrawRect pageBefore = text->GetTextFlow().GetPageRect();
    const MJDrawRect otherBefore = other->GetTextFlow().GetPageRect();
    // Turns the flow's size into the box's number and doubles it. A size of 240 would give 24 and
    // then 48, which the flow must report as 480 further down.
    const int bigger = sizeBefore / 10 * 2;

    MJUIFontSizeComboControl* size = SizeBox();
    ASSERT_NE(size, nullptr);
    // The text is put in before the observer is attached, and the change event is then sent by
    // hand, so the recorded hints belong to that event alone.
    size->GetComboBox().Get()->SetText(std::to_string(bigger).c_str(), true);
    m_hints.AttachObserved(m_file.get());
    EXPECT_TRUE(m_host.Process(Event::EventChange, *size));

    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep(), "Set Style");
    EXPECT_EQ(FontSize(*text), bigger * 10);
    EXPECT_EQ(FontSize(*other), bigger * 10);
    const MJDrawRect pageAfter = text->GetTextFlow().GetPageRect();
    EXPECT_GT(pageAfter.Width(), pageBefore.Width());
    EXPECT_GT(pageAfter.Height(), pageBefore.Height());
    EXPECT_GT(other->GetTextFlow().GetPageRect().Width(), otherBefore.Width());
    // The views hear of each text object from the command as it starts, and
    // again from each page change.
    ASSERT_EQ(m_hints.m_types, std::vector<int>{MJEditor::MJUpdateHintList::CommandTypeCommit});
    // Each entry is the hint's type, index and object name. Two rounds over two texts make four
    // entries; Greeting appears once per round although two of its instances are selected.
    EXPECT_EQ(m_hints.m_objects, (std::vector<std::string>{"2 0 <Greeting>", "2 0 <Other>",
                                                           "2 0 <Greeting>", "2 0 <Other>"}));

    // One undo takes back the style and the page together.
    m_file->GetUndoList().UndoCommand();
    EXPECT_EQ(FontSize(*text), sizeBefore);
    EXPECT_EQ(FontSize(*other), sizeBefore);
    EXPECT_EQ(text->GetTextFlow().GetPageRect(), pageBefore);
    EXPECT_EQ(other->GetTextFlow().GetPageRect(), otherBefore);
    m_file->GetUndoList().RedoCommand();
    // Redoing must bring back the fitted page along with the style, without another call to fit
    // it.
    EXPECT_EQ(text->GetTextFlow().GetPageRect(), pageAfter);
}

TEST_F(HLXFormatEditControllersTest, WithoutTimelineNothingIsOfferedOrRecorded)
{
    const MJAutoInterface2<ZANShapeObject> shape = DefineShape("Shape 1", {40});
    SelectNewInstance(shape);
    // The instance stays selected on the fixture's own timeline, so what follows is due to the
    // missing timeline and not to an empty selection.
    m_host.m_timeline = nullptr;

    EXPECT_EQ(m_host.ShapeGetUndoList(), nullptr);
    EXPECT_EQ(m_host.TextGetUndoList(), nullptr);
    EXPECT_EQ(m_host.ShapeStartCommand(Shape::LineColourId), nullptr);
    EXPECT_EQ(m_host.TextStartCommand(MJATextGlobalEditController::CommandItemStyle, 0), nullptr);
    // Starting a command answers null in this state, so committing that null must be accepted as
    // well.
    m_host.TextCommitCommand(nullptr);
    EXPECT_EQ(EnabledAfterUpdates(), "- -");

    // As with a mixed selection, the events are still taken; the unchanged step count and colour
    // show that they had no effect.
    EXPECT_TRUE(m_host.Process(Event::EventCommand, *m_bold));
    RedLines();
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(LineColour(*shape), 0xFF00FF00u);
}

} // namespace
