/*
 * Lets the user edit the label of one frame. The text passes from the frame into m_label, through
 * UpdateData to the edit box, and back the same way on OK. OK first compares it with the labels of
 * the timeline's other frames, and then sets it under one undoable command. The dialog's template
 * must be registered before the base class is constructed, which the constructor's initialiser
 * takes care of.
 */
#include "editor-basic/shell/ZANFrameLabelDialog.h"

#include "basic/MJCommand.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialogService.h"

#include <string>

namespace
{
// The static initialiser runs once, so opening the dialog again adds no second template.
void RegisterTemplate()
{
    static const bool registered = []
    {
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        using D = ZANFrameLabelDialog;
        MJDialogResource resource = {
            D::TemplateId,
            "Frame Label",
            MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame | MJDS::SetFont |
                MJDS::Center,
            0,
            0,
            186,
            58,
            "MS Sans Serif",
            8,
        };
        auto& c = resource.controls;
        c.push_back({"Static", "Frame Label:", 0, MJWS::Visible, 7, 7, 42, 8});
        c.push_back(
            {"Edit", "", D::LabelId, Tab | MJWS::Border | MJES::AutoHScroll, 7, 16, 172, 14});
        c.push_back({"Button", "OK", MJDialog::IdOK, Tab | MJBS::DefPushButton, 72, 37, 50, 14});
        c.push_back(
            {"Button", "Cancel", MJDialog::IdCancel, Tab | MJBS::PushButton, 129, 37, 50, 14});
        MJAddDialogResource(ZANGetBasicModule(), resource);
        return true;
    }();
    (void)registered;
}
} // namespace

// The comma operator registers the template first and then yields the module for the base class.
ZANFrameLabelDialog::ZANFrameLabelDialog(MJAutoInterface2<ZANFrame> frame, MJWnd* parent)
    : MJDialogWnd((RegisterTemplate(), ZANGetBasicModule()), TemplateId, parent),
      m_frame(std::move(frame))
{
    MJRegisterControlClasses();
}

ZANFrameLabelDialog::~ZANFrameLabelDialog() = default;

bool ZANFrameLabelDialog::OnInitDialog()
{
    MJDialogWnd::OnInitDialog();
    // m_label is filled before UpdateData(false), which carries it to the edit box. A dialog
    // without a frame shows an empty text.
    m_label = m_frame ? static_cast<const char*>(m_frame->GetLabel()) : "";
    UpdateData(false);
    return true;
}

void ZANFrameLabelDialog::DoDataExchange(MJDataExchange& exchange)
{
    exchange.Text(LabelId, m_label);
}

void ZANFrameLabelDialog::OnOK()
{
    UpdateData(true);
    ZANTimeline* timeline = m_frame ? m_frame->GetTimeline() : nullptr;
    // Two frames of one timeline with one label leave the player unable to
    // tell them apart: the dialog stays open for another text.
    if (timeline != nullptr && !m_label.empty())
        for (int f = 0; f < timeline->GetTotalFrames(); ++f)
        {
            MJAutoInterface2<ZANFrame> other = timeline->GetFrame(f);
            // The frame itself is skipped, so OK with the label unchanged is accepted.
            if (other.Get() == m_frame.Get() ||
                m_label != static_cast<const char*>(other->GetLabel()))
                continue;
            MJDialogService::MessageBox(this,
                                        "Frame " + std::to_string(f + 1) +
                                            " of this timeline already has the label \"" + m_label +
                                            "\". Choose another label.",
                                        "Frame Label", MJMB::OK | MJMB::IconExclamation);
            // Focus and a selection from 0 to -1, the whole text, let the next key typed replace
            // the refused label.
            if (MJWnd* edit = GetDlgItem(LabelId))
            {
                edit->SetFocus();
                edit->SendMessage(MJEM::SetSel, 0, -1);
            }
            return;
        }
    // A frame without a timeline or project has no undo list to record in: the dialog then closes
    // and sets nothing.
    if (timeline != nullptr && timeline->GetFile() != nullptr)
    {
        ZANUndoList& undo = timeline->GetFile()->GetUndoList();
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        holder->SetDescription("Set Frame Label");
        MJEditor::MJCommand* command = undo.StartCommand(holder);
        m_frame->SetLabel(m_label.c_str(), command);
        undo.CommitCommand(command);
    }
    MJDialogWnd::OnOK();
}

void ZANFrameLabelDialog::OnCancel()
{
    MJDialogWnd::OnCancel();
}
