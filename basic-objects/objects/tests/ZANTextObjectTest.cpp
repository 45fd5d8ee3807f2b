/*
 * Builds text objects through the fixture, changes their styles, size or properties, publishes
 * them, and compares what comes out with numbers taken from the layout itself. The usual path is
 * text into a formatted flow, UpdateSize, a publish context, a Flash object or polygon shape, then
 * tags written by Define and read back by the SWFTest reader. The layout counts in pixels and the
 * movie in twips, 20 to the pixel, which is why so many expectations multiply by 20. Polygon
 * cutting goes between BeginPublish and EndPublish, while publishing a whole object here needs no
 * such bracket. Tests that depend on the movie's version use a movie of their own instead of the
 * fixture's.
 */
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/objects/MJDTypeSWFFontGlyphSource.h"
#include "basic-objects/objects/ZANEditTextObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"

#include "basic/MJCommand.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANHintRecorder.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJFShape.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFSprite.h"
#include "flash/MJSWFText.h"
#include "flash/tests/SWFTestReader.h"
#include "text/MJATextRTF.h"
#include "text/MJATextStyle.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

namespace
{

// Writes the entity into a new version 8 file and returns the tags that came out, read from the
// first byte, so the output holds no file header. The movie version of the publish context plays
// no part here. A failed definition is reported by EXPECT, since ASSERT cannot be used in a
// function that returns a value, and the tags written so far are still returned.
std::vector<SWFTest::Tag> Define(MJFlash::MJSWFEntity* entity)
{
    MJFlash::MJSWFFile file(8);
    EXPECT_TRUE(file.Define(entity)) << static_cast<const char*>(file.GetError());
    SWFTest::BitReader r(file.GetOutput().GetBytes());
    return SWFTest::ReadTags(r, file.GetOutput().GetSize());
}

// Holds the helpers for making, restyling and publishing texts. googletest builds a new fixture
// for each test, so nothing put into its movie carries over to the next one.
class ZANTextObjectTest : public ZANBasicObjectsTest
{
protected:
    // A text object with the text in Arial 28 (the creator's style), the
    // styles' changes applied to the ranges given.
    MJAutoInterface2<ZANTextObject> MakeText(const char* text)
    {
        MJAutoInterface2<ZANTextObject> object(new ZANTextObject);
        MJATextFormattedFlow& flow = object->GetTextFlow();
        // An empty selection at the start makes the replacement a plain insertion.
        flow.SetSelection(0, 0);
        flow.ReplaceSelection(text);
        // The flow was edited directly, so the object has to be brought up to date before its
        // bounds are used. The null argument means that no command records the change.
        object->UpdateSize(nullptr);
        return object;
    }
    // Applies one style change to the characters from "from" up to but not including "to". A line
    // break counts as one position: in "ab\ncd ef" the word "ef" is 6 to 8. The range stays
    // selected afterwards, so a later edit of the flow must set its own selection.
    template <typename Change> void Restyle(ZANTextObject& object, int from, int to, Change change)
    {
        MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
        change(*style);
        MJATextFormattedFlow& flow = object.GetTextFlow();
        flow.SetSelection(from, to);
        flow.SetItemStyle(style);
        // A new size or weight can change the measure of the lines, so the object's size follows
        // each restyling.
        object.UpdateSize(nullptr);
    }
    // Publishes the whole text into the fixture's movie. The context ends with this call while the
    // returned object lives on in the caller's reference.
    MJAutoInterface2<MJFlash::MJSWFObject> PublishObject(ZANTextObject& object)
    {
        ZANPublishContext context(m_movie, nullptr);
        return object.GetFlashObject(context);
    }
    // Cuts the text to a polygon given in twips in the text's own coordinates. Callers bracket it
    // with BeginPublish and EndPublish. A result that is not a shape fails the cast and comes back
    // as a null pointer, so a test that is unsure of the result asserts it before using it.
    MJAutoInterface2<MJFlash::MJSWFShape> Polygon(ZANTextObject& object,
                                                  std::vector<MJDrawPoint> points)
    {
        ZANPublishContext context(m_movie, nullptr);
        MJAutoInterface2<MJFlash::MJSWFObject> result =
            object.GetFlashPolygon(context, points.data(), static_cast<int>(points.size()));
        MJAutoInterface2<MJFlash::MJSWFShape> shape;
        shape.Assign(dynamic_cast<MJFlash::MJSWFShape*>(result.Get()));
        return shape;
    }

    // Shared by the PublishObject and Polygon calls of one test.
    MJSWFEditorMovie m_movie;
};

} // namespace

