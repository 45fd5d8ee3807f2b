#include "basic-objects/objects/MJDTypeFontList.h"
#include "basic-objects/objects/MJDTypeEngine.h"
#include "basic-objects/objects/MJDTypeSWFFontGlyphSource.h"
#include "flash/MJSWFFont.h"
#include "geometry/MJMultiPolyShape.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <set>
#include <string>

using MJGeometry::MJMultiPolyShape;

namespace
{

// Font files by path: their names, metrics and one square glyph, and which
// of them fail to load.
class FakeKit : public MJDTypeFontKit
{
public:
    std::map<std::string, std::string> names;
    std::set<std::string> broken;
    std::vector<std::string> loaded;
    int unitsPerEm = 1000;
    // The ascent the glyph source reports comes from the last value: 900 of 1000 units is 921.6 in
    // an em of 1024, cut to 921.
    int box[4] = {-50, -200, 1000, 900};
    // Zero means the font has no kerning pairs. A test that wants one sets this before the font is
    // first looked up.
    int kerning = 0;
    std::vector<int> emboldenings;

    bool ReadName(int type, const MJString& path, int faceIndex, MJString& name) override
    {
        // The path is compared exactly here, so whatever ignores the case of a path in these tests
        // is the list's doing and not the kit's.
        auto found = names.find(static_cast<const char*>(path));
        if (found == names.end())
            return false;
        name = found->second.c_str();
        return true;
    }
    bool LoadFont(const MJDTypeFontFile& font, Info& info) override
    {
        const std::string path = static_cast<const char*>(font.m_path);
        if (broken.count(path))
            return false;
        loaded.push_back(path);
        info.unitsPerEmX = info.unitsPerEmY = unitsPerEm;
        std::copy(box, box + 4, info.box);
        info.hasAdvances = true;
        // A different advance for each code shows which table entry was read: 'a' (97) gives 597,
        // the space (32) gives 532.
        for (int i = 0; i < 256; ++i)
            info.advances[i] = static_cast<std::uint16_t>(500 + i);
        return true;
    }
    bool GetGlyphRecord(const MJDTypeFontFile&, unsigned code, int glyphBox[4],
                        int& advance) override
    {
        // 0xF041 is 'A' moved up by 0xF000, the code a symbol font is asked for. Any other code
        // has no glyph record, which makes the font fall back to the space's advance.
        if (code != 'A' && code != 0xF041)
            return false;
        glyphBox[0] = 10;
        glyphBox[1] = -20;
        glyphBox[2] = 600;
        glyphBox[3] = 700;
        // The advance is the code itself, so a test can tell from it which code the kit was asked
        // for, and that the value did not come from the advance table.
        advance = static_cast<int>(code);
        return true;
    }
    int GetKerning(const MJDTypeFontFile&, unsigned first, unsigned second) override
    {
        // One pair only, in this order, so that a font counting its pairs finds exactly one when
        // kerning is not zero.
        return first == 'A' && second == 'V' ? kerning : 0;
    }
    bool GetGlyphOutline(const MJDTypeFontFile&, unsigned code, const double matrix[4],
                         int emboldening, Outline& outline) override
    {
        // The style values are recorded before the code is checked, and the outline below does not
        // use them: the points stay the same for any matrix or emboldening. A test reads the
        // request from here, and any growth it sees in the shape was added by the caller.
        emboldenings.push_back(emboldening);
        lastMatrix.assign(matrix, matrix + 4);
        if (code != 'O')
            return false;
        // A square whose closing line returns to its start, then a
        // quadratic contour.
        const double points[][2] = {{0, 0}, {100, 0}, {100, 100},    {0, 100},
                                    {0, 0}, {200, 0}, {250.7, 50.9}, {300.5, 0}};
        // One command for each point, in step with the table above: five for the square, three for
        // the curve. The two arrays must keep the same length, as the loop runs over the commands
        // and indexes the points with them.
        const std::uint8_t commands[] = {16, 20, 20, 20, 20, 16, 25, 25};
        for (size_t i = 0; i < std::size(commands); ++i)
        {
            outline.commands.push_back(commands[i]);
            outline.x.push_back(points[i][0]);
            outline.y.push_back(points[i][1]);
        }
        // The origin is added to x and taken from y on the way into a shape: (0, 0) arrives as (5,
        // -7) and (100, 100) as (105, 93).
        outline.originX = 5;
        outline.originY = 7;
        return true;
    }
    bool IsGlyphDamaged(const MJDTypeFontFile&, unsigned code) override
    {
        return damaged.count(code) != 0;
    }
    std::vector<double> lastMatrix;
    std::set<unsigned> damaged;
};

// Builds a record as if its name had been read already. The metrics are left alone, so those a
// test finds later were filled in by the kit's LoadFont. From weight 6 up a record counts as bold,
// and any slant but 0 as italic.
MJDTypeFontFile Record(const char* face, int weight, int slant, const char* path)
{
    MJDTypeFontFile font;
    font.m_faceName = face;
    font.m_path = path;
    font.m_weight = weight;
    font.m_slant = slant;
    font.m_bold = weight >= 6;
    font.m_italic = slant != 0;
    return font;
}

} // namespace

