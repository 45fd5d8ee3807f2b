/*
 * Builds small metafiles in memory with the test writers, loads them with MJMetaFile and compares
 * the result with what the records should draw. Where the outline matters, Walk() loads the bytes,
 * lets a Recorder write the walker's callbacks down as text and returns that text, or "refused: "
 * and the error, so that a failed load shows as a plain string mismatch. Tests of size, error or
 * record counts load an MJMetaFile themselves. Damaged files are mostly made by patching bytes at
 * fixed offsets, which ties those tests to the header sizes the writers produce.
 */
#include "gfx/MJMetaFile.h"
#include "gfx/tests/MJMetaFileTestWriter.h"
#include "platform/os/MJOSFile.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// Enhanced metafile record types.
enum : uint32_t
{
    // The value goes into the first word of a record, ahead of its size in bytes. The numbers
    // belong to the file format and cannot be renumbered.
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolygon = 8,
    kSetWindowExt = 9,
    kSetWindowOrg = 10,
    kSetViewportExt = 11,
    kSetViewportOrg = 12,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kMoveTo = 27,
    kSaveDC = 33,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrush = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kLineTo = 54,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kPolyline16 = 87,
    kExtCreatePen = 95,
};
// The top bit marks a handle as a stock object instead of an index into the file's own object
// table. As an int64_t it stays positive in the word lists, and Put cuts it to 32 bits.
constexpr int64_t kStock = 0x80000000;

// %g keeps six significant digits, which is the precision of the expected strings, such as
// 4.47715. Values below 1e-9 in size are printed as 0, so that rounding residue or a negative
// zero, which %g would show as "-0", does not break a comparison.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::fabs(value) < 1e-9 ? 0.0 : value);
    return text;
}
std::string Point(const MJMetaFilePoint& point)
{
    return Number(point.x) + "," + Number(point.y);
}

// The walk written out: "pen" style/colour/width, "brush" style/colour,
// "[sf" for a stroked and filled shape, M, L, C, Z, "]".
class Recorder : public MJMetaFileWalker
{
public:
    void SetPen(const MJMetaFilePen& pen) override
    {
        char text[64];
        // The colour is padded to six hex digits, so 0xFF is written as 0000ff. The closing blank
        // separates the tokens; Walk() takes off the last one.
        std::snprintf(text, sizeof text, "pen %d/%06x/%d ", pen.style, pen.colour, pen.width);
        m_text += text;
    }
    void SetBrush(const MJMetaFileBrush& brush) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "brush %d/%06x ", brush.style, brush.colour);
        m_text += text;
    }
    void StartShape(bool stroke, bool fill) override
    {
        // The flags are written as they arrive, whatever the pen and brush are: "[s" for an open
        // line, "[f" for a fill alone, "[sf" for both.
        m_text += std::string("[") + (stroke ? "s" : "") + (fill ? "f" : "") + " ";
    }
    void MoveTo(const MJMetaFilePoint& p) override { m_text += "M " + Point(p) + " "; }
    void LineTo(const MJMetaFilePoint& p) override { m_text += "L " + Point(p) + " "; }
    void CubicTo(const MJMetaFilePoint& a, const MJMetaFilePoint& b,
                 const MJMetaFilePoint& c) override
    {
        m_text += "C " + Point(a) + " " + Point(b) + " " + Point(c) + " ";
    }
    void CloseFigure() override { m_text += "Z "; }
    void EndShape() override { m_text += "] "; }

    std::string m_text;
};