TEST_F(ZANTextObjectTest, PropertiesSwapAsOneUndoableStepWithOneHintEach)
{
    MJAutoInterface2<ZANTextObject> text = MakeText("Hello");
    Place(MJAutoInterface2<ZANObject>(text), 0, 0);
    ZANHintRecorder recorder;
    // Attached after the text is placed, so that the hints of placing it are not counted.
    recorder.AttachObserved(m_file.get());
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand);
    // The undo list takes the command over and hands back a plain pointer to it, which stays
    // usable until the commit.
    MJEditor::MJCommand* running = undo.StartCommand(command);
    MJAutoPtr2<ZANTextObjectProperties> changed(new ZANTextObjectProperties);
    changed->SetAutoWidth(false);
    text->SetProperties(changed, running);
    // The pointer is empty because the properties were swapped into the text and the old ones went
    // to the command, which needs them for undo.
    EXPECT_FALSE(changed);
    undo.CommitCommand(running);
    EXPECT_FALSE(text->GetProperties().GetAutoWidth());
    // Take hands over what was recorded since the last Take, so each count of one in this test
    // covers a single step: the change, the undo or the redo.
    EXPECT_EQ(recorder.Take().size(), 1u);
    undo.UndoCommand();
    EXPECT_TRUE(text->GetProperties().GetAutoWidth());
    const std::vector<std::string> undone = recorder.Take();
    ASSERT_EQ(undone.size(), 1u);
    EXPECT_NE(undone[0].find("object changed 0"), std::string::npos) << undone[0];
    undo.RedoCommand();
    EXPECT_FALSE(text->GetProperties().GetAutoWidth());
    EXPECT_EQ(recorder.Take().size(), 1u);

    // Without a command the caller gets the old properties back.
    MJAutoPtr2<ZANTextObjectProperties> fresh(new ZANTextObjectProperties);
    text->SetProperties(fresh, nullptr);
    ASSERT_TRUE(fresh);
    // The swap went both ways: the redo had left auto width off, and that value is now in the
    // caller's object, while the text has the default, which is on.
    EXPECT_FALSE(fresh->GetAutoWidth());
    EXPECT_TRUE(text->GetProperties().GetAutoWidth());

    // Another type's properties are left with the caller.
    MJAutoPtr2<ZANTextObjectBaseProperties> foreign(new ZANEditTextObjectProperties);
    foreign->SetAutoWidth(false);
    text->SetTextBaseProperties(foreign, nullptr);
    EXPECT_TRUE(foreign);
    EXPECT_TRUE(text->GetProperties().GetAutoWidth());
    // The file belongs to the fixture and outlives this local recorder, so the recorder must let
    // go first.
    recorder.DetachObserved();
}

TEST_F(ZANTextObjectTest, OnlyTheWidthIsDraggedAndAutoWidthEndsWithTheDrag)
{
    MJAutoInterface2<ZANTextObject> text = MakeText("Hello world");
    // Before the drag the modes carry the bit 0x1000 as well as the low two bits; after it only
    // the low two remain, which is how the end of auto width shows from outside.
    EXPECT_EQ(text->GetObjectTransformModes(), 0x1003u);
    text->ResizeObject(ZANTextObjectBase::ModeWidth + ZANTextObjectBase::ModeAutoWidthFlag,
                       MJDrawSize(1000, 0), nullptr);
    EXPECT_EQ(text->GetObjectTransformModes(), 3u);
    // The drag is given in twips and the page is kept in pixels: 1000 / 20 = 50.
    EXPECT_EQ(text->GetTextFlow().GetPageRect().Width(), 50);
}

TEST_F(ZANTextObjectTest, ACopyHasTheTextPageAndFlagsAndIsInTheMap)
{
    MJAutoInterface2<ZANTextObject> text = MakeText("Copy me");
    // Resizing first takes the page width and the auto width flag away from their defaults. A copy
    // that carried over only the characters would otherwise pass the checks below.
    text->ResizeObject(ZANTextObjectBase::ModeWidth + ZANTextObjectBase::ModeAutoWidthFlag,
                       MJDrawSize(3000, 0), nullptr);
    ZANPointerMap map;
    MJAutoInterface2<ZANObject> copy = text->CreateCopy(map);
    auto* copied = dynamic_cast<ZANTextObject*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, text.Get());
    // The casts pick the comparison of the base flow, which leaves the page out; the page
    // rectangle is therefore compared on its own.
    EXPECT_TRUE(static_cast<const MJATextFlow&>(copied->GetTextFlow()) ==
                static_cast<const MJATextFlow&>(text->GetTextFlow()));
    EXPECT_EQ(copied->GetTextFlow().GetPageRect(), text->GetTextFlow().GetPageRect());
    EXPECT_FALSE(copied->GetProperties().GetAutoWidth());
    // The map must lead from the original to the copy, so that other references to the original
    // can be redirected while a larger structure is copied.
    EXPECT_EQ(map.MapObject(MJAutoInterface2<const ZANObject>(text)).Get(), copy.Get());
    // The copy is a text source of its own.
    EXPECT_EQ(copied->GetTextSourceFlow(), &copied->GetTextFlow());
}

TEST_F(ZANTextObjectTest, TheTypeIsRegisteredOnceAsText)
{
    MJRegisteredObjectManager<ZANObject, ZANObjectInfo> registry;
    ZANTextObject::RegisterObjectType(registry);
    ASSERT_EQ(registry.size(), 1u);
    const ZANObjectInfo& info = *registry[0];
    EXPECT_STREQ(static_cast<const char*>(info.GetName()), "Text");
    EXPECT_EQ(
        info.GetGUID(),
        (MJOSGUID{0xF912EA51u, 0xF48B, 0x4C0C, {0xB5, 0xBC, 0x7B, 0xC1, 0x93, 0xB9, 0xCE, 0x6C}}));
    // Compares addresses, not contents: an object made by Create must point back to the very entry
    // that was registered.
    EXPECT_EQ(&MJAutoInterface2<ZANObject>(ZANTextObject::Create())->GetObjectFactory(), &info);
    EXPECT_EQ(ZANTextObject().GetPublishCapabilities().GetFlags(), 3u);
}

