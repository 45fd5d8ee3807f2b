// A parent's handler of a notification may do anything: end the control, end
// itself, or run a nested loop that takes the capture and the focus away.
// Each control must survive that for every notification a user action causes:
// no touch of a freed object, no timer into a dead window, no capture left
// stuck, and the rest of the program still gets its input.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MJControlTestFixture.h"
#include "platform/controls/MJButton.h"
#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJEdit.h"
#include "platform/controls/MJHeaderCtrl.h"
#include "platform/controls/MJListBox.h"
#include "platform/controls/MJListCtrl.h"
#include "platform/controls/MJTabCtrl.h"
#include "platform/controls/MJToolBar.h"
#include "platform/controls/MJToolTip.h"
#include "platform/controls/MJTrackBar.h"
#include "platform/controls/MJTreeCtrl.h"
#include "platform/controls/MJUpDown.h"
#include "platform/gui/MJScrollInfo.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
// Controls made with new that delete themselves once their window has gone,
// so that any touch of a member after that is a use after free.
template <class T> class MJFreed : public T
{
public:
    // The base class runs while the object is still whole. Nothing may follow the delete, since
    // the members are gone from then on.
    void PostNcDestroy() override
    {
        T::PostNcDestroy();
        delete this;
    }
};

// What the handler does in the middle of a notification. Cases() pairs the first three with every
// trigger, and ChangeItems only with scenarios that supply a change.
enum class Action
{
    DestroyControl,
    DestroyParent,
    NestedLoop,
    ChangeItems,
};

// The words complete the failure trace's sentence "the parent ...". The last return is reached
// only by a value outside the enum.
const char* ActionName(Action action)
{
    switch (action)
    {
    case Action::DestroyControl:
        return "destroys the control";
    case Action::DestroyParent:
        return "destroys itself";
    case Action::NestedLoop:
        return "runs a nested loop taking capture and focus";
    case Action::ChangeItems:
        return "deletes the items or changes the content";
    }
    return "";
}

// Where what happened is written; it outlives every window of a case.
struct Record
{
    // The keys in the order they arrived, printed when the trigger never came.
    std::vector<std::string> seen;
    // Makes the action happen once per case. It is kept here and not in the window, because the
    // test reads it after the window may have been deleted.
    bool fired = false;
};

// A window (the control's parent, or a window with its own scroll bars) that
// acts once when it sees the trigger: "BN_CLICKED", "TVN_SELCHANGED",
// "HScroll", "VScroll", "Command" (a command without a code name).
class MJReentryWnd : public MJWnd
{
public:
    // Turns the message into a key, writes it down, and acts if the trigger matches. The key is
    // made before the action, while the sender can still be looked up by its handle.
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        std::string key = Key(msg);
        if (!key.empty())
        {
            m_record->seen.push_back(key);
            // Matches is asked first, so it sees each key, also those after the action; a trigger
            // such as "VScroll#3" depends on counting the keys before it.
            if (m_trigger.Matches(key) && !m_record->fired)
            {
                // Set before acting: destroying a window or running a nested loop can bring
                // further notifications into this same procedure, and they must not start the
                // action again.
                m_record->fired = true;
                // The action may destroy this very window, whose PostNcDestroy then deletes the
                // object. After that neither a member nor the base class may be touched, so the
                // procedure leaves at once.
                MJWndAlive alive(*this);
                Act();
                if (!alive)
                    return 0;
            }
            // Notifications and commands end here with 0, which lets the control carry on: the tab
            // scenario expects TCN_SELCHANGE after TCN_SELCHANGING was answered this way. Scroll
            // requests go on to the base class.
            if (msg.message == MJMsg::Notify || msg.message == MJMsg::Command)
                return 0;
        }
        return MJWnd::WindowProc(msg);
    }
    // A tool tip's owner hands it the mouse messages.
    bool PreTranslateMessage(MJMessage& msg) override
    {
        // The tip is looked up by handle for each message, since an action may have destroyed it
        // in the meantime. A handle of 0 means there is no tip to serve.
        if (MJWnd* tip = m_relayTo ? MJWnd::FromHandle(m_relayTo) : nullptr)
            if (MJMsg::IsMouse(msg.message))
                tip->SendMessage(MJTTM::RelayEvent, 0, reinterpret_cast<std::intptr_t>(&msg));
        // The message is only passed along, not used up, so it still reaches its own window.
        return false;
    }
    // The test makes these windows with new and never deletes them; destroying the window is what
    // frees the object.
    void PostNcDestroy() override
    {
        MJWnd::PostNcDestroy();
        delete this;
    }

    MJReentryTrigger m_trigger;
    MJWindowHandle m_relayTo = 0;
    Action m_action = Action::DestroyControl;
    // Handles and not pointers, because either window may be gone by the time the action runs;
    // FromHandle then gives null and the action does nothing.
    MJWindowHandle m_control = 0;
    MJWindowHandle m_parent = 0;
    // Used by NestedLoop alone. A plain pointer will do, as the test keeps this window until after
    // the parent has gone.
    MJWnd* m_other = nullptr;
    // Has to be set before the window is created or given children, since the procedure writes
    // through it for any message that has a key.
    Record* m_record = nullptr;
    // Empty when the scenario has no change; Cases() makes no ChangeItems case then, so Act never
    // calls an empty function.
    std::function<void(MJWnd&)> m_change;

