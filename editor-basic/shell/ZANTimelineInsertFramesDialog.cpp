/*
 * Asks how many frames to insert and where, then inserts them into the timeline as one undoable
 * command. The dialog's layout is built in code and registered before the first dialog is
 * constructed. On opening, the choice of position is set from the frame selection; on OK the input
 * is checked, the dialog is closed, and the position is turned into a frame index. The number
 * stays in its edit box until then, while the position travels through the data exchange into a
 * member.
 */
#include "editor-basic/shell/ZANTimelineInsertFramesDialog.h"

#include <algorithm>

#include "basic/MJCommand.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJDataExchange.h"

namespace
{
// The work sits in the initialiser of a static local, so it runs on the first call and later calls
// do nothing. Every constructor can therefore call it.
void RegisterTemplate()
{
    static const bool registered = []
    {
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        using D = ZANTimelineInsertFramesDialog;
        MJDialogResource resource = {
            D::TemplateId,
            "Insert Frames",
            MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame | MJDS::SetFont |
                MJDS::Center,
            0,
            0,
            172,
            119,
            "MS Sans Serif",
            8,
        };
        auto& c = resource.controls;
        // Wider than the text needs in the classic font: the program's
        // default font is wider, and the label must not be cut off.
        c.push_back({"Static", "&Number of Frames to  Insert:", 0, Shown, 7, 7, 120, 8});
        c.push_back({MJIntegerEditBox::ClassName, "", D::NumberId,
                     Tab | MJWS::Border | MJES::Number | MJES::AutoHScroll, 7, 16, 40, 14});
        c.push_back(
            {"Button", "Position to Insert Frames", 0, Shown | MJBS::GroupBox, 7, 36, 158, 58});
        // The group style on this button starts the radio group, and the one on OK ends it. The
        // three buttons must stay together in this order, since the exchange addresses them as a
        // group through BeforeId.
        c.push_back({"Button", "&Before the selected frame", D::BeforeId,
                     Tab | MJWS::Group | MJBS::AutoRadioButton, 15, 49, 97, 10});
        c.push_back({"Button", "&After the selected frame", D::AfterId,
                     Shown | MJBS::AutoRadioButton, 15, 63, 91, 10});
        c.push_back({"Button", "At the &end of the timeline", D::AtEndId,
                     Shown | MJBS::AutoRadioButton, 15, 77, 94, 10});
        c.push_back({"Button", "OK", MJDialog::IdOK, Tab | MJWS::Group | MJBS::DefPushButton, 59,
                     98, 50, 14});
        c.push_back(
            {"Button", "Cancel", MJDialog::IdCancel, Tab | MJBS::PushButton, 115, 98, 50, 14});
        MJAddDialogResource(ZANGetBasicModule(), resource);
        return true;
    }();
    (void)registered;
}
} // namespace

// The comma expression registers the template first and then yields the module, because the base
// class is given the template's id before the constructor's body runs.
ZANTimelineInsertFramesDialog::ZANTimelineInsertFramesDialog(ZANTimeline* timeline, MJWnd* parent)
    : MJDialogWnd((RegisterTemplate(), ZANGetBasicModule()), TemplateId, parent),
      m_timeline(timeline)
{
    MJRegisterControlClasses();
    MJIntegerEditBox::RegisterControlClass();
}

ZANTimelineInsertFramesDialog::~ZANTimelineInsertFramesDialog() = default;

MJIntegerEditBox* ZANTimelineInsertFramesDialog::NumberBox() const
{
    return dynamic_cast<MJIntegerEditBox*>(GetDlgItem(NumberId));
}

// Turns the choice into the index of the first new frame. With frames 3 to 5 selected in a
// timeline of 40, before gives 3, after gives 6 and the end gives 40. A negative minimum is raised
// to 0.
int ZANTimelineInsertFramesDialog::GetInsertIndex(const ZANTimeline& timeline, int position)
{
    const ZANFrameSelection& frames = timeline.GetFrameSelection();
    switch (position)
    {
    case PositionAfter:
        return frames.GetMaxFrameIndex() + 1;
    case PositionAtEnd:
        return timeline.GetTotalFrames();
    default:
        return std::max(frames.GetMinFrameIndex(), 0);
    }
}

bool ZANTimelineInsertFramesDialog::OnInitDialog()
{
    MJDialogWnd::OnInitDialog();
    if (MJIntegerEditBox* box = NumberBox())
    {
        box->CreateSpinButton(MinimumFrames, MaximumFrames, false);
        box->SetValue(5, true);
    }
    m_position = PositionBefore;
    if (m_timeline == nullptr || m_timeline->GetFrameSelection().IsEmpty())
    {
        // Before and after mean nothing without selected frames, so both are disabled and the end
        // of the timeline is chosen instead.
        for (unsigned id : {BeforeId, AfterId})
            if (MJWnd* radio = GetDlgItem(id))
                radio->EnableWindow(false);
        m_position = PositionAtEnd;
    }
    // Must come after the position is settled, as this call sets the radio buttons from it.
    UpdateData(false);
    return true;
}

void ZANTimelineInsertFramesDialog::DoDataExchange(MJDataExchange& exchange)
{
    exchange.Radio(BeforeId, m_position);
    // The box shows its own number; a count outside its range is refused.
    if (exchange.IsSaving())
    {
        // Serves the range check alone and is then dropped; OnOK reads the number from the box
        // itself.
        int count = 0;
        exchange.Integer(NumberId, count, MinimumFrames, MaximumFrames);
    }
}

void ZANTimelineInsertFramesDialog::OnOK()
{
    // Refused input leaves the dialog open and the timeline untouched.
    if (!UpdateData(true))
        return;
    // Read before EndDialog, while the box is still there to ask. Without a box the count is 0 and
    // no frames are inserted.
    const int count = NumberBox() != nullptr ? NumberBox()->GetValue() : 0;
    EndDialog(static_cast<int>(MJDialog::IdOK));
    if (m_timeline == nullptr || m_timeline->GetFile() == nullptr)
        return;
    const int index = GetInsertIndex(*m_timeline, m_position);
    ZANUndoList& undo = m_timeline->GetFile()->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Insert frames");
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    // Recorded also when nothing was inserted.
    if (count > 0)
        m_timeline->InsertFrames(count, index, command);
    undo.CommitCommand(command);
}
