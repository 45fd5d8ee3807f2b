// What an object instance keeps in the project file, and reading it back.

#include "basic/MJReport.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstanceDrawMode.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANTimeline.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// How a report of damage names the instance: by its name, or by its place
// in its timeline when it has none.
std::string NameForReport(const ZANObjectInstance& instance)
{
    const ZANTimeline* timeline = instance.GetTimeline();
    const int number = timeline != nullptr ? timeline->FindObjectInstance(&instance) + 1 : 0;
    return ZANNameRecord("instance", instance.GetInstanceName(), number);
}
} // namespace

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
    // Without its definition the instance is nothing: damage up to here
    // leaves it out. Each part after it is read on its own, so that damage
    // there loses that part alone.
    int index = 0;
    file->ReadInt(index);
    // The name first, so that a report of a definition number that is not
    // there names the instance.
    file->ReadString(m_name, MJString("NameFileError"));
    file->GetObjectPersistanceMap().GetObjectFromIndex(index, m_object);
    file->ReadInt(m_clipDepth, 0);
    ReadEffects(file);
    ReadEventHandlers(file);
    try
    {
        m_drawMode.ReadMode(file);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        m_drawMode = ZANObjectInstanceDrawMode();
        file->ReportDamage("the damaged display mode of " + NameForReport(*this) +
                           " was set back to normal");
    }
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
    const std::string instance = NameForReport(*this);
    IZANEditorHost* app = ZANGetEditorHost();
    const MJRegisteredObjectManager<ZANEffect, ZANEffectInfo>* registry =
        app != nullptr ? &app->GetEffectManager() : nullptr;
    // Each unknown type is reported once for this instance.
    std::vector<MJOSGUID> reported;
    int count = 0;
    int present = 0;
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadInt(count, 0);
        present = std::clamp(count, 0, file->GetUnnamedFoldersLeft());
        m_effects.reserve(m_effects.size() + static_cast<std::size_t>(present));
        // Each effect is read on its own: a damaged one is left out, and the
        // next is read from its own record.
        for (int entry = 0; entry < present; ++entry)
        {
            MJString name;
            try
            {
                ZANStructuredFolder effect_folder(*file, 0);
                // An entry without its type is skipped, as its type would be.
                MJOSGUID guid;
                if (!file->ReadGUID(guid, MJOSGUID()) || !file->ReadString(name, MJString()))
                    continue;
                const ZANEffectInfo* info =
                    registry != nullptr ? registry->FindRecord(guid) : nullptr;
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
            catch (...)
            {
                file->ReportDamage("the damaged " + ZANNameRecord("effect", name, entry + 1) +
                                   " of " + instance + " was left out");
            }
        }
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        file->ReportDamage("the damaged effects of " + instance + " were left out");
    }
    if (count > present)
        file->ReportDamage("the count of the effects of " + instance +
                           " was damaged; the ones there were read");
    // What was read stays, in order.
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
    const std::string instance = NameForReport(*this);
    // The identifier indexes the definition's instance event table when the
    // movie is published: one the definition does not have is dropped.
    const int total_events = m_object ? m_object->GetTotalInstanceEvents() : 0;
    try
    {
        ZANStructuredFolder folder(*file, 0);
        int count = 0;
        file->ReadInt(count, 0);
        const int present = std::clamp(count, 0, file->GetUnnamedFoldersLeft());
        for (int entry = 0; entry < present; ++entry)
        {
            MJAutoPtr2<EventHandler> handler;
            try
            {
                ZANStructuredFolder handler_folder(*file, 0);
                // A handler without its event is skipped.
                int identifier = -1;
                if (!file->ReadInt(identifier, -1))
                    continue;
                handler = MJAutoPtr2<EventHandler>(new EventHandler(identifier, Self()));
                handler->GetActionList().ReadActionList(file);
            }
            catch (...)
            {
                if (handler)
                    handler->GetActionList().CleanUp();
                file->ReportDamage("the damaged event handler " + std::to_string(entry + 1) +
                                   " of " + instance + " was left out");
                continue;
            }
            const int identifier = handler->GetIdentifier();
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
        if (count > present)
            throw ZANStructuredFile::ReadFailedException();
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        file->ReportDamage("the event handlers of " + instance +
                           " were damaged; the ones that could be read were kept");
    }
}
