#pragma once
// What a text object type whose state is one properties record shares on
// top of the record's swap and copy: the text base reaches the automatic-size
// flags through the type's own record.

#include "MJUTIL/MJAutoPtr.h"
#include "basic-objects/objects/ZANPropertiesObject.h"
#include "basic-objects/objects/ZANTextObjectBase.h"

template <typename Object, typename Properties>
class ZANTextPropertiesObject : public ZANPropertiesObject<Object, Properties, ZANTextObjectBase>
{
    using Holder = ZANPropertiesObject<Object, Properties, ZANTextObjectBase>;

public:
    const ZANTextObjectBaseProperties& GetTextBaseProperties() const override
    {
        return *this->m_properties;
    }
    ZANTextObjectBaseProperties& GetTextBasePropertiesDirect() override
    {
        return *this->m_properties;
    }
    // Takes text properties of this type; others stay with the caller.
    void SetTextBaseProperties(MJAutoPtr2<ZANTextObjectBaseProperties>& properties,
                               MJEditor::MJCommand* command) override
    {
        if (dynamic_cast<Properties*>(properties.Get()) == nullptr)
            return;
        MJAutoPtr2<Properties> mine(static_cast<Properties*>(properties.Detach()));
        this->SetProperties(mine, command);
    }

protected:
    ZANTextPropertiesObject() = default;
    ZANTextPropertiesObject(const ZANTextPropertiesObject& source, ZANPointerMap& map)
        : Holder(source, map)
    {
    }
};
