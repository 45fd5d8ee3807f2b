/*
 * Runs the editor's main window: it builds the menus and bars, opens, saves and closes project
 * files in document windows, and passes commands to whatever should answer them. Initialise drives
 * the start: settings and command sources first, then the window, whose OnCreate makes the
 * document area and a first new file, then the bars and the files named on the command line. File
 * work goes through the active view, so a document counts only once the area has taken its window.
 * Which of m_mdiClient and m_sdiClientView is set tells the file methods the kind of document
 * area.
 */
#include "editor-basic/shell/ZANBasicMainFrame.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>

#include "basic/MJReport.h"
#include "controls/preview/MJFlashActiveXWnd.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-basic/shell/ZANBasicMDIChild.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-basic/shell/ZANElementSourceOnce.h"
#include "editor-basic/shell/ZANOptionsDialog.h"
#include "editor-basic/shell/ZANPreviewWindow.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJWindowIcon.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSPath.h"
#include "platform/preview/MJPreviewPlayer.h"
#include "text/MJATextUIElementSource.h"
#include "ui/MJUIAcceleratorTable.h"
#include "ui/MJUIApp.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/MJUIDockingStatusBar.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIInitialiser.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIProgramTitle.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

// The identity under which RegisterObjectType offers this class to the component manager, with
// Create as the function that makes the object.
const MJOSGUID ZANBasicMainFrame::ms_class_GUID = {
    0x5F162C34, 0xD69E, 0x4A97, {0x87, 0x9E, 0xBB, 0xEF, 0x64, 0xBA, 0x72, 0xE2}};
// The basic source's GUID, spelled out so that the event map below is
// filled before any code runs.
const MJOSGUID ZANBasicMainFrame::ms_basic_source_GUID = {
    0x1B87964E, 0xF747, 0x4AB7, {0x8F, 0x9B, 0xC3, 0x96, 0x4F, 0xC5, 0x15, 0x0E}};
const char* const ZANBasicMainFrame::ms_component_name = "Basic Main Frame";

namespace
{
using namespace MJUIStandardCommand;

using Item = MJUIInitialiser::ElementItem;

const MJOSGUID& Standard()
{
    return MJUIStandardElementSource::ms_guid;
}

// Called while CreateUIElements fills its tables, after static initialisation, so it may read a
// GUID defined in another source file. It must equal ms_basic_source_GUID, or commands from the
// menus and bars would not match their rows in the event map below.
const MJOSGUID& Basic()
{
    return ZANBasicUIElementSource::ms_guid;
}

// Part of the key that holds both the options and the recent-file list. Another value here would
// leave the settings a user has already stored unread.
const char* const ms_registry_key = "Brannock Fields";
const char* const ms_window_text = "ZAN Editor";
const char* const ms_no_player_message =
    "Flash Player not installed. The preview will be unavailable.\n";
} // namespace

// A row matches on source GUID, command ID and kind of event together. Command rows do the work
// and Update rows set whether the element is enabled, so a new command normally needs both. The
// colour drop-down answers Select in place of Command, because its handler needs the colour that
// was picked.
const ZANBasicMainFrame::MapEntry ZANBasicMainFrame::ms_event_map[] = {
    {MJUIStandardElementSource::ms_guid, FileExit, MJUIEventNotification::EventCommand,
     &ZANBasicMainFrame::OnFileExitCommand},
    {MJUIStandardElementSource::ms_guid, FileExit, MJUIEventNotification::EventUpdate,
     &ZANBasicMainFrame::OnCommandEnable},
    {ZANBasicMainFrame::ms_basic_source_GUID, ZANBasicUIElementSource::RunLastPublishedId,
     MJUIEventNotification::EventCommand, &ZANBasicMainFrame::OnRunLastPublishedCommand},
    {ZANBasicMainFrame::ms_basic_source_GUID, ZANBasicUIElementSource::RunLastPublishedId,
     MJUIEventNotification::EventUpdate, &ZANBasicMainFrame::OnRunLastPublishedUpdate},
    {ZANBasicMainFrame::ms_basic_source_GUID, ZANBasicMainFrame::ms_object_background_colour_id,
     MJUIEventNotification::EventSelect, &ZANBasicMainFrame::OnObjectBackgroundColourSelect},
    {ZANBasicMainFrame::ms_basic_source_GUID, ZANBasicMainFrame::ms_object_background_colour_id,
     MJUIEventNotification::EventUpdate, &ZANBasicMainFrame::OnObjectBackgroundColourUpdate},
    {ZANBasicMainFrame::ms_basic_source_GUID, ZANBasicUIElementSource::OptionsId,
     MJUIEventNotification::EventCommand, &ZANBasicMainFrame::OnOptionsCommand},
    {ZANBasicMainFrame::ms_basic_source_GUID, ZANBasicUIElementSource::OptionsId,
     MJUIEventNotification::EventUpdate, &ZANBasicMainFrame::OnCommandEnable},
};
const int ZANBasicMainFrame::ms_event_map_total = static_cast<int>(std::size(ms_event_map));

// The preview window object exists for the frame's whole life, though it has no window of its own
// yet. OnDestroy uses it without a null test and relies on this.
ZANBasicMainFrame::ZANBasicMainFrame() : m_previewWindow(std::make_unique<ZANPreviewWindow>())
{
    SetMaximumRecentFilenames(8);
}

// The manager must let go of the frame first, so that no command reaches a half-destroyed object.
// The window is destroyed here and not left to the base class, because virtual calls made from a
// base destructor no longer reach this class, and OnDestroy, which stores the window placement,
// would be missed.
ZANBasicMainFrame::~ZANBasicMainFrame()
{
    ReleaseNotificationTargets();
    // The document windows and their files go with the client window, while
    // the frame is still whole.
    if (IsWindow())
        DestroyWindow();
    // An empty holder takes the client window's place. The raw pointers cleared below referred to
    // that window or to its view, so nothing may use them after this point.
    MJAutoPtr2<MJWnd> none;
    SetClientWindow(none);
    m_mdiClient = nullptr;
    m_sdiClientView = nullptr;
    m_actionView = nullptr;
}

