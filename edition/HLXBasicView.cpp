/*
 * Shows, under a painted caption, either a scene's timeline, the edit control of the selected
 * object definition or the edit control of an action. Mode setters and update hints lead to
 * UpdateContents, which creates, shows and hides the child windows for the current mode, while
 * SmoothResize works out the areas they fill. In definition mode a command bar below the edit
 * control finds the instances that use the object and can jump to one of them. The selections are
 * observed from AttachToFile to DetachFromFile, and loading a file passes through both.
 */
#include "edition/HLXBasicView.h"

#include <cstdint>
#include <string>

#include "basic-objects/objects/ZANButtonObject.h"
#include "controls/MJControlDraw.h"
#include "edition/HLXDockingTreeWnd.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXModule.h"
#include "edition/HLXTreeControl.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANActionEditControl.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFileLoadingUpdateHint.h"
#include "editor-core/model/ZANFrameSelection.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectEditControl.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANSceneUpdateHint.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
const char* const ms_view_class = "HLXBasicView";

void RegisterCommandBarTemplate()
{
    // The initialiser of the static runs once, so the template is added a single time however many
    // bars are constructed.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        using Bar = HLXObjectCommandControl;
        MJDialogResource bar{Bar::ms_template_id, "", MJWS::Child | MJDS::SetFont, 0, 0, 243, 18,
                             "MS Sans Serif",     8};
        // The controls share one strip, and UpdateControls shows the button, the list or neither.
        // The text runs from 7 to 236 (7 + 229); the list covers 69 to 236 (69 + 167), which
        // leaves the text's first 62 units readable as its label.
        bar.controls = {
            {"Static", "", Bar::ms_text_id, MJWS::Visible, 7, 4, 229, 8},
            {"ComboBox", "", Bar::ms_usages_id,
             MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList | MJCBS::Sort, 69,
             2, 167, 144},
            {"Button", "Return To Timeline", Bar::ms_return_id, MJWS::Visible | MJWS::TabStop, 7, 2,
             96, 14},
        };
        MJAddDialogResource(HLXGetModule(), bar);
        return true;
    }();
    (void)registered;
}

HLXTreeControl* OrganiserTree()
{
    ZANEditorApp* app = ZANGetEditorApp();
    MJAutoInterface2<IZANMainFrame> main =
        app != nullptr ? app->GetMainFrame() : MJAutoInterface2<IZANMainFrame>();
    auto* frame = dynamic_cast<HLXMainFrame*>(main.Get());
    return frame != nullptr ? frame->GetOrganiserTree() : nullptr;
}

void ShowWnd(MJWnd* window, bool shown)
{
    // The window test lets callers pass children that have not been created yet or are already
    // destroyed.
    if (window != nullptr && window->IsWindow())
        window->ShowWindow(shown ? MJShow::Show : MJShow::Hide);
}
} // namespace

// --- Command bar ---

HLXObjectCommandControl::HLXObjectCommandControl() : MJDialogWnd(HLXGetModule(), ms_template_id)
{
    RegisterCommandBarTemplate();
}

HLXObjectCommandControl::~HLXObjectCommandControl() = default;

bool HLXObjectCommandControl::Create(MJWnd* parent)
{
    SetParentWindow(parent);
    return MJDialogWnd::Create();
}

bool HLXObjectCommandControl::OnInitDialog()
{
    MJDialogWnd::OnInitDialog();
    // SetObject may have come before the window existed and then only stored the object, so the
    // controls are filled here.
    UpdateControls();
    return true;
}

void HLXObjectCommandControl::SetObject(MJAutoInterface2<ZANObject> object)
{
    m_object = std::move(object);
    if (IsWindow())
        UpdateControls();
}

void HLXObjectCommandControl::ClearObject()
{
    m_object = nullptr;
    if (IsWindow())
        UpdateControls();
}

