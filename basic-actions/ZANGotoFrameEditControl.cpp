/*
 * Shows a Go to Frame action in a property page and writes the user's changes back. Refresh copies
 * the action's record into the controls; Commit builds a new record from them and hands it to
 * CommitProperties, which makes no command when nothing changed. Commit also reads controls that
 * are greyed for the current type, so the page has to remember where the controls show something
 * other than the record. m_sceneShownForNone marks a scene shown only because none is stored, and
 * m_shownFrame and m_frameEdited tell a frame the box had to limit from one the user typed.
 */
#include "basic-actions/ZANGotoFrameEditControl.h"

#include "basic-actions/ZANBasicActionsModule.h"
#include "basic-actions/ZANGotoFrameAction.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANSceneTimeline.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJDialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
using Page = ZANGotoFrameEditControl;
using Properties = ZANGotoFrameActionProperties;

// For a text that no code looks up; the labels that UpdateEnabling greys have ids of their own.
constexpr unsigned LabelId = 0xFFFF;

// Each row pairs a text id of the module with the type it stands for. Rows are selected and read
// by that type and not by position, so their order here does not affect stored actions.
const std::array<MJDialogHelper::Row, 6> ms_type_rows = {{
    {106, Properties::NextFrame},
    {107, Properties::PreviousFrame},
    {108, Properties::NextScene},
    {109, Properties::PreviousScene},
    {110, Properties::FrameByIndex},
    {111, Properties::FrameByLabel},
}};

void RegisterTemplate()
{
    static const bool registered = []
    {
        // The template names its controls by class, so the classes have to be registered before a
        // dialog is made from it.
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t List =
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList;
        // This list takes typed text as well, so a label that no frame has yet can be entered. It
        // is sorted, so a row's position says nothing about the frame.
        constexpr std::uint32_t Editable = MJWS::Visible | MJWS::TabStop | MJWS::VScroll |
                                           MJCBS::DropDown | MJCBS::Sort | MJCBS::AutoHScroll;
        constexpr std::uint32_t Number = MJWS::Visible | MJWS::TabStop | MJWS::Border;
        // Buttons of this style clear the others of their group. Play carries the Group style that
        // opens the group, and Stop, without it, belongs to the same one.
        constexpr std::uint32_t Radio = MJWS::Visible | MJBS::AutoRadioButton;
        MJDialogResource page{Page::ms_template_id,
                              "Go to Frame",
                              MJWS::Child | MJDS::SetFont,
                              0,
                              0,
                              238,
                              165,
                              "MS Sans Serif",
                              8};
        page.controls = {
            {"Static", "Go to:", LabelId, Shown, 7, 9, 42, 8},
            {"ComboBox", "", Page::ms_type_id, List, 52, 7, 120, 100},
            {"Static", "Scene:", Page::ms_scene_label_id, Shown, 7, 27, 42, 8},
            {"ComboBox", "", Page::ms_scene_id, List, 52, 25, 120, 100},
            {"Static", "Frame Index:", Page::ms_frame_label_id, Shown, 7, 45, 44, 8},
            {MJIntegerEditBox::ClassName, "", Page::ms_frame_id, Number, 52, 43, 44, 14},
            {"Static", "Label:", Page::ms_label_label_id, Shown, 7, 63, 42, 8},
            {"ComboBox", "", Page::ms_label_id, Editable, 52, 61, 120, 100},
            {"Button", "Go to Frame And...", Page::ms_group_id, Shown | MJBS::GroupBox, 7, 82, 165,
             42},
            {"Button", "Play", Page::ms_play_id, Radio | MJWS::Group | MJWS::TabStop, 15, 95, 60,
             10},
            {"Button", "Stop", Page::ms_stop_id, Radio, 15, 108, 60, 10},
        };
        MJAddDialogResource(ZANGetBasicActionsModule(), page);
        return true;
    }();
    (void)registered;
}

bool IsChecked(MJWnd* button)
{
    return button != nullptr && button->SendMessage(MJBM::GetCheck) == 1;
}

void SetChecked(MJWnd* button, bool checked)
{
    if (button != nullptr)
        button->SendMessage(MJBM::SetCheck, checked ? 1 : 0);
}

// Labels are added as they come, so one used on two frames is listed twice; frames without a label
// are left out.
void AppendLabels(const ZANTimeline* timeline, std::vector<std::string>& labels)
{
    if (timeline == nullptr)
        return;
    for (int f = 0; f < timeline->GetTotalFrames(); ++f)
    {
        const MJString& label = timeline->GetFrame(f)->GetLabel();
        if (label.GetLength() > 0)
            labels.emplace_back(static_cast<const char*>(label));
    }
}
} // namespace

ZANGotoFrameEditControl::ZANGotoFrameEditControl() : ZANActionEditDialog(ms_template_id)
{
    RegisterTemplate();
}

ZANGotoFrameEditControl::~ZANGotoFrameEditControl()
{
    // Not left to the base destructor: by then m_action is gone and this class's overrides no
    // longer answer.
    DestroyPage();
}