// Each shared slot of the manager is emptied only while it still holds this frame's own object, so
// a bar or key table that something else has put there since stays in place. It also works on a
// frame whose Initialise stopped early, since the bars and the table may still be null.
void ZANBasicMainFrame::ReleaseNotificationTargets()
{
    MJUIManager* manager = MJUIManager::GetManager();
    if (manager == nullptr)
        return;
    manager->RemoveNotificationTarget(this);
    if (m_menuBar != nullptr && MJUIManager::GetMDIToolBar() == &m_menuBar->GetToolBar())
        manager->SetMDIToolBar(nullptr);
    if (m_statusBar != nullptr && MJUIManager::GetStatusBar() == m_statusBar)
        manager->SetStatusBar(nullptr);
    if (m_accelerators != nullptr && MJUIManager::GetAccelerationTable() == m_accelerators.get())
        manager->SetAcceleratorTable(nullptr);
}

void ZANBasicMainFrame::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_main_frame_GUID,
                              ms_component_name, ms_priority, &ZANBasicMainFrame::Create);
}

// Marks the x of Exit as its menu letter. An element is known by its source GUID and ID together,
// so both are compared: another source may use the same number for a different command. The menu
// must already be filled, which is why CreateUIElements calls this after adding the File menu.
void ZANBasicMainFrame::GiveExitItsKey(MJUIElementMenu& menu)
{
    for (int i = 0; i < menu.GetTotalItems(); ++i)
    {
        MJUIElement* item = menu.GetElement(i);
        if (item != nullptr && item->GetId() == FileExit &&
            item->GetSourceGUID() == MJUIStandardElementSource::ms_guid)
            item->SetElementMenuText("E&xit");
    }
}

MJAutoInterface2<IMJUIComponent> ZANBasicMainFrame::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANBasicMainFrame());
}

MJAutoInterface2<IMJUIComponentData> ZANBasicMainFrame::CreateData(int)
{
    return MJAutoInterface2<IMJUIComponentData>();
}

// Brings the program up in a fixed order and returns false as soon as a needed step fails. The
// registry key comes before the options and the recent list that live under it, and the element
// sources come before the bars that show their commands. After a failure the frame may still be
// registered with the manager; the destructor takes it out again.
bool ZANBasicMainFrame::Initialise()
{
    ZANEditorApp* app = ZANGetEditorApp();
    MJUIManager* manager = MJUIManager::GetManager();
    if (app == nullptr || manager == nullptr)
        return false;
    // The platform needs no per-thread set-up for the clipboard and drag and
    // drop.
    InitialiseRegistryKey();
    DisplaySplashScreen();
    app->GetOptionsManager().Initialise();
    RegisterFileTypes();
    LoadRecentList();
    InitialiseUIElementSources();
    manager->AddNotificationTarget(this, 100);
    m_registeredAsTarget = true;
    if (!CheckUIComponents())
        return false;
    app->SetMainWnd(this);
    // Before the window and its views are made: they read the options.
    if (MJAutoInterface2<ZANBasicOptions> options = ZANBasicOptions::Get(); options->IsFirstStart())
        ApplyFirstStartLayout(*options);
    // Creating the window runs OnCreate, so the document area and the first new file exist when
    // this returns. The bars do not exist yet: CreateUIElements makes them below and then brings
    // the document window's buttons up to date.
    if (!MJUIFrameWnd::Create())
        return false;
    ApplyStoredPlacement();
    CreateUIElements();
    // The options still hold the state as it was stored, since ApplyStoredPlacement changes only
    // its own copy. A stored minimised state counts as not maximised, so the frame then opens at
    // its normal size.
    const bool maximised = ZANBasicOptions::Get()->GetMainWindowPlacement().GetPlacement() ==
                           MJWindowPlacement::Maximized;
    ShowWindow(maximised ? MJShow::ShowMaximized : MJShow::ShowNormal);
    UpdateWindow();
    LoadInitialFiles();
    CheckFlashPlayerVersion(true);
    return true;
}

// Works out a first window size and stores it in the options, from which ApplyStoredPlacement
// takes it later. With a work area of 1920 by 1040 at 0,0 and a stored size of 800 by 600, the
// frame becomes 1536 by 832 at 192,104. On a work area 640 wide, the stored 800 beats four fifths,
// which is 512, and is then cut to 640.
void ZANBasicMainFrame::ApplyFirstStartLayout(ZANBasicOptions& options)
{
    // Four fifths of the primary screen's work area, centred, but no smaller
    // than the stored default where the screen has room for it.
    MJMonitorInfo monitor = MJWindowManager::MonitorFromPoint({0, 0});
    // The monitor found at the origin is the fallback for when no monitor in the list is marked as
    // primary.
    for (const MJMonitorInfo& m : MJWindowManager::GetMonitors())
        if (m.primary)
            monitor = m;
    const MJDrawRect work = monitor.work;
    const MJDrawRect stored = options.GetMainWindowPlacement().GetNormalRect();
    const int width = std::min(work.Width(), std::max(work.Width() * 4 / 5, stored.Width()));
    const int height = std::min(work.Height(), std::max(work.Height() * 4 / 5, stored.Height()));
    // The work area's own origin is added, because it need not be 0,0: a panel along the left or
    // top edge of the screen shifts it.
    const int left = work.left + (work.Width() - width) / 2;
    const int top = work.top + (work.Height() - height) / 2;
    MJWindowPlacement placement = options.GetMainWindowPlacement();
    placement.SetPlacement(MJWindowPlacement::Normal);
    placement.SetNormalRect(MJDrawRect(left, top, left + width, top + height));
    // This and the timeline height below must be set before the frame's window is created, since
    // the window and its views read both values while they are being made.
    options.SetMainWindowPlacement(placement);
    // Room for four rows of the timeline, so that a second and third object
    // and their effects are seen at once.
    options.SetTimelineHeight(std::max(options.GetTimelineHeight(),
                                       ZANTimelineView::GetHeightForRows(ms_first_timeline_rows)));
}

void ZANBasicMainFrame::ApplyStoredPlacement()
{
    MJWindowPlacement placement = ZANBasicOptions::Get()->GetMainWindowPlacement();
    placement.NotMinimized();
    placement.MakeVisible(MJDrawSize(50, 50));
    // Shown later, maximised or not as stored; here only the normal rectangle.
    MoveWindow(placement.GetNormalRect());
}

// Asks the component manager at each call and keeps nothing in the frame, unlike GetActionView.
// The result is empty when there is no application object, so callers must test it.
MJAutoInterface2<IZANTimelineView> ZANBasicMainFrame::GetTimelineView(bool)
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return {};
    return app->GetComponentManager()->CreateTimelineView();
}

MJAutoInterface2<IZANFrameView> ZANBasicMainFrame::GetFrameView(bool)
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return {};
    return app->GetComponentManager()->CreateFrameView();
}

