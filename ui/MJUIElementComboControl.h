#pragma once
// Combo elements: control elements that a toolbar shows as a combo box.
//
// The element makes its window when the toolbar asks (CreateControlWindow)
// and owns it; the window tells the element what the user does and the
// element sends it as notifications:
//     selection changed:  EventSelectionChange, then EventChange
//     list closed:        EventCloseUp
//     list about to drop: EventDropDown
//     focus left:         EventKillFocus, then EventChange
// The value lives in the window only: handlers read it back through the
// element's getters.
//
// In an editable combo the edit field takes Tab and Return as "use this
// text" (EventChange) and Escape as "put back the text the field had when it
// got the focus", followed by EventChange as well.

#include <cstdint>
#include <memory>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJEdit.h"
#include "platform/draw/MJDrawTypes.h"
#include "ui/MJUIElementControl.h"

class MJFont;
class MJUIElementComboControl;
class MJUIElementComboControlCombo;

// The edit field of an editable combo element's window.
class MJUIElementComboControlComboEdit : public MJEdit
{
public:
    explicit MJUIElementComboControlComboEdit(MJUIElementComboControlCombo& combo);

    // The text the field held when it last took the focus (or was last used).
    const MJString& GetRememberedText() const { return m_text; }

protected:
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnKeyUp(unsigned key, std::uint32_t keyData) override;
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;

private:
    // Keeps the field's text as the one to go back to and tells the element.
    void UseText();

    MJUIElementComboControlCombo& m_combo;
    MJString m_text;
};

// The window of a combo element.
class MJUIElementComboControlCombo : public MJComboBox
{
public:
    explicit MJUIElementComboControlCombo(MJUIElementComboControl& element);
    ~MJUIElementComboControlCombo() override;

    // Null once the element has let the window go.
    MJUIElementComboControl* GetElement() const { return m_element; }
    // The element is going: the window tells it nothing more (ending the
    // window may still take the focus away from it).
    void DetachElement() { m_element = nullptr; }
    // The subclassed edit field (null for the drop-down lists).
    MJUIElementComboControlComboEdit* GetComboEdit() const { return m_comboEdit; }

    // The selected item's text or, with none selected, the window text.
    MJString GetText() const;
    // Selects the item that equals the text (exact, ignoring case) or the first
    // that begins with it (ignoring case); with none, clears the selection and
    // shows the text (an editable combo keeps it as free text).
    void SetText(const MJString& text, bool exact);
    // True while the keyboard focus is in the window or its edit field.
    bool HasFocusInside() const;

    // Makes the element send a notification (the window may be gone after).
    void NotifyElement(MJUIEventNotification::EventType type);

    bool OnChildNotify(MJMessage& msg, std::intptr_t& result) override;

protected:
    // Owner-drawn kinds draw and measure their items here, and free what
    // their items hold when they go.
    virtual void DrawItem(MJDrawItemStruct& item);
    virtual void MeasureItem(MJMeasureItemStruct& item);
    virtual void DeleteItem(MJDeleteItemStruct& item);

    std::unique_ptr<MJEdit> MakeEdit() override;

private:
    MJUIElementComboControl* m_element; // not owned
    // Made by MakeEdit; owned by the combo box's edit field slot.
    MJUIElementComboControlComboEdit* m_comboEdit = nullptr;
};

class MJUIElementComboControl : public MJUIElementControl
{
public:
    // Child, visible, a list with a scroll bar, an editable drop-down.
    static constexpr std::uint32_t ComboStyle =
        MJWS::Child | MJWS::Visible | MJWS::VScroll | MJCBS::DropDown;
    // Width and drop-down height of the window.
    static constexpr MJDrawSize DefaultComboSize{150, 300};

    MJUIElementComboControl();
    MJUIElementComboControl(const MJOSGUID& source, int id, const MJString& category,
                            const MJString& name);
    // Copies the texts, ids and combo size, never the window.
    MJUIElementComboControl(const MJUIElementComboControl& other);
    ~MJUIElementComboControl() override;

    const MJDrawSize& GetComboSize() const { return m_comboSize; }
    void SetComboSize(const MJDrawSize& size) { m_comboSize = size; }
    MJAutoPtr2<MJUIElementComboControlCombo>& GetComboBox() { return m_combo; }

    // Nothing while the list is dropped down, so that an update never changes
    // the selection under the user's hand.
    void UpdateState() override;
    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;
    // A new editable combo window (any previous one goes) of the combo size;
    // the height is the toolbar's and not used.
    void CreateControlWindow(MJWnd* parent, int height, int id) override;
    MJWnd* GetControlWindow() override;

    // The stock GUI font every combo window is given.
    static const MJFont& GetComboFont();

protected:
    MJUIElementComboControlCombo* GetCombo() const { return m_combo.Get(); }
    // Creates the window of the object given with the style, the combo size
    // and the id, and keeps it (deleting the window held before). False when
    // the window could not be made (nothing is kept then).
    bool CreateComboWindow(MJAutoPtr2<MJUIElementComboControlCombo>& combo, std::uint32_t style,
                           MJWnd* parent, int id);

private:
    // Ends the window without telling this element of it.
    void ReleaseCombo();

    MJAutoPtr2<MJUIElementComboControlCombo> m_combo;
    MJDrawSize m_comboSize = DefaultComboSize;
};
