#pragma once
// A shape that changes between a start and an end form; a placement's ratio
// (0 to 65535) picks the point between them. Rectangles of solid colour, each
// point moving straight from its start to its end position. Written as
// DefineMorphShape.

#include "flash/MJSWFColour.h"
#include "flash/MJSWFObject.h"

#include "MJUTIL/MJRect.h"
#include "MJUTIL/MJString.h"

#include <cstdint>
#include <vector>

namespace MJFlash
{

class MJSWFMorphShape : public MJSWFObject
{
public:
    // Colour words (red in the low byte) and alphas at the start and the end;
    // for the rectangles that follow.
    void SetSolidFill(uint32_t start_colour, uint32_t end_colour, uint8_t start_alpha,
                      uint8_t end_alpha);
    // A rectangle that goes from the start one to the end one; either may have
    // no width or height.
    void Rectangle(const MJRect& start, const MJRect& end);

    bool Write(MJSWFFile& file) override;

private:
    struct Fill
    {
        MJSWFColour start;
        MJSWFColour end;
        bool operator==(const Fill& other) const = default;
    };
    struct Box
    {
        MJRect start;
        MJRect end;
        unsigned fill; // 1-based, 0 none
    };

    std::vector<Fill> m_fills;
    std::vector<Box> m_boxes;
    unsigned m_fill = 0;
};

} // namespace MJFlash
