/*
 * Turns menu and toolbar commands into edits of one project file and shows that file under a strip
 * of scene tabs. A table ties each command to a handler that runs it and to one that sets its
 * state; the editing handlers work through the file's undo list and scene selection. The tabbed
 * view builds on the plain one: it offers a command to its active page first and falls back on the
 * table. The scene selection is the shared state: commands and tab clicks change it, and its hints
 * return through Update, which refreshes the tabs and shows the matching page. Pages are attached
 * once the window's children exist, and detached when the window goes or a load starts.
 */
#include "editor-basic/shell/ZANBasicView.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "basic/MJReorderMap.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFileLoadingUpdateHint.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANSceneUpdateHint.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSTemp.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
using namespace MJUIStandardCommand;

constexpr const char* ms_view_class = "ZANBasicView";

// The plug-in's string with each "%s" in turn replaced by a part.
std::string FillIn(unsigned id, std::initializer_list<std::string> parts)
{
    // The text comes from this plug-in's own module, so the id must be one of its strings.
    MJString format;
    format.LoadStringA(&ZANGetBasicModule(), id);
    return ZANFillIn(static_cast<const char*>(format), parts);
}

// A project shown by the frame's views. A new one is named with the
// extension the frame opens and saves ("Untitled 2.zan"), so that Save As
// proposes a name that the Open filter and the desktop's file type show.
class ZANBasicViewFile : public ZANFile
{
public:
    // The frame pointer is set in the initialiser list, before the body runs, because
    // GetDefaultFilename reads it while the file is being named again.
    explicit ZANBasicViewFile(ZANBasicMainFrame* frame) : m_frame(frame)
    {
        // The file's own construction named it before this class was there.
        ResetToNewFile(0);
    }

    // The frame's extension may come with or without its dot: ".zan" and "zan" both give
    // "Untitled.zan". An empty extension gives plain "Untitled", with no trailing dot.
    MJString GetDefaultFilename() const override
    {
        if (m_frame == nullptr)
            return ZANFile::GetDefaultFilename();
        std::string extension = static_cast<const char*>(m_frame->GetFileExtension());
        if (!extension.empty() && extension.front() == '.')
            extension.erase(0, 1);
        return extension.empty() ? MJString("Untitled")
                                 : MJString(("Untitled." + extension).c_str());
    }

private:
    ZANBasicMainFrame* m_frame; // not owned; outlives the views
};
} // namespace