TEST_F(ZANTextObjectTest, OneStyleSetsTheFontOnceAndMovesForTheRest)
{
    // Two lines of one style, then a bold word on the second: font, move,
    // font at the word.
    MJAutoInterface2<ZANTextObject> text = MakeText("ab\ncd ef");
    // Positions 6 and 7 are "ef": "ab" is 0 and 1, the line break 2, "cd" 3 and 4, the space 5.
    Restyle(*text, 6, 8, [](MJATextItemStyle& s) { s.SetBold(true); });
    const std::vector<SWFTest::TextRecord> records =
        SWFTest::ReadTextRecords(Define(PublishObject(*text).Get()));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].hasFont);
    EXPECT_EQ(records[0].height, MJFlash::MJSWFText::HeightInTwips(28));
    // A text record without a font goes on with the font of the record before it, so the second
    // line needs only a new position.
    EXPECT_FALSE(records[1].hasFont);
    EXPECT_TRUE(records[1].hasY);
    EXPECT_GT(records[1].y, records[0].y);
    EXPECT_TRUE(records[2].hasFont);
    // The bold word changes the font in the middle of a line, so it keeps the baseline and starts
    // further right.
    EXPECT_EQ(records[2].y, records[1].y);
    EXPECT_GT(records[2].x, records[1].x);

    // Each advance is the layout's extent difference in twips.
    MJATextFormattedFlow::Accessor line(&text->GetTextFlow());
    // Extents are running totals from the block's left edge, one for each character, so a
    // character's own width is its extent less the one before it.
    const int* extents = line.GetBlockExtents();
    ASSERT_EQ(records[0].advances.size(), 2u);
    EXPECT_EQ(records[0].advances[0], extents[0] * 20);
    EXPECT_EQ(records[0].advances[1], (extents[1] - extents[0]) * 20);
    // The first baseline is the block's top plus its font's ascent.
    const MJTextMetrics* metrics =
        text->GetTextDrawBuffer()->GetFontMetrics(line.GetBlockFont().Get());
    ASSERT_NE(metrics, nullptr);
    EXPECT_EQ(records[0].y, (line.GetBlockRect().top + metrics->ascent) * 20);
}

TEST_F(ZANTextObjectTest, SubscriptIsPublishedAtSixTenthsOfTheSize)
{
    MJAutoInterface2<ZANTextObject> text = MakeText("x2");
    Restyle(*text, 1, 2, [](MJATextItemStyle& s) { s.SetSubscript(true); });
    const std::vector<SWFTest::TextRecord> records =
        SWFTest::ReadTextRecords(Define(PublishObject(*text).Get()));
    // The change of size splits the text: "x" in the first record, the subscript "2" in the
    // second.
    ASSERT_EQ(records.size(), 2u);
    // Six tenths of 28 points is 16.8, and the fraction is dropped, giving 16.
    EXPECT_EQ(records[1].height, MJFlash::MJSWFText::HeightInTwips(16));
}

TEST_F(ZANTextObjectTest, UnderlinedTextIsASpriteOfTextAndUnderlines)
{
    MJAutoInterface2<ZANTextObject> plain = MakeText("plain");
    // Text without underlines stays a bare text character; the sprite appears only when there is
    // something to hold together with it.
    EXPECT_NE(dynamic_cast<MJFlash::MJSWFText*>(PublishObject(*plain).Get()), nullptr);

    MJAutoInterface2<ZANTextObject> text = MakeText("under");
    Restyle(*text, 0, 5, [](MJATextItemStyle& s) { s.SetUnderline(true); });
    MJAutoInterface2<MJFlash::MJSWFObject> object = PublishObject(*text);
    ASSERT_NE(dynamic_cast<MJFlash::MJSWFSprite*>(object.Get()), nullptr);
    std::vector<int> depths;
    for (const SWFTest::Tag& tag : Define(object.Get()))
        if (tag.code == 39)
        {
            // Tag 39 is a sprite definition. Its body starts with the character id and the frame
            // count, two bytes each, and both must be read past before the nested tags begin.
            SWFTest::BitReader r(tag.body);
            r.U16();
            r.U16();
            for (const SWFTest::Tag& inner : SWFTest::ReadTags(r, tag.body.size()))
                if (inner.code == 26)
                {
                    // Tag 26 places a character: one byte of flags, then the depth in two bytes.
                    // The rest is not needed here.
                    SWFTest::BitReader p(inner.body);
                    p.U8();
                    depths.push_back(static_cast<int>(p.U16()));
                }
        }
    // Two placements, one for the text and one for the underlines, at neighbouring depths.
    EXPECT_EQ(depths, (std::vector<int>{2, 3}));
}

