/*
 * Builds editable text fields, publishes them into a movie and checks the DefineEditText record
 * and the embedded fonts that come out. A typical path runs MakeField, then SetOptions or
 * SetProperties, then Publish, then ReadField, which serialises the published object and parses it
 * back into a plain struct. Font checks ask the movie's resource manager instead, so m_movie is
 * state that carries over from one Publish to the next and is replaced where a test needs a clean
 * start. Saving and loading the properties, and undoing a change to them, are checked without
 * publishing.
 */
#include "basic-objects/objects/ZANEditTextObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"

#include "basic/MJCommand.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFTextInput.h"
#include "flash/tests/SWFTestReader.h"
#include "text/MJATextStyle.h"

#include <array>
#include <cstring>
#include <memory>
#include <set>

namespace
{

// The DefineEditText record as the movie holds it.
struct Field
{
    int left = 0, top = 0, right = 0, bottom = 0;
    unsigned flags = 0; // the two flag bytes, first one high
    // In twips; stays 0 when the record has no font flag, because the height is stored beside the
    // font id.
    int height = 0;
    // Minus one cannot come from a byte of the record, so a missing colour is never mistaken for
    // black.
    std::array<int, 4> colour = {-1, -1, -1, -1}; // r, g, b, a
    int maxLength = -1;
    std::string variable;
    std::string text;
};

// Serialises the entity into a file of its own and parses the tag with code 37. The version
// matters because strings are encoded differently before version 6. If no such tag was written,
// the defaults come back: zero flags and empty strings.
Field ReadField(MJFlash::MJSWFEntity* entity, int version = 8)
{
    MJFlash::MJSWFFile file(version);
    EXPECT_TRUE(file.Define(entity)) << static_cast<const char*>(file.GetError());
    SWFTest::BitReader reader(file.GetOutput().GetBytes());
    Field field;
    for (const SWFTest::Tag& tag : SWFTest::ReadTags(reader, file.GetOutput().GetSize()))
    {
        if (tag.code != 37)
            continue;
        SWFTest::BitReader r(tag.body);
        r.U16();
        // The rectangle is a 5-bit width followed by four signed numbers of that many bits. They
        // are stored left, right, top, bottom, which is not the order of the struct's members.
        const unsigned n = r.UB(5);
        field.left = r.SB(n);
        field.right = r.SB(n);
        field.top = r.SB(n);
        field.bottom = r.SB(n);
        // Two statements rather than one expression, because the operands of | have no fixed order
        // of evaluation and the high byte must be read first.
        field.flags = r.U8() << 8;
        field.flags |= r.U8();
        // The optional parts carry no markers of their own; only the flag bits tell which are
        // present. These blocks must therefore stay in the record's order, and each must consume
        // exactly its part, or everything after it is misread.
        if (field.flags & 0x0100)
        {
            r.U16();
            field.height = static_cast<int>(r.U16());
        }
        if (field.flags & 0x0400)
            for (int i = 0; i < 4; ++i)
                field.colour[i] = static_cast<int>(r.U8());
        if (field.flags & 0x0200)
            field.maxLength = static_cast<int>(r.U16());
        if (field.flags & 0x0020)
        {
            // Alignment, then both margins, indent and leading: nine bytes skipped to reach the
            // variable name.
            r.U8();
            for (int i = 0; i < 4; ++i)
                r.U16();
        }
        // The variable name has no flag. It is present even when empty, as a single zero byte,
        // whereas the text after it exists only under 0x8000.
        for (char c = static_cast<char>(r.U8()); c != 0; c = static_cast<char>(r.U8()))
            field.variable += c;
        if (field.flags & 0x8000)
            for (char c = static_cast<char>(r.U8()); c != 0; c = static_cast<char>(r.U8()))
                field.text += c;
    }
    return field;
}

// Holds one movie per test and the steps shared by the tests. Publish and Codes both work on
// m_movie, so Codes sees what earlier Publish calls embedded there.
class ZANEditTextObjectTest : public ZANBasicObjectsTest
{
protected:
    // Inserts the text at an empty selection at the start, then lets the field fit its size to it.
    // No command is passed, so this is set-up and not an undoable change.
    MJAutoInterface2<ZANEditTextObject> MakeField(const char* text)
    {
        MJAutoInterface2<ZANEditTextObject> field(new ZANEditTextObject);
        field->GetTextFlow().SetSelection(0, 0);
        field->GetTextFlow().ReplaceSelection(text);
        field->UpdateSize(nullptr);
        return field;
    }
    void SetOptions(ZANEditTextObject& field, int options)
    {
        // Starts from a copy of the current properties, so the variable name, length limit and
        // character settings survive. The options word is replaced whole: a test that wants the
        // defaults as well must pass them in.
        MJAutoPtr2<ZANEditTextObjectProperties> properties(
            new ZANEditTextObjectProperties(field.GetProperties()));
        properties->m_options = options;
        field.SetProperties(properties, nullptr);
    }
    // The context lives only for this call, while the fonts it registers stay in m_movie. Callers
    // hand the result straight to ReadField with Get(), which works because the temporary holding
    // the object lasts until the end of the full expression.
    MJAutoInterface2<MJFlash::MJSWFObject> Publish(ZANEditTextObject& field)
    {
        ZANPublishContext context(*m_movie, nullptr);
        context.SetReport(&m_report);
        return field.GetFlashObject(context);
    }
    // A face that was never registered gives an empty set, just like a registered font without
    // codes. Where that difference matters, ask the resource manager directly.
    std::set<uint8_t> Codes(const char* face)
    {
        MJAutoInterface2<MJFlash::MJSWFFont> font =
            m_movie->GetResourceManager()->GetFont(face, false, false);
        return font ? font->GetCodes() : std::set<uint8_t>();
    }