// The count is written only after a successful load, so a caller that wants to notice a refusal
// has to preset it.
std::string Walk(const std::string& bytes, int* unconverted = nullptr)
{
    MJMetaFile file;
    if (!file.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        return "refused: " + std::string(static_cast<const char*>(file.GetError()));
    Recorder recorder;
    file.Walk(recorder);
    if (unconverted)
        *unconverted = file.GetUnconvertedCount();
    // Each token ends in a blank and the expected strings do not. A drawing without shapes leaves
    // the text empty, and pop_back on an empty string is undefined.
    if (!recorder.m_text.empty())
        recorder.m_text.pop_back();
    return recorder.m_text;
}

// A frame of 100 x 50 pixels at 96 dots per inch.
MJTestEnhancedMetaFile Enhanced()
{
    // The frame is in hundredths of a millimetre: 26.46 mm / 25.4 * 96 = 100.006 pixels across,
    // and 13.23 mm gives 50.003 down. The size is therefore not quite whole, which matters where
    // the bounds are compared.
    return MJTestEnhancedMetaFile(0, 0, 2646, 1323);
}

// What the walk reports ahead of the first shape if the file selects nothing: a solid black pen of
// width 0 and a solid white brush.
const char* const kDefaults = "pen 0/000000/0 brush 0/ffffff ";
} // namespace

// Areas (rectangle, ellipse, polygon, poly-polygon) must come out stroked, filled and closed with
// Z, while lines and curves are stroked only and stay open.
TEST(MJMetaFileTest, EnhancedShapesReadBackAsOutlines)
{
    struct Case
    {
        const char* name;
        MJTestEnhancedMetaFile file;
        std::string expected; // after the default pen and brush
    };
    // The ellipse has radii 20 and 10 about (20, 10) and starts at its rightmost point. Its
    // control points lie 0.5523 of a radius from the axis points, so 10 - 5.52285 = 4.47715. The
    // poly-polygon's words are four for the bounds, 2 polygons, 6 points in all, 3 and 3 points,
    // then the points. In the last case the line ends at 15,5, and the poly-line that follows has
    // to start from there.
    const Case cases[] = {
        {"rectangle", Enhanced().Record(kRectangle, {10, 20, 30, 40}),
         "[sf M 10,20 L 30,20 L 30,40 L 10,40 Z ]"},
        {"ellipse", Enhanced().Record(kEllipse, {0, 0, 40, 20}),
         "[sf M 40,10 C 40,4.47715 31.0457,0 20,0 C 8.95431,0 0,4.47715 0,10 "
         "C 0,15.5228 8.95431,20 20,20 C 31.0457,20 40,15.5228 40,10 Z ]"},
        {"poly-line", Enhanced().Poly(kPolyline, {{1, 2}, {3, 4}, {5, 2}}),
         "[s M 1,2 L 3,4 L 5,2 ]"},
        {"16-bit poly-line", Enhanced().Poly16(kPolyline16, {{-1, 2}, {3, -4}}),
         "[s M -1,2 L 3,-4 ]"},
        {"polygon", Enhanced().Poly(kPolygon, {{0, 0}, {9, 0}, {0, 9}}),
         "[sf M 0,0 L 9,0 L 0,9 Z ]"},
        {"Bézier", Enhanced().Poly(kPolyBezier, {{0, 0}, {1, 5}, {4, 5}, {5, 0}}),
         "[s M 0,0 C 1,5 4,5 5,0 ]"},
        {"poly-polygon", Enhanced().Words(kPolyPolygon, {0, 0, 0, 0, 2,  6,  3,  3,  0,  0,
                                                         4, 0, 0, 4, 10, 10, 14, 10, 10, 14}),
         "[sf M 0,0 L 4,0 L 0,4 Z M 10,10 L 14,10 L 10,14 Z ]"},
        {"lines from the current position",
         Enhanced()
             .Record(kMoveTo, {5, 5})
             .Record(kLineTo, {15, 5})
             .Poly(kPolylineTo, {{15, 15}, {5, 15}}),
         "[s M 5,5 L 15,5 ] [s M 15,5 L 15,15 L 5,15 ]"},
    };
    for (const Case& c : cases)
    {
        // Preset to a value no good load gives, since Walk() leaves it alone when the file is
        // refused.
        int unconverted = -1;
        EXPECT_EQ(Walk(c.file.Bytes(), &unconverted), kDefaults + c.expected) << c.name;
        EXPECT_EQ(unconverted, 0) << c.name;
    }
}