TEST(MJDTypeFontFileTest, NamesGiveTheFaceWeightAndSlant)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* full;
        const char* face;
        int weight;
        int slant;
    } cases[] = {
        {"/f/a.ttf", "A Semibold|A|Semibold", "A Semibold", "A", 7, 0},
        {"/f/a.ttf", "A|A|ExtraBold", "A", "A", 8, 0},
        {"/f/a.ttf", "A|A|UltraLight", "A", "A", 3, 0},
        {"/f/a.ttf", "A|A|Bold Oblique", "A", "A", 7, 2},
        {"/f/a.ttf", "A|A|Italic", "A", "A", 4, 1},
        {"/f/a.ttf", "A|A|Black", "A", "A", 9, 0},
        {"/f/a.ttf", "A|A", "A", "A", 4, 0},
        {"/fonts/foo.ttf", "x|untitled|Regular", "foo", "foo", 4, 0},
        {"/fonts/Bar.PFB", "Bar Book|Bar|Demi", "Bar Book", "Bar Book", 6, 0},
    };
    for (const Case& c : cases)
    {
        MJDTypeFontFile font;
        // The path has to be set before the name is parsed: the row with the family "untitled"
        // takes both its names from the file name, "/fonts/foo.ttf" giving "foo".
        font.m_path = c.path;
        font.m_type = MJDTypeFontFile::GetTypeFromPath(c.path);
        // The name is three parts split by bars: full name, family, style. The style words give
        // weight and slant, so "Bold Oblique" gives 7 and 2; a name with no third part stays at
        // weight 4, upright.
        font.ParseFontName(c.name);
        EXPECT_STREQ(font.m_fullName, c.full) << c.name;
        EXPECT_STREQ(font.m_faceName, c.face) << c.name;
        EXPECT_EQ(font.m_weight, c.weight) << c.name;
        EXPECT_EQ(font.m_slant, c.slant) << c.name;
        EXPECT_EQ(font.m_bold, c.weight >= 6) << c.name;
    }
    EXPECT_EQ(MJDTypeFontFile::GetTypeFromPath("/f/a.TTF"), 3);
    EXPECT_EQ(MJDTypeFontFile::GetTypeFromPath("/f/a.otf"), 3);
    EXPECT_EQ(MJDTypeFontFile::GetTypeFromPath("/f/a.pfb"), 2);
    EXPECT_EQ(MJDTypeFontFile::GetTypeFromPath("/f/a.dtf"), 0);
    EXPECT_EQ(MJDTypeFontFile::GetTypeFromPath("/f/a.pcf"), -1);
    // The dot belongs to the folder, not to the file name, so there is no extension to go by.
    EXPECT_EQ(MJDTypeFontFile::GetTypeFromPath("/f.d/a"), -1);
}

