#pragma once
// A field that drops down a popup dialog, as a combo box drops its list: a
// face picture, a text and a drop button. A click on it, or F4, Alt+Down or
// Space while it has the focus, opens the popup below it (or where
// SetPopupPosition says); the popup takes the focus, and as the user works
// in it the combo tells its parent:
//   - Notify NotifyChanging (101) at each change the user makes in the popup;
//   - Notify NotifyChosen (100) when the user chooses (the popup closes);
//   - on a cancel (Escape, or a click elsewhere that takes the activation
//     away) the popup closes and RestoreValue puts back the value the popup
//     opened with; when that changed anything, NotifyChanging follows.
//
// A derived class makes the popup (CreatePopup), keeps the value, and may
// lay out and draw the face its own way (CalculateRects, DrawContents).

#include <memory>

#include "controls/MJControlBase.h"
#include "platform/draw/MJBitmap.h"

class MJDialogComboPopup;

class MJDialogCombo : public MJControlBase
{
public:
    static constexpr int NotifyChosen = 100;
    static constexpr int NotifyChanging = 101;

    // Where the popup opens against the field.
    enum PopupPosition : int
    {
        BelowLeft = 0,  // below, left edges lined up
        BelowRight = 1, // below, right edges lined up
        AboveLeft = 2,
        AboveRight = 3,
    };

    MJDialogCombo();
    ~MJDialogCombo() override;

    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);

    void SetPopupPosition(int position) { m_popupPosition = position; }
    int GetPopupPosition() const { return m_popupPosition; }

    // The face picture: its fixed button greys take the system colours
    // (MJControlDraw::RemapSystemColours) and its disabled look is made once
    // (MakeDisabledImage). An empty bitmap shows none.
    void SetFaceImage(const MJBitmap& image);
    // The disabled look of a picture: one pixel wider and higher.
    static void MakeDisabledImage(const MJBitmap& image, MJBitmap& disabled);

    // Opens the popup; false when it could not be made (or is open).
    bool DropDown();
    bool IsDroppedDown() const;
    MJDialogComboPopup* GetPopup() const { return m_popup.get(); }
    // Closes the popup as a cancel does.
    void CancelPopup();

    // From the popup.
    void PopupChanging();
    void PopupChosen();
    void PopupCancelled();

protected:
    // A new popup over this combo; null when none can be made.
    virtual std::unique_ptr<MJDialogComboPopup> CreatePopup() = 0;
    // Puts back the value the popup opened with; answer true when that
    // changed it. The default keeps everything.
    virtual bool RestoreValue();
    // Called as the popup opens, for a derived class to note the value.
    virtual void PopupOpening();

    // From the client rectangle: where the picture, the drop button and the
    // text go.
    virtual void CalculateRects(const MJDrawRect& client, MJDrawRect& image, MJDrawRect& button,
                                MJDrawRect& text);
    // The picture and the window text; a derived class may draw its value.
    virtual void DrawContents(MJDC& dc, const MJDrawRect& image, const MJDrawRect& text);

    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnSysKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnDestroy() override;
    void Draw(MJDC& dc) override;

private:
    // Hides and destroys the popup window; the object goes at the next drop
    // or with the combo, since the popup may be inside its own handler.
    void ClosePopup();
    MJDrawRect PlacePopup(MJDrawSize size) const;

    std::unique_ptr<MJDialogComboPopup> m_popup;
    int m_popupPosition = BelowLeft;
    MJBitmap m_face;
    MJBitmap m_faceDisabled;
};
