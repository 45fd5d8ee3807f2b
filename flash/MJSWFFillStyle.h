#pragma once
// A fill of a shape: a solid colour, a linear or radial gradient, or a bitmap,
// each with its matrix. Gradients keep at most the eight stops every version's
// shapes can hold; more are resampled along the gradient.

#include "flash/MJSWFColour.h"
#include "flash/MJSWFObject.h"
#include "flash/MJSWFTransformation.h"

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJRect.h"

#include <cstdint>
#include <vector>

namespace MJFlash
{

class MJSWFBitWriter;
class MJSWFFile;

class MJSWFFillStyle
{
public:
    enum Type
    {
        kSolid = 0x00,
        kLinearGradient = 0x10,
        kRadialGradient = 0x12,
        kTiledBitmap = 0x40,
        kClippedBitmap = 0x41,
        kTiledBitmapHard = 0x42,
        kClippedBitmapHard = 0x43,
    };
    static constexpr int kMaximumStops = 8;

    struct Stop
    {
        int ratio;
        MJSWFColour colour;
        bool operator==(const Stop& other) const = default;
    };

    // A solid fill of the colour word (red in the low byte) and alpha.
    MJSWFFillStyle(int type, uint32_t colour, uint8_t alpha);
    explicit MJSWFFillStyle(const MJSWFColour& colour);

    // The bitmap (its pixels to the shape's twips by the matrix) with type
    // kTiledBitmap or kClippedBitmap (or their unsmoothed forms).
    void SetBitmapFill(int type, MJSWFEntity* image, const MJSWFTransformation& matrix);
    // A gradient along start → end, size wide across; ratios (0 to 255, one
    // per colour) or null for even spacing. No colours gives no gradient
    // (IsEmpty).
    static MJSWFFillStyle LinearGradient(const std::vector<MJSWFColour>& colours,
                                         const MJPoint& start, const MJPoint& end, double size,
                                         const std::vector<int>* ratios);
    // A gradient from the centre between the two points out to the radius.
    static MJSWFFillStyle RadialGradient(const std::vector<MJSWFColour>& colours, const MJPoint& p1,
                                         const MJPoint& p2, double radius,
                                         const std::vector<int>* ratios);

    int GetType() const { return m_type; }
    const MJSWFColour& GetColour() const { return m_colour; }
    const std::vector<Stop>& GetStops() const { return m_stops; }
    const MJSWFTransformation& GetMatrix() const { return m_matrix; }
    MJSWFEntity* GetBitmap() const { return m_bitmap.Get(); }
    bool IsGradient() const { return m_type == kLinearGradient || m_type == kRadialGradient; }
    bool IsBitmap() const { return m_type >= kTiledBitmap && m_type <= kClippedBitmapHard; }
    // A gradient without stops or a bitmap fill without a bitmap.
    bool IsEmpty() const;
    // A colour with alpha below 255 needs the shape form with alpha.
    bool HasAlpha() const;
    // A ratio list that does not match the colours; the fill is then empty.
    bool HasError() const { return m_error; }

    bool operator==(const MJSWFFillStyle& other) const;

    bool Write(MJSWFFile& file, MJSWFBitWriter& out, bool with_alpha) const;

private:
    MJSWFFillStyle() = default;
    static MJSWFFillStyle Gradient(int type, const std::vector<MJSWFColour>& colours,
                                   const std::vector<int>* ratios,
                                   const MJSWFTransformation& matrix);

    int m_type = kSolid;
    MJSWFColour m_colour;
    std::vector<Stop> m_stops;
    MJSWFTransformation m_matrix;
    MJAutoInterface2<MJSWFEntity> m_bitmap;
    bool m_error = false;
};

} // namespace MJFlash