// Each command has two rows, one for running it and one for its state. Copy, Duplicate and Preview
// Scene share OnBasicCopySceneUpdate, since each is offered only for exactly one selected scene;
// OnCommandEnable serves the commands that are offered at all times.
const ZANBasicView::MapEntry ZANBasicView::ms_event_map[] = {
    {MJUIStandardElementSource::ms_guid, EditUndo, MJUIEventNotification::EventCommand,
     &ZANBasicView::OnUndoCommand},
    {MJUIStandardElementSource::ms_guid, EditUndo, MJUIEventNotification::EventUpdate,
     &ZANBasicView::OnUndoUpdate},
    {MJUIStandardElementSource::ms_guid, EditRedo, MJUIEventNotification::EventCommand,
     &ZANBasicView::OnRedoCommand},
    {MJUIStandardElementSource::ms_guid, EditRedo, MJUIEventNotification::EventUpdate,
     &ZANBasicView::OnRedoUpdate},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::InsertSceneId,
     MJUIEventNotification::EventCommand, &ZANBasicView::OnBasicInsertSceneCommand},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::InsertSceneId,
     MJUIEventNotification::EventUpdate, &ZANBasicView::OnCommandEnable},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::DeleteSceneId,
     MJUIEventNotification::EventCommand, &ZANBasicView::OnBasicDeleteSceneCommand},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::DeleteSceneId,
     MJUIEventNotification::EventUpdate, &ZANBasicView::OnBasicDeleteSceneUpdate},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::CutId,
     MJUIEventNotification::EventCommand, &ZANBasicView::OnBasicCutSceneCommand},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::CutId,
     MJUIEventNotification::EventUpdate, &ZANBasicView::OnBasicCutSceneUpdate},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::CopyId,
     MJUIEventNotification::EventCommand, &ZANBasicView::OnBasicCopySceneCommand},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::CopyId,
     MJUIEventNotification::EventUpdate, &ZANBasicView::OnBasicCopySceneUpdate},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::PasteId,
     MJUIEventNotification::EventCommand, &ZANBasicView::OnBasicPasteSceneCommand},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::PasteId,
     MJUIEventNotification::EventUpdate, &ZANBasicView::OnBasicPasteSceneUpdate},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::DuplicateId,
     MJUIEventNotification::EventCommand, &ZANBasicView::OnBasicDuplicateSceneCommand},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::DuplicateId,
     MJUIEventNotification::EventUpdate, &ZANBasicView::OnBasicCopySceneUpdate},
    {MJUIStandardElementSource::ms_guid, FilePublish, MJUIEventNotification::EventCommand,
     &ZANBasicView::OnFilePublishCommand},
    {MJUIStandardElementSource::ms_guid, FilePublish, MJUIEventNotification::EventUpdate,
     &ZANBasicView::OnCommandEnable},
    {MJUIStandardElementSource::ms_guid, FilePublishQuick, MJUIEventNotification::EventCommand,
     &ZANBasicView::OnFilePublishQuickCommand},
    {MJUIStandardElementSource::ms_guid, FilePublishQuick, MJUIEventNotification::EventUpdate,
     &ZANBasicView::OnCommandEnable},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::MoviePropertiesId,
     MJUIEventNotification::EventCommand, &ZANBasicView::OnMoviePropertiesCommand},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::MoviePropertiesId,
     MJUIEventNotification::EventUpdate, &ZANBasicView::OnCommandEnable},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::PreviewMovieId,
     MJUIEventNotification::EventCommand, &ZANBasicView::OnBasicPreviewMovieCommand},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::PreviewMovieId,
     MJUIEventNotification::EventUpdate, &ZANBasicView::OnCommandEnable},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::PreviewSceneId,
     MJUIEventNotification::EventCommand, &ZANBasicView::OnBasicPreviewSceneCommand},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::PreviewSceneId,
     MJUIEventNotification::EventUpdate, &ZANBasicView::OnBasicCopySceneUpdate},
};
// Taken from the array itself, so a new row is counted without a change here.
const int ZANBasicView::ms_event_map_total = static_cast<int>(std::size(ms_event_map));

// The frame may be null: the code below tests it before each use. The file is given the parameter
// rather than the member, so the order in which the members are declared does not matter.
ZANBasicView::ZANBasicView(ZANBasicMainFrame* frame)
    : m_frame(frame), m_file(std::make_unique<ZANBasicViewFile>(frame))
{
}

ZANBasicView::~ZANBasicView()
{
    // The window goes before the file it shows.
    if (IsWindow())
        DestroyWindow();
    // The frame is told while m_file still owns the file, so the pointer it receives is valid
    // during the call.
    if (m_frame != nullptr)
        m_frame->OnFileClosing(m_file.get());
}

// Gives the path of the view's own temporary folder, or null if that folder was not created. By
// the time null is returned the user has seen the message, so a caller has only to stop.
const char* ZANBasicView::GetTemporaryFolder()
{
    if (m_temporaryFolder.IsCreated())
        return m_temporaryFolder;
    const std::string text =
        FillIn(ZANBasicStringNoTemporaryFolder, {MJOSTemp::GetTemporaryFolder()});
    MJDialogService::MessageBox(this, text, "ZAN Editor", MJMB::OK | MJMB::IconExclamation);
    return nullptr;
}

