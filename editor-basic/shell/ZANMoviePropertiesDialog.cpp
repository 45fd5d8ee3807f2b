/*
 * Edits the properties of a movie: size, frame rate, background, resizing, player version and
 * repeat count. OnInitDialog fills the controls from the file, and OnCommand keeps the preset
 * list, the size boxes and the repeat count box in step while the user works. OK checks the
 * numbers, then ApplyChanges compares the controls with the stored properties and commits the
 * differences as one undo step. A changed frame rate can add a second step that stretches the
 * timelines.
 */
#include "editor-basic/shell/ZANMoviePropertiesDialog.h"

#include <span>
#include <string>
#include <vector>

#include "basic/MJCommand.h"
#include "controls/MJColourSelector.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJGuiMessages.h"

namespace
{
// 9FF7AB80-E34B-4910-9AA5-06E4B43D6C51
const MJOSGUID ms_help_GUID = {
    0x9FF7AB80, 0xE34B, 0x4910, {0x9A, 0xA5, 0x06, 0xE4, 0xB4, 0x3D, 0x6C, 0x51}};

constexpr const char* ms_stretch_question =
    "You have changed the frame rate of the movie.\n\nWould you like to adjust the position and "
    "lengths of effects, so that the movie runs for the same length of time?";
// FrameRateChange adds this to the question when the new rate is below the old one, since the
// timelines would then get shorter.
constexpr const char* ms_stretch_loss =
    "\n\nBecause you have reduced the frame rate some effects, key frames and frame labels may be "
    "lost";

// The second value is kept as the row's data: it is what SelectComboData looks for and what OK
// reads back as the SWF version.
const MJDialogHelper::Row ms_versions[] = {
    {ZANBasicStringVersion5, 5}, {ZANBasicStringVersion6, 6}, {ZANBasicStringVersion7, 7}};

void RegisterTemplate()
{
    static const bool registered = []
    {
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        constexpr std::uint32_t Number = Tab | MJWS::Border | MJES::Number | MJES::AutoHScroll;
        constexpr std::uint32_t Radio = Tab | MJBS::AutoRadioButton;
        constexpr std::uint32_t List = Tab | MJWS::VScroll | MJCBS::DropDownList;
        constexpr std::uint32_t Frame = Shown | MJBS::GroupBox;
        using D = ZANMoviePropertiesDialog;
        MJDialogResource resource = {
            D::TemplateId,
            "Movie Properties",
            MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame | MJDS::SetFont |
                MJDS::Center,
            0,
            0,
            230,
            249,
            "MS Sans Serif",
            8,
        };
        // Order matters for the radio buttons: a Group style opens each set, and the position
        // within the set is the number DoDataExchange handles. Fixed size, fill and aspect ratio
        // are therefore 0, 1 and 2 in m_resize, as ApplyChanges expects. The check box and the
        // repeat count box carry Group themselves, which ends the set before them.
        auto& c = resource.controls;
        c.push_back({"Button", "Movie Size", 1135, Frame, 7, 7, 160, 62});
        c.push_back({"Static", "&Width", 1131, Shown, 13, 21, 22, 8});
        c.push_back(
            {MJIntegerEditBox::ClassName, "", D::WidthId, Number | MJWS::Group, 36, 19, 34, 13});
        c.push_back({"Static", "x", 0, Shown, 73, 21, 6, 8});
        c.push_back({"Static", "&Height", 1132, Shown, 81, 21, 24, 8});
        c.push_back({MJIntegerEditBox::ClassName, "", D::HeightId, Number, 106, 19, 34, 13});
        c.push_back({"Static", "pixels", 0, Shown, 143, 21, 22, 8});
        c.push_back({"Static", "Preset Sizes", 0, Shown, 13, 38, 60, 8});
        c.push_back({"ComboBox", "", D::PresetId, List, 13, 48, 148, 120});
        c.push_back({"Static", "&Frame Rate", 1133, Shown, 7, 79, 50, 8});
        c.push_back({MJIntegerEditBox::ClassName, "", D::FrameRateId, Number, 60, 77, 34, 13});
        c.push_back({"Static", "fps", 0, Shown, 98, 79, 16, 8});
        c.push_back({"Static", "&Background Colour", 1134, Shown, 7, 98, 70, 8});
        c.push_back({MJColourSelector::ClassName, "", D::ColourId, Tab, 80, 95, 30, 13});
        c.push_back({"Button", "Movie Resizing", 1136, Frame, 7, 113, 160, 50});
        c.push_back({"Button", "Movie stays a fixed &size", D::FixedSizeId, Radio | MJWS::Group, 13,
                     125, 150, 10});
        c.push_back(
            {"Button", "Movie &resizes to fill the area", D::FillId, Radio, 13, 137, 150, 10});
        c.push_back({"Button", "Movie resizes maintaining the &aspect ratio", D::KeepAspectId,
                     Radio, 13, 149, 150, 10});
        c.push_back({"Button", "&Disable right click menu", D::DisableRightClickId,
                     Tab | MJWS::Group | MJBS::AutoCheckBox, 7, 168, 150, 10});
        c.push_back({"Static", "SWF Player Version:", 0, Shown, 7, 184, 70, 8});
        c.push_back({"ComboBox", "", D::VersionId, List, 80, 182, 60, 60});
        c.push_back({"Button", "OK", MJDialog::IdOK, Tab | MJBS::DefPushButton, 173, 7, 50, 14});
        c.push_back(
            {"Button", "Cancel", MJDialog::IdCancel, Tab | MJBS::PushButton, 173, 24, 50, 14});
        c.push_back({"Button", "H&elp", D::HelpId, Tab | MJBS::PushButton, 173, 41, 50, 14});
        c.push_back({"Button", "Movie Repeat", 0, Frame, 7, 199, 160, 44});
        c.push_back({"Button", "Repeat movie forever", D::RepeatForeverId, Radio | MJWS::Group, 13,
                     211, 100, 10});
        c.push_back(
            {"Button", "Play movie this many times", D::RepeatTimesId, Radio, 13, 225, 100, 10});
        c.push_back({MJIntegerEditBox::ClassName, "", D::RepeatCountId, Number | MJWS::Group, 118,
                     223, 40, 13});
        MJAddDialogResource(ZANGetBasicModule(), resource);
        return true;
    }();
    (void)registered;
}

// The number of frames to add, or to remove when negative, so that the running time stays about
// the same. 100 frames from 12 to 24 fps give 200 - 100 = 100; 30 frames from 25 to 12 fps give
// 360 / 25 = 14, so -16. The division drops the fraction, and the product is made in long long so
// that it cannot overflow an int. oldRate must not be 0.
int TimelineStretch(int frames, int oldRate, int newRate)
{
    return static_cast<int>(static_cast<long long>(frames) * newRate / oldRate) - frames;
}
} // namespace

