#pragma once
// The options page "Timeline": the colours of the timeline view. A list of
// the seventeen colour roles, the colour well of the chosen role and the
// kind of colour it is, a colour of its own or one of the desktop's colours.
// The page edits a copy of the colours; only Apply stores them into the
// basic options. A colour picked in the colour selector makes the role a
// colour of its own.

#include <memory>

#include "MJUTIL/MJAutoInterface2.h"
#include "controls/MJDialogHelper.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-core/host/MJWindowsColour.h"
#include "editor-core/options/ZANOptionsEditControl.h"

class MJDialogWnd;

class ZANBasicOptionsTimelineEditControl : public ZANOptionsEditControl, public MJDialogHelper
{
public:
    // The page's template and controls, in the plug-in's module.
    static constexpr unsigned ms_template_id = 138;
    static constexpr unsigned ms_role_list_id = 1031;
    static constexpr unsigned ms_colour_type_id = 1018;
    static constexpr unsigned ms_colour_id = 1038;
    static constexpr unsigned ms_bitmap_id = 1009;
    // No role shown yet.
    static constexpr int ms_no_role = ZANBasicOptions::ms_total_timeline_colours;

    explicit ZANBasicOptionsTimelineEditControl(MJAutoInterface2<ZANBasicOptions> options);
    ZANBasicOptionsTimelineEditControl(const ZANBasicOptionsTimelineEditControl&) = delete;
    ZANBasicOptionsTimelineEditControl&
    operator=(const ZANBasicOptionsTimelineEditControl&) = delete;
    ~ZANBasicOptionsTimelineEditControl() override;

    // "Timeline", sorted at 150 among its siblings.
    MJString GetEditControlName() const override;
    void GetEditControlBitmap(MJBitmap& bitmap) const override;
    int GetEditControlOrder() const override;
    bool CreateEditControlWindow(MJWnd* parent) override;
    MJWnd* GetEditControlWindow() override;
    // Keeps the edit of the role shown, then stores every colour.
    void UpdateOptions(MJEditor::MJUpdateHintList& hints) override;
    // The options' colours, the role chosen in the list shown.
    void UpdateControls() override;
    // The default colours; the options change only with the next Apply.
    void ResetControls() override;

    // The page's copy of a colour.
    const MJWindowsColour& GetWorkingColour(int role) const { return m_colours[role]; }
    int GetCurrentRole() const { return m_currentRole; }

private:
    class PageWnd;
    friend class PageWnd;

    void OnInitPage();
    bool OnPageCommand(unsigned id, unsigned code);
    // Keeps the edit of the role shown, then shows the role chosen in the list.
    void ShowSelection();
    // The role shown becomes the well's colour, of the kind the combo box
    // names (its own colour when none is chosen).
    void StoreEdit();
    void ShowColour(unsigned long colour);
    // The type combo shows the role's own colour.
    void SelectCustomType();

    MJAutoInterface2<ZANBasicOptions> m_options;
    MJWindowsColour m_colours[ZANBasicOptions::ms_total_timeline_colours];
    int m_currentRole = ms_no_role;
    std::unique_ptr<MJDialogWnd> m_dialog;
};
