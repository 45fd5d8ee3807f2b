#pragma once
// A shape drawn with a pen in twips. A style call applies to the edges that
// follow it; every fill is one-sided (on the right of the pen's way, which is
// the inside of a clockwise outline on the screen), so players fill closed
// outlines whichever way they run. The definition written is the lowest of
// DefineShape, DefineShape2 (style lists started again, long style lists) and
// DefineShape3 (colours with alpha) that holds the shape.

#include "flash/MJSWFColour.h"
#include "flash/MJSWFFillStyle.h"
#include "flash/MJSWFObject.h"

#include "MJUTIL/MJRect.h"
#include "MJUTIL/MJString.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace MJFlash
{

class MJSWFBitWriter;

class MJSWFShape : public MJSWFObject
{
public:
    MJSWFShape();
    ~MJSWFShape() override;

    // Starts new style lists; the fill and the line are none until set again.
    void ResetStyles();
    void SetNoFill();
    // The colour word holds red in the low byte.
    void SetSolidFill(uint32_t colour, uint8_t alpha);
    void SetSolidFill(const MJSWFColour& colour);
    // Ratios (0 to 255, one per colour) or null for even spacing. No colours
    // give no fill; a ratio list of another length fails the write.
    void SetLinearGradientFill(const std::vector<MJSWFColour>& colours, const MJPoint& start,
                               const MJPoint& end, double size, const std::vector<int>* ratios);
    void SetRadialGradientFill(const std::vector<MJSWFColour>& colours, const MJPoint& p1,
                               const MJPoint& p2, double radius, const std::vector<int>* ratios);
    // One image pixel covers x_scale by y_scale twips; the image's top-left
    // corner lies at (x, y).
    void SetClippedBitmapFill(MJSWFEntity* image, int x, int y, double x_scale, double y_scale);
    void SetTiledBitmapFill(MJSWFEntity* image, int x, int y, double x_scale, double y_scale);
    void SetFillStyle(const MJSWFFillStyle& fill);
    // Width in twips (0 to 65535).
    void SetSolidLine(int width, uint32_t colour, uint8_t alpha);
    void SetNoLine();

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // A quadratic curve through the control point to the anchor.
    void CurveTo(int control_x, int control_y, int anchor_x, int anchor_y);
    // A closed outline around the rectangle, clockwise on the screen.
    void Rectangle(const MJRect& rect);
    // A closed outline of eight quadratic curves inside the rectangle.
    void Ellipse(const MJRect& rect);

    // The bounds of every point drawn, grown by half the widest line; all 0
    // for an empty shape.
    MJRect GetBounds() const;
    // The tag code the shape is written with.
    uint16_t GetDefinitionCode() const;
    bool HasError() const { return m_error.GetLength() != 0; }

    bool Write(MJSWFFile& file) override;
    void CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const override;

private:
    struct LineStyle
    {
        int width;
        MJSWFColour colour;
        bool operator==(const LineStyle& other) const = default;
    };
    struct StyleGroup
    {
        std::vector<MJSWFFillStyle> fills;
        std::vector<LineStyle> lines;
    };
    enum class RecordKind
    {
        kNewStyles,
        kStyleChange,
        kStraight,
        kCurved,
    };
    struct Record
    {
        RecordKind kind;
        bool has_move = false;
        bool has_fill = false;
        bool has_line = false;
        int32_t x = 0, y = 0;               // move target, or the straight edge's delta
        int32_t anchor_x = 0, anchor_y = 0; // a curve's anchor delta (x, y hold its control)
        unsigned fill = 0;
        unsigned line = 0;
        size_t group = 0;
    };

    void SetFill(std::optional<MJSWFFillStyle> fill);
    void Refuse(const char* message);
    // Writes the pending style change (with a move when asked).
    void FlushStyles(bool move, int32_t x, int32_t y);
    void AddStraight(int64_t dx, int64_t dy);
    void AddCurve(int64_t cdx, int64_t cdy, int64_t adx, int64_t ady);
    void Include(int64_t x, int64_t y);
    bool NeedsAlpha() const;
    bool WriteStyles(MJSWFFile& file, MJSWFBitWriter& out, const StyleGroup& group, bool with_alpha,
                     bool extended_counts) const;

    std::vector<StyleGroup> m_groups;
    std::vector<Record> m_records;
    std::optional<MJSWFFillStyle> m_fill;
    std::optional<LineStyle> m_line;
    bool m_fill_changed = false;
    bool m_line_changed = false;
    bool m_group_has_records = false;
    int32_t m_x = 0;
    int32_t m_y = 0;
    bool m_has_bounds = false;
    int64_t m_min_x = 0, m_min_y = 0, m_max_x = 0, m_max_y = 0;
    int m_widest_line = 0;
    MJString m_error;
};

} // namespace MJFlash