// Picks one of four displays from the object and its number of usages: no object or no usage gives
// a message, one usage gives the button, and two or more give the list with the button's words as
// its label.
void HLXObjectCommandControl::UpdateControls()
{
    MJWnd* button = GetDlgItem(ms_return_id);
    MJWnd* usages = GetDlgItem(ms_usages_id);
    bool showButton = false;
    bool showList = false;
    if (!m_object)
    {
        m_text = "No object definition selected";
        // With no object this only empties the usages and the list, so that no instance of the
        // former object stays held.
        CollectUsages();
    }
    else
    {
        CollectUsages();
        if (m_usages.empty())
            m_text.Format("Object Definition '%s' is not used",
                          static_cast<const char*>(m_object->GetObjectName()));
        else if (m_usages.size() == 1)
        {
            // The text lies where the button is, so it is blanked while the button shows.
            m_text = MJString();
            showButton = true;
        }
        else
        {
            m_text = "Return To Timeline";
            showList = true;
        }
    }
    ShowWnd(button, showButton);
    ShowWnd(usages, showList);
    if (MJWnd* text = GetDlgItem(ms_text_id))
        text->SetWindowText(static_cast<const char*>(m_text));
}

// Fills m_usages and the combo box together, searching the timelines of scenes, objects and button
// states. Each list entry carries an index into m_usages, so neither may be changed without the
// other.
void HLXObjectCommandControl::CollectUsages()
{
    while (!m_usages.empty())
        m_usages.pop_back();
    if (MJWnd* usages = GetDlgItem(ms_usages_id))
        usages->SendMessage(MJCB::ResetContent);
    if (!m_object)
        return;
    ZANFile& file = m_object->GetFile();
    for (int i = 0; i < file.GetTotalScenes(); ++i)
    {
        MJAutoInterface2<ZANScene> scene = file.GetScene(i);
        AddTimelineUsages(scene->GetTimeline(), scene->GetSceneName());
    }
    // The suffixes follow the state index passed to GetTimeline. A further state would need its
    // own text here, as the array would otherwise hold a null pointer for it.
    static const char* const ms_state_suffixes[ZANButtonObject::ms_total_states] = {
        ":Normal", ":Over", ":Down", ":Mask"};
    for (int i = 0; i < file.GetTotalObjects(); ++i)
    {
        MJAutoInterface2<ZANObject> object = file.GetObjectA(i);
        if (!object)
            continue;
        if (ZANTimeline* timeline = object->GetObjectTimeline())
            AddTimelineUsages(timeline, object->GetObjectName());
        // A button is searched state by state as well: an instance in state 1 of a button named
        // Play is listed as being in "Play:Over".
        if (auto* button = dynamic_cast<ZANButtonObject*>(object.Get()))
            for (int state = 0; state < ZANButtonObject::ms_total_states; ++state)
            {
                MJString label = object->GetObjectName();
                label += ms_state_suffixes[state];
                AddTimelineUsages(button->GetTimeline(state), label);
            }
    }
}

void HLXObjectCommandControl::AddTimelineUsages(ZANTimeline* timeline, const MJString& label)
{
    if (timeline == nullptr)
        return;
    MJWnd* usages = GetDlgItem(ms_usages_id);
    for (int i = 0; i < timeline->GetTotalObjectInstances(); ++i)
    {
        MJAutoInterface2<ZANObjectInstance> instance = timeline->GetObjectInstance(i);
        if (!instance->TestUsesObject(m_object, true))
            continue;
        // Recorded before the combo box is looked at, since the count of usages decides what the
        // bar shows even if the entry can't be added.
        m_usages.push_back(instance);
        if (usages == nullptr)
            continue;
        MJString entry;
        entry.Format("%s in %s", static_cast<const char*>(instance->GetInstanceName()),
                     static_cast<const char*>(label));
        // The message is given the address of the std::string itself, not of its characters, so
        // the string has to live until SendMessage returns.
        const std::string text = static_cast<const char*>(entry);
        const std::intptr_t at =
            usages->SendMessage(MJCB::AddString, 0, reinterpret_cast<std::intptr_t>(&text));
        // The combo box sorts its entries, so a position in it says nothing about the order of
        // m_usages. The index is stored with the entry instead: the third usage found carries 2
        // even if it sorts to the top. A negative position means that the entry was not added.
        if (at >= 0)
            usages->SendMessage(MJCB::SetItemData, static_cast<std::uintptr_t>(at),
                                static_cast<std::intptr_t>(m_usages.size() - 1));
    }
}

