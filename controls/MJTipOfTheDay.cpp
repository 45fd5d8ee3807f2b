/*
 * Builds a modal dialog from a template held in code and fills it with one tip from a fixed list.
 * The constructor picks the tip by advancing a counter shared by all these dialogs in the process,
 * and OnInitDialog writes it once the controls exist. Showing the same object again therefore
 * repeats its tip.
 */
#include "controls/MJTipOfTheDay.h"

#include <atomic>

#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJStaticMessages.h"

namespace
{
// Only what the program really does.
const char* const ms_tips[] = {
    "The Samples menu under Help opens the sample projects\n"
    "installed beside the program.",
    "Contact Tech Support under Help starts an e-mail that already\n"
    "describes your machine: add your question and send it.",
    "The File menu keeps a list of the files you opened recently.",
};
constexpr int ms_totalTips = static_cast<int>(sizeof(ms_tips) / sizeof(ms_tips[0]));

std::atomic<int> g_nextTip{0};

const MJDialogResource ms_template = {
    MJTipOfTheDay::TemplateId,
    "Tip of the Day",
    MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame | MJDS::SetFont | MJDS::Center,
    0,
    0,
    236,
    84,
    "MS Sans Serif",
    8,
    {
        {"Static", "Did you know...", MJTipOfTheDay::TitleId, MJWS::Visible | MJSS::NoPrefix, 10, 8,
         216, 10},
        {"Static", "", 0xFFFF, MJWS::Visible | MJSS::EtchedHorz, 10, 20, 216, 2},
        {"Static", "", MJTipOfTheDay::TipId, MJWS::Visible | MJSS::NoPrefix, 10, 28, 216, 28},
        {"Button", "OK", MJDialog::IdOK,
         MJWS::Visible | MJWS::TabStop | MJWS::Group | MJBS::DefPushButton, 176, 62, 50, 14},
    },
};

// The dialog's own module, with its one template.
const MJOSModule& TipModule()
{
    // Both statics are set up on the first call only, so the template is added once however many
    // dialogs are made.
    static MJOSModule module("MJAControls.TipOfTheDay");
    static const bool added = (MJAddDialogResource(module, ms_template), true);
    (void)added;
    return module;
}
} // namespace

MJTipOfTheDay::MJTipOfTheDay(MJWnd* parent) : MJDialogWnd(TipModule(), TemplateId, parent)
{
    const int index = g_nextTip.fetch_add(1);
    // The counter can be negative, after passing INT_MAX or through SetNextTip, and % keeps the
    // sign: with 3 tips, -1 % 3 is -1, then (-1 + 3) % 3 gives 2.
    m_tip = GetTip(((index % ms_totalTips) + ms_totalTips) % ms_totalTips);
}

MJTipOfTheDay::~MJTipOfTheDay() = default;

int MJTipOfTheDay::DoModalForce()
{
    // The template's Static and Button controls need their classes registered before the dialog is
    // made.
    MJRegisterControlClasses();
    return DoModal();
}

int MJTipOfTheDay::GetTotalTips()
{
    return ms_totalTips;
}

std::string MJTipOfTheDay::GetTip(int index)
{
    return index >= 0 && index < ms_totalTips ? ms_tips[index] : std::string();
}

void MJTipOfTheDay::SetNextTip(int index)
{
    g_nextTip = index;
}

bool MJTipOfTheDay::OnInitDialog()
{
    if (MJWnd* tip = GetDlgItem(TipId))
        tip->SetWindowText(m_tip);
    return MJDialogWnd::OnInitDialog();
}
