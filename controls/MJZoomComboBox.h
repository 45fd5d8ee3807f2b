#pragma once
// A zoom field: an editable combo box of zoom values in hundredths of a
// percent (10000 is 100%), with a list of zoom steps from 10% to 1000%.
//
// The user picks a step from the list or types a zoom: a number of percent
// with up to two decimals and an optional "%" ("150", "150%", "12.5 %"),
// within 10% to 1000%. A typed zoom is taken on Return or when the field
// loses the focus; anything else (another range, letters, three decimals)
// is refused with a beep and the shown zoom comes back. Escape brings the
// shown zoom back too.
//
// The parent hears the combo box's notifications, and reads GetZoom when it
// hears them: SelChange when a step is picked and when a typed zoom is taken
// with Return, KillFocus after a typed zoom was taken or refused, CloseUp
// when the list closes.

#include <cstdint>
#include <string>

#include "MJUTIL/MJString.h"
#include "platform/controls/MJComboBox.h"
#include "platform/draw/MJFont.h"

class MJZoomComboBox : public MJComboBox
{
public:
    static constexpr int MinimumZoom = 1000;   // 10%
    static constexpr int MaximumZoom = 100000; // 1000%

    MJZoomComboBox();
    ~MJZoomComboBox() override;

    using MJComboBox::Create;
    // An editable drop-down combo box holding the zoom steps, showing 100%.
    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // "100%", "12.5%", "12.34%": whole percentages alone, then as few
    // decimals as the value needs.
    static MJString FormatZoom(int zoom);
    // A typed zoom within the range; false, with zoom as it was, for
    // anything else.
    static bool ParseZoom(const std::string& text, int& zoom);

    // The zoom shown (the last one picked, typed and taken, or set).
    int GetZoom() const { return m_zoom; }
    // Shows a zoom (within the range; another is a contract failure and
    // changes nothing), selecting its step when it is one.
    void SetZoom(int zoom);

    bool PreTranslateMessage(MJMessage& msg) override;

protected:
    bool OnChildNotify(MJMessage& msg, std::intptr_t& result) override;
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFont(const MJFont* font, bool redraw) override;

private:
    // Takes a typed zoom; a refused one beeps and the shown zoom comes
    // back. Answers whether a zoom was taken.
    bool TakeTypedZoom();
    void ShowZoom();
    // A field too narrow for the usual zooms in its font (the stage's
    // corner) gives its edit the whole width and a smaller font.
    void FitField();

    int m_zoom = 10000;
    bool m_typed = false;   // the field holds the user's text, not yet taken
    bool m_showing = false; // the field is being given the shown zoom
    bool m_closing = false; // the window is going: its list may be gone already
    MJFont m_fittedFont;    // the edit's font in a narrow field
    int m_fittedFontTenths = 0;
};
