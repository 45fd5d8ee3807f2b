#pragma once
// A push button that shows a picture instead of its text: the classic face,
// the picture centred on it (one pixel down and right while pushed, in the
// disabled look while disabled), and the focus frame. The picture's magenta
// pixels let the face show through, and its fixed button greys take the
// current system colours. Without a picture the button shows its text.
// Pressing, clicking and the notification are the button family's.

#include <cstdint>
#include <string>

#include "platform/controls/MJButton.h"
#include "platform/draw/MJBitmap.h"
#include "platform/os/MJOSModule.h"

class MJBitmapButton : public MJButtonBase
{
public:
    // The class a dialog template names; registered on first use.
    static constexpr const char* ClassName = "MJBitmapButton";
    static void RegisterControlClass();

    MJBitmapButton();

    using MJButtonBase::Create;
    // A child push button of this class (MJWS::Child is added to the style).
    bool Create(const std::string& text, std::uint32_t style, const MJDrawRect& rect, MJWnd* parent,
                unsigned id);

    // Keeps a copy and repaints; an empty bitmap shows the text again.
    void SetBitmap(const MJBitmap& bitmap);
    // The module's bitmap of that id; false, keeping the picture shown, when
    // the module has none.
    bool SetBitmapFromResource(const MJOSModule& module, unsigned id);
    const MJBitmap& GetBitmap() const { return m_bitmap; }

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;

private:
    void Draw(MJDC& dc);

    MJBitmap m_bitmap;
};