bool ZANBasicView::CreateViewWindow(MJWnd* parent)
{
    // A child window cannot exist without a parent, and the parent's client area gives the first
    // size.
    if (parent == nullptr)
        return false;
    // The class is shared by all the views, so only the first one to get here registers it.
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

// The current index counts the commands that are done, so the one to undo is at index - 1 and the
// one to redo at index. With three commands and an index of 2, undo takes command 1 and redo takes
// command 2.
void ZANBasicView::OnUndoCommand(MJUIElement*)
{
    ZANUndoList& undo = m_file->GetUndoList();
    const int index = undo.GetCurrentCommandIndex();
    if (index <= 0)
        return;
    const int sequence = undo.GetCommandSequenceNumber(index - 1);
    // A command with a sequence number is undone through the frame by that number; one with number
    // 0, or any command when there is no frame, is undone in this file's list alone.
    if (sequence != 0 && m_frame != nullptr)
        m_frame->UndoSequenceNumber(sequence);
    else
        undo.UndoCommand();
}

void ZANBasicView::OnUndoUpdate(MJUIElement* element)
{
    const ZANUndoList& undo = m_file->GetUndoList();
    const int index = undo.GetCurrentCommandIndex();
    // The index test has to match the one in OnUndoCommand, and it also guards the description: at
    // index 0 there is no command at -1 to name, so the fixed "cannot undo" text is used.
    element->Enable(index > 0);
    element->SetText(index > 0
                         ? FillIn(ZANBasicStringUndo,
                                  {static_cast<const char*>(undo.GetCommandDescription(index - 1))})
                               .c_str()
                         : FillIn(ZANBasicStringCannotUndo, {}).c_str());
}

void ZANBasicView::OnRedoCommand(MJUIElement*)
{
    ZANUndoList& undo = m_file->GetUndoList();
    const int index = undo.GetCurrentCommandIndex();
    // At the end of the list nothing has been undone, so there is no command at this index to
    // repeat.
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
    const int index = undo.GetCurrentCommandIndex();
    // The description is read only when this holds, because the index may equal the total, one
    // past the last command.
    const bool can = index < undo.GetTotalCommands();
    element->Enable(can);
    element->SetText(can ? FillIn(ZANBasicStringRedo,
                                  {static_cast<const char*>(undo.GetCommandDescription(index))})
                               .c_str()
                         : FillIn(ZANBasicStringCannotRedo, {}).c_str());
}

void ZANBasicView::OnCommandEnable(MJUIElement* element)
{
    element->Enable(true);
}

void ZANBasicView::SelectSceneAlone(ZANScene* scene)
{
    m_file->GetSceneSelection().SetSelection(scene, false, true);
}

// Gives the scene only when exactly one is selected, and null for none or several. The commands
// for a single scene use that null both to grey themselves and to do nothing.
MJAutoInterface2<ZANScene> ZANBasicView::GetSingleSelectedScene()
{
    const ZANFile::SceneSelection& scenes = m_file->GetSceneSelection();
    return scenes.GetTotalItems() == 1 ? scenes.GetItem(0) : MJAutoInterface2<ZANScene>();
}

void ZANBasicView::OnBasicInsertSceneCommand(MJUIElement*)
{
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Insert Scene");
    // The undo list is handed the holder, and the work goes on through the returned pointer until
    // the command is committed or cancelled.
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    MJAutoInterface2<ZANScene> scene(new ZANScene(nullptr));
    MJString name;
    // The number comes from the count alone: with three scenes the new one is "Scene 4". Names
    // already in use are not looked at.
    name.Format("Scene %d", m_file->GetTotalScenes() + 1);
    // No command is passed, because the scene is not in the file yet; the insertion below is the
    // step that is recorded.
    scene->SetSceneName(name, nullptr);
    m_file->InsertScene(scene, m_file->GetTotalScenes(), command);
    undo.CommitCommand(command);
    // Outside the command: selections are not undone.
    SelectSceneAlone(scene.Get());
}

void ZANBasicView::OnBasicDeleteSceneCommand(MJUIElement*)
{
    ZANFile::SceneSelection& selection = m_file->GetSceneSelection();
    const int selected = selection.GetTotalItems();
    // At least one scene always stays.
    if (selected == 0 || selected >= m_file->GetTotalScenes())
        return;
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Delete Scene");
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    // The selection's changes reach the views with the command's hints.
    MJEditor::MJUpdateHintList* outer = selection.GetOuterHintList();
    // While the command runs, the selection writes its hints to the command's list. The former
    // list is kept in "outer" and must be put back before this method ends, or the selection would
    // go on pointing into this command.
    selection.SetOuterHintList(&command->GetUpdateHintList());
    // The scenes are copied out first, so the removal loop does not depend on what removing a
    // scene does to the selection. The copies also hold a reference to each scene until the end.
    std::vector<MJAutoInterface2<ZANScene>> scenes;
    for (int i = 0; i < selected; ++i)
        scenes.push_back(selection.GetItem(i));
    int lowest = m_file->GetTotalScenes();
    for (const MJAutoInterface2<ZANScene>& scene : scenes)
    {
        // Looked up afresh each time, because every removal moves the later scenes down. With
        // scenes 1 and 3 selected out of five, the second is found at index 2 once the first has
        // gone.
        const int index = m_file->FindSceneIndex(scene.Get());
        if (index < 0)
            continue;
        m_file->RemoveScene(index, command);
        lowest = std::min(lowest, index);
    }
    // The scene just before the lowest one removed is shown, or the first if there is none before
    // it. Removing 1 and 3 leaves a lowest index of 1 and shows scene 0.
    const int show = lowest > 0 ? lowest - 1 : 0;
    if (show < m_file->GetTotalScenes())
        SelectSceneAlone(m_file->GetScene(show).Get());
    selection.SetOuterHintList(outer);
    undo.CommitCommand(command);
}

void ZANBasicView::OnBasicDeleteSceneUpdate(MJUIElement* element)
{
    const int selected = m_file->GetSceneSelection().GetTotalItems();
    // The same condition as in OnBasicDeleteSceneCommand: something is selected and at least one
    // scene would remain.
    element->Enable(selected > 0 && m_file->GetTotalScenes() > selected);
}

void ZANBasicView::OnBasicCutSceneCommand(MJUIElement* element)
{
    // The copy has to come first, since the deletion takes the scene out of the file and moves the
    // selection to another one.
    OnBasicCopySceneCommand(element);
    OnBasicDeleteSceneCommand(element);
}

void ZANBasicView::OnBasicCutSceneUpdate(MJUIElement* element)
{
    // Joins the needs of both halves: the deletion must leave a scene behind, and the copy takes
    // exactly one.
    element->Enable(m_file->GetTotalScenes() > 1 && GetSingleSelectedScene());
}

void ZANBasicView::OnBasicCopySceneCommand(MJUIElement*)
{
    MJAutoInterface2<ZANScene> scene = GetSingleSelectedScene();
    if (!scene)
        return;
    // The clipboard takes the source over.
    auto* source = new ZANOleDataSource();
    source->SetSelectionType(ZANOleDataSource::SelectionScenes, false);
    source->AddScene(scene);
    source->SelectionComplete();
    source->SetClipboard();
}

void ZANBasicView::OnBasicCopySceneUpdate(MJUIElement* element)
{
    element->Enable(static_cast<bool>(GetSingleSelectedScene()));
}

// The common end of Paste and Duplicate; the name becomes the description of the undo command.
// Without a single selected scene there is no place to insert at, so nothing happens and no
// command is started.
void ZANBasicView::PasteScenesAfterSelected(ZANOleDataSource& source, const char* name)
{
    MJAutoInterface2<ZANScene> selected = GetSingleSelectedScene();
    if (!selected)
        return;
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(name);
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    ZANPointerMap map(true);
    // One past the selected scene: if scene 2 is selected, the new ones start at index 3.
    const bool pasted =
        source.PasteScenes(m_file.get(), m_file->FindSceneIndex(selected.Get()) + 1, command,
                           ZANCoreOptions::Get()->GetAlwaysCopyObjects(), map);
    // A started command must be ended either way. A paste that fails is cancelled, so it is not
    // committed as a step to undo.
    if (pasted)
        undo.CommitCommand(command);
    else
        undo.CancelCommand(command);
}

void ZANBasicView::OnBasicPasteSceneCommand(MJUIElement*)
{
    MJDataObject clipboard;
    clipboard.AttachClipboard();
    // The source is reached through this lock, so the lock must last until the paste is over.
    // Being declared after the clipboard object, it is also released before it.
    ZANOleDataSource::DataLock lock(&clipboard);
    ZANOleDataSource* source = lock.GetDataSource();
    // The contents are checked again here, since the clipboard may have changed after the
    // command's state was last set.
    if (source == nullptr || source->GetSelectionType() != ZANOleDataSource::SelectionScenes)
    {
        MJMessageBeep(MJBeepSound::Asterisk);
        return;
    }
    PasteScenesAfterSelected(*source, "Paste");
}

void ZANBasicView::OnBasicPasteSceneUpdate(MJUIElement* element)
{
    // Only the kind of data is asked for, which spares fetching the scenes each time the state is
    // updated.
    element->Enable(ZANOleDataSource::GetCurrentClipboardType() ==
                    ZANOleDataSource::SelectionScenes);
}

void ZANBasicView::OnBasicDuplicateSceneCommand(MJUIElement*)
{
    MJAutoInterface2<ZANScene> scene = GetSingleSelectedScene();
    if (!scene)
        return;
    // A source of its own that never goes to the clipboard.
    ZANOleDataSource source;
    // The source is filled in the same order as for Copy: kind, scenes, completion, and only then
    // is it used.
    source.SetSelectionType(ZANOleDataSource::SelectionScenes, false);
    source.AddScene(scene);
    source.SelectionComplete();
    PasteScenesAfterSelected(source, "Duplicate");
}

// Only the page objects are made here; their windows follow in OnCreate. Without an application or
// a component manager both pages stay null, which is why they are tested wherever they are used.
ZANBasicTabbedView::ZANBasicTabbedView(ZANBasicMainFrame* frame) : ZANBasicView(frame)
{
    if (ZANEditorApp* app = ZANGetEditorApp())
        if (MJAutoInterface2<ZANComponentManager> manager = app->GetComponentManager())
        {
            m_timelineFrameView = manager->CreateTimelineFrameView();
            m_objectView = manager->CreateObjectView();
        }
    // The file is observed from the start, even before there is a window; Update allows for that.
    GetFile().AddObserver(this);
}

// Observing stops first, so that no hint reaches a view being taken down. The window is destroyed
// here and not left to the base destructor, because by then a call to OnDestroy would no longer
// reach this class.
ZANBasicTabbedView::~ZANBasicTabbedView()
{
    GetFile().RemoveObserver(this);
    // The pages and the tabs go with the view's window, before the file.
    if (IsWindow())
        DestroyWindow();
    // Does nothing if OnDestroy has already detached the pages.
    DetachChildren();
    m_sceneTabs.reset();
}

int ZANBasicTabbedView::OnCreate(MJCreateParams& params)
{
    if (ZANBasicView::OnCreate(params) == -1)
        return -1;
    ZANFile& file = GetFile();
    if (file.GetTotalScenes() > 0)
        file.GetScene(0)->GetTimeline()->GetFrameSelection().Select(0, 0);
    // Kept in a local until its window exists, so a failed creation leaves m_sceneTabs null and
    // the view's creation fails with -1.
    auto tabs = std::make_unique<ZANSceneTabCtrl>();
    tabs->SetStyle(MJDragTabStyle::EditLabels | MJDragTabStyle::DragTabs);
    if (!tabs->Create(MJWS::Visible | MJWS::ClipSiblings, MJDrawRect(0, 0, 0, 0), this,
                      ms_scene_tabs_id))
        return -1;
    m_sceneTabs = std::move(tabs);
    m_sceneTabs->SetFont(&m_tabFont, false);
    m_sceneTabs->SetTabHeight(ms_tab_height);
    // Only a starting size for the pages; SmoothResize later places them below the tab strip.
    const MJDrawRect client = GetClientRect();
    if (m_timelineFrameView)
    {
        m_timelineFrameView->CreateComponentWindow(client, this, ms_timeline_frame_view_id);
        m_timelineFrameView->SetParentTarget(this);
    }
    if (m_objectView)
    {
        m_objectView->CreateComponentWindow(client, this, ms_object_view_id);
        m_objectView->SetParentTarget(this);
    }
    // Comes last because it fills the tabs and shows a page, which needs the windows made above.
    AttachChildren();
    return 0;
}

void ZANBasicTabbedView::OnDestroy()
{
    ZANBasicView::OnDestroy();
    DetachChildren();
}

void ZANBasicTabbedView::AttachChildren()
{
    ZANFile& file = GetFile();
    // Selected before this view observes the selection, so no hint of this change is awaited; the
    // tabs and the page are brought up to date directly at the end.
    if (file.GetTotalScenes() > 0)
        SelectSceneAlone(file.GetScene(0).Get());
    if (m_timelineFrameView)
    {
        m_timelineFrameView->AttachObserved(&file);
        if (file.GetTotalScenes() > 0)
            m_timelineFrameView->Attach(file.GetScene(0)->GetTimeline());
    }
    if (m_objectView)
        m_objectView->AttachObserved(&file);
    file.GetSceneSelection().AddObserver(this);
    // Set before the tabs are refreshed, because Update ignores tab changes while it is false, and
    // the refresh itself may change the selection.
    m_attached = true;
    RefreshTabs();
    ShowCurrentTab();
}

void ZANBasicTabbedView::DetachChildren()
{
    // Makes a second call harmless: a load, OnDestroy and the destructor may each ask for it.
    if (!m_attached)
        return;
    // Cleared first, so that hints raised while the pages are being released do not refresh the
    // tabs.
    m_attached = false;
    if (m_timelineFrameView)
    {
        m_timelineFrameView->Detach();
        m_timelineFrameView->DetachObserved();
    }
    if (m_objectView)
        m_objectView->DetachObserved();
    GetFile().GetSceneSelection().RemoveObserver(this);
}

// The hints are only gathered in the loop, so a command that sends many of them costs one refresh.
// A change of selection may call for another page; a change to a scene needs only the tabs.
void ZANBasicTabbedView::Update(const MJEditor::MJUpdateHintList& hints)
{
    bool refresh = false;
    bool show = false;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool undo = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, undo);
        if (auto* loading = dynamic_cast<const ZANFileLoadingUpdateHint*>(hint))
        {
            // Hints about the loading of another file do not concern these pages.
            if (loading->GetFile() != &GetFile())
                continue;
            // The pages let go of the file before its contents are replaced. Any other stage
            // attaches them again, provided there is a window to hold them.
            if (loading->GetStage() == ZANFileLoadingUpdateHint::LoadingStarted)
                DetachChildren();
            else if (IsWindow())
                AttachChildren();
        }
        else if (dynamic_cast<const ZANFile::SceneSelection::Hint*>(hint) != nullptr)
            refresh = show = true;
        else if (dynamic_cast<const ZANSceneUpdateHint*>(hint) != nullptr)
            refresh = true;
    }
    // Tested after the loop, since a loading hint in this same list may just have attached or
    // detached the pages.
    if (!m_attached)
        return;
    if (refresh)
        RefreshTabs();
    if (show)
        ShowCurrentTab();
}

