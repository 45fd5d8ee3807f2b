/*
 * Writes a sprite as one definition tag whose body holds the id, the frame count and the tags of
 * its own frames, and reports what those frames depend on.
 */
#include "flash/MJSWFSprite.h"

#include "flash/MJSWFFile.h"

namespace MJFlash
{

void MJSWFSprite::CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const
{
    for (const auto& frame : m_sequence.GetFrameList())
        frame->CollectDependencies(dependencies);
}

bool MJSWFSprite::Write(MJSWFFile& file)
{
    if (m_sequence.TotalFrames() > 0xFFFF)
        return file.Fail("A sprite has more than 65535 frames.");
    MJSWFBitWriter body;
    body.WriteUI16(file.GetCharacterId(this));
    body.WriteUI16(static_cast<uint32_t>(m_sequence.TotalFrames()));
    for (const auto& frame : m_sequence.GetFrameList())
        if (!frame->WriteTags(file, body, false))
            return false;
    // The nested tags form a list of their own, which needs its own end tag.
    MJFTag::WriteHeader(body, MJFTag::kEnd, 0, false);
    file.AddDefinitionTag(MJFTag(MJFTag::kDefineSprite, std::move(body.GetBytes()), true));
    return true;
}

} // namespace MJFlash
