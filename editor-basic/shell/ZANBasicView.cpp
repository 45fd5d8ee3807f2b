#include "editor-basic/shell/ZANBasicView.h"

#include <string>

#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSDesktop.h"
#include "platform/os/MJOSError.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
constexpr const char* ms_view_class = "ZANBasicView";
constexpr int IdUndo = 30;
constexpr int IdRedo = 31;
} // namespace

const ZANBasicView::MapEntry ZANBasicView::ms_event_map[] = {
    {MJUIStandardElementSource::ms_guid, IdUndo, MJUIEventNotification::EventCommand,
     &ZANBasicView::OnUndoCommand},
    {MJUIStandardElementSource::ms_guid, IdUndo, MJUIEventNotification::EventUpdate,
     &ZANBasicView::OnUndoUpdate},
    {MJUIStandardElementSource::ms_guid, IdRedo, MJUIEventNotification::EventCommand,
     &ZANBasicView::OnRedoCommand},
    {MJUIStandardElementSource::ms_guid, IdRedo, MJUIEventNotification::EventUpdate,
     &ZANBasicView::OnRedoUpdate},
};
const int ZANBasicView::ms_event_map_total = static_cast<int>(std::size(ms_event_map));

ZANBasicView::ZANBasicView(ZANBasicMainFrame* frame)
    : m_frame(frame), m_file(std::make_unique<ZANFile>())
{
}

ZANBasicView::~ZANBasicView()
{
    // The window goes before the file it shows.
    if (IsWindow())
        DestroyWindow();
    if (m_frame != nullptr)
        m_frame->OnFileClosing(m_file.get());
}

void ZANBasicView::RunLastPublished()
{
    const std::string path = static_cast<const char*>(m_file->GetPublishOptions().PublishPath);
    if (!path.empty() && MJOSDesktop::Open(path))
        return;
    MJString format;
    format.LoadStringA(&ZANGetBasicModule(), ZANBasicStringRunFailed);
    std::string text = static_cast<const char*>(format);
    // The path and the reason go in as text: either may hold "%".
    for (const std::string& part :
         {path, path.empty() ? std::string("the file has not been published")
                             : MJOSError::GetLastErrorText()})
    {
        const size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, part);
    }
    MJDialogService::MessageBox(this, text, "ZAN Editor", MJMB::OK | MJMB::IconExclamation);
}

bool ZANBasicView::CreateViewWindow(MJWnd* parent)
{
    if (parent == nullptr)
        return false;
    if (MJWindowManager::FindClass(ms_view_class) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = ms_view_class;
        MJWindowManager::RegisterClass(windowClass);
    }
    return CreateEx(0, ms_view_class, "", MJWS::Child | MJWS::Visible | MJWS::ClipChildren,
                    parent->GetClientRect(), parent);
}

bool ZANBasicView::ProcessUINotification(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

void ZANBasicView::OnPaint()
{
    MJPaintDC dc(*this);
    dc.FillSolidRect(GetClientRect(), MJGetSysColour(MJSysColour::Window));
}

bool ZANBasicView::OnEraseBkgnd(MJDC&)
{
    // OnPaint fills the whole client area.
    return true;
}

void ZANBasicView::OnUndoCommand(MJUIElement*)
{
    ZANUndoList& undo = m_file->GetUndoList();
    const int index = undo.GetCurrentCommandIndex();
    if (index <= 0)
        return;
    const int sequence = undo.GetCommandSequenceNumber(index - 1);
    if (sequence != 0 && m_frame != nullptr)
        m_frame->UndoSequenceNumber(sequence);
    else
        undo.UndoCommand();
}

void ZANBasicView::OnUndoUpdate(MJUIElement* element)
{
    element->Enable(m_file->GetUndoList().GetCurrentCommandIndex() > 0);
}

void ZANBasicView::OnRedoCommand(MJUIElement*)
{
    ZANUndoList& undo = m_file->GetUndoList();
    const int index = undo.GetCurrentCommandIndex();
    if (index >= undo.GetTotalCommands())
        return;
    const int sequence = undo.GetCommandSequenceNumber(index);
    if (sequence != 0 && m_frame != nullptr)
        m_frame->RedoSequenceNumber(sequence);
    else
        undo.RedoCommand();
}

void ZANBasicView::OnRedoUpdate(MJUIElement* element)
{
    const ZANUndoList& undo = m_file->GetUndoList();
    element->Enable(undo.GetCurrentCommandIndex() < undo.GetTotalCommands());
}
