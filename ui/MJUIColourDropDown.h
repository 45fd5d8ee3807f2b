#pragma once
// The colour drop-down: the toolbar element with which the editors choose a
// colour. Its button shows the current colour in a well (alone, or drawn
// into a bitmap that frames it); its popup shows a grid of colour wells and
// up to four text items: "None", "Custom..." (the control library's colour
// dialog), "Colour Picker" (a dropper that picks a colour anywhere on the
// screen, previewing it in the button while it moves) and "Copy Selection".
// Choosing any of them sets the selected colour and type, then sends
// EventSelect from the element, so the owner's handler reads
// GetSelectedColour.

#include <vector>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "controls/MJColourDropper.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIElementDropDownPopup.h"

class MJDC;

class MJUIColourDropDown : public MJUIElementDropDown
{
public:
    enum ColourType : int
    {
        ColourTypeColour = 0,        // a colour
        ColourTypeUndefined = 1,     // no single colour: shown hatched
        ColourTypeNone = 2,          // no colour: shown as an empty box
        ColourTypeCopySelection = 3, // "Copy Selection" was chosen
    };

    // The popup's text items.
    enum : unsigned
    {
        SpecialItemNone = 1,
        SpecialItemCustom = 2,
        SpecialItemColourPicker = 4,
        SpecialItemCopySelection = 8,
    };

    // No well bitmap, special items 7, the default colours; the type is
    // ColourTypeNone and the colour 0 until SetSelectedColour.
    MJUIColourDropDown();
    // The drop-down part, the well bitmap (drawn again from the source), the
    // special items and the colours; not the selected colour and type.
    MJUIColourDropDown(const MJUIColourDropDown& other);
    ~MJUIColourDropDown() override;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;

    ColourType GetSelectedColour(MJColour& colour) const;
    // When either differs from what is stored: both are stored and the
    // container (when there is one) is asked to UpdateAppearance this
    // element, so that the button shows the new colour.
    void SetSelectedColour(MJColour colour, ColourType type);

    unsigned GetSpecialItems() const { return m_specialItems; }
    void SetSpecialItems(unsigned items) { m_specialItems = items; }

    int GetTotalColour() const { return static_cast<int>(m_colours.size()); }
    MJColour GetColour(int index) const;
    void RemoveAllColours() { m_colours.clear(); }
    void AddColour(MJColour colour) { m_colours.push_back(colour); }

    // The button bitmap of that size is the picture with the resource id
    // (from the framework's module) with the well at wellRect in it. A
    // picture that cannot be loaded leaves the element without one: the
    // button then shows the well alone.
    void SetColourWellBitmap(const MJDrawSize& size, unsigned bitmapResourceId,
                             const MJDrawRect& wellRect);

    // The element offers no list of bitmap sizes: null, count -1.
    virtual const MJDrawSize* GetBitmapSizes(int& count) const;
    // The well bitmap (with the well drawn in it) at its own size, the well
    // alone at any other size.
    bool GetCommandBitmap(const MJDrawSize& size, MJAutoPtr2<MJBitmap>& bitmap) const override;

    // The 123 colours a new element offers.
    static const std::vector<MJColour>& GetDefaultColours();

    // The names the application keeps its settings under (its company and
    // its own name), set once at start-up; the colour dialog keeps its
    // custom colours and placement under "<company>\<program>\ColourDialog".
    static void SetRegistryNames(const MJString& registryKey, const MJString& profileName);
    static MJString GetColourDialogKey();

protected:
    // The well bitmap with its colours brought to the current system colours.
    virtual void DrawColourWellBitmap(MJDC& dc) const;
    // The selected colour in the rectangle: filled, hatched (undefined), an
    // empty box (none), or nothing (copy selection).
    virtual void DrawColourWell(MJDC& dc, const MJDrawRect& rect) const;
    void CreatePopup(MJAutoPtr2<MJUIElementDropDownPopup>& popup) override;

    const MJBitmap* GetColourWellBitmap() const
    {
        return m_colourWellBitmap.IsEmpty() ? nullptr : &m_colourWellBitmap;
    }
    MJDrawSize GetColourWellBitmapSize() const { return m_colourWellBitmapSize; }
    MJDrawRect GetColourWellRect() const { return m_colourWellRect; }

private:
    ColourType m_colourType = ColourTypeNone;
    MJColour m_colour = 0;
    MJBitmap m_colourWellBitmap;
    MJDrawSize m_colourWellBitmapSize;
    MJDrawRect m_colourWellRect;
    unsigned m_specialItems = SpecialItemNone | SpecialItemCustom | SpecialItemColourPicker;
    std::vector<MJColour> m_colours;
};

// The popup of a colour drop-down: "None" at the top, the wells in rows of
// eleven, then "Custom...", "Colour Picker" and "Copy Selection", as the
// element's special items ask.
class MJUIColourDropDownPopup : public MJUIElementDropDownPopup, public MJColourDropper
{
public:
    enum ItemType : int
    {
        ItemColourWell = 0,
        ItemNone = 1,
        ItemCustom = 2,
        ItemColourPicker = 3,
        ItemCopySelection = 4,
    };

    class ColourItem : public Item
    {
    public:
        MJColour colour = 0;
        ItemType type = ItemColourWell;
    };

    explicit MJUIColourDropDownPopup(MJUIColourDropDown* owner);
    ~MJUIColourDropDownPopup() override;

    // A text row across the grid; a row of wells still open is closed first.
    void AddString(const MJString& text, ItemType type);
    // The next well of the grid.
    void AddColour(MJColour colour);
    // The grid and the text rows, with the margins.
    void UpdatePopupSize();

protected:
    // A well: its border, then its colour inside.
    void DrawCustomItem(MJDC& dc, Item& item) override;
    // EventSelect sets the element's colour by the selected item first (the
    // colour dialog and the dropper run here); a cancelled dialog or dropper
    // ends it without a notification.
    void NotifyDropDown(MJUIEventNotification::EventType type) override;
    // The button previews the colour under the dropper.
    void OnDropperMouseMove(MJColour colour) override;
    void OnDropperComplete(bool picked) override;

private:
    MJUIColourDropDown* m_colourDropDown; // not owned
    MJDrawRect m_margins{3, 3, 3, 3};
    int m_cellWidth = 14;
    int m_cellHeight = 14;
    int m_columns = 11;
    int m_textRowHeight = 20;
    int m_nextX;
    int m_nextY;
};
