/*
 * Checks what text objects share through their base class: fitting the page to the text, resizing,
 * the file record, copying and drawing. A minimal subclass supplies the properties and swaps them
 * directly or through an undoable command, and the fixture builds styled texts from it. Page
 * rectangles are in pixels while sizes and bounds of the object are in twips, 20 to a pixel.
 * Setting a text, a flag or a page does not stand in for fitting, so the tests call UpdateSize
 * where they want the page to follow the text.
 */
#include "basic-objects/objects/ZANTextObjectBase.h"
#include "basic-objects/objects/tests/MJDTypeTestPictures.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"

#include "basic/MJCommand.h"
#include "basic/MJEditActionTemplates.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "text/MJATextRTF.h"
#include "text/MJATextStyle.h"

namespace
{

// A text type of the simplest kind: its record is a folder round the two
// flags.
class TestTextProperties : public ZANTextObjectBaseProperties
{
public:
    void CreateCopy(MJAutoPtr2<ZANTextObjectBaseProperties>& copy) const override
    {
        copy.Reset(new TestTextProperties(*this));
    }
    // Opens the same folder level as Write before the base reads its flags. The two must nest
    // alike, or what follows in the record would be read from the wrong place.
    void Read(ZANStructuredFile* file) override
    {
        ZANStructuredFolder outer(*file, 0);
        ReadBase(file);
    }
    void Write(ZANStructuredFile* file) const override
    {
        ZANStructuredFolder outer(*file, 0);
        WriteBase(file);
    }
};

// The object under test, with just what the base leaves to a subclass: the factory entry, copying,
// and the ownership and exchange of the properties.
class TestText : public ZANTextObjectBase
{
public:
    static ZANObject* Create() { return new TestText; }
    TestText() : m_properties(new TestTextProperties) {}

    const ZANObjectInfo& GetObjectFactory() const override
    {
        static const ZANObjectInfo info(MJOSGUID{0x1234ABCDu, 0x1, 0x2, {0, 1, 2, 3, 4, 5, 6, 7}},
                                        &Create, "Test Text", 0, 0, -1);
        return info;
    }
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override
    {
        return MJAutoInterface2<ZANObject>(new TestText(*this, map));
    }
    const ZANTextObjectBaseProperties& GetTextBaseProperties() const override
    {
        return *m_properties;
    }
    ZANTextObjectBaseProperties& GetTextBasePropertiesDirect() override { return *m_properties; }
    // Without a command the two property objects change places at once, and the caller's pointer
    // comes back with the old ones. With a command the exchange becomes an action, which calls
    // back through SwapEditActionSwap with a null command and so ends in the direct branch.
    void SetTextBaseProperties(MJAutoPtr2<ZANTextObjectBaseProperties>& properties,
                               MJEditor::MJCommand* command) override
    {
        if (!command)
        {
            ZANTextObjectBaseProperties* mine = m_properties.Detach();
            m_properties.Reset(properties.Detach());
            properties.Reset(mine);
            return;
        }
        // The action gets a reference of its own, so the object lives as long as the command that
        // may still undo the change.
        MJAutoInterface2<TestText> self;
        self.Assign(this);
        MJAutoPtr2<MJEditor::MJEditAction> action(
            new MJEditor::MJSwapEditAction<MJAutoInterface2<TestText>, ZANTextObjectBaseProperties>(
                self, properties));
        command->InsertDo(action);
    }
    // Serves doing and undoing alike: each swap leaves the other state in the action's pointer,
    // ready for the next one.
    void SwapEditActionSwap(MJAutoPtr2<ZANTextObjectBaseProperties>& properties)
    {
        SetTextBaseProperties(properties, nullptr);
    }
    void Draw(const ZANDrawInfo& info) const { DrawTransformedInstance(nullptr, info); }

private:
    // The copy gets a property object of its own and takes over the values, so changing a flag on
    // one text leaves the other alone.
    TestText(const TestText& source, ZANPointerMap& map)
        : ZANTextObjectBase(source, map), m_properties(new TestTextProperties)
    {
        *m_properties = *source.m_properties;
    }

