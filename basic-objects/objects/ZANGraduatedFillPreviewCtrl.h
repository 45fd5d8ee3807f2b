#pragma once
// The preview of a graduated fill page: the gradient drawn at the fill's
// proportions, centred in the window on the face colour, over a grey and
// white checkerboard that shows through its transparent stops.

#include <cstdint>

#include "controls/MJControlBase.h"

class ZANGraduatedFillPreviewCtrl : public MJControlBase
{
public:
    // As many stops as the page's gradient control holds, so that the
    // preview shows all the page edits.
    static constexpr int ms_max_stops = 16;
    static constexpr int ms_checker_size = 10;

    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // Takes at most ms_max_stops stops (colour words with alpha, ratios 0..255).
    void SetStops(int count, const std::uint32_t* colours, const int* ratios);
    // Width and height in any unit: only their proportion counts.
    void SetFill(int width, int height, int type, int angle);
    int GetStopCount() const { return m_count; }
    int GetType() const { return m_type; }
    int GetAngle() const { return m_angle; }

    // Where the gradient goes in a client area: the fill's proportions,
    // centred; the whole area for a fill without width or height.
    MJDrawRect GetPictureRect(const MJDrawRect& client) const;
    // One channel of a pixel of alpha over the checkerboard's background.
    static int BlendOverChecker(int channel, int alpha, int background);
    // The checkerboard's colour at a pixel of the picture: 255 or 192.
    static int CheckerAt(int x, int y);
    void DrawPreview(MJDC& dc, const MJDrawRect& client) const;

protected:
    void Draw(MJDC& dc) override;

private:
    int m_count = 0;
    std::uint32_t m_colours[ms_max_stops] = {};
    int m_ratios[ms_max_stops] = {};
    int m_width = 1;
    int m_height = 1;
    int m_type = 0;
    int m_angle = 0;
};