TEST(MJDTypeFontListTest, FilesAreListedByExtensionAndReadableName)
{
    FakeKit kit;
    // The .dtf and .txt files have readable names on purpose: that they are refused below can only
    // be due to their extensions. The .ttf missing from this table is refused for its name.
    kit.names = {
        {"/f/a.ttf", "A|A|Regular"}, {"/f/b.dtf", "B|B|Regular"}, {"/f/c.txt", "C|C|Regular"}};
    MJDTypeFontList list;
    list.SetKit(&kit);
    EXPECT_TRUE(list.AddFontFile("/f/a.ttf"));
    // The kit knows no name for this spelling of the path, so the answer has to come from the
    // record already listed, found without regard to case.
    EXPECT_TRUE(list.AddFontFile("/F/A.TTF")) << "the same file, listed once";
    EXPECT_FALSE(list.AddFontFile("/f/b.dtf")) << "a type the kit does not read";
    EXPECT_FALSE(list.AddFontFile("/f/c.txt"));
    EXPECT_FALSE(list.AddFontFile("/f/unreadable.ttf"));
    EXPECT_EQ(list.GetTotalFonts(), 1);
    EXPECT_NE(list.FindFile("/f/a.ttf"), nullptr);
}

TEST(MJDTypeFontListTest, StylesAreMatchedOrMadeFromTheNearestStyle)
{
    FakeKit kit;
    MJDTypeFontList list;
    list.SetKit(&kit);
    list.AddFont(Record("Face", 4, 0, "/f/regular.ttf"));
    list.AddFont(Record("Face", 7, 1, "/f/bolditalic.ttf"));
    list.AddFont(Record("Other", 4, 0, "/f/other.ttf"));

    // An exact match, loaded on the way out.
    MJDTypeFontFilePtr regular = list.FindFont("face", false, false);
    ASSERT_NE(regular, nullptr);
    EXPECT_STREQ(regular->m_path, "/f/regular.ttf");
    EXPECT_FALSE(regular->IsDerived());
    // The record was added without metrics, so 1000 shows that FindFont had the kit load the file
    // before handing the font out.
    EXPECT_EQ(regular->m_unitsPerEmY, 1000);

    // Bold alone: the regular is nearer than the bold italic (which is
    // italic, unwanted); a stand-in of weight 7 is made once.
    MJDTypeFontFilePtr bold = list.FindFont("Face", true, false);
    ASSERT_NE(bold, nullptr);
    ASSERT_TRUE(bold->IsDerived());
    EXPECT_STREQ(bold->m_base->m_path, "/f/regular.ttf");
    EXPECT_EQ(bold->m_weight, 7);
    EXPECT_EQ(bold->m_slant, 0);
    EXPECT_EQ(list.FindFont("Face", true, false), bold);
    const int total = list.GetTotalFonts();

    // Italic alone: never from the bold italic (unwanted bold).
    MJDTypeFontFilePtr italic = list.FindFont("Face", false, true);
    ASSERT_NE(italic, nullptr);
    EXPECT_STREQ(italic->m_base->m_path, "/f/regular.ttf");
    EXPECT_EQ(italic->m_slant, 1);
    EXPECT_EQ(list.GetTotalFonts(), total + 1);

    // The list has no fallback face of its own; a face it does not hold gives null.
    EXPECT_EQ(list.FindFont("Missing", false, false), nullptr);
}

TEST(MJDTypeFontListTest, BetterMatchTable)
{
    const MJDTypeFontFile regular = Record("F", 4, 0, "r"), bold = Record("F", 7, 0, "b"),
                          italic = Record("F", 4, 1, "i"), boldItalic = Record("F", 7, 2, "bi");
    struct Case
    {
        // References, so the records above must outlive the table.
        const MJDTypeFontFile& best;
        const MJDTypeFontFile& candidate;
        bool bold, italic, better;
    } cases[] = {
        {regular, boldItalic, false, true, false}, // unwanted bold never wins
        {regular, italic, false, false, false},    // unwanted italic never wins
        {boldItalic, regular, false, true, true},  // the best has unwanted bold
        {regular, bold, true, true, true},         // nearer in weight
        {regular, italic, true, true, true},       // nearer in slant
        {bold, italic, true, true, true},          // a tie goes to the slant
        {italic, bold, true, true, false},         {regular, regular, true, false, false},
    };
    // The last row sets a record against its equal: a candidate that is no nearer is not better,
    // so it does not displace the best so far.
    for (const Case& c : cases)
        EXPECT_EQ(MJDTypeFontList::IsBetterMatch(c.best, c.candidate, c.bold, c.italic), c.better)
            << c.best.m_path << " vs " << c.candidate.m_path << " bold " << c.bold << " italic "
            << c.italic;
}