    MJAutoPtr2<ZANTextObjectBaseProperties> m_properties;
};

// A command that tells how many actions it holds.
class Command : public MJEditor::MJCommand
{
public:
    int Actions() { return static_cast<int>(GetActionVector(*this).size()); }
};

class ZANTextObjectBaseTest : public ZANBasicObjectsTest
{
protected:
    // Styles the whole text and leaves it selected. The page is not fitted here.
    MJAutoInterface2<TestText> Text(const char* text, int size = 280)
    {
        MJAutoInterface2<TestText> object(new TestText);
        MJATextFormattedFlow& flow = object->GetTextFlow();
        flow.ReplaceSelection(text);
        flow.SetSelection(0, flow.GetLength());
        MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
        style->SetFontSize(size);
        flow.SetItemStyle(style);
        return object;
    }
    // Changes a copy and swaps it in, so the flags go the same way as in real use. The page is not
    // refitted.
    void SetAuto(TestText& object, bool width, bool height)
    {
        MJAutoPtr2<ZANTextObjectBaseProperties> copy;
        object.GetTextBaseProperties().CreateCopy(copy);
        copy->SetAutoWidth(width);
        copy->SetAutoHeight(height);
        object.SetTextBaseProperties(copy, nullptr);
    }
    // Measures on one line with the object's own buffer, so the result compares with a fitted
    // page. It holds for texts in plain Arial at 280, the size Text uses by default.
    int Width(TestText& object, const char* text)
    {
        ZANTextDTypeDrawBuffer* buffer = object.GetDTypeDrawBuffer();
        MJATextFont font = buffer->GetFont("Arial", 280, false, false, false);
        return buffer->GetTextExtent(font.Get(), text).cx;
    }
};

} // namespace

TEST_F(ZANTextObjectBaseTest, ANewTextIsEmptyInArial28)
{
    MJAutoInterface2<TestText> text(new TestText);
    const MJATextFormattedFlow& flow = text->GetTextFlow();
    EXPECT_EQ(flow.GetLength(), 0);
    EXPECT_EQ(flow.GetPageRect(), MJDrawRect(0, 0, 200, 300));
    MJAutoInterface2<MJATextItemStyle> style = flow.GetItemStyle();
    EXPECT_STREQ(style->GetFontName(), "Arial");
    EXPECT_EQ(style->GetFontSize(), 280);
    // With both flags on, the modes are 0x300F. Turning automatic width off drops 0x1000 and
    // leaves 0x200F.
    EXPECT_EQ(text->GetObjectTransformModes(), 15u + 0x1000u + 0x2000u);
    SetAuto(*text, false, true);
    EXPECT_EQ(text->GetObjectTransformModes(), 15u + 0x2000u);
    EXPECT_FALSE(text->GetDrawSelection());

    text->SetPageRect(MJDrawRect(10, 20, 110, 60), nullptr);
    // Each edge is multiplied by 20: 10, 20, 110 and 60 pixels become 200, 400, 2200 and 1200
    // twips.
    EXPECT_EQ(text->GetBoundingRectTwips(), MJDrawRect(200, 400, 2200, 1200));
}

