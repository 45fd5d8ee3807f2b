#pragma once
// The window that shows one open element menu: a topmost tool window shown
// without activation, drawn by the framework in the default GUI font and the
// system colours. Its menu makes a new one each time it opens, so the pane
// shows the items as they were when it was built.
//
// Sub-menus and drop-downs open from it as a chain of popups. The top pane of
// a tracked menu holds the mouse capture and the keyboard focus and offers
// every event to the popup opened from it first.

#include <cstdint>
#include <memory>
#include <vector>

#include "MJUTIL/MJString.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJTypedWnd.h"

class MJDC;
class MJUIElementCommand;
class MJUIElement;
class MJUIElementMenu;
class MJUIPopup;

class MJUIElementMenuPane : public MJTypedWnd
{
public:
    // One shown item, laid out when the pane is built.
    struct PaneItem
    {
        MJString label;        // the text before the tab, its "&" removed
        MJString shortcutText; // the text after the tab
        MJDrawRect rect;       // client coordinates
        MJDrawPoint labelPosition;
        MJDrawPoint shortcutPosition;
        MJDrawRect underline{-1, 0, -1, 0}; // left -1: no access key
        bool disabled = false;
        int check = 0;
        bool bold = false;
        bool separator = false;
        bool hasPopup = false;
        std::unique_ptr<MJBitmap> bitmap; // the command's picture (greyed when disabled)
        unsigned char mnemonic = 0;       // upper case; 0 none
    };

    static constexpr unsigned HoverTimerId = 1;
    static constexpr std::uint32_t HoverDelay = 500;
    static constexpr int Margin = 2;
    static constexpr int TextGap = 4;
    static constexpr int BitmapBorder = 1;
    static constexpr int BitmapColumnWidth = 16 + 2 * BitmapBorder;
    static constexpr int BitmapHeight = 15;
    static constexpr int SeparatorHeight = 10;
    static constexpr const char* ClassName = "MJUIElementMenuPane";

    explicit MJUIElementMenuPane(MJUIElementMenu* menu);
    ~MJUIElementMenuPane() override;

    // Lets the menu's handlers fill and update it, lays the items out and
    // makes the (hidden) window; false when the window cannot be made.
    bool Create();
    // Clears the tracking state, places the window and shows it without
    // activating it.
    void Show(const MJDrawPoint& point);
    // Top-left at point; when that had to move sideways to stay on the
    // screen, top-right at alternative, unless that had to move sideways too.
    void Show(const MJDrawPoint& point, const MJDrawPoint& alternative);
    // Hides the popup opened from it, then hides and destroys the window.
    void Hide();

    bool ProcessMouseDown(const MJDrawPoint& screenPoint);
    bool ProcessMouseUp(const MJDrawPoint& screenPoint);
    bool ProcessMouseMove(const MJDrawPoint& screenPoint);
    bool ProcessKeyDown(int virtualKey);
    bool IsTrackingDone();
    void DoTrackingNotification();
    MJString GetStatusMessage();
    // On the screen; empty for an index outside the items or without a window.
    MJDrawRect GetItemRect(int index) const;

    int GetTotalItems() const { return static_cast<int>(m_items.size()); }
    // No bounds check.
    const PaneItem& GetItem(int index) const { return *m_items[index]; }
    int GetHotIndex() const { return m_hotIndex; }
    MJUIPopup* GetOpenPopup() const { return m_openPopup; }
    int GetOpenPopupIndex() const { return m_openPopupIndex; }
    MJDrawSize GetContentSize() const { return {m_contentWidth, m_contentHeight}; }
    int GetArrowColumnWidth() const { return m_arrowColumnWidth; }
    int GetStatusMessageLevel() const { return m_statusMessageLevel; }

    // The name a shortcut text gives a virtual key.
    static MJString GetKeyName(unsigned virtualKey);

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnTimer(unsigned id) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnRButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnRButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnSysKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnShowWindow(bool show, std::intptr_t reason) override;
    void OnDestroy() override;

private:
    void BuildItems();
    void AppendShortcutText(const MJUIElementCommand& command, MJString& text) const;
    void SetMnemonicUnderline(PaneItem& item, int position, const MJFont& font) const;
    void GenerateMnemonics();
    void Place(const MJDrawPoint& point, const MJDrawPoint* alternative);
    void Paint(MJDC& dc);
    void DrawItem(MJDC& dc, int index);
    void DrawItemText(MJDC& dc, const PaneItem& item, MJColour text, const MJColour* background,
                      int offset);
    void DrawGlyph(MJDC& dc, const MJDrawRect& column, MJSymbolGlyph glyph, MJColour text,
                   MJColour background);

    void SetHotItem(int index, bool fromMouse);
    void StartHoverTimer(bool opens, int index);
    void StopHoverTimer();
    bool OpenSubPopup(int index);
    void CloseSubPopup();
    void SyncHotItem();
    // The item under a screen point inside the window, or -1.
    int ItemFromPoint(const MJDrawPoint& screenPoint) const;
    // Whether the item can be chosen: not a separator, no popup, enabled.
    bool IsChoosable(int index) const;
    void Choose(int index);
    void MouseDown(MJDrawPoint client);
    void CloseStatusLevel();
    static void RegisterPaneClass();

    MJUIElementMenu* m_menu; // not owned
    std::vector<std::unique_ptr<PaneItem>> m_items;
    int m_hotIndex = -1;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    MJUIPopup* m_openPopup = nullptr; // not owned
    int m_openPopupIndex = -1;
    unsigned m_hoverTimerId = 0;
    int m_hoverTimerIndex = -1;
    bool m_hoverTimerOpens = false;
    bool m_trackingDone = false;
    MJUIElement* m_chosenElement = nullptr; // not owned
    MJFont m_font;
    MJFont m_boldFont;
    int m_arrowColumnWidth;
    int m_statusMessageLevel = -1;
};