TEST(MJDTypeFontListTest, AFileThatFailsToLoadGivesWayToTheNextRecord)
{
    FakeKit kit;
    kit.broken = {"/f/exact.ttf", "/f/bold.ttf"};
    MJDTypeFontList list;
    list.SetKit(&kit);
    list.AddFont(Record("Face", 4, 0, "/f/exact.ttf"));
    list.AddFont(Record("Face", 4, 0, "/f/second.ttf"));
    list.AddFont(Record("Face", 7, 0, "/f/bold.ttf"));
    // Both regular records match exactly; the first fails to load, so the search has to go on to
    // the second instead of giving up.
    MJDTypeFontFilePtr font = list.FindFont("Face", false, false);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->m_path, "/f/second.ttf");
    // The bold file is broken too: the regular one stands in.
    font = list.FindFont("Face", true, false);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->m_base->m_path, "/f/second.ttf");
    kit.broken.insert("/f/second.ttf");
    MJDTypeFontList none;
    none.SetKit(&kit);
    none.AddFont(Record("Face", 4, 0, "/f/exact.ttf"));
    // With its only record failing to load, the face is as good as missing: null, not a font
    // without metrics.
    EXPECT_EQ(none.FindFont("Face", false, false), nullptr);
}

TEST(MJDTypeFontListTest, StandInStylesSlantAndEmbolden)
{
    FakeKit kit;
    MJDTypeFontList list;
    list.SetKit(&kit);
    list.AddFont(Record("Face", 4, 0, "/f/regular.ttf"));
    list.AddFont(Record("Face", 7, 0, "/f/bold.ttf"));
    double matrix[4] = {2.0, 0.0, 0.0, 2.0};
    int emboldening = 0;
    // The same matrix goes into the next call, so this one must leave it as it is for the -0.4
    // below to come out.
    list.FindFont("Face", false, false)->ApplyEmulation(matrix, emboldening);
    EXPECT_EQ(matrix[1], 0.0) << "a file's own style is not emulated";

    // Italic made from the regular: slanted, not emboldened.
    list.FindFont("Face", false, true)->ApplyEmulation(matrix, emboldening);
    // The slant is a fifth of the scale: 0.2 * 2.0, negative. The scale itself does not change.
    EXPECT_DOUBLE_EQ(matrix[1], -0.4);
    EXPECT_DOUBLE_EQ(matrix[3], 2.0);
    EXPECT_EQ(emboldening, 0);

    // Bold italic made from the bold: slanted only.
    double boldMatrix[4] = {2.0, 0.0, 0.0, 2.0};
    list.FindFont("Face", true, true)->ApplyEmulation(boldMatrix, emboldening);
    EXPECT_DOUBLE_EQ(boldMatrix[1], -0.4);
    EXPECT_EQ(emboldening, 0);

    // Bold made from the regular elsewhere: emboldened by the slanted matrix.
    MJDTypeFontList regularOnly;
    regularOnly.SetKit(&kit);
    regularOnly.AddFont(Record("Face", 4, 0, "/f/regular.ttf"));
    double both[4] = {2.0, 0.0, 0.0, 2.0};
    regularOnly.FindFont("Face", true, true)->ApplyEmulation(both, emboldening);
    // The strength follows the length of the matrix after slanting: the squares 4, 0.16 and 4 add
    // up to 8.16, whose root is about 2.8566; times -1500 and cut towards zero that is -4284.
    // Without the slant's 0.16 it would be -4242.
    EXPECT_EQ(emboldening, static_cast<int>(std::sqrt(4.0 + 0.16 + 4.0) * -1500.0));
}