// Makes the view on the first request and keeps it for later ones. If it could not be made, the
// member stays empty and the next call tries again. ProcessUINotification looks at the member
// directly, so sending a command does not bring the view into being.
MJAutoInterface2<IZANActionView> ZANBasicMainFrame::GetActionView(bool)
{
    if (!m_actionView)
        if (ZANEditorApp* app = ZANGetEditorApp())
            m_actionView = app->GetComponentManager()->CreateActionView();
    return m_actionView;
}

int ZANBasicMainFrame::GetTotalOpenFiles()
{
    if (m_sdiClientView != nullptr)
        return 1;
    if (m_mdiClient != nullptr)
        return m_mdiClient->GetTotalChildWindows();
    return 0;
}

// Valid indexes run from 0 to GetTotalOpenFiles() - 1. The result is a reference and cannot stand
// for "none", so a bad index, or a child that is not one of this editor's document windows,
// throws. With a single client view the index is ignored. Closing a document shifts the indexes,
// so they should not be kept.
ZANFile& ZANBasicMainFrame::GetOpenFile(int index)
{
    if (m_sdiClientView != nullptr)
        return m_sdiClientView->GetFile();
    if (m_mdiClient != nullptr && index >= 0 && index < m_mdiClient->GetTotalChildWindows())
    {
        auto child = m_mdiClient->ChildBegin();
        std::advance(child, index);
        if (auto* document = dynamic_cast<ZANBasicMDIChild*>(*child))
            return document->GetView()->GetFile();
    }
    throw std::out_of_range("no open file at that index");
}

MJString ZANBasicMainFrame::GetAppName()
{
    return "ZAN Basic Editor";
}

std::uint32_t ZANBasicMainFrame::GetAppVersion()
{
    return ms_app_version;
}

// The top byte is the major number and the next byte the minor one; the low 16 bits are left out.
// A version of 0x010A0003 gives "1.10".
MJString ZANBasicMainFrame::GetAppVersionString()
{
    const std::uint32_t version = GetAppVersion();
    char text[32];
    std::snprintf(text, sizeof(text), "%d.%d", static_cast<int>((version >> 24) & 0xFF),
                  static_cast<int>((version >> 16) & 0xFF));
    return text;
}

void ZANBasicMainFrame::ShowHelp(ZANHelpId)
{
    ShowHTMLHelpFile("");
}

void ZANBasicMainFrame::OnMDIChildActivation(int, ZANBasicMDIChild*, ZANBasicMDIChild*) {}

// Undoes at most one command in each open file, and only where the last command done bears the
// number. The current index counts the commands done, so that command sits at index - 1, and an
// index of 0 means there is nothing to undo. With commands numbered 5 and 7 and index 2, number 7
// undoes the second; a file whose last command is 8 is left alone.
void ZANBasicMainFrame::UndoSequenceNumber(int number)
{
    const int total = GetTotalOpenFiles();
    for (int i = 0; i < total; ++i)
    {
        ZANUndoList& undo = GetOpenFile(i).GetUndoList();
        const int index = undo.GetCurrentCommandIndex();
        if (index > 0 && undo.GetCommandSequenceNumber(index - 1) == number)
            undo.UndoCommand();
    }
}

// The counterpart of UndoSequenceNumber. Here the command at the current index is itself the next
// to redo, and an index equal to the total means nothing is left. After 7 was undone in the list
// 5, 7 the index is 1, the command there bears 7, and it is redone.
void ZANBasicMainFrame::RedoSequenceNumber(int number)
{
    const int total = GetTotalOpenFiles();
    for (int i = 0; i < total; ++i)
    {
        ZANUndoList& undo = GetOpenFile(i).GetUndoList();
        const int index = undo.GetCurrentCommandIndex();
        if (index < undo.GetTotalCommands() && undo.GetCommandSequenceNumber(index) == number)
            undo.RedoCommand();
    }
}

// Must run before the options are initialised and the recent list is loaded, since both are looked
// up under the key set here. The list's path is "Software", the key and the application's name,
// joined by backslashes.
void ZANBasicMainFrame::InitialiseRegistryKey()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    app->SetRegistryKey(ms_registry_key);
    // The recent-file list lives beside the options, under the same key.
    SetProfileKey(MJString("Software\\") + ms_registry_key + "\\" + app->GetAppName());
}

void ZANBasicMainFrame::DisplaySplashScreen() {}

void ZANBasicMainFrame::HideSplashScreen() {}

// The bars and menus name their commands by source GUID and ID, so Initialise adds the sources
// here before CreateUIElements builds anything from them.
void ZANBasicMainFrame::InitialiseUIElementSources()
{
    MJUIManager* manager = MJUIManager::GetManager();
    if (manager == nullptr)
        return;
    // The text format commands, answered by whichever text controller is
    // the active target, the standard commands, and the basic editor's own
    // three, which the document views, the stage and the timeline answer.
    ZANAddElementSourceOnce<MJATextUIElementSource>(*manager);
    ZANAddElementSourceOnce<MJUIStandardElementSource>(*manager);
    ZANAddElementSourceOnce<ZANBasicUIElementSource>(*manager);
    ZANAddElementSourceOnce<ZANFrameUIElementSource>(*manager);
    ZANAddElementSourceOnce<ZANTimelineUIElementSource>(*manager);
}

// A trial run before the window is made: each registered kind of view is created once and the
// frame keeps none of them. A view that is registered but cannot be made ends the start, while a
// missing kind does not.
bool ZANBasicMainFrame::CheckUIComponents()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return false;
    MJAutoInterface2<ZANComponentManager> components = app->GetComponentManager();
    // A category that no plug-in supplies yet is not asked for: the timeline,
    // frame and object views are not part of the program yet. A view that is
    // registered must be made.
    auto supplied = [&](const MJOSGUID& category)
    {
        for (int i = 0; i < components->GetTotalComponents(); ++i)
            if (components->GetComponentFactory(i)->GetCategoryGUID() == category)
                return true;
        return false;
    };
    if (supplied(ZANComponentManager::ms_timeline_view_GUID) && !components->CreateTimelineView())
        return false;
    if (supplied(ZANComponentManager::ms_frame_view_GUID) && !components->CreateFrameView())
        return false;
    if (supplied(ZANComponentManager::ms_object_view_GUID) && !components->CreateObjectView())
        return false;
    return true;
}

// Has to come before OnCreate reads the window text back into m_frameTitle: the text set here
// becomes the base for later frame titles and message captions.
void ZANBasicMainFrame::InitialiseIconAndTitle()
{
    const std::intptr_t icon = MJLoadIcon(ZANGetBasicModule(), ZANBasicIconMainFrame);
    SendMessage(MJMsg::SetIcon, MJIconSmall, icon);
    SendMessage(MJMsg::SetIcon, MJIconBig, icon);
    SetWindowText(ms_window_text);
}

