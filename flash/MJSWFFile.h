#pragma once
// The state of one movie while it is written: the output, the version, the
// character ids given so far and the first failure. Definitions go into the
// main timeline's stream; a sprite's frames are written into a body of its
// own, and what only the main timeline may hold (exports, init actions) waits
// there for the main timeline.

#include "flash/MJFTag.h"
#include "flash/MJSWFBitWriter.h"

#include "MJUTIL/MJString.h"

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace MJFlash
{

class MJSWFEntity;
class MJSWFMovie;

class MJSWFFile
{
public:
    explicit MJSWFFile(int version) : m_version(version) {}
    MJSWFFile(const MJSWFFile&) = delete;
    MJSWFFile& operator=(const MJSWFFile&) = delete;

    int GetVersion() const { return m_version; }
    // Frames per second, for streamed sounds.
    void SetFrameRate(int frame_rate) { m_frame_rate = frame_rate; }
    int GetFrameRate() const { return m_frame_rate; }
    // The movie being written, which may adjust streaming-sound tags; none
    // when a definition is written on its own.
    void SetMovie(MJSWFMovie* movie) { m_movie = movie; }
    MJSWFMovie* GetMovie() const { return m_movie; }
    // Hands a streaming-sound tag (SoundStreamHead2 or SoundStreamBlock) to
    // the movie before it is written.
    void PatchStreamingTag(MJFTag& tag);

    // Defines the entity, after everything it depends on, unless this movie
    // has it already. False on failure (a cycle, ids used up, a failed write).
    bool Define(MJSWFEntity* entity);
    bool IsDefined(const MJSWFEntity* entity) const { return m_ids.count(entity) != 0; }
    // The id the entity has in this movie; 0 when it has none yet.
    uint16_t GetCharacterId(const MJSWFEntity* entity) const;

    // Copies the tag into the main timeline's stream.
    void AddDefinitionTag(const MJFTag& tag);
    // Keeps a main-timeline tag met inside a sprite until the main timeline
    // comes to it.
    void AddMainTimelineTag(const MJFTag& tag) { m_main_timeline_tags.push_back(tag); }
    std::vector<MJFTag> TakeMainTimelineTags();

    // Text in the version's encoding; records the failure when it cannot.
    bool EncodeString(const char* text, std::string& out, const char* what);

    // Records the failure (the first one is kept) and answers false.
    bool Fail(const MJString& message);
    bool HasFailed() const { return m_failed; }
    const MJString& GetError() const { return m_error; }

    MJSWFBitWriter& GetOutput() { return m_output; }

private:
    int m_version;
    int m_frame_rate = 12;
    MJSWFMovie* m_movie = nullptr;
    MJSWFBitWriter m_output;
    std::unordered_map<const MJSWFEntity*, uint16_t> m_ids;
    std::unordered_set<const MJSWFEntity*> m_in_progress;
    // The ids of definitions written once for all entities of their content.
    std::map<std::vector<uint8_t>, uint16_t> m_shared;
    std::vector<MJFTag> m_main_timeline_tags;
    uint32_t m_next_id = 1;
    bool m_failed = false;
    MJString m_error;
};

} // namespace MJFlash
