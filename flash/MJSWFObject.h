#pragma once
// The counted entities of a movie. An entity with a definition (a shape, a
// sprite, an image, a font) is written once per movie, before the first frame
// that uses it, under a character id that the movie being written gives it:
// the same entity can go into several movies, one after another.

#include "MJUTIL/MJReferenceClass.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace MJFlash
{

class MJSWFFile;

class MJSWFEntity : public MJReferenceClass
{
public:
    // Writes the entity's definition tags into the file (with
    // MJSWFFile::AddDefinitionTag); false when it cannot, with the reason
    // given to the file.
    virtual bool Write(MJSWFFile& file) = 0;
    // The entities this one's definition refers to; they are written first.
    virtual void CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const {}
    // For a definition that a movie writes once for all entities of the same
    // content: that content (anything but the character id), once its
    // dependencies have ids. False for the others, which are each written,
    // and when the definition cannot be encoded (the reason given to the file).
    virtual bool GetSharedDefinition(MJSWFFile& /*file*/, std::vector<uint8_t>& /*key*/)
    {
        return false;
    }

    // The id of the definition being written or last written. Atomic: an
    // entity shared by two movies written on two threads at once (a preview
    // and a publish) is given an id by each; MJSWFFile::GetCharacterId is the
    // id in one movie.
    uint16_t GetCharacterId() const { return m_character_id.load(std::memory_order_relaxed); }
    void SetCharacterId(uint16_t id) { m_character_id.store(id, std::memory_order_relaxed); }
    // Forgets the id of an earlier movie, before the entity goes into a new one.
    void InitialiseForRewriting() { m_character_id.store(0, std::memory_order_relaxed); }

private:
    std::atomic<uint16_t> m_character_id{0};
};

// Whether entity is target or needs it, directly or through the entities it
// needs. A character that would hold one that needs it makes a ring that is
// never freed, so such an addition is refused.
bool MJSWFNeeds(const MJSWFEntity* entity, const MJSWFEntity* target);

// A character: an entity that frames can place.
class MJSWFObject : public MJSWFEntity
{
public:
    // Whether scripts reach a placement of this character by the name it is
    // placed with, in a movie of the version given: sprites in any version,
    // buttons and text inputs from version 6 on, nothing else.
    virtual bool IsReachedByName(int /*version*/) const { return false; }
};

} // namespace MJFlash