// The index in this table is the data of the preset's row in the list. No two entries share both
// width and height, so a size identifies at most one preset.
const ZANMoviePropertiesDialog::PresetSize ZANMoviePropertiesDialog::ms_preset_sizes[16] = {
    {"Medium Rectangle", 300, 250}, {"Square Pop-Up", 250, 250},   {"Vertical Rectangle", 240, 400},
    {"Large Rectangle", 336, 280},  {"Rectangle", 180, 150},       {"Full Banner", 468, 60},
    {"Half Banner", 234, 60},       {"Micro Bar", 88, 31},         {"Button 1", 120, 90},
    {"Button 2", 120, 60},          {"Vertical Banner", 120, 240}, {"Square Button", 125, 125},
    {"Leaderboard", 728, 90},       {"Wide Skyscraper", 160, 600}, {"Skyscraper", 120, 600},
    {"Half Page Ad", 300, 600}};

// The file is used without a check and must outlive the dialog. The frame is the parent window and
// may be null: the code that uses it later tests for that.
ZANMoviePropertiesDialog::ZANMoviePropertiesDialog(ZANFile* file, ZANBasicMainFrame* frame)
    : MJDialogWnd((RegisterTemplate(), ZANGetBasicModule()), TemplateId, frame),
      MJDialogHelper(ZANGetBasicModule()), m_file(file), m_frame(frame)
{
    // The template names controls by class, so the classes have to be registered before the dialog
    // creates them.
    MJRegisterControlClasses();
    MJIntegerEditBox::RegisterControlClass();
    MJColourSelector::RegisterControlClass();
}

ZANMoviePropertiesDialog::~ZANMoviePropertiesDialog() = default;

// Null when the control does not exist or is not an integer box; the callers test for it.
MJIntegerEditBox* ZANMoviePropertiesDialog::Box(unsigned id) const
{
    return dynamic_cast<MJIntegerEditBox*>(GetDlgItem(id));
}

