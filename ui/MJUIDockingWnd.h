#pragma once
// A docking window: an element that is also a child window the frame docks
// in one of its side panels or shows in a floating frame of its own. The
// manager owns the docking windows it is given and makes them from their
// sources' elements on demand; panels and floating frames only refer to them.
//
// The window is made on first docking, with the panel as its parent. Its
// docking state follows the frame: hidden until docked, docked horizontally
// (top or bottom panel) or vertically (left or right panel), floating, and
// hidden again when the frame takes it out and destroys its window.

#include "MJUTIL/MJString.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJTypedWnd.h"
#include "ui/MJUIElement.h"

class MJNamedTreeStorage;
class MJUIFloatingFrameWnd;
class MJUIFrameDockingPanel;
class MJUIFrameWnd;

class MJUIDockingWnd : public MJTypedWnd, public MJUIElement
{
public:
    enum DockingState : int
    {
        StateHidden = 0,
        StateDockedHorizontal = 1, // in a top or bottom panel
        StateDockedVertical = 2,   // in a left or right panel
        StateFloating = 3,
    };

    // How a window behaves in each kind of panel. The flag 1 makes it
    // resizable in height, the flag 2 in width; what that means in a panel,
    // and how the minimum sizes limit the panels' dividers, is the panel's.
    struct StyleEntry
    {
        unsigned flags = 0;
        int minimumWidth = 0;
        int minimumHeight = 0;
    };
    struct Style
    {
        StyleEntry vertical;   // read by left and right panels
        StyleEntry horizontal; // read by top and bottom panels
        StyleEntry other;      // kept for subclasses; the framework reads nothing here
    };
    static constexpr unsigned StyleResizableHeight = 1;
    static constexpr unsigned StyleResizableWidth = 2;

    MJUIDockingWnd() = default;
    MJUIDockingWnd(const MJOSGUID& source, int id, const MJString& category, const MJString& name)
        : MJUIElement(source, id, category, name)
    {
    }
    // Copies the element part, the three sizes and the can-drag flag; the
    // copy is hidden, with no panel, floating frame or window.
    MJUIDockingWnd(const MJUIDockingWnd& other);

    // Makes the window as a child of the parent; false when it cannot be made.
    virtual bool Create(MJWnd* parent) = 0;
    // Hides the window layer's style bits of the same name: a docking window's
    // style is its behaviour in the panels (MJWnd::GetStyle gives the bits).
    virtual const Style& GetStyle() const = 0;
    // The size the window wants for the length of the panel side (the width
    // when horizontal, the height when vertical).
    virtual MJDrawSize CalculateDockedSize(bool horizontal, int length) = 0;
    // The client size it wants floating; a dimension of -1 is left free.
    virtual MJDrawSize CalculateFloatingSize(MJDrawSize size) = 0;
    // Records the panel, stores the size for the orientation and sets the
    // docked state.
    virtual void SetDockedSize(bool horizontal, const MJDrawSize& size,
                               MJUIFrameDockingPanel* panel);
    // Records the floating frame, stores the size and sets the floating state.
    virtual void SetFloatingSize(const MJDrawSize& size, MJUIFloatingFrameWnd* frame);
    // Hidden state; the panel and floating frame are kept as they were.
    virtual void SetHiddenState();
    // Hooks for keeping a window's docking state under a key. No docking
    // state is kept: both do nothing.
    virtual void ReadDockingState(MJNamedTreeStorage& storage, const MJString& key);
    virtual void WriteDockingState(MJNamedTreeStorage& storage, const MJString& key);

    bool GetCanDrag() const { return m_canDrag; }
    void SetCanDrag(bool canDrag) { m_canDrag = canDrag; }
    DockingState GetDockingState() const { return m_dockingState; }
    MJUIFrameDockingPanel* GetDockedPanel() const { return m_dockedPanel; }
    MJUIFloatingFrameWnd* GetFloatingFrame() const { return m_floatingFrame; }

    // The window class of the framework's plain child windows (double
    // clicks, the arrow cursor, no background), registered on first use.
    static const char* FrameworkWindowClass();

protected:
    MJDrawSize GetHorizontalDockedSize() const { return m_horizontalDockedSize; }
    void SetHorizontalDockedSize(const MJDrawSize& size) { m_horizontalDockedSize = size; }
    MJDrawSize GetVerticalDockedSize() const { return m_verticalDockedSize; }
    void SetVerticalDockedSize(const MJDrawSize& size) { m_verticalDockedSize = size; }
    MJDrawSize GetFloatSize() const { return m_floatSize; }
    void SetFloatSize(const MJDrawSize& size) { m_floatSize = size; }
    // The docked panel's frame when there is a docked panel, else the
    // floating frame's frame, else null.
    MJUIFrameWnd* GetFrame() const;
    // A press starts a window drag through the frame when dragging is allowed.
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    // Makes a visible child window of the framework's class; false when it
    // cannot be made.
    bool CreateChild(MJWnd* parent, const char* name, const MJDrawRect& rect);

private:
    MJDrawSize m_horizontalDockedSize{100, 30};
    MJDrawSize m_verticalDockedSize{30, 100};
    MJDrawSize m_floatSize{100, 100};
    DockingState m_dockingState = StateHidden;
    MJUIFrameDockingPanel* m_dockedPanel = nullptr;  // not owned
    MJUIFloatingFrameWnd* m_floatingFrame = nullptr; // not owned
    bool m_canDrag = false;
};
