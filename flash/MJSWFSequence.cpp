/*
 * Appends heap-allocated frames, so that a frame's pointer stays good while the list grows, and
 * bounds-checks lookups by index.
 */
#include "flash/MJSWFSequence.h"

namespace MJFlash
{

MJSWFFrame* MJSWFSequence::AddFrame()
{
    m_frames.push_back(std::make_unique<MJSWFFrame>());
    m_frames.back()->SetOwner(m_owner);
    // Taken after the push, so the frame at index 0 gets number 1.
    m_frames.back()->SetNumber(static_cast<int>(m_frames.size()));
    return m_frames.back().get();
}

MJSWFFrame* MJSWFSequence::GetFrame(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_frames.size())
        return nullptr;
    return m_frames[static_cast<size_t>(index)].get();
}

bool MJSWFSequence::AddStreamingSound(MJSWFSoundStreamBlock* block, int index)
{
    MJSWFFrame* frame = GetFrame(index);
    return frame != nullptr && frame->AddStreamingSound(block, index);
}

} // namespace MJFlash