TEST(MJDTypeFontListTest, AdvancesBoundsAndKerning)
{
    FakeKit kit;
    kit.kerning = -80;
    MJDTypeFontList list;
    list.SetKit(&kit);
    list.AddFont(Record("Face", 4, 0, "/f/regular.ttf"));
    MJDTypeFontFile symbol = Record("Symbols", 4, 0, "/f/symbol.ttf");
    list.AddFont(symbol);
    MJDTypeFontFilePtr font = list.FindFont("Face", false, false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGlyphAdvance('a'), 500 + 'a');
    // The kit's table holds 510 for this code, so the zero is the font's own rule and not a
    // missing entry.
    EXPECT_EQ(font->GetGlyphAdvance(10), 0) << "a line feed takes no room";
    int box[4];
    // The result is the advance from the glyph record, which FakeKit sets to the code, here 65.
    EXPECT_EQ(font->GetGlyphBounds('A', box), 'A');
    EXPECT_EQ(box[1], -20);
    EXPECT_EQ(font->GetGlyphBounds('z', box), 500 + 32) << "no glyph: the space's square";
    EXPECT_EQ(box[2], 532);
    EXPECT_EQ(font->GetTotalKerningPairs(), 1);
    int first = 0, second = 0;
    EXPECT_EQ(font->GetKerningPair(0, first, second), -80);
    EXPECT_EQ(first, 'A');
    EXPECT_EQ(second, 'V');
    // An index past the last pair gives 0 and does not fail.
    EXPECT_EQ(font->GetKerningPair(1, first, second), 0);

    // A symbol font's codes are looked up from 0xF000.
    MJDTypeFontFile symbolLoaded = *list.FindFont("Symbols", false, false);
    symbolLoaded.m_symbol = true;
    EXPECT_EQ(symbolLoaded.GetGlyphBounds('A', box), 0xF041);
    // The table entry for 'A' would be 565; 0xF041 shows that a symbol font takes its advance from
    // the glyph record of the shifted code.
    EXPECT_EQ(symbolLoaded.GetGlyphAdvance('A'), 0xF041);

    // A record without a kit's tables: 1000 for every code.
    MJDTypeFontFile bare = Record("Bare", 4, 0, "/f/bare.ttf");
    // This record never went through FindFont, so no kit has loaded it, and even the line feed
    // gets the default width.
    EXPECT_EQ(bare.GetGlyphAdvance('a'), 1000);
    EXPECT_EQ(bare.GetGlyphAdvance(10), 1000);
}

TEST(MJDTypeFontListTest, OutlinesAreWalkedIntoContours)
{
    FakeKit kit;
    MJDTypeFontList list;
    list.SetKit(&kit);
    list.AddFont(Record("Face", 4, 0, "/f/regular.ttf"));
    MJDTypeFontFilePtr font = list.FindFont("Face", false, false);
    MJMultiPolyShape shape;
    ASSERT_TRUE(font->GetGlyphOutline('O', shape, 1024));
    // The em of 1024 units at 1000 units per em.
    ASSERT_EQ(kit.lastMatrix.size(), 4u);
    // 1024 / 1000: the requested em over the font's own units per em.
    EXPECT_NEAR(kit.lastMatrix[0], 1.024, 1e-6);
    ASSERT_EQ(shape.GetTotalContours(), 2);
    // The square's last point equals its first: stored once.
    std::vector<MJMultiPolyShape::Point> square(shape.GetContourBegin(0), shape.GetContourEnd(0));
    // Five points came from the kit. The closing one is dropped because a contour closes itself,
    // and keeping it would leave a line of no length.
    ASSERT_EQ(square.size(), 4u);
    EXPECT_EQ(square[0].m_position, MJGeometry::MJPoint2D(5, -7));
    EXPECT_EQ(square[2].m_position, MJGeometry::MJPoint2D(105, 93));
    // The quadratic: its start, its control truncated, its end kept as it
    // is and closed by a line back to the start.
    std::vector<MJMultiPolyShape::Point> curve(shape.GetContourBegin(1), shape.GetContourEnd(1));
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_EQ(curve[0].GetType(), MJMultiPolyShape::PointQuadratic);
    EXPECT_EQ(curve[1].GetType(), MJMultiPolyShape::PointQuadraticControl);
    // The control point (250.7, 50.9) moves to (255.7, 43.9) with the origin and loses its
    // fractions, while the end point below keeps its half: 300.5 + 5.
    EXPECT_EQ(curve[1].m_position, MJGeometry::MJPoint2D(255, 43));
    EXPECT_EQ(curve[2].GetType(), MJMultiPolyShape::PointLine);
    EXPECT_DOUBLE_EQ(curve[2].m_position.x, 305.5);

    MJMultiPolyShape none;
    // FakeKit refuses this code; the failure must not leave half a contour behind in the shape.
    EXPECT_FALSE(font->GetGlyphOutline('x', none, 1024));
    EXPECT_EQ(none.GetTotalContours(), 0);
}