// Makes the strip match the file: one tab for each scene in order, then the definitions tab.
// Existing tabs are renamed by position rather than rebuilt. Going from five scenes to three, tabs
// 0 to 2 get the scene names, tab 3 becomes the definitions tab, and the two left over are
// deleted.
void ZANBasicTabbedView::RefreshTabs()
{
    if (!m_sceneTabs || !m_sceneTabs->IsWindow())
        return;
    ZANFile& file = GetFile();
    ZANFile::SceneSelection& selection = file.GetSceneSelection();
    // Only the first selected scene counts. An empty selection stands for the definitions tab.
    const ZANScene* current = selection.GetTotalItems() > 0 ? selection.GetItem(0).Get() : nullptr;
    const int scenes = file.GetTotalScenes();
    bool selected = false;
    for (int i = 0; i < scenes; ++i)
    {
        MJAutoInterface2<ZANScene> scene = file.GetScene(i);
        const std::string name = static_cast<const char*>(scene->GetSceneName());
        if (i < m_sceneTabs->GetTabCount())
            m_sceneTabs->SetTabText(i, name);
        else
            m_sceneTabs->InsertTab(i, name);
        if (scene.Get() == current)
        {
            m_sceneTabs->SetSelectedTab(i);
            selected = true;
        }
    }
    if (scenes < m_sceneTabs->GetTabCount())
        m_sceneTabs->SetTabText(scenes, ms_definitions_text);
    else
        m_sceneTabs->InsertTab(scenes, ms_definitions_text);
    if (current == nullptr)
    {
        m_sceneTabs->SetSelectedTab(scenes);
        selected = true;
    }
    // The extra tabs go last, after the selected tab has been set among those that stay.
    while (m_sceneTabs->GetTabCount() > scenes + 1)
        m_sceneTabs->DeleteTab(scenes + 1);
    // The selected scene is not in the file: its first scene takes over.
    if (!selected && scenes > 0)
    {
        m_sceneTabs->SetSelectedTab(0);
        SelectSceneAlone(file.GetScene(0).Get());
        // Called directly because the caller may be refreshing for a scene change alone, in which
        // case Update would not show the page.
        ShowCurrentTab();
    }
}

