/*
 * Fills combo boxes and list boxes with rows of a text and a number, and selects or reads rows by
 * that number instead of by their place. The public list methods pick a table of message numbers
 * and pass it to shared functions, so both kinds of control behave alike. A null list is accepted:
 * filling it does nothing, and selecting or reading answers false.
 */
#include "controls/MJDialogHelper.h"

#include <cstdint>

#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/gui/MJWnd.h"
#include "platform/os/MJOSContract.h"
#include "platform/os/MJOSModule.h"

namespace
{
// The messages of one kind of list: combo boxes and list boxes answer the
// same requests under their own numbers.
struct ListMessages
{
    unsigned addString;
    unsigned setItemData;
    unsigned getItemData;
    unsigned getCount;
    unsigned getCurSel;
    unsigned setCurSel;
    // The public method's name, put at the head of the contract message to show which call failed.
    const char* select;
};

// The values follow the field order of ListMessages, so a new or moved field must be changed in
// both tables.
constexpr ListMessages ComboMessages = {MJCB::AddString,  MJCB::SetItemData, MJCB::GetItemData,
                                        MJCB::GetCount,   MJCB::GetCurSel,   MJCB::SetCurSel,
                                        "SelectComboData"};
constexpr ListMessages ListBoxMessages = {MJLB::AddString,    MJLB::SetItemData, MJLB::GetItemData,
                                          MJLB::GetCount,     MJLB::GetCurSel,   MJLB::SetCurSel,
                                          "SelectListBoxData"};

void AddItem(MJWnd& list, const ListMessages& messages, const std::string& text, int data)
{
    // The parameter is the address of the std::string object itself, not of its characters.
    const std::intptr_t index =
        list.SendMessage(messages.addString, 0, reinterpret_cast<std::intptr_t>(&text));
    // The data goes to the index the control answered, not to a running count, since a sorted list
    // may put the row anywhere. A negative index means that the text was not added.
    if (index >= 0)
        list.SendMessage(messages.setItemData, static_cast<std::uintptr_t>(index), data);
}

bool SelectData(MJWnd* list, const ListMessages& messages, int data, int fallback)
{
    if (list == nullptr)
        return false;
    const int count = static_cast<int>(list->SendMessage(messages.getCount));
    // With 3 items, -1 to 2 are valid; an empty list takes only -1. A bad fallback selects
    // nothing, even when data is in the list.
    const bool validFallback = fallback >= -1 && fallback < count;
    MJ_CONTRACT(validFallback, std::string(messages.select) + ": no item " +
                                   std::to_string(fallback) + " among " + std::to_string(count));
    if (!validFallback)
        return false;
    int found = -1;
    // The search stops at the first match, so among items with equal data the one nearest the top
    // is selected.
    for (int i = 0; i < count && found < 0; ++i)
        if (list->SendMessage(messages.getItemData, static_cast<std::uintptr_t>(i)) == data)
            found = i;
    const int index = found >= 0 ? found : fallback;
    // -1 travels as the all-ones parameter that clears the selection.
    list->SendMessage(messages.setCurSel, static_cast<std::uintptr_t>(index));
    // True only when data itself was found. For items holding 10, 20 and 30, data 25 with fallback
    // 0 selects the first item and still answers false.
    return found >= 0;
}

bool SelectedData(MJWnd* list, const ListMessages& messages, int& data, int fallback)
{
    // Set before any test, so that data holds the fallback whenever the answer is false.
    data = fallback;
    if (list == nullptr)
        return false;
    const std::intptr_t index = list->SendMessage(messages.getCurSel);
    if (index < 0)
        return false;
    data = static_cast<int>(
        list->SendMessage(messages.getItemData, static_cast<std::uintptr_t>(index)));
    return true;
}
} // namespace

std::string MJDialogHelper::LoadRowText(unsigned id) const
{
    std::string text;
    // A string that cannot be loaded becomes an empty text; its row is still added and keeps its
    // data.
    if (!m_strings->GetString(id, text))
        text.clear();
    return text;
}

// Rows go in without clearing the control first, so filling it twice gives each row twice. The
// other three fillers work the same way.
void MJDialogHelper::InitialiseCombo(MJWnd* combo, std::span<const Row> rows) const
{
    if (combo != nullptr)
        for (const Row& row : rows)
            AddItem(*combo, ComboMessages, LoadRowText(row.stringId), row.data);
}

void MJDialogHelper::InitialiseCombo(MJWnd* combo, std::span<const TextRow> rows) const
{
    if (combo != nullptr)
        for (const TextRow& row : rows)
            AddItem(*combo, ComboMessages, row.text, row.data);
}

void MJDialogHelper::InitialiseListBox(MJWnd* list, std::span<const Row> rows) const
{
    if (list != nullptr)
        for (const Row& row : rows)
            AddItem(*list, ListBoxMessages, LoadRowText(row.stringId), row.data);
}

void MJDialogHelper::InitialiseListBox(MJWnd* list, std::span<const TextRow> rows) const
{
    if (list != nullptr)
        for (const TextRow& row : rows)
            AddItem(*list, ListBoxMessages, row.text, row.data);
}

bool MJDialogHelper::SelectComboData(MJWnd* combo, int data, int fallback) const
{
    return SelectData(combo, ComboMessages, data, fallback);
}

bool MJDialogHelper::SelectListBoxData(MJWnd* list, int data, int fallback) const
{
    return SelectData(list, ListBoxMessages, data, fallback);
}

bool MJDialogHelper::GetSelectedComboData(MJWnd* combo, int& data, int fallback) const
{
    return SelectedData(combo, ComboMessages, data, fallback);
}

bool MJDialogHelper::GetSelectedListBoxData(MJWnd* list, int& data, int fallback) const
{
    return SelectedData(list, ListBoxMessages, data, fallback);
}

void MJDialogHelper::EnableControls(MJWnd& dialog, std::initializer_list<unsigned> ids, bool enable)
{
    for (unsigned id : ids)
    {
        // An id of 0 ends the list early: {5, 0, 7} reaches control 5 only.
        if (id == 0)
            break;
        // An id the dialog has no control for is passed over, and the rest are still handled.
        if (MJWnd* control = dialog.GetDlgItem(id))
            control->EnableWindow(enable);
    }
}