std::intptr_t HLXObjectCommandControl::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (id == ms_return_id && code == MJBN::Clicked)
    {
        // The button is visible only when there is exactly one usage, so index 0 is the one meant.
        GoToUsage(0);
        return 0;
    }
    if (id == ms_usages_id && code == MJCBN::SelChange)
    {
        MJWnd* usages = GetDlgItem(ms_usages_id);
        // Without a list or a selected entry the result is negative and the command is dropped.
        const std::intptr_t selected =
            usages != nullptr ? usages->SendMessage(MJCB::GetCurSel) : -1;
        if (selected >= 0)
            GoToUsage(static_cast<int>(
                usages->SendMessage(MJCB::GetItemData, static_cast<std::uintptr_t>(selected))));
        return 0;
    }
    return MJDialogWnd::OnCommand(id, code, control);
}

void HLXObjectCommandControl::GoToUsage(int index)
{
    if (index < 0 || index >= static_cast<int>(m_usages.size()))
        return;
    // The usage is held: showing its timeline rebuilds this bar.
    MJAutoInterface2<ZANObjectInstance> instance = m_usages[static_cast<std::size_t>(index)];
    ZANTimeline* timeline = instance->GetTimeline();
    if (timeline == nullptr)
        return;
    // The instance is selected before its timeline is shown, so the timeline appears with the
    // usage already picked out. With no Organiser tree the selection still changes but the view
    // stays where it is.
    timeline->GetObjectInstanceSelection().Select(instance.Get(), false, true);
    if (HLXTreeControl* tree = OrganiserTree())
        tree->ShowTimeline(timeline);
}

// --- Document view ---

HLXBasicView::HLXBasicView(ZANBasicMainFrame* frame) : ZANBasicView(frame)
{
    // Without an application or a component manager there is no timeline view, which is why its
    // pointer is tested before each use.
    if (ZANEditorApp* app = ZANGetEditorApp())
        if (MJAutoInterface2<ZANComponentManager> manager = app->GetComponentManager())
            m_timelineFrameView = manager->CreateTimelineFrameView();
    // This registration lasts as long as the view, unlike those on the selections. It lets the
    // hint that loading has ended arrive while the view is detached.
    GetFile().AddObserver(this);
}

HLXBasicView::~HLXBasicView()
{
    // Observing stops first, so that the file sends no update to a view that is being taken apart.
    GetFile().RemoveObserver(this);
    // The window is destroyed while this class's overrides are still in force; from the base
    // destructor, OnDestroy would no longer reach this class.
    if (IsWindow())
        DestroyWindow();
    // OnDestroy has usually detached already, and m_attached then makes this call do nothing.
    DetachFromFile();
    m_action = nullptr;
    DeleteActionEditControl();
    DeleteObjectEditControl();
    m_timelineFrameView = nullptr;
}

bool HLXBasicView::CreateViewWindow(MJWnd* parent)
{
    if (parent == nullptr)
        return false;
    if (MJWindowManager::FindClass(ms_view_class) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = ms_view_class;
        MJWindowManager::RegisterClass(windowClass);
    }
    // The window starts out empty. OnSize ignores a size of 0 by 0, so the first layout comes from
    // the MoveWindow below, when OnCreate has already made the children.
    if (!CreateEx(0, ms_view_class, "", MJWS::Child | MJWS::Visible | MJWS::ClipChildren,
                  MJDrawRect(0, 0, 0, 0), parent, ms_view_id))
        return false;
    // The parent lays its client out once the view is in place.
    MoveWindow(parent->GetClientRect(), true);
    return true;
}