// Chooses the page from the selected tab: a scene's tab shows the timeline page on that scene, and
// any other tab shows the object page.
void ZANBasicTabbedView::ShowCurrentTab()
{
    if (!m_sceneTabs || !m_sceneTabs->IsWindow())
        return;
    ZANFile& file = GetFile();
    const int tab = m_sceneTabs->GetSelectedTab();
    auto show = [](IMJUIWindowedComponent* page, bool shown)
    {
        // A page may be missing, or its window not made or already gone, and is then passed over.
        if (page != nullptr && page->GetWindow() != nullptr && page->GetWindow()->IsWindow())
            page->GetWindow()->ShowWindow(shown ? MJShow::Show : MJShow::Hide);
    };
    if (tab >= 0 && tab < file.GetTotalScenes())
    {
        ZANTimeline* timeline = file.GetScene(tab)->GetTimeline();
        // Attached only when the timeline differs, so showing the same scene again leaves the page
        // as it is.
        if (m_timelineFrameView && m_timelineFrameView->GetTimeline() != timeline)
            m_timelineFrameView->Attach(timeline);
        show(m_timelineFrameView.Get(), true);
        show(m_objectView.Get(), false);
        // Must follow the page shown, because ProcessUINotification offers commands to the active
        // child first.
        if (m_timelineFrameView)
            SetChildTargetState(m_timelineFrameView.Get(), TargetActive);
    }
    else
    {
        show(m_timelineFrameView.Get(), false);
        show(m_objectView.Get(), true);
        if (m_objectView)
            SetChildTargetState(m_objectView.Get(), TargetActive);
    }
}

