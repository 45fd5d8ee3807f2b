/*
 * Runs the edition's main window: names the application, builds menus, toolbars, Organiser, status
 * bar and keys from static tables, and passes commands to whichever part takes them. Movies are
 * handled through the base class, while the galleries are owned here in m_galleries, with
 * m_currentGallery pointing into that list or null. Creating, loading, closing or selecting a
 * gallery ends in RefreshGalleries, which tells the Organiser. InitialiseRegistryKey has to run
 * before CreateUIElements, because the galleries' recent list is read from its key. OnClose
 * records the open files in the options, and LoadInitialFiles reopens them at the next start.
 */
#include "edition/HLXMainFrame.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "controls/MJAboutBox.h"
#include "controls/MJColourDialog.h"
#include "controls/MJColourSelector.h"
#include "controls/MJControlDraw.h"
#include "edition/HLXBasicView.h"
#include "edition/HLXCommandPictures.h"
#include "edition/HLXDockingTreeWnd.h"
#include "edition/HLXGalleryCommandHandler.h"
#include "edition/HLXGalleryFile.h"
#include "edition/HLXHelpTopicMap.h"
#include "edition/HLXModule.h"
#include "edition/HLXOndrelUIElementSource.h"
#include "edition/HLXOptions.h"
#include "edition/HLXTreeControl.h"
#include "edition/NURSplashWnd.h"
#include "editor-basic/shell/ZANActionCommandHandler.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-basic/shell/ZANBasicMDIChild.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-basic/shell/ZANElementSourceOnce.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowIcon.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"
#include "text/MJATextUIElementSource.h"
#include "ui/MJUICommandBitmaps.h"
#include "ui/MJUIDockingStatusBar.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

const MJOSGUID HLXMainFrame::ms_class_GUID = {
    0xFBB265EB, 0x1964, 0x45F0, {0x95, 0x51, 0x7A, 0x30, 0x1E, 0xD5, 0x67, 0xB8}};
const MJOSGUID HLXMainFrame::ms_graduated_fill_GUID = {
    0x20625528, 0x1EEB, 0x48BC, {0xBE, 0x90, 0x8C, 0xC0, 0xE0, 0x80, 0x44, 0x3A}};
const char* const HLXMainFrame::ms_component_name = "Ondrel Main Frame";
const char* const HLXMainFrame::ms_app_version_string = "2.1";
const char* const HLXMainFrame::ms_app_name = "Ondrel 2";
const char* const HLXMainFrame::ms_company_key = "Brannock Fields";

namespace
{
using namespace MJUIStandardCommand;
using Item = HLXMainFrame::Item;
using Basic = ZANBasicUIElementSource;
using Stage = ZANFrameUIElementSource;
using Timeline = ZANTimelineUIElementSource;
using Text = MJATextUIElementSource;
using Ondrel = HLXOndrelUIElementSource;

// The object plug-in's shape commands: EABACAE1-BAFE-458B-8CD1-2E9426234D88.
const MJOSGUID ms_shape_source_GUID = {
    0xEABACAE1, 0xBAFE, 0x458B, {0x8C, 0xD1, 0x2E, 0x94, 0x26, 0x23, 0x4D, 0x88}};
// The shape commands the frame names.
constexpr int ShapeMorphTool = 31;
constexpr int ShapeFreeHandTool = 22;
constexpr int ShapePolylineTool = 21;
constexpr int ShapeLineColour = 60;
constexpr int ShapeLineWidth = 61;
constexpr int ShapeFillColour = 63;
constexpr int ShapeRectangleTool = 200;
constexpr int ShapeCircleTool = 201;
constexpr int ShapeToolDropDown = 205;
constexpr int ShapeImportVectorFile = 300;

// The standard menus of the menu bar the standard source has no element for.
constexpr int FileMenu = 15;
constexpr int EditMenu = 38;
constexpr int InsertMenu = 120;
constexpr int ArrangeMenu = 150;
constexpr int HelpMenu = 59;

// The null GUID is what marks a separator; ShownItems and CreateUIElements test for it with
// IsNull.
const Item ms_separator{MJOSGUID(), 0};

// An id alone does not name a command; this helper and those below pair it with the GUID of the
// source it belongs to.
Item S(int id)
{
    return {MJUIStandardElementSource::ms_guid, id};
}
Item B(int id)
{
    return {Basic::ms_guid, id};
}
Item F(int id)
{
    return {Stage::ms_guid, id};
}
Item T(int id)
{
    return {Timeline::ms_guid, id};
}
Item X(int id)
{
    return {Text::ms_guid, id};
}
Item H(int id)
{
    return {ms_shape_source_GUID, id};
}
Item O(int id)
{
    return {Ondrel::ms_guid, id};
}

constexpr unsigned Ctrl = MJUIAcceleratorTable::ModifierCtrl;
constexpr unsigned Shift = MJUIAcceleratorTable::ModifierShift;

// The menu bar: appearance edge and fill. The toolbars: edge only.
constexpr unsigned ms_menu_bar_appearance =
    MJUIDockingToolbar::AppearanceEdge | MJUIDockingToolbar::AppearanceFill;
constexpr unsigned ms_toolbar_appearance = MJUIDockingToolbar::AppearanceEdge;

// Empty until InitialiseRegistryKey fills it; while it is empty the colour dialog is given no key
// and loads no saved colours or position.
MJString ColourDialogKey;
} // namespace

