// Writes the preset shapes the program ships: vector template files (".mjv")
// in one subfolder per group of the given "Shape Presets" folder. The shapes
// are drawn here, in a 1000-unit box, as outlines of lines and cubic curves.
//
// Usage: ZANShapePresetMaker <folder>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MJUTIL/MJString.h"
#include "file/MJVectorFile.h"
#include "file/MJVectorTemplate.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;

struct Point
{
    double x;
    double y;
};

// One segment of a contour: a line to an end point, or a cubic through two
// controls to it.
struct Segment
{
    // When this is false, the segment is a line and both control points are left at zero and not
    // read.
    bool cubic;
    Point c1;
    Point c2;
    Point end;
};

using Contour = std::vector<Segment>;

Segment Line(double x, double y)
{
    return Segment{false, {}, {}, {x, y}};
}

Segment Cubic(Point c1, Point c2, Point end)
{
    return Segment{true, c1, c2, end};
}

// Templates take whole coordinates, so computed points are rounded to the nearest unit, with
// halves going away from zero.
MJPoint Whole(const Point& p)
{
    return MJPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

// The template of closed contours, each starting where its last segment ends:
// the start vertex, a vertex per line end, three per cubic (its first control
// carries the cubic's type), and after each contour of several a jump back to
// the contour's start.
MJVectorTemplate MakeTemplate(const std::vector<Contour>& contours)
{
    MJVectorTemplate made;
    for (std::size_t c = 0; c < contours.size(); ++c)
    {
        const Contour& contour = contours[c];
        // An empty contour has no last segment to take a start from, and calling back() on it
        // would be undefined.
        if (contour.empty())
            continue;
        // Remembers the index of this contour's first vertex, because earlier contours have
        // already filled the lower ones and the jump below must lead back to this one.
        const int start = static_cast<int>(made.GetVertexCount());
        made.AddVertex(Whole(contour.back().end), 0, 0);
        for (std::size_t s = 0; s < contour.size(); ++s)
        {
            const Segment& segment = contour[s];
            const bool last = s + 1 == contour.size();
            if (segment.cubic)
            {
                made.AddVertex(Whole(segment.c1), 1, 0);
                made.AddVertex(Whole(segment.c2), 0, 0);
            }
            // The walk closes the contour by repeating its start, which ends
            // the last segment.
            if (!last)
                made.AddVertex(Whole(segment.end), 0, 0);
        }
        // In the frame preset the first square takes vertices 0 to 3, its jump is vertex 4 and the
        // move is (4, 0). The second square starts at 5, jumps at 9 and adds (9, 5). A single
        // contour gets no jump vertex.
        if (contours.size() > 1)
        {
            const int jump = static_cast<int>(made.GetVertexCount());
            made.AddVertex(Whole(contour.back().end), 2, 0);
            made.AddMove(MJPoint(jump, start));
        }
    }
    return made;
}

// Lines run to the second point onwards and finish at the first, so the contour starts at
// points[0] under the rule that a contour begins where its last segment ends. The list must hold
// at least one point.
Contour Polygon(const std::vector<Point>& points)
{
    Contour contour;
    for (std::size_t i = 1; i < points.size(); ++i)
        contour.push_back(Line(points[i].x, points[i].y));
    contour.push_back(Line(points[0].x, points[0].y));
    return contour;
}

// Places the corners at equal angles on a circle, the first at the given rotation. A rotation of
// -kPi / 2 puts it at (500, 0), the top of the pentagon, while kPi / 8 gives the octagon an
// upright right side between corners at plus and minus 22.5 degrees.
Contour Regular(int sides, double rotation, double cx = 500, double cy = 500, double r = 500)
{
    std::vector<Point> points;
    for (int i = 0; i < sides; ++i)
    {
        const double a = rotation + 2 * kPi * i / sides;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(points);
}

Contour Star(int tips, double inner)
{
    std::vector<Point> points;
    for (int i = 0; i < 2 * tips; ++i)
    {
        const double a = -kPi / 2 + kPi * i / tips;
        const double r = i % 2 == 0 ? 500 : 500 * inner;
        points.push_back({500 + r * std::cos(a), 500 + r * std::sin(a)});
    }
    return Polygon(points);
}

// An ellipse of four cubics, starting at its right.
Contour Ellipse(double cx, double cy, double rx, double ry)
{
    // The usual factor, 4/3 of (square root of 2 minus 1), that makes a cubic follow a quarter
    // circle closely.
    const double k = 0.5522847498;
    return {
        Cubic({cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry}),
        Cubic({cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy}),
        Cubic({cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry}),
        Cubic({cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy}),
    };
}

// The same ellipse the other way round (a hole in a shape drawn the first way).
Contour EllipseReversed(double cx, double cy, double rx, double ry)
{
    const double k = 0.5522847498;
    return {
        Cubic({cx + rx, cy - k * ry}, {cx + k * rx, cy - ry}, {cx, cy - ry}),
        Cubic({cx - k * rx, cy - ry}, {cx - rx, cy - k * ry}, {cx - rx, cy}),
        Cubic({cx - rx, cy + k * ry}, {cx - k * rx, cy + ry}, {cx, cy + ry}),
        Cubic({cx + k * rx, cy + ry}, {cx + rx, cy + k * ry}, {cx + rx, cy}),
    };
}

// Starts at (r, 0), where the last cubic ends. The radius must not exceed half of either side, or
// the straight edges would run backwards.
Contour RoundedRectangle(double w, double h, double r)
{
    // Distance of a control from the start or end of its corner arc, towards the corner. With r =
    // 150 it is about 82.8, so the first arc goes from (850, 0) to (1000, 150) with controls near
    // (932.8, 0) and (1000, 67.2).
    const double k = 0.5522847498 * r;
    return {
        Line(w - r, 0), Cubic({w - r + k, 0}, {w, r - k}, {w, r}),
        Line(w, h - r), Cubic({w, h - r + k}, {w - r + k, h}, {w - r, h}),
        Line(r, h),     Cubic({r - k, h}, {0, h - r + k}, {0, h - r}),
        Line(0, r),     Cubic({0, r - k}, {r - k, 0}, {r, 0}),
    };
}

// Starts at the notch (500, 300) and mirrors itself about x = 500, so an edit to one half needs
// its counterpart in the other: x becomes 1000 - x. The controls at -40 and 1040 lie outside the
// box, but the curve itself stays inside.
Contour Heart()
{
    return {
        Cubic({500, 150}, {250, 0}, {120, 80}),
        Cubic({-40, 180}, {0, 450}, {160, 600}),
        Line(500, 950),
        Line(840, 600),
        Cubic({1000, 450}, {1040, 180}, {880, 80}),
        Cubic({750, 0}, {500, 150}, {500, 300}),
    };
}

// The arrow pointing right, turned by quarter turns.
Contour Arrow(int quarterTurns, bool doubleHeaded)
{
    std::vector<Point> right =
        doubleHeaded
            ? std::vector<Point>{{0, 500},    {250, 200}, {250, 350}, {750, 350}, {750, 200},
                                 {1000, 500}, {750, 800}, {750, 650}, {250, 650}, {250, 800}}
            : std::vector<Point>{{0, 300},   {600, 300}, {600, 100}, {1000, 500},
                                 {600, 900}, {600, 700}, {0, 700}};
    // One quarter turn about the box centre maps (x, y) to (1000 - y, x). The tip at (1000, 500)
    // goes to (500, 1000), then (0, 500), then (500, 0), giving right, down, left and up.
    for (Point& p : right)
        for (int t = 0; t < quarterTurns; ++t)
            p = Point{1000 - p.y, p.x};
    return Polygon(right);
}

Contour Chevron()
{
    // The notch at (400, 500) is as deep as the tip is long, 400 units, so the band is 600 wide at
    // every height.
    return Polygon({{0, 0}, {600, 0}, {1000, 500}, {600, 1000}, {0, 1000}, {400, 500}});
}

Contour RectangleCallout()
{
    // The body ends at y = 650; the tail leaves its lower edge at x = 450, reaches (200, 1000) and
    // returns at x = 250.
    return Polygon({{0, 0}, {1000, 0}, {1000, 650}, {450, 650}, {200, 1000}, {250, 650}, {0, 650}});
}

Contour RoundCallout()
{
    const double k = 0.5522847498;
    const double cx = 500, cy = 350, rx = 500, ry = 350;
    // Starts at (1000, 350) and goes round an oval that ends at y = 700. The lower edge is broken
    // for the tail: the first cubic stops at (650, 700), lines lead to the tip (200, 1000) and
    // back to (380, 690), and a cubic with adjusted controls carries on to the left side.
    return {
        Cubic({cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx + 150, cy + ry}),
        Line(200, 1000),
        Line(cx - 120, cy + ry - 10),
        Cubic({cx - rx, cy + ry - 60}, {cx - rx, cy + k * ry}, {cx - rx, cy}),
        Cubic({cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry}),
        Cubic({cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy}),
    };
}

Contour Cloud()
{
    // Six bumps round an ellipse, each a cubic between points on it.
    Contour contour;
    const int bumps = 6;
    // The last bump ends at a full turn, (900, 350), which is also where the first one begins, so
    // the contour closes without an extra segment.
    for (int i = 1; i <= bumps; ++i)
    {
        const double a0 = 2 * kPi * (i - 1) / bumps;
        const double a1 = 2 * kPi * i / bumps;
        const Point p0{500 + 400 * std::cos(a0), 350 + 250 * std::sin(a0)};
        const Point p1{500 + 400 * std::cos(a1), 350 + 250 * std::sin(a1)};
        const double mid = (a0 + a1) / 2;
        const Point out{500 + 620 * std::cos(mid), 350 + 420 * std::sin(mid)};
        // Two thirds of the way from each end to the outer point gives the cubic equal to a
        // quadratic curve with that single control. For the first bump, (900, 350) and an outer
        // point near (1036.9, 560) give a first control near (991.3, 490).
        contour.push_back(Cubic({(p0.x + 2 * out.x) / 3, (p0.y + 2 * out.y) / 3},
                                {(p1.x + 2 * out.x) / 3, (p1.y + 2 * out.y) / 3}, p1));
    }
    return contour;
}

// One output file: the name serves both as the file name, before the extension, and as the name
// stored in the header. A shape with a hole lists its outer contour first and the hole wound the
// opposite way.
struct Preset
{
    const char* folder;
    const char* name;
    std::vector<Contour> contours;
};

bool Write(const std::string& root, const Preset& preset)
{
    const std::string folder = MJOSPath::Join(root, preset.folder);
    MJOSFile::CreateFolders(folder);
    const std::string path = MJOSPath::Join(folder, std::string(preset.name) + ".mjv");
    MJVectorTemplateHeader header;
    header.SetFlag(1);
    header.SetName(MJString(preset.name));
    MJVectorFile file{MJString(path.c_str())};
    // The steps run left to right and stop at the first failure. Open reports failure as 0, and a
    // failed close counts as a failed write too.
    if (file.Open(MJVectorFile::kWrite) == 0 ||
        !file.Write(header, MakeTemplate(preset.contours)) || !file.Close())
    {
        std::fprintf(stderr, "ZANShapePresetMaker: cannot write %s: %s\n", path.c_str(),
                     static_cast<const char*>(file.GetError()));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means wrong arguments, 1 a preset that could not be written, and 0 success.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: ZANShapePresetMaker <folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    const std::vector<Preset> presets = {
        {"Basic Shapes", "01 Square", {Polygon({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}})}},
        {"Basic Shapes", "02 Triangle", {Polygon({{500, 0}, {1000, 900}, {0, 900}})}},
        {"Basic Shapes", "03 Right Triangle", {Polygon({{0, 0}, {1000, 1000}, {0, 1000}})}},
        {"Basic Shapes", "04 Diamond", {Polygon({{500, 0}, {1000, 500}, {500, 1000}, {0, 500}})}},
        {"Basic Shapes", "05 Pentagon", {Regular(5, -kPi / 2)}},
        {"Basic Shapes", "06 Hexagon", {Regular(6, 0)}},
        {"Basic Shapes", "07 Octagon", {Regular(8, kPi / 8)}},
        {"Basic Shapes", "08 Rounded Rectangle", {RoundedRectangle(1000, 700, 150)}},
        {"Basic Shapes",
         "09 Ring",
         {Ellipse(500, 500, 500, 500), EllipseReversed(500, 500, 300, 300)}},
        {"Basic Shapes", "10 Heart", {Heart()}},
        {"Basic Shapes",
         "11 Frame",
         {Polygon({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}),
          Polygon({{150, 150}, {150, 850}, {850, 850}, {850, 150}})}},
        {"Arrows", "01 Right", {Arrow(0, false)}},
        {"Arrows", "02 Down", {Arrow(1, false)}},
        {"Arrows", "03 Left", {Arrow(2, false)}},
        {"Arrows", "04 Up", {Arrow(3, false)}},
        {"Arrows", "05 Left Right", {Arrow(0, true)}},
        {"Arrows", "06 Up Down", {Arrow(1, true)}},
        {"Arrows", "07 Chevron", {Chevron()}},
        {"Stars", "01 Four Points", {Star(4, 0.4)}},
        {"Stars", "02 Five Points", {Star(5, 0.4)}},
        {"Stars", "03 Six Points", {Star(6, 0.5)}},
        {"Stars", "04 Eight Points", {Star(8, 0.55)}},
        {"Stars", "05 Twelve Points", {Star(12, 0.7)}},
        {"Stars", "06 Burst", {Star(16, 0.75)}},
        {"Callouts", "01 Rectangle", {RectangleCallout()}},
        {"Callouts", "02 Oval", {RoundCallout()}},
        {"Callouts", "03 Cloud", {Cloud()}},
    };
    // Stops at the first failure; presets written before it stay on disk.
    for (const Preset& preset : presets)
        if (!Write(root, preset))
            return 1;
    return 0;
}