int HLXBasicView::OnCreate(MJCreateParams& params)
{
    if (ZANBasicView::OnCreate(params) == -1)
        return -1;
    ZANFile& file = GetFile();
    if (file.GetTotalScenes() > 0)
        file.GetScene(0)->GetTimeline()->GetFrameSelection().Select(0, 0);
    if (m_timelineFrameView)
    {
        m_timelineFrameView->CreateComponentWindow(GetClientRect(), this,
                                                   ms_timeline_frame_view_id);
        m_timelineFrameView->SetParentTarget(this);
    }
    // The template gives its height in dialog units, which depend on the font, so the height in
    // pixels is read back from the created window.
    if (m_commandBar.Create(this))
        m_barHeight = m_commandBar.GetWindowRect().Height();
    // Comes last because it ends in UpdateContents, which shows or hides the timeline window and
    // the command bar made above.
    AttachToFile();
    return 0;
}

void HLXBasicView::OnDestroy()
{
    ZANBasicView::OnDestroy();
    DetachFromFile();
}

// Expects a detached view, since it registers observers without testing m_attached. OnCreate calls
// it first, and Update calls it again once a load is over.
void HLXBasicView::AttachToFile()
{
    ZANFile& file = GetFile();
    if (file.GetTotalScenes() > 0)
        SelectSceneAlone(file.GetScene(0).Get());
    if (m_timelineFrameView)
    {
        m_timelineFrameView->AttachObserved(&file);
        if (file.GetTotalScenes() > 0)
            m_timelineFrameView->Attach(file.GetScene(0)->GetTimeline());
    }
    // Added after the first scene has been selected, so these observers bring no hint for that
    // change; UpdateContents below shows the result instead.
    file.GetSceneSelection().AddObserver(this);
    file.GetObjectSelection().AddObserver(this);
    m_attached = true;
    UpdateContents();
}

void HLXBasicView::DetachFromFile()
{
    if (!m_attached)
        return;
    // Cleared before the teardown, so that a call coming back here during it returns at once and
    // Update leaves the contents alone.
    m_attached = false;
    DeleteObjectEditControl();
    if (m_timelineFrameView)
    {
        m_timelineFrameView->Detach();
        m_timelineFrameView->DetachObserved();
    }
    GetFile().GetSceneSelection().RemoveObserver(this);
    GetFile().GetObjectSelection().RemoveObserver(this);
}

void HLXBasicView::Update(const MJEditor::MJUpdateHintList& hints)
{
    // Hints only set this flag, so a list with several selection or scene changes rebuilds the
    // contents once.
    bool rebuild = false;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool undo = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, undo);
        if (auto* loading = dynamic_cast<const ZANFileLoadingUpdateHint*>(hint))
        {
            if (loading->GetFile() != &GetFile())
                continue;
            // The old contents are let go before the file's data is replaced. Any other stage
            // attaches afresh, provided there is a window to show things in.
            if (loading->GetStage() == ZANFileLoadingUpdateHint::LoadingStarted)
                DetachFromFile();
            else if (IsWindow())
                AttachToFile();
        }
        else if (dynamic_cast<const ZANFile::SceneSelection::Hint*>(hint) != nullptr ||
                 dynamic_cast<const ZANFile::ObjectSelection::Hint*>(hint) != nullptr ||
                 dynamic_cast<const ZANSceneUpdateHint*>(hint) != nullptr)
            rebuild = true;
    }
    // An action can be removed while it is shown, so it is asked on each update. This stands
    // before the m_attached test, so a removed action is dropped even during a load.
    if (m_mode == ActionMode && m_action && m_action->TestRemoved(true))
    {
        m_action = nullptr;
        rebuild = true;
    }
    if (!m_attached)
        return;
    if (hints.GetCommandType() == 100)
        Relayout();
    if (rebuild)
        UpdateContents();
    else
        // What is shown may have been renamed or changed in place: the
        // caption names it as it is now.
        UpdateCaption();
    // Passed on after the rebuild, so the hints reach the controls that are there now and not one
    // that has just been deleted.
    if (m_objectEditControl)
        m_objectEditControl->Update(hints);
    if (m_actionEditControl)
        m_actionEditControl->Update(hints);
}

