// What an object instance keeps in the project file, and reading it back.

#include "basic/MJReport.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstanceDrawMode.h"
#include "editor-core/model/ZANStructuredFile.h"

#include <algorithm>
#include <vector>

void ZANObjectInstanceDrawMode::WriteMode(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_type);
    file->WriteInt(static_cast<int>(m_outlineColour));
}

void ZANObjectInstanceDrawMode::ReadMode(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    file->ReadInt(m_type, Normal);
    int colour = 0;
    file->ReadInt(colour, 200);
    m_outlineColour = static_cast<MJColour>(colour);
}

void ZANObjectInstance::WriteObjectInstance(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(file->GetObjectPersistanceMap().GetObjectIndex(m_object.Get()));
    file->WriteString(m_name);
    file->WriteInt(m_clipDepth);
    WriteEffects(file);
    WriteEventHandlers(file);
    m_drawMode.WriteMode(file);
    file->WriteBool(m_locked);
}

void ZANObjectInstance::ReadObjectInstance(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    int index = 0;
    file->ReadInt(index);
    file->GetObjectPersistanceMap().GetObjectFromIndex(index, m_object);
    file->ReadString(m_name, MJString("NameFileError"));
    file->ReadInt(m_clipDepth, 0);
    ReadEffects(file);
    ReadEventHandlers(file);
    m_drawMode.ReadMode(file);
    file->ReadBool(m_locked, false);

    MJAutoPtr2<ZANObjectInstanceData> data;
    if (m_object)
        m_object->CreateInstanceData(data, MJAutoInterface2<const ZANObjectInstance>());
    m_instanceData = data;
}

void ZANObjectInstance::WriteEffects(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(GetTotalEffects());
    for (const MJAutoInterface2<ZANEffect>& effect : m_effects)
    {
        ZANStructuredFolder effect_folder(*file, 0);
        const ZANEffectInfo& info = effect->GetObjectFactory();
        file->WriteGUID(info.GetGUID());
        file->WriteString(info.GetName());
        effect->WriteEffect(file);
    }
}

void ZANObjectInstance::ReadEffects(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    IZANEditorHost* app = ZANGetEditorHost();
    const MJRegisteredObjectManager<ZANEffect, ZANEffectInfo>* registry =
        app != nullptr ? &app->GetEffectManager() : nullptr;
    // Each unknown type is reported once for this instance.
    std::vector<MJOSGUID> reported;

    int count = 0;
    file->ReadInt(count, 0);
    m_effects.reserve(m_effects.size() + static_cast<std::size_t>(
                                             std::clamp(count, 0, file->GetUnnamedFoldersLeft())));
    try
    {
        for (int entry = 0; entry < count; ++entry)
        {
            ZANStructuredFolder effect_folder(*file, 0);
            MJOSGUID guid;
            MJString name;
            if (!file->ReadGUID(guid, MJOSGUID()) || !file->ReadString(name, MJString()))
                continue;
            const ZANEffectInfo* info = registry != nullptr ? registry->FindRecord(guid) : nullptr;
            if (info == nullptr)
            {
                if (std::find(reported.begin(), reported.end(), guid) == reported.end())
                {
                    reported.push_back(guid);
                    if (MJReport* report = file->GetReport())
                        report->ReportError("File contains unregistered effect type '%s'",
                                            static_cast<const char*>(name));
                }
                continue;
            }
            MJAutoInterface2<ZANEffect> effect(info->GetCreateFunction()());
            if (!effect)
                continue;
            m_effects.push_back(effect);
            effect->SetObjectInstance(Self());
            try
            {
                effect->ReadEffect(file);
            }
            catch (...)
            {
                // Half an effect is not kept.
                m_effects.pop_back();
                effect->CleanUp();
                throw;
            }
        }
    }
    catch (...)
    {
        // What was read stays, in order.
        FixEffectsOrder(nullptr);
        throw;
    }
    FixEffectsOrder(nullptr);
    CheckEffects();
}

void ZANObjectInstance::WriteEventHandlers(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(GetTotalEventHandlers());
    for (const MJAutoPtr2<EventHandler>& handler : m_eventHandlers)
    {
        ZANStructuredFolder handler_folder(*file, 0);
        file->WriteInt(handler->GetIdentifier());
        handler->GetActionList().WriteActionList(file);
    }
}

void ZANObjectInstance::ReadEventHandlers(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    // The identifier indexes the definition's instance event table when the
    // movie is published: one the definition does not have is dropped.
    const int total_events = m_object ? m_object->GetTotalInstanceEvents() : 0;
    int count = 0;
    file->ReadInt(count, 0);
    for (int entry = 0; entry < count; ++entry)
    {
        ZANStructuredFolder handler_folder(*file, 0);
        int identifier = -1;
        if (!file->ReadInt(identifier, -1))
            continue;
        MJAutoPtr2<EventHandler> handler(new EventHandler(identifier, Self()));
        try
        {
            handler->GetActionList().ReadActionList(file);
        }
        catch (...)
        {
            handler->GetActionList().CleanUp();
            throw;
        }
        if (identifier < 0 || identifier >= total_events)
        {
            if (MJReport* report = file->GetReport())
                report->ReportError("Instance '%s' has an event handler for unknown event %d; "
                                    "it was dropped",
                                    static_cast<const char*>(m_name), identifier);
            handler->GetActionList().CleanUp();
            continue;
        }
        InsertEventHandler(handler, GetTotalEventHandlers(), nullptr);
    }
}
