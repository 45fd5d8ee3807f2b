#pragma once
// Test tools of the user-interface framework: a notification target that
// writes down what it is offered, a container and a status bar that do the
// same, a small concrete element and docking window, and fixtures that make
// the process's manager for one test (with or without the window system).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/testing/MJGuiTestSupport.h"
#include "ui/MJUIDockingWnd.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementContainer.h"
#include "ui/MJUIManager.h"
#include "ui/MJUINotificationTarget.h"
#include "ui/MJUIStatusBar.h"

// "<id>:<type>" of a notification, the form the logs below use.
inline std::string MJUITestNotificationText(int id, MJUIEventNotification::EventType type)
{
    return std::to_string(id) + ":" + std::to_string(static_cast<int>(type));
}

// A target that writes down every notification it is offered and answers
// m_answer. With an event map set (rows naming HandleFirst or HandleSecond),
// the map decides the answer instead. State changes it hears are written to
// m_states.
class MJUIRecordingTarget : public MJUINotificationTarget
{
public:
    struct Record
    {
        MJOSGUID source;
        int id = 0;
        MJUIEventNotification::EventType type = MJUIEventNotification::EventCommand;
        MJUIElement* element = nullptr; // valid only during the notification
    };

    // With a shared log, every notification also writes "<name>:<id>:<type>"
    // there, so that several targets show the order they were asked in.
    explicit MJUIRecordingTarget(std::string name = "target",
                                 std::vector<std::string>* sharedLog = nullptr)
        : m_name(std::move(name)), m_sharedLog(sharedLog)
    {
    }

    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        Record record;
        record.element = notification->GetElement();
        record.type = notification->GetType();
        if (record.element != nullptr)
        {
            record.source = record.element->GetSourceGUID();
            record.id = record.element->GetId();
        }
        m_records.push_back(record);
        if (m_sharedLog != nullptr)
            m_sharedLog->push_back(m_name + ":" + MJUITestNotificationText(record.id, record.type));
        if (m_onNotification)
            m_onNotification(*notification);
        if (m_eventMap != nullptr)
            return MJUIProcessEventMap(*this, m_eventMap, m_eventMapTotal, notification);
        return m_answer;
    }
    void OnTargetStateChange(NotificationTargetState state) override { m_states.push_back(state); }

    // Handlers for event-map rows: they write "<handler>:<id>" to m_handled.
    void HandleFirst(MJUIElement* element) { Handled("first", element); }
    void HandleSecond(MJUIElement* element) { Handled("second", element); }

    void SetEventMap(const MJUIEventMapEntry<MJUIRecordingTarget>* map, int total)
    {
        m_eventMap = map;
        m_eventMapTotal = total;
    }

    // The "<id>:<type>" of every notification so far.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Record& record : m_records)
            texts.push_back(MJUITestNotificationText(record.id, record.type));
        return texts;
    }

    using MJUINotificationTarget::GetActiveChild;
    using MJUINotificationTarget::SetActiveChild;

    std::string m_name;
    std::vector<std::string>* m_sharedLog;
    bool m_answer = false;
    std::vector<Record> m_records;
    std::vector<NotificationTargetState> m_states;
    std::vector<std::string> m_handled;
    // Runs after the record is written and before the answer (a handler
    // that changes the manager's list, for example).
    std::function<void(MJUIEventNotification&)> m_onNotification;

private:
    void Handled(const char* handler, MJUIElement* element)
    {
        m_handled.push_back(std::string(handler) + ":" +
                            std::to_string(element != nullptr ? element->GetId() : -1));
    }

    const MJUIEventMapEntry<MJUIRecordingTarget>* m_eventMap = nullptr;
    int m_eventMapTotal = 0;
};

// A container that writes down what its elements ask of it, as
// "Enable <id> <0|1>", "Check <id> <n>", "Text <id> <text>", "Bold <id> <0|1>",
// "Appearance <id>".
class MJUIRecordingContainer : public MJUIElementContainer
{
public:
    void UpdateAppearance(MJUIElement* element) override
    {
        m_log.push_back("Appearance " + std::to_string(element->GetId()));
    }
    void EnableElement(MJUIElement* element, bool enable) override
    {
        m_log.push_back("Enable " + std::to_string(element->GetId()) + " " + (enable ? "1" : "0"));
    }
    void CheckElement(MJUIElement* element, int check) override
    {
        m_log.push_back("Check " + std::to_string(element->GetId()) + " " + std::to_string(check));
    }
    void SetElementText(MJUIElement* element, MJString text) override
    {
        m_log.push_back("Text " + std::to_string(element->GetId()) + " " +
                        static_cast<const char*>(text));
    }
    void SetElementBold(MJUIElement* element, bool bold) override
    {
        m_log.push_back("Bold " + std::to_string(element->GetId()) + " " + (bold ? "1" : "0"));
    }
    MJDrawRect GetElementRect(MJUIElement*) override { return m_rect; }
    MJUINotificationTarget* GetOwnerNotificationTarget() const override { return m_owner; }
    void SetOwnerNotificationTarget(MJUINotificationTarget* target) override { m_owner = target; }

    std::vector<std::string> m_log;
    MJDrawRect m_rect;
    MJUINotificationTarget* m_owner = nullptr;
};

// The least concrete element.
class MJUITestElement : public MJUIElement
{
public:
    MJUITestElement() = default;
    MJUITestElement(const MJOSGUID& source, int id, const MJString& category = MJString(),
                    const MJString& name = MJString())
        : MJUIElement(source, id, category, name)
    {
    }
    MJUITestElement(const MJUITestElement& other) = default;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override
    {
        copy.Reset(new MJUITestElement(*this));
    }
};

