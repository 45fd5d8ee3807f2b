#pragma once
// The popup window of a drop-down element: a topmost tool window with a
// dialog frame that shows items (texts, bitmaps, or cells a subclass draws),
// tracks the mouse while it is open and tells its drop-down what was chosen.
//
// Tracking runs from Show until a press outside the window, a release on an
// item, or the loss of the mouse capture. A release over the button that
// opened the popup (or anywhere off the items) keeps it open, so a press on
// the button, a drag onto an item and a release there choose in one gesture,
// and a click on the button and a click on an item choose in two.

#include <cstdint>
#include <memory>
#include <vector>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "controls/MJControlDoubleBuffer.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJTypedWnd.h"
#include "ui/MJUIEventNotification.h"

class MJDC;
class MJUIElementDropDown;

class MJUIElementDropDownPopup : public MJTypedWnd
{
public:
    // Item flags.
    enum : std::uint32_t
    {
        ItemHasText = 0x1,
        ItemHasBitmap = 0x2,
        ItemUseImageList = 0x8,
        // Where the bitmap stands when the item has a text too.
        ItemBitmapPlaceMask = 0x30,
        ItemBitmapLeft = 0x00,
        ItemBitmapRight = 0x10,
        ItemBitmapAbove = 0x20,
        ItemBitmapBelow = 0x30,
        // Alignment of the bitmap in its area.
        ItemBitmapHorzMask = 0xC0,
        ItemBitmapHorzLeft = 0x00,
        ItemBitmapHorzCentre = 0x40,
        ItemBitmapHorzRight = 0x80,
        ItemBitmapVertMask = 0x300,
        ItemBitmapVertTop = 0x000,
        ItemBitmapVertCentre = 0x100,
        ItemBitmapVertBottom = 0x200,
        // Alignment of the text.
        ItemTextHorzMask = 0xC00,
        ItemTextHorzLeft = 0x000,
        ItemTextHorzCentre = 0x400,
        ItemTextHorzRight = 0x800,
        ItemTextVertMask = 0x3000,
        ItemTextVertTop = 0x0000,
        ItemTextVertCentre = 0x1000,
        ItemTextVertBottom = 0x2000,
        // Drawn by DrawCustomItem alone.
        ItemCustomDraw = 0x10000,
    };

    class Item
    {
    public:
        virtual ~Item() = default;

        std::uint32_t flags = 0;
        MJDrawRect rect; // client coordinates
        MJString text;
        MJBitmap bitmap;     // owned by the item
        int imageIndex = -1; // into the popup's image list; -1 for none
    };
    using ItemList = std::vector<std::unique_ptr<Item>>;

    // Popup size 100 x 100, no items; the double buffer covers this window.
    explicit MJUIElementDropDownPopup(MJUIElementDropDown* owner);
    ~MJUIElementDropDownPopup() override;

    // Creates the (hidden) window at (0, 0), the popup size plus the dialog
    // frame on each side. False when the window cannot be made.
    bool Create();
    // Starts tracking and shows the window activated: top-left corner at
    // point, pushed onto the screen; with an alternative, the placement of
    // sub-popups (MJUIPlacePopupRect).
    void Show(const MJDrawPoint& point);
    void Show(const MJDrawPoint& point, const MJDrawPoint& alternative);
    // Hides and destroys the window.
    void Hide();
    // A modal form of its own for callers outside the framework: a visible
    // window below the button, tracked until done. It neither captures the
    // mouse, notifies nor destroys the window.
    void TrackPopup(const MJDrawRect& buttonRect);

    // Screen points.
    bool ProcessMouseDown(const MJDrawPoint& screenPoint);
    bool ProcessMouseUp(const MJDrawPoint& screenPoint);
    bool ProcessMouseMove(const MJDrawPoint& screenPoint);
    // The popup has no keyboard interface: false always.
    bool ProcessKeyDown(int virtualKey);
    bool IsTrackingDone() const { return m_trackingDone; }
    // NotifyDropDown(pending event) when one is pending.
    void DoTrackingNotification();

