#pragma once
// The pages of the core options in the options dialog: object definitions,
// the "View" node, the snap grid, the handle styles, the view options and
// the outline styles. Each holds a reference on the set it edits and stores
// into it only through UpdateOptions; the window pages are child dialogs of
// the core module's templates.
//
// The handle and outline pages keep a working copy of all seven styles and
// show one of them at a time, the one chosen in their "Style For:" list;
// choosing another first keeps the edits of the one shown.

#include <cstdint>
#include <memory>

#include "MJUTIL/MJAutoInterface2.h"
#include "controls/MJDialogHelper.h"
#include "editor-core/base/MJVEBorderStyle.h"
#include "editor-core/base/MJVEHandleStyle.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/options/ZANOptionsEditControl.h"
#include "platform/draw/MJDrawTypes.h"

class MJDataExchange;
class MJDialogWnd;
class MJWnd;

// What the window pages share: the set, the page's name, icon and order, and
// the child dialog made from the page's template. Its lists and combo boxes
// take their texts from the core module's strings.
class ZANCoreOptionsPage : public ZANOptionsEditControl, public MJDialogHelper
{
public:
    // The ids of the core module's resources the pages use.
    static constexpr unsigned IconStripId = 143; // five 16 by 16 tiles
    static constexpr unsigned ObjectTemplateId = 138;
    static constexpr unsigned GridTemplateId = 140;
    static constexpr unsigned OutlineTemplateId = 141;
    static constexpr unsigned HandleTemplateId = 142;
    static constexpr unsigned OptionsTemplateId = 143;

    ZANCoreOptionsPage(MJAutoInterface2<ZANCoreOptions> options, unsigned templateId,
                       unsigned nameId, int iconIndex, int order);
    ZANCoreOptionsPage(const ZANCoreOptionsPage&) = delete;
    ZANCoreOptionsPage& operator=(const ZANCoreOptionsPage&) = delete;
    ~ZANCoreOptionsPage() override;

    MJString GetEditControlName() const override;
    void GetEditControlBitmap(MJBitmap& bitmap) const override;
    int GetEditControlOrder() const override;
    // A page without a template has no window and answers false.
    bool CreateEditControlWindow(MJWnd* parent) override;
    MJWnd* GetEditControlWindow() override;
    // Show the set's values, or the defaults'.
    void UpdateControls() override;
    void ResetControls() override;

    // Registers the pages' templates, names and icons with the core module
    // (done by the pages themselves when first made).
    static void RegisterResources();

protected:
    ZANCoreOptions& GetOptions() const { return *m_options; }
    MJDialogWnd* GetDialog() const { return m_dialog.get(); }
    // Moves the members to the controls (false) or from them (true); false
    // when a value was refused (the user has been told).
    bool UpdateData(bool saveAndValidate);

    // Sets up lists and ranges once the controls exist; the page then shows
    // the set's values (UpdateControls).
    virtual void OnInitPage() {}
    virtual void DoDataExchange(MJDataExchange& exchange) = 0;
    // Puts the page's part of options into its controls.
    virtual void Show(const ZANCoreOptions& options) = 0;
    // A command from a control; true when the page handled it.
    virtual bool OnPageCommand(unsigned id, unsigned code);

    // The colour of a colour selector (0x00BBGGRR), and setting it.
    MJColour GetWellColour(unsigned id) const;
    void SetWellColour(unsigned id, MJColour colour);

private:
    class PageWnd;

    MJAutoInterface2<ZANCoreOptions> m_options;
    unsigned m_templateId;
    unsigned m_nameId;
    int m_iconIndex;
    int m_order;
    std::unique_ptr<MJDialogWnd> m_dialog;
};

// What the handle and outline pages share: a working copy of the set's Count
// styles, the one chosen in the page's list shown in its controls, and the
// colour controls enabled as the chosen drawing style uses them. A value the
// controls refuse keeps its style shown, so that nothing typed is lost.
template <typename Style, int Count> class ZANCoreOptionsStylesPage : public ZANCoreOptionsPage
{
public:
    void UpdateOptions(MJEditor::MJUpdateHintList& hints) override;

protected:
    // The style list, the drawing-style combo box, and the two colours with
    // their labels.
    struct ControlIds
    {
        unsigned list;
        unsigned drawStyle;
        unsigned colour1;
        unsigned colour1Label;
        unsigned colour2;
        unsigned colour2Label;
    };

    ZANCoreOptionsStylesPage(MJAutoInterface2<ZANCoreOptions> options, unsigned templateId,
                             unsigned nameId, int iconIndex, int order, const ControlIds& ids);

    bool OnPageCommand(unsigned id, unsigned code) override;
    // The two colours' part of the exchange.
    void ExchangeColours(MJDataExchange& exchange);

    // The set's style of that index, and setting it.
    virtual Style GetSetStyle(const ZANCoreOptions& options, int index) const = 0;
    virtual void SetSetStyle(ZANCoreOptions& options, int index, const Style& style) const = 0;
    // The page's values besides the colours from a style, and back.
    virtual void ShowStyle(const Style& style) = 0;
    virtual void KeepStyle(Style& style) const = 0;
    // Which of the two colours a drawing style uses.
    virtual void GetUsedColours(int drawStyle, bool& colour1, bool& colour2) const = 0;

    void Show(const ZANCoreOptions& options) override;

private:
    // Keeps the controls' values in the style shown, then shows the style
    // chosen in the list.
    void ShowSelectedStyle();
    bool StoreShownStyle();
    void ApplyEnabling();

    ControlIds m_ids;
    Style m_styles[Count];
    int m_shown = Count; // none shown
    MJColour m_colour1 = 0;
    MJColour m_colour2 = 0;
};