// Built on first use and then shared, so callers may hold the reference. An entry gives the menu's
// own element, its text and its items in order. CreateUIElements passes the items through
// ShownItems, so the separators here need not allow for items left out.
const std::vector<HLXMainFrame::MenuTable>& HLXMainFrame::GetMenuTables()
{
    const Item _ = ms_separator;
    static const std::vector<MenuTable> tables = {
        {S(FileMenu),
         "&File",
         {S(FileNew),
          S(FileOpen),
          S(FileClose),
          _,
          S(FileSave),
          S(FileSaveAs),
          _,
          S(FilePublish),
          S(FilePublishQuick),
          _,
          B(Basic::MoviePropertiesId),
          B(Basic::PreviewMovieId),
          B(Basic::PreviewSceneId),
          B(Basic::RunLastPublishedId),
          _,
          S(FileRecentFilesMenu),
          O(Ondrel::RecentGalleriesMenuId),
          _,
          B(Basic::OptionsId),
          S(FileExit)}},
        {S(EditMenu),
         "&Edit",
         {S(EditUndo), S(EditRedo), _, S(EditCut), S(EditCopy), S(EditPaste), S(EditDelete),
          S(EditDuplicate), B(Basic::CloneId), T(Timeline::PasteCustomMenuId)}},
        {S(InsertMenu),
         "&Insert",
         {T(Timeline::NewObjectMenuId), T(Timeline::NewObjectCopyMenuId),
          T(Timeline::ChangeDefinitionMenuId), T(Timeline::SeparateObjectDefinitionId), _,
          T(Timeline::ObjectActionsId), _, B(Basic::InsertSceneId), _, X(Text::CreateTextId),
          X(Text::CreateEditTextId), _, H(ShapeImportVectorFile)}},
        {S(ArrangeMenu),
         "&Arrange",
         {S(AlignMenu), S(AlignCentresMenu), S(AlignRotation), S(AlignSkew), _, S(SameSizeMenu),
          S(SpaceEvenlyMenu), S(StackMenu), S(CentreMenu), _, S(ResetMenu), S(LayerMenu)}},
        {O(Ondrel::EffectMenuId),
         "Effe&ct",
         {T(Timeline::ObjectActionsId), _, T(Timeline::AddEffectId), T(Timeline::EditEffectId),
          T(Timeline::InsertKeyFrameId), T(Timeline::InsertHideFrameId), _,
          T(Timeline::InsertFramesId), T(Timeline::DeleteFramesId)}},
        {O(Ondrel::GalleriesMenuId),
         "&Galleries",
         {O(Ondrel::NewGalleryId), O(Ondrel::OpenGalleryId), O(Ondrel::CloseGalleryId), _,
          O(Ondrel::SaveGalleryId), O(Ondrel::SaveGalleryAsId)}},
        {S(WindowMenu),
         "&Window",
         {S(WindowNext), S(WindowPrevious), _, S(WindowCascade), S(WindowTileHorizontally),
          S(WindowTileVertically), _}},
        {S(HelpMenu),
         "&Help",
         {S(HelpContents), S(HelpSearch), S(HelpIndex), S(HelpContactTechSupport), _,
          S(HelpSamplesMenu), _, S(HelpAbout)}},
    };
    return tables;
}

// Built once like the menu tables. A table's name is both the bar's title and the key for
// GetEditionToolbar, and the order here decides the bars' ids and the order in which they are
// docked.
const std::vector<HLXMainFrame::ToolbarTable>& HLXMainFrame::GetToolbarTables()
{
    const Item _ = ms_separator;
    static const std::vector<ToolbarTable> tables = {
        {"Main",
         SideTop,
         {S(FileNew),
          S(FileOpen),
          S(FileSave),
          _,
          S(EditUndo),
          S(EditRedo),
          _,
          S(EditCut),
          S(EditCopy),
          S(EditPaste),
          S(EditDuplicate),
          B(Basic::CloneId),
          _,
          S(FilePublish),
          S(FilePublishQuick),
          _,
          B(Basic::MoviePropertiesId),
          B(Basic::PreviewMovieId),
          B(Basic::PreviewSceneId),
          B(Basic::RunLastPublishedId),
          _,
          S(ZoomCombo),
          F(Stage::GridId),
          _,
          T(Timeline::AddEffectId)}},
        {"Format",
         SideTop,
         {X(Text::FontNameId), X(Text::FontSizeId), _, X(Text::BoldId), X(Text::ItalicId),
          X(Text::UnderlineId), _, X(Text::ColourId), _, X(Text::LeftJustifyId),
          X(Text::CentreJustifyId), X(Text::RightJustifyId), X(Text::FullJustifyId), _,
          H(ShapeLineColour), H(ShapeLineWidth), H(ShapeFillColour)}},
        {"Tools",
         SideLeft,
         {F(Stage::SelectionToolId), H(ShapeRectangleTool), H(ShapeCircleTool),
          H(ShapeToolDropDown), H(ShapeFreeHandTool), H(ShapePolylineTool), X(Text::CreateTextId),
          X(Text::CreateEditTextId), B(Basic::ImageToolId), _, O(Ondrel::InsertButtonId),
          O(Ondrel::InsertSpriteId)}},
    };
    return tables;
}