void ZANGotoFrameEditControl::SetAction(MJAutoInterface2<ZANGotoFrameAction> action)
{
    m_action = std::move(action);
    // A page can be handed from one action to another of the same type while its window is open,
    // and then has to show the new values at once.
    RefreshIfCreated();
}

const ZANAction* ZANGotoFrameEditControl::GetEditedAction() const
{
    return m_action.Get();
}

MJIntegerEditBox* ZANGotoFrameEditControl::FrameBox() const
{
    return dynamic_cast<MJIntegerEditBox*>(GetControl(ms_frame_id));
}

// Without an action, a list or a timeline the answer is true, so the scene list is ruled out only
// by a timeline known to be of another kind.
bool ZANGotoFrameEditControl::IsSceneTimeline() const
{
    ZANActionList* list = m_action ? m_action->GetActionList() : nullptr;
    ZANTimeline* timeline = list != nullptr ? list->GetTimeline() : nullptr;
    return timeline == nullptr || dynamic_cast<ZANSceneTimeline*>(timeline) != nullptr;
}

void ZANGotoFrameEditControl::OnInitPage()
{
    InitialiseCombo(GetControl(ms_type_id), ms_type_rows);
    if (MJIntegerEditBox* box = FrameBox())
    {
        box->CreateSpinButton(0, 1, false);
        // The frame is committed when its box loses the focus, so the end of a spin has to count
        // as such a loss too.
        box->SetKillFocusOnSpinEnd(true);
        box->SetShowValueTakenOnKillFocus(true);
    }
    // Called directly, as the dialog's set-up already holds m_updating around this method.
    Refresh();
}

void ZANGotoFrameEditControl::Refresh()
{
    if (!m_action || !HasWindow())
        return;
    const Properties& properties = m_action->GetProperties();
    ZANActionList* list = m_action->GetActionList();
    ZANFile* file = GetFile() != nullptr ? GetFile() : (list ? list->GetFile() : nullptr);
    const bool sceneTimeline = IsSceneTimeline();

    std::vector<MJDialogHelper::TextRow> scenes;
    std::vector<std::string> labels;
    // A scene's action is offered the labels of all scenes, as their frames form one run in the
    // movie; another timeline offers only its own.
    if (sceneTimeline && file != nullptr)
    {
        for (int s = 0; s < file->GetTotalScenes(); ++s)
        {
            MJAutoInterface2<ZANScene> scene = file->GetScene(s);
            scenes.push_back({static_cast<const char*>(scene->GetSceneName()), s});
            AppendLabels(scene->GetTimeline(), labels);
        }
    }
    else if (list != nullptr)
        AppendLabels(list->GetTimeline(), labels);

    MJWnd* sceneList = GetControl(ms_scene_id);
    // Refresh runs many times on the same window, and without the reset each run would add the
    // rows again.
    if (sceneList != nullptr)
        sceneList->SendMessage(MJCB::ResetContent);
    InitialiseCombo(sceneList, scenes);
    auto* labelList = dynamic_cast<MJComboBox*>(GetControl(ms_label_id));
    if (labelList != nullptr)
    {
        labelList->SendMessage(MJCB::ResetContent);
        for (const std::string& label : labels)
            labelList->AddString(label);
    }

    SelectComboData(GetControl(ms_type_id), properties.m_type, -1);
    const int sceneIndex =
        file != nullptr && properties.m_scene ? file->FindSceneIndex(properties.m_scene.Get()) : -1;
    // Without a scene the first is shown; keeping it is no change.
    m_sceneShownForNone = SelectComboData(sceneList, sceneIndex, -1) ? -2 : 0;
    if (m_sceneShownForNone == 0)
        SelectComboData(sceneList, scenes.empty() ? -1 : scenes.front().data, -1);

    // The timeline whose length limits the frame box: the target scene's, the first scene's when
    // none is stored, or the action's own outside a scene.
    ZANTimeline* range = nullptr;
    if (sceneTimeline)
    {
        if (properties.m_scene)
            range = properties.m_scene->GetTimeline();
        else if (file != nullptr && file->GetTotalScenes() > 0)
            range = file->GetScene(0)->GetTimeline();
    }
    else if (list != nullptr)
        range = list->GetTimeline();
    if (MJIntegerEditBox* box = FrameBox())
    {
        // The upper end is at least 1, so a missing or empty timeline still gives a valid range.
        box->SetRange(1, std::max(1, range != nullptr ? range->GetTotalFrames() : 1));
        box->SetValue(properties.m_frame, true);
        // The stored frame is kept and not the box's value: 50 in a scene of 30 frames shows as
        // 30, and Commit needs the 50.
        m_shownFrame = properties.m_frame;
        m_frameEdited = false;
    }

    SetChecked(GetControl(ms_play_id), properties.m_play);
    SetChecked(GetControl(ms_stop_id), !properties.m_play);

    if (labelList != nullptr)
    {
        const int found = static_cast<int>(labelList->SendMessage(
            MJCB::FindStringExact, static_cast<std::uintptr_t>(-1),
            reinterpret_cast<std::intptr_t>(static_cast<const char*>(properties.m_label))));
        // FindStringExact ignores case; the label must match exactly.
        if (found >= 0 &&
            labelList->GetLBText(found) == static_cast<const char*>(properties.m_label))
            labelList->SetCurSel(found);
        else
        {
            // With both "Start" and "start" listed the search may stop at the wrong one. The label
            // then stands as plain text, which Commit reads when no row is selected.
            labelList->SetCurSel(-1);
            labelList->SetWindowText(static_cast<const char*>(properties.m_label));
        }
    }
    UpdateEnabling();
}