// Selecting a pen or brush between the begin and end records must neither break the path nor split
// it into shapes. The painting record comes after the path has ended and takes the styles selected
// by then.
TEST(MJMetaFileTest, PathsCloseFillAndTakeTheStylesInForceWhenPainted)
{
    // Two figures: a closed triangle and an open curve; the pen and brush
    // change inside the path and apply to it.
    const std::string bytes = Enhanced()
                                  .Record(kBeginPath, {})
                                  .Record(kMoveTo, {0, 0})
                                  .Record(kLineTo, {10, 0})
                                  .Record(kLineTo, {10, 10})
                                  .Record(kCloseFigure, {})
                                  .Record(kCreatePen, {1, 0, 3, 0, 0x0000FF})
                                  .Record(kSelectObject, {1})
                                  .Record(kMoveTo, {20, 20})
                                  .Poly(kPolyBezierTo, {{21, 25}, {24, 25}, {25, 20}})
                                  .Record(kCreateBrush, {2, 0, 0x00FF00, 0})
                                  .Record(kSelectObject, {2})
                                  .Record(kEndPath, {})
                                  .Record(kStrokeAndFillPath, {0, 0, 0, 0})
                                  .Record(kRectangle, {0, 0, 1, 1})
                                  .Bytes();
    // The curve was never closed, so it has no Z although it is filled. The rectangle after the
    // path uses the same pen and brush and is expected without a second pair of style tokens.
    EXPECT_EQ(Walk(bytes), "pen 0/0000ff/3 brush 0/00ff00 [sf M 0,0 L 10,0 L 10,10 Z M 20,20 "
                           "C 21,25 24,25 25,20 ] [sf M 0,0 L 1,0 L 1,1 L 0,1 Z ]");
    // A fill alone, and a closed figure that starts the next one where it began.
    const std::string filled = Enhanced()
                                   .Record(kBeginPath, {})
                                   .Record(kMoveTo, {0, 0})
                                   .Record(kLineTo, {4, 0})
                                   .Record(kCloseFigure, {})
                                   .Record(kLineTo, {0, 4})
                                   .Record(kEndPath, {})
                                   .Record(kFillPath, {0, 0, 0, 0})
                                   .Bytes();
    // The second figure has no move record of its own. Closing the first puts the current position
    // back from 4,0 to 0,0, hence the second M 0,0.
    EXPECT_EQ(Walk(filled), std::string(kDefaults) + "[f M 0,0 L 4,0 Z M 0,0 L 0,4 ]");
    // A path that is never painted draws nothing.
    EXPECT_EQ(Walk(Enhanced()
                       .Record(kBeginPath, {})
                       .Record(kRectangle, {0, 0, 5, 5})
                       .Record(kEndPath, {})
                       .Bytes()),
              "");
}

// A null pen or hollow brush does not clear the stroke and fill flags: the shape still starts with
// "[sf". A walker has to look at pen style 5 and brush style 1 to know that nothing is to be
// painted.
TEST(MJMetaFileTest, NullPenHollowBrushAndStockObjects)
{
    struct Case
    {
        const char* name;
        MJTestEnhancedMetaFile file;
        std::string expected;
    };
    // Stock objects 8 and 5 are the null pen and the hollow brush, 2 and 6 the grey brush and the
    // white pen. Objects made by the file name their table place in the first word, and later
    // selections use that number. The extended pen's style word is 0x10005; the part above the
    // style, 0x10000, must not reach the walker, which sees 5.
    const Case cases[] = {
        {"null pen and hollow brush from stock",
         Enhanced()
             .Record(kSelectObject, {kStock | 8})
             .Record(kSelectObject, {kStock | 5})
             .Record(kRectangle, {0, 0, 2, 2}),
         "pen 5/000000/0 brush 1/000000 [sf"},
        {"grey brush and white pen from stock",
         Enhanced()
             .Record(kSelectObject, {kStock | 2})
             .Record(kSelectObject, {kStock | 6})
             .Record(kRectangle, {0, 0, 2, 2}),
         "pen 0/ffffff/0 brush 0/808080 [sf"},
        {"null pen and hollow brush made",
         Enhanced()
             .Record(kCreatePen, {1, 5, 0, 0, 0x123456})
             .Record(kCreateBrush, {2, 1, 0x654321, 0})
             .Record(kSelectObject, {1})
             .Record(kSelectObject, {2})
             .Record(kRectangle, {0, 0, 2, 2}),
         "pen 5/123456/0 brush 1/654321 [sf"},
        {"extended pen keeps its style bits and width",
         Enhanced()
             .Record(kExtCreatePen, {3, 0, 0, 0, 0, 0x10000 | 5, 7, 0, 0xABCDEF, 0, 0})
             .Record(kSelectObject, {3})
             .Record(kRectangle, {0, 0, 2, 2}),
         "pen 5/abcdef/7 brush 0/ffffff [sf"},
    };
    // Only the styles and the start of the shape are compared. substr stops at the end of a
    // shorter text, so a refusal is reported as a mismatch too.
    for (const Case& c : cases)
        EXPECT_EQ(Walk(c.file.Bytes()).substr(0, c.expected.size()), c.expected) << c.name;
}