// A text taller than a text record reaches (32,767 twips) is a sprite of
// several texts, each placed at its own origin: every line starts where the
// stage draws it, the underlines move with their text, and the whole movie
// reads back in the independent parser.
TEST_F(ZANTextObjectTest, ATallTextIsSeveralTextsEachPlacedWhereItsLinesAre)
{
    std::string lines;
    for (int i = 0; i < 120; ++i)
        lines += "line " + std::to_string(i) + "\n";
    lines += "last";
    // The same text runs without and with underlines, since the underlines add a shape for each
    // piece and must not change where the pieces are placed.
    for (const bool underline : {false, true})
    {
        SCOPED_TRACE(underline);
        MJAutoInterface2<ZANTextObject> text = MakeText(lines.c_str());
        if (underline)
            Restyle(*text, 0, text->GetTextFlow().GetLength(),
                    [](MJATextItemStyle& s) { s.SetUnderline(true); });
        // Guards the premise: the text must be over 98,301 twips high, about 4,915 pixels, or it
        // could fit into fewer pieces than the test asks for.
        ASSERT_GT(text->GetBoundingRectTwips().Height(), 3 * 32767);

        // Where the stage starts each line: its block's left, the baseline.
        std::vector<std::pair<int, int>> expected;
        {
            MJATextFormattedFlow::Accessor line(&text->GetTextFlow());
            do
            {
                const MJTextMetrics* metrics =
                    text->GetTextDrawBuffer()->GetFontMetrics(line.GetBlockFont().Get());
                ASSERT_NE(metrics, nullptr);
                expected.emplace_back(line.GetBlockRect().left * 20,
                                      (line.GetBlockRect().top + metrics->ascent) * 20);
            } while (line.GotoNextLine());
        }

        MJAutoInterface2<MJFlash::MJSWFObject> object = PublishObject(*text);
        ASSERT_NE(dynamic_cast<MJFlash::MJSWFSprite*>(object.Get()), nullptr);
        // The texts and shapes by character id, then where the sprite puts them.
        std::map<int, std::vector<SWFTest::TextRecord>> texts;
        std::set<int> shapes;
        std::vector<std::pair<int, SWFTest::BitReader::Matrix>> placed;
        for (const SWFTest::Tag& tag : Define(object.Get()))
        {
            // The definitions read here begin with their two-byte character id. Tag 11 is a text;
            // 2, 22 and 32 are shapes of the first three kinds.
            SWFTest::BitReader r(tag.body);
            if (tag.code == 11)
                texts[static_cast<int>(r.U16())] = SWFTest::ReadTextRecords({tag});
            else if (tag.code == 2 || tag.code == 22 || tag.code == 32)
                shapes.insert(static_cast<int>(r.U16()));
            else if (tag.code == 39)
                for (const SWFTest::SpritePlacement& inner : SWFTest::ReadSpritePlacements(tag))
                {
                    // Bit 0x02 says that the placement names a character. Without it the id would
                    // mean nothing as a key.
                    ASSERT_TRUE(inner.flags & 0x02);
                    placed.emplace_back(inner.id, inner.matrix);
                }
        }
        EXPECT_GE(texts.size(), 3u);
        EXPECT_EQ(shapes.size(), underline ? texts.size() : 0u);
        // Together with the lookups below, this finds a piece that was defined and never placed.
        ASSERT_EQ(placed.size(), texts.size() + shapes.size());
        std::vector<std::pair<int, int>> starts;
        std::vector<std::pair<int, int>> textOrigins, shapeOrigins;
        for (const auto& [id, at] : placed)
        {
            // Scales are 16.16 fixed point, so 65536 is 1: the pieces are moved and never resized.
            EXPECT_EQ(at.sx, 65536);
            EXPECT_EQ(at.sy, 65536);
            if (shapes.count(id))
            {
                shapeOrigins.emplace_back(at.tx, at.ty);
                continue;
            }
            // Asserted before the subscript below, because indexing the map with an unknown id
            // would quietly add an empty entry.
            ASSERT_EQ(texts.count(id), 1u);
            textOrigins.emplace_back(at.tx, at.ty);
            // Only a record with its own y starts a line. Its position counts from the piece's
            // origin, so the placement's offset is added to get the place in the whole text.
            for (const SWFTest::TextRecord& record : texts[id])
                if (record.hasY)
                    starts.emplace_back(at.tx + record.x, at.ty + record.y);
        }
        // The order counts as well: the sprite must place its texts from top to bottom for the
        // lists to be equal.
        EXPECT_EQ(starts, expected);
        if (underline)
        {
            // Each underline shape shares the origin of its text, in the same order, so the two
            // cannot drift apart.
            EXPECT_EQ(shapeOrigins, textOrigins);
        }
    }

    // Published with the project, the parser reads every text.
    Place(MakeText(lines.c_str()), 0, 0);
    std::unique_ptr<ZANSWFCheck> published = Publish("tall.swf");
    EXPECT_EQ(m_report.GetTotalItems(), 0) << ReportText();
    // The checks on the sprite have been made by now; only the reading of the dump depends on the
    // external parser.
    if (!published->HasParser())
        GTEST_SKIP() << "node or the checker's packages are missing (tools/install-deps.sh)";
    const std::string dump = published->Dump();
    std::size_t count = 0;
    // The quotes are part of the search, so a "DefineText2" is not counted as a "DefineText".
    for (std::size_t at = dump.find("\"DefineText\""); at != std::string::npos;
         at = dump.find("\"DefineText\"", at + 1))
        ++count;
    EXPECT_GE(count, 3u) << dump.substr(0, 2000);
    EXPECT_NE(dump.find("\"DefineSprite\""), std::string::npos);
    // Read to its end without a problem.
    EXPECT_EQ(published->Expect({{"signature", "\"FWS\""}}), "");
}

