#pragma once
// What an object type of the plug-in whose state is one properties record
// shares: its create and registration functions, its copy, and the swap of
// its properties, with or without an undoable command.
//
// Object derives from ZANPropertiesObject<Object, Properties, Base>, is
// default-constructible and has a copy constructor (source, map) that this
// class may call (declare it a friend). Base is the object base the type
// builds on, with a default and a (source, map) copy constructor.

#include "MJUTIL/MJAutoPtr.h"
#include "basic/MJEditActionTemplates.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANPointerMap.h"

template <typename Object, typename Properties, typename Base = ZANObjectBase>
class ZANPropertiesObject : public Base
{
public:
    static ZANObject* Create() { return new Object; }
    // Appends the type's record to the registry, asked of a prototype.
    static void RegisterObjectType(MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& manager)
    {
        MJAutoInterface2<ZANObject> prototype(Create());
        manager.push_back(&prototype->GetObjectFactory());
    }

    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANObject> copy(new Object(static_cast<const Object&>(*this), map));
        MJAutoInterface2<const ZANObject> self;
        self.Assign(this);
        map.AddObjectMapping(self, copy);
        return copy;
    }

    const Properties& GetProperties() const { return *m_properties; }
    // Without a command the properties are swapped with the holder's; with
    // one, the swap is an undoable edit of the command with an object hint.
    void SetProperties(MJAutoPtr2<Properties>& properties, MJEditor::MJCommand* command)
    {
        if (command == nullptr)
        {
            Properties* mine = m_properties.Detach();
            m_properties.Reset(properties.Detach());
            properties.Reset(mine);
            return;
        }
        MJAutoInterface2<Object> self;
        self.Assign(static_cast<Object*>(this));
        MJAutoPtr2<MJEditor::MJEditAction> action(
            new MJEditor::MJSwapEditAction<MJAutoInterface2<Object>, Properties>(self, properties));
        command->InsertDo(action);
        MJAutoInterface2<ZANObject> object;
        object.Assign(this);
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(
            new ZANObjectUpdateHint(object, ZANObjectUpdateHint::ObjectChanged, 0));
        command->AddHint(hint);
    }
    // The swap action's callback.
    void SwapEditActionSwap(MJAutoPtr2<Properties>& properties)
    {
        SetProperties(properties, nullptr);
    }

protected:
    ZANPropertiesObject() : m_properties(new Properties) {}
    ZANPropertiesObject(const ZANPropertiesObject& source, ZANPointerMap& map)
        : Base(source, map), m_properties(new Properties(*source.m_properties))
    {
    }

    MJAutoPtr2<Properties> m_properties;
};