// "Object Definitions": names, unused definitions and pasting.
class ZANCoreOptionsEditControl : public ZANCoreOptionsPage
{
public:
    explicit ZANCoreOptionsEditControl(MJAutoInterface2<ZANCoreOptions> options);
    void UpdateOptions(MJEditor::MJUpdateHintList& hints) override;

protected:
    void OnInitPage() override;
    void DoDataExchange(MJDataExchange& exchange) override;
    void Show(const ZANCoreOptions& options) override;

private:
    int m_link = 0;
    int m_deleteUnused = 0;
    int m_copyChoice = 0; // 0: always copy, 1: only when required
    int m_offset = 0;
    int m_pixelOffset = 0;
};

// "View": a node of the tree only, with no window.
class ZANCoreOptionsViewEditControl : public ZANOptionsEditControl
{
public:
    explicit ZANCoreOptionsViewEditControl(MJAutoInterface2<ZANCoreOptions> options);
    MJString GetEditControlName() const override;
    void GetEditControlBitmap(MJBitmap& bitmap) const override;
    int GetEditControlOrder() const override;
    bool CreateEditControlWindow(MJWnd* parent) override;
    MJWnd* GetEditControlWindow() override;
    void UpdateOptions(MJEditor::MJUpdateHintList& hints) override;
    void UpdateControls() override;
    void ResetControls() override;

private:
    MJAutoInterface2<ZANCoreOptions> m_options;
};

// "View/Grid": the snap grid. The grid size is shown in pixels of 20
// application units; "Snap to pixel" is a base grid of 20 units, else 1.
class ZANCoreOptionsViewGridEditControl : public ZANCoreOptionsPage
{
public:
    explicit ZANCoreOptionsViewGridEditControl(MJAutoInterface2<ZANCoreOptions> options);
    // Keeps what the page does not show (snapping on, grid type, visibility).
    void UpdateOptions(MJEditor::MJUpdateHintList& hints) override;

protected:
    void OnInitPage() override;
    void DoDataExchange(MJDataExchange& exchange) override;
    // The set's grid settings (reset: the grid's defaults).
    void Show(const ZANCoreOptions& options) override;

private:
    int m_gridSize = 0;
    MJColour m_colour = 0;
    int m_rotation = 0;
    int m_skew = 0;
    int m_individual = 0;
    int m_snapToPixel = 0;
};

// "View/Handle Styles": the styles of the resize, rotate and skew handles.
class ZANCoreOptionsViewHandleEditControl
    : public ZANCoreOptionsStylesPage<MJVEHandleStyle, ZANCoreOptions::ms_total_handle_types>
{
public:
    explicit ZANCoreOptionsViewHandleEditControl(MJAutoInterface2<ZANCoreOptions> options);

protected:
    void OnInitPage() override;
    void DoDataExchange(MJDataExchange& exchange) override;
    MJVEHandleStyle GetSetStyle(const ZANCoreOptions& options, int index) const override;
    void SetSetStyle(ZANCoreOptions& options, int index,
                     const MJVEHandleStyle& style) const override;
    void ShowStyle(const MJVEHandleStyle& style) override;
    void KeepStyle(MJVEHandleStyle& style) const override;
    void GetUsedColours(int drawStyle, bool& colour1, bool& colour2) const override;

private:
    int m_shape = 0;
    int m_drawStyle = 0;
    int m_size = 0;
    int m_thickness = 0;
    int m_offset = 0;
};

// "View/Options": how transformations are shown, and the selection's ghost.
class ZANCoreOptionsViewOptionsEditControl : public ZANCoreOptionsPage
{
public:
    explicit ZANCoreOptionsViewOptionsEditControl(MJAutoInterface2<ZANCoreOptions> options);
    void UpdateOptions(MJEditor::MJUpdateHintList& hints) override;

protected:
    void OnInitPage() override;
    void DoDataExchange(MJDataExchange& exchange) override;
    void Show(const ZANCoreOptions& options) override;

private:
    int m_style = 0;
    int m_ghost = 0;
};

// "View/Outline Styles": the outlines drawn round objects and items.
class ZANCoreOptionsViewOutlineEditControl
    : public ZANCoreOptionsStylesPage<MJVEBorderStyle, ZANCoreOptions::ms_total_outline_types>
{
public:
    explicit ZANCoreOptionsViewOutlineEditControl(MJAutoInterface2<ZANCoreOptions> options);

protected:
    void OnInitPage() override;
    void DoDataExchange(MJDataExchange& exchange) override;
    MJVEBorderStyle GetSetStyle(const ZANCoreOptions& options, int index) const override;
    void SetSetStyle(ZANCoreOptions& options, int index,
                     const MJVEBorderStyle& style) const override;
    void ShowStyle(const MJVEBorderStyle& style) override;
    void KeepStyle(MJVEBorderStyle& style) const override;
    void GetUsedColours(int drawStyle, bool& colour1, bool& colour2) const override;

private:
    int m_style = 0;
    int m_thickness = 0;
};
