/*
 * Plays small enhanced metafiles through MJMetaFileConversionVisitor and compares the drawing
 * calls that come out, as text. Drawing builds a metafile in memory, and Visit loads its bytes,
 * sets the target rectangle if there is one and runs a Recorder over it. The Recorder overrides
 * the visitor's output methods and appends one token per call, so the text checks both the values
 * and their order.
 */
#include "flash/MJMetaFileConversionVisitor.h"

#include "gfx/tests/MJMetaFileTestWriter.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

namespace
{

// Record numbers of the enhanced metafile format, as the test writer takes them.
enum : uint32_t
{
    kPolyline = 4,
    kSetBkMode = 18,
    kCreatePen = 38,
    kSelectObject = 37,
    kRectangle = 43,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kMoveTo = 27,
    kLineTo = 54,
    kPolyBezierTo = 5,
};

class Recorder : public MJMetaFileConversionVisitor
{
public:
    std::string m_text;

protected:
    void StartShape() override { m_text += "[ "; }
    void EndShape() override { m_text += "] "; }
    void SetPen(int style, unsigned long colour, int width) override
    {
        m_text +=
            "pen " + std::to_string(style) + "/" + Hex(colour) + "/" + std::to_string(width) + " ";
    }
    void SetBrush(int style, unsigned long colour, int hatch) override
    {
        m_text += "brush " + std::to_string(style) + "/" + Hex(colour) + " ";
    }
    void MoveToScaled(double x, double y) override { m_text += "M " + Point(x, y) + " "; }
    void LineToScaled(double x, double y) override { m_text += "L " + Point(x, y) + " "; }
    void CubicToScaled(double x1, double y1, double x2, double y2, double x3, double y3) override
    {
        m_text += "C " + Point(x1, y1) + " " + Point(x2, y2) + " " + Point(x3, y3) + " ";
    }

private:
    // Six digits with leading zeros, so that red prints as 0000ff: a metafile colour keeps red in
    // its lowest byte.
    static std::string Hex(unsigned long colour)
    {
        std::ostringstream out;
        out << std::hex << std::setw(6) << std::setfill('0') << colour;
        return out.str();
    }
    static std::string Point(double x, double y)
    {
        std::ostringstream out;
        out << x << "," << y;
        return out.str();
    }
};

// A drawing of 960 x 480 pixels.
MJTestEnhancedMetaFile Drawing()
{
    // The frame is in hundredths of a millimetre: 25400 is 10 inches, which is 960 pixels at 96 to
    // the inch.
    return MJTestEnhancedMetaFile(0, 0, 25400, 12700);
}

std::string Visit(const MJTestEnhancedMetaFile& drawing, const MJRect* rect,
                  int* unconverted = nullptr)
{
    const std::string bytes = drawing.Bytes();
    MJMetaFile file;
    EXPECT_TRUE(file.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    Recorder recorder;
    // The rectangle must be set before Visit, as the points are handed over already scaled. A null
    // one leaves the scaling untouched.
    if (rect)
        recorder.SetScalingRect(*rect);
    recorder.Visit(file);
    if (unconverted)
        *unconverted = recorder.GetTotalUnconverted();
    return recorder.m_text;
}

} // namespace

TEST(MJMetaFileConversionVisitorTest, ShapesArriveScaledIntoTheRectangle)
{
    // Twips centred on the origin: 20 to a pixel.
    const MJRect twips(-9600, -4800, 9600, 4800);
    struct Case
    {
        const char* name;
        MJTestEnhancedMetaFile drawing;
        std::string expected;
    };
    // The point 10,20 becomes -9600 + 10 * 20 = -9400 and -4800 + 20 * 20 = -4400, and a pen 3
    // wide becomes 60. Pen style 5 and brush style 1 are the null pen and null brush, which is how
    // a shape without outline or fill is told apart. A pen or brush appears in the text only when
    // it changes, so the rectangle after the polyline sets its brush alone.
    const Case cases[] = {
        {"a closed rectangle goes back to its start",
         Drawing().Record(kRectangle, {10, 20, 30, 40}),
         "pen 0/000000/0 brush 0/ffffff [ M -9400,-4400 L -9000,-4400 L -9000,-4000 "
         "L -9400,-4000 L -9400,-4400 ] "},
        {"a stroked line is not filled; the next shape is, with the same pen",
         Drawing()
             .Record(kCreatePen, {1, 0, 3, 0, 0x0000FF})
             .Record(kSelectObject, {1})
             .Poly(kPolyline, {{0, 0}, {960, 480}})
             .Record(kRectangle, {0, 0, 1, 1}),
         "pen 0/0000ff/60 brush 1/ffffff [ M -9600,-4800 L 9600,4800 ] brush 0/ffffff [ "
         "M -9600,-4800 L -9580,-4800 L -9580,-4780 L -9600,-4780 L -9600,-4800 ] "},
        {"a filled path is not stroked; a figure back at its start adds no line",
         Drawing()
             .Record(kBeginPath, {})
             .Record(kMoveTo, {0, 0})
             .Record(kLineTo, {10, 0})
             .Poly(kPolyBezierTo, {{10, 10}, {0, 10}, {0, 0}})
             .Record(kCloseFigure, {})
             .Record(kEndPath, {})
             .Record(kFillPath, {0, 0, 0, 0}),
         "pen 5/000000/0 brush 0/ffffff [ M -9600,-4800 L -9400,-4800 "
         "C -9400,-4600 -9600,-4600 -9600,-4800 ] "},
    };
    for (const Case& c : cases)
    {
        // Starts at -1 so that a count of 0 must have come from the visitor.
        int unconverted = -1;
        EXPECT_EQ(Visit(c.drawing, &twips, &unconverted), c.expected) << c.name;
        EXPECT_EQ(unconverted, 0) << c.name;
    }
}

TEST(MJMetaFileConversionVisitorTest, WithoutARectangleTheDrawingKeepsItsCoordinates)
{
    int unconverted = -1;
    EXPECT_EQ(Visit(Drawing().Record(kSetBkMode, {1}).Poly(kPolyline, {{1, 2}, {3, 4}}), nullptr,
                    &unconverted),
              "pen 0/000000/0 brush 1/ffffff [ M 1,2 L 3,4 ] ");
    // The background mode record has no drawing call to match it, so it is counted as unconverted
    // while the polyline still comes through.
    EXPECT_EQ(unconverted, 1);
}
