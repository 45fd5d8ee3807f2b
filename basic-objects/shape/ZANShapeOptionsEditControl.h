#pragma once
// The options page "View/Shape Handle Styles": the four handle styles of the
// shape editor's points (shape, draw style, size, thickness and two
// colours), the colour of the control points' stems and whether every
// control point shows. Edits to one handle style are kept while another is
// shown; Apply copies them all into the "Shape Options".

#include <array>
#include <memory>

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "controls/MJDialogHelper.h"
#include "editor-core/base/MJVEHandleStyle.h"
#include "editor-core/options/ZANOptionsEditControl.h"

class MJDialogWnd;

class ZANShapeOptionsEditControl : public ZANOptionsEditControl, public MJDialogHelper
{
public:
    static constexpr unsigned ms_template_id = 138;
    static constexpr unsigned IdStyleFor = 1035;
    static constexpr unsigned IdShape = 1015;
    static constexpr unsigned IdStyle = 1020;
    static constexpr unsigned IdSize = 1019;
    static constexpr unsigned IdThickness = 1016;
    static constexpr unsigned IdColour1 = 1017;
    static constexpr unsigned IdColour2 = 1018;
    static constexpr unsigned IdColour1Label = 1023;
    static constexpr unsigned IdColour2Label = 1024;
    static constexpr unsigned IdStemColour = 1021;
    static constexpr unsigned IdShowAll = 2028;
    static constexpr int ms_order = 220;
    // The handle style shown while none is.
    static constexpr int ms_none_shown = ZANShapeOptions::ms_total_handle_types;

    explicit ZANShapeOptionsEditControl(MJAutoInterface2<ZANShapeOptions> options);
    ZANShapeOptionsEditControl(const ZANShapeOptionsEditControl&) = delete;
    ZANShapeOptionsEditControl& operator=(const ZANShapeOptionsEditControl&) = delete;
    ~ZANShapeOptionsEditControl() override;

    MJString GetEditControlName() const override;
    void GetEditControlBitmap(MJBitmap& bitmap) const override;
    int GetEditControlOrder() const override;
    bool CreateEditControlWindow(MJWnd* parent) override;
    MJWnd* GetEditControlWindow() override;
    // The shown style's controls into its working copy, the four copies,
    // the stem colour and the flag into the option set.
    void UpdateOptions(MJEditor::MJUpdateHintList& hints) override;
    void UpdateControls() override;
    void ResetControls() override;

    // The list's selection changed: the shown style's controls are kept,
    // and the selected one is shown.
    void ShowSelection();
    // The colour selectors enabled by the draw style chosen.
    void EnableColours();
    // How many colours a draw style uses (0, 1 or 2).
    static int ColoursUsed(std::uint32_t drawStyle);
    const MJVEHandleStyle& GetWorkingStyle(int index) const
    {
        return m_styles[static_cast<std::size_t>(index)];
    }

private:
    class PageWnd;

    void Load(ZANShapeOptions& options);
    void StoreShown();

    MJAutoInterface2<ZANShapeOptions> m_options;
    std::array<MJVEHandleStyle, ZANShapeOptions::ms_total_handle_types> m_styles;
    int m_shown = ms_none_shown;
    std::unique_ptr<MJDialogWnd> m_dialog;
};
