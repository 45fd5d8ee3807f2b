#pragma once
// A small child window showing one object definition scaled to fit, its
// proportions kept, on the button face: the effect panels show with it the
// objects an effect takes, and the object chooser the definition picked.
// The picture is made when the object changes (or at the first paint of a
// window that had none yet), not when the window is resized.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJTypedWnd.h"

#include <memory>

class MJDC;

class ZANObjectPreviewWnd : public MJTypedWnd
{
public:
    ZANObjectPreviewWnd();
    ~ZANObjectPreviewWnd() override;

    bool Create(MJWnd* parent, const MJDrawRect& rect, unsigned id);
    // The same object again changes nothing; another one is drawn at once
    // and the window repainted.
    void SetObject(MJAutoInterface2<ZANObject> object);
    MJAutoInterface2<ZANObject> GetObject() const { return m_object; }

    // Where the picture stands in the client area; empty without one.
    const MJDrawRect& GetFittedRect() const { return m_fittedRect; }
    // The picture made for the object; null without one.
    const MJVEDrawBuffer* GetBuffer() const { return m_buffer.get(); }
    // How many pictures were made (for the tests: the same object is not
    // drawn again).
    int GetRenderCount() const { return m_renderCount; }

protected:
    void OnPaint() override;

private:
    void UpdateObjectBuffer();
    void DrawObject(MJDC& dc);

    MJAutoInterface2<ZANObject> m_object;
    MJDrawRect m_fittedRect;
    std::unique_ptr<MJVEDrawBuffer> m_buffer;
    int m_renderCount = 0;
};

// Draws the object (as a definition, with no instance) into the buffer so
// that its bounding rectangle fills the target rectangle (pixels of the
// buffer). An object of no width or height draws nothing.
void DrawObjectInRect(ZANObject& object, MJVEDrawBuffer& buffer, const MJDrawRect& target);