TEST_F(ZANTextObjectBaseTest, ThePageFollowsTheText)
{
    // The widest paragraph, measured unwrapped, on a page too narrow for it.
    MJAutoInterface2<TestText> text = Text("ab\nab abcd ab");
    text->SetPageRect(MJDrawRect(5, 5, 30, 40), nullptr);
    // Two paragraphs take two lines unwrapped, so a third line proves that the page of 25 pixels
    // is too narrow.
    ASSERT_GT(text->GetTextFlow().GetTotalLines(), 2) << "the long paragraph wraps";
    text->UpdateSize(nullptr);
    const MJDrawRect page = text->GetTextFlow().GetPageRect();
    EXPECT_NEAR(page.Width(), Width(*text, "ab abcd ab"), 1);
    // Fitting moves the right and bottom edges and keeps the left one where it was.
    EXPECT_EQ(page.left, 5);
    EXPECT_EQ(page.Height(), text->GetTextFlow().GetTextHeight());
    EXPECT_EQ(text->GetTextFlow().GetTotalLines(), 2);

    // An empty text is 10 wide; a tiny one 10 high.
    MJAutoInterface2<TestText> empty(new TestText);
    empty->UpdateSize(nullptr);
    EXPECT_EQ(empty->GetTextFlow().GetPageRect().Width(), 10);
    MJAutoInterface2<TestText> tiny = Text("a", 30);
    ASSERT_LT(tiny->GetTextFlow().GetTextHeight(), 10);
    tiny->UpdateSize(nullptr);
    EXPECT_EQ(tiny->GetTextFlow().GetPageRect().Height(), 10);

    // Fitted already: nothing is recorded.
    Command command;
    // The page was fitted just above, so this second call must find nothing to do and add neither
    // an action nor a hint.
    tiny->UpdateSize(&command);
    EXPECT_EQ(command.Actions(), 0);
    EXPECT_EQ(command.GetUpdateHintList().GetTotalHints(), 0);

    // Flags off: the page stays.
    SetAuto(*text, false, false);
    text->SetPageRect(MJDrawRect(0, 0, 30, 40), nullptr);
    text->UpdateSize(nullptr);
    EXPECT_EQ(text->GetTextFlow().GetPageRect(), MJDrawRect(0, 0, 30, 40));
}

TEST_F(ZANTextObjectBaseTest, ResizingSetsTheFlagsAndThePageUndoably)
{
    MJAutoInterface2<TestText> text = Text("Hello there");
    text->UpdateSize(nullptr);
    const MJDrawRect fitted = text->GetTextFlow().GetPageRect();

    // A width dragged: automatic width off, 2010 twips are 100 pixels.
    MJEditor::MJCommand drag;
    // 2010 / 20 is 100.5, and the fraction is dropped. The height of 0 in the size is not taken as
    // a height, since automatic height stays on.
    text->ResizeObject(3, MJDrawSize(2010, 0), &drag);
    EXPECT_FALSE(text->GetTextBaseProperties().GetAutoWidth());
    EXPECT_TRUE(text->GetTextBaseProperties().GetAutoHeight());
    EXPECT_EQ(text->GetTextFlow().GetPageRect().Width(), 100);
    EXPECT_GE(drag.GetUpdateHintList().GetTotalHints(), 1);
    // The flag and the page changed in one command, so one undo must restore both. Restoring only
    // the page would leave a fitted text that no longer follows its width.
    ASSERT_TRUE(drag.Undo());
    EXPECT_TRUE(text->GetTextBaseProperties().GetAutoWidth());
    EXPECT_EQ(text->GetTextFlow().GetPageRect(), fitted);
    ASSERT_TRUE(drag.Do());
    EXPECT_EQ(text->GetTextFlow().GetPageRect().Width(), 100);

    // A double click on a side handle: automatic again, fitted again.
    MJEditor::MJCommand automatic;
    text->ResizeObject(2 | 0x1000, MJDrawSize(), &automatic);
    EXPECT_TRUE(text->GetTextBaseProperties().GetAutoWidth());
    EXPECT_EQ(text->GetTextFlow().GetPageRect(), fitted);

    // A height with its flag: auto height off, 20 pixels.
    text->ResizeObject(4 | 8, MJDrawSize(0, 400), nullptr);
    EXPECT_FALSE(text->GetTextBaseProperties().GetAutoHeight());
    EXPECT_EQ(text->GetTextFlow().GetPageRect().Height(), 20);

    // Nothing changes: nothing recorded.
    Command same;
    // Automatic height is off already and 400 twips are the 20 pixels the page has, so the command
    // must stay empty.
    text->ResizeObject(4 | 8, MJDrawSize(0, 400), &same);
    EXPECT_EQ(same.Actions(), 0);
    EXPECT_EQ(same.GetUpdateHintList().GetTotalHints(), 0);
}