    MJDrawSize GetPopupSize() const { return m_popupSize; }
    void SetPopupSize(const MJDrawSize& size) { m_popupSize = size; }
    MJImageList& GetImageList() { return m_imageList; }

    Item* GetSelectedItem() const { return m_selectedItem; }
    // When it differs; with redraw the window is invalidated.
    void SetSelectedItem(Item* item, bool redraw);
    Item* GetHotItem() const { return m_hotItem; }
    // When it differs; with redraw the window is invalidated; then
    // NotifyDropDown(EventHotItem).
    void SetHotItem(Item* item, bool redraw);
    bool IsPressed() const { return m_pressed; }

    // The image's size for an image-list item, else the item bitmap's.
    MJDrawSize GetItemBitmapSize(const Item& item) const;

    int GetTotalItems() const { return static_cast<int>(m_items.size()); }
    ItemList::const_iterator ItemBegin() const { return m_items.begin(); }
    ItemList::const_iterator ItemEnd() const { return m_items.end(); }
    // The first item whose rectangle holds the point, or null.
    Item* GetItemFromPoint(const MJDrawPoint& clientPoint) const;
    MJDrawRect GetItemRect() const { return m_itemRect; }

    // The placement helper shared with the menu pane (PushRectOntoScreen).
    static bool PushRectOntoScreen(MJDrawRect& rect, const MJDrawPoint& point);

protected:
    // Takes the item over and appends it.
    void AddItem(MJAutoPtr2<Item>& item);
    // Takes the item out of the list without deleting it (the caller owns
    // it); empty for a position not in the list.
    MJAutoPtr2<Item> RemoveItem(int position);
    // The union of the items' rectangles (empty with no items).
    void UpdateItemRect();

    // Face colour, the default GUI font, each item in list order.
    virtual void Draw(MJDC& dc);
    // DrawCustomItem alone for ItemCustomDraw; otherwise the border and then
    // the text and bitmap on a copy of the item's rectangle.
    virtual void DrawItem(MJDC& dc, Item& item);
    // Nothing in this class.
    virtual void DrawCustomItem(MJDC& dc, Item& item);
    // Raised (sunken while pressed) for the hot item, sunken for the selected
    // one; then the rectangle is deflated by 2 on every side.
    virtual void DrawItemBorder(MJDC& dc, Item& item, MJDrawRect& rect);
    virtual void DrawItemTextAndBitmap(MJDC& dc, Item& item, const MJDrawRect& rect);
    // Cut with "..." when too wide; placed by the text alignment flags.
    virtual void DrawItemText(MJDC& dc, Item& item, const MJDrawRect& rect);
    virtual void DrawItemBitmap(MJDC& dc, Item& item, const MJDrawRect& rect,
                                const MJDrawSize& size);
    // The drop-down's PopupNotify(type).
    virtual void NotifyDropDown(MJUIEventNotification::EventType type);

    MJUIElementDropDown* GetDropDown() const { return m_dropDown; }

    // Window messages.
    void OnPaint() override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    // Escape, while the popup has the keys (dropped down on its own), ends
    // the tracking as a click outside does.
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;

private:
    // Pumps messages until tracking is done; false when a quit ended it (it
    // is posted again for the loops outside).
    bool RunTrackingLoop();
    void SetPending(MJUIEventNotification::EventType type);

    MJUIElementDropDown* m_dropDown; // not owned
    MJDrawSize m_popupSize{100, 100};
    ItemList m_items;
    MJDrawRect m_itemRect;
    MJImageList m_imageList;
    Item* m_selectedItem = nullptr; // not owned
    Item* m_hotItem = nullptr;      // not owned
    MJControlDoubleBuffer m_doubleBuffer;
    MJDrawRect m_ignoreRect; // screen coordinates
    bool m_pressed = false;
    bool m_trackingDone = false;
    bool m_eventPending = false;
    MJUIEventNotification::EventType m_pendingEvent{};
};
