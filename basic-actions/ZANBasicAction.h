#pragma once
// What every action type of the plug-in shares: its registration with the
// host's action registry, one value record exchanged as a whole under undo,
// copies that take the record, and the action's folder 0 of the project file.
//
// Action derives from ZANBasicAction<Action, Properties>. Properties is a
// value class with defaults, copy and ==, and Read and Write given the
// structured file and the action's list (the project it belongs to).

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic/MJCommand.h"
#include "basic/MJEditActionTemplates.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANActionInfo.h"
#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANActionEditControl.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"

// The record of an action without values: an empty folder.
class ZANNoActionProperties
{
public:
    bool operator==(const ZANNoActionProperties&) const = default;
    void Read(ZANStructuredFile*, ZANActionList*) {}
    void Write(ZANStructuredFile*, ZANActionList*) const {}
};

template <typename Action, typename Properties> class ZANBasicAction : public ZANActionBase
{
public:
    ~ZANBasicAction() override = default;

    // A temporary instance gives its record, which goes to the end of the
    // registry's list: the order of the calls is the order the editor lists.
    static void RegisterActionType(MJRegisteredObjectManager<ZANAction, ZANActionInfo>& manager)
    {
        MJAutoInterface2<ZANAction> prototype(new Action);
        manager.push_back(&prototype->GetObjectFactory());
    }

    // Callers read the record; it stays the action's.
    const Properties& GetProperties() const { return m_properties; }

    // With a command: one edit action that exchanges the record, done at
    // once, and one hint that the action changed. Without: stored directly.
    void SetProperties(const Properties& properties, MJEditor::MJCommand* command)
    {
        if (command == nullptr)
        {
            m_properties = properties;
            return;
        }
        MJAutoInterface2<Action> self;
        self.Assign(static_cast<Action*>(this));
        MJAutoPtr2<MJEditor::MJEditAction> edit(
            new MJEditor::MJSetEditAction<MJAutoInterface2<Action>, Properties>(self, properties));
        command->InsertDo(edit);
        MJAutoInterface2<ZANAction> action;
        action.Assign(this);
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(new ZANActionUpdateHint(
            GetActionList(), action, ZANActionUpdateHint::ActionChanged, -1));
        command->AddHint(hint);
    }
    void SetEditActionGet(Properties& properties) const { properties = m_properties; }
    void SetEditActionSet(const Properties& properties) { SetProperties(properties, nullptr); }

    // Types without a page answer false and leave the holder alone.
    bool CreateEditControl(MJAutoPtr2<ZANActionEditControl>&) override { return false; }

    MJAutoInterface2<ZANAction> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<Action> copy(new Action);
        copy->m_properties = m_properties;
        MJAutoInterface2<const ZANAction> source;
        source.Assign(this);
        map.AddActionMapping(source, copy);
        return copy;
    }
    void RemapPointers(ZANPointerMap&) override {}

    // The folder is closed also when a value fails.
    void ReadAction(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        m_properties.Read(file, GetActionList());
    }
    void WriteAction(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        m_properties.Write(file, GetActionList());
    }

protected:
    ZANBasicAction() = default;

    // For the types that change their own record outside undo.
    Properties& GetMutableProperties() { return m_properties; }

    // Makes the page of the type's class in the holder, reusing one that is
    // already of that class, and gives it this action.
    template <typename Control> bool MakeEditControl(MJAutoPtr2<ZANActionEditControl>& holder)
    {
        auto* control = dynamic_cast<Control*>(holder.Get());
        if (control == nullptr)
        {
            control = new Control;
            holder.Reset(control);
        }
        MJAutoInterface2<Action> self;
        self.Assign(static_cast<Action*>(this));
        control->SetAction(self);
        return true;
    }

private:
    Properties m_properties;
};
