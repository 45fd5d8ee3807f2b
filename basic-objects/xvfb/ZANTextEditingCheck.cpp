// Text made and edited on the stage in a window on a real display, worked
// with real mouse and key input through the X server (xdotool): the text tool
// makes a text with a click, typed keys go into it, a word dragged over with
// the mouse is made bold from the format toolbar, and Ctrl+Z takes the bold
// back. The stage while editing and an edit text field's panel are pictured
// as PNGs (in the check's picture folder, whose path is printed). Run under
// xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

#include "basic-objects/objects/ZANEditTextEditControl.h"
#include "basic-objects/objects/ZANEditTextObject.h"
#include "basic-objects/objects/ZANTextCreatorTool.h"
#include "basic-objects/objects/ZANTextEditInPlaceTool.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/objects/ZANTextOptions.h"
#include "editor-basic/views/ZANFrameView.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "text/MJATextUIElementSource.h"
#include "ui/MJUIAcceleratorTable.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIInitialiser.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIToolBar.h"

namespace
{
// The stage frame and the edit text panel's owner window share this class name, so SetUp registers
// it before the first CreateEx.
constexpr const char* FrameClass = "ZANTextEditingCheck";
// The toolbar takes client rows 0 to 27 of the frame, and the view starts at row 28.
constexpr int ToolbarHeight = 28;

// Stands in for the program's main frame: the stage first, then Undo of the
// project's last step.
class DocumentTarget : public MJUINotificationTarget
{
public:
    // Both references are borrowed from the fixture. TearDown takes this target out of the manager
    // before the view is freed, so no notification can reach a dead view.
    DocumentTarget(ZANFrameView& view, ZANFile& file) : m_view(view), m_file(file) {}
    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        if (m_view.ProcessUINotification(notification))
            return true;
        const MJUIElement* element = notification->GetElement();
        // The id is compared together with its source's GUID, so an equal id from another element
        // source is not taken for Undo. Notification types other than a command are left
        // unhandled.
        if (element == nullptr || element->GetSourceGUID() != MJUIStandardElementSource::ms_guid ||
            element->GetId() != MJUIStandardCommand::EditUndo ||
            notification->GetType() != MJUIEventNotification::EventCommand)
            return false;
        // The notification counts as handled whatever UndoCommand did, even when there was no step
        // left to undo.
        m_file.GetUndoList().UndoCommand();
        return true;
    }

private:
    ZANFrameView& m_view;
    ZANFile& m_file;
};

// Stands in for the main frame window: the program's key table is asked
// first for the keys of its children.
class FrameWnd : public MJWnd
{
public:
    bool PreTranslateMessage(MJMessage& msg) override
    {
        MJUIAcceleratorTable* table = MJUIManager::GetAccelerationTable();
        if (table != nullptr && table->TranslateMessage(msg))
            return true;
        return MJWnd::PreTranslateMessage(msg);
    }
};