namespace
{

class MJDTypeGlyphSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_engine.Initialise(200000));
        m_list.SetKit(&m_kit);
        m_list.AddFont(Record("Face", 4, 0, "/f/regular.ttf"));
        // Replaces the engine's whole font list, so that the installed fonts cannot answer in
        // these tests.
        m_engine.GetFontList() = m_list;
    }
    // The fixture keeps the reference to the new source, so the plain pointer returned is good
    // until the test ends and must not be released by the caller.
    MJDTypeSWFFontGlyphSource* Source(const char* face, bool bold, bool italic, bool outline)
    {
        auto* source = new MJDTypeSWFFontGlyphSource(face, bold, italic, outline);
        source->SetEngine(&m_engine);
        m_sources.emplace_back(source);
        return source;
    }
    // The order of these members matters: they are destroyed from the last up, so the sources go
    // before the engine they point to, and the lists before the kit.
    FakeKit m_kit;
    MJDTypeFontList m_list;
    MJDTypeEngine m_engine;
    std::vector<MJAutoInterface2<MJFlash::MJSWFFontGlyphSource>> m_sources;
};

// Takes a reference of its own for the temporary it returns. Without it, the temporary's end would
// release the one the fixture holds.
MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> Ref(MJDTypeSWFFontGlyphSource* source)
{
    source->AddRef();
    return MJAutoInterface2<MJFlash::MJSWFFontGlyphSource>(source);
}

} // namespace

TEST_F(MJDTypeGlyphSourceTest, MetricsInUnitsOf1024)
{
    MJDTypeSWFFontGlyphSource* source = Source("Face", false, false, false);
    EXPECT_EQ(source->GetAscent(), 921);
    // Not a plain scaling of the box, whose -200 would give 204. The height below is the sum of
    // the two results already cut, 921 + 122.
    EXPECT_EQ(source->GetDescent(), 122);
    EXPECT_EQ(source->GetHeight(), 1043);
    EXPECT_EQ(source->GetLeading(), 19);
    EXPECT_EQ(source->GetLineThickness(), 61);
    EXPECT_EQ(Source("Face", true, false, false)->GetLineThickness(), 92);
    EXPECT_EQ(source->GetLineOffset(), -92);
}

TEST_F(MJDTypeGlyphSourceTest, KerningIsScaledTo1024)
{
    // Set before the source first asks for its font, because the units per em are copied when the
    // font is loaded.
    m_kit.unitsPerEm = 2048;
    m_kit.kerning = -80;
    MJDTypeSWFFontGlyphSource* source = Source("Face", false, false, false);
    ASSERT_EQ(source->GetTotalKerningPairs(), 1);
    int first = 0, second = 0;
    // -80 * 1024 / 2048.
    EXPECT_EQ(source->GetKerningPair(0, first, second), -40);
    EXPECT_EQ(first, 'A');
    EXPECT_EQ(second, 'V');
}

