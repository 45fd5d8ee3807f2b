#pragma once
// The machine information dialog: a small modal dialog showing the machine
// information list (the system, kernel, processor and memory) and an OK
// button.

#include <optional>

#include "controls/MJInfoListCtrl.h"
#include "platform/gui/MJDialog.h"

class MJMachineInfoDialog : public MJDialogWnd
{
public:
    explicit MJMachineInfoDialog(MJWnd* parent = nullptr);
    ~MJMachineInfoDialog() override;

    // The description the list shows in place of this machine's.
    void SetMachine(std::optional<MJMachineDescription> machine) { m_info.SetMachine(machine); }
    MJInfoListCtrl& GetInfoList() { return m_info; }

    // The control ids of the template, and the list's.
    static constexpr unsigned TemplateId = 100;
    static constexpr unsigned ListId = 1000;

protected:
    bool OnInitDialog() override;

private:
    MJInfoListCtrl m_info;
};