// Builds a small editor around one file: a frame window with a one-button toolbar above a stage
// view, and a UI manager that routes commands to DocumentTarget. A failed assertion in SetUp skips
// the test body but still runs TearDown, which is why that tests m_manager and m_view before using
// them.
class ZANTextEditingCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        MJRegisterControlClasses();
        ASSERT_TRUE(m_pictures.IsCreated());
        m_manager = std::make_unique<MJUIManager>();
        MJAutoPtr2<MJUIElementSource> standard(new MJUIStandardElementSource());
        m_manager->AddElementSource(standard);
        // This source must be in the manager before the toolbar is filled, since the Bold element
        // is looked up there by the source's GUID.
        MJAutoPtr2<MJUIElementSource> format(new MJATextUIElementSource());
        m_manager->AddElementSource(format);
        m_app.InitialiseHostServices();
        m_app.SetAppName("ZANTextEditingCheck");
        ZANTextOptions::RegisterObjectType(m_app.GetComponentManager());
        m_app.GetOptionsManager().Initialise();
        m_timeline = m_file.GetScene(0)->GetTimeline();
        m_timeline->GetFrameSelection().Select(0, 0);

        MJDesktopRegisterFrameClass(FrameClass);
        ASSERT_TRUE(m_frame.CreateEx(0, FrameClass, "Stage", MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(40, 40, 840, 640), nullptr));
        const MJDrawRect client = m_frame.GetClientRect();
        ASSERT_TRUE(m_toolBar.Create(&m_frame, MJDrawRect(0, 0, client.right, ToolbarHeight), 2));
        // Bold goes in at index 0, the index by which the test later asks for the button's
        // rectangle.
        m_toolBar.InsertUIElement(m_manager->GetElementSource(MJATextUIElementSource::ms_guid),
                                  MJATextUIElementSource::BoldId, 0);
        m_toolBar.UpdateUIElements();
        m_view.Attach(new ZANFrameView);
        ASSERT_TRUE(m_view->CreateComponentWindow(
            MJDrawRect(0, ToolbarHeight, client.right, client.bottom), &m_frame, 1));
        // The view is tied to the file first and then to the timeline inside it; TearDown undoes
        // the two in the opposite order.
        m_view->AttachObserved(&m_file);
        m_view->Attach(m_timeline);
        m_document = std::make_unique<DocumentTarget>(*m_view, m_file);
        m_manager->AddNotificationTarget(m_document.get(), 0);
        // Binds Z to the same Undo element that DocumentTarget answers, so the test's ctrl+z ends
        // in the file's undo list.
        const MJUIInitialiser::AcceleratorMapping mappings[] = {
            {{MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditUndo}, 'Z', 2}};
        MJUIInitialiser::AddAcceleratorMappings(&m_keys, mappings,
                                                static_cast<int>(std::size(mappings)));
        m_manager->SetAcceleratorTable(&m_keys);
        MJDesktopSettle();
    }
    void TearDown() override
    {
        if (m_manager)
        {
            // The manager is unplugged from the key table and the target first. The view then
            // leaves the file's data and is freed, the windows go next, and the manager is
            // destroyed last.
            m_manager->SetAcceleratorTable(nullptr);
            m_manager->RemoveNotificationTarget(m_document.get());
        }
        if (m_view)
        {
            m_view->Detach(m_timeline);
            m_view->DetachObserved();
        }
        m_view.Free();
        m_panel.Reset();
        m_toolBar.DestroyWindow();
        m_frame.DestroyWindow();
        m_document.reset();
        m_manager.reset();
    }

    // A movie point (twips) on the screen.
    MJDrawPoint ToScreen(int x, int y) const
    {
        // Goes from movie to view client coordinates and then to the screen, because xdotool is
        // aimed in screen coordinates.
        return m_view->ClientToScreen(m_view->GetDisplayInfo().ApplicationToView({x, y}));
    }
    // The middle of the caret place before a character of the edited text, dx
    // text pixels to its right, on the screen.
    MJDrawPoint CharacterOnScreen(ZANTextEditInPlaceToolBase& tool, int index, int dx)
    {
        // An index equal to the text length is allowed and gives the place after the last
        // character; the drag over "world" ends on one.
        const MJDrawRect r = tool.GetTextObjectBase()->GetTextFlow().GetCharacterRect(
            index, MJATextFlow::IndexStart);
        // dx is added before the transformation, so it is scaled along with the text when the
        // stage is zoomed.
        const MJGeometry::MJPoint2D p = tool.GetTextTransformation().Transform(
            MJGeometry::MJPoint2D(r.left + dx, (r.top + r.bottom) / 2.0));
        // Adding 0.5 before the cast rounds positive coordinates to the nearest pixel: 41.6
        // becomes 42 and 41.4 stays 41.
        return m_view->ClientToScreen(
            MJDrawPoint(static_cast<int>(p.x + 0.5), static_cast<int>(p.y + 0.5)));
    }
    int Commands() { return m_file.GetUndoList().GetTotalCommands(); }
    std::string LastCommand()
    {
        // Needs at least one command in the list, since an empty one would be asked for index -1.
        return static_cast<const char*>(m_file.GetUndoList().GetCommandDescription(Commands() - 1));
    }
    static bool BoldAt(ZANTextObjectBase& text, int index)
    {
        // The style is read through the selection, so the one character is selected for a moment.
        // Anchor and active end are put back separately, which keeps the direction of the user's
        // selection; the wait loop after Ctrl+Z calls this again and again on the text being
        // edited.
        MJATextFormattedFlow& flow = text.GetTextFlow();
        const int anchor = flow.GetSelectionAnchour(), active = flow.GetSelectionActive();
        flow.SetSelection(index, index + 1);
        const bool bold = flow.GetItemStyle()->GetBold();
        flow.SetSelection(anchor, active);
        return bold;
    }
    bool Save(const char* name, const MJWnd& window)
    {
        // The picture is cut out of a shot of the screen, so the window has to be drawn and
        // uncovered by the time this is called.
        const QImage shot = MJDesktopShoot();
        const MJDrawRect r = MJDesktopClientOnScreen(window);
        return m_pictures.Save(shot.copy(r.left, r.top, r.Width(), r.Height()), name);
    }

    std::unique_ptr<MJUIManager> m_manager;
    MJUIAcceleratorTable m_keys;
    ZANEditorApp m_app;
    ZANFile m_file;
    // Borrowed from the file's first scene, and never freed here.
    ZANTimeline* m_timeline = nullptr;
    FrameWnd m_frame;
    MJUIToolBar m_toolBar;
    MJAutoInterface2<ZANFrameView> m_view;
    std::unique_ptr<DocumentTarget> m_document;
    // Kept in the fixture rather than in the test body, so that TearDown still releases it when an
    // assertion ends the body early.
    MJAutoPtr2<ZANObjectEditControl> m_panel;
    MJDesktopPictures m_pictures{"ZANTextEditingCheck"};
};
} // namespace

