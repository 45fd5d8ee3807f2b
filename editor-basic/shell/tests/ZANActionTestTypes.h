#pragma once
// What the action commands and the action view are tested with until the
// actions plug-in exists: five action types with the names a plug-in might
// give them (two in a "Browser" group, spelt in different cases), object
// types with events of their own, a timeline like a button's (no event
// handlers for its instances) and a selection source that holds what it is
// given. RegisterTypes puts the types into the running editor's registries.

#include <string>
#include <vector>

#include "editor-basic/shell/ZANSelectionSource.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANTimeline.h"

namespace ZANActionTest
{
// Registry order; the menu sorts them by name.
inline const char* const ms_action_names[] = {"stop", "Browser/Load Movie", "Go To Frame",
                                              "browser/Get URL", "Play"};
constexpr int ms_total_action_types = 5;

const ZANActionInfo& ActionInfo(int index);

class Action : public ZANActionBase
{
public:
    Action(int type, const char* text) : m_type(type), m_text(text) {}

    const ZANActionInfo& GetObjectFactory() const override { return ActionInfo(m_type); }
    MJString GetDescription() const override
    {
        return MJString(ms_action_names[m_type]) + " " + m_text;
    }
    bool CreateEditControl(MJAutoPtr2<ZANActionEditControl>&) override { return false; }
    void Publish(ZANPublishContext&, MJFlash::MJFActionList*, MJFlash::MJSWFFrame*,
                 MJAutoInterface2<ZANObjectInstance>) override
    {
    }
    MJAutoInterface2<ZANAction> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANAction> copy(new Action(m_type, m_text + "'"));
        MJAutoInterface2<const ZANAction> source;
        source.Assign(this);
        map.AddActionMapping(source, copy);
        return copy;
    }
    void RemapPointers(ZANPointerMap&) override {}
    void ReadAction(ZANStructuredFile* file) override { file->ReadString(m_text, MJString()); }
    void WriteAction(ZANStructuredFile* file) override { file->WriteString(m_text); }

    const MJString& GetText() const { return m_text; }

private:
    int m_type;
    MJString m_text;
};

template <int Type> ZANAction* CreateAction()
{
    return new Action(Type, "new");
}

inline const ZANActionInfo& ActionInfo(int index)
{
    static const ZANActionInfo infos[] = {
        {MJOSGUID{0x5A0C0000, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}}, &CreateAction<0>,
         ms_action_names[0], 0, 0, -1},
        {MJOSGUID{0x5A0C0000, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}}, &CreateAction<1>,
         ms_action_names[1], 0, 0, -1},
        {MJOSGUID{0x5A0C0000, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 3}}, &CreateAction<2>,
         ms_action_names[2], 0, 0, -1},
        {MJOSGUID{0x5A0C0000, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 4}}, &CreateAction<3>,
         ms_action_names[3], 0, 0, -1},
        {MJOSGUID{0x5A0C0000, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 5}}, &CreateAction<4>,
         ms_action_names[4], 0, 0, -1},
    };
    return infos[index];
}

// A type the registry does not hold.
inline const ZANActionInfo& UnregisteredActionInfo()
{
    static const ZANActionInfo info(
        MJOSGUID{0x5A0C0000, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 9, 9}}, nullptr, "Unregistered",
        0, 0, -1);
    return info;
}

class UnregisteredAction : public Action
{
public:
    UnregisteredAction() : Action(0, "x") {}
    const ZANActionInfo& GetObjectFactory() const override { return UnregisteredActionInfo(); }
};