private:
    // Scroll requests are told apart by direction alone, not by their code, so "HScroll#3" is the
    // third horizontal request of whatever kind. An empty key means the message is neither
    // recorded nor matched.
    std::string Key(const MJMessage& msg) const
    {
        if (msg.message == MJMsg::HScroll)
            return "HScroll";
        if (msg.message == MJMsg::VScroll)
            return "VScroll";
        // A command without a sender in data does not come from a control and gets no key.
        if (msg.message == MJMsg::Command && msg.data)
        {
            MJWnd* from = MJWnd::FromHandle(static_cast<MJWindowHandle>(msg.data));
            std::string name = MJControlNotificationName(from ? from->GetClassName() : "",
                                                         MJCommandCode(msg.param));
            // A code without a name of its own, either empty or in the "#" form, is put under the
            // common key "Command".
            return name.empty() || name[0] == '#' ? "Command" : name;
        }
        if (msg.message == MJMsg::Notify && msg.data)
        {
            auto* header = reinterpret_cast<MJNotifyHeader*>(msg.data);
            MJWnd* from = MJWnd::FromHandle(header->from);
            return MJControlNotificationName(from ? from->GetClassName() : "",
                                             static_cast<unsigned>(header->code));
        }
        return {};
    }
    // Runs inside the control's notification, so the control's own code is still on the stack
    // below when its window is destroyed or its items vanish.
    void Act()
    {
        switch (m_action)
        {
        case Action::DestroyControl:
            if (MJWnd* control = MJWnd::FromHandle(m_control))
                control->DestroyWindow();
            break;
        case Action::DestroyParent:
            if (MJWnd* parent = MJWnd::FromHandle(m_parent))
                parent->DestroyWindow();
            break;
        case Action::NestedLoop:
            // A modal step: another window takes the focus and the capture,
            // the loop runs (timers included), and lets the capture go.
            m_other->SetFocus();
            // The control under test may hold the capture at this moment because its button is
            // down. It loses it here without a button-up and has to end its press or drag by
            // itself.
            m_other->SetCapture();
            MJGuiPump();
            // The clock moves on twice by a second with a pump after each step, so a repeat timer
            // still running comes due while the notification has not yet returned.
            MJOSClock::AdvanceTestTime(1000);
            MJGuiPump();
            MJOSClock::AdvanceTestTime(1000);
            MJGuiPump();
            // The capture is let go but not handed back: the control finds itself without it once
            // its notification returns.
            MJWindowManager::ReleaseCapture();
            break;
        case Action::ChangeItems:
            // The window itself stays, but what it was working on may be gone, so an item index or
            // pointer held across the notification no longer holds good.
            if (MJWnd* control = MJWnd::FromHandle(m_control))
                m_change(*control);
            break;
        }
    }
};

// Points are in the control's client area; the control is not touched once
// the user action has begun (it may be gone).
struct Steps
{
    // Good for asking rectangles before the first input. Later steps go by the stored origin,
    // which stays usable when the window has gone.
    MJWnd* control;
    MJDrawPoint origin; // the control's client origin on the screen

    // With the origin at (110, 110) the point (20, 10) becomes (130, 120) on the screen. No window
    // is asked, so this works after the control's end.
    MJDrawPoint At(MJDrawPoint p) const { return {origin.x + p.x, origin.y + p.y}; }
    // Each step pumps at once, so the notifications of one input, and the action they set off, are
    // over before the next input is sent.
    void Down(MJDrawPoint p) const
    {
        MJInput::MouseDown(MJMouseButton::Left, At(p));
        MJGuiPump();
    }
    void Up(MJDrawPoint p) const
    {
        MJInput::MouseUp(MJMouseButton::Left, At(p));
        MJGuiPump();
    }
    void Move(MJDrawPoint p) const
    {
        MJInput::MouseMove(At(p));
        MJGuiPump();
    }
    // Clicking does not move the test clock. Two clicks in a row at one point therefore count as a
    // double click, unless a Wait stands between them.
    void Click(MJDrawPoint p) const
    {
        Down(p);
        Up(p);
    }
    // Pressed at from, moved by step twice, let go where it ended.
    void Drag(MJDrawPoint from, MJDrawPoint step) const
    {
        // From (100, 10) with a step of (20, 0) the pointer goes to (120, 10) and (140, 10) and is
        // released there. Two moves matter: a second drag request, as "HScroll#2" needs, can only
        // come from the second.
        Down(from);
        Move({from.x + step.x, from.y + step.y});
        const MJDrawPoint to{from.x + 2 * step.x, from.y + 2 * step.y};
        Move(to);
        Up(to);
    }
    // Pressed at p and held while two spells of ms go by (repeat timers).
    void Hold(MJDrawPoint p, std::uint32_t ms) const
    {
        // The time is split in two because each Wait pumps once. The press sends the first request
        // and each spell gives the repeat timer a chance to send another, which makes the third
        // that the "#3" triggers wait for.
        Down(p);
        Wait(ms);
        Wait(ms);
        Up(p);
    }
    // A combo box's arrow, which drops its list.
    void ClickDropArrow() const
    {
        // Asks the control for its size, so this may only be the first step of an action. In a
        // client area 120 wide the click lands at x = 115.
        MJDrawRect r = control->GetClientRect();
        Click({r.right - 5, r.bottom / 2});
    }
    // Keys go to whatever window has the focus, not to the control, so this needs no object and
    // can be called when the control has gone.
    static void Key(unsigned key)
    {
        MJInput::KeyDown(key);
        MJInput::KeyUp(key);
        MJGuiPump();
    }
    static void Type(const std::string& text)
    {
        MJInput::TypeText(text);
        MJGuiPump();
    }
    // Moves the test clock and not real time; the pump then delivers the timers that have come
    // due.
    static void Wait(std::uint32_t ms)
    {
        MJOSClock::AdvanceTestTime(ms);
        MJGuiPump();
    }
};