    std::unique_ptr<MJSWFEditorMovie> m_movie = std::make_unique<MJSWFEditorMovie>();
};

// Takes each byte as one code, so it suits ASCII only. The two UTF-8 bytes of an accented letter
// would become two wrong codes; such letters are inserted by their single code, as 0xE9 is below.
std::set<uint8_t> CodesOf(const char* text)
{
    return std::set<uint8_t>(reinterpret_cast<const uint8_t*>(text),
                             reinterpret_cast<const uint8_t*>(text) + std::strlen(text));
}

} // namespace

TEST_F(ZANEditTextObjectTest, ANewFieldEmbedsTheUsualSetsAndItsOwnText)
{
    MJAutoInterface2<ZANEditTextObject> field = MakeField("\xC3\xA9t\xC3\xA9");
    const Field published = ReadField(Publish(*field).Get());
    // Has text, word wrap, multiline, colour, font; layout, border, outlines.
    EXPECT_EQ(published.flags, 0xE5u << 8 | 0x29u);
    // The style's size of 280 gives 280 * 2 * 1.33333333 = 746.67, and adding 0.5 before the cast
    // rounds it to 747 twips.
    EXPECT_EQ(published.height, static_cast<int>(280 * 2 * 1.33333333 + 0.5));
    EXPECT_EQ(published.text, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(published.variable, "");

    std::set<uint8_t> expected = CodesOf("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                         "0123456789`~!@#$%^&*()_-=+[]{}\\|;:'\",.<>/? ");
    // 0xA3 is not in the field's text, so it has to come from the usual sets. 0xE9 comes from the
    // text alone; the t there adds nothing, being among the lower case letters already.
    expected.insert(0xA3);
    expected.insert(0xE9);
    EXPECT_EQ(Codes("Arial"), expected);
    EXPECT_EQ(std::string(ZANEditTextCharacterSettings::GetPunctuation()).size(), 33u + 1u);

    // Device fonts: nothing embedded, the font still registered.
    MJSWFEditorMovie other;
    // Published into a separate movie, because m_movie already holds an Arial with embedded codes
    // from the first half and would hide the difference.
    MJAutoInterface2<ZANEditTextObject> device = MakeField("abc");
    SetOptions(*device, ZANEditTextObjectProperties::ms_default_options |
                            ZANEditTextObjectProperties::OptionDeviceFonts);
    ZANPublishContext context(other, nullptr);
    const Field plain = ReadField(device->GetFlashObject(context).Get());
    EXPECT_EQ(plain.flags & 0x0001u, 0u);
    EXPECT_NE(plain.flags & 0x0100u, 0u);
    MJAutoInterface2<MJFlash::MJSWFFont> font =
        other.GetResourceManager()->GetFont("Arial", false, false);
    // The font must exist before its codes are looked at: Codes() would return an empty set for a
    // missing font too.
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->GetCodes().empty());
}

TEST_F(ZANEditTextObjectTest, CharacterFlagsChooseTheEmbeddedSets)
{
    using S = ZANEditTextCharacterSettings;
    // The expected sets show when a space is added: with any character flag set, or with neither
    // flags nor extra characters. Extra characters alone, as in the "xyz" row, bring no space.
    const struct
    {
        int flags;
        const char* extra;
        const char* expected; // besides the text "q"
    } cases[] = {
        {S::CharactersNumbers, "", "0123456789 q"},
        {S::CharactersLowerCase, "", "abcdefghijklmnopqrstuvwxyz "},
        {0, "xyz", "xyzq"},
        {0, "", " q"},
        {S::CharactersNumbers, "#", "0123456789# q"},
    };
    for (const auto& c : cases)
    {
        MJAutoInterface2<ZANEditTextObject> field = MakeField("q");
        MJAutoPtr2<ZANEditTextObjectProperties> properties(new ZANEditTextObjectProperties);
        properties->m_characterSettings[0].m_characterFlags = c.flags;
        properties->m_characterSettings[0].m_extraCharacters = c.extra;
        field->SetProperties(properties, nullptr);
        // A new movie each round, since codes embedded for the previous case would otherwise still
        // be in its Arial. Publishing is enough to fill the codes; the record need not be
        // serialised.
        m_movie = std::make_unique<MJSWFEditorMovie>();
        Publish(*field);
        EXPECT_EQ(Codes("Arial"), CodesOf(c.expected)) << c.flags << " " << c.extra;
    }
    // Per-font settings: the entry of the face, else the first.
    MJAutoInterface2<ZANEditTextObject> field = MakeField("q");
    MJAutoPtr2<ZANEditTextObjectProperties> properties(new ZANEditTextObjectProperties);
    properties->m_sameSettingsForAllFonts = false;
    // The first entry asks for nothing, which on its own would give only " q" as in the fourth
    // case above. Digits in the result therefore prove that the Arial entry was chosen.
    properties->m_characterSettings[0].m_characterFlags = 0;
    S arial;
    arial.m_fontName = "Arial";
    arial.m_characterFlags = S::CharactersNumbers;
    properties->m_characterSettings.push_back(arial);
    field->SetProperties(properties, nullptr);
    m_movie = std::make_unique<MJSWFEditorMovie>();
    Publish(*field);
    EXPECT_EQ(Codes("Arial"), CodesOf("0123456789 q"));
}

TEST_F(ZANEditTextObjectTest, HTMLTextEscapesNestsAndNamesItsFonts)
{
    MJAutoInterface2<ZANEditTextObject> field = MakeField("a<&\"b\nRight");
    MJATextFormattedFlow& flow = field->GetTextFlow();
    // Only the attributes set here are applied: the expected markup still shows the field's own
    // face and size on the restyled letter.
    MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
    style->SetBold(true);
    style->SetUnderline(true);
    // Red is the low byte, so 0xFF3322AA turns into #AA2233 in the markup, where the alpha has no
    // place.
    style->SetColour(0xFF3322AAu);
    flow.SetSelection(0, 1);
    flow.SetItemStyle(style);
    MJAutoInterface2<MJATextParagraphStyle> right(new MJATextParagraphStyle(false));
    right->SetJustification(MJATextParagraphStyle::JustificationType(1));
    // Position 6 is the R of "Right", so this selects one letter inside the second paragraph. The
    // paragraph style still has to reach the whole of it.
    flow.SetSelection(7, 8);
    flow.SetParagraphStyle(right);
    SetOptions(*field, ZANEditTextObjectProperties::OptionHTML);
    ZANPublishContext context(*m_movie, nullptr);
    MJFlash::MJSWFTextInput input;
    EXPECT_STREQ(static_cast<const char*>(field->GetTextAsHTML(context, input)),
                 "<P ALIGN=\"LEFT\">"
                 "<FONT FACE=\"Arial\" SIZE=\"37\" COLOR=\"#AA2233\"><U><B>a</B></U></FONT>"
                 "<FONT FACE=\"Arial\" SIZE=\"37\" COLOR=\"#000000\">&lt;&amp;&quot;b</FONT></P>"
                 "<P ALIGN=\"RIGHT\"><FONT FACE=\"Arial\" SIZE=\"37\" COLOR=\"#000000\">Right"
                 "</FONT></P>");
    const Field published = ReadField(Publish(*field).Get());
    EXPECT_NE(published.flags & 0x0002u, 0u);
    // rfind with position 0 can match only at the start, so this is a prefix test: the record
    // carries the markup in place of the plain text.
    EXPECT_EQ(published.text.rfind("<P ALIGN=\"LEFT\">", 0), 0u);

    // All three of bold, italic and underline, "U" outermost; a centred and
    // a fully justified paragraph (which the field shows left).
    MJAutoInterface2<ZANEditTextObject> other = MakeField("x>y\nz");
    MJATextFormattedFlow& otherFlow = other->GetTextFlow();
    MJAutoInterface2<MJATextItemStyle> all(new MJATextItemStyle(false));
    all->SetBold(true);
    all->SetItalic(true);
    all->SetUnderline(true);
    // Gives 120 * 2 * 1.33333333 = 320 twips, which is SIZE 16 at twenty twips a pixel. The
    // default 280 gives 747 twips, or 37.35, written as 37.
    all->SetFontSize(120);
    // Covers "x>y" and the line break at position 3. The z at position 4 keeps the default style,
    // so the second paragraph shows none of these tags.
    otherFlow.SetSelection(0, 4);
    otherFlow.SetItemStyle(all);
    for (const auto& [at, justification] : {std::pair{0, 2}, std::pair{4, 3}})
    {
        MJAutoInterface2<MJATextParagraphStyle> paragraph(new MJATextParagraphStyle(false));
        paragraph->SetJustification(MJATextParagraphStyle::JustificationType(justification));
        // An empty selection is enough for a paragraph style: caret 0 lies in the first paragraph
        // and caret 4 in the second.
        otherFlow.SetSelection(at, at);
        otherFlow.SetParagraphStyle(paragraph);
    }
    SetOptions(*other, ZANEditTextObjectProperties::OptionHTML);
    EXPECT_STREQ(static_cast<const char*>(other->GetTextAsHTML(context, input)),
                 "<P ALIGN=\"CENTER\">"
                 "<FONT FACE=\"Arial\" SIZE=\"16\" COLOR=\"#000000\"><U><I><B>x&gt;y</B></I></U>"
                 "</FONT></P>"
                 "<P ALIGN=\"LEFT\"><FONT FACE=\"Arial\" SIZE=\"37\" COLOR=\"#000000\">z</FONT>"
                 "</P>");
}

TEST_F(ZANEditTextObjectTest, OptionBitsBecomeTheFieldsFlags)
{
    using P = ZANEditTextObjectProperties;
    const struct
    {
        int option;
        unsigned flag;
    } cases[] = {
        {P::OptionBorder, 0x0008},    {P::OptionWordWrap, 0x4000}, {P::OptionHTML, 0x0002},
        {P::OptionMultiline, 0x2000}, {P::OptionPassword, 0x1000}, {P::OptionReadOnly, 0x0800},
        {P::OptionNoSelect, 0x0010},
    };
    MJAutoInterface2<ZANEditTextObject> field = MakeField("x");
    SetOptions(*field, 0);
    // The flags with no options at all. Checking that each bit is clear here shows that it later
    // comes from its option and is not simply always set.
    const unsigned none = ReadField(Publish(*field).Get()).flags;
    for (const auto& c : cases)
    {
        EXPECT_EQ(none & c.flag, 0u) << c.option;
        SetOptions(*field, c.option);
        EXPECT_EQ(ReadField(Publish(*field).Get()).flags & c.flag, c.flag) << c.option;
    }
    MJAutoPtr2<P> limited(new P);
    // ReadField reads a length only under flag 0x0200 and otherwise leaves -1, so finding 12
    // proves the flag as well as the value.
    limited->m_maxLength = 12;
    limited->m_variableName = "answer";
    field->SetProperties(limited, nullptr);
    const Field published = ReadField(Publish(*field).Get());
    EXPECT_EQ(published.maxLength, 12);
    EXPECT_EQ(published.variable, "answer");
}

TEST_F(ZANEditTextObjectTest, TheFieldReaches40TwipsBeyondThePageAndItsBorderOnePixelMore)
{
    MJAutoInterface2<ZANEditTextObject> field = MakeField("x");
    // In pixels, while the record is in twips: a right edge of 100 would be published as 100 * 20
    // + 40 = 2040, and covered to 2060 with a border.
    const MJDrawRect page = field->GetTextFlow().GetPageRect();
    // The default options include the border and 0 does not, so both sides of the border test
    // below are run.
    for (int options : {ZANEditTextObjectProperties::ms_default_options, 0})
    {
        SetOptions(*field, options);
        const Field published = ReadField(Publish(*field).Get());
        EXPECT_EQ(published.left, page.left * 20 - 40) << options;
        EXPECT_EQ(published.top, page.top * 20 - 40) << options;
        EXPECT_EQ(published.right, page.right * 20 + 40) << options;
        EXPECT_EQ(published.bottom, page.bottom * 20 + 40) << options;
        EXPECT_EQ(field->GetFieldBoundsTwips().right, published.right) << options;
        // What the effects clip and move: the same bounds, and a border's
        // right column and bottom row just past them.
        const bool border = (options & ZANEditTextObjectProperties::OptionBorder) != 0;
        const MJDrawRect covered = field->GetBoundingRectTwips();
        EXPECT_EQ(covered.left, published.left) << options;
        EXPECT_EQ(covered.top, published.top) << options;
        EXPECT_EQ(covered.right, published.right + (border ? 20 : 0)) << options;
        EXPECT_EQ(covered.bottom, published.bottom + (border ? 20 : 0)) << options;
    }
    EXPECT_EQ(field->GetBorderWidth(), 0);
}

TEST_F(ZANEditTextObjectTest, RecordsComeBackAndAShortOneKeepsAnEntry)
{
    const std::string path = m_folder.Join("fields.mjf");
    ZANEditTextObjectProperties full;
    full.m_variableName = "name";
    full.m_options = 0x55;
    full.m_maxLength = 7;
    full.m_sameSettingsForAllFonts = false;
    full.m_characterSettings[0].m_extraCharacters = "\xC2\xA3";
    ZANEditTextCharacterSettings times;
    times.m_fontName = "Times New Roman";
    times.m_italic = true;
    times.m_characterFlags = 1;
    full.m_characterSettings.push_back(times);
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        full.Write(&file);
        // Cut short inside the character settings: one entry of two.
        {
            // Writes by hand the fields in the order Read expects them. The braces matter: the
            // inner folder ends before the outer one, and both end before the next record starts.
            ZANStructuredFolder outer(file, 0);
            full.WriteBase(&file);
            file.WriteString("short");
            file.WriteInt(3);
            file.WriteInt(-1);
            file.WriteBool(true);
            ZANStructuredFolder settings(file, 0);
            // Announces two entries but supplies only the name of one, so reading runs out in the
            // middle of the first.
            file.WriteInt(2);
            file.WriteString("Arial");
        }
        // Cut short before the settings folder.
        {
            ZANStructuredFolder outer(file, 0);
            full.WriteBase(&file);
            file.WriteString("shorter");
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    // The same object is read into three times on purpose: whatever an earlier record left, such
    // as its two character settings, must not show through in a shorter one.
    ZANEditTextObjectProperties read;
    read.Read(&file);
    EXPECT_TRUE(read == full);
    read.Read(&file);
    EXPECT_EQ(read.m_variableName, MJString("short"));
    EXPECT_EQ(read.m_options, 3);
    // One default entry has to remain, because code such as these tests indexes
    // m_characterSettings[0] without checking the size.
    ASSERT_EQ(read.m_characterSettings.size(), 1u);
    EXPECT_TRUE(read.m_characterSettings[0] == ZANEditTextCharacterSettings());
    read.Read(&file);
    // With the settings folder missing altogether, the result is expected to equal the defaults.
    EXPECT_TRUE(read == ZANEditTextObjectProperties());
}

TEST_F(ZANEditTextObjectTest, UndoRestoresTheWholeProperties)
{
    MJAutoInterface2<ZANEditTextObject> field = MakeField("x");
    Place(MJAutoInterface2<ZANObject>(field), 0, 0);
    // A copy by value, so it keeps the old state while the field's own properties change.
    const ZANEditTextObjectProperties before = field->GetProperties();
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand);
    // From here on the command is used through the pointer StartCommand returns. The change has to
    // be made between this call and CommitCommand to belong to the step.
    MJEditor::MJCommand* running = undo.StartCommand(command);
    MJAutoPtr2<ZANEditTextObjectProperties> changed(new ZANEditTextObjectProperties);
    changed->m_variableName = "v";
    // Entry 0 exists by default, so the new one is entry 1. Changing the number of entries shows
    // that undo brings back the whole list and not just single values.
    changed->m_characterSettings.emplace_back();
    changed->m_characterSettings[1].m_fontName = "Courier New";
    field->SetProperties(changed, running);
    undo.CommitCommand(running);
    EXPECT_EQ(field->GetProperties().m_characterSettings.size(), 2u);
    undo.UndoCommand();
    EXPECT_TRUE(field->GetProperties() == before);
    undo.RedoCommand();
    EXPECT_EQ(field->GetProperties().m_variableName, MJString("v"));
}

TEST_F(ZANEditTextObjectTest, AMissingFaceIsPublishedWithAnotherAndAWarning)
{
    // Two items of the missing face (one bold word apart): plain and HTML
    // fields both warn once and embed glyphs of the face standing in.
    MJAutoInterface2<ZANEditTextObject> field = MakeField("x y z");
    MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
    style->SetFontName("No Such Face 65");
    field->GetTextFlow().SetSelection(0, 5);
    field->GetTextFlow().SetItemStyle(style);
    MJAutoInterface2<MJATextItemStyle> bold(new MJATextItemStyle(false));
    bold->SetBold(true);
    bold->SetFontName("Arial");
    // Position 2 is the y. Giving it Arial splits the missing face into two runs, "x " and " z",
    // which must still add up to one warning.
    field->GetTextFlow().SetSelection(2, 3);
    field->GetTextFlow().SetItemStyle(bold);
    for (int options : {0, int(ZANEditTextObjectProperties::OptionHTML)})
    {
        SetOptions(*field, options);
        // Movie and report both start afresh, so that the second round has to find the missing
        // face and warn about it by itself.
        m_movie = std::make_unique<MJSWFEditorMovie>();
        m_report.ClearReport();
        const Field published = ReadField(Publish(*field).Get());
        // A plain field names its font; an HTML one names fonts in its text.
        EXPECT_TRUE(options != 0 || (published.flags & 0x0100u) != 0) << "no font";
        EXPECT_EQ(m_report.GetTotalItems(), 1) << options;
        // The font is looked up by the name that was asked for, not by that of the face standing
        // in.
        MJAutoInterface2<MJFlash::MJSWFFont> font =
            m_movie->GetResourceManager()->GetFont("No Such Face 65", false, false);
        ASSERT_TRUE(font) << options;
        EXPECT_EQ(font->GetCodes().count('x'), 1u) << options;
        std::unique_ptr<MJFlash::MJFShape> outline;
        int bounds[4] = {0, 0, 0, 0};
        int advance = 0;
        // A code in the set does not prove there is anything to draw, so the outline's extent and
        // advance are checked too.
        font->GetGlyphSource()->GetGlyphShape(outline, 'x', bounds, advance);
        EXPECT_GT(bounds[2], bounds[0]) << "an invisible x";
        EXPECT_GT(advance, 0);
    }
}

TEST_F(ZANEditTextObjectTest, NamesAndTextAreWrittenAsEachVersionRequires)
{
    MJAutoInterface2<ZANEditTextObject> field = MakeField("\xC3\xA9");
    MJAutoPtr2<ZANEditTextObjectProperties> properties(new ZANEditTextObjectProperties);
    properties->m_variableName = "caf\xC3\xA9";
    field->SetProperties(properties, nullptr);
    // Version 6 keeps the UTF-8 bytes, while version 5 gets one byte per character: C3 A9 becomes
    // E9. The same field is published for both, so only the version given to ReadField differs.
    const Field six = ReadField(Publish(*field).Get(), 6);
    EXPECT_EQ(six.text, "\xC3\xA9");
    EXPECT_EQ(six.variable, "caf\xC3\xA9");
    const Field five = ReadField(Publish(*field).Get(), 5);
    EXPECT_EQ(five.text, "\xE9");
    EXPECT_EQ(five.variable, "caf\xE9");

    SetOptions(*field, ZANEditTextObjectProperties::OptionHTML);
    const std::string html =
        "<P ALIGN=\"LEFT\"><FONT FACE=\"Arial\" SIZE=\"37\" COLOR=\"#000000\">%</FONT></P>";
    // Puts the text where the % stands. The surrounding markup is plain ASCII and so the same in
    // both versions.
    const auto with = [&](const char* text)
    { return html.substr(0, html.find('%')) + text + html.substr(html.find('%') + 1); };
    EXPECT_EQ(ReadField(Publish(*field).Get(), 6).text, with("\xC3\xA9"));
    EXPECT_EQ(ReadField(Publish(*field).Get(), 5).text, with("\xE9"));
}

TEST_F(ZANEditTextObjectTest, TheFieldsColourKeepsItsAlpha)
{
    // Red in the style's low byte, half transparent, as the stage draws it.
    MJAutoInterface2<ZANEditTextObject> field = MakeField("x");
    MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
    // From the low byte up this is red 0x12, green 0x34, blue 0x56 and alpha 0x80, the order in
    // which the record stores them. Unlike the HTML colour, the record has room for the alpha.
    style->SetColour(0x80563412u);
    field->GetTextFlow().SetSelection(0, 1);
    field->GetTextFlow().SetItemStyle(style);
    EXPECT_EQ(ReadField(Publish(*field).Get()).colour,
              (std::array<int, 4>{0x12, 0x34, 0x56, 0x80}));
}
