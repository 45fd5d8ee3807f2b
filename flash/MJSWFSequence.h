#pragma once
// The frames of a timeline, frame i at index i.

#include "flash/MJSWFFrame.h"

#include <memory>
#include <vector>

namespace MJFlash
{

class MJSWFSequence
{
public:
    MJSWFSequence() = default;
    MJSWFSequence(const MJSWFSequence&) = delete;
    MJSWFSequence& operator=(const MJSWFSequence&) = delete;

    // The sprite whose timeline this is; its frames refuse to hold it.
    void SetOwner(const MJSWFEntity* owner) { m_owner = owner; }
    // Appends a frame and gives it.
    MJSWFFrame* AddFrame();
    // Null when there is no such frame.
    MJSWFFrame* GetFrame(int index) const;
    // Adds the block to frame index; false when there is no such frame.
    bool AddStreamingSound(MJSWFSoundStreamBlock* block, int index);
    int TotalFrames() const { return static_cast<int>(m_frames.size()); }
    const std::vector<std::unique_ptr<MJSWFFrame>>& GetFrameList() const { return m_frames; }

private:
    const MJSWFEntity* m_owner = nullptr;
    std::vector<std::unique_ptr<MJSWFFrame>> m_frames;
};

} // namespace MJFlash