// A command may appear more than once to have several keys: Cut answers to Ctrl+X and to
// Shift+Delete. CreateUIElements drops the keys of an item that IsItemLeftOut names.
const std::vector<HLXMainFrame::KeyMapping>& HLXMainFrame::GetKeyMappings()
{
    static const std::vector<KeyMapping> keys = {
        {S(FileNew), 'N', Ctrl},
        {S(FileOpen), 'O', Ctrl},
        {S(FileSave), 'S', Ctrl},
        {S(FilePublish), MJVK::Return, Ctrl},
        {S(EditUndo), 'Z', Ctrl},
        {S(EditRedo), 'Y', Ctrl},
        {S(EditCut), 'X', Ctrl},
        {S(EditCut), MJVK::Delete, Shift},
        {S(EditCopy), 'C', Ctrl},
        {S(EditCopy), MJVK::Insert, Ctrl},
        {S(EditPaste), 'V', Ctrl},
        {S(EditPaste), MJVK::Insert, Shift},
        {S(EditDuplicate), 'D', Ctrl},
        {S(EditDelete), MJVK::Delete, 0},
        {S(WindowNext), MJVK::Tab, Ctrl},
        {S(WindowPrevious), MJVK::Tab, Ctrl | Shift},
        {B(Basic::PreviewMovieId), MJVK::Function(4), 0},
        {B(Basic::PreviewSceneId), MJVK::Function(5), 0},
        {H(ShapeMorphTool), 'M', Ctrl | Shift},
    };
    return keys;
}

// Menus, toolbars and keys all ask here, so returning true for an item takes it out of all three
// at once.
bool HLXMainFrame::IsItemLeftOut(const MJOSGUID& source, int id)
{
    // Every item of the tables is offered now.
    (void)source;
    (void)id;
    return false;
}

// Drops left-out items and the separators that lose their purpose. With A, separator, B,
// separator, C and B left out, the second separator finds one already at the end and is skipped,
// giving A, separator, C.
std::vector<HLXMainFrame::Item> HLXMainFrame::ShownItems(const std::vector<Item>& items)
{
    std::vector<Item> shown;
    for (const Item& item : items)
    {
        const bool separator = item.source.IsNull();
        if (!separator && IsItemLeftOut(item.source, item.id))
            continue;
        if (separator && (shown.empty() || shown.back().source.IsNull()))
            continue;
        shown.push_back(item);
    }
    // A separator the table itself ends with is kept, as in the Window menu. One left at the end
    // because the items after it were left out is removed: A, separator, B without B gives just A.
    const bool tableEndsWithSeparator = !items.empty() && items.back().source.IsNull();
    if (!shown.empty() && shown.back().source.IsNull() && !tableEndsWithSeparator)
        shown.pop_back();
    return shown;
}

// The handler gets a pointer to a frame still under construction, so its constructor may keep the
// pointer but must not use the frame's later members yet.
HLXMainFrame::HLXMainFrame() : m_galleryHandler(std::make_unique<HLXGalleryCommandHandler>(this)) {}

HLXMainFrame::~HLXMainFrame()
{
    // The Organiser has to go before the galleries, since it shows them and a gallery tells its
    // observers when it is destroyed.
    ReleaseFurniture();
    // The galleries go last first; nothing is shown of them any more.
    m_currentGallery = nullptr;
    while (!m_galleries.empty())
        m_galleries.pop_back();
}

// Takes back what CreateUIElements gave the manager: pointers to members and windows of this frame
// that would dangle once it is gone. The key table, menu bar and status bar are cleared only if
// the manager still holds this frame's own, so those set by another frame stay.
void HLXMainFrame::ReleaseFurniture()
{
    MJUIManager* manager = MJUIManager::GetManager();
    if (manager == nullptr)
        return;
    // The manager must not keep what goes with this frame.
    if (MJUIManager::GetAccelerationTable() == &m_accelerators)
        manager->SetAcceleratorTable(nullptr);
    if (m_menuBar != nullptr && MJUIManager::GetMDIToolBar() == &m_menuBar->GetToolBar())
        manager->SetMDIToolBar(nullptr);
    if (m_statusBar != nullptr && MJUIManager::GetStatusBar() == m_statusBar)
        manager->SetStatusBar(nullptr);
    // The Organiser goes with the frame whose movies it shows.
    if (m_organiser != nullptr)
    {
        HLXDockingTreeWnd* organiser = m_organiser;
        // Both pointers are cleared before the window is removed, so methods that test them, such
        // as RefreshGalleries, do nothing if its teardown calls back into the frame.
        m_organiser = nullptr;
        m_organiserTree = nullptr;
        manager->RemoveDockingWindow(organiser);
    }
}

void HLXMainFrame::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_main_frame_GUID,
                              ms_component_name, ms_priority, &HLXMainFrame::Create);
}

MJAutoInterface2<IMJUIComponent> HLXMainFrame::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new HLXMainFrame());
}

MJString HLXMainFrame::GetAppName()
{
    return ms_app_name;
}

std::uint32_t HLXMainFrame::GetAppVersion()
{
    return ms_app_version;
}

MJString HLXMainFrame::GetAppVersionString()
{
    return ms_app_version_string;
}

void HLXMainFrame::DisplaySplashScreen()
{
    NURSplashWnd::EnableSplash(true);
    NURSplashWnd::ShowSplash(this, static_cast<const char*>(GetAppVersionString()));
}

void HLXMainFrame::HideSplashScreen()
{
    NURSplashWnd::EnableSplash(false);
}

bool HLXMainFrame::PreTranslateMessage(MJMessage& msg)
{
    // The splash window sees the message first, and a message it takes goes no further.
    if (NURSplashWnd::FilterAppMessage(msg))
        return true;
    return ZANBasicMainFrame::PreTranslateMessage(msg);
}

