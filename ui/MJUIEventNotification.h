#pragma once
// What travels when the user acts on an element: the element and what
// happened to it. Menus, toolbars, keys and control elements all send these
// to notification targets (MJUINotificationTarget).

class MJUIElement;

class MJUIEventNotification
{
public:
    // The kinds the framework sends; 3 and 9 are never sent.
    enum EventType : int
    {
        EventCommand = 1,         // a menu item, toolbar button or key chose a command
        EventUpdate = 2,          // set the element's enable, check, text or bold state now
        EventSelect = 4,          // a drop-down popup's item was chosen
        EventCancel = 5,          // a drop-down popup went away without a choice
        EventHotItem = 6,         // a drop-down popup's highlighted item changed
        EventChange = 7,          // a control element's value changed
        EventSelectionChange = 8, // a combo element's list selection changed
        EventKillFocus = 10,      // a combo element lost the keyboard focus
        EventDropDown = 11,       // a combo element's list is about to drop down
        EventCloseUp = 12,        // a combo element's list closed
        EventMenuPopup = 13,      // a sub-menu is about to open: fill it now
    };

    MJUIEventNotification(MJUIElement* element, EventType type) : m_element(element), m_type(type) {}

    MJUIElement* GetElement() const { return m_element; }
    EventType GetType() const { return m_type; }

private:
    MJUIElement* m_element; // not owned
    EventType m_type;
};