MJDrawRect Rect(int l, int t, int r, int b)
{
    return MJDrawRect(l, t, r, b);
}

// For OtherRect this gives (650, 150).
MJDrawPoint Centre(const MJDrawRect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// One control and one user action: make builds the control in the parent
// and answers it (and a window to act on, when not the control itself);
// act drives the user action; triggers are the notifications it causes.
struct Scenario
{
    // Appears in the failure trace and, with its punctuation replaced, in the test's name, so two
    // scenarios need different texts.
    const char* what;
    // Null for the window scroll bar scenarios, where the test builds the window itself. What it
    // returns is never deleted by the caller: MJFreed does that when the window ends.
    std::function<MJWnd*(MJReentryWnd& parent)> make;
    // Must take every rectangle it needs from the control before its first input, since each input
    // may be the one that ends the control.
    std::function<void(const Steps& steps)> act;
    // Each entry becomes test cases of its own, run on a fresh control. An entry that the action
    // does not cause makes its cases fail.
    std::vector<std::string> triggers;
    // Deletes the items or changes the content, as a handler may (none: not tried).
    std::function<void(MJWnd& control)> change = {};
    // The act's points are in the parent's client area, not the control's.
    bool onParent = false;
};

// Makes a function of the right shape for Scenario::change out of a message that needs no
// arguments.
template <unsigned message> void Send(MJWnd& control)
{
    control.SendMessage(message);
}

// The next number, ControlId + 1, belongs to the buddy edit of the up-down scenario.
constexpr unsigned ControlId = 21;

// Another top-level window, away from the controls' parent.
const MJDrawRect OtherRect(600, 100, 700, 200);

std::vector<Scenario> MakeScenarios()
{
    MJDrawPoint otherPoint = Centre(OtherRect);
    // The point is captured by value, as the scenarios keep copies of this lambda long after
    // MakeScenarios has returned.
    auto clickOther = [otherPoint]
    {
        MJInput::MouseDown(MJMouseButton::Left, otherPoint);
        MJInput::MouseUp(MJMouseButton::Left, otherPoint);
        MJGuiPump();
    };
    std::vector<Scenario> s;

    // No change is given here, so the button gets the three general actions and no ChangeItems
    // case.
    s.push_back({"button click",
                 [](MJReentryWnd& parent) -> MJWnd*
                 {
                     auto* b = new MJFreed<MJButton>;
                     b->Create("Go", MJWS::Visible, Rect(10, 10, 90, 35), &parent, ControlId);
                     return b;
                 },
                 [](const Steps& st) {
                     st.Click({20, 10});
                 },
                 {"BN_CLICKED"}});

    s.push_back({"edit typing, then focus lost",
                 [](MJReentryWnd& parent) -> MJWnd*
                 {
                     auto* e = new MJFreed<MJEdit>;
                     e->Create(MJWS::Visible | MJWS::Border, Rect(10, 10, 200, 35), &parent,
                               ControlId);
                     return e;
                 },
                 [clickOther](const Steps& st)
                 {
                     st.Click({20, 10});
                     st.Type("ab");
                     // The click on the other window takes the focus away, which is what sends
                     // EN_KILLFOCUS; the typing before it accounts for the other two.
                     clickOther();
                 },
                 {"EN_UPDATE", "EN_CHANGE", "EN_KILLFOCUS"},
                 [](MJWnd& c) { c.SetWindowText("replaced"); }});

    auto makeListBox = [](MJReentryWnd& parent) -> MJWnd*
    {
        auto* l = new MJFreed<MJListBox>;
        // Without the Notify style a list box does not tell its parent of selections and double
        // clicks, and neither trigger would come.
        l->Create(MJWS::Visible | MJLBS::Notify | MJLBS::NoIntegralHeight, Rect(10, 10, 150, 150),
                  &parent, ControlId);
        for (const char* t : {"one", "two", "three"})
            l->AddString(t);
        return l;
    };
    s.push_back({"list box click and double click",
                 makeListBox,
                 [](const Steps& st)
                 {
                     MJDrawRect r;
                     // The rectangle is fetched before the first click, because LBN_SELCHANGE may
                     // already end the list box.
                     st.control->SendMessage(MJLB::GetItemRect, 1,
                                             reinterpret_cast<std::intptr_t>(&r));
                     MJDrawPoint p = Centre(r);
                     st.Click(p);
                     // The same point at the same test time, so this is the second half of a
                     // double click. If the first click ended the control, the input simply goes
                     // to what lies there now.
                     st.Click(p);
                 },
                 {"LBN_SELCHANGE", "LBN_DBLCLK"},
                 Send<MJLB::ResetContent>});

    // A drop-down list, or with kind MJCBS::DropDown one with an edit.
    auto makeComboOf = [](unsigned kind)
    {
        return [kind](MJReentryWnd& parent) -> MJWnd*
        {
            auto* c = new MJFreed<MJComboBox>;
            c->Create(MJWS::Visible | MJWS::VScroll | kind, Rect(10, 10, 130, 160), &parent,
                      ControlId);
            for (const char* t : {"one", "two", "three"})
                c->AddString(t);
            return c;
        };
    };
    auto makeCombo = makeComboOf(MJCBS::DropDownList);
    s.push_back({"combo box dropped, an item picked",
                 makeCombo,
                 [](const Steps& st)
                 {
                     // The list drops below the box: its second item.
                     const MJDrawPoint item{40, st.control->GetClientRect().bottom + 26};
                     // The item's point is worked out before this click, since CBN_DROPDOWN may
                     // destroy the box and with it the height to measure from.
                     st.ClickDropArrow();
                     st.Move(item);
                     st.Click(item);
                 },
                 {"CBN_DROPDOWN", "CBN_SELCHANGE", "CBN_SELENDOK", "CBN_CLOSEUP"},
                 Send<MJCB::ResetContent>});
    s.push_back({"combo box dropped, then cancelled",
                 makeCombo,
                 [](const Steps& st)
                 {
                     // Down moves the choice inside the open list, and Escape then closes it
                     // without accepting, so CBN_SELENDCANCEL comes in place of CBN_SELENDOK.
                     st.ClickDropArrow();
                     st.Key(MJVK::Down);
                     st.Key(MJVK::Escape);
                 },
                 {"CBN_SELENDCANCEL", "CBN_CLOSEUP"},
                 Send<MJCB::ResetContent>});

    s.push_back({"combo box with an edit, typing",
                 makeComboOf(MJCBS::DropDown),
                 [](const Steps& st)
                 {
                     // The click puts the focus into the edit part; the typed letters would
                     // otherwise go elsewhere.
                     st.Click({10, 8});
                     st.Type("tw");
                 },
                 {"CBN_EDITUPDATE", "CBN_EDITCHANGE"},
                 Send<MJCB::ResetContent>});

    s.push_back(
        {"toolbar button and drop-down button",
         [](MJReentryWnd& parent) -> MJWnd*
         {
             auto* t = new MJFreed<MJToolBar>;
             t->Create(MJWS::Visible | MJCCS::NoResize, Rect(10, 10, 300, 50), &parent, ControlId);
             t->SendMessage(MJTB::SetExtendedStyle, 0, MJTBStyleEx::DrawDDArrows);
             std::vector<MJTBButton> buttons(2);
             buttons[0].command = 100;
             buttons[0].style = MJTBStyle::Button;
             buttons[0].state = MJTBState::Enabled;
             buttons[1].command = 101;
             buttons[1].style = MJTBStyle::DropDown;
             buttons[1].state = MJTBState::Enabled;
             t->SendMessage(MJTB::AddButtons, buttons.size(),
                            reinterpret_cast<std::intptr_t>(buttons.data()));
             return t;
         },
         [](const Steps& st)
         {
             // Both rectangles are taken up front: the click on the first button may already end
             // the toolbar or delete its buttons.
             MJDrawRect first, second;
             st.control->SendMessage(MJTB::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&first));
             st.control->SendMessage(MJTB::GetItemRect, 1,
                                     reinterpret_cast<std::intptr_t>(&second));
             st.Click(Centre(first));
             // The arrow part of the drop-down button.
             MJDrawPoint arrow{second.right - 4, (second.top + second.bottom) / 2};
             st.Down(arrow);
             st.Up(arrow);
         },
         {"NM_CLICK", "BN_CLICKED", "TBN_DROPDOWN"},
         [](MJWnd& c)
         {
             // Index 0 twice: once the first button has gone, the second one has moved into its
             // place.
             c.SendMessage(MJTB::DeleteButton, 0);
             c.SendMessage(MJTB::DeleteButton, 0);
         }});

    s.push_back(
        {"tab click",
         [](MJReentryWnd& parent) -> MJWnd*
         {
             auto* t = new MJFreed<MJTabCtrl>;
             t->Create(MJWS::Visible, Rect(10, 10, 310, 210), &parent, ControlId);
             for (std::string label : {"First", "Second"})
             {
                 MJTCItem item;
                 item.mask = MJTCIF::Text;
                 item.text = label;
                 t->SendMessage(MJTCM::InsertItem, static_cast<std::uintptr_t>(t->GetItemCount()),
                                reinterpret_cast<std::intptr_t>(&item));
             }
             return t;
         },
         [](const Steps& st)
         {
             MJDrawRect r;
             // The second tab is clicked so that the selection really changes, as both triggers
             // need.
             st.control->SendMessage(MJTCM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&r));
             st.Click(Centre(r));
         },
         {"TCN_SELCHANGING", "TCN_SELCHANGE"},
         Send<MJTCM::DeleteAllItems>});

    auto makeTree = [](MJReentryWnd& parent) -> MJWnd*
    {
        auto* t = new MJFreed<MJTreeCtrl>;
        t->Create(MJWS::Visible | MJTVS::HasButtons | MJTVS::HasLines | MJTVS::LinesAtRoot |
                      MJTVS::EditLabels,
                  Rect(10, 10, 210, 210), &parent, ControlId);
        // The child gives alpha an expand button and something to expand; beta is a second
        // top-level item to move the selection to and to drag or rename.
        MJTreeItem a = t->InsertItem("alpha");
        t->InsertItem("alpha child", a);
        t->InsertItem("beta");
        return t;
    };
    // Walks from the root item along its siblings, so row counts top-level items only: row 1 is
    // beta, and alpha's child is passed over. The 1 given with GetItemRect asks for the label's
    // rectangle, not the whole row.
    auto treeRow = [](MJWnd& tree, int row)
    {
        MJTreeItem item =
            static_cast<MJTreeItem>(tree.SendMessage(MJTVM::GetNextItem, MJTVGN::Root, 0));
        for (int i = 0; i < row; ++i)
            item = static_cast<MJTreeItem>(tree.SendMessage(MJTVM::GetNextItem, MJTVGN::Next,
                                                            static_cast<std::intptr_t>(item)));
        MJTVItemRect r;
        r.item = item;
        tree.SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&r));
        return r.rect;
    };
    // Deleting the root handle removes every item at once.
    auto deleteTree = [](MJWnd& tree)
    { tree.SendMessage(MJTVM::DeleteItem, 0, static_cast<std::intptr_t>(MJTVI::Root)); };
    s.push_back({"tree click, double click, expand",
                 makeTree,
                 [treeRow](const Steps& st)
                 {
                     MJDrawRect alpha = treeRow(*st.control, 0);
                     MJDrawRect beta = treeRow(*st.control, 1);
                     // Beta comes first, since its rectangle is out of date once alpha has been
                     // expanded. The two clicks on alpha then form the double click, and alpha
                     // stays where it is because nothing above it changes.
                     st.Click(Centre(beta));
                     st.Click(Centre(alpha));
                     st.Click(Centre(alpha));
                     // The button before the label.
                     st.Wait(2000);
                     // Twelve pixels left of the label lies the expand button. The wait just
                     // before keeps this click from joining the earlier ones as another double
                     // click.
                     st.Click({alpha.left - 12, (alpha.top + alpha.bottom) / 2});
                 },
                 {"TVN_SELCHANGING", "TVN_SELCHANGED", "NM_DBLCLK", "TVN_ITEMEXPANDING"},
                 deleteTree});
    s.push_back({"tree drag",
                 makeTree,
                 [treeRow](const Steps& st)
                 {
                     MJDrawPoint p = Centre(treeRow(*st.control, 1));
                     // The pointer ends 20 pixels away in both directions, far enough for the
                     // press to count as a drag and not as a click.
                     st.Drag(p, {10, 10});
                 },
                 {"TVN_BEGINDRAG"},
                 deleteTree});
    s.push_back({"tree label edit",
                 makeTree,
                 [treeRow](const Steps& st)
                 {
                     MJDrawPoint p = Centre(treeRow(*st.control, 1));
                     // The first click selects the item. The wait rules out a double click, so the
                     // second click on the now selected label asks for an edit, and the next wait
                     // lets its delay run out. The typed letter goes into the edit, and Return
                     // ends it.
                     st.Click(p);
                     st.Wait(2000);
                     st.Click(p);
                     st.Wait(2000);
                     st.Type("x");
                     st.Key(MJVK::Return);
                 },
                 {"TVN_ENDLABELEDIT"},
                 deleteTree});

    auto makeList = [](MJReentryWnd& parent) -> MJWnd*
    {
        auto* l = new MJFreed<MJListCtrl>;
        l->Create(MJWS::Visible | MJLVS::Report, Rect(10, 10, 250, 200), &parent, ControlId);
        std::string name = "Name";
        MJLVColumn column;
        column.mask = MJLVCF::Text | MJLVCF::Width;
        column.text = &name;
        column.cx = 120;
        l->SendMessage(MJLVM::InsertColumn, 0, reinterpret_cast<std::intptr_t>(&column));
        for (std::string text : {"one", "two", "three"})
        {
            MJLVItem item;
            item.mask = MJLVIF::Text;
            // An index past the end means append, so the rows stay in the order one, two, three.
            item.item = 1000;
            item.text = &text;
            l->SendMessage(MJLVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&item));
        }
        return l;
    };
    // The left field is input as well as output: it goes in saying which rectangle is wanted, here
    // the label's, and comes back as a coordinate.
    auto listRow = [](MJWnd& list, int row)
    {
        MJDrawRect r;
        r.left = MJLVIR::Label;
        list.SendMessage(MJLVM::GetItemRect, static_cast<std::uintptr_t>(row),
                         reinterpret_cast<std::intptr_t>(&r));
        return r;
    };
    s.push_back({"list view click, header click",
                 makeList,
                 [listRow](const Steps& st)
                 {
                     MJDrawRect row = listRow(*st.control, 1);
                     st.Click(Centre(row));
                     // The header above the first row.
                     st.Wait(2000);
                     // The header lies at the top of the list's client area, and x = 30 is inside
                     // the only column, which is 120 wide. The handler is the list's parent, so
                     // LVN_COLUMNCLICK comes by way of the list and not from the header directly.
                     st.Click({30, 5});
                 },
                 {"LVN_ITEMCHANGING", "LVN_ITEMCHANGED", "NM_CLICK", "LVN_COLUMNCLICK"},
                 Send<MJLVM::DeleteAllItems>});
    s.push_back({"list view drag",
                 makeList,
                 [listRow](const Steps& st)
                 {
                     MJDrawPoint p = Centre(listRow(*st.control, 2));
                     st.Drag(p, {10, 10});
                 },
                 {"LVN_BEGINDRAG"},
                 Send<MJLVM::DeleteAllItems>});

    auto makeTrackBar = [](MJReentryWnd& parent) -> MJWnd*
    {
        auto* t = new MJFreed<MJTrackBar>;
        t->Create(MJWS::Visible, Rect(10, 10, 210, 40), &parent, ControlId);
        // The low word is the minimum and the high word the maximum, so 100 << 16 means 0 to 100.
        t->SendMessage(MJTBM::SetRange, 1, 100 << 16);
        return t;
    };
    // The change cuts the range down to 0 to 2 while the button is still held, so the control's
    // next repeat works with limits other than those it started with.
    s.push_back({"track bar held on its channel",
                 makeTrackBar,
                 [](const Steps& st) {
                     // x = 180 is far to the right of the thumb on a control 200 wide, so the
                     // press lands on the channel and pages towards it.
                     st.Hold({180, 15}, 400);
                 },
                 {"HScroll", "HScroll#3"},
                 [](MJWnd& c) { c.SendMessage(MJTBM::SetRange, 1, 2 << 16); }});

    // One step sends UDN_DELTAPOS and then VScroll, so the control can be ended at two different
    // points of the same step. The change leaves the range 0 to 0, where no further step is
    // possible.
    s.push_back({"up-down arrow held",
                 [](MJReentryWnd& parent) -> MJWnd*
                 {
                     auto* u = new MJFreed<MJUpDown>;
                     u->Create(MJWS::Visible, Rect(150, 10, 166, 40), &parent, ControlId);
                     u->SendMessage(MJUDM::SetRange32, 0, 100);
                     return u;
                 },
                 [](const Steps& st) {
                     // The control is 16 by 30, so (8, 5) is in its upper arrow.
                     st.Hold({8, 5}, 600);
                 },
                 {"UDN_DELTAPOS", "VScroll", "UDN_DELTAPOS#3", "VScroll#3"},
                 [](MJWnd& c) { c.SendMessage(MJUDM::SetRange32, 0, 0); }});

    s.push_back({"combo box dropped, then focus taken by a click elsewhere",
                 makeCombo,
                 [clickOther](const Steps& st)
                 {
                     st.ClickDropArrow();
                     // The first click only closes the list; the second moves the focus.
                     clickOther();
                     // By now the handler may have destroyed the box; clickOther uses screen
                     // points and touches no control, so it can run all the same.
                     clickOther();
                 },
                 {"CBN_SELENDCANCEL", "CBN_CLOSEUP", "CBN_KILLFOCUS"},
                 Send<MJCB::ResetContent>});

    s.push_back({"list box keyboard",
                 makeListBox,
                 [](const Steps& st)
                 {
                     // Calling the control directly is still allowed here, as no input has been
                     // sent yet; the keys then follow the focus.
                     st.control->SetFocus();
                     st.Key(MJVK::Down);
                     st.Key(MJVK::End);
                 },
                 {"LBN_SELCHANGE"},
                 Send<MJLB::ResetContent>});

    s.push_back(
        {"header click and divider drag",
         [](MJReentryWnd& parent) -> MJWnd*
         {
             auto* h = new MJFreed<MJHeaderCtrl>;
             h->Create(MJWS::Visible | MJHDS::Buttons, Rect(10, 10, 250, 30), &parent, ControlId);
             for (std::string text : {"Name", "Size"})
             {
                 MJHDItem item;
                 item.mask = MJHDI::Text | MJHDI::Width;
                 item.text = &text;
                 item.cxy = 100;
                 // Position 5 lies past the end, so the items are appended: Name first, then Size.
                 h->SendMessage(MJHDM::InsertItem, 5, reinterpret_cast<std::intptr_t>(&item));
             }
             return h;
         },
         [](const Steps& st)
         {
             st.Click({50, 10});
             st.Wait(2000);
             // The first item is 100 wide, so x = 100 is the divider behind it. The drag ends at
             // 140, which changes the width and brings HDN_ITEMCHANGED along with the track
             // notifications. The wait before it separates the press from the click.
             st.Drag({100, 10}, {20, 0});
         },
         {"HDN_ITEMCLICK", "HDN_BEGINTRACK", "HDN_ENDTRACK", "HDN_ITEMCHANGED"},
         [](MJWnd& c)
         {
             // Deleted from the back, so that index 0 is still right for the second call.
             c.SendMessage(MJHDM::DeleteItem, 1);
             c.SendMessage(MJHDM::DeleteItem, 0);
         }});

    s.push_back({"tree keyboard",
                 makeTree,
                 [](const Steps& st)
                 {
                     st.control->SetFocus();
                     st.Key(MJVK::Down);
                     st.Key(MJVK::Down);
                     st.Key(MJVK::Right);
                 },
                 {"TVN_SELCHANGING", "TVN_SELCHANGED"},
                 deleteTree});

    s.push_back({"list view keyboard",
                 makeList,
                 [](const Steps& st)
                 {
                     st.control->SetFocus();
                     st.Key(MJVK::Down);
                     st.Key(MJVK::Down);
                 },
                 {"LVN_ITEMCHANGING", "LVN_ITEMCHANGED"},
                 Send<MJLVM::DeleteAllItems>});

    s.push_back({"track bar thumb dragged",
                 makeTrackBar,
                 [](const Steps& st)
                 {
                     MJDrawRect thumb;
                     // The thumb is asked for its place and not assumed, since a press beside it
                     // would page and not drag.
                     st.control->SendMessage(MJTBM::GetThumbRect, 0,
                                             reinterpret_cast<std::intptr_t>(&thumb));
                     MJDrawPoint p = Centre(thumb);
                     // Each of the two moves can send a request, so "HScroll#2" acts in the middle
                     // of the drag, with the button still down.
                     st.Drag(p, {30, 0});
                 },
                 {"HScroll", "HScroll#2"},
                 [](MJWnd& c) { c.SendMessage(MJTBM::SetRange, 1, 2 << 16); }});

    // Here the sender and the control differ: SetBuddyInt writes the new number into the edit, and
    // it is the edit that sends EN_UPDATE and EN_CHANGE. DestroyControl then ends the up-down
    // control while it is still writing to its buddy, and the change ends the buddy while the
    // arrow is still held.
    s.push_back({"up-down arrow held with a buddy edit",
                 [](MJReentryWnd& parent) -> MJWnd*
                 {
                     auto* e = new MJFreed<MJEdit>;
                     e->Create(MJWS::Visible | MJWS::Border, Rect(100, 10, 150, 40), &parent,
                               ControlId + 1);
                     auto* u = new MJFreed<MJUpDown>;
                     u->Create(MJWS::Visible | MJUDS::SetBuddyInt, Rect(150, 10, 166, 40), &parent,
                               ControlId);
                     // The buddy is named by its handle, so unlike with AutoBuddy the order in
                     // which the two are created does not matter.
                     u->SendMessage(MJUDM::SetBuddy, e->GetHandle());
                     u->SendMessage(MJUDM::SetRange32, 0, 100);
                     return u;
                 },
                 [](const Steps& st) {
                     st.Hold({8, 5}, 600);
                 },
                 {"UDN_DELTAPOS", "EN_CHANGE", "EN_UPDATE", "UDN_DELTAPOS#3", "EN_CHANGE#3"},
                 [](MJWnd& c)
                 {
                     // The buddy goes.
                     if (MJWnd* buddy = c.GetParent()->GetDlgItem(ControlId + 1))
                         buddy->DestroyWindow();
                 }});

    s.push_back({"tool tip asking for its text",
                 [](MJReentryWnd& parent) -> MJWnd*
                 {
                     auto* t = new MJFreed<MJToolTip>;
                     t->Create(&parent, MJTTS::AlwaysTip);
                     MJToolInfo tool;
                     // The tool is an area of the parent's client and not a window of its own, so
                     // the pointer must be over the parent; that is why this scenario sets
                     // onParent.
                     tool.window = parent.GetHandle();
                     tool.id = 1;
                     tool.rect = Rect(10, 10, 60, 40);
                     // The tip holds no text and has to ask for it when it is about to show, which
                     // is where TTN_NEEDTEXT comes from.
                     tool.textCallback = true;
                     t->SendMessage(MJTTM::AddTool, 0, reinterpret_cast<std::intptr_t>(&tool));
                     return t;
                 },
                 [](const Steps& st)
                 {
                     // Both points lie inside the tool's rectangle of 10 to 60 by 10 to 40. The
                     // second move and wait go on using the tip after the handler has acted on its
                     // request.
                     st.Move({20, 20});
                     st.Wait(600);
                     st.Move({30, 25});
                     st.Wait(600);
                 },
                 {"TTN_NEEDTEXT"},
                 [](MJWnd& c)
                 {
                     // A tool is found again by its window and id together, so both must be the
                     // values it was added with.
                     MJToolInfo tool;
                     tool.window = c.GetOwner() ? c.GetOwner()->GetHandle() : 0;
                     tool.id = 1;
                     c.SendMessage(MJTTM::DelTool, 0, reinterpret_cast<std::intptr_t>(&tool));
                 },
                 true});

    // The window's own scroll bar (made by the test, which knows the window).
    s.push_back({"window scroll bar held on its arrow",
                 nullptr,
                 [](const Steps& st)
                 {
                     MJDrawRect r = st.control->GetClientRect();
                     // The scroll bar is not part of the client area, so its points lie past the
                     // right edge; 5 above the bottom is the lower arrow.
                     MJDrawPoint arrow{r.right + 8, r.bottom - 5};
                     st.Hold(arrow, 600);
                 },
                 {"VScroll", "VScroll#3"},
                 [](MJWnd& c) { c.SetScrollRange(MJSBBar::Vert, 0, 0); }});
    s.push_back({"window scroll bar thumb dragged, then its track held",
                 nullptr,
                 [](const Steps& st)
                 {
                     MJDrawRect r = st.control->GetClientRect();
                     // The thumb lies just below the top arrow; the track below it.
                     MJDrawPoint thumb{r.right + 8, 24};
                     // Two steps of 30 take the thumb 60 pixels down.
                     st.Drag(thumb, {0, 30});
                     st.Wait(2000);
                     // Thirty pixels above the bottom is clear of the arrow and still below the
                     // dragged thumb, so the press pages down.
                     MJDrawPoint track{r.right + 8, r.bottom - 30};
                     // One count runs through the drag and the hold, which is how a trigger as
                     // high as "VScroll#6" is reached.
                     st.Hold(track, 600);
                 },
                 {"VScroll", "VScroll#2", "VScroll#6"},
                 [](MJWnd& c) { c.SetScrollRange(MJSBBar::Vert, 0, 0); }});
    return s;
}

