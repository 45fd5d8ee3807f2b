/*
 * Builds the fills of a shape and writes them as fill style records. Both gradient factories work
 * out a matrix that lays the gradient square over the shape and pass it to Gradient, which turns
 * colours and ratios into sorted stops and thins them when there are too many. Write then picks
 * the record's layout from the type, and for a bitmap it needs the image to have its character id
 * already.
 */
#include "flash/MJSWFFillStyle.h"

#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFFile.h"

#include <algorithm>
#include <cmath>

namespace MJFlash
{

namespace
{
// The gradient square runs from -16384 to 16384 in both directions.
constexpr double kGradientSize = 32768.0;

MJSWFColour Mix(const MJSWFColour& a, const MJSWFColour& b, double t)
{
    // Each channel moves in a straight line from x to y: 100 to 200 at t = 0.25 gives 125.
    auto channel = [t](int x, int y)
    { return static_cast<uint8_t>(MJSWFBitWriter::RoundSaturate(x + (y - x) * t, 0, 255)); };
    return MJSWFColour(channel(a.GetRed(), b.GetRed()), channel(a.GetGreen(), b.GetGreen()),
                       channel(a.GetBlue(), b.GetBlue()), channel(a.GetAlpha(), b.GetAlpha()));
}

// The colour of the sorted stops at the ratio.
MJSWFColour ColourAt(const std::vector<MJSWFFillStyle::Stop>& stops, double ratio)
{
    // Ratios outside the stops take the nearest end colour. The list must not be empty, which
    // Gradient ensures by calling this only above kMaximumStops.
    if (ratio <= stops.front().ratio)
        return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i)
    {
        if (ratio <= stops[i].ratio)
        {
            const double span = stops[i].ratio - stops[i - 1].ratio;
            const double t = span > 0 ? (ratio - stops[i - 1].ratio) / span : 1.0;
            return Mix(stops[i - 1].colour, stops[i].colour, t);
        }
    }
    return stops.back().colour;
}
} // namespace

MJSWFFillStyle::MJSWFFillStyle(int type, uint32_t colour, uint8_t alpha)
    : m_type(type), m_colour(colour, alpha)
{
}

MJSWFFillStyle::MJSWFFillStyle(const MJSWFColour& colour) : m_type(kSolid), m_colour(colour) {}

// Old stops are cleared because HasAlpha and operator== look at them whatever the type, so remains
// of a gradient would change their answers.
void MJSWFFillStyle::SetBitmapFill(int type, MJSWFEntity* image, const MJSWFTransformation& matrix)
{
    m_type = type;
    m_matrix = matrix;
    m_bitmap.Assign(image);
    m_stops.clear();
}

MJSWFFillStyle MJSWFFillStyle::Gradient(int type, const std::vector<MJSWFColour>& colours,
                                        const std::vector<int>* ratios,
                                        const MJSWFTransformation& matrix)
{
    MJSWFFillStyle fill;
    fill.m_type = type;
    fill.m_matrix = matrix;
    // The type is set by now, so the fill still counts as a gradient and its missing stops make
    // IsEmpty true; HasError tells this case from an empty colour list.
    if (ratios != nullptr && ratios->size() != colours.size())
    {
        fill.m_error = true;
        return fill;
    }
    std::vector<Stop> stops;
    for (size_t i = 0; i < colours.size(); ++i)
    {
        // Even spacing rounds to the nearest ratio: three colours give 0, (255 + 1) / 2 = 128 and
        // (510 + 1) / 2 = 255. A single colour gets 0, which also avoids dividing by zero.
        const int even =
            colours.size() > 1
                ? static_cast<int>((255 * i + (colours.size() - 1) / 2) / (colours.size() - 1))
                : 0;
        // Ratios out of range are pulled in, so 300 becomes 255. Stops that end up with equal
        // ratios keep the order of their colours, since the sort is stable.
        stops.push_back(
            Stop{std::clamp(ratios != nullptr ? (*ratios)[i] : even, 0, 255), colours[i]});
    }
    // The format wants rising ratios.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.ratio < b.ratio; });
    if (stops.size() > static_cast<size_t>(kMaximumStops))
    {
        std::vector<Stop> fewer;
        const double first = stops.front().ratio;
        const double last = stops.back().ratio;
        for (int k = 0; k < kMaximumStops; ++k)
        {
            // Eight samples spread evenly from the first ratio to the last, both included. For 0
            // to 255, k = 1 gives 36.43: the stop is stored at 36, but its colour is taken at the
            // unrounded ratio.
            const double ratio = first + (last - first) * k / (kMaximumStops - 1);
            fewer.push_back(Stop{static_cast<int>(std::lround(ratio)), ColourAt(stops, ratio)});
        }
        stops = std::move(fewer);
    }
    fill.m_stops = std::move(stops);
    return fill;
}