TEST_F(MJDTypeGlyphSourceTest, NamesAndSameness)
{
    MJDTypeSWFFontGlyphSource* arial = Source("Arial", false, false, false);
    MJDTypeSWFFontGlyphSource* outline = Source("Arial", false, false, true);
    // The list holds no Arial, so the name is the one asked for and not that of the face standing
    // in. The outline form adds an O, which keeps the two apart.
    EXPECT_STREQ(arial->GetFontName(), "Arial");
    EXPECT_STREQ(outline->GetFontName(), "ArialO");
    // Each source answers its own name, whatever others answered since.
    const MJString first = arial->GetFontName();
    outline->GetFontName();
    EXPECT_STREQ(first, "Arial");
    EXPECT_FALSE(arial->IsSameSource(Ref(outline)));
    // Names are compared with regard to case here, unlike the lookup of a face in the font list.
    EXPECT_FALSE(arial->IsSameSource(Ref(Source("arial", false, false, false))));
    EXPECT_TRUE(arial->IsSameSource(Ref(Source("Arial", false, false, false))));
    EXPECT_FALSE(arial->IsSameSource(Ref(Source("Arial", true, false, false))));
    EXPECT_FALSE(arial->IsSameSource(Ref(Source("Arial", false, true, false))));
    EXPECT_TRUE(Source("Arial", true, true, false)->IsBold());
}

TEST_F(MJDTypeGlyphSourceTest, GlyphsAndTheirStandInStyles)
{
    int bounds[4] = {1, 2, 3, 4};
    int advance = 0;
    std::unique_ptr<MJFlash::MJFShape> shape;
    MJDTypeSWFFontGlyphSource* regular = Source("Face", false, false, false);
    regular->GetGlyphShape(shape, 'O', bounds, advance);
    ASSERT_NE(shape, nullptr);
    // 579 * 1024 / 1000 is 592.9, cut to 592.
    EXPECT_EQ(advance, (500 + 'O') * 1024 / 1000);
    EXPECT_EQ(bounds[0], 5);
    // The curve ends at 300.5 + 5, so the right bound is 305.5 cut to a whole number.
    EXPECT_EQ(bounds[2], 305);
    const size_t plainRecords = shape->GetRecords().size();
    EXPECT_GT(plainRecords, 4u);

    // Emulated bold grows the glyph by 10 on every side (and by the
    // kit's emboldening); the outline form of it is a ring 45 wide.
    MJDTypeSWFFontGlyphSource* bold = Source("Face", true, false, false);
    ASSERT_TRUE(bold->IsBoldEmulated());
    bold->GetGlyphShape(shape, 'O', bounds, advance);
    // The plain glyph starts at 5, so growing by 10 puts it at -5 or beyond. FakeKit does not
    // apply the emboldening, so the growth seen here is the source's own.
    EXPECT_LE(bounds[0], -5);
    EXPECT_NE(m_kit.emboldenings.back(), 0);
    int ring[4];
    Source("Face", true, false, true)->GetGlyphShape(shape, 'O', ring, advance);
    EXPECT_LT(ring[0], bounds[0] + 10);

    // No outline: an empty glyph, its advance kept, the bounds untouched.
    int untouched[4] = {1, 2, 3, 4};
    regular->GetGlyphShape(shape, 'x', untouched, advance);
    ASSERT_EQ(shape->GetRecords().size(), 2u);
    EXPECT_EQ(advance, (500 + 'x') * 1024 / 1000);
    EXPECT_EQ(untouched[0], 1);
}

// A glyph the font maps but whose data cannot be read is embedded empty and
// named by the font embedding it, so that publishing can say so.
TEST_F(MJDTypeGlyphSourceTest, GlyphsThatCannotBeReadAreNamed)
{
    // The second code is Zhe, whose UTF-8 bytes D0 96 stand in the text below.
    m_kit.damaged = {'D', 0x416};
    MJDTypeSWFFontGlyphSource* source = Source("Face", false, false, false);
    EXPECT_TRUE(source->IsGlyphDamaged('D'));
    EXPECT_FALSE(source->IsGlyphDamaged('O'));
    // The kit has no outline for 'x' either, but that is not damage, so it stays out of the list
    // of damaged characters.
    EXPECT_FALSE(source->IsGlyphDamaged('x'));
    MJAutoInterface2<MJFlash::MJSWFFont> font(new MJFlash::MJSWFFont(source));
    font->AddCharacters("OD\xD0\x96x"); // O, D, Zhe, x
    EXPECT_EQ(font->GetDamagedCharacters(), (std::vector<uint32_t>{'D', 0x416}));
}

