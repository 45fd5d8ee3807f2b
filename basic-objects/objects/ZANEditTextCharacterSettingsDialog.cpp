/*
 * Lets the user choose, font by font, which characters an edit text embeds. OnInitDialog builds
 * one row for each font, bold and italic combination in the text and shows the rows in the list.
 * LoadRow puts the selected row into the check boxes, and StoreCheckBoxes writes each edit
 * straight back to m_rows and the list. A row's list index is also its index in m_rows, so both
 * must stay in the same order. The object is set only in OnOK, after StoreRows has turned the rows
 * into properties.
 */
#include "basic-objects/objects/ZANEditTextCharacterSettingsDialog.h"

#include <algorithm>
#include <cstring>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic/MJCommand.h"
#include "controls/MJDialogHelper.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJCommonNotify.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/controls/MJListCtrlMessages.h"

namespace
{
using Dialog = ZANEditTextCharacterSettingsDialog;
using Settings = ZANEditTextCharacterSettings;

// The check boxes of the classes of characters and their flags.
struct ClassBox
{
    unsigned id;
    int flag;
};
// The order matters: ShowRow writes entry i into list column 4 + i, so these four must match the
// columns a-z, A-Z, 0-9 and Punctuation.
constexpr ClassBox ms_class_boxes[] = {
    {Dialog::ms_lower_case_id, Settings::CharactersLowerCase},
    {Dialog::ms_upper_case_id, Settings::CharactersUpperCase},
    {Dialog::ms_numbers_id, Settings::CharactersNumbers},
    {Dialog::ms_punctuation_id, Settings::CharactersPunctuation},
};

struct ColumnRecord
{
    const char* title;
    int width;
};
// ShowRow fills these nine columns by position, from Font at 0 to Extras at 8; a column added or
// moved here needs the same change there.
constexpr ColumnRecord ms_columns[] = {
    {"Font", 130}, {"Bold", 30}, {"Italic", 30},      {"All", 30},    {"a-z", 30},
    {"A-Z", 30},   {"0-9", 30},  {"Punctuation", 30}, {"Extras", 50},
};

void RegisterResources()
{
    // The static's initialiser runs once, however many dialogs are made, so the template is added
    // to the module a single time.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        constexpr std::uint32_t Check = Tab | MJBS::AutoCheckBox;
        MJDialogResource dialog{Dialog::ms_template_id,
                                "Character Settings",
                                MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::SetFont |
                                    MJDS::ModalFrame,
                                0,
                                0,
                                404,
                                127,
                                "MS Sans Serif",
                                8};
        dialog.controls = {
            {"ListView", "", Dialog::ms_list_id,
             Tab | MJWS::Border | MJLVS::Report | MJLVS::SingleSel | MJLVS::ShowSelAlways, 7, 7,
             250, 95},
            {"Button", "Embed all characters", Dialog::ms_all_id, Check, 264, 7, 133, 10},
            {"Button", "Lower case (a-z)", Dialog::ms_lower_case_id, Check, 274, 20, 123, 10},
            {"Button", "Upper case (A-Z)", Dialog::ms_upper_case_id, Check, 274, 33, 123, 10},
            {"Button", "Numbers (0-9)", Dialog::ms_numbers_id, Check, 274, 46, 123, 10},
            {"Button", "Punctuation (.,! etc.)", Dialog::ms_punctuation_id, Check, 274, 59, 123,
             10},
            {"Static", "Plus these characters:", Dialog::ms_extras_label_id, Shown, 274, 73, 123,
             8},
            {"Edit", "", Dialog::ms_extras_id, Tab | MJWS::Border | MJES::AutoHScroll, 274, 84, 123,
             12},
            {"Button", "Apply the same settings to all fonts", Dialog::ms_same_for_all_id, Check, 7,
             108, 200, 10},
            {"Button", "OK", MJDialog::IdOK, Tab | MJBS::DefPushButton, 290, 106, 50, 14},
            {"Button", "Cancel", MJDialog::IdCancel, Tab | MJBS::PushButton, 347, 106, 50, 14},
        };
        MJAddDialogResource(ZANGetBasicObjectsModule(), dialog);
        return true;
    }();
    (void)registered;
}

const char* YesNo(bool yes)
{
    return yes ? "Yes" : "No";
}

