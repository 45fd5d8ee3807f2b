#pragma once
// The main window of the shipped edition, "Ondrel 2": the basic main frame
// with the edition's settings key and title, its element sources (and no
// graduated fills), its menu bar, "Main", "Format" and "Tools" toolbars,
// status bar and keys, its movie files (".hlx"), its command routing and its
// About box.
//
// Commands go to the first taker: the action view while the keyboard focus
// is inside it, the docking component that holds the focus, the active
// document view, the file and help commands, the document area's window
// commands, and last the frame's own event map.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "MJUTIL/MJString.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "ui/MJUIAcceleratorTable.h"
#include "ui/MJUIInitialiser.h"

class HLXDockingTreeWnd;
class HLXGalleryCommandHandler;
class HLXGalleryFile;
class HLXTreeControl;
class HLXHelpTopicMap;
class MJUIDockingStatusBar;
class MJUIDockingToolbar;
class ZANComponentManager;

class HLXMainFrame : public ZANBasicMainFrame
{
public:
    // FBB265EB-1964-45F0-9551-7A301ED567B8, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Ondrel Main Frame", priority 999 in the main-frame category: it wins
    // over the basic editor's frame whichever plug-in loads first.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 999;
    // 2.0 stamped into the project files; "2.1" shown to the user.
    static constexpr std::uint32_t ms_app_version = 0x02000000;
    static const char* const ms_app_version_string;
    static const char* const ms_app_name;
    static const char* const ms_company_key;
    // The object type the edition does not offer.
    static const MJOSGUID ms_graduated_fill_GUID;

    using Item = MJUIInitialiser::ElementItem;
    using KeyMapping = MJUIInitialiser::AcceleratorMapping;

    // A menu of the menu bar: its element source and id, its text and items
    // (a null source is a separator).
    struct MenuTable
    {
        Item menu;
        const char* text;
        std::vector<Item> items;
    };
    // A toolbar: its name, the side it docks on and its items.
    struct ToolbarTable
    {
        const char* name;
        int side;
        std::vector<Item> items;
    };
    // The tables the frame builds its furniture from.
    static const std::vector<MenuTable>& GetMenuTables();
    static const std::vector<ToolbarTable>& GetToolbarTables();
    static const std::vector<KeyMapping>& GetKeyMappings();
    // The commands that join the menus, toolbars and keys once what answers
    // them is part of the program; until then their items are left out.
    static bool IsItemLeftOut(const MJOSGUID& source, int id);
    // The items of a table that the frame shows: those of sources left out
    // go, and so do the separators their going leaves at the start, doubled
    // or at an end the table did not end with.
    static std::vector<Item> ShownItems(const std::vector<Item>& items);

    HLXMainFrame();
    HLXMainFrame(const HLXMainFrame&) = delete;
    HLXMainFrame& operator=(const HLXMainFrame&) = delete;
    ~HLXMainFrame() override;

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> Create();