MJString ZANBasicMainFrame::GetProgramIconFile()
{
    // The program's picture lies beside it.
    return MJUIApp::GetAppDirectory() + "ZANEditor.svg";
}

// Builds the bars, docks them and then fills them with commands. It needs the frame's window and
// the element sources, and it runs after the document area is made, so the area has to be fitted
// round the new bars at the end.
void ZANBasicMainFrame::CreateUIElements()
{
    MJUIManager* manager = MJUIManager::GetManager();
    if (manager == nullptr)
        return;
    EnableDocking(SideTop, SideBottom, SideLeft, SideRight);

    m_menuBar = new MJUIDockingToolbar(MJOSGUID(), 1, "", "Menu bar");
    m_menuBar->SetAppearanceFlags(MJUIDockingToolbar::AppearanceEdge |
                                  MJUIDockingToolbar::AppearanceGripper |
                                  MJUIDockingToolbar::AppearanceFill);
    m_toolBar = new MJUIDockingToolbar(MJOSGUID(), 2, "", "Toolbar");
    m_toolBar->SetAppearanceFlags(MJUIDockingToolbar::AppearanceEdge |
                                  MJUIDockingToolbar::AppearanceGripper);
    m_statusBar = new MJUIDockingStatusBar(MJOSGUID(), 3, "", "Status bar");
    m_basicBar = new MJUIDockingToolbar(MJOSGUID(), 4, "", "Basic");
    m_basicBar->SetAppearanceFlags(MJUIDockingToolbar::AppearanceEdge |
                                   MJUIDockingToolbar::AppearanceGripper);
    // Each bar is passed to the manager through a holder. The members stay plain pointers, used
    // below to dock and fill the bars, and the frame must not delete them. The casts give the list
    // one common element type.
    for (MJUIDockingWnd* window :
         {static_cast<MJUIDockingWnd*>(m_menuBar), static_cast<MJUIDockingWnd*>(m_toolBar),
          static_cast<MJUIDockingWnd*>(m_basicBar), static_cast<MJUIDockingWnd*>(m_statusBar)})
    {
        MJAutoPtr2<MJUIDockingWnd> holder(window);
        manager->AddDockingWindow(holder);
    }
    AddDockingWindow(m_menuBar, SideTop);
    AddDockingWindow(m_toolBar, SideTop);
    AddDockingWindow(m_basicBar, SideTop);
    AddDockingWindow(m_statusBar, SideBottom);

    // An entry with an empty GUID and ID 0 stands for a separator line in the tables below.
    const Item separator{MJOSGUID(), 0};
    // Recent Files is filled by the load/save controller each time it opens.
    const Item file[] = {{Standard(), FileNew},
                         {Standard(), FileOpen},
                         {Standard(), FileClose},
                         separator,
                         {Standard(), FileSave},
                         {Standard(), FileSaveAs},
                         separator,
                         {Standard(), FilePublish},
                         {Standard(), FilePublishQuick},
                         separator,
                         {Standard(), FileRecentFilesMenu},
                         separator,
                         {Standard(), FileExit}};
    const Item edit[] = {
        {Standard(), EditUndo},         {Standard(), EditRedo},     separator,
        {Standard(), EditCut},          {Standard(), EditCopy},     {Standard(), EditPaste},
        {Standard(), EditPasteSpecial}, {Standard(), EditDuplicate}};
    const Item tools[] = {{Standard(), FileNew},
                          {Standard(), FileOpen},
                          {Standard(), FileSave},
                          separator,
                          {Standard(), EditUndo},
                          {Standard(), EditRedo},
                          separator,
                          {Standard(), FilePublish},
                          {Standard(), FilePublishQuick}};
    // The scene commands of the active document.
    const Item scene[] = {{Basic(), ZANBasicUIElementSource::InsertSceneId},
                          {Basic(), ZANBasicUIElementSource::DeleteSceneId},
                          separator,
                          {Basic(), ZANBasicUIElementSource::CutId},
                          {Basic(), ZANBasicUIElementSource::CopyId},
                          {Basic(), ZANBasicUIElementSource::PasteId},
                          {Basic(), ZANBasicUIElementSource::DuplicateId}};
    const Item basicTools[] = {{Basic(), ZANBasicUIElementSource::CutId},
                               {Basic(), ZANBasicUIElementSource::CopyId},
                               {Basic(), ZANBasicUIElementSource::PasteId},
                               {Basic(), ZANBasicUIElementSource::DuplicateId},
                               separator,
                               {Basic(), ZANBasicUIElementSource::MoviePropertiesId},
                               {Basic(), ZANBasicUIElementSource::RunLastPublishedId},
                               {Basic(), ZANBasicUIElementSource::OptionsId},
                               separator,
                               {Basic(), ZANBasicUIElementSource::PreviewMovieId},
                               {Basic(), ZANBasicUIElementSource::PreviewSceneId}};

    MJUIToolBar& bar = m_menuBar->GetToolBar();
    // Fills a menu and inserts it in the bar at the given position. The holder passes the menu on
    // to the bar, and the plain pointer returned lets the caller adjust the menu afterwards, as is
    // done for File.
    auto addMenu = [&](const char* text, const Item* items, int count, int position)
    {
        auto* menu = new MJUIElementMenu();
        menu->SetElementMenuText(text);
        MJUIInitialiser::AddElements(menu, 0, items, count);
        MJAutoPtr2<MJUIElementMenu> holder(menu);
        bar.InsertUIMenu(holder, position);
        return menu;
    };
    MJUIElementMenu* fileMenu = addMenu("File", file, static_cast<int>(std::size(file)), 0);
    GiveExitItsKey(*fileMenu);
    addMenu("Edit", edit, static_cast<int>(std::size(edit)), 1);
    addMenu("Scene", scene, static_cast<int>(std::size(scene)), 2);
    // The menus' texts have no "&": Alt with their first letter opens them.
    bar.SetAutoGenerateShortCut(true);
    const MJUIInitialiser::AcceleratorMapping keys[] = {
        {{Standard(), FileNew}, 'N', MJUIAcceleratorTable::ModifierCtrl},
        {{Standard(), FileOpen}, 'O', MJUIAcceleratorTable::ModifierCtrl},
        {{Standard(), FileSave}, 'S', MJUIAcceleratorTable::ModifierCtrl},
        {{Standard(), EditUndo}, 'Z', MJUIAcceleratorTable::ModifierCtrl},
        {{Standard(), EditRedo}, 'Y', MJUIAcceleratorTable::ModifierCtrl},
    };
    // The frame owns the key table and the manager gets a plain pointer to it. The table must
    // therefore live until ReleaseNotificationTargets has withdrawn it.
    m_accelerators = std::make_unique<MJUIAcceleratorTable>();
    MJUIInitialiser::AddAcceleratorMappings(m_accelerators.get(), keys,
                                            static_cast<int>(std::size(keys)));
    manager->SetAcceleratorTable(m_accelerators.get());
    MJUIInitialiser::AddElements(&m_toolBar->GetToolBar(), 0, tools,
                                 static_cast<int>(std::size(tools)));
    MJUIInitialiser::AddElements(&m_basicBar->GetToolBar(), 0, basicTools,
                                 static_cast<int>(std::size(basicTools)));

    // The bars have their buttons now: the panels are laid out again round
    // the document area.
    const MJDrawRect client = GetClientRect();
    // Filling the bars does not change the size of the frame, so no size message would come of
    // itself. The handler is called directly with the present client size.
    OnSize(MJSizeRestored, MJDrawSize(client.Width(), client.Height()));
    // A maximised document window's buttons sit at the menu bar's end.
    manager->SetMDIToolBar(&bar);
    manager->SetStatusBar(m_statusBar);
    // The first document window was made while the menu bar did not exist, so its buttons can find
    // their place only now.
    if (m_mdiClient != nullptr)
        m_mdiClient->UpdateMDIChildButtons();
    bar.UpdateUIElements();
    m_toolBar->GetToolBar().UpdateUIElements();
    m_basicBar->GetToolBar().UpdateUIElements();
}