bool ZANMoviePropertiesDialog::OnInitDialog()
{
    // The three members for the buttons are set before the base OnInitDialog runs. UpdateStates at
    // the end reads the buttons back into them, so the buttons must show these values by then.
    const ZANMovieProperties& movie = m_file->GetMovieProperties();
    const int mode = movie.GetResizeMode();
    // A mode other than 1 or 2 selects the first button, the fixed size.
    m_resize = mode == 1 || mode == 2 ? mode : 0;
    m_disableRightClick = movie.GetDisableRightClick() ? 1 : 0;
    // A stored count of 0 means repeating forever and selects the first button; another count
    // selects the second.
    m_repeat = movie.GetRepeatCount() == 0 ? 0 : 1;
    const bool result = MJDialogWnd::OnInitDialog();

    SetupPresetSizeCombo();
    // A movie that repeats forever has no count to show, so its box starts at 1, the lowest value
    // the box allows.
    const struct
    {
        unsigned id;
        int minimum, maximum, value;
    } boxes[] = {
        {WidthId, 1, 2000, movie.GetMovieWidth()},
        {HeightId, 1, 2000, movie.GetMovieHeight()},
        {FrameRateId, 1, 50, movie.GetFrameRate()},
        {RepeatCountId, 1, 2000, movie.GetRepeatCount() == 0 ? 1 : movie.GetRepeatCount()}};
    for (const auto& entry : boxes)
        if (MJIntegerEditBox* box = Box(entry.id))
        {
            box->CreateSpinButton(entry.minimum, entry.maximum);
            box->SetKillFocusOnSpinEnd(true);
            box->SetValue(entry.value);
        }
    if (auto* colour = dynamic_cast<MJColourSelector*>(GetDlgItem(ColourId)))
        colour->SetColour(static_cast<MJColour>(movie.GetBackgroundColour()));
    InitialiseCombo(GetDlgItem(VersionId), ms_versions);
    SelectComboData(GetDlgItem(VersionId), movie.GetSWFVersion());
    // Set once the boxes and lists are filled. Until then change messages from filling the boxes
    // do not reach the preset search, which would compare a new width with a height not yet set.
    // The two updates that follow make up for what was held back.
    m_initialised = true;
    UpdatePresetSize();
    UpdateStates();
    return result;
}

// Carries the check box and the two radio sets. The integer boxes, the colour and the lists are
// read directly from their controls in ApplyChanges.
void ZANMoviePropertiesDialog::DoDataExchange(MJDataExchange& exchange)
{
    exchange.Check(DisableRightClickId, m_disableRightClick);
    exchange.Radio(FixedSizeId, m_resize);
    exchange.Radio(RepeatForeverId, m_repeat);
}

// Builds row texts such as "Full Banner (468 x 60)", with the table index, here 5, as the row's
// data.
void ZANMoviePropertiesDialog::SetupPresetSizeCombo()
{
    std::vector<TextRow> rows;
    for (int i = 0; i < static_cast<int>(std::size(ms_preset_sizes)); ++i)
    {
        const PresetSize& preset = ms_preset_sizes[i];
        rows.push_back({std::string(preset.name) + " (" + std::to_string(preset.width) + " x " +
                            std::to_string(preset.height) + ")",
                        i});
    }
    InitialiseCombo(GetDlgItem(PresetId), std::span<const TextRow>(rows));
}

// Selects the preset that matches the two size boxes. 468 and 60 select Full Banner; 469 and 60
// match nothing and clear the selection.
void ZANMoviePropertiesDialog::UpdatePresetSize()
{
    MJWnd* combo = GetDlgItem(PresetId);
    MJIntegerEditBox* width = Box(WidthId);
    MJIntegerEditBox* height = Box(HeightId);
    if (!m_initialised || combo == nullptr || width == nullptr || height == nullptr)
        return;
    const int w = width->GetValue();
    const int h = height->GetValue();
    const auto count = combo->SendMessage(MJCB::GetCount);
    std::intptr_t selected = -1;
    for (std::intptr_t i = 0; i < count && selected < 0; ++i)
    {
        // The row's data, not its position, leads to the table, so the search does not depend on
        // the order in which the list shows its rows.
        const auto data = combo->SendMessage(MJCB::GetItemData, static_cast<std::uintptr_t>(i));
        if (data >= 0 && data < static_cast<std::intptr_t>(std::size(ms_preset_sizes)) &&
            ms_preset_sizes[data].width == w && ms_preset_sizes[data].height == h)
            selected = i;
    }
    // An index of -1 leaves the list without a selection.
    combo->SendMessage(MJCB::SetCurSel, static_cast<std::uintptr_t>(selected));
}