void HLXBasicView::SetMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = m_contextMode = mode;
    m_action = nullptr;
    UpdateContents();
    if (auto* frame = dynamic_cast<HLXMainFrame*>(GetMainFrame()))
        if (frame->GetOrganiser() != nullptr)
            frame->GetOrganiser()->FollowViewMode();
}

void HLXBasicView::SetAction(MJAutoInterface2<ZANAction> action, int kind)
{
    // The same action under another kind counts as a change. While an action is shown, m_mode
    // stays ActionMode and m_contextMode holds the caller's kind, so the two may differ.
    if (m_mode == ActionMode && m_action.Get() == action.Get() && m_contextMode == kind)
        return;
    m_mode = ActionMode;
    m_action = std::move(action);
    m_contextMode = kind;
    UpdateContents();
}

// Has no early return: called again in DefinitionMode it still rebuilds, so the edit control is
// made anew and the usages are searched again.
void HLXBasicView::ShowObjectDefinitions()
{
    m_mode = DefinitionMode;
    FollowInOrganiser();
    UpdateContents();
}

void HLXBasicView::FollowInOrganiser()
{
    if (auto* frame = dynamic_cast<HLXMainFrame*>(GetMainFrame()))
        frame->FollowViewMode();
}

void HLXBasicView::DeleteObjectEditControl()
{
    if (!m_objectEditControl)
        return;
    // The active child is a plain pointer to this control. It has to be cleared before the control
    // is deleted, or later commands and focus changes would go to a dead object.
    if (dynamic_cast<MJUINotificationTarget*>(m_objectEditControl.get()) == GetActiveChild())
        SetActiveChild(nullptr);
    m_objectEditControl.reset();
}

void HLXBasicView::DeleteActionEditControl()
{
    if (!m_actionEditControl)
        return;
    if (dynamic_cast<MJUINotificationTarget*>(m_actionEditControl.Get()) == GetActiveChild())
        SetActiveChild(nullptr);
    // The window is destroyed explicitly while its control still exists to handle the messages
    // this sends.
    if (MJWnd* window = m_actionEditControl->GetWindow(); window != nullptr && window->IsWindow())
        window->DestroyWindow();
    m_actionEditControl = MJAutoPtr2<ZANActionEditControl>();
}

void HLXBasicView::MakeActiveChild(MJUINotificationTarget* target)
{
    // Null arrives when an edit control takes no notifications or there is no timeline view; the
    // active child then stays as it was.
    if (target == nullptr)
        return;
    target->SetParentTarget(this);
    // As the tabbed view does: the shown component takes the commands at
    // once, and the activation climbs to the frame.
    SetChildTargetState(target, TargetActive);
}