TEST_F(MJDTypeGlyphSourceTest, NoFontAtAllStillGivesOne)
{
    // Neither the face nor the fallback face: any installed face stands in.
    MJDTypeSWFFontGlyphSource* source = Source("No Such Face", false, false, false);
    ASSERT_NE(source->GetFontFile(), nullptr);
    // 921 comes from the fake font's metrics, which shows that "Face" stood in.
    EXPECT_EQ(source->GetAscent(), 921);

    // An engine with no fonts at all: defaults, empty glyphs, no crash.
    MJDTypeEngine empty;
    ASSERT_TRUE(empty.Initialise(200000));
    empty.GetFontList() = MJDTypeFontList();
    MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> none(
        new MJDTypeSWFFontGlyphSource("No Such Face", true, false, false));
    static_cast<MJDTypeSWFFontGlyphSource*>(none.Get())->SetEngine(&empty);
    EXPECT_EQ(none->GetAscent(), 800);
    EXPECT_EQ(none->GetDescent(), 300);
    EXPECT_EQ(none->GetTotalKerningPairs(), 0);
    int bounds[4] = {};
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int advance = -1;
    std::unique_ptr<MJFlash::MJFShape> shape;
    none->GetGlyphShape(shape, 'A', bounds, advance);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetRecords().size(), 2u);
    EXPECT_EQ(advance, 0);
}

// The installed fonts, read by FreeType.
TEST(MJDTypeInstalledFontsTest, GlyphsOfTheInstalledFonts)
{
    MJDTypeEngine engine;
    ASSERT_TRUE(engine.Initialise(200000));
    MJDTypeFontFilePtr font = engine.GetFont("Arial", false, false, 2);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->m_faceName, "Liberation Sans");
    EXPECT_EQ(font->m_weight, 4);
    EXPECT_GT(font->m_unitsPerEmY, 0);

    MJMultiPolyShape o;
    ASSERT_TRUE(font->GetGlyphOutline('O', o, 1024));
    EXPECT_EQ(o.GetTotalContours(), 2);
    MJMultiPolyShape a;
    ASSERT_TRUE(font->GetGlyphOutline('A', a, 1024));
    const MJGeometry::MJRect2D box = a.GetBoundingRect();
    // The sizes here are in the em of 1024 that was asked for.
    EXPECT_LT(box.top, -500) << "the apex is above the baseline: y grows downwards";
    EXPECT_NEAR(box.bottom, 0, 2);

    // Advances are FreeType's own.
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, font->m_path, font->m_faceIndex, &face), 0);
    for (const char c : {'A', 'W', 'i', ' '})
    {
        // Unscaled, so that FreeType answers in font units, as GetGlyphAdvance does.
        ASSERT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_NO_SCALE), 0);
        EXPECT_EQ(font->GetGlyphAdvance(static_cast<unsigned>(c)), face->glyph->advance.x) << c;
    }
    EXPECT_EQ(font->m_unitsPerEmY, face->units_per_EM);
    // The face goes first: closing the library frees the faces still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // A style the face has, and one it lacks.
    MJDTypeFontFilePtr bold = engine.GetFont("Arial", true, false, 2);
    ASSERT_NE(bold, nullptr);
    EXPECT_FALSE(bold->IsDerived());
    EXPECT_EQ(bold->m_weight, 7);

    // No engine is set on this source, unlike those of the fixture, so it has to find one by
    // itself.
    MJAutoInterface2<MJDTypeSWFFontGlyphSource> unknown(
        new MJDTypeSWFFontGlyphSource("No Such Face At All", false, false, false));
    EXPECT_NE(unknown->GetFontFile(), nullptr);
    std::unique_ptr<MJFlash::MJFShape> shape;
    int bounds[4] = {};
    int advance = 0;
    unknown->GetGlyphShape(shape, 'A', bounds, advance);
    EXPECT_GT(advance, 300);
    EXPECT_LT(bounds[1], 0);
}
