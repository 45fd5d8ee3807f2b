#pragma once
// What the text object types share: a styled text flow laid out in a page
// rectangle (pixels; a pixel is 20 twips), measured and drawn antialiased
// through a font-engine draw buffer, a page that can follow the text's width
// and height, the answer to the stage's resize handles, and the project
// record that keeps the text as RTF.
#include "MJUTIL/MJAutoPtr.h"
#include "basic-objects/objects/ZANTextDTypeDrawBuffer.h"
#include "editor-core/model/ZANObject.h"
#include "text/MJATextFormattedFlow.h"

#include <memory>

class ZANStructuredFile;

// The two automatic-size flags of a text type's properties; the concrete
// record reads and writes itself and keeps them through ReadBase and
// WriteBase.
class ZANTextObjectBaseProperties
{
public:
    ZANTextObjectBaseProperties() = default;
    ZANTextObjectBaseProperties(const ZANTextObjectBaseProperties&) = default;
    ZANTextObjectBaseProperties& operator=(const ZANTextObjectBaseProperties&) = default;
    virtual ~ZANTextObjectBaseProperties() = default;

    virtual void CreateCopy(MJAutoPtr2<ZANTextObjectBaseProperties>& copy) const = 0;
    virtual void Read(ZANStructuredFile* file) = 0;
    virtual void Write(ZANStructuredFile* file) const = 0;

    // A folder holding the two flags; both on when it cannot be read.
    void ReadBase(ZANStructuredFile* file);
    void WriteBase(ZANStructuredFile* file) const;

    bool GetAutoWidth() const { return m_autoWidth; }
    void SetAutoWidth(bool on) { m_autoWidth = on; }
    bool GetAutoHeight() const { return m_autoHeight; }
    void SetAutoHeight(bool on) { m_autoHeight = on; }

private:
    bool m_autoWidth = true;
    bool m_autoHeight = true;
};

class ZANTextObjectBase : public ZANObjectBase
{
public:
    enum : unsigned
    {
        ModeWidth = 1,
        ModeAutoWidthFlag = 2,
        ModeHeight = 4,
        ModeAutoHeightFlag = 8,
        ModeAutoWidthOn = 0x1000,
        ModeAutoHeightOn = 0x2000,
    };
    // Neither side of the page shrinks below this, in pixels.
    static constexpr int ms_minimum_size = 10;

    ZANTextObjectBase();
    ~ZANTextObjectBase() override;

    MJATextFormattedFlow& GetTextFlow() { return *m_flow; }
    const MJATextFormattedFlow& GetTextFlow() const { return *m_flow; }
    MJATextDrawBufferOutput* GetTextDrawBuffer() const { return m_drawBuffer.get(); }
    ZANTextDTypeDrawBuffer* GetDTypeDrawBuffer() const { return m_drawBuffer.get(); }
    bool GetDrawSelection() const { return m_drawSelection; }
    void SetDrawSelection(bool on) { m_drawSelection = on; }

    MJDrawRect GetBoundingRectTwips() override;
    unsigned GetObjectTransformModes() const override;
    void ResizeObject(unsigned mode, const MJDrawSize& size, MJEditor::MJCommand* command) override;
    void ReadObject(ZANStructuredFile* file) override;
    void WriteObject(ZANStructuredFile* file) override;

    virtual bool HitTest(MJAutoInterface2<ZANObjectInstance> instance, const ZANDrawInfo& info,
                         const MJDrawPoint& point) const;
    using ZANObjectBase::HitTest;
    virtual const ZANTextObjectBaseProperties& GetTextBaseProperties() const = 0;
    virtual void SetTextBaseProperties(MJAutoPtr2<ZANTextObjectBaseProperties>& properties,
                                       MJEditor::MJCommand* command) = 0;
    // The width of a border drawn round the text.
    virtual int GetBorderWidth() const { return 0; }
    virtual ZANTextObjectBaseProperties& GetTextBasePropertiesDirect() = 0;

    // Undoable with a command (with an update hint); else at once, unhinted.
    void SetPageRect(const MJDrawRect& rect, MJEditor::MJCommand* command);
    // Fits the page to the text as the automatic-size flags ask.
    void UpdateSize(MJEditor::MJCommand* command);

    // The page-rectangle edit action's access.
    void SetEditActionGet(MJDrawRect& rect) const { rect = m_flow->GetPageRect(); }
    void SetEditActionSet(const MJDrawRect& rect) { SetPageRect(rect, nullptr); }

protected:
    // A copy's text and page; the concrete copy sets its own properties.
    ZANTextObjectBase(const ZANTextObjectBase& source, ZANPointerMap& map);
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance> instance,
                                 const ZANDrawInfo& info) const override;

private:
    void Initialise();
    void FitPageToText();

    std::unique_ptr<MJATextFormattedFlow> m_flow;
    std::unique_ptr<ZANTextDTypeDrawBuffer> m_drawBuffer;
    bool m_drawSelection = false;
};
