#pragma once
// The zoom combo: an editable list of zoom percentages. Zoom values are
// percentages times 100 (10000 is 100%).

#include "ui/MJUIElementComboControl.h"

class MJUIZoomComboControl : public MJUIElementComboControl
{
public:
    static constexpr MJDrawSize DefaultComboSize{55, 200};
    // What GetZoom answers when the field holds no zoom: the callers keep
    // the zoom they have.
    static constexpr int NoZoom = 0;

    MJUIZoomComboControl();
    MJUIZoomComboControl(const MJOSGUID& source, int id, const MJString& category,
                         const MJString& name);
    MJUIZoomComboControl(const MJUIZoomComboControl& other) = default;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;
    // An editable combo holding 25%, 50%, 75%, 100%, 200% and 400%.
    void CreateControlWindow(MJWnd* parent, int height, int id) override;

    // "100%", "12.5%", "12.34%": whole percentages alone, then as few
    // decimals as the value needs (one or two).
    static MJString FormatZoom(int zoom);
    // The number the field starts with (a "%" after it ends it), times 100;
    // NoZoom when the field holds no positive number that fits, or there is
    // no window.
    int GetZoom() const;
    // Shows the zoom, unless the user is typing in the field.
    void SetZoom(int zoom);
    // Shows the zoom also while the field has the focus: the answer to a
    // typed zoom, taken, brought into range or refused.
    void ShowZoom(int zoom);

private:
    // The number a zoom text starts with, times 100; NoZoom for anything else.
    static int ParseZoom(const MJString& text);
};