void ZANBasicTabbedView::ShowObjectDefinitions()
{
    if (!m_sceneTabs || !m_sceneTabs->IsWindow())
        return;
    // RefreshTabs keeps the definitions tab last, so it is found by the count.
    m_sceneTabs->SetSelectedTab(m_sceneTabs->GetTabCount() - 1);
    ShowCurrentTab();
}

// Both pages hold back their updates while a command runs.
bool ZANBasicTabbedView::ProcessUINotification(MJUIEventNotification* notification)
{
    if (m_timelineFrameView)
        m_timelineFrameView->LockUpdate();
    if (m_objectView)
        m_objectView->LockUpdate();
    // The destructor releases the locks on each way out, including the early return when the
    // active page has dealt with the command.
    struct Unlock
    {
        ZANBasicTabbedView& view;
        ~Unlock()
        {
            if (view.m_timelineFrameView)
                view.m_timelineFrameView->UnlockUpdate();
            if (view.m_objectView)
                view.m_objectView->UnlockUpdate();
        }
    } unlock{*this};
    if (MJUINotificationTarget* child = GetActiveChild())
        if (child->ProcessUINotification(notification))
            return true;
    return ZANBasicView::ProcessUINotification(notification);
}

void ZANBasicTabbedView::SmoothResize(const MJDrawRect& client, MJSmoothResizer& resizer)
{
    if (m_sceneTabs && m_sceneTabs->IsWindow())
        resizer.MoveWindow(*m_sceneTabs, MJDrawRect(client.left, client.top, client.right,
                                                    client.top + ms_tab_strip_height));
    // Both pages get the whole area below the strip, the hidden one too, so that changing tabs
    // needs no new layout.
    const MJDrawRect page(client.left, client.top + ms_tab_strip_height, client.right,
                          client.bottom);
    // The casts give the two pages one common type, which the list needs.
    for (IMJUIWindowedComponent* child :
         {static_cast<IMJUIWindowedComponent*>(m_timelineFrameView.Get()),
          static_cast<IMJUIWindowedComponent*>(m_objectView.Get())})
        if (child != nullptr && child->GetWindow() != nullptr && child->GetWindow()->IsWindow())
            resizer.MoveWindow(*child->GetWindow(), page);
}

