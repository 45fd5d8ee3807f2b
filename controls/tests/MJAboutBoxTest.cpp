/*
 * Runs an about box modally and checks its caption, title, details and credits. The box posts
 * itself a message during its setup, and the modal loop delivers it; the check then copies what
 * the controls show into locals and clicks OK. The copies are compared after DoModal returns.
 */
#include "controls/MJAboutBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/MJTextPane.h"
#include "platform/controls/tests/MJControlTestFixture.h"

namespace
{
// Runs a check once the box is up, inside its own modal loop.
class ShownAbout : public MJAboutBox
{
public:
    using MJAboutBox::MJAboutBox;
    std::function<void(ShownAbout&)> m_onShown;

protected:
    bool OnInitDialog() override
    {
        // Posted and not sent, so that it waits for the message loop; sent, it would run the check
        // before the base class has set up the dialog.
        PostMessage(MJMsg::App);
        return MJAboutBox::OnInitDialog();
    }
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::App)
        {
            if (m_onShown)
                m_onShown(*this);
            return 0;
        }
        return MJAboutBox::WindowProc(msg);
    }
};
} // namespace

class MJAboutBoxTest : public MJControlTest
{
};

TEST_F(MJAboutBoxTest, ShowsTitleDetailsAndCredits)
{
    ShownAbout box;
    box.SetTitle("Ondrel 2");
    box.SetCredits("Written by the team\nThanks to everyone");
    box.AddDetail("Ondrel 2", "", MJAboutBox::DetailHeading);
    box.AddDetail("Version", "2.0", MJAboutBox::DetailNormal);
    box.AddDetail("", "", MJAboutBox::DetailNormal);
    std::string caption;
    std::string title;
    std::string version;
    int creditLines = 0;
    int versionTop = 0;
    int headingTop = 0;
    box.m_onShown = [&](ShownAbout& shown)
    {
        caption = shown.GetWindowText();
        title = shown.GetDlgItem(MJAboutBox::TitleId)->GetWindowText();
        // Ids go two to a detail, label then value: the second detail has its label at + 2 and its
        // value at + 3.
        version = shown.GetDlgItem(MJAboutBox::FirstDetailId + 3)->GetWindowText();
        headingTop = shown.GetDlgItem(MJAboutBox::FirstDetailId)->GetWindowRect().top;
        versionTop = shown.GetDlgItem(MJAboutBox::FirstDetailId + 2)->GetWindowRect().top;
        // A missing pane leaves creditLines at 0, and the last expectation fails.
        if (auto* pane = static_cast<MJTextPane*>(shown.GetDlgItem(MJAboutBox::CreditsId)))
            creditLines = pane->GetLineCount();
        // Ends the modal loop, without which DoModal would not return.
        EXPECT_TRUE(MJClickControl(shown, MJDialog::IdOK));
    };
    EXPECT_EQ(box.DoModal(), MJDialog::IdOK);
    EXPECT_EQ(caption, "About Ondrel 2");
    EXPECT_EQ(title, "Ondrel 2");
    EXPECT_EQ(version, "2.0");
    EXPECT_GT(versionTop, headingTop);
    EXPECT_EQ(creditLines, 2);
}