void HLXMainFrame::ShowHelp(ZANHelpId id)
{
    // The map is built at the first help request and kept for later ones.
    if (!m_helpTopics)
        m_helpTopics = std::make_unique<HLXHelpTopicMap>();
    const MJString topic = m_helpTopics->GetTopic(id);
    // The empty path would name the help folder itself, which is no page.
    ShowHTMLHelpFile(topic.GetLength() == 0 ? "::/contents.htm" : static_cast<const char*>(topic));
}

MJString HLXMainFrame::GetAboutBoxAppName()
{
    return ms_app_name;
}

const MJString& HLXMainFrame::GetColourDialogKey()
{
    return ColourDialogKey;
}

// Must run before CreateUIElements, which copies the profile key to the gallery handler. The
// profile key begins with Software while the colour dialog's key begins at the company name, so
// one cannot stand in for the other.
void HLXMainFrame::InitialiseRegistryKey()
{
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    app->SetRegistryKey(ms_company_key);
    app->SetAppName(ms_app_name);
    // The recent-file list lives beside the options, under the same key.
    SetProfileKey(MJString("Software\\") + ms_company_key + "\\" + ms_app_name);
    ColourDialogKey = MJString(ms_company_key) + "\\" + ms_app_name + "\\ColourDialog";
}

// Registers sources that the menu, toolbar and key tables refer to by GUID; the shape commands'
// source is not among them. They are added before ReplaceCommandBitmaps, which changes the
// pictures of their commands.
void HLXMainFrame::InitialiseUIElementSources()
{
    MJUIManager* manager = MJUIManager::GetManager();
    if (manager == nullptr)
        return;
    ZANAddElementSourceOnce<MJATextUIElementSource>(*manager);
    ZANAddElementSourceOnce<MJUIStandardElementSource>(*manager);
    ZANAddElementSourceOnce<ZANFrameUIElementSource>(*manager);
    ZANAddElementSourceOnce<ZANBasicUIElementSource>(*manager);
    ZANAddElementSourceOnce<ZANTimelineUIElementSource>(*manager);
    ZANAddElementSourceOnce<ZANActionUIElementSource>(*manager);
    ZANAddElementSourceOnce<HLXOndrelUIElementSource>(*manager);

    // The edition offers no graduated fills.
    if (ZANEditorApp* app = ZANGetEditorApp())
        app->GetObjectManager().Remove(ms_graduated_fill_GUID);

    ReplaceCommandBitmaps();

    // Every colour selector's Custom button opens the colour dialog, which
    // keeps its custom colours under the edition's key.
    MJColourSelector::SetCustomColourFunction(
        [](MJColour& colour)
        {
            MJColourDialog dialog(colour);
            // Looked up when the button is pressed, not when the callback is set, so a key filled
            // in later is still used.
            const MJString& key = GetColourDialogKey();
            if (key.GetLength() > 0)
            {
                dialog.SetCustomColoursKey(key);
                dialog.SetWindowPositionKey(key);
                dialog.SetWindowStateKey(key);
                dialog.LoadCustomColours();
                dialog.LoadWindowPosition();
                dialog.LoadWindowState();
            }
            // Any result but OK returns false and leaves the caller's colour as it was.
            if (dialog.DoModal() != MJID::OK)
                return false;
            colour = dialog.GetColour();
            return true;
        });
}

// Each list names the commands of one bitmap strip. Only the images and the list are passed on, so
// the order of the entries has to match the order of the pictures: 17 in the standard strip, 7 for
// text and 3 for tools. Adding a command means adding its picture at the same place.
void HLXMainFrame::ReplaceCommandBitmaps()
{
    const std::vector<Item> standard = {
        S(FileOpen),    S(FileClose), S(FileNew),  S(FileSave),    S(FileSaveAs),
        S(FileSaveAll), S(EditCut),   S(EditCopy), S(EditPaste),   S(EditDuplicate),
        S(EditDelete),  S(EditUndo),  S(EditRedo), S(FilePublish), S(FilePublishQuick),
        S(HelpSearch),  S(HelpAbout)};
    const std::vector<Item> text = {X(Text::BoldId),          X(Text::ItalicId),
                                    X(Text::UnderlineId),     X(Text::LeftJustifyId),
                                    X(Text::CentreJustifyId), X(Text::RightJustifyId),
                                    X(Text::FullJustifyId)};
    const std::vector<Item> tools = {F(Stage::SelectionToolId), X(Text::CreateTextId),
                                     X(Text::CreateEditTextId)};
    const struct
    {
        unsigned bitmap;
        const std::vector<Item>& items;
    } strips[] = {{HLXBitmapStandardCommands, standard},
                  {HLXBitmapTextCommands, text},
                  {HLXBitmapToolCommands, tools}};
    for (const auto& strip : strips)
    {
        MJImageList images;
        // A strip that cannot be loaded is passed over, and the remaining strips are still
        // applied.
        if (!MJControlDraw2::CreateImageList(images, HLXGetModule(), strip.bitmap,
                                             MJUICommandBitmapWidth, MJRGB(255, 0, 255)))
            continue;
        MJUIInitialiser::UpdateCommandBitmaps(images, strip.items.data(),
                                              static_cast<int>(strip.items.size()));
    }
}

