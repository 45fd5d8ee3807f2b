#pragma once
// What every effect type of the plug-in shares: one settings record, owned,
// never null and never shared, exchanged as a whole under undo; copies that
// take the record with the placements; and the effect's folder of the
// project file (the placements, then the record's own folder).
//
// Effect derives from ZANBasicEffect<Effect, Properties>, or with a third
// argument from a shared effect base of its family over ZANEffectBase. It
// names its row of the type table as a static ms_type
// (ZANBasicEffectTypeRow), from which its registration record is made.
// Properties is a value class with defaults, copy, Read and Write (each
// given the structured file; Read never throws: a record it cannot read
// takes its defaults).

#include <concepts>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic-effects/effects/ZANBasicEffectType.h"
#include "basic/MJCommand.h"
#include "basic/MJEditActionTemplates.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANEffectCopy.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstanceUpdateHint.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"

template <typename Effect, typename Properties, typename Base = ZANEffectBase>
class ZANBasicEffect : public Base
{
public:
    ~ZANBasicEffect() override = default;

    static const MJOSGUID& GetGUID() { return Effect::ms_type.m_guid; }
    // Appends the type's record to the effect registry.
    static void RegisterEffectType(MJRegisteredObjectManager<ZANEffect, ZANEffectInfo>& manager)
    {
        ZANBasicEffectType<Effect>::Register(manager);
    }
    const ZANEffectInfo& GetObjectFactory() const override
    {
        return ZANBasicEffectType<Effect>::GetInfo();
    }

    // Callers read the record; it stays the effect's.
    const Properties& GetProperties() const { return *m_properties; }

    // With a command: one swap edit action done at once and one hint that the
    // instance's effect changed; a record equal to the one in place adds
    // neither, so that a command holds only what the user can see change.
    // Without: the records are exchanged directly (the holder receives the
    // old one). Either way, and at every undo and redo of the action,
    // PropertiesInstalled follows the exchange once.
    void SetProperties(MJAutoPtr2<Properties>& properties, MJEditor::MJCommand* command)
    {
        if (!properties)
            return;
        if constexpr (std::equality_comparable<Properties>)
            if (command != nullptr && *properties == *m_properties)
                return;
        if (command == nullptr)
        {
            Properties* mine = m_properties.Detach();
            m_properties.Reset(properties.Detach());
            properties.Reset(mine);
            PropertiesInstalled();
            return;
        }
        MJAutoInterface2<Effect> self;
        self.Assign(static_cast<Effect*>(this));
        MJAutoPtr2<MJEditor::MJEditAction> action(
            new MJEditor::MJSwapEditAction<MJAutoInterface2<Effect>, Properties>(self, properties));
        command->InsertDo(action);
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(new ZANObjectInstanceUpdateHint(
            this->GetObjectInstance(), ZANObjectInstanceUpdateHint::EffectChanged, 0, 0));
        command->AddHint(hint);
    }
    void SwapEditActionSwap(MJAutoPtr2<Properties>& properties)
    {
        SetProperties(properties, nullptr);
    }

    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<Effect> copy = ZANCopyEffectPlacements<Effect>(*this, map);
        *copy->m_properties = *m_properties;
        static_cast<ZANBasicEffect&>(*copy).PropertiesInstalled();
        return copy;
    }

    // A failed effect folder or placements pass to the caller; the record
    // itself falls back on its defaults.
    void ReadEffect(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        this->ReadPlacements(file);
        m_properties->Read(file);
        PropertiesInstalled();
    }
    void WriteEffect(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        this->WritePlacements(file);
        m_properties->Write(file);
    }

protected:
    ZANBasicEffect() : m_properties(new Properties) {}

    // Called after a record took its place (a change committed, undone or
    // redone, a record read from a file or copied): a type drops here what
    // it computed from the record before.
    virtual void PropertiesInstalled() {}

    // The record in place, for a family base that hands it out to change.
    Properties& GetPropertiesInPlace() { return *m_properties; }

private:
    MJAutoPtr2<Properties> m_properties;
};