void ZANBasicMainFrame::RegisterFileTypes()
{
    if (ZANEditorApp* app = ZANGetEditorApp())
        app->EnableShellOpen();
    MJUILoadSaveController::RegisterFileType(MJString("ZAN.Document"), MJString("ZAN File"),
                                             MJString(""));
}

// Started in /home/user/work, the argument "clips/../intro.zan" is opened as
// "/home/user/work/intro.zan". The ".." is resolved in the text alone, without looking at links on
// disk. If no absolute path can be formed, the argument is used as typed. A file whose name begins
// with "-" has to be given as "./-name", or it is skipped as an option.
void ZANBasicMainFrame::LoadInitialFiles()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    // Every argument that is not an option names a file to open, each in
    // its own window; one that cannot be opened says so and the others
    // still open.
    for (const std::string& argument : app->GetCommandLine())
    {
        if (argument.empty() || argument[0] == '-')
            continue;
        // The full path, from the folder the program was started in: the
        // file keeps its name, and the recent list finds it, whatever the
        // working folder is later.
        std::error_code error;
        const std::filesystem::path full = std::filesystem::absolute(argument, error);
        LoadFile(error ? argument.c_str() : full.lexically_normal().c_str());
    }
}

// Makes a small throwaway player window inside the frame, asks it for its version and destroys it
// again. The frame's own window must exist first. A result of 0 means that no version could be
// found, and CheckFlashPlayerVersion takes it as a missing player.
int ZANBasicMainFrame::FindFlashPlayerVersion()
{
    MJFlashActiveXWnd probe;
    if (!IsWindow() || !probe.Create(this, MJDrawRect(0, 0, 10, 10), 0, 0))
        return 0;
    const int version = probe.FlashVersion();
    probe.DestroyWindow();
    return version;
}

// Stores the version and, when it is 0, a line that says what is missing; the message box appears
// only if warn is true. The line is cleared first, so a later check that finds the player leaves
// no old text behind.
void ZANBasicMainFrame::CheckFlashPlayerVersion(bool warn)
{
    m_flashPlayerVersion = FindFlashPlayerVersion();
    m_flashPlayerMissingLine.clear();
    if (m_flashPlayerVersion == 0)
    {
        const std::string missing = MJPreviewPlayer::GetMissingPart();
        m_flashPlayerMissingLine = missing.empty() ? "The movie player could not be started."
                                                   : "Missing: " + missing + ".";
    }
    if (m_flashPlayerVersion == 0 && warn)
    {
        HideSplashScreen();
        MJDialogService::MessageBox(this, ms_no_player_message + m_flashPlayerMissingLine,
                                    GetMessageCaption(), MJMB::OK);
    }
}

// The one place that names the concrete view class. Both kinds of document area get their views
// through here.
void ZANBasicMainFrame::CreateBasicView(MJAutoPtr2<ZANBasicView>& view)
{
    view = MJAutoPtr2<ZANBasicView>(new ZANBasicTabbedView(this));
}

// The document window takes the view out of its holder, and the caller owns the window until it is
// passed to the document area. Until then GetActiveView and the open-file methods do not see it.
void ZANBasicMainFrame::CreateBasicMDIChild(MJAutoPtr2<ZANBasicMDIChild>& child)
{
    MJAutoPtr2<ZANBasicView> view;
    CreateBasicView(view);
    child = MJAutoPtr2<ZANBasicMDIChild>(new ZANBasicMDIChild(this, view));
}

// Null when no document window is active. The file methods that work on the active document come
// through here, directly or by GetActiveFile, and so have to allow for null.
ZANBasicView* ZANBasicMainFrame::GetActiveView() const
{
    if (m_sdiClientView != nullptr)
        return m_sdiClientView;
    if (m_mdiClient == nullptr)
        return nullptr;
    auto* child = dynamic_cast<ZANBasicMDIChild*>(m_mdiClient->GetActiveChild());
    return child != nullptr ? child->GetView() : nullptr;
}

ZANFile* ZANBasicMainFrame::GetActiveFile() const
{
    ZANBasicView* view = GetActiveView();
    return view != nullptr ? &view->GetFile() : nullptr;
}

// Compares addresses, not names, and does not look into the file it is given, so a null pointer
// simply finds nothing. It is also null with a single client view, which has no document window;
// GetFileView covers that case.
ZANBasicMDIChild* ZANBasicMainFrame::GetFileMDIChild(const ZANFile* file) const
{
    if (m_mdiClient == nullptr || m_sdiClientView != nullptr)
        return nullptr;
    for (auto it = m_mdiClient->ChildBegin(); it != m_mdiClient->ChildEnd(); ++it)
    {
        auto* child = dynamic_cast<ZANBasicMDIChild*>(*it);
        if (child != nullptr && child->GetView() != nullptr && &child->GetView()->GetFile() == file)
            return child;
    }
    return nullptr;
}