// Font names compare by their bytes, as the list has always sorted them.
bool RowBefore(const Settings& a, const Settings& b)
{
    const int names =
        std::strcmp(static_cast<const char*>(a.m_fontName), static_cast<const char*>(b.m_fontName));
    if (names != 0)
        return names < 0;
    // Within one name the order is plain, italic, bold, bold italic. Equal rows give false both
    // ways round, which BuildRows uses to find duplicates.
    if (a.m_bold != b.m_bold)
        return !a.m_bold;
    return !a.m_italic && b.m_italic;
}
} // namespace

// The comma expression registers the template before the base constructor is given its id. The
// object must not be null; its properties are read before the body runs.
ZANEditTextCharacterSettingsDialog::ZANEditTextCharacterSettingsDialog(ZANEditTextObject* object,
                                                                       MJWnd* parent)
    : MJDialogWnd((RegisterResources(), ZANGetBasicObjectsModule()), ms_template_id, parent),
      m_properties(object->GetProperties())
{
    m_object.Assign(object);
}

// The window goes while this class is still whole: once the base destructor runs, virtual calls no
// longer reach the handlers here.
ZANEditTextCharacterSettingsDialog::~ZANEditTextCharacterSettingsDialog()
{
    if (IsWindow())
        DestroyWindow();
    m_object.Free();
}

std::vector<Settings>
ZANEditTextCharacterSettingsDialog::BuildRows(const ZANEditTextObject& object,
                                              const ZANEditTextObjectProperties& properties)
{
    std::vector<Settings> rows;
    MJATextFlow::Accessor accessor(&object.GetTextFlow());
    do
    {
        do
        {
            const MJAutoInterface2<const MJATextItemStyle>& style = accessor.GetItemStyle();
            // In a do-while, continue jumps to the condition, so an item without a style is passed
            // over and the accessor still moves on.
            if (!style)
                continue;
            Settings row = properties.FindCharacterSettings(style->GetFontName(), style->GetBold(),
                                                            style->GetItalic());
            // The row takes the item's own font, whatever name the settings found carry: with the
            // same settings for all fonts, StoreRows keeps one entry with an empty name.
            row.m_fontName = style->GetFontName();
            row.m_bold = style->GetBold();
            row.m_italic = style->GetItalic();
            // Keeps the rows sorted as they are built. The search gives the first row not before
            // the new one, so one more test the other way round tells a duplicate: with Arial and
            // Arial bold listed, another plain Arial lands on the first and is dropped.
            const auto place = std::lower_bound(rows.begin(), rows.end(), row, RowBefore);
            // A font already listed keeps its first copy.
            if (place == rows.end() || RowBefore(row, *place))
                rows.insert(place, row);
        } while (accessor.GotoNextTextItem());
    } while (accessor.GotoNextParagraph());
    return rows;
}

void ZANEditTextCharacterSettingsDialog::StoreRows(ZANEditTextObjectProperties& properties,
                                                   const std::vector<Settings>& rows,
                                                   bool sameForAll)
{
    properties.m_sameSettingsForAllFonts = sameForAll;
    std::vector<Settings>& entries = properties.m_characterSettings;
    // One entry without a font name stands for all fonts; it takes its settings from the first row
    // in sort order.
    if (sameForAll)
    {
        // Without rows (a text without items) the default entry stands.
        Settings entry = rows.empty() ? Settings() : rows.front();
        entry.m_fontName = "";
        entries.assign(1, entry);
        return;
    }
    entries = rows;
    // The entries are never left empty: a text without rows gets one default entry.
    if (entries.empty())
        entries.emplace_back();
}

bool ZANEditTextCharacterSettingsDialog::IsChecked(unsigned id)
{
    MJWnd* button = GetDlgItem(id);
    return button != nullptr && button->SendMessage(MJBM::GetCheck) == MJBST::Checked;
}

void ZANEditTextCharacterSettingsDialog::SetChecked(unsigned id, bool checked)
{
    if (MJWnd* button = GetDlgItem(id))
        button->SendMessage(MJBM::SetCheck, checked ? MJBST::Checked : MJBST::Unchecked);
}

