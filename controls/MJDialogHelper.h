#pragma once
// What dialogs and option pages do with their lists, combo boxes and
// controls, written once: fill a list or combo box from a table of rows
// (a text, or a string of the dialog's own module, with the item's data),
// select the item that carries a value, read the selected item's value, and
// enable or disable a set of controls.
//
// A dialog class mixes the helper in with the module whose strings its rows
// name. A control pointer may be null (a control the dialog lacks): nothing
// is done and the answer is the fallback.

#include <initializer_list>
#include <span>
#include <string>

class MJOSModule;
class MJWnd;

class MJDialogHelper
{
public:
    // A row whose text is a string of the helper's module.
    struct Row
    {
        unsigned stringId;
        int data;
    };
    // A row that carries its text.
    struct TextRow
    {
        std::string text;
        int data;
    };

    explicit MJDialogHelper(const MJOSModule& strings) : m_strings(&strings) {}
    virtual ~MJDialogHelper() = default;

    // Appends an item per row, in the rows' order (a sorted control sorts
    // them), each carrying the row's data. A string the module lacks gives
    // an empty text.
    void InitialiseCombo(MJWnd* combo, std::span<const Row> rows) const;
    void InitialiseCombo(MJWnd* combo, std::span<const TextRow> rows) const;
    void InitialiseListBox(MJWnd* list, std::span<const Row> rows) const;
    void InitialiseListBox(MJWnd* list, std::span<const TextRow> rows) const;

    // Selects the first item that carries the data; without one, the item
    // of index fallback (-1: no selection). True when an item carries it. A
    // fallback that names no item (neither -1 nor an index of the control)
    // changes nothing.
    bool SelectComboData(MJWnd* combo, int data, int fallback = -1) const;
    bool SelectListBoxData(MJWnd* list, int data, int fallback = -1) const;

    // The selected item's data, or fallback without a selection; true when
    // an item is selected.
    bool GetSelectedComboData(MJWnd* combo, int& data, int fallback = 0) const;
    bool GetSelectedListBoxData(MJWnd* list, int& data, int fallback = 0) const;

    // Enables or disables the dialog's controls of those ids; a 0 ends the
    // list (what follows it is left alone), an id the dialog lacks is passed over.
    static void EnableControls(MJWnd& dialog, std::initializer_list<unsigned> ids, bool enable);

private:
    std::string LoadRowText(unsigned id) const;

    const MJOSModule* m_strings;
};