void HLXMainFrame::InitialiseIconAndTitle()
{
    const std::intptr_t icon = MJLoadIcon(HLXGetModule(), HLXIconMainFrame);
    SendMessage(MJMsg::SetIcon, MJIconSmall, icon);
    SendMessage(MJMsg::SetIcon, MJIconBig, icon);
    SetWindowText(ms_app_name);
}

MJUIDockingToolbar* HLXMainFrame::GetEditionToolbar(const char* name) const
{
    // Compares the characters, not the pointers, since the names are C strings. The result is null
    // before CreateUIElements has run, for an unknown name and for a bar that was not shown.
    for (const auto& [barName, bar] : m_toolbars)
        if (std::string(barName) == name)
            return bar;
    return nullptr;
}

// Builds the window's furniture in docking order: menu bar, Organiser, toolbars, status bar. The
// keys and the manager's pointers follow, and the buttons are updated last. The gallery handler is
// prepared before the manager is tested, so its recent list is loaded even when there is no
// manager.
void HLXMainFrame::CreateUIElements()
{
    // The galleries' recent list lives under the same key as the movies'.
    m_galleryHandler->SetProfileKey(GetProfileKey());
    m_galleryHandler->LoadRecentList();
    MJUIManager* manager = MJUIManager::GetManager();
    if (manager == nullptr)
        return;
    EnableDocking(SideTop, SideBottom, SideLeft, SideRight);
    auto dock = [&](MJUIDockingWnd* window, Side side)
    {
        // The holder passes the window to the manager, which has to keep it from here on: the
        // holder dies with this call while the raw pointers go on being used.
        MJAutoPtr2<MJUIDockingWnd> holder(window);
        manager->AddDockingWindow(holder);
        AddDockingWindow(window, side);
    };

    // The menu bar and its menus.
    m_menuBar = new MJUIDockingToolbar(MJOSGUID(), 1, "", "Menu Bar");
    m_menuBar->SetAppearanceFlags(ms_menu_bar_appearance);
    dock(m_menuBar, SideTop);
    MJUIToolBar& bar = m_menuBar->GetToolBar();
    int position = 0;
    for (const MenuTable& table : GetMenuTables())
    {
        auto* menu = new MJUIElementMenu();
        menu->SetSourceGUID(table.menu.source);
        menu->SetId(table.menu.id);
        menu->SetElementMenuText(table.text);
        const std::vector<Item> items = ShownItems(table.items);
        MJUIInitialiser::AddElements(menu, 0, items.data(), static_cast<int>(items.size()));
        GiveExitItsKey(*menu);
        MJAutoPtr2<MJUIElementMenu> holder(menu);
        bar.InsertUIMenu(holder, position++);
    }

    // The Organiser takes the left side before the tools; it observes
    // every movie open so far and routes its commands through the frame.
    m_organiser = new HLXDockingTreeWnd(this);
    dock(m_organiser, SideLeft);
    m_organiser->SetParentTarget(this);
    m_organiserTree = m_organiser->GetTree();
    // Only files open already are attached here; DoLoadFile and CreateNewFile attach the later
    // ones.
    if (m_organiserTree != nullptr)
        for (int i = 0; i < GetTotalOpenFiles(); ++i)
            m_organiserTree->AttachObserved(&GetOpenFile(i));

    // The toolbars follow.
    int id = 2;
    for (const ToolbarTable& table : GetToolbarTables())
    {
        const std::vector<Item> items = ShownItems(table.items);
        bool anyCommand = false;
        for (const Item& item : items)
            anyCommand = anyCommand || !item.source.IsNull();
        // A bar all of whose commands are left out is not shown.
        if (!anyCommand)
            continue;
        // Ids start at 2 because the menu bar has 1: Main gets 2, Format 3, Tools 4 and the status
        // bar 5. A bar that is skipped uses no number, so the later ones move down.
        auto* toolbar = new MJUIDockingToolbar(MJOSGUID(), id++, "", table.name);
        toolbar->SetAppearanceFlags(ms_toolbar_appearance);
        dock(toolbar, static_cast<Side>(table.side));
        MJUIInitialiser::AddElements(&toolbar->GetToolBar(), 0, items.data(),
                                     static_cast<int>(items.size()));
        m_toolbars.emplace_back(table.name, toolbar);
    }

    m_statusBar = new MJUIDockingStatusBar(MJOSGUID(), id, "", "Status Bar");
    dock(m_statusBar, SideBottom);
    m_statusBar->SetDefaultMessage("Ready!");
    m_statusBar->ShowDefaultMessage();

    std::vector<KeyMapping> keys;
    for (const KeyMapping& key : GetKeyMappings())
        if (!IsItemLeftOut(key.item.source, key.item.id))
            keys.push_back(key);
    // The manager gets a pointer to a member of this frame, which is why ReleaseFurniture takes it
    // back.
    manager->SetAcceleratorTable(&m_accelerators);
    MJUIInitialiser::AddAcceleratorMappings(&m_accelerators, keys.data(),
                                            static_cast<int>(keys.size()));

    // The bars have their buttons now: the panels are laid out again round
    // the document area.
    const MJDrawRect client = GetClientRect();
    OnSize(MJSizeRestored, MJDrawSize(client.Width(), client.Height()));
    // A maximised document window's buttons sit at the menu bar's end.
    manager->SetMDIToolBar(&bar);
    manager->SetStatusBar(m_statusBar);
    // Done once the manager knows the menu bar, for a document that is already maximised by now.
    if (ZANBasicMDIClient* documents = GetMDIClientWnd())
        documents->UpdateMDIChildButtons();
    bar.UpdateUIElements();
    for (const auto& entry : m_toolbars)
        entry.second->GetToolBar().UpdateUIElements();
}