void ZANBasicTabbedView::SmoothUpdate()
{
    for (IMJUIWindowedComponent* child :
         {static_cast<IMJUIWindowedComponent*>(m_timelineFrameView.Get()),
          static_cast<IMJUIWindowedComponent*>(m_objectView.Get())})
        if (child != nullptr && child->GetWindow() != nullptr && child->GetWindow()->IsWindow())
            child->GetWindow()->UpdateWindow();
}

void ZANBasicTabbedView::UpdateResize()
{
    if (!IsWindow())
        return;
    MJSmoothResizer resizer(10, this);
    SmoothResize(GetClientRect(), resizer);
}

void ZANBasicTabbedView::OnSize(MJSizeKind kind, MJDrawSize size)
{
    ZANBasicView::OnSize(kind, size);
    // Only a size of 0 by 0 is skipped; if one side is not zero the children are still laid out.
    if (size.cx != 0 || size.cy != 0)
        UpdateResize();
}

std::intptr_t ZANBasicTabbedView::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id != ms_scene_tabs_id || !m_sceneTabs)
        return ZANBasicView::OnNotify(id, header);
    ZANFile& file = GetFile();
    const int scenes = file.GetTotalScenes();
    const int tab = m_sceneTabs->GetSelectedTab();
    // False for the definitions tab, which stands just after the scenes, and for no tab at all.
    const bool sceneTab = tab >= 0 && tab < scenes;
    switch (header.code)
    {
    case MJDragTabNotification::SelChange:
        // The selection follows the tab. For the definitions tab it is emptied, which RefreshTabs
        // reads back as that same tab.
        if (sceneTab)
            SelectSceneAlone(file.GetScene(tab).Get());
        else
            file.GetSceneSelection().UnselectAll();
        ShowCurrentTab();
        return 0;
    case MJDragTabNotification::CanEditLabel:
        return sceneTab ? 1 : 0;
    case MJDragTabNotification::LabelEdited:
        OnLabelEdited();
        return 0;
    case MJDragTabNotification::CanDrag:
        // Three tabs mean two scenes and the definitions tab, the fewest with which a scene can
        // change places.
        return sceneTab && m_sceneTabs->GetTabCount() > 2 ? 1 : 0;
    case MJDragTabNotification::CanDrop:
        // The position is the gap before the tab of that number. With three scenes and four tabs,
        // 3 is accepted and means after the last scene; 4 would fall behind the definitions tab
        // and is refused.
        return reinterpret_cast<MJDragTabNotify&>(header).position < m_sceneTabs->GetTabCount() ? 1
                                                                                                : 0;
    case MJDragTabNotification::Dropped:
    {
        const auto& drop = reinterpret_cast<MJDragTabNotify&>(header);
        OnTabDropped(drop.tab, drop.position);
        return 0;
    }
    default:
        return ZANBasicView::OnNotify(id, header);
    }
}

