/*
 * Writes a movie's characters depth first: Define recurses into what an entity needs, so a
 * dependency stands in the output before its user, then gives the entity an id and lets it write
 * itself through the same object. Fail latches the first error, and Define tests that latch
 * besides the return values. MJSWFNeeds answers a separate question, whether one entity reaches
 * another through its dependencies.
 */
#include "flash/MJSWFFile.h"

#include "flash/MJSWFMovie.h"
#include "flash/MJSWFObject.h"
#include "flash/MJSWFStringEncoding.h"

#include <unordered_set>

namespace MJFlash
{

bool MJSWFNeeds(const MJSWFEntity* entity, const MJSWFEntity* target)
{
    if (entity == nullptr || target == nullptr)
        return false;
    // A walk over what the entity needs, each entity once.
    std::vector<const MJSWFEntity*> pending{entity};
    // Marking entities as they are queued ends the walk even when dependencies form a cycle.
    std::unordered_set<const MJSWFEntity*> seen{entity};
    std::vector<MJSWFEntity*> needs;
    while (!pending.empty())
    {
        const MJSWFEntity* current = pending.back();
        pending.pop_back();
        if (current == target)
            return true;
        needs.clear();
        current->CollectDependencies(needs);
        for (const MJSWFEntity* need : needs)
            if (need != nullptr && seen.insert(need).second)
                pending.push_back(need);
    }
    return false;
}

bool MJSWFFile::Define(MJSWFEntity* entity)
{
    if (entity == nullptr)
        return Fail("A character to define is missing.");
    if (IsDefined(entity))
        return true;
    // Meeting an entity that is still in progress means its own dependencies led back to it;
    // without this test the recursion would not end.
    if (m_in_progress.count(entity) != 0)
        return Fail("A character contains itself.");
    m_in_progress.insert(entity);
    std::vector<MJSWFEntity*> dependencies;
    entity->CollectDependencies(dependencies);
    for (MJSWFEntity* dependency : dependencies)
    {
        if (!Define(dependency))
        {
            m_in_progress.erase(entity);
            return false;
        }
    }
    m_in_progress.erase(entity);
    std::vector<uint8_t> key;
    const bool shared = entity->GetSharedDefinition(*this, key);
    if (m_failed)
        return false;
    if (shared)
    {
        // An entity with the key of an earlier definition takes over that id and writes nothing.
        const auto found = m_shared.find(key);
        if (found != m_shared.end())
        {
            m_ids[entity] = found->second;
            entity->SetCharacterId(found->second);
            return true;
        }
    }
    // The counter is wider than an id, so it can reach 65536 and be caught here instead of
    // wrapping to 0, which means no id.
    if (m_next_id > 0xFFFF)
        return Fail("The movie has more than 65535 characters.");
    const auto id = static_cast<uint16_t>(m_next_id++);
    // The id is stored before Write, because a definition looks up its own id while it is written,
    // as MJSWFFont::Write does.
    m_ids[entity] = id;
    entity->SetCharacterId(id);
    if (!entity->Write(*this))
        return Fail("A character could not be written.");
    // The key is registered only after a successful write, so no later entity shares the id of a
    // failed definition.
    if (shared && !m_failed)
        m_shared.emplace(std::move(key), id);
    return !m_failed;
}

uint16_t MJSWFFile::GetCharacterId(const MJSWFEntity* entity) const
{
    const auto found = m_ids.find(entity);
    return found == m_ids.end() ? 0 : found->second;
}

void MJSWFFile::AddDefinitionTag(const MJFTag& tag)
{
    tag.WriteTo(m_output);
}

void MJSWFFile::PatchStreamingTag(MJFTag& tag)
{
    if (m_movie != nullptr)
        m_movie->PatchStreamingTag(tag);
}

std::vector<MJFTag> MJSWFFile::TakeMainTimelineTags()
{
    std::vector<MJFTag> tags;
    tags.swap(m_main_timeline_tags);
    return tags;
}

bool MJSWFFile::EncodeString(const char* text, std::string& out, const char* what)
{
    if (MJSWFEncodeString(text, m_version, out))
        return true;
    MJString message(what);
    message += m_version >= 6 ? " is not valid UTF-8 text."
                              : " holds characters that the Windows-1252 code page of movies "
                                "before version 6 cannot hold.";
    return Fail(message);
}

bool MJSWFFile::Fail(const MJString& message)
{
    if (!m_failed)
    {
        m_failed = true;
        m_error = message;
    }
    return false;
}

} // namespace MJFlash