void HLXMainFrame::RegisterFileTypes()
{
    if (ZANEditorApp* app = ZANGetEditorApp())
        app->EnableShellOpen();
    MJUILoadSaveController::RegisterFileType(MJString("Ondrel.Document"), MJString("Ondrel Movie"),
                                             MJString(""));
}

MJString HLXMainFrame::GetFileExtension()
{
    return "hlx";
}

MJString HLXMainFrame::GetLoadFileFilter()
{
    return "Ondrel Files (*.hlx)|*.hlx|All Files (*.*)|*.*||";
}

MJString HLXMainFrame::GetSaveFileFilter()
{
    return "Ondrel Files (*.hlx)|*.hlx|All Files (*.*)|*.*||";
}

// Offers the notification to one target after another and stops at the first that takes it: action
// view, focused child, active document, the movies' load and save commands, help, galleries,
// document area, and last the frame's own map. The order settles who wins when two of them could
// handle the same command.
bool HLXMainFrame::ProcessUINotification(MJUIEventNotification* notification)
{
    // The action view is a window of its own: it comes first while the
    // keyboard focus is in it or in a window it owns.
    if (MJAutoInterface2<IZANActionView> view = FindActionView())
    {
        MJWnd* window = view->GetWindow();
        auto* target = dynamic_cast<MJUINotificationTarget*>(view.Get());
        bool focusInside = false;
        // Climbs from the focused window through its owners, so a popup owned by the action view
        // or by a child of it counts as inside.
        if (target != nullptr && window != nullptr && window->IsWindow())
            for (MJWnd* focus = MJWindowManager::GetFocus(); focus != nullptr && !focusInside;
                 focus = focus->GetOwner())
                focusInside = focus == window || window->IsChild(focus);
        if (focusInside && target->ProcessUINotification(notification))
            return true;
    }
    // The docking component that holds the focus, then the active document.
    MJUINotificationTarget* focused = GetActiveChild();
    if (focused != nullptr && focused->ProcessUINotification(notification))
        return true;
    // The active document can also be the focused child. The cast compares both as the same base
    // class, so a document that has already declined is not asked twice.
    if (ZANBasicView* active = GetActiveView())
        if (static_cast<MJUINotificationTarget*>(active) != focused &&
            active->ProcessUINotification(notification))
            return true;
    if (MJUILoadSaveController::ProcessEventMap(notification))
        return true;
    if (MJUIHelpController::ProcessEventMap(notification))
        return true;
    if (m_galleryHandler->ProcessUINotification(notification))
        return true;
    if (ZANBasicMDIClient* documents = GetMDIClientWnd())
        if (documents->ProcessUINotification(notification))
            return true;
    return ProcessEventMap(notification);
}

void HLXMainFrame::CreateBasicView(MJAutoPtr2<ZANBasicView>& view)
{
    view = MJAutoPtr2<ZANBasicView>(new HLXBasicView(this));
    view->SetParentTarget(this);
}

void HLXMainFrame::OnMDIChildActivation(int activate, ZANBasicMDIChild* activated,
                                        ZANBasicMDIChild* deactivated)
{
    // The base class goes first so that the Organiser reads the active file after the change.
    ZANBasicMainFrame::OnMDIChildActivation(activate, activated, deactivated);
    if (m_organiserTree != nullptr)
        m_organiserTree->RefreshActiveFile();
}

void HLXMainFrame::FollowViewMode()
{
    if (m_organiser != nullptr)
        m_organiser->FollowViewMode();
}

bool HLXMainFrame::DoLoadFile(const MJString& path, MJReport& report)
{
    const bool loaded = ZANBasicMainFrame::DoLoadFile(path, report);
    if (!loaded)
        HideSplashScreen();
    // After a successful load the active file is taken to be the one loaded. It is attached only
    // if the Organiser does not observe it yet, so that it is not attached twice.
    if (loaded && m_organiserTree != nullptr)
        if (ZANFile* file = GetActiveFile(); file != nullptr && !m_organiserTree->IsObserving(file))
            m_organiserTree->AttachObserved(file);
    return loaded;
}

void HLXMainFrame::CreateNewFile(int number)
{
    // The base class runs first, because the file to attach is the active one it leaves behind.
    ZANBasicMainFrame::CreateNewFile(number);
    if (m_organiserTree != nullptr)
        if (ZANFile* file = GetActiveFile())
            m_organiserTree->AttachObserved(file);
}

// --- Galleries ---

ZANFile* HLXMainFrame::GetGallery(int index) const
{
    if (index < 0 || index >= GetTotalGalleries())
        return nullptr;
    return m_galleries[static_cast<std::size_t>(index)].get();
}

ZANFile* HLXMainFrame::GetCurrentGallery() const
{
    return m_currentGallery;
}

void HLXMainFrame::NewGallery(int number)
{
    auto gallery = std::make_unique<HLXGalleryFile>();
    gallery->ResetToNewFile(number);
    // Taken before the move: moving the unique_ptr into the list leaves the gallery at the same
    // address.
    m_currentGallery = gallery.get();
    m_galleries.push_back(std::move(gallery));
    RefreshGalleries();
}