// The tab already holds the new text, which is copied to the scene as one undoable command.
// Exactly one scene must be selected, because the selected scene is taken to be the one under the
// tab.
void ZANBasicTabbedView::OnLabelEdited()
{
    ZANFile& file = GetFile();
    const int tab = m_sceneTabs->GetSelectedTab();
    ZANFile::SceneSelection& selection = file.GetSceneSelection();
    if (tab < 0 || tab >= file.GetTotalScenes() || selection.GetTotalItems() != 1)
        return;
    ZANUndoList& undo = file.GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Rename Scenes");
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    selection.GetItem(0)->SetSceneName(m_sceneTabs->GetTabText(tab).c_str(), command);
    undo.CommitCommand(command);
}

void ZANBasicTabbedView::OnTabDropped(int tab, int position)
{
    ZANFile& file = GetFile();
    const int scenes = file.GetTotalScenes();
    // Taking the tab out moves the later places down by one. Dragging tab 0 to gap 3 gives target
    // 2, and tab 3 to gap 1 gives 1. Tab 1 to gap 2 gives 1, its own place.
    int target = position > tab ? position - 1 : position;
    // Dropped on its own place, or just after itself.
    if (target == tab)
        return;
    // Keeps both ends among the scenes, so the definitions tab neither moves nor is displaced.
    if (tab < 0 || tab >= scenes || target < 0 || target >= scenes || scenes < 2)
        return;
    ZANUndoList& undo = file.GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Reorder Scenes");
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    // The map covers all the scenes and records the single move. Only the file is reordered here;
    // the tab texts are written by RefreshTabs.
    MJReorderMap map(scenes);
    map.AppendMove(tab, target);
    file.ReorderScenes(map, command);
    undo.CommitCommand(command);
}