// Brings the child windows into line with m_mode and the selection. Each case sets up its own
// child and also hides or deletes those of the other modes. It may run before the window exists,
// in which case no edit control window is created.
void HLXBasicView::UpdateContents()
{
    ++m_contentUpdates;
    UpdateCaption();
    ZANFile& file = GetFile();
    MJWnd* timelineWindow = m_timelineFrameView ? m_timelineFrameView->GetWindow() : nullptr;
    switch (m_mode)
    {
    case DefinitionMode:
    {
        ZANFile::ObjectSelection& selection = file.GetObjectSelection();
        // Deleted before the selection is examined, so with no object or several selected none
        // remains and OnPaint fills the area instead.
        DeleteObjectEditControl();
        if (selection.GetTotalItems() == 1)
        {
            MJAutoInterface2<ZANObject> object = selection.GetItem(0);
            MJAutoPtr2<ZANObjectEditControl> control;
            // The local pointer owns the control until Create has succeeded, so a failed control
            // is deleted on leaving this block. Only a working one is detached and handed to the
            // member.
            if (object->CreateEditControl(control) && control && IsWindow() &&
                control->Create(this, m_editArea))
            {
                m_objectEditControl.reset(control.Detach());
                MakeActiveChild(dynamic_cast<MJUINotificationTarget*>(m_objectEditControl.get()));
            }
            // The bar gets the object even if no edit control could be made for it, so its usages
            // can still be reached.
            m_commandBar.SetObject(object);
        }
        else
            m_commandBar.ClearObject();
        ShowWnd(&m_commandBar, true);
        ShowWnd(timelineWindow, false);
        DeleteActionEditControl();
        break;
    }
    case ActionMode:
        if (m_action)
        {
            // The present control is passed in by reference and may come back with its window
            // already open. That is why a window is created below only if there is none.
            if (!m_action->CreateEditControl(m_actionEditControl) || !m_actionEditControl)
                DeleteActionEditControl();
        }
        else
            DeleteActionEditControl();
        if (m_actionEditControl && IsWindow())
        {
            ZANActionList* list = m_action->GetActionList();
            MJWnd* window = m_actionEditControl->GetWindow();
            // The action's own file is preferred; this view's file serves when the action is in no
            // list.
            if (window == nullptr || !window->IsWindow())
                m_actionEditControl->Create(this, list != nullptr ? list->GetFile() : &file);
            window = m_actionEditControl->GetWindow();
            if (window != nullptr && window->IsWindow())
            {
                // Create was given no rectangle, so the control is placed in the area kept from
                // the last layout.
                window->MoveWindow(m_mainArea, true);
                window->ShowWindow(MJShow::Show);
                MakeActiveChild(dynamic_cast<MJUINotificationTarget*>(m_actionEditControl.Get()));
            }
        }
        ShowWnd(timelineWindow, false);
        DeleteObjectEditControl();
        ShowWnd(&m_commandBar, false);
        break;
    default:
    {
        ZANFile::SceneSelection& selection = file.GetSceneSelection();
        // No scene selected: the timeline shown stays.
        if (selection.GetTotalItems() == 0)
            break;
        ZANTimeline* timeline = selection.GetItem(0)->GetTimeline();
        // Attached only when the timeline differs, so a scene hint that changes nothing here does
        // not attach the same one again.
        if (m_timelineFrameView && m_timelineFrameView->GetTimeline() != timeline)
            m_timelineFrameView->Attach(timeline);
        ShowWnd(timelineWindow, true);
        DeleteObjectEditControl();
        DeleteActionEditControl();
        ShowWnd(&m_commandBar, false);
        MakeActiveChild(m_timelineFrameView.Get());
        break;
    }
    }
    if (IsWindow())
        Invalidate(false);
}

void HLXBasicView::UpdateCaption()
{
    MJString caption;
    ZANFile& file = GetFile();
    if (m_mode == ActionMode)
    {
        if (m_action)
            caption.Format("Action: %s", static_cast<const char*>(m_action->GetDescription()));
        else
            caption = "Action: <none>";
    }
    else if (m_mode == DefinitionMode)
    {
        ZANFile::ObjectSelection& selection = file.GetObjectSelection();
        if (selection.GetTotalItems() == 1)
            caption.Format("Definition: %s",
                           static_cast<const char*>(selection.GetItem(0)->GetObjectName()));
        else if (selection.GetTotalItems() > 1)
            caption = "Definition: <multiple>";
        else
            caption = "Definition: <none>";
    }
    else
    {
        ZANFile::SceneSelection& selection = file.GetSceneSelection();
        if (selection.GetTotalItems() > 0)
            caption.Format("Scene: %s",
                           static_cast<const char*>(selection.GetItem(0)->GetSceneName()));
        else
            caption = "Scene: <none>";
    }
    // Update calls this for hints of many kinds, so an unchanged text must cost no repaint.
    // Renaming the scene Intro to Titles changes "Scene: Intro" to "Scene: Titles", and only the
    // caption strip is then invalidated.
    if (caption == m_caption)
        return;
    m_caption = caption;
    if (IsWindow())
        InvalidateRect(&m_captionArea, false);
}