ZANBasicView* ZANBasicMainFrame::GetFileView(const ZANFile* file) const
{
    if (m_sdiClientView != nullptr)
        return m_sdiClientView;
    ZANBasicMDIChild* child = GetFileMDIChild(file);
    return child != nullptr ? child->GetView() : nullptr;
}

// Decides in OnCreate which kind of document area is made, and in OnClose whether files are asked
// about one by one. Most file methods test the two client pointers instead, so the answer must not
// change once the window exists.
bool ZANBasicMainFrame::IsMDIApplication()
{
    return true;
}

bool ZANBasicMainFrame::IsThereActiveFile()
{
    if (m_sdiClientView != nullptr)
        return true;
    return m_mdiClient != nullptr && m_mdiClient->GetTotalChildWindows() > 0;
}

// Returns a reference, so the empty name for "no file" is a static object that outlives the call.
// With a file open, the reference belongs to that file and must not be kept after its document
// closes.
const MJString& ZANBasicMainFrame::GetFilename(bool& isDefault) const
{
    static const MJString ms_none;
    ZANFile* file = GetActiveFile();
    if (file == nullptr)
    {
        isDefault = true;
        return ms_none;
    }
    isDefault = file->IsDefaultFilename();
    return file->GetFilename();
}

void ZANBasicMainFrame::SetFilename(const MJString& name)
{
    if (ZANFile* file = GetActiveFile())
        file->SetFilename(name);
    UpdateWindowTitles();
}

bool ZANBasicMainFrame::IsFileDirty()
{
    ZANFile* file = GetActiveFile();
    return file != nullptr && file->IsDirty();
}

namespace
{
// Whether the file bears the path's name or is the one on disk the path
// names, by whatever link, "." or ".." the path reaches it; a name never
// saved nor loaded names no file on disk.
bool IsOpenUnder(const ZANFile& file, const MJString& path)
{
    // Equal names settle the matter without a look at the disk. "/work/a.zan" and "/work/./a.zan"
    // differ as text, so for a file that has been saved or loaded the second test finds that they
    // are the same.
    return file.GetFilename() == path ||
           (!file.IsDefaultFilename() &&
            MJOSPath::IsSameFile(static_cast<const char*>(file.GetFilename()),
                                 static_cast<const char*>(path)));
}
} // namespace

// Tries in turn a window that already shows the file, the untouched new file, and a new window.
// The search has to come first, or the new file could take a second copy of a project that is
// already open. True can therefore mean that the file was shown and not read, and then any changes
// in it are kept.
bool ZANBasicMainFrame::DoLoadFile(const MJString& path, MJReport& report)
{
    if (m_sdiClientView != nullptr)
    {
        ZANFile& file = m_sdiClientView->GetFile();
        if (IsOpenUnder(file, path))
            return true;
        const bool loaded = LoadProjectFile(file, path, report);
        UpdateWindowTitles();
        return loaded;
    }
    if (m_mdiClient == nullptr)
        return false;
    // A file already open is shown, not read again, by whatever path it was
    // reached: two copies of one file would each save over the other.
    for (auto it = m_mdiClient->ChildBegin(); it != m_mdiClient->ChildEnd(); ++it)
    {
        auto* child = dynamic_cast<ZANBasicMDIChild*>(*it);
        if (child != nullptr && child->GetView() != nullptr &&
            IsOpenUnder(child->GetView()->GetFile(), path))
        {
            m_mdiClient->ActivateChild(child);
            return true;
        }
    }
    // The untouched new file takes the project in its own window. A file
    // that cannot be read leaves it as it was.
    if (ZANFile* active = GetActiveFile(); active != nullptr && active->IsNewFile())
    {
        const bool loaded = LoadProjectFile(*active, path, report);
        UpdateWindowTitles();
        return loaded;
    }
    MJAutoPtr2<ZANBasicMDIChild> child;
    CreateBasicMDIChild(child);
    if (!child || child->GetView() == nullptr)
        return false;
    // The project is read before the window joins the document area, so a file that cannot be read
    // does not leave an empty document window on the screen.
    if (!LoadProjectFile(child->GetView()->GetFile(), path, report))
        return false; // the holder deletes the window object
    // The area takes a holder of the base type, so the pointer moves from one holder to the other.
    // Just one of them owns the window at any moment, and whichever still holds it on an early
    // return deletes it.
    MJAutoPtr2<MJUIMDIChildWnd> holder(child.Detach());
    if (!m_mdiClient->AddChildWindow(holder))
        return false;
    UpdateWindowTitles();
    return true;
}

// Problems are gathered in a local list first, because they may be needed twice: each goes on to
// the caller's report, and a project that still opened also shows them to the user. Two problems
// give the heading and two lines in one box. A load that failed shows no box here; its reason is
// kept through SetFileFailure.
bool ZANBasicMainFrame::LoadProjectFile(ZANFile& file, const MJString& path, MJReport& report)
{
    MJReportList problems;
    MJOSFileFailure failure = MJOSFileFailure::None;
    const bool loaded = file.Load(path, &problems, &failure);
    if (!loaded)
        SetFileFailure(failure);
    for (int i = 0; i < problems.GetTotalItems(); ++i)
    {
        MJReport::ReportLevel level = MJReport::ReportLevelNote;
        const MJString& text = problems.GetReportItem(i, level);
        report.Report(level, static_cast<const char*>(text));
    }
    // A project that opened with damaged parts replaced says so: the user
    // should not save it over the original unaware.
    if (loaded && problems.GetTotalItems() > 0)
    {
        std::string text = "The project file " + std::string(static_cast<const char*>(path)) +
                           " is damaged; what could not be read was left out or replaced:";
        for (int i = 0; i < problems.GetTotalItems(); ++i)
        {
            MJReport::ReportLevel level = MJReport::ReportLevelNote;
            text += "\n";
            text += static_cast<const char*>(problems.GetReportItem(i, level));
        }
        MJDialogService::MessageBox(this, text, GetMessageCaption(),
                                    MJMB::OK | MJMB::IconExclamation);
    }
    return loaded;
}

// A save can fail in two ways, by returning false or by throwing, and both leave the reason with
// SetFileFailure. The exception is thrown on with its type intact. Other kinds of exception pass
// through without a reason being recorded.
bool ZANBasicMainFrame::DoSaveFile(const MJString& path, MJReport& report)
{
    ZANFile* file = GetActiveFile();
    if (file == nullptr)
        return false;
    // A save that fails leaves the file its old name, still modified; what
    // Save throws reaches the controller, which reports the failure.
    MJOSFileFailure failure = MJOSFileFailure::None;
    bool saved = false;
    try
    {
        saved = file->Save(path, &report, &failure);
    }
    catch (const ZANStructuredFile::WriteFailedException& error)
    {
        SetFileFailure(error.GetFailure());
        throw;
    }
    if (!saved)
        SetFileFailure(failure);
    UpdateWindowTitles();
    return saved;
}