// Built on first use and kept for the whole run. The case list, the test names and the tests all
// read this one table, and the references taken into it stay valid.
const std::vector<Scenario>& Scenarios()
{
    static const std::vector<Scenario> scenarios = MakeScenarios();
    return scenarios;
}

// Holds indices into Scenarios() and its triggers, not copies, so a case means something only
// together with that table.
struct Case
{
    std::size_t scenario;
    std::size_t trigger;
    Action action;
};

// A scenario gives three cases for each trigger, or four if it has a change: the button click with
// one trigger makes 3, the list box click with two triggers and a change makes 8.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (std::size_t i = 0; i < Scenarios().size(); ++i)
        for (std::size_t t = 0; t < Scenarios()[i].triggers.size(); ++t)
        {
            for (Action action :
                 {Action::DestroyControl, Action::DestroyParent, Action::NestedLoop})
                cases.push_back({i, t, action});
            if (Scenarios()[i].change)
                cases.push_back({i, t, Action::ChangeItems});
        }
    return cases;
}

// A test name may hold only letters, digits and underscores and must be unique. "button click"
// with "BN_CLICKED" becomes button_click_BN_CLICKED_DestroyControl, and "VScroll#3" becomes
// VScroll_3, which still differs from plain VScroll.
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    const Scenario& sc = Scenarios()[info.param.scenario];
    std::string name = sc.what;
    name += "_" + sc.triggers[info.param.trigger] + "_";
    name += info.param.action == Action::DestroyControl  ? "DestroyControl"
            : info.param.action == Action::DestroyParent ? "DestroyParent"
            : info.param.action == Action::NestedLoop    ? "NestedLoop"
                                                         : "ChangeItems";
    std::string out;
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // have.
    for (char c : name)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}
} // namespace

