#pragma once
// The shape toolbar's fill element and its popup: "None", a palette of solid
// colours, the colour dialog, a screen colour picker, gradient presets,
// bitmap fills found in the "Bitmap Presets" folder beside the program, and
// "Copy Selection". The element shows the fill in the bottom of its button
// and reports the choice to its owner (the shape format controller).

#include "MJUTIL/MJString.h"
#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "controls/MJColourDropper.h"
#include "platform/draw/MJBitmap.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIElementDropDownPopup.h"

#include <functional>
#include <memory>
#include <vector>

class ZANShapeFillDialog;

class ZANShapeFillDropDown : public MJUIElementDropDown
{
public:
    static constexpr int ms_max_bitmap_presets = 20;

    // No fill: the style part alone, kind none.
    ZANShapeFillDropDown();
    // The fill and the button picture; no presets, and the folder is read
    // again on the copy's first popup.
    ZANShapeFillDropDown(const ZANShapeFillDropDown& other);
    ~ZANShapeFillDropDown() override;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;
    // Any size: the picture is drawn for the size asked.
    int GetTotalBitmapSizes() const override { return -1; }
    MJDrawSize GetBitmapSize(int) override { return MJDrawSize(0, 0); }
    // The button picture with the fill in its fill rectangle when it has
    // that size, else the fill over all of it.
    bool GetCommandBitmap(const MJDrawSize& size, MJAutoPtr2<MJBitmap>& bitmap) const override;

    const ZANShapeFillStyle& GetFillStyle() const { return m_fill; }
    ZANShapeFillStyle& GetFillStyle() { return m_fill; }
    // A different fill is kept and the element's button drawn again.
    void SetFillStyle(const ZANShapeFillStyle& fill);

    // The picture (from the application's module, else the program's) and
    // where in it the fill shows.
    void SetButtonBitmap(const MJDrawSize& size, unsigned bitmapResourceId,
                         const MJDrawRect& fillRect);

    bool GetCopySelection() const { return m_copySelection; }
    void SetCopySelection(bool copy) { m_copySelection = copy; }

    // Tiled bitmap fills of the loadable pictures in the folder, in name
    // order, at most ms_max_bitmap_presets; a missing folder gives none.
    void ScanBitmapPresets(const MJString& folder);
    const std::vector<std::unique_ptr<ZANShapeFillStyle>>& GetBitmapPresets() const
    {
        return m_bitmapPresets;
    }

    // The fill painted over a checkerboard of square-sized squares.
    static void PaintFill(MJDC& dc, const MJDrawRect& rect, const ZANShapeFillStyle& fill,
                          int square);

protected:
    // The popup; the folder of bitmap presets is read before the first.
    void CreatePopup(MJAutoPtr2<MJUIElementDropDownPopup>& popup) override;

private:
    ZANShapeFillStyle m_fill;
    MJBitmap m_buttonBitmap;
    MJDrawSize m_buttonSize{0, 0};
    MJDrawRect m_fillRect;
    std::vector<std::unique_ptr<ZANShapeFillStyle>> m_bitmapPresets;
    bool m_presetsScanned = false;
    bool m_copySelection = false;
};

class ZANShapeFillDropDownPopup : public MJUIElementDropDownPopup, public MJColourDropper
{
public:
    enum ItemId : int
    {
        IdFill = 0,
        IdSolidColour = 1,
        IdColourPicker = 2,
        IdGradient = 3,
        IdBitmap = 4,
        IdCopySelection = 5,
    };

    class FillItem : public Item
    {
    public:
        int id = IdFill;
        ZANShapeFillStyle fill{false};
        MJBitmap picture; // drawn on first show
    };

    // The palette, 0xBBGGRR, in its order.
    static const std::uint32_t ms_palette[];
    static const int ms_palette_total;

    explicit ZANShapeFillDropDownPopup(ZANShapeFillDropDown* owner);
    ~ZANShapeFillDropDownPopup() override;

    // A text row; with a fill (id IdFill), chosen like a well.
    void AddText(const MJString& text, int id, const ZANShapeFillStyle* fill = nullptr);
    // A well of 14 (small) or 28 (large) pixels; it becomes the selected item
    // when its fill is the element's.
    void AddWell(const ZANShapeFillStyle& fill, bool large);
    void AddSeparator();
    const std::vector<int>& GetSeparators() const { return m_separators; }

    // The five gradient presets of the popup.
    static std::vector<ZANShapeFillStyle> GradientPresets();

    // How "Gradient..." and "Bitmap..." run their dialog: DoModal unless a
    // test sets a runner of its own (null restores DoModal).
    using DialogRunner = std::function<int(ZANShapeFillDialog&)>;
    static void SetDialogRunner(DialogRunner runner);
    static int RunDialog(ZANShapeFillDialog& dialog);

protected:
    void Draw(MJDC& dc) override;
    void DrawCustomItem(MJDC& dc, Item& item) override;
    // A choice sets the element's fill first (the colour dialog and the
    // picker run here); a cancelled dialog or picker, or an entry not yet
    // available, ends it without a notification.
    void NotifyDropDown(MJUIEventNotification::EventType type) override;
    void OnDropperMouseMove(MJColour colour) override;

private:
    void NewLine();
    void Added();

    ZANShapeFillDropDown* m_fillDropDown; // not owned
    static constexpr int ms_margin = 3;
    static constexpr int ms_width = ms_margin + 10 * 14 + ms_margin;
    static constexpr int ms_small_well = 14;
    static constexpr int ms_large_well = 28;
    static constexpr int ms_text_height = 20;
    static constexpr int ms_separator_height = 4;
    std::vector<int> m_separators;
    int m_x = ms_margin;
    int m_y = ms_margin;
    int m_nextY = ms_margin;
};