// Closes the active document without asking about unsaved changes, so the question must have been
// settled by then, as OnClose does with CheckSaveChanges. The view and its file go with the
// window; pointers to either are useless afterwards.
void ZANBasicMainFrame::CloseFile()
{
    if (m_mdiClient == nullptr)
        return;
    if (MJUIMDIChildWnd* child = m_mdiClient->GetActiveChild())
    {
        m_mdiClient->DestroyChild(child);
        UpdateWindowTitles();
    }
}

void ZANBasicMainFrame::ResetFileToNew()
{
    if (ZANFile* file = GetActiveFile())
        file->ResetToNewFile(0);
    UpdateWindowTitles();
}

void ZANBasicMainFrame::CreateNewFile(int number)
{
    if (m_mdiClient == nullptr)
        return;
    MJAutoPtr2<ZANBasicMDIChild> child;
    CreateBasicMDIChild(child);
    if (!child || child->GetView() == nullptr)
        return;
    // The file is numbered before its window joins the document area, so the window does not
    // appear there with an unprepared file.
    child->GetView()->GetFile().ResetToNewFile(number);
    // Taken before Detach empties the holder. The pointer is needed below to maximise or restore
    // the window, and it is good only if the area accepted the window.
    ZANBasicMDIChild* window = child.Get();
    MJAutoPtr2<MJUIMDIChildWnd> holder(child.Detach());
    if (!m_mdiClient->AddChildWindow(holder))
        return; // the holder deletes the window object
    // Only the first new file fills the document area; the area would give a
    // later one the maximised state of the active window.
    if (number == 1)
        m_mdiClient->MaximiseChild(window);
    else if (window->IsZoomed())
        m_mdiClient->RestoreChild(window);
    UpdateWindowTitles();
}

MJString ZANBasicMainFrame::GetFileExtension()
{
    return "zan";
}

// Descriptions and patterns alternate, each closed by "|". The pattern has to agree with
// GetFileExtension.
MJString ZANBasicMainFrame::GetLoadFileFilter()
{
    return "ZAN Files (*.zan)|*.zan|All Files (*.*)|*.*|";
}

MJString ZANBasicMainFrame::GetSaveFileFilter()
{
    return "ZAN Files (*.zan)|*.zan|";
}

// Before OnCreate has stored a frame title, the window's text serves, and before there is a window
// the built-in name does, so a message raised early in the start still has a caption.
std::string ZANBasicMainFrame::GetMessageCaption() const
{
    // A frame whose title another edition sets says its own name, not the
    // movie's its title bar adds.
    if (!m_frameTitle.empty())
        return m_frameTitle;
    if (IsWindow())
        return GetWindowText();
    return ms_window_text;
}

void ZANBasicMainFrame::SetWindowTitle(const MJString& title)
{
    m_windowTitle = title;
    if (IsWindow())
        UpdateWindowTitles();
}

// With "/home/user/intro.zan" active and the frame title "ZAN Editor", the title bar reads
// "intro.zan - ZAN Editor". The title is built afresh from m_frameTitle each time, so names do not
// pile up. The text is set only when it differs from the present one.
void ZANBasicMainFrame::UpdateFrameTitle()
{
    if (!IsWindow() || m_frameTitle.empty())
        return;
    std::string title = m_frameTitle;
    if (const ZANFile* file = GetActiveFile())
    {
        const std::string path = static_cast<const char*>(file->GetFilename());
        // A name without "/" is kept whole: find_last_of then returns npos, and adding 1 wraps it
        // round to 0.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (!name.empty())
            title = name + " - " + m_frameTitle;
    }
    if (GetWindowText() != title)
        SetWindowText(title);
}

// To be called after anything that changes a file's name or which document is active; nothing here
// notices such a change by itself. The frame shows the last part of the name, the document windows
// the full one. Children that have no window yet are passed over.
void ZANBasicMainFrame::UpdateWindowTitles()
{
    UpdateFrameTitle();
    if (m_mdiClient == nullptr || m_sdiClientView != nullptr)
        return;
    for (auto it = m_mdiClient->ChildBegin(); it != m_mdiClient->ChildEnd(); ++it)
    {
        auto* child = dynamic_cast<ZANBasicMDIChild*>(*it);
        if (child != nullptr && child->GetView() != nullptr && child->IsWindow())
            child->SetWindowText(
                static_cast<const char*>(child->GetView()->GetFile().GetFilename()));
    }
}

// The plain pointer is taken before the holder gives the view up, and the frame must have the view
// as its client window before the view makes its own window. A false result makes OnCreate fail,
// and with it the frame's creation.
bool ZANBasicMainFrame::InitialiseSDIClient()
{
    MJAutoPtr2<ZANBasicView> view;
    CreateBasicView(view);
    if (!view)
        return false;
    m_sdiClientView = view.Get();
    MJAutoPtr2<MJWnd> client(view.Detach());
    SetClientWindow(client);
    return m_sdiClientView->CreateViewWindow(this);
}

// The area goes to the frame as its client window first and makes its own window second. Only then
// can the first new file be made, since that adds a document window to the area. Null is passed
// because no menu element asked for the file.
bool ZANBasicMainFrame::InitialiseMDIClient()
{
    m_mdiClient = new ZANBasicMDIClient();
    MJAutoPtr2<MJWnd> client(m_mdiClient);
    SetClientWindow(client);
    if (!m_mdiClient->Create(this))
        return false;
    OnFileNewCommand(nullptr);
    return true;
}

// Offers the command to one handler after another until one returns true. The order is the rule:
// the active document comes before the load/save and help handlers, then the document area, and
// the frame's own table last. A row in ms_event_map is thus reached only when nothing before it
// has taken the command.
bool ZANBasicMainFrame::ProcessUINotification(MJUIEventNotification* notification)
{
    // The action view is a window of its own: it comes first while the
    // keyboard focus is in it.
    if (m_actionView)
    {
        // The view takes part only if it can handle commands, its window exists, and the focus is
        // on that window or one inside it. Otherwise the command goes to the active document even
        // while the action view is open.
        MJWnd* window = m_actionView->GetWindow();
        MJWnd* focus = MJWindowManager::GetFocus();
        auto* target = dynamic_cast<MJUINotificationTarget*>(m_actionView.Get());
        if (target != nullptr && window != nullptr && window->IsWindow() && focus != nullptr &&
            (focus == window || window->IsChild(focus)) &&
            target->ProcessUINotification(notification))
            return true;
    }
    if (ZANBasicView* view = GetActiveView())
        if (view->ProcessUINotification(notification))
            return true;
    if (MJUILoadSaveController::ProcessEventMap(notification))
        return true;
    if (MJUIHelpController::ProcessEventMap(notification))
        return true;
    if (m_mdiClient != nullptr && m_mdiClient->ProcessUINotification(notification))
        return true;
    return ProcessEventMap(notification);
}