// A coordinate is mapped as (value - window origin) * viewport extent / window extent + viewport
// origin. The extents take part in modes 7 and 8 only, while the window origin counts in the
// default mode as well.
TEST(MJMetaFileTest, WindowAndViewportExtentsMapTheCoordinates)
{
    struct Case
    {
        const char* name;
        MJTestEnhancedMetaFile file;
        std::string expected;
    };
    // Anisotropic: x 60 gives (60 - 10) * 200 / 100 + 5 = 105 and y 30 gives (30 - 10) * 50 / 100
    // + 5 = 15. Isotropic: the scales are 2 and -0.5, so both axes take 0.5 and y keeps its minus,
    // which turns 10,10 into 5,-5. In mode 3, 2540 units are one inch, or 96 pixels. A window
    // extent of zero would be a division by zero, so the drawing must come out as if it had not
    // been set.
    const Case cases[] = {
        {"anisotropic",
         Enhanced()
             .Record(kSetMapMode, {8})
             .Record(kSetWindowOrg, {10, 10})
             .Record(kSetWindowExt, {100, 100})
             .Record(kSetViewportOrg, {5, 5})
             .Record(kSetViewportExt, {200, 50})
             .Record(kRectangle, {10, 10, 60, 30}),
         "[sf M 5,5 L 105,5 L 105,15 L 5,15 Z ]"},
        {"isotropic takes the smaller scale, keeping signs",
         Enhanced()
             .Record(kSetMapMode, {7})
             .Record(kSetWindowExt, {100, 100})
             .Record(kSetViewportExt, {200, -50})
             .Poly(kPolyline, {{0, 0}, {10, 10}}),
         "[s M 0,0 L 5,-5 ]"},
        {"extents count only in the scaled modes",
         Enhanced()
             .Record(kSetWindowExt, {100, 100})
             .Record(kSetViewportExt, {200, 50})
             .Record(kSetWindowOrg, {1, 2})
             .Poly(kPolyline, {{1, 2}, {11, 12}}),
         "[s M 0,0 L 10,10 ]"},
        {"hundredths of a millimetre, y upwards",
         Enhanced().Record(kSetMapMode, {3}).Poly(kPolyline, {{0, 0}, {2540, 2540}}),
         "[s M 0,0 L 96,-96 ]"},
        {"an extent of zero is left out",
         Enhanced()
             .Record(kSetMapMode, {8})
             .Record(kSetWindowExt, {0, 10})
             .Poly(kPolyline, {{0, 0}, {3, 3}}),
         "[s M 0,0 L 3,3 ]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walk(c.file.Bytes()), kDefaults + c.expected) << c.name;
}

// A record the reader cannot use is counted and passed over, and the load still succeeds. Damage
// to a record's structure is another matter and refuses the whole file.
TEST(MJMetaFileTest, SizeAndTheRecordsNotConverted)
{
    const std::string bytes = Enhanced()
                                  .Record(kSetBkMode, {1})
                                  .Record(kSaveDC, {})
                                  .Record(9999, {1, 2, 3})
                                  .Record(kSelectObject, {6}) // nothing made there
                                  .Record(kCreatePen, {1, 0, 1, 0, 0})
                                  .Record(kDeleteObject, {1})
                                  .Record(kSelectObject, {1}) // deleted
                                  .Record(kSetMapMode, {42})
                                  .Poly(kPolyBezier, {{0, 0}, {1, 1}}) // not 1 + 3n points
                                  .Record(kRectangle, {0, 0, 4, 4})
                                  .Bytes();
    MJMetaFile file;
    ASSERT_TRUE(file.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // The seven are the background mode, the saved state, type 9999, the two selections of places
    // that hold nothing, map mode 42 and the curve of two points. Making and deleting the pen and
    // drawing the rectangle are not among them.
    EXPECT_EQ(file.GetUnconvertedCount(), 7);
    ASSERT_EQ(file.GetShapes().size(), 1u);
    EXPECT_EQ(file.GetWidth(), 100);
    EXPECT_EQ(file.GetHeight(), 50);
    // The tolerance takes in the frame's 100.006 by 50.003 pixels; the whole-number width and
    // height above are exact.
    EXPECT_NEAR(file.GetBounds().right, 100, 0.01);
    EXPECT_NEAR(file.GetBounds().bottom, 50, 0.01);
}

// Placeable files carry no handle numbers: a new object goes into the lowest free place, so the
// order of making and deleting decides what a later selection means.
TEST(MJMetaFileTest, PlaceableWindowsMetafiles)
{
    // A box of 1000 x 500 units at 1000 units per inch: 96 x 48 pixels.
    MJTestPlaceableMetaFile file(0, 0, 1000, 500, 1000, 3);
    // Rectangle, move and line records hold their coordinates last to first, y before x, while the
    // points of poly records are x first. Hence {40, 30, 20, 10} becomes M 10,20 to 30,40.
    // Deleting the selected pen does not change the drawing: the later shapes are expected with no
    // new pen.
    file.Record(0x020B, {0, 0})             // window origin (y, x)
        .Record(0x020C, {500, 1000})        // window extent
        .Record(0x02FA, {0, 4, 0, 0xFF, 0}) // pen into place 0
        .Record(0x02FC, {0, 0xFF00, 0, 0})  // brush into place 1
        .Record(0x012D, {0})
        .Record(0x012D, {1})
        .Record(0x041B, {40, 30, 20, 10})      // rectangle (bottom, right, top, left)
        .Record(0x01F0, {0})                   // the pen's place is free again
        .Record(0x02FB, {0, 0, 0, 0})          // a font takes it
        .Record(0x012D, {0})                   // and is not converted
        .Record(0x0324, {3, 0, 0, 8, 0, 0, 8}) // polygon
        .Record(0x0325, {2, 1, 1, 2, 2})       // poly-line
        .Record(0x0214, {5, 5})                // move to (y, x)
        .Record(0x0213, {5, 9})                // line to
        .Record(0x0538, {2, 3, 3, 0, 0, 4, 0, 0, 4, 9, 9, 13, 9, 9, 13});
    MJMetaFile metafile;
    const std::string bytes = file.Bytes();
    ASSERT_TRUE(
        metafile.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        << static_cast<const char*>(metafile.GetError());
    EXPECT_EQ(metafile.GetWidth(), 96);
    EXPECT_EQ(metafile.GetHeight(), 48);
    // The font record and the selection of the font.
    EXPECT_EQ(metafile.GetUnconvertedCount(), 2);
    // The outline stays in units of the box: the corner 10,20 is not scaled to pixels, although
    // the width and height are given in pixels.
    EXPECT_EQ(Walk(bytes), "pen 0/0000ff/4 brush 0/00ff00 [sf M 10,20 L 30,20 L 30,40 L 10,40 Z ] "
                           "[sf M 0,0 L 8,0 L 0,8 Z ] [s M 1,1 L 2,2 ] [s M 5,5 L 9,5 ] "
                           "[sf M 0,0 L 4,0 L 0,4 Z M 9,9 L 13,9 L 9,13 Z ]");
    // A window half the box's size doubles the coordinates.
    MJTestPlaceableMetaFile scaled(0, 0, 1000, 500, 1000);
    // The window is 500 x 250 units on a box of 1000 x 500, so 10 becomes 10 * 1000 / 500 = 20 and
    // 20 becomes 40.
    scaled.Record(0x020C, {250, 500}).Record(0x0325, {2, 0, 0, 10, 20});
    EXPECT_EQ(Walk(scaled.Bytes()), std::string(kDefaults) + "[s M 0,0 L 20,40 ]");
}

// Each case breaks one thing in a file that would otherwise load. The offsets rely on the writers'
// layouts: the first enhanced record starts at byte 88 with its size at 92, and the first
// placeable record starts at byte 40 with its size.
TEST(MJMetaFileTest, DamagedFilesAreRefused)
{
    using Enh = MJTestEnhancedMetaFile;
    std::string shortHeader = Enhanced().Bytes();
    shortHeader[4] = 40; // a header size below the header's own fields
    std::string bigHeader = Enhanced().Bytes();
    // The second byte of the header size turns 88 into 0x7F58, or 32600 bytes, in a file of 108.
    bigHeader[5] = 0x7F;
    // No frame, and the bounds of nothing drawn (0, 0, -1, -1).
    std::string noSize = Enh(0, 0, 0, 0).Bytes();
    // Bytes 16 to 23 are the right and bottom of the bounds; eight bytes of 0xFF make both -1.
    // With the frame empty as well, no source of a size is left.
    noSize.replace(16, 8, 8, '\xFF');
    const std::string record = Enhanced().Record(kRectangle, {0, 0, 4, 4}).Bytes();
    std::string zeroSize = record;
    // The rectangle's size was 24. With 0 a reader would stay on the same record for good.
    zeroSize[88 + 4] = 0;
    std::string oddSize = record;
    // 26 is large enough for the rectangle and lies within the file, so the missing multiple of
    // four is the one thing wrong with it.
    oddSize[88 + 4] = 26;
    std::string pastEnd = record;
    // This makes the size 0x1018, or 4120 bytes, in a file of 132.
    pastEnd[88 + 5] = 0x10;
    MJTestPlaceableMetaFile placeable(0, 0, 100, 100, 1000);
    placeable.Record(0x041B, {1, 2, 3, 4});
    const std::string windows = placeable.Bytes();
    std::string windowsZero = windows;
    windowsZero[40] = 0;
    std::string windowsPast = windows;
    // Byte 42 is the third of a 32-bit size counted in 16-bit words, so 7 becomes 0x10007 words.
    windowsPast[42] = 0x01;
    std::string windowsHeader = windows;
    windowsHeader[24] = 7; // header size
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The huge counts are chosen so that careless arithmetic would let them pass: 0x40000000
    // points of 8 bytes are 2^33 bytes, which is 0 in 32 bits. The poly-polygon that does not add
    // up announces 2 points in all but 3 in its one polygon. In the placeable one, 3 + 900 points
    // are announced and a single parameter follows.
    const Case cases[] = {
        {"empty", ""},
        {"not a metafile", "GIF89a and some more bytes of no metafile"},
        {"header cut short", Enhanced().Bytes().substr(0, 60)},
        {"header size too small", shortHeader},
        {"header size past the end", bigHeader},
        {"no size", noSize},
        {"record size 0", zeroSize},
        {"record size not in words", oddSize},
        {"record past the end", pastEnd},
        {"no end record", Enhanced().Record(kRectangle, {0, 0, 4, 4}).Bytes(false)},
        {"cut inside a record", record.substr(0, 88 + 12)},
        {"rectangle short of its corners", Enhanced().Record(kRectangle, {0, 0}).Bytes()},
        {"count beyond the record",
         Enhanced().Words(kPolyline, {0, 0, 0, 0, 0x40000000, 1, 2}).Bytes()},
        {"16-bit count beyond the record",
         Enhanced().Words(kPolyline16, {0, 0, 0, 0, 0x7FFFFFFF, 1}).Bytes()},
        {"poly-polygon counts that do not add up",
         Enhanced().Words(kPolyPolygon, {0, 0, 0, 0, 1, 2, 3, 0, 0, 1, 1}).Bytes()},
        {"poly-polygon with more polygons than bytes",
         Enhanced().Words(kPolyPolygon, {0, 0, 0, 0, 0x10000000, 0}).Bytes()},
        {"pen record short", Enhanced().Record(kCreatePen, {1, 0}).Bytes()},
        {"placeable header cut short", windows.substr(0, 30)},
        {"placeable with no units per inch", MJTestPlaceableMetaFile(0, 0, 9, 9, 0).Bytes()},
        {"placeable with an empty box", MJTestPlaceableMetaFile(5, 5, 5, 9, 1000).Bytes()},
        {"placeable with a wrong header size", windowsHeader},
        {"placeable record size 0", windowsZero},
        {"placeable record past the end", windowsPast},
        {"placeable without an end", placeable.Bytes(false)},
        {"placeable polygon beyond its record",
         MJTestPlaceableMetaFile(0, 0, 9, 9, 1000).Record(0x0324, {30000, 1, 1}).Bytes()},
        {"placeable poly-polygon beyond its record",
         MJTestPlaceableMetaFile(0, 0, 9, 9, 1000).Record(0x0538, {2, 3, 900, 1}).Bytes()},
    };
    for (const Case& c : cases)
    {
        MJMetaFile file;
        EXPECT_FALSE(
            file.LoadFromMemory(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()))
            << c.name;
        EXPECT_FALSE(file.GetError().GetLength() == 0) << c.name;
        // In the case without an end record the rectangle has been read whole before the fault
        // shows, so a refusal has to drop shapes already collected.
        EXPECT_TRUE(file.GetShapes().empty()) << c.name;
    }
}

TEST(MJMetaFileTest, DrawingsTooLargeToHoldAreRefused)
{
    // Two million points and one in a single 16-bit poly-line: refused before
    // the segments take many times the file's size.
    const uint32_t count = (2 << 20) + 1;
    std::string bytes = Enhanced().Bytes(false);
    bytes.reserve(bytes.size() + 28 + std::size_t(4) * count + 20);
    MJTestEnhancedMetaFile::Put(bytes, kPolyline16);
    // The size has to match the data, or the file would be refused as damaged: 8 bytes of type and
    // size, 16 of bounds, 4 of count and 4 for each of the 2097153 points.
    MJTestEnhancedMetaFile::Put(bytes, 8 + 20 + 4 * count);
    bytes.append(16, '\0');
    MJTestEnhancedMetaFile::Put(bytes, count);
    bytes.append(std::size_t(4) * count, '\x01');
    // An empty file is the 88-byte header and the end record, so what follows byte 88 is the end
    // record alone.
    bytes += Enhanced().Bytes().substr(88); // the end record
    MJMetaFile file;
    EXPECT_FALSE(file.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // The exact message is compared, because any other refusal would also return false.
    EXPECT_STREQ(static_cast<const char*>(file.GetError()), "The drawing is too large to read");
}

TEST(MJMetaFileTest, LoadReadsRegularFilesOnly)
{
    OndrelTestFolder folder("mjgfx-test.");
    const std::string path = folder.Join("drawing.emf");
    ASSERT_TRUE(
        MJOSFile::WriteFileAtomically(path, Enhanced().Record(kRectangle, {0, 0, 4, 4}).Bytes()));
    MJMetaFile file;
    ASSERT_TRUE(file.Load(MJString(path.c_str())));
    EXPECT_EQ(file.GetShapes().size(), 1u);

    // A failed load leaves nothing of the earlier drawing.
    EXPECT_FALSE(file.Load(MJString(folder.Join("missing.emf").c_str())));
    EXPECT_FALSE(file.GetError().GetLength() == 0);
    EXPECT_TRUE(file.GetShapes().empty());
    // On POSIX systems a directory can be opened for reading, so a successful open does not prove
    // a regular file.
    EXPECT_FALSE(file.Load(MJString(folder.GetPath().c_str())));
    const std::string pipe = folder.Join("pipe.emf");
    // Nothing ever writes to this pipe. An ordinary open for reading would wait for a writer, so a
    // reader that fails to look at the file type first would hang here instead of failing.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(file.Load(MJString(pipe.c_str())));
}