// Copies the chosen preset into the size boxes, the opposite direction to UpdatePresetSize.
// Without a valid selection the boxes keep their values.
void ZANMoviePropertiesDialog::ApplyPresetSize()
{
    int data = -1;
    if (!GetSelectedComboData(GetDlgItem(PresetId), data, -1) || data < 0 ||
        data >= static_cast<int>(std::size(ms_preset_sizes)))
        return;
    // The preset is fixed before either box is written. A change of the width can call
    // UpdatePresetSize while the old height still stands, and that may move or clear the list's
    // selection.
    const PresetSize& preset = ms_preset_sizes[data];
    if (MJIntegerEditBox* width = Box(WidthId))
        width->SetValue(preset.width, true);
    if (MJIntegerEditBox* height = Box(HeightId))
        height->SetValue(preset.height, true);
}

void ZANMoviePropertiesDialog::UpdateStates()
{
    // The buttons must be read first, since m_repeat decides whether the count box is enabled.
    // This also refreshes the other button members.
    UpdateData(true);
    EnableControls(*this, {RepeatCountId, 0}, m_repeat == 1);
}

// Checks the boxes against their own limits and answers whether OK may go on. A disabled box is
// passed over, so a bad repeat count does not hold up a movie set to repeat forever.
bool ZANMoviePropertiesDialog::CheckNumbers()
{
    MJDataExchange exchange(*this, true);
    for (unsigned id : {WidthId, HeightId, FrameRateId, RepeatCountId})
        if (MJIntegerEditBox* box = Box(id); box != nullptr && box->IsWindowEnabled())
        {
            // The number read is thrown away: what counts is whether the exchange failed.
            // ApplyChanges asks the boxes again.
            int value = 0;
            exchange.Integer(id, value, box->GetMinimum(), box->GetMaximum());
        }
    return !exchange.Failed();
}

// A failed check leaves the dialog open with nothing changed. The changes are applied before the
// base class closes the dialog, while the controls can still be read.
void ZANMoviePropertiesDialog::OnOK()
{
    if (!CheckNumbers())
        return;
    ApplyChanges();
    MJDialogWnd::OnOK();
}

void ZANMoviePropertiesDialog::ApplyChanges()
{
    UpdateData(true);
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    // A copy, not a reference: the old frame rate is still needed after SetMovieProperties has
    // replaced the file's values.
    const ZANMovieProperties old = m_file->GetMovieProperties();
    ZANMovieProperties properties = old;
    int changes = 0;
    // Names the command after the property that differs and counts it. With a single change that
    // name stays; each further change overwrites it, and the general name set below replaces it in
    // the end.
    auto change = [&](bool differs, const char* name)
    {
        if (!differs)
            return false;
        command->SetDescription(name);
        ++changes;
        return true;
    };

    // A missing box counts as unchanged, because the fallback is then the value the movie has; for
    // the repeat count it is 1.
    auto value = [&](unsigned id, int fallback)
    {
        MJIntegerEditBox* box = Box(id);
        return box != nullptr ? box->GetValue() : fallback;
    };
    const int width = value(WidthId, old.GetMovieWidth());
    if (change(width != properties.GetMovieWidth(), "Edit Movie Width"))
        properties.SetMovieWidth(width);
    const int height = value(HeightId, old.GetMovieHeight());
    if (change(height != properties.GetMovieHeight(), "Edit Movie Height"))
        properties.SetMovieHeight(height);
    const int rate = value(FrameRateId, old.GetFrameRate());
    if (change(rate != properties.GetFrameRate(), "Edit Frame Rate"))
        properties.SetFrameRate(rate);
    auto* selector = dynamic_cast<MJColourSelector*>(GetDlgItem(ColourId));
    const unsigned long colour =
        selector != nullptr ? selector->GetColour() : old.GetBackgroundColour();
    if (change(colour != properties.GetBackgroundColour(), "Edit Background Colour"))
        properties.SetBackgroundColour(colour);
    // Turns the button's position back into a resize mode, the reverse of the assignment in
    // OnInitDialog.
    const auto mode = m_resize == 1   ? ZANMovieProperties::ResizeFill
                      : m_resize == 2 ? ZANMovieProperties::ResizeKeepAspect
                                      : ZANMovieProperties::ResizeFixed;
    if (change(mode != properties.GetResizeMode(), "Edit Resize Mode"))
        properties.SetResizeMode(mode);
    const bool disable = m_disableRightClick != 0;
    if (change(disable != properties.GetDisableRightClick(), "Edit Disable Right Click"))
        properties.SetDisableRightClick(disable);
    // A version the list does not offer stays as it is.
    int version = old.GetSWFVersion();
    GetSelectedComboData(GetDlgItem(VersionId), version, old.GetSWFVersion());
    if (change(version != properties.GetSWFVersion(), "Edit SWF Version"))
        properties.SetSWFVersion(version);
    // The count box matters when the second button is chosen; otherwise 0 is stored, the value for
    // repeating forever.
    const int repeat = m_repeat == 1 ? value(RepeatCountId, 1) : 0;
    if (change(repeat != properties.GetRepeatCount(), "Edit Repeat Count"))
        properties.SetRepeatCount(repeat);

    // The command was opened before the comparison, so it has to be cancelled here, or OK without
    // an edit would leave an empty undo step.
    if (changes == 0)
    {
        undo.CancelCommand(command);
        return;
    }
    // Changing width and height, for example, counts 2 and is listed under this name instead of
    // "Edit Movie Height".
    if (changes > 1)
        command->SetDescription("Edit Movie Properties");
    m_file->SetMovieProperties(properties, command);
    undo.CommitCommand(command);
    // Asked after the commit, because the stretch opens a command of its own: the user can undo
    // the stretch and keep the new rate.
    if (rate != old.GetFrameRate())
        FrameRateChange(old.GetFrameRate(), rate);
}