MJSWFFillStyle MJSWFFillStyle::LinearGradient(const std::vector<MJSWFColour>& colours,
                                              const MJPoint& start, const MJPoint& end, double size,
                                              const std::vector<int>* ratios)
{
    const double dx = static_cast<double>(end.x) - start.x;
    const double dy = static_cast<double>(end.y) - start.y;
    double length = std::hypot(dx, dy);
    // A gradient without a direction runs along x over one twip.
    const double ux = length > 0 ? dx / length : 1.0;
    const double uy = length > 0 ? dy / length : 0.0;
    length = std::max(length, 1.0);
    const double across = size / kGradientSize;
    // The square's x axis is laid along the direction and its y axis across it, centred between
    // the points. From (0, 0) to (3000, 4000) the centre is (1500, 2000), and the square's edge at
    // x = 16384 lands 1500 and 2000 further on, exactly at the end point.
    const MJSWFTransformation matrix(
        ux * length / kGradientSize, -uy * across, uy * length / kGradientSize, ux * across,
        (static_cast<double>(start.x) + end.x) / 2.0, (static_cast<double>(start.y) + end.y) / 2.0);
    return Gradient(kLinearGradient, colours, ratios, matrix);
}

MJSWFFillStyle MJSWFFillStyle::RadialGradient(const std::vector<MJSWFColour>& colours,
                                              const MJPoint& p1, const MJPoint& p2, double radius,
                                              const std::vector<int>* ratios)
{
    // Half the square spans the radius: a radius of 4096 gives a scale of 0.25, and 16384 * 0.25
    // is 4096 again.
    const double scale = radius / (kGradientSize / 2.0);
    const MJSWFTransformation matrix(scale, 0.0, 0.0, scale,
                                     (static_cast<double>(p1.x) + p2.x) / 2.0,
                                     (static_cast<double>(p1.y) + p2.y) / 2.0);
    return Gradient(kRadialGradient, colours, ratios, matrix);
}

bool MJSWFFillStyle::IsEmpty() const
{
    if (IsGradient())
        return m_stops.empty();
    if (IsBitmap())
        return !m_bitmap;
    return false;
}

// A bitmap fill has no stops and so answers false; transparency within the image is not looked at.
bool MJSWFFillStyle::HasAlpha() const
{
    if (m_type == kSolid)
        return !m_colour.IsOpaque();
    for (const Stop& stop : m_stops)
        if (!stop.colour.IsOpaque())
            return true;
    return false;
}

bool MJSWFFillStyle::operator==(const MJSWFFillStyle& other) const
{
    if (m_type != other.m_type)
        return false;
    if (m_type == kSolid)
        return m_colour == other.m_colour;
    // Images are compared by identity, so two entities with the same pixels make different fills.
    return m_matrix == other.m_matrix && m_stops == other.m_stops &&
           m_bitmap.Get() == other.m_bitmap.Get();
}

// Nothing in the record tells whether colours carry alpha, so with_alpha must match the form of
// the shape the fill goes into.
bool MJSWFFillStyle::Write(MJSWFFile& file, MJSWFBitWriter& out, bool with_alpha) const
{
    out.WriteUI8(static_cast<uint32_t>(m_type));
    if (m_type == kSolid)
    {
        with_alpha ? out.WriteRGBA(m_colour) : out.WriteRGB(m_colour);
        return true;
    }
    if (IsGradient())
    {
        // The stop count shares its byte with the two modes, which take the upper four bits; the
        // limit of eight stops keeps the count clear of them.
        out.WriteMatrix(m_matrix.Encode());
        // Spread and interpolation modes stay 0 (pad, normal), as every version reads them.
        out.WriteUI8(static_cast<uint32_t>(m_stops.size()));
        for (const Stop& stop : m_stops)
        {
            out.WriteUI8(static_cast<uint32_t>(stop.ratio));
            with_alpha ? out.WriteRGBA(stop.colour) : out.WriteRGB(stop.colour);
        }
        return true;
    }
    if (IsBitmap())
    {
        if (m_type >= kTiledBitmapHard && file.GetVersion() < 8)
            return file.Fail("Unsmoothed bitmap fills need a movie of version 8 or later.");
        // The image must have gone through MJSWFFile::Define before this. A fill without an image
        // ends here too, as a null entity never gets an id.
        const uint16_t id = file.GetCharacterId(m_bitmap.Get());
        if (id == 0)
            return file.Fail("A bitmap fill's image has no definition.");
        out.WriteUI16(id);
        out.WriteMatrix(m_matrix.Encode());
        return true;
    }
    // The public constructor takes any number as type, so an unknown one can get this far.
    MJString message;
    message.Format("Fill type 0x%02X is not known.", m_type);
    return file.Fail(message);
}

} // namespace MJFlash