bool ZANBasicMainFrame::ProcessEventMap(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

// The close message is posted, not handled at once, so this command handler and the menu that
// called it have returned before the frame is destroyed. Exit then takes the path through OnClose,
// with its questions about unsaved files.
void ZANBasicMainFrame::OnFileExitCommand(MJUIElement*)
{
    PostMessage(MJMsg::Close);
}

void ZANBasicMainFrame::OnCommandEnable(MJUIElement* element)
{
    if (element != nullptr)
        element->Enable(true);
}

// The last published file need not be the active one, so its view is looked up by the file. The
// user gets a beep when nothing has been published or no view of that file is found.
void ZANBasicMainFrame::OnRunLastPublishedCommand(MJUIElement*)
{
    ZANBasicView* view = m_lastPublished != nullptr ? GetFileView(m_lastPublished) : nullptr;
    if (view == nullptr)
    {
        MJMessageBeep(MJBeepSound::Exclamation);
        return;
    }
    view->RunLastPublished();
}

// Follows the pointer alone. OnFileClosing clears it when the published document goes, and the
// command is disabled at the next update.
void ZANBasicMainFrame::OnRunLastPublishedUpdate(MJUIElement* element)
{
    if (element != nullptr)
        element->Enable(m_lastPublished != nullptr);
}

void ZANBasicMainFrame::OnOptionsCommand(MJUIElement*)
{
    ZANOptionsDialog dialog(this);
    dialog.DoModal();
}

void ZANBasicMainFrame::OnFileClosing(const ZANFile* file)
{
    // The last published file is held without a count: it must not outlive
    // its document, or a later file at the same address would be taken for it.
    if (m_lastPublished == file)
        m_lastPublished = nullptr;
}

// Any choice other than a plain colour leaves the option as it was. A new colour is saved at once,
// and then the observers of every open file get an options hint, so documents in the background
// hear of it too.
void ZANBasicMainFrame::OnObjectBackgroundColourSelect(MJUIElement* element)
{
    auto* dropDown = dynamic_cast<MJUIColourDropDown*>(element);
    if (dropDown == nullptr)
        return;
    MJColour colour = 0;
    if (dropDown->GetSelectedColour(colour) != MJUIColourDropDown::ColourTypeColour)
        return;
    MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
    options->SetObjectBackgroundColour(colour);
    options->Save();
    MJEditor::MJUpdateHintList hints;
    hints.SetCommandType(MJEditor::MJUpdateHintList::CommandTypeOptions);
    const int total = GetTotalOpenFiles();
    for (int i = 0; i < total; ++i)
        GetOpenFile(i).SendHintsToObservers(hints);
}

void ZANBasicMainFrame::OnObjectBackgroundColourUpdate(MJUIElement* element)
{
    if (element != nullptr)
        element->Enable(true);
}

// Returning -1 abandons the window and 0 lets creation go on. The steps build on each other: the
// base class first, then the title, then the document area, which already needs that title for its
// first new file.
int ZANBasicMainFrame::OnCreate(MJCreateParams& params)
{
    // The window layer knows the main window by its handle, which exists
    // from here on: the document windows made below take its icons.
    if (ZANEditorApp* app = ZANGetEditorApp())
        if (app->GetMainWnd() == nullptr)
            app->SetMainWnd(this);
    if (MJUIFrameWnd::OnCreate(params) == -1)
        return -1;
    InitialiseIconAndTitle();
    // Has to be read before the document area is made. Creating the first file updates the title
    // bar, and a text read after that would hold the file's name and carry it into every later
    // title and message.
    m_frameTitle = GetWindowText();
    // Messages carry the program's title, not the movie's name the title bar adds.
    MJUISetProgramTitle(m_frameTitle.c_str());
    const bool made = IsMDIApplication() ? InitialiseMDIClient() : InitialiseSDIClient();
    return made ? 0 : -1;
}

// Each round asks about the active document and then destroys its window. With three changed
// files, answering Save, Save, Cancel leaves the first two closed, the third open and the frame
// running.
void ZANBasicMainFrame::OnClose()
{
    if (IsMDIApplication())
    {
        // One file at a time: Cancel (or a save that failed) stops here, with
        // the files not yet asked about still open.
        while (IsThereActiveFile())
        {
            if (!CheckSaveChanges())
                return;
            MJUIMDIChildWnd* child =
                m_mdiClient != nullptr ? m_mdiClient->GetActiveChild() : nullptr;
            // Without this way out the loop would not end if documents remained but none of them
            // were active, because IsThereActiveFile would stay true.
            if (child == nullptr)
                break;
            m_mdiClient->DestroyChild(child);
        }
    }
    else if (!CheckSaveChanges())
        return;
    DestroyWindow();
}

// Undoes what lasted as long as the window: the preview window, and the program title that
// OnCreate set for messages. The preview object itself stays until the frame is deleted, so its
// window is tested first.
void ZANBasicMainFrame::OnDestroy()
{
    // The preview window goes with the frame's window.
    if (m_previewWindow->IsWindow())
        m_previewWindow->DestroyWindow();
    MJUISetProgramTitle(MJString());
    MJUIFrameWnd::OnDestroy();
    // The stored placement is read, changed and written back, and saved at once. The next start
    // takes its normal rectangle in ApplyStoredPlacement and its maximised state in Initialise.
    MJAutoInterface2<ZANBasicOptions> options = ZANBasicOptions::Get();
    MJWindowPlacement placement = options->GetMainWindowPlacement();
    placement.SetFromWindow(this);
    options->SetMainWindowPlacement(placement);
    options->Save();
}

// The frame has no use for the keys itself, so it hands the focus to the document area. The client
// object can exist without a window, for instance while the frame is being made, which is why both
// are tested.
void ZANBasicMainFrame::OnSetFocus(MJWindowHandle)
{
    if (MJWnd* client = GetClientWindow())
        if (client->IsWindow())
            client->SetFocus();
}