void HLXBasicView::DrawCaption(MJDC& dc)
{
    // In a client 200 wide the ring takes 2 pixels and the sunken edge 1 on each side, which
    // leaves 3 to 197 for the field; the text starts at 6.
    MJDrawRect inner = m_captionArea;
    inner = inner.Deflate(2, 2);
    MJControlDraw::DrawSolidRing(dc, m_captionArea, inner, MJGetSysColour(MJSysColour::BtnFace));
    dc.Draw3dRect(inner, MJGetSysColour(MJSysColour::BtnShadow),
                  MJGetSysColour(MJSysColour::BtnHighlight));
    inner = inner.Deflate(1, 1);
    // The bold version of the default GUI font is made on the first paint and kept for later ones.
    if (!m_captionFontMade)
    {
        MJFontDesc desc = MJFont::DefaultGui().GetDesc();
        desc.weight = 700;
        m_captionFont = MJFont(desc);
        m_captionFontMade = true;
    }
    const MJFont old = dc.SelectFont(m_captionFont);
    dc.SetTextColour(MJGetSysColour(MJSysColour::WindowText));
    dc.SetBkColour(MJGetSysColour(MJSysColour::BtnFace));
    dc.SetBkMode(MJBkMode::Opaque);
    const int height = dc.GetTextExtent(static_cast<const char*>(m_caption)).cy;
    // The opaque flag fills the whole field before the text is drawn, so a shorter caption leaves
    // nothing of a longer one behind. A text 13 high in a field 18 high starts 2 pixels down, (18
    // - 13) / 2.
    dc.ExtTextOut(inner.left + 3, inner.top + (inner.Height() - height) / 2,
                  MJTextOut::Clipped | MJTextOut::Opaque, &inner,
                  static_cast<const char*>(m_caption));
    dc.SelectFont(old);
}

void HLXBasicView::OnPaint()
{
    MJPaintDC dc(*this);
    const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    // These areas are painted only while no edit control covers them, since otherwise the control
    // draws there itself.
    if (m_mode == DefinitionMode && !m_objectEditControl)
        dc.FillSolidRect(m_editArea, face);
    if (m_mode == ActionMode && !m_actionEditControl)
        dc.FillSolidRect(m_mainArea, face);
    DrawCaption(dc);
}

bool HLXBasicView::OnEraseBkgnd(MJDC&)
{
    // Reports the background as erased, which prevents flicker under the children. OnPaint must
    // therefore cover whatever the children leave bare.
    return true;
}