void ZANGotoFrameEditControl::UpdateEnabling()
{
    MJWnd* page = GetWindow();
    if (page == nullptr)
        return;
    // Taken from the list and not from the action, so the greying follows the user's choice even
    // when no command was committed.
    int type = 0;
    GetSelectedComboData(GetControl(ms_type_id), type, -1);
    EnableControls(*page, {ms_scene_label_id, ms_scene_id},
                   type == Properties::FrameByIndex && IsSceneTimeline());
    EnableControls(*page, {ms_frame_label_id, ms_frame_id}, type == Properties::FrameByIndex);
    // Jumps to the next or previous frame publish no play flag, so the choice would have no effect
    // there.
    EnableControls(*page, {ms_group_id, ms_play_id, ms_stop_id},
                   type != Properties::NextFrame && type != Properties::PreviousFrame);
    EnableControls(*page, {ms_label_label_id, ms_label_id}, type == Properties::FrameByLabel);
}

bool ZANGotoFrameEditControl::Commit()
{
    if (!m_action || !HasWindow())
        return false;
    // The page's own m_action may be exchanged while the commit's hint is handled; this reference
    // keeps the action, and the record that current refers to, alive until the end.
    MJAutoInterface2<ZANGotoFrameAction> action = m_action;
    const Properties& current = action->GetProperties();
    Properties properties = current;
    GetSelectedComboData(GetControl(ms_type_id), properties.m_type, current.m_type);
    // Stays empty unless every condition below holds. With none stored and the first row marked,
    // row 0 keeps it empty while row 1 stores the second scene. An action outside a scene's
    // timeline always ends with none.
    properties.m_scene = nullptr;
    ZANFile* file = GetFile();
    int sceneIndex = -1;
    if (IsSceneTimeline() && file != nullptr &&
        GetSelectedComboData(GetControl(ms_scene_id), sceneIndex, -1) && sceneIndex >= 0 &&
        sceneIndex < file->GetTotalScenes() &&
        !(sceneIndex == m_sceneShownForNone && !current.m_scene))
        properties.m_scene = file->GetScene(sceneIndex);
    if (MJIntegerEditBox* box = FrameBox())
    {
        // A stored frame beyond the scene's end, which the box shows as its
        // last, is kept until the user types a frame. Frame 0, which a new
        // action holds, is no frame (they count from 1): a jump by index
        // takes the 1 the box shows, else the movie would jump nowhere.
        const int shown = box->GetValue();
        const int clamped = std::clamp(m_shownFrame, box->GetMinimum(), box->GetMaximum());
        const bool noFrame = m_shownFrame < 1 && properties.m_type == Properties::FrameByIndex;
        // With 50 stored and a range of 1 to 30, an untouched box shows 30, equals the limited
        // value, and 50 is kept; typing 30 stores 30. With 0 stored the box shows 1: a jump by
        // index stores 1, another type keeps 0.
        properties.m_frame = shown == clamped && !m_frameEdited && !noFrame ? m_shownFrame : shown;
    }
    properties.m_play = IsChecked(GetControl(ms_play_id));
    if (auto* labelList = dynamic_cast<MJComboBox*>(GetControl(ms_label_id)))
    {
        // While a selection change is being reported the edit part can still hold the old text, so
        // a selected row is read from the list itself.
        const int selected = labelList->GetCurSel();
        properties.m_label = selected >= 0 ? labelList->GetLBText(selected).c_str()
                                           : labelList->GetWindowText().c_str();
    }
    const std::string undo =
        "Edit " + std::string(static_cast<const char*>(action->GetObjectFactory().GetName()));
    // Comparing first matters because leaving a box commits even when nothing was typed, and that
    // must not fill the undo list.
    return CommitProperties(*action, undo.c_str(), properties, true);
}

void ZANGotoFrameEditControl::OnControlCommand(unsigned id, unsigned code)
{
    switch (id)
    {
    case ms_type_id:
    case ms_scene_id:
        if (code == MJCBN::SelChange)
        {
            Commit();
            UpdateEnabling();
        }
        break;
    case ms_frame_id:
        // Typing only marks the box. Committing here would store 1 on the way to 12 and make a
        // command for each digit.
        if (code == MJEN::Change)
            m_frameEdited = true;
        else if (code == MJEN::KillFocus)
            Commit();
        break;
    case ms_play_id:
    case ms_stop_id:
        if (code == MJBN::Clicked)
            Commit();
        break;
    case ms_label_id:
        // A row picked from the list commits at once, a typed label when the box is left.
        if (code == MJCBN::SelChange || code == MJCBN::KillFocus)
            Commit();
        break;
    default:
        break;
    }
}