class MJControlReentryTest : public MJControlTest, public ::testing::WithParamInterface<Case>
{
protected:
    // The window's own scroll bars: the window itself handles the scroll requests.
    static MJWnd* MakeScrolledWindow(MJReentryWnd& parent, Record& record)
    {
        auto* w = new MJReentryWnd;
        // Set before CreateEx, as the new window may get messages while it is being created.
        w->m_record = &record;
        w->CreateEx(0, PanelClass, "", MJWS::Child | MJWS::Visible | MJWS::VScroll,
                    Rect(10, 10, 210, 210), &parent, ControlId);
        w->SetScrollRange(MJSBBar::Vert, 0, 100);
        return w;
    }
};

TEST_P(MJControlReentryTest, TheControlSurvivesWhatItsParentDoesInANotification)
{
    const Scenario& sc = Scenarios()[GetParam().scenario];
    const std::string& trigger = sc.triggers[GetParam().trigger];
    Action action = GetParam().action;
    // Made before everything else and kept until the end, because the handler, the capture check
    // and the last click all use it.
    auto other = std::make_unique<MJGuiTestWnd>("other", nullptr);
    ASSERT_TRUE(
        other->CreateEx(0, PanelClass, "Other", MJWS::Popup | MJWS::Visible, OtherRect, nullptr));
    SCOPED_TRACE(std::string(sc.what) + ": on " + trigger + " the parent " + ActionName(action));
    Later();
    // Must outlive the parent and its children, which write into it; the parent is therefore
    // destroyed before the test returns.
    Record record;
    auto* parent = new MJReentryWnd;
    parent->m_record = &record;
    ASSERT_TRUE(parent->CreateEx(0, PanelClass, "Parent", MJWS::Popup | MJWS::Visible,
                                 Rect(100, 100, 420, 400), nullptr));
    MJWnd* control = nullptr;
    MJReentryWnd* handler = parent;
    // Where make is null the scrolled window plays both parts: it receives its own scroll requests
    // and is also the control to be destroyed. In the other scenarios the parent is the handler.
    if (sc.make)
        control = sc.make(*parent);
    else
        handler = static_cast<MJReentryWnd*>(control = MakeScrolledWindow(*parent, record));
    ASSERT_NE(control, nullptr);
    // "<key>" acts on the first one; "<key>#<n>" on the n-th (one a repeat timer sent).
    handler->m_trigger = MJReentryTrigger(trigger);
    // Trigger and action are set only after the control is built, so notifications sent while it
    // was being filled do not count towards an "#n".
    handler->m_action = action;
    handler->m_control = control->GetHandle();
    handler->m_parent = parent->GetHandle();
    handler->m_other = other.get();
    handler->m_change = sc.change;
    if (sc.onParent)
        parent->m_relayTo = control->GetHandle();
    // From the act onwards parent and control may point to deleted objects, so only these handles
    // are used to ask about them.
    MJWindowHandle parentHandle = parent->GetHandle();
    MJWindowHandle controlHandle = control->GetHandle();
    Pump();

    MJWnd& frame = sc.onParent ? static_cast<MJWnd&>(*parent) : *control;
    // The origin is worked out here once, before any input; for the tool tip it is the parent's,
    // as the tip itself is not where the pointer goes.
    sc.act(Steps{control, frame.ClientToScreen(MJDrawPoint{0, 0})});
    // Whatever timers were pending come due now.
    for (int i = 0; i < 20; ++i)
    {
        // Twenty steps of 250 ms make five seconds. The pump after each gives a timer that keeps
        // coming back many chances to reach a window that no longer exists.
        MJOSClock::AdvanceTestTime(250);
        Pump();
    }
    std::string seen;
    for (const std::string& line : record.seen)
        seen += line + " ";
    // Without this a scenario that never sent its trigger would pass having tested nothing; the
    // list of keys shows what came in its place.
    EXPECT_TRUE(record.fired) << "seen: " << seen;
    if (action == Action::DestroyControl)
    {
        // The window has to be really gone by now, and not kept half alive by the control's own
        // code. The other two actions make no such demand.
        EXPECT_EQ(MJWnd::FromHandle(controlHandle), nullptr);
    }
    if (action == Action::DestroyParent)
    {
        EXPECT_EQ(MJWnd::FromHandle(parentHandle), nullptr);
    }

    // No capture is left with a window that cannot let it go, and another
    // window still gets its input.
    MJWnd* capture = MJWindowManager::GetCapture();
    // The other window is allowed as holder because NestedLoop gives it the capture; a holder from
    // the parent's side would swallow all later mouse input.
    EXPECT_TRUE(capture == nullptr || capture == other.get());
    MJWindowManager::ReleaseCapture();
    Pump();
    std::vector<std::string> log;
    other->m_log = &log;
    // Only the button press is recorded, so moves, activation and painting do not turn up in the
    // comparison.
    other->Record({MJMsg::LButtonDown});
    MJInput::Click(MJMouseButton::Left, Centre(OtherRect));
    Pump();
    // The log is declared after the window and so goes first; the window must not keep a pointer
    // to it.
    other->m_log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"other:LButtonDown"}));

    // After any action but DestroyParent the parent is still there. Destroying it takes its
    // children along, and each object deletes itself.
    if (MJWnd* p = MJWnd::FromHandle(parentHandle))
        p->DestroyWindow();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Table, MJControlReentryTest, ::testing::ValuesIn(Cases()), CaseName);