// A gallery that is already open is made current without reading it again, so its unsaved changes
// stay. After a failed load the new gallery is destroyed on return, and the list and the current
// gallery are as they were.
bool HLXMainFrame::LoadGallery(const MJString& path, MJReport& report)
{
    // One file reached through a link, "." or ".." is one gallery.
    for (const auto& gallery : m_galleries)
        if (gallery->GetFilename() == path ||
            (!gallery->IsDefaultFilename() &&
             MJOSPath::IsSameFile(static_cast<const char*>(gallery->GetFilename()),
                                  static_cast<const char*>(path))))
        {
            m_currentGallery = gallery.get();
            RefreshGalleries();
            return true;
        }
    auto gallery = std::make_unique<HLXGalleryFile>();
    if (!gallery->Load(path, &report))
    {
        HideSplashScreen();
        return false;
    }
    m_currentGallery = gallery.get();
    m_galleries.push_back(std::move(gallery));
    RefreshGalleries();
    return true;
}

// Does nothing for a pointer that is not in the list. When the current gallery closes, the next
// one takes its place, or the previous one if it was the last: from A, B, C, closing B makes C
// current, and closing C makes B current. Closing any other gallery leaves the current one alone.
void HLXMainFrame::CloseGallery(ZANFile* gallery)
{
    auto found = std::find_if(m_galleries.begin(), m_galleries.end(),
                              [&](const auto& open) { return open.get() == gallery; });
    if (found == m_galleries.end())
        return;
    int index = static_cast<int>(found - m_galleries.begin());
    const bool wasCurrent = found->get() == m_currentGallery;
    const bool wasLast = index == GetTotalGalleries() - 1;
    // Cleared before the gallery is destroyed, so that code told of its end does not reach it
    // through GetCurrentGallery.
    if (wasCurrent)
        m_currentGallery = nullptr;
    // Out of the list before it goes, so that whoever it tells finds the
    // list without it.
    std::unique_ptr<HLXGalleryFile> closing = std::move(*found);
    m_galleries.erase(found);
    closing.reset();
    if (wasCurrent)
    {
        // After the erase the same index names the next gallery. For the last one it steps back;
        // closing the only gallery gives -1, which the test below rejects, so none is current.
        if (wasLast)
            --index;
        if (index >= 0 && index < GetTotalGalleries())
            m_currentGallery = m_galleries[static_cast<std::size_t>(index)].get();
    }
    RefreshGalleries();
}

// Looks the pointer up in the list, which also gives it its HLXGalleryFile type without a cast.
// Null or a file not in the list leaves no gallery current.
void HLXMainFrame::SetCurrentGallery(ZANFile* gallery)
{
    HLXGalleryFile* current = nullptr;
    for (const auto& open : m_galleries)
        if (open.get() == gallery)
            current = open.get();
    m_currentGallery = current;
    RefreshGalleries();
}

void HLXMainFrame::RefreshGalleries()
{
    // There is no Organiser before CreateUIElements or after ReleaseFurniture has removed it.
    if (m_organiser != nullptr)
        m_organiser->RefreshGalleryDisplay();
}

// Extends the base class's undo to the galleries; the shared number ties together the commands one
// action made in several files. At most one command per gallery is undone, and only when it is the
// latest one done, so later work in a gallery is not jumped over.
void HLXMainFrame::UndoSequenceNumber(int number)
{
    ZANBasicMainFrame::UndoSequenceNumber(number);
    for (const auto& gallery : m_galleries)
    {
        ZANUndoList& undo = gallery->GetUndoList();
        const int index = undo.GetCurrentCommandIndex();
        // The index counts the commands done: with three commands and index 2, commands 0 and 1
        // are done and 1 is the one to undo. At 0 there is nothing to undo.
        if (index > 0 && undo.GetCommandSequenceNumber(index - 1) == number)
            undo.UndoCommand();
    }
}

void HLXMainFrame::RedoSequenceNumber(int number)
{
    ZANBasicMainFrame::RedoSequenceNumber(number);
    for (const auto& gallery : m_galleries)
    {
        ZANUndoList& undo = gallery->GetUndoList();
        const int index = undo.GetCurrentCommandIndex();
        // The mirror of undo: at index 2 of three, command 2 is the next to redo; at index 3 there
        // is none.
        if (index < undo.GetTotalCommands() && undo.GetCommandSequenceNumber(index) == number)
            undo.RedoCommand();
    }
}

