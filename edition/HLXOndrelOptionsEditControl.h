#pragma once
// The options page "Organiser": four check boxes, where a selected action is
// shown and whether the movies and galleries open at the last close open
// again at the next start. Apply copies the boxes into the option set; the
// set's other values belong to the Organiser and the galleries.

#include <memory>

#include "MJUTIL/MJAutoInterface2.h"
#include "controls/MJDialogHelper.h"
#include "edition/HLXOptions.h"
#include "editor-core/options/ZANOptionsEditControl.h"

class MJDialogWnd;

class HLXOndrelOptionsEditControl : public ZANOptionsEditControl, public MJDialogHelper
{
public:
    // The page's template and check boxes, in the edition's module.
    static constexpr unsigned ms_template_id = 138;
    static constexpr unsigned ms_actions_main_view_id = 12000;
    static constexpr unsigned ms_actions_action_view_id = 12001;
    static constexpr unsigned ms_load_previous_movies_id = 12002;
    static constexpr unsigned ms_load_previous_galleries_id = 12003;
    // Where the page sorts among the options dialog's pages.
    static constexpr int ms_order = 350;

    explicit HLXOndrelOptionsEditControl(MJAutoInterface2<HLXOptions> options);
    HLXOndrelOptionsEditControl(const HLXOndrelOptionsEditControl&) = delete;
    HLXOndrelOptionsEditControl& operator=(const HLXOndrelOptionsEditControl&) = delete;
    ~HLXOndrelOptionsEditControl() override;

    MJString GetEditControlName() const override;
    void GetEditControlBitmap(MJBitmap& bitmap) const override;
    int GetEditControlOrder() const override;
    bool CreateEditControlWindow(MJWnd* parent) override;
    MJWnd* GetEditControlWindow() override;
    // The four boxes into the four options.
    void UpdateOptions(MJEditor::MJUpdateHintList& hints) override;
    // The four options into the boxes.
    void UpdateControls() override;
    // The defaults into the boxes; the options change only with the next apply.
    void ResetControls() override;

private:
    class PageWnd;

    void ShowChecks(const HLXOptions& options);
    bool IsChecked(unsigned id) const;

    MJAutoInterface2<HLXOptions> m_options;
    std::unique_ptr<MJDialogWnd> m_dialog;
};