    // IMJUIComponent
    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }

    // IZANMainFrame
    MJString GetAppName() override;
    std::uint32_t GetAppVersion() override;
    MJString GetAppVersionString() override;
    // The page the help topic map gives for the id; an id it lacks opens the
    // contents rather than the bare help folder.
    void ShowHelp(ZANHelpId id) override;

    // Start-up steps.
    void DisplaySplashScreen() override;
    void HideSplashScreen() override;
    void InitialiseRegistryKey() override;
    void InitialiseUIElementSources() override;
    void InitialiseIconAndTitle() override;
    void CreateUIElements() override;
    void RegisterFileTypes() override;

    // The start-up splash takes the first key or mouse-button press.
    bool PreTranslateMessage(MJMessage& msg) override;

    // MJUILoadSaveController
    // A movie that cannot be opened is reported: the splash goes first, so
    // that it does not cover the message. A movie opened is observed by the
    // Organiser tree.
    bool DoLoadFile(const MJString& path, MJReport& report) override;
    MJString GetFileExtension() override;
    MJString GetLoadFileFilter() override;
    MJString GetSaveFileFilter() override;

    // The galleries: open beside the movies, with no window of their own,
    // in opening order; at most one is current.
    int GetTotalGalleries() const { return static_cast<int>(m_galleries.size()); }
    ZANFile* GetGallery(int index) const;
    // A new untitled gallery (the number goes into its name), made current.
    void NewGallery(int number);
    // A gallery already open under any path that reaches the same file is
    // made current; otherwise the file is read as a new gallery, which is
    // made current. False when it cannot be read (the report says why);
    // the galleries are then unchanged.
    bool LoadGallery(const MJString& path, MJReport& report);
    // Closing the current gallery makes the one after it current, or the
    // one before it when it was the last.
    void CloseGallery(ZANFile* gallery);
    ZANFile* GetCurrentGallery() const;
    void SetCurrentGallery(ZANFile* gallery);
    // The Organiser shows the galleries anew.
    void RefreshGalleries();
    HLXGalleryCommandHandler& GetGalleryCommandHandler() { return *m_galleryHandler; }

    // The galleries take back (or do again) their part of a step that one
    // action made in several files.
    void UndoSequenceNumber(int number) override;
    void RedoSequenceNumber(int number) override;
    // The files named on the command line, then the movies and galleries
    // open at the last exit (as the options ask).
    void LoadInitialFiles() override;
    // Records the open movies and galleries in the options (untitled ones
    // left out) and saves them.
    void SavePreviousFiles();

    // MJUIHelpController
    MJString GetAboutBoxAppName() override;
    void DoAboutBox() override;

    // MJUINotificationTarget
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    // The Organiser tree follows the active movie and observes every movie
    // the frame opens or makes.
    // The edition's document view, its commands' parent the frame.
    void CreateBasicView(MJAutoPtr2<ZANBasicView>& view) override;
    void OnMDIChildActivation(int activate, ZANBasicMDIChild* activated,
                              ZANBasicMDIChild* deactivated) override;
    void CreateNewFile(int number) override;

    // A mode change of the active document view, passed on to the Organiser.
    void FollowViewMode();
    // The Organiser and its tree; null before CreateUIElements.
    HLXDockingTreeWnd* GetOrganiser() const { return m_organiser; }
    HLXTreeControl* GetOrganiserTree() const { return m_organiserTree; }

    // The furniture, owned by the UI manager; null before CreateUIElements.
    MJUIDockingToolbar* GetEditionMenuBar() const { return m_menuBar; }
    // "Main", "Format" or "Tools"; null for a bar not made.
    MJUIDockingToolbar* GetEditionToolbar(const char* name) const;
    MJUIDockingStatusBar* GetEditionStatusBar() const { return m_statusBar; }
    const MJUIAcceleratorTable& GetAcceleratorTable() const { return m_accelerators; }
    // The settings key the colour dialog keeps its custom colours under.
    static const MJString& GetColourDialogKey();

    // The rows of the About box: label, value and style, in order.
    struct AboutRow
    {
        MJString label;
        MJString value;
        int style;
    };
    std::vector<AboutRow> GetAboutRows();
    // "<major>,0,<minor>,0" from bits 16 to 23 and 0 to 7 of the player's
    // version, "Not installed" for 0.
    static MJString FormatPlayerVersion(int version);

protected:
    // Records the open files, then asks to save the movies and closes them,
    // then the galleries; Cancel at any question keeps the program running
    // with what is not closed yet.
    void OnClose() override;

private:
    // Gives the standard, text and tool commands the edition's pictures.
    void ReplaceCommandBitmaps();
    void ReleaseFurniture();

    MJUIAcceleratorTable m_accelerators;
    MJUIDockingToolbar* m_menuBar = nullptr;
    std::vector<std::pair<const char*, MJUIDockingToolbar*>> m_toolbars;
    MJUIDockingStatusBar* m_statusBar = nullptr;
    HLXDockingTreeWnd* m_organiser = nullptr;  // owned by the UI manager
    HLXTreeControl* m_organiserTree = nullptr; // the Organiser's
    std::vector<std::unique_ptr<HLXGalleryFile>> m_galleries;
    HLXGalleryFile* m_currentGallery = nullptr; // one of m_galleries, or none
    std::unique_ptr<HLXGalleryCommandHandler> m_galleryHandler;
    // Made on the first help request.
    std::unique_ptr<HLXHelpTopicMap> m_helpTopics;
};