bool ZANEditTextCharacterSettingsDialog::OnInitDialog()
{
    MJDialogWnd::OnInitDialog();
    SetChecked(ms_same_for_all_id, m_properties.m_sameSettingsForAllFonts);
    MJWnd* list = GetDlgItem(ms_list_id);
    if (list != nullptr)
    {
        list->SendMessage(MJLVM::SetExtendedListViewStyle, MJLVSEx::FullRowSelect,
                          MJLVSEx::FullRowSelect);
        int index = 0;
        for (const ColumnRecord& record : ms_columns)
        {
            std::string title = record.title;
            MJLVColumn column;
            column.mask = MJLVCF::Text | MJLVCF::Width | MJLVCF::SubItem;
            column.cx = record.width;
            column.text = &title;
            column.subItem = index;
            list->SendMessage(MJLVM::InsertColumn, static_cast<std::uintptr_t>(index++),
                              reinterpret_cast<std::intptr_t>(&column));
        }
    }
    // The rows must exist before ShowRow is called, as it ignores indexes outside m_rows. Each
    // item is inserted with an empty name, and ShowRow then fills all nine columns.
    m_rows = BuildRows(*m_object, m_properties);
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
    {
        if (list != nullptr)
        {
            std::string name;
            MJLVItem item;
            item.mask = MJLVIF::Text | MJLVIF::Param;
            item.item = row;
            item.text = &name;
            item.param = row;
            list->SendMessage(MJLVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&item));
        }
        ShowRow(row);
    }
    if (list != nullptr && !m_rows.empty())
    {
        MJLVItem state;
        state.state = state.stateMask = MJLVIS::Selected | MJLVIS::Focused;
        list->SendMessage(MJLVM::SetItemState, 0, reinterpret_cast<std::intptr_t>(&state));
    }
    LoadRow();
    // LoadRow returns early when no row is selected, without setting the enabled state; this call
    // covers a text that has no rows.
    UpdateEnabled();
    return true;
}