// The least concrete docking window; ms_alive counts the living ones.
class MJUITestDockingWnd : public MJUIDockingWnd
{
public:
    MJUITestDockingWnd(const MJOSGUID& source, int id) : MJUIDockingWnd(source, id, "", "")
    {
        ++ms_alive;
    }
    MJUITestDockingWnd(const MJUITestDockingWnd& other) : MJUIDockingWnd(other) { ++ms_alive; }
    ~MJUITestDockingWnd() override { --ms_alive; }

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override
    {
        copy.Reset(new MJUITestDockingWnd(*this));
    }
    // A plain child window of the size asked for; no stretching, no dividers.
    bool Create(MJWnd* parent) override { return CreateChild(parent, "MJUITestDockingWnd", {}); }
    const Style& GetStyle() const override { return m_style; }
    MJDrawSize CalculateDockedSize(bool horizontal, int) override
    {
        return horizontal ? m_horizontalSize : m_verticalSize;
    }
    MJDrawSize CalculateFloatingSize(MJDrawSize) override { return m_floatingSize; }

    Style m_style;
    MJDrawSize m_horizontalSize{80, 24};
    MJDrawSize m_verticalSize{24, 80};
    MJDrawSize m_floatingSize{80, 24};
    static inline int ms_alive = 0;
};

// A status bar that keeps what it is told: the messages in order (with
// their levels, -1 for the plain form), the default message, the open
// levels and the panels. The owner protocol is the shared one.
class MJUIFakeStatusBar : public MJUIStatusBar
{
public:
    struct Panel
    {
        int width = 0;
        MJString text;
        MJColour colour = 0;
    };

    MJUIFakeStatusBar() : m_slot(*this) {}
    // Owners are told while the bar is whole.
    ~MJUIFakeStatusBar() override { m_slot.Detach(); }

    void SetStatusMessage(const MJString& message, int level) override
    {
        m_messages.push_back(static_cast<const char*>(message));
        m_levels.push_back(level);
    }
    void SetStatusMessage(const MJString& message) override { SetStatusMessage(message, -1); }
    void SetDefaultMessage(const MJString& message) override { m_defaultMessage = message; }
    void ShowDefaultMessage() override { SetStatusMessage(m_defaultMessage, -1); }
    int OpenMessageLevel() override
    {
        m_openLevels.push_back(m_nextLevel);
        return m_nextLevel++;
    }
    void CloseMessageLevel(int level) override { std::erase(m_openLevels, level); }
    int GetTotalPanels() const override { return static_cast<int>(m_panels.size()); }
    const MJString& GetPanelText(int index) const override
    {
        static const MJString none;
        return IsPanel(index) ? m_panels[static_cast<std::size_t>(index)].text : none;
    }
    int GetPanelWidth(int index) const override
    {
        return IsPanel(index) ? m_panels[static_cast<std::size_t>(index)].width : 0;
    }
    MJColour GetPanelColour(int index) const override
    {
        return IsPanel(index) ? m_panels[static_cast<std::size_t>(index)].colour : 0;
    }
    void InsertPanel(int index, int width, const MJString& text, MJColour colour) override
    {
        if (index < 0 || index > GetTotalPanels())
            index = GetTotalPanels();
        m_panels.insert(m_panels.begin() + index, Panel{width, text, colour});
    }
    void RemovePanel(int index) override
    {
        if (IsPanel(index))
            m_panels.erase(m_panels.begin() + index);
    }
    void SetPanelText(int index, const MJString& text) override
    {
        if (IsPanel(index))
            m_panels[static_cast<std::size_t>(index)].text = text;
    }
    void SetPanelWidth(int index, int width) override
    {
        if (IsPanel(index))
            m_panels[static_cast<std::size_t>(index)].width = width;
    }
    void SetPanelColour(int index, MJColour colour) override
    {
        if (IsPanel(index))
            m_panels[static_cast<std::size_t>(index)].colour = colour;
    }
    void AttachOwner(MJUIStatusBarOwner* owner) override { m_slot.Attach(owner); }
    void DetachOwner() override { m_slot.Detach(); }
    MJUIStatusBarOwner* GetOwner() override { return m_slot.Get(); }

    // What the idle pass of a real bar does.
    void Idle() { m_slot.UpdateOwner(); }

    std::vector<std::string> m_messages;
    std::vector<int> m_levels;
    MJString m_defaultMessage;
    std::vector<int> m_openLevels;
    std::vector<Panel> m_panels;

private:
    bool IsPanel(int index) const { return index >= 0 && index < GetTotalPanels(); }

    MJUIStatusBarOwnerSlot m_slot;
    int m_nextLevel = 1;
};

// Makes the process's manager before each test and deletes it after. Base is
// ::testing::Test, or MJGuiTest for tests with windows (the manager goes
// before the windows are cleaned up).
template <class Base = ::testing::Test> class MJUITestFixture : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        m_manager = std::make_unique<MJUIManager>();
    }
    void TearDown() override
    {
        m_manager.reset();
        Base::TearDown();
    }

    MJUIManager& Manager() { return *m_manager; }

    std::unique_ptr<MJUIManager> m_manager;
};

using MJUITest = MJUITestFixture<>;
using MJUIGuiTest = MJUITestFixture<MJGuiTest>;