// The new rate is already stored when the question appears, so any answer but Yes leaves the
// timelines at their frame counts and the movie running for a different time.
void ZANMoviePropertiesDialog::FrameRateChange(int oldRate, int newRate)
{
    std::string question = ms_stretch_question;
    if (newRate < oldRate)
        question += ms_stretch_loss;
    const std::string caption =
        m_frame != nullptr ? static_cast<const char*>(m_frame->GetAppName()) : "";
    if (MJDialogService::MessageBox(this, question, caption, MJMB::YesNo | MJMB::IconQuestion) !=
        MJID::Yes)
        return;
    StretchForFrameRate(*m_file, oldRate, newRate);
}

// Stretches the timelines of the scenes and of the object definitions in one step, passing over
// those without a timeline. Each amount comes from that timeline's own length: from 20 to 30 fps,
// 60 frames grow by 30 and 10 frames by 5.
void ZANMoviePropertiesDialog::StretchForFrameRate(ZANFile& file, int oldRate, int newRate)
{
    ZANUndoList& undo = file.GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    command->SetDescription("Stretch for Frame Rate");
    for (int i = 0; i < file.GetTotalScenes(); ++i)
        if (ZANTimeline* timeline = file.GetScene(i)->GetTimeline())
            timeline->StretchTimeline(TimelineStretch(timeline->GetTotalFrames(), oldRate, newRate),
                                      command);
    for (int i = 0; i < file.GetTotalObjects(); ++i)
        if (ZANTimeline* timeline = file.GetObjectA(i)->GetObjectTimeline())
            timeline->StretchTimeline(TimelineStretch(timeline->GetTotalFrames(), oldRate, newRate),
                                      command);
    undo.CommitCommand(command);
}

// Picking a preset writes the size boxes, and editing a box looks for a matching preset. Commands
// handled here answer 0; the others, OK and Cancel among them, go to the base class.
std::intptr_t ZANMoviePropertiesDialog::OnCommand(unsigned id, unsigned code,
                                                  MJWindowHandle control)
{
    if (id == PresetId && code == MJCBN::SelChange)
        ApplyPresetSize();
    else if ((id == WidthId || id == HeightId) && code == MJEN::Change)
        UpdatePresetSize();
    else if ((id == RepeatForeverId || id == RepeatTimesId) && code == MJBN::Clicked)
    {
        // UpdateStates reads the buttons into the members, so a click reported before the dialog
        // is set up could overwrite the values just taken from the movie.
        if (m_initialised)
            UpdateStates();
    }
    else if (id == HelpId && code == MJBN::Clicked)
    {
        if (m_frame != nullptr)
            m_frame->ShowHelp(ZANHelpId{ms_help_GUID, 0});
    }
    else
        return MJDialogWnd::OnCommand(id, code, control);
    return 0;
}

std::intptr_t ZANMoviePropertiesDialog::WindowProc(MJMessage& msg)
{
    // F1 shows nothing here: the Help button does.
    if (msg.message == MJMsg::Help)
        return 1;
    // Answered here as well, so a request for a context menu does not reach the base class.
    if (msg.message == MJMsg::ContextMenu)
        return 0;
    return MJDialogWnd::WindowProc(msg);
}