void ZANEditTextCharacterSettingsDialog::ShowRow(int index)
{
    MJWnd* list = GetDlgItem(ms_list_id);
    if (list == nullptr || index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    const Settings& row = m_rows[static_cast<std::size_t>(index)];
    const bool all = (row.m_characterFlags & Settings::CharactersAll) != 0;
    // Entries 4 to 8 start empty and stay so when all characters are embedded, which also wipes
    // older text from those columns. With only lower case and numbers set, the columns from All to
    // Punctuation read No, Yes, No, Yes, No.
    std::string texts[9] = {static_cast<const char*>(row.m_fontName), YesNo(row.m_bold),
                            YesNo(row.m_italic), YesNo(all)};
    if (!all)
    {
        for (int i = 0; i < 4; ++i)
            texts[4 + i] = YesNo((row.m_characterFlags & ms_class_boxes[i].flag) != 0);
        texts[8] = static_cast<const char*>(row.m_extraCharacters);
    }
    for (int column = 0; column < 9; ++column)
    {
        MJLVItem item;
        item.subItem = column;
        item.text = &texts[column];
        list->SendMessage(MJLVM::SetItemText, static_cast<std::uintptr_t>(index),
                          reinterpret_cast<std::intptr_t>(&item));
    }
}

int ZANEditTextCharacterSettingsDialog::GetSelectedRow()
{
    MJWnd* list = GetDlgItem(ms_list_id);
    if (list == nullptr)
        return -1;
    // Searching from -1 starts before the first row. The range test makes any result other than -1
    // a valid index into m_rows.
    const auto index = static_cast<int>(
        list->SendMessage(MJLVM::GetNextItem, static_cast<std::uintptr_t>(-1), MJLVNI::Selected));
    return index >= 0 && index < static_cast<int>(m_rows.size()) ? index : -1;
}

void ZANEditTextCharacterSettingsDialog::LoadRow()
{
    const int index = GetSelectedRow();
    if (index < 0)
        return;
    const Settings& row = m_rows[static_cast<std::size_t>(index)];
    // Filling the edit box can raise a change notice, which OnCommand passes to StoreCheckBoxes;
    // the flag stops that call from writing to the rows during a load.
    m_loading = true;
    SetChecked(ms_all_id, (row.m_characterFlags & Settings::CharactersAll) != 0);
    for (const ClassBox& box : ms_class_boxes)
        SetChecked(box.id, (row.m_characterFlags & box.flag) != 0);
    if (MJWnd* extras = GetDlgItem(ms_extras_id))
        extras->SetWindowText(static_cast<const char*>(row.m_extraCharacters));
    m_loading = false;
    UpdateEnabled();
}

void ZANEditTextCharacterSettingsDialog::StoreCheckBoxes()
{
    if (m_loading)
        return;
    // The class flags are kept alongside the one for all characters, so clearing the "Embed all
    // characters" box later brings the earlier choice back.
    int flags = IsChecked(ms_all_id) ? Settings::CharactersAll : 0;
    for (const ClassBox& box : ms_class_boxes)
        if (IsChecked(box.id))
            flags |= box.flag;
    MJWnd* extras = GetDlgItem(ms_extras_id);
    const MJString text = extras != nullptr ? extras->GetWindowText().c_str() : "";
    const auto store = [&](int index)
    {
        Settings& row = m_rows[static_cast<std::size_t>(index)];
        row.m_characterFlags = flags;
        row.m_extraCharacters = text;
        ShowRow(index);
    };
    // With the same settings for all fonts, each row takes the values, selected or not. Otherwise
    // only the selected row does, and without a selection nothing is stored.
    if (IsChecked(ms_same_for_all_id))
        for (int index = 0; index < static_cast<int>(m_rows.size()); ++index)
            store(index);
    else if (const int index = GetSelectedRow(); index >= 0)
        store(index);
}

// The list is off while one setting serves all fonts, and the class boxes and extras are off while
// all characters are embedded. The state is read from the check boxes, so call this after they
// change.
void ZANEditTextCharacterSettingsDialog::UpdateEnabled()
{
    MJDialogHelper::EnableControls(*this, {ms_list_id, 0}, !IsChecked(ms_same_for_all_id));
    MJDialogHelper::EnableControls(*this,
                                   {ms_lower_case_id, ms_upper_case_id, ms_numbers_id,
                                    ms_punctuation_id, ms_extras_id, ms_extras_label_id, 0},
                                   !IsChecked(ms_all_id));
}

std::intptr_t ZANEditTextCharacterSettingsDialog::OnCommand(unsigned id, unsigned code,
                                                            MJWindowHandle control)
{
    switch (id)
    {
    case ms_all_id:
        if (code == MJBN::Clicked)
        {
            StoreCheckBoxes();
            UpdateEnabled();
            return 0;
        }
        break;
    case ms_lower_case_id:
    case ms_upper_case_id:
    case ms_numbers_id:
    case ms_punctuation_id:
        if (code == MJBN::Clicked)
        {
            StoreCheckBoxes();
            return 0;
        }
        break;
    case ms_extras_id:
        if (code == MJEN::Change)
        {
            StoreCheckBoxes();
            return 0;
        }
        break;
    case ms_same_for_all_id:
        if (code == MJBN::Clicked)
        {
            UpdateEnabled();
            return 0;
        }
        break;
    default:
        break;
    }
    return MJDialogWnd::OnCommand(id, code, control);
}

std::intptr_t ZANEditTextCharacterSettingsDialog::OnNotify(unsigned id, MJNotifyHeader& header)
{
    // The row left behind needs no saving here, since StoreCheckBoxes has stored its edits as they
    // were made. A click that leaves nothing selected keeps the controls as they are.
    if (id == ms_list_id && header.code == MJNM::Click)
    {
        LoadRow();
        return 0;
    }
    return MJDialogWnd::OnNotify(id, header);
}

void ZANEditTextCharacterSettingsDialog::OnOK()
{
    StoreRows(m_properties, m_rows, IsChecked(ms_same_for_all_id));
    if (ZANFile* file = m_object->GetFilePointer())
    {
        MJAutoPtr2<MJEditor::MJCommand> made(new MJEditor::MJCommand);
        made->SetDescription("Change Edit Text");
        // With a file, the change runs inside a command of its undo list. The result is tested for
        // null below, so that only a command that was started is committed.
        MJEditor::MJCommand* command = file->GetUndoList().StartCommand(made);
        MJAutoPtr2<ZANEditTextObjectProperties> copy(new ZANEditTextObjectProperties(m_properties));
        m_object->SetProperties(copy, command);
        if (command != nullptr)
            file->GetUndoList().CommitCommand(command);
    }
    else
    {
        MJAutoPtr2<ZANEditTextObjectProperties> copy(new ZANEditTextObjectProperties(m_properties));
        m_object->SetProperties(copy, nullptr);
    }
    MJDialogWnd::OnOK();
}