// An object type whose instance and object events are the names it is given.
class Object : public ZANObjectBase
{
public:
    static const ZANObjectInfo& Info()
    {
        static const ZANObjectInfo info(
            MJOSGUID{0x5A0C0000, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}}, nullptr,
            "Fixture Object", 0, 0, -1);
        return info;
    }
    static const ZANObjectInfo& OtherInfo()
    {
        static const ZANObjectInfo info(
            MJOSGUID{0x5A0C0000, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}}, nullptr,
            "Other Object", 0, 0, -1);
        return info;
    }

    Object(std::vector<const char*> instanceEvents, std::vector<const char*> objectEvents,
           bool other = false)
        : m_other(other)
    {
        for (const char* name : instanceEvents)
            m_instanceEvents.push_back(Event(name));
        for (const char* name : objectEvents)
            m_objectEvents.push_back(Event(name));
    }

    const ZANObjectInfo& GetObjectFactory() const override
    {
        return m_other ? OtherInfo() : Info();
    }
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap&) const override { return {}; }
    void ReadObject(ZANStructuredFile* file) override { ZANObjectBase::ReadObject(file); }
    void WriteObject(ZANStructuredFile* file) override { ZANObjectBase::WriteObject(file); }
    int GetTotalInstanceEvents() const override
    {
        return static_cast<int>(m_instanceEvents.size());
    }
    const EventInfo& GetInstanceEventInfo(int index) const override
    {
        return m_instanceEvents[static_cast<std::size_t>(index)];
    }
    int GetTotalObjectEvents() const override { return static_cast<int>(m_objectEvents.size()); }
    const EventInfo& GetObjectEventInfo(int index) const override
    {
        return m_objectEvents[static_cast<std::size_t>(index)];
    }
    ZANTimeline* GetObjectTimeline() override { return m_timeline; }
    void SetObjectTimeline(ZANTimeline* timeline) { m_timeline = timeline; }
    // A type may refuse a handler; the holder keeps it then.
    void InsertEventHandler(MJAutoPtr2<EventHandler>& handler, int index,
                            MJEditor::MJCommand* command) override
    {
        if (!m_refuseHandlers)
            ZANObjectBase::InsertEventHandler(handler, index, command);
    }

    bool m_refuseHandlers = false;

private:
    static EventInfo Event(const char* name)
    {
        EventInfo info;
        info.m_name = name;
        return info;
    }

    bool m_other;
    std::vector<EventInfo> m_instanceEvents;
    std::vector<EventInfo> m_objectEvents;
    ZANTimeline* m_timeline = nullptr;
};

// A timeline like a button's: one frame, no event handlers for its instances.
class ButtonTimeline : public ZANTimeline
{
public:
    explicit ButtonTimeline(ZANFile* file) : m_file(file) { InsertFrames(1, 0, nullptr); }
    ZANFile* GetFile() override { return m_file; }
    MJDrawSize GetMovieSize() override { return {100, 100}; }
    MJDrawRect GetMovieBoundingRect() override { return {0, 0, 100, 100}; }
    unsigned GetTimelineCapabilities() const override { return 0; }
    bool TestRemoved(bool) const override { return false; }

private:
    ZANFile* m_file;
};

// Holds the selection it is given.
class Selection : public ZANSelectionSource
{
public:
    Selection() = default;
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    virtual ~Selection() = default;

    void GetSelection(SelectionItemType& type, SelectionItems& items) override
    {
        type = m_type;
        items = m_items;
    }
    void SetSelection(SelectionItemType type, SelectionItems& items) override
    {
        m_type = type;
        m_items = items;
    }
    void Select(SelectionItemType type, SelectionItems items)
    {
        m_type = type;
        m_items = std::move(items);
    }

    SelectionItemType m_type = SelectionItemNone;
    SelectionItems m_items;
};

// The five action types, in registry order.
inline void RegisterTypes(IZANEditorHost& host)
{
    for (int i = 0; i < ms_total_action_types; ++i)
        host.GetActionManager().push_back(&ActionInfo(i));
}

// The descriptions' texts of a list's actions, joined by spaces.
inline std::string Texts(const ZANActionList& list)
{
    std::string texts;
    for (int i = 0; i < list.GetTotalActions(); ++i)
    {
        const auto* action = dynamic_cast<const Action*>(list.GetAction(i).Get());
        if (!texts.empty())
            texts += ' ';
        texts += action != nullptr ? static_cast<const char*>(action->GetText()) : "?";
    }
    return texts;
}
} // namespace ZANActionTest