void HLXMainFrame::LoadInitialFiles()
{
    ZANBasicMainFrame::LoadInitialFiles();
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    // A file gone since the last exit is named in one message with the
    // others gone, not a message each.
    std::vector<std::string> missing;
    // Shared by movies and galleries: a name whose file is found goes to load, any other is added
    // to missing.
    auto reopen = [&](const std::vector<MJString>& names, auto load)
    {
        for (const MJString& name : names)
        {
            MJOSFileInfo info;
            if (!MJOSFile::GetInfo(static_cast<const char*>(name), info))
                missing.push_back(static_cast<const char*>(name));
            else
                load(name);
        }
    };
    if (options->GetLoadPreviousMovies())
    {
        reopen(options->GetPreviousMovies(), [&](const MJString& name) { LoadFile(name); });
        // Loading may change the active movie, so the remembered one is brought back to the front
        // at the end. If it was not reopened, no name matches and the active movie stays as it is.
        const MJString& active = options->GetActiveMovie();
        for (int i = 0; i < GetTotalOpenFiles(); ++i)
        {
            ZANFile& file = GetOpenFile(i);
            if (file.GetFilename() != active)
                continue;
            ZANBasicMDIChild* child = GetFileMDIChild(&file);
            if (child != nullptr && &file != GetActiveFile() && GetMDIClientWnd() != nullptr)
                GetMDIClientWnd()->ActivateChild(child);
            break;
        }
    }
    if (options->GetLoadPreviousGalleries())
    {
        reopen(options->GetPreviousGalleries(),
               [&](const MJString& name) { m_galleryHandler->LoadFile(name); });
        const MJString& active = options->GetActiveGallery();
        // LoadGallery makes what it loads current, so the remembered gallery is chosen after all
        // of them are open.
        for (const auto& gallery : m_galleries)
            if (gallery->GetFilename() == active)
            {
                if (gallery.get() != m_currentGallery)
                    SetCurrentGallery(gallery.get());
                break;
            }
    }
    if (!missing.empty())
    {
        // Hidden first so that the splash window cannot cover the message.
        HideSplashScreen();
        std::string text = static_cast<const char*>(HLXLoadString(HLXStringPreviousFilesMissing));
        for (const std::string& name : missing)
            text += "\n" + name;
        MJDialogService::MessageBox(this, text, GetMessageCaption(),
                                    MJMB::OK | MJMB::IconExclamation);
    }
}

void HLXMainFrame::SavePreviousFiles()
{
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    std::vector<MJString> movies;
    // Files that still have their default name have no path to reopen and are left out.
    for (int i = 0; i < GetTotalOpenFiles(); ++i)
        if (!GetOpenFile(i).IsDefaultFilename())
            movies.push_back(GetOpenFile(i).GetFilename());
    options->SetPreviousMovies(movies);
    // With no named active movie the stored name stays as it was; LoadInitialFiles ignores it
    // unless a reopened file matches.
    if (ZANFile* active = GetActiveFile(); active != nullptr && !active->IsDefaultFilename())
        options->SetActiveMovie(active->GetFilename());
    std::vector<MJString> galleries;
    for (const auto& gallery : m_galleries)
        if (!gallery->IsDefaultFilename())
            galleries.push_back(gallery->GetFilename());
    options->SetPreviousGalleries(galleries);
    if (m_currentGallery != nullptr && !m_currentGallery->IsDefaultFilename())
        options->SetActiveGallery(m_currentGallery->GetFilename());
    options->Save();
}

void HLXMainFrame::OnClose()
{
    // Has to come before the closing below, which empties both lists.
    SavePreviousFiles();
    if (!IsMDIApplication())
    {
        if (!CheckSaveChanges())
            return;
    }
    else
        while (IsThereActiveFile())
        {
            // A false result stops the close: the window stays, and documents destroyed in earlier
            // rounds stay closed.
            if (!CheckSaveChanges())
                return;
            ZANBasicMDIClient* documents = GetMDIClientWnd();
            MJUIMDIChildWnd* child = documents != nullptr ? documents->GetActiveChild() : nullptr;
            // With no child to destroy, IsThereActiveFile could stay true and the loop would not
            // end.
            if (child == nullptr)
                break;
            documents->DestroyChild(child);
        }
    // The loop below works through the current gallery, so one is chosen if galleries are open but
    // none is current.
    if (m_currentGallery == nullptr && !m_galleries.empty())
        m_currentGallery = m_galleries.front().get();
    // CloseGallery picks a neighbour each time, so every open gallery is asked about: from A, B, C
    // with B current the order is B, C, A, and then the pointer is null.
    while (m_currentGallery != nullptr)
    {
        if (!m_galleryHandler->CheckSaveChanges())
            return;
        CloseGallery(m_currentGallery);
    }
    DestroyWindow();
}

MJString HLXMainFrame::FormatPlayerVersion(int version)
{
    if (version == 0)
        return "Not installed";
    char text[32];
    // The first number comes from bits 16 to 23 and the third from the low byte: 0x00090073 gives
    // 9,0,115,0. The longest result, 255,0,255,0, fits the buffer easily.
    std::snprintf(text, sizeof(text), "%d,0,%d,0", (version >> 16) & 0xFF, version & 0xFF);
    return text;
}

// Gives the rows in the order DoAboutBox adds them. The build date is the moment this source file
// was compiled, so it does not move when only other files are rebuilt.
std::vector<HLXMainFrame::AboutRow> HLXMainFrame::GetAboutRows()
{
    return {
        {ms_app_name, "", MJAboutBox::DetailHeading},
        {HLXLoadString(HLXStringVersion), GetAppVersionString(), MJAboutBox::DetailNormal},
        {HLXLoadString(HLXStringBuildDate), __DATE__ " " __TIME__, MJAboutBox::DetailNormal},
        {HLXLoadString(HLXStringBuildType), HLXLoadString(HLXStringRelease),
         MJAboutBox::DetailNormal},
        {"Flash Player Version", FormatPlayerVersion(GetFlashPlayerVersionInstalled()),
         MJAboutBox::DetailNormal},
        {"", "", MJAboutBox::DetailNormal},
    };
}

void HLXMainFrame::DoAboutBox()
{
    MJAboutBox box(this);
    box.SetTitle(GetAboutBoxAppName());
    box.SetCredits(HLXLoadString(HLXStringCredits));
    for (const AboutRow& row : GetAboutRows())
        box.AddDetail(row.label, row.value, row.style);
    // Everything is set before this call, which returns only when the box is closed.
    box.DoModal();
}