void HLXBasicView::SmoothResize(const MJDrawRect& client, MJSmoothResizer& resizer)
{
    const int bar = m_barHeight;
    // All four areas are worked out in every mode, because UpdateContents uses them when it places
    // a control later. With a caption of 20, a bar of 30 and a client 300 high, the main area
    // spans 20 to 300, the edit area 20 to 270 and the bar 270 to 300.
    m_captionArea =
        MJDrawRect(client.left, client.top, client.right, client.top + ms_caption_height);
    m_mainArea =
        MJDrawRect(client.left, client.top + ms_caption_height, client.right, client.bottom);
    m_editArea =
        MJDrawRect(client.left, client.top + ms_caption_height, client.right, client.bottom - bar);
    m_barArea = MJDrawRect(client.left, client.bottom - bar, client.right, client.bottom);
    // Hidden children are moved too, so a change of mode needs no new layout; those without a
    // window are skipped.
    if (MJWnd* window = m_timelineFrameView ? m_timelineFrameView->GetWindow() : nullptr;
        window != nullptr && window->IsWindow())
        resizer.MoveWindow(*window, m_mainArea);
    if (m_objectEditControl)
        if (MJWnd* window = m_objectEditControl->GetWnd(); window != nullptr && window->IsWindow())
            resizer.MoveWindow(*window, m_editArea);
    if (m_actionEditControl)
        if (MJWnd* window = m_actionEditControl->GetWindow();
            window != nullptr && window->IsWindow())
            resizer.MoveWindow(*window, m_mainArea);
    if (m_commandBar.IsWindow())
        resizer.MoveWindow(m_commandBar, m_barArea);
    // The caption belongs to no child window, so moving the children does not repaint it.
    if (IsWindow())
        InvalidateRect(&m_captionArea, false);
}

void HLXBasicView::SmoothUpdate()
{
    // UpdateWindow paints at once what is already invalid, so the contents keep up while the size
    // is changing.
    if (MJWnd* window = m_timelineFrameView ? m_timelineFrameView->GetWindow() : nullptr;
        window != nullptr && window->IsWindow())
        window->UpdateWindow();
    if (m_objectEditControl)
        if (MJWnd* window = m_objectEditControl->GetWnd(); window != nullptr && window->IsWindow())
            window->UpdateWindow();
    if (!m_captionArea.IsEmpty() && IsWindow())
        UpdateWindow();
}

void HLXBasicView::Relayout()
{
    // Done before the window test, so that the caption text is current even when there is nothing
    // to lay out yet.
    UpdateCaption();
    if (!IsWindow())
        return;
    MJSmoothResizer resizer(10, this);
    SmoothResize(GetClientRect(), resizer);
}

void HLXBasicView::OnSize(MJSizeKind kind, MJDrawSize size)
{
    ZANBasicView::OnSize(kind, size);
    // A size of 0 by 0, as at creation or when minimised, is ignored and the last areas are kept.
    if (size.cx != 0 || size.cy != 0)
        Relayout();
}

void HLXBasicView::OnSetFocus(MJWindowHandle previous)
{
    ZANBasicView::OnSetFocus(previous);
    // The parent learns that this view is active before the focus moves on to the child.
    if (MJUINotificationTarget* parent = GetParentTarget())
        parent->SetChildTargetState(this, TargetActive);
    // The active child may be a window itself or a component that owns one; the component's window
    // takes precedence. With no active child both casts give null and the focus stays here.
    MJWnd* window = dynamic_cast<MJWnd*>(GetActiveChild());
    if (auto* component = dynamic_cast<IMJUIWindowedComponent*>(GetActiveChild()))
        window = component->GetWindow();
    if (window != nullptr && window->IsWindow())
        window->SetFocus();
}

bool HLXBasicView::ProcessUINotification(MJUIEventNotification* notification)
{
    if (m_timelineFrameView)
        m_timelineFrameView->LockUpdate();
    // The destructor releases the lock on each way out, including the early return when the child
    // handles the notification. It must directly follow LockUpdate so that the two stay paired.
    struct Unlock
    {
        HLXBasicView& view;
        ~Unlock()
        {
            if (view.m_timelineFrameView)
                view.m_timelineFrameView->UnlockUpdate();
        }
    } unlock{*this};
    // The active child is asked first, and the base class sees only what it leaves unhandled. This
    // is why MakeActiveChild has to follow each change of contents.
    if (MJUINotificationTarget* child = GetActiveChild())
        if (child->ProcessUINotification(notification))
            return true;
    return ZANBasicView::ProcessUINotification(notification);
}
