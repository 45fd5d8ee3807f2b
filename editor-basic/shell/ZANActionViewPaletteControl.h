#pragma once
// The page of the action view that lists what can be added: every
// registered action type, or every event of the object (or the instance's
// object) the view shows. A double click adds the entry at the tree's
// selection; dragging it onto the tree adds it where it lands. The rows are
// drawn here: an icon, the name, and alternate rows shaded.

#include <memory>

#include "MJUTIL/MJAutoInterface2.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJTypedWnd.h"

class MJListCtrl;
class ZANActionView;
class ZANObject;
struct MJNMLVCustomDraw;

class ZANActionViewPaletteControl : public MJTypedWnd
{
public:
    enum PaletteMode : int
    {
        PaletteEmpty = 0,
        PaletteActionTypes = 1,
        PaletteInstanceEvents = 2,
        PaletteObjectEvents = 3
    };

    static constexpr unsigned ms_list_id = 10;
    // Every row is this high: the size of the (unfilled) row images.
    static constexpr int ms_row_height = 26;
    // The shade of the odd rows: the button face lightened this much.
    static constexpr double ms_odd_row_lighten = 0.8;

    explicit ZANActionViewPaletteControl(ZANActionView* view);
    ZANActionViewPaletteControl(const ZANActionViewPaletteControl&) = delete;
    ZANActionViewPaletteControl& operator=(const ZANActionViewPaletteControl&) = delete;
    ~ZANActionViewPaletteControl() override;

    bool Create(MJWnd* parent, const MJDrawRect& rect, unsigned id);

    // Each refills the list only when the mode (or the object) changes.
    void ShowActionTypes();
    void ShowInstanceEvents(MJAutoInterface2<ZANObject> object);
    void ShowObjectEvents(MJAutoInterface2<ZANObject> object);

    PaletteMode GetMode() const { return m_mode; }
    const MJAutoInterface2<ZANObject>& GetObjectA() const { return m_object; }
    MJListCtrl* GetListCtrl() const { return m_list.get(); }
    // How many times the list was filled.
    int GetFillCount() const { return m_fills; }
    // The background of a row that does not have the focus.
    static MJColour GetRowBackground(int row);

    // Each of red, green and blue moves towards 255 by the fraction t,
    // truncated; t outside 0 to 1 leaves the colour as it is.
    static MJColour LightenColour(MJColour colour, double t);

    // What a double click and a drag start do with the selected row.
    void OnListDoubleClick();
    void OnListBeginDrag();

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    void Fill();
    std::intptr_t OnCustomDraw(MJNMLVCustomDraw& draw);
    // The item data of the one selected row; -1 unless exactly one is.
    int GetSelectedIndex() const;

    ZANActionView* m_view; // not counted
    PaletteMode m_mode = PaletteEmpty;
    MJAutoInterface2<ZANObject> m_object;
    std::unique_ptr<MJListCtrl> m_list;
    MJImageList m_icons;
    MJImageList m_rowImages;
    int m_fills = 0;
};