TEST_F(ZANTextObjectBaseTest, TheRecordKeepsTextFlagsAndPage)
{
    const std::string path = m_folder.Join("texts.mjf");
    MJAutoInterface2<TestText> styled = Text("Bold and plain");
    {
        MJATextFormattedFlow& flow = styled->GetTextFlow();
        // Styles "Bold" alone, so the record has to keep two runs with different attributes.
        flow.SetSelection(0, 4);
        MJAutoInterface2<MJATextItemStyle> bold(new MJATextItemStyle(false));
        bold->SetBold(true);
        bold->SetColour(0xFF3020F0u);
        flow.SetItemStyle(bold);
    }
    SetAuto(*styled, false, false);
    styled->SetPageRect(MJDrawRect(10, 20, 110, 60), nullptr);
    MJAutoInterface2<TestText> empty(new TestText);
    {
        // The inner block ends the writing file's life before the same path is opened for reading.
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        styled->WriteObject(&file);
        empty->WriteObject(&file);
        // A record that ends before its page rectangle.
        {
            ZANStructuredFolder outer(file, 0);
            // The qualified call writes just the base part and passes by the text object's own
            // override. Text and flags follow in the order reading expects them, and then the
            // folder closes without a page.
            styled->ZANObjectBase::WriteObject(&file);
            MJATextRTF rtf;
            rtf.SetFontSizeScaling(10);
            rtf.WriteFlow(&styled->GetTextFlow());
            file.WriteString(rtf.GetBuffer());
            styled->GetTextBaseProperties().Write(&file);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    MJAutoInterface2<TestText> read(new TestText);
    // Starts with text in it, so the test shows that reading an empty record clears what was
    // there.
    MJAutoInterface2<TestText> readEmpty = Text("to be emptied");
    MJAutoInterface2<TestText> noPage(new TestText);
    // Records are read one after another, so the three calls must keep the order in which they
    // were written.
    read->ReadObject(&file);
    readEmpty->ReadObject(&file);
    noPage->ReadObject(&file);

    // The casts pick the comparison of the plain flow. The page rectangle is checked on its own
    // below.
    EXPECT_TRUE(static_cast<const MJATextFlow&>(read->GetTextFlow()) ==
                static_cast<const MJATextFlow&>(styled->GetTextFlow()));
    EXPECT_EQ(read->GetTextFlow().GetPageRect(), MJDrawRect(10, 20, 110, 60));
    EXPECT_FALSE(read->GetTextBaseProperties().GetAutoWidth());
    EXPECT_FALSE(read->GetTextBaseProperties().GetAutoHeight());
    read->GetTextFlow().SetSelection(0, 1);
    EXPECT_EQ(read->GetTextFlow().GetItemStyle()->GetColour(), 0xFF3020F0u);

    EXPECT_EQ(readEmpty->GetTextFlow().GetLength(), 0);
    EXPECT_TRUE(readEmpty->GetTextBaseProperties().GetAutoWidth());
    // The empty text was written with its initial page, 200 wide. It comes back 10 wide because
    // reading fits a page whose flags are on.
    EXPECT_EQ(readEmpty->GetTextFlow().GetPageRect().Width(), 10);

    // No page: both flags on, the page at the origin fitted to the text.
    EXPECT_TRUE(noPage->GetTextBaseProperties().GetAutoWidth());
    EXPECT_TRUE(noPage->GetTextBaseProperties().GetAutoHeight());
    const MJDrawRect page = noPage->GetTextFlow().GetPageRect();
    EXPECT_EQ(page.TopLeft(), MJDrawPoint(0, 0));
    EXPECT_GT(page.Width(), 50);
    EXPECT_EQ(page.Height(), noPage->GetTextFlow().GetTextHeight());

    // A copy keeps text and page.
    ZANPointerMap map;
    MJAutoInterface2<ZANObject> copy = read->CreateCopy(map);
    auto* copied = dynamic_cast<TestText*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetTextFlow().GetPageRect(), MJDrawRect(10, 20, 110, 60));
    EXPECT_EQ(copied->GetTextFlow().GetLength(), read->GetTextFlow().GetLength());
}

TEST_F(ZANTextObjectBaseTest, TextIsDrawnInsideItsBox)
{
    MJVEDrawBuffer target;
    ASSERT_TRUE(target.Create(300, 120, 32, nullptr));
    // Fills the buffer with one known value, so that a pixel with another value counts as drawn.
    auto clear = [&]
    {
        for (int i = 0; i < 300 * 120; ++i)
            target.GetBufferPtr()[i] = 0xFFFFFFFFu;
    };
    clear();
    ZANDrawInfo info;
    info.m_drawBuffer = &target;
    // 1000 is a tenth of a pixel per twip: two pixels per page pixel.
    info.m_zoom = 1000;
    info.m_originX = 10;
    info.m_originY = 6;
    MJGeometry::MJTransformation2D place;
    // The offset is in twips: at a tenth of a pixel each, (100, 60) moves the text by 10 and 6
    // pixels. With the origin added, a page corner at (0, 0) lands on (20, 12).
    place.SetTranslate(100, 60);
    info.m_transformation = &place;

    // Nothing to draw, nothing drawn.
    MJAutoInterface2<TestText> empty(new TestText);
    empty->Draw(info);
    EXPECT_EQ(std::count(target.GetBufferPtr(), target.GetBufferPtr() + 300 * 120, 0xFFFFFFFFu),
              300 * 120);

    MJAutoInterface2<TestText> text = Text("Tilt", 140);
    text->UpdateSize(nullptr);
    const MJDrawRect page = text->GetTextFlow().GetPageRect();
    text->Draw(info);
    MJDTypeTestSavePicture(*target.GetImage(), "text-object-box");
    // The page in twips, placed, zoomed and moved by the origin.
    const MJDrawRect box(10 + (page.left * 20 + 100) / 10, 6 + (page.top * 20 + 60) / 10,
                         10 + (page.right * 20 + 100) / 10, 6 + (page.bottom * 20 + 60) / 10);
    // Counts drawn pixels on either side of the box, whose right and bottom edges are exclusive.
    // More than 100 inside shows that the text appeared, and a single one outside fails the test.
    int inside = 0, outside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 300; ++x)
            if (target.GetBufferPtr()[y * 300 + x] != 0xFFFFFFFFu)
                (x >= box.left && x < box.right && y >= box.top && y < box.bottom ? inside
                                                                                  : outside)++;
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // The T's bar at the top of the ink, its stem below: the text is upright.
    auto ink = [&](int x, int y) { return target.GetBufferPtr()[y * 300 + x] != 0xFFFFFFFFu; };
    // The start values lie at the opposite ends, so the first drawn pixel sets both. Just the
    // first 14 columns of the box are searched, which belong to the T.
    int inkTop = 120, inkBottom = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = box.left; x < box.left + 14; ++x)
            if (ink(x, y))
            {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
    // Compares the rows one in from the top and bottom of the ink, because the outermost rows may
    // hold only faint edge pixels.
    int topInk = 0, bottomInk = 0;
    for (int x = box.left; x < box.left + 14; ++x)
    {
        topInk += ink(x, inkTop + 1);
        bottomInk += ink(x, inkBottom - 1);
    }
    // The bar covers more columns than the stem, so text drawn upside down would turn the
    // comparison round. The margin of 4 keeps a few edge pixels from deciding it.
    EXPECT_GT(topInk, bottomInk + 4);
}
