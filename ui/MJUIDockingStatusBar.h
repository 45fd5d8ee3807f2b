#pragma once
// The framework's status bar: a docking window that shows the current
// status message at its left and a row of panels from its right end
// leftwards (panel 0 is the rightmost). The message belongs to the bar's
// owner, which writes it on every idle pass; with no owner writing, the
// default message ("Ready") stands.

#include <vector>

#include "MJUTIL/MJString.h"
#include "platform/draw/MJFont.h"
#include "ui/MJUIDockingWnd.h"
#include "ui/MJUIStatusBar.h"

class MJUIDockingStatusBar : public MJUIDockingWnd, public MJUIStatusBar
{
public:
    static constexpr int DefaultHeight = 20;
    static constexpr int FloatingWidth = 300;
    // A panel is as wide as its width and this much (its edges and margins).
    static constexpr int PanelExtra = 6;

    struct Panel
    {
        int width = -1; // -1: the width of its text
        MJString text;
        MJColour colour = 0;
    };

    MJUIDockingStatusBar();
    MJUIDockingStatusBar(const MJOSGUID& source, int id, const MJString& category,
                         const MJString& name);
    // Copies the height and the default message; the copy has no status
    // message, panels or owner.
    MJUIDockingStatusBar(const MJUIDockingStatusBar& other);
    // Detaches the owner.
    ~MJUIDockingStatusBar() override;

    // A visible child named "MJUIDockingStatusBar" at (0, 0)-(10, 10).
    bool Create(MJWnd* parent) override;
    const Style& GetStyle() const override { return m_style; }
    // (length, height) docked horizontally, (height, length) vertically.
    MJDrawSize CalculateDockedSize(bool horizontal, int length) override;
    // Always 300 wide and the bar's height.
    MJDrawSize CalculateFloatingSize(MJDrawSize size) override;
    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;

    // Repaints only when the text differs.
    void SetStatusMessage(const MJString& message) override;
    // Message levels are not kept: the level form does nothing.
    void SetStatusMessage(const MJString& message, int level) override;
    // Takes effect at the next ShowDefaultMessage.
    void SetDefaultMessage(const MJString& message) override;
    void ShowDefaultMessage() override;
    int OpenMessageLevel() override;
    void CloseMessageLevel(int level) override;

    // Panels; the caller keeps indices in range.
    int GetTotalPanels() const override;
    const MJString& GetPanelText(int index) const override;
    int GetPanelWidth(int index) const override;
    MJColour GetPanelColour(int index) const override;
    // A width of -1 becomes the text's width now. Inserted before the index
    // (0 is the rightmost panel); the bar repaints at once.
    void InsertPanel(int index, int width, const MJString& text, MJColour colour) override;
    void RemovePanel(int index) override;
    // These repaint only when the value differs.
    void SetPanelText(int index, const MJString& text) override;
    void SetPanelWidth(int index, int width) override;
    void SetPanelColour(int index, MJColour colour) override;

    void AttachOwner(MJUIStatusBarOwner* owner) override { m_owner.Attach(owner); }
    void DetachOwner() override { m_owner.Detach(); }
    MJUIStatusBarOwner* GetOwner() override { return m_owner.Get(); }

    const MJString& GetCurrentStatusMessage() const { return m_statusMessage; }
    const MJString& GetDefaultMessage() const { return m_defaultMessage; }

    std::intptr_t WindowProc(MJMessage& msg) override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnPaint() override;

private:
    // Draws the panel at the right end of the remaining rectangle, which
    // then ends at the panel's left.
    void DrawPanel(MJDC& dc, const Panel& panel, MJDrawRect& remaining);
    void RepaintNow();
    static int TextWidth(const MJString& text);

    MJUIStatusBarOwnerSlot m_owner;
    int m_height = DefaultHeight;
    MJString m_defaultMessage;
    MJString m_statusMessage;
    std::vector<Panel> m_panels;
    Style m_style;
    MJFont m_font;
};
