#pragma once
// The tip of the day: a small modal dialog with one tip from a short list
// and an OK button. Each showing in a process gives the next tip.

#include <string>

#include "platform/gui/MJDialog.h"

class MJTipOfTheDay : public MJDialogWnd
{
public:
    explicit MJTipOfTheDay(MJWnd* parent = nullptr);
    ~MJTipOfTheDay() override;

    // Shows the dialog whatever the user chose about tips at start-up; its
    // result (MJDialog::IdOK, or -1 when it could not be made).
    int DoModalForce();

    // The tip this dialog shows.
    const std::string& GetTipText() const { return m_tip; }
    static int GetTotalTips();
    static std::string GetTip(int index);
    // The tip the next dialog takes (tests start from a known one).
    static void SetNextTip(int index);

    // The control ids of the template.
    static constexpr unsigned TemplateId = 100;
    static constexpr unsigned TitleId = 1000;
    static constexpr unsigned TipId = 1001;

protected:
    bool OnInitDialog() override;

private:
    std::string m_tip;
};
