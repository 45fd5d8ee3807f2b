/*
 * Shows the machine information list in a dialog with an OK button. The constructor hands the base
 * class a module that holds the template; OnInitDialog then fills m_info and has it make its list
 * view as a child of the dialog.
 */
#include "controls/MJMachineInfoDialog.h"

#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"

namespace
{
// The list is made by the dialog (it is not a template control): it takes
// this rectangle, in dialog units.
constexpr int ms_listLeft = 7;
constexpr int ms_listTop = 7;
// 7 + 246 + 7 makes the template's width of 260, and the list ends at 7 + 84 = 91, 7 units above
// the button at 98.
constexpr int ms_listWidth = 246;
constexpr int ms_listHeight = 84;

const MJDialogResource ms_template = {
    MJMachineInfoDialog::TemplateId,
    "Machine Information",
    MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame | MJDS::SetFont | MJDS::Center,
    0,
    0,
    260,
    118,
    "MS Sans Serif",
    8,
    {
        {"Button", "OK", MJDialog::IdOK,
         MJWS::Visible | MJWS::TabStop | MJWS::Group | MJBS::DefPushButton, 203, 98, 50, 14},
    },
};

const MJOSModule& MachineInfoModule()
{
    static MJOSModule module("MJAControls.MachineInfo");
    // A static initialiser runs once, so the template is added on the first call only, however
    // many dialogs are made.
    static const bool added = (MJAddDialogResource(module, ms_template), true);
    (void)added;
    return module;
}
} // namespace

MJMachineInfoDialog::MJMachineInfoDialog(MJWnd* parent)
    : MJDialogWnd(MachineInfoModule(), TemplateId, parent)
{
    MJRegisterControlClasses();
    m_info.Init(false, false, false);
}

MJMachineInfoDialog::~MJMachineInfoDialog() = default;

bool MJMachineInfoDialog::OnInitDialog()
{
    MJDrawRect rect(ms_listLeft, ms_listTop, ms_listLeft + ms_listWidth,
                    ms_listTop + ms_listHeight);
    MapDialogRect(rect);
    // Filled first, so that Create shows these lines and does not gather them itself.
    m_info.Fill(-1);
    if (!m_info.Create(this, rect, ListId))
    {
        EndDialog(-1);
        return false;
    }
    return MJDialogWnd::OnInitDialog();
}