// One continuous session in which each stage builds on the last. ASSERT guards the states that
// later stages need, and EXPECT the details they can do without.
TEST_F(ZANTextEditingCheck, ATextIsTypedAWordMadeBoldAndTheBoldUndoneWithRealInput)
{
    MJ_DESKTOP_SKIP_WITHOUT_XDOTOOL();

    MJAutoPtr2<MJVETool> tool(new ZANTextCreatorTool(m_view.Get()));
    m_view->SetViewTool(tool);
    MJDesktopSettle();
    ASSERT_TRUE(MJDesktopClickAt(ToScreen(1000, 1000)));
    // Real input comes back through the X server some time after it is sent, so each stage pumps
    // messages until its effect shows instead of checking at once.
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == 1; }));
    EXPECT_EQ(LastCommand(), "Create Text");
    // Creating the text also replaced the creator tool with an editing tool. The two pointers
    // taken here are borrowed, and the rest of the body relies on the view keeping that tool.
    auto* editing = dynamic_cast<ZANTextEditInPlaceToolBase*>(m_view->GetViewTool());
    ASSERT_NE(editing, nullptr) << "the stage edits the new text";
    ZANTextObjectBase* text = editing->GetTextObjectBase();

    ASSERT_TRUE(MJDesktopXdo({"type", "--delay", "30", "Hello world"}));
    // "Hello world" is 5 + 1 + 5 = 11 characters, so "world" covers indices 6 to 10 and 11 is the
    // end of the text.
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return text->GetTextFlow().GetLength() == 11; }))
        << "the keys did not reach the text";
    EXPECT_EQ(LastCommand(), "Typing");
    // The count is read rather than assumed, so the later checks hold however many steps the
    // typing made.
    const int typed = Commands();
    const MJDrawRect typedPage = text->GetTextFlow().GetPageRect();
    EXPECT_GT(typedPage.Width(), 10) << "the text grew with what was typed";

    // "world" dragged over with the mouse, then Bold on the toolbar.
    MJDesktopDrag(CharacterOnScreen(*editing, 6, 1), CharacterOnScreen(*editing, 11, 4));
    ASSERT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            MJATextFormattedFlow& flow = text->GetTextFlow();
            return flow.GetSelectionStart() == 6 && flow.GetSelectionEnd() == 11;
        }))
        << "selected " << text->GetTextFlow().GetSelectionStart() << " to "
        << text->GetTextFlow().GetSelectionEnd();
    MJDesktopSettle();
    EXPECT_TRUE(Save("stage-editing.png", m_frame));

    // The program's idle pass brings the toolbar up to date.
    m_toolBar.UpdateUIElements();
    MJDesktopSettle();
    const MJDrawRect bold = m_toolBar.GetElementRect(0);
    ASSERT_TRUE(MJDesktopClickAt(m_toolBar.ClientToScreen(
        MJDrawPoint(bold.left + bold.Width() / 2, bold.top + bold.Height() / 2 - 1))));
    // Exactly one more step is expected, so the style change on all five letters has to be a
    // single undo.
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Commands() == typed + 1; })) << "Bold made no step";
    EXPECT_EQ(LastCommand(), "Set Style");
    // Indices 6 and 10 are the first and last letters of "world"; 4 is the "o" of "Hello", which
    // must stay plain.
    EXPECT_TRUE(BoldAt(*text, 6));
    EXPECT_TRUE(BoldAt(*text, 10));
    EXPECT_FALSE(BoldAt(*text, 4));
    MJDesktopSettle();
    EXPECT_TRUE(Save("stage-bold.png", m_frame));

    // Ctrl+Z on the keyboard, through the key translation of the frame.
    MJDesktopPumpOptions loop;
    // With this set, the pump offers keys to FrameWnd::PreTranslateMessage, which asks the key
    // table. Both calls below get the same options, because the key may arrive during either.
    loop.preTranslate = true;
    ASSERT_TRUE(MJDesktopXdo({"key", "ctrl+z"}, loop));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return !BoldAt(*text, 6); }, loop))
        << "Ctrl+Z did not take the bold back";
    // The position in the list is checked, not the total. Being back at the count taken after
    // typing, with all 11 characters present, shows that only the bold was undone.
    EXPECT_EQ(m_file.GetUndoList().GetCurrentCommandIndex(), typed);
    EXPECT_EQ(text->GetTextFlow().GetLength(), 11);

    // An edit text field's panel, pictured.
    MJAutoInterface2<ZANEditTextObject> field(new ZANEditTextObject);
    field->GetTextFlow().ReplaceSelection("Your name");
    field->UpdateSize(nullptr);
    // The field joins the file before its panel is made. No undo counts are compared after this
    // point.
    m_file.InsertObject(MJAutoInterface2<ZANObject>(field), 0, nullptr);
    MJWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, FrameClass, "Edit Text", MJWS::OverlappedWindow | MJWS::Visible,
                               MJDrawRect(100, 100, 640, 520), nullptr));
    field->CreateEditControl(m_panel);
    ASSERT_TRUE(m_panel->Create(&owner, owner.GetClientRect()));
    MJDesktopSettle();
    EXPECT_TRUE(Save("edit-text-panel.png", owner));
    // The panel goes while its owner window and the field still exist. Both are locals, so leaving
    // it to TearDown would release it after them.
    m_panel.Reset();
    owner.DestroyWindow();
}
