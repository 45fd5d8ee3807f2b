#pragma once
// The program's About box: its title in large type, rows of details (a
// label and a value; a heading row shows its label in bold), the credits in
// a scrolling pane, and OK. The caption reads "About <title>".

#include <memory>
#include <string>
#include <vector>

#include "MJUTIL/MJString.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJDialog.h"

class MJAboutBox : public MJDialogWnd
{
public:
    // A row's style.
    static constexpr int DetailNormal = 0;
    static constexpr int DetailHeading = 1;

    struct Detail
    {
        MJString label;
        MJString value;
        int style = DetailNormal;
    };

    explicit MJAboutBox(MJWnd* parent = nullptr);
    ~MJAboutBox() override;

    void SetTitle(const MJString& title) { m_title = title; }
    const MJString& GetTitle() const { return m_title; }
    void AddDetail(const MJString& label, const MJString& value, int style);
    const std::vector<Detail>& GetDetails() const { return m_details; }
    void SetCredits(const MJString& credits) { m_credits = credits; }
    const MJString& GetCredits() const { return m_credits; }

    // The ids of the template's controls; detail rows take ids from FirstDetailId
    // on, label then value.
    static constexpr unsigned TemplateId = 1;
    static constexpr unsigned TitleId = 1000;
    static constexpr unsigned CreditsId = 1001;
    static constexpr unsigned FirstDetailId = 1100;

protected:
    bool OnInitDialog() override;

private:
    MJString m_title;
    MJString m_credits;
    std::vector<Detail> m_details;
    std::vector<std::unique_ptr<MJWnd>> m_rows;
    std::unique_ptr<MJWnd> m_creditsPane;
    MJFont m_bold;
};