// Drawing passes over the lines out of sight: a picture that shows only a
// window on a tall text, cut through its lines on every side, holds the same
// pixels as that part of a picture of the whole text, upright or turned, with
// italics and underlines that stand out of their lines.
TEST_F(ZANTextObjectTest, AWindowOnATallTextShowsWhatThePictureOfTheWholeShows)
{
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "Line " + std::to_string(i) + " \xC3\x85gypt fjord\n";
    MJAutoInterface2<ZANTextObject> text = MakeText(lines.c_str());
    // The first half is italic and everything after the first third underlined. The stretch from a
    // third to a half has both, so slanted glyphs, underlines and their mixture all get drawn.
    Restyle(*text, 0, text->GetTextFlow().GetLength() / 2,
            [](MJATextItemStyle& s) { s.SetItalic(true); });
    Restyle(*text, text->GetTextFlow().GetLength() / 3, text->GetTextFlow().GetLength(),
            [](MJATextItemStyle& s) { s.SetUnderline(true); });
    const MJDrawRect box = text->GetBoundingRectTwips();

    // Draws the text into a new bitmap through the given transformation and returns a copy of the
    // pixels, since the buffer goes away with the call. The draw info keeps pointers to the buffer
    // and the transformation, so both must outlive the drawing.
    auto draw = [&](int width, int height, const MJGeometry::MJTransformation2D& at)
    {
        MJVEDrawBuffer buffer;
        EXPECT_TRUE(buffer.Create(width, height, 32, nullptr));
        // White paper lets the loop below take every pixel of another value as ink.
        std::fill_n(buffer.GetBufferPtr(), width * height, 0xFFFFFFFFu);
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        info.m_transformation = &at;
        info.m_frame = -1;
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        text->DrawInstance(instance, info);
        return std::vector<std::uint32_t>(buffer.GetBufferPtr(),
                                          buffer.GetBufferPtr() + width * height);
    };
    // A turned box is never wider or higher than its width plus its height, so this square holds
    // it at both angles. The extra 100 pixels leave room for the 50 pixel margin.
    const int wholeWidth = (box.Width() + box.Height()) / 20 + 100;
    const int wholeHeight = (box.Width() + box.Height()) / 20 + 100;
    const int width = 240, height = 180;
    for (const double angle : {0.0, 0.4})
    {
        SCOPED_TRACE(angle);
        // Turned, then moved 50 pixels in from the picture's top left.
        MJGeometry::MJTransformation2D at;
        at.SetRotate(angle);
        // Starting from zero keeps the translation from ever pulling the text up or left.
        double minX = 0, minY = 0;
        for (const auto& [x, y] :
             {std::pair{box.left, box.top}, std::pair{box.right, box.top},
              std::pair{box.right, box.bottom}, std::pair{box.left, box.bottom}})
        {
            const MJGeometry::MJPoint2D p = at.Transform(MJGeometry::MJPoint2D(x, y));
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
        }
        // The shift is rounded to whole pixels to keep the text's position on the pixel grid. With
        // a minX of -1234, 1234 / 20 is cut to 61, giving 1220 + 1000 = 2220 twips, so the corner
        // lands at 986, a little over 49 pixels in.
        at.AppendTranslate(std::floor(-minX / 20) * 20 + 50 * 20,
                           std::floor(-minY / 20) * 20 + 50 * 20);
        const std::vector<std::uint32_t> whole = draw(wholeWidth, wholeHeight, at);
        // A window on the middle of the text, its edges across lines.
        const MJGeometry::MJPoint2D middle = at.Transform(
            MJGeometry::MJPoint2D((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        const int left = static_cast<int>(middle.x / 20) - width / 2;
        // The 7 pixels push the window off centre, so that its edges are less likely to fall
        // between two lines.
        const int top = static_cast<int>(middle.y / 20) - height / 2 + 7;
        MJGeometry::MJTransformation2D moved = at;
        // The window moves by whole pixels. A fraction would change the smoothing of every edge,
        // and the pictures would differ even with nothing left out.
        moved.AppendTranslate(-left * 20, -top * 20);
        const std::vector<std::uint32_t> window = draw(width, height, moved);
        int differing = 0, inked = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const std::uint32_t p = window[y * width + x];
                // The rasteriser shades the picture's outermost pixels
                // from what it clips: those are not compared.
                if (x > 1 && y > 1 && x < width - 2 && y < height - 2)
                    differing += p != whole[(top + y) * wholeWidth + left + x] ? 1 : 0;
                inked += p != 0xFFFFFFFFu ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
        // Two blank pictures would also agree, so at least 5 per cent of the window, more than
        // 2,160 of its 43,200 pixels, must carry ink.
        EXPECT_GT(inked, width * height / 20) << "the window shows too little of the text";
    }
}

// The warning names the characters left out, each once (a version 5 movie
// holds only the code page).
TEST_F(ZANTextObjectTest, CharactersAMovieCannotHoldAreLeftOutWithAWarning)
{
    // The "b" stands in a literal of its own because a hex escape takes in every hex digit that
    // follows, and b is one. The three characters between the letters take three bytes each, and
    // the first and the third are the same.
    MJAutoInterface2<ZANTextObject> text = MakeText("a\xE4\xB8\xAD\xE6\x97\xA5\xE4\xB8\xAD"
                                                    "b");
    MJSWFEditorMovie movie;
    movie.SetVersion(5);
    MJReportList report;
    ZANPublishContext context(movie, nullptr);
    context.SetReport(&report);
    MJAutoInterface2<MJFlash::MJSWFObject> object = text->GetFlashObject(context);
    const std::vector<SWFTest::TextRecord> records = SWFTest::ReadTextRecords(Define(object.Get()));
    // The gap splits the text: "a" before it and "b" after it are separate records with one glyph
    // each.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].advances.size() + records[1].advances.size(), 2u);
    ASSERT_EQ(report.GetTotalItems(), 1);
    MJReport::ReportLevel level;
    // The level comes back through the second argument, while the text is a reference into the
    // report, which must stay alive as long as it is used.
    const MJString& said = report.GetReportItem(0, level);
    // Two characters are named for three left out, in the order in which they first appear.
    EXPECT_EQ(std::string(static_cast<const char*>(said)),
              "The text \"" + std::string(static_cast<const char*>(text->GetObjectName())) +
                  "\" holds characters that a movie cannot show (\"\xE4\xB8\xAD\xE6\x97\xA5\"); "
                  "they are left out.");
}

// A version 6 movie can hold any character of the basic plane, but one that
// no font has would be an empty glyph: it is left out with a warning too.
TEST_F(ZANTextObjectTest, CharactersNoFontHasAreLeftOutOfAVersion6MovieWithAWarning)
{
    // Again the last letter is kept apart so that it is not read as part of the escape before it.
    MJAutoInterface2<ZANTextObject> text = MakeText("a\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\xA5"
                                                    "b");
    MJSWFEditorMovie movie;
    movie.SetVersion(6);
    MJReportList report;
    ZANPublishContext context(movie, nullptr);
    context.SetReport(&report);
    MJAutoInterface2<MJFlash::MJSWFObject> object = text->GetFlashObject(context);
    MJFlash::MJSWFFile file(6);
    // Defined in a file of the movie's own version as well, because the helper below writes
    // version 8 and would not show a failure particular to version 6.
    ASSERT_TRUE(file.Define(object.Get())) << static_cast<const char*>(file.GetError());
    const std::vector<SWFTest::TextRecord> records = SWFTest::ReadTextRecords(Define(object.Get()));
    std::size_t glyphs = 0;
    // Counts glyphs over all the records, so the result does not depend on how the gap splits the
    // text. Only "a" and "b" remain.
    for (const SWFTest::TextRecord& record : records)
        glyphs += record.advances.size();
    EXPECT_EQ(glyphs, 2u);
    ASSERT_EQ(report.GetTotalItems(), 1);
    MJReport::ReportLevel level;
    const MJString& said = report.GetReportItem(0, level);
    EXPECT_EQ(level, MJReport::ReportLevelWarning);
    EXPECT_EQ(std::string(static_cast<const char*>(said)),
              "The text \"" + std::string(static_cast<const char*>(text->GetObjectName())) +
                  "\" holds characters that no font has (\"\xE6\x97\xA5\xE6\x9C\xAC\"); "
                  "they are left out.");
}

// Published as pieces of outline (as effects cut it), a character no font
// has an outline for is left out, and the report names it once for all the
// pieces.
TEST_F(ZANTextObjectTest, PolygonPiecesReportCharactersNoFontHasOnce)
{
    MJAutoInterface2<ZANTextObject> text = MakeText("I\xE6\x97\xA5\xE6\x9C\xAC"
                                                    "I");
    // Opens one publish run around all three pieces, which is the span within which the characters
    // are to be reported once.
    text->BeginPublish();
    MJReportList report;
    ZANPublishContext context(m_movie, nullptr);
    context.SetReport(&report);
    const MJDrawRect page = text->GetBoundingRectTwips();
    const MJDrawPoint whole[] = {{page.left, page.top},
                                 {page.right, page.top},
                                 {page.right, page.bottom},
                                 {page.left, page.bottom}};
    // Each piece covers the whole page, so each one meets both missing characters. A report made
    // for each piece would give three items.
    for (int piece = 0; piece < 3; ++piece)
        ASSERT_TRUE(text->GetFlashPolygon(context, whole, 4));
    text->EndPublish();
    ASSERT_EQ(report.GetTotalItems(), 1);
    MJReport::ReportLevel level;
    const MJString& said = report.GetReportItem(0, level);
    EXPECT_EQ(level, MJReport::ReportLevelWarning);
    EXPECT_EQ(std::string(static_cast<const char*>(said)),
              "The text \"" + std::string(static_cast<const char*>(text->GetObjectName())) +
                  "\" holds characters that no font has (\"\xE6\x97\xA5\xE6\x9C\xAC\"); "
                  "they are left out.");
}

// From version 6 a text's characters beyond the code page are published with
// the rest; before that they are left out with a warning.
TEST_F(ZANTextObjectTest, CharactersBeyondTheCodePageNeedAVersion6Movie)
{
    // The "e" is a hex digit and needs its own literal. The text has eleven characters with the
    // spaces, and the last two, a Greek and a Cyrillic letter, lie outside the code page.
    MJAutoInterface2<ZANTextObject> text = MakeText("Gr\xC3\xBC\xC3\x9F"
                                                    "e \xC3\xB1\xE2\x82\xAC \xCE\xA9\xD0\x96");
    const struct
    {
        int version;
        std::size_t glyphs;
        int warnings;
    } cases[] = {{6, 11, 0}, {5, 9, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        // A movie of its own: its fonts hold what this version's text put there.
        MJSWFEditorMovie movie;
        movie.SetVersion(c.version);
        MJReportList report;
        ZANPublishContext context(movie, nullptr);
        context.SetReport(&report);
        MJAutoInterface2<MJFlash::MJSWFObject> object = text->GetFlashObject(context);
        MJFlash::MJSWFFile file(c.version);
        ASSERT_TRUE(file.Define(object.Get())) << static_cast<const char*>(file.GetError());
        std::size_t glyphs = 0;
        for (const SWFTest::TextRecord& record : SWFTest::ReadTextRecords(Define(object.Get())))
            glyphs += record.advances.size();
        // Two spaces among them.
        EXPECT_EQ(glyphs, c.glyphs);
        EXPECT_EQ(report.GetTotalItems(), c.warnings);
    }
}

TEST_F(ZANTextObjectTest, AFarIndentedTextIsPlacedWhereItsLineIs)
{
    // One line far from the text's origin is placed at its own origin rather
    // than drawn at the text's; an indent as large as an int (a pasted text
    // can bring one) puts it at the far edge of what the movie's coordinates
    // hold, as a text and as polygons, without wrapping round.
    struct Case
    {
        const char* indent;
        int least, most; // where the line's origin is placed, twips
    };
    // An RTF indent counts 1440 to the inch, which is 15 to the pixel at 96 pixels per inch: 30000
    // / 15 = 2,000 pixels, times 20 is 40,000 twips. The second indent is the largest int and
    // would overflow in that multiplication, so a range just below the limit is accepted.
    for (const Case& c : {Case{"30000", 40000, 40000}, // 2,000 pixels
                          Case{"2147483647", 0x3FFFFFFF - 65536, 0x3FFFFFFF}})
    {
        SCOPED_TRACE(c.indent);
        MJAutoInterface2<ZANTextObject> text = MakeText("far");
        MJATextRTF rtf;
        // The indent is spliced in as text because it has to come in through the RTF reader, the
        // way a pasted text does. The tab after the word makes the layout go on from the far
        // position.
        rtf.GetBuffer() = MJString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\li") + c.indent +
                          " far\\tab x\\par}";
        ASSERT_TRUE(rtf.ReadFlow(&text->GetTextFlow()));
        text->UpdateSize(nullptr);
        MJAutoInterface2<MJFlash::MJSWFObject> object = PublishObject(*text);
        ASSERT_NE(dynamic_cast<MJFlash::MJSWFSprite*>(object.Get()), nullptr);
        std::vector<int> placed;
        for (const SWFTest::Tag& tag : Define(object.Get()))
        {
            if (tag.code != 39)
                continue;
            SWFTest::BitReader r(tag.body);
            r.U16();
            r.U16();
            for (const SWFTest::Tag& inner : SWFTest::ReadTags(r, tag.body.size()))
            {
                if (inner.code != 26)
                    continue;
                SWFTest::BitReader p(inner.body);
                const unsigned flags = p.U8();
                p.U16();
                if (flags & 0x02)
                    p.U16();
                // The fields follow in a fixed order: flags, depth, then the character id if bit
                // 0x02 is set and the matrix if bit 0x04 is. The id must be skipped for the matrix
                // to be read from the right byte, and a placement without a matrix sits at zero.
                placed.push_back((flags & 0x04) ? p.ReadMatrix().tx : 0);
            }
        }
        // Stops here when nothing was placed, since front() of an empty vector is undefined.
        ASSERT_FALSE(placed.empty());
        EXPECT_GE(placed.front(), c.least);
        EXPECT_LE(placed.front(), c.most);
        text->BeginPublish();
        const MJDrawRect page = text->GetBoundingRectTwips();
        // Only the existence of the shape is tested: with the huge indent the page itself reaches
        // to the far edge, and cutting has to cope with it.
        EXPECT_TRUE(Polygon(*text, {{page.left, page.top},
                                    {page.right, page.top},
                                    {page.right, page.bottom},
                                    {page.left, page.bottom}}));
        text->EndPublish();
    }
}

TEST_F(ZANTextObjectTest, PolygonsCutTheGlyphOutlines)
{
    MJAutoInterface2<ZANTextObject> text = MakeText("I");
    text->BeginPublish();
    const MJDrawRect page = text->GetBoundingRectTwips();
    MJAutoInterface2<MJFlash::MJSWFShape> whole = Polygon(*text, {{page.left, page.top},
                                                                  {page.right, page.top},
                                                                  {page.right, page.bottom},
                                                                  {page.left, page.bottom}});
    ASSERT_TRUE(whole);
    const MJRect glyph = whole->GetBounds();
    // The glyph must be wider than a pixel, or half of it could not be told from the whole.
    ASSERT_GT(glyph.right - glyph.left, 20);
    // The left half of the glyph only.
    const int middle = (glyph.left + glyph.right) / 2;
    MJAutoInterface2<MJFlash::MJSWFShape> half = Polygon(*text, {{page.left, page.top},
                                                                 {middle, page.top},
                                                                 {middle, page.bottom},
                                                                 {page.left, page.bottom}});
    const MJRect cut = half->GetBounds();
    EXPECT_EQ(cut.left, glyph.left);
    // The cut edge may be off by one twip from rounding; the edges that the polygon does not touch
    // must stay exactly the same.
    EXPECT_NEAR(cut.right, middle, 1);
    EXPECT_EQ(cut.top, glyph.top);
    // A polygon below the text has nothing of it.
    MJAutoInterface2<MJFlash::MJSWFShape> miss =
        Polygon(*text, {{0, page.bottom + 100}, {100, page.bottom + 100}, {0, page.bottom + 200}});
    // A polygon that meets no outline still yields a shape, one whose bounds have no width, so
    // callers need not expect null for it.
    const MJRect none = miss->GetBounds();
    EXPECT_EQ(none.right - none.left, 0);
    text->EndPublish();
}

TEST_F(ZANTextObjectTest, PolygonGlyphsAreAsLargeAsTheTextCharactersGlyphs)
{
    // "H" in Arial: its outline at the text character's height (size × 4/3
    // pixels to the em) and on the baseline, whether cut to polygons or
    // embedded as a font.
    MJAutoInterface2<ZANTextObject> text = MakeText("H");
    text->BeginPublish();
    MJATextFormattedFlow::Accessor line(&text->GetTextFlow());
    // Styles keep the size in tenths of a point, so 280 becomes 28.
    const int points = line.GetItemStyle()->GetFontSize() / 10;
    const MJTextMetrics* metrics =
        text->GetTextDrawBuffer()->GetFontMetrics(line.GetBlockFont().Get());
    ASSERT_NE(metrics, nullptr);
    const int baseline = (line.GetBlockRect().top + metrics->ascent) * 20;
    MJDTypeSWFFontGlyphSource source(line.GetItemStyle()->GetFontName(), false, false, false);
    std::unique_ptr<MJFlash::MJFShape> glyph;
    int em[4] = {};
    int advance = 0;
    // Fills the box in the order left, top, right, bottom, in units of 1024 to the em and with y
    // growing downwards from the baseline.
    source.GetGlyphShape(glyph, 'H', em, advance);
    ASSERT_GT(em[2] - em[0], 0);
    // For 28 points the em is about 747 twips, so one outline unit is about 0.73 twips.
    const double scale = MJFlash::MJSWFText::HeightInTwips(points) / 1024.0;

    const MJDrawRect page = text->GetBoundingRectTwips();
    const MJRect cut = Polygon(*text, {{page.left, page.top},
                                       {page.right, page.top},
                                       {page.right, page.bottom},
                                       {page.left, page.bottom}})
                           ->GetBounds();
    // The tolerance of 8 twips is under half a pixel: wide enough for rounding, too narrow for a
    // wrong scale such as points taken for pixels, which would be off by a quarter.
    EXPECT_NEAR(cut.right - cut.left, (em[2] - em[0]) * scale, 8);
    EXPECT_NEAR(cut.bottom - cut.top, (em[3] - em[1]) * scale, 8);
    EXPECT_NEAR(cut.bottom, baseline + em[3] * scale, 8);
    EXPECT_NEAR(cut.left, line.GetBlockRect().left * 20 + em[0] * scale, 8);
    text->EndPublish();
}

TEST_F(ZANTextObjectTest, PolygonUnderlinesSitWhereTheStageDrawsThem)
{
    // 72 points: the stage's underline is 0.012 × 720 = 8.64 pixels below the
    // baseline and 5.76 thick, 172.8 and 115.2 twips.
    MJAutoInterface2<ZANTextObject> text = MakeText("n");
    Restyle(*text, 0, 1,
            [](MJATextItemStyle& s)
            {
                s.SetUnderline(true);
                // Tenths of a point again: 720 is 72 points, a size large enough for the underline
                // to span many twips and show small errors.
                s.SetFontSize(720);
            });
    text->BeginPublish();
    MJATextFormattedFlow::Accessor line(&text->GetTextFlow());
    const MJTextMetrics* metrics =
        text->GetTextDrawBuffer()->GetFontMetrics(line.GetBlockFont().Get());
    ASSERT_NE(metrics, nullptr);
    const int baseline = (line.GetBlockRect().top + metrics->ascent) * 20;
    // A strip below the baseline, where "n" has nothing: only the underline
    // is in it.
    const int top = baseline + 170;
    const int bottom = baseline + 400;
    MJAutoInterface2<MJFlash::MJSWFShape> strip =
        Polygon(*text, {{-100, top}, {10000, top}, {10000, bottom}, {-100, bottom}});
    const MJRect under = strip->GetBounds();
    EXPECT_NEAR(under.top, baseline + 173, 2);
    EXPECT_NEAR(under.bottom, baseline + 173 + 115, 2);
    text->EndPublish();
}

TEST_F(ZANTextObjectTest, EachPublishRunCutsTheCurrentText)
{
    MJAutoInterface2<ZANTextObject> text = MakeText("I");
    // Large enough to take in both the single letter and the longer text, so the right edge found
    // is that of the glyphs and not of the polygon.
    const std::vector<MJDrawPoint> all = {
        {-1000, -1000}, {40000, -1000}, {40000, 40000}, {-1000, 40000}};
    text->BeginPublish();
    const int first = Polygon(*text, all)->GetBounds().right;
    text->EndPublish();
    // Selects the one letter, so that the new text takes its place.
    text->GetTextFlow().SetSelection(0, 1);
    text->GetTextFlow().ReplaceSelection("IIII");
    text->UpdateSize(nullptr);
    text->BeginPublish();
    // Outlines kept from the first run would give the same right edge again. With four letters the
    // last one begins three advances in, which puts its edge beyond three times the first.
    EXPECT_GT(Polygon(*text, all)->GetBounds().right, first * 3);
    text->EndPublish();
}

TEST_F(ZANTextObjectTest, TheColoursAlphaReachesTheMovieAsTheStageDrawsIt)
{
    // Styles keep red in the low byte and the alpha on top. Opaque text is
    // DefineText; a see-through colour is DefineText2 with its alpha.
    const struct
    {
        std::uint32_t colour;
        int tag;
        std::array<int, 4> rgba;
    } cases[] = {
        {0xFF0000FFu, 11, {255, 0, 0, 255}},
        {0x80FF0000u, 33, {0, 0, 255, 128}},
        {0x00563412u, 33, {0x12, 0x34, 0x56, 0}},
    };
    for (const auto& c : cases)
    {
        MJAutoInterface2<ZANTextObject> text = MakeText("ab");
        Restyle(*text, 0, 2, [&](MJATextItemStyle& s) { s.SetColour(c.colour); });
        const std::vector<SWFTest::TextRecord> records =
            SWFTest::ReadTextRecords(Define(PublishObject(*text).Get()));
        // Both letters share one style, so one record carries the colour for the whole text.
        ASSERT_EQ(records.size(), 1u) << std::hex << c.colour;
        EXPECT_EQ(records[0].tag, c.tag) << std::hex << c.colour;
        EXPECT_TRUE(records[0].hasColour);
        EXPECT_EQ(records[0].colour, c.rgba) << std::hex << c.colour;
    }
}

TEST_F(ZANTextObjectTest, PolygonGlyphsAndUnderlinesKeepTheColoursAlpha)
{
    MJAutoInterface2<ZANTextObject> text = MakeText("ab");
    Restyle(*text, 0, 2,
            [](MJATextItemStyle& s)
            {
                // Red 0x12, green 0x34 and blue 0x56 all differ, so swapped channels would not
                // match the search below.
                s.SetColour(0x80563412u);
                s.SetUnderline(true);
            });
    text->BeginPublish();
    MJAutoInterface2<MJFlash::MJSWFShape> shape =
        Polygon(*text, {{-1000, -1000}, {40000, -1000}, {40000, 40000}, {-1000, 40000}});
    ASSERT_TRUE(shape);
    text->EndPublish();
    // Every solid fill of the text's colour (type 0, then r, g, b, a) is
    // half transparent: the glyphs' and the underlines' alike.
    int seeThrough = 0, opaque = 0;
    for (const SWFTest::Tag& tag : Define(shape.Get()))
    {
        // Tag 32 is the kind of shape definition whose fill colours have an alpha byte.
        if (tag.code != 32)
            continue;
        // Looks for the five bytes of a fill at every offset instead of parsing the shape. The
        // bound is written as i + 5 so that a body shorter than five bytes is passed over without
        // the unsigned size wrapping round.
        for (size_t i = 0; i + 5 <= tag.body.size(); ++i)
            if (tag.body[i] == 0 && tag.body[i + 1] == 0x12 && tag.body[i + 2] == 0x34 &&
                tag.body[i + 3] == 0x56)
                ++(tag.body[i + 4] == 0x80 ? seeThrough : opaque);
    }
    // One fill for the glyphs and one for the underlines is the least there can be.
    EXPECT_GE(seeThrough, 2);
    EXPECT_EQ(opaque, 0);
}
TEST_F(ZANTextObjectTest, EachCharacterAdvancesByItsExtentDifference)
{
    // "ab" in Arial 10 points: the layout's extents are 7 and 15 pixels, so
    // 'a' advances 140 twips and 'b' 160, not 150 each.
    MJAutoInterface2<ZANTextObject> text = MakeText("ab");
    Restyle(*text, 0, 2, [](MJATextItemStyle& s) { s.SetFontSize(100); });
    MJATextFormattedFlow::Accessor line(&text->GetTextFlow());
    const int* extents = line.GetBlockExtents();
    // Pins the layout first: where the font measures differently the test stops here, and the
    // advances are not blamed for it.
    ASSERT_EQ(extents[0], 7);
    ASSERT_EQ(extents[1], 15);
    const std::vector<SWFTest::TextRecord> records =
        SWFTest::ReadTextRecords(Define(PublishObject(*text).Get()));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].advances, (std::vector<int>{140, 160}));
}
