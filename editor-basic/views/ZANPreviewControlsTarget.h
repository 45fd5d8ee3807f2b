#pragma once
// What the preview bar drives: a window that shows a movie in a player.
// Frames are counted from 0.

#include <string>

class ZANPreviewControlsTarget
{
public:
    virtual ~ZANPreviewControlsTarget() = default;

    virtual void Play() = 0;
    // Stops playing, staying on the current frame.
    virtual void Stop() = 0;
    virtual void GotoFrame(int frame) = 0;
    // Whether there is a player to drive; the bar is disabled otherwise.
    virtual bool IsPreviewAvailable() = 0;
    virtual bool IsPlaying() = 0;
    virtual int GetCurrentFrame() = 0;
    virtual int GetTotalFrames() = 0;
    // Frames per second.
    virtual int GetFrameRate() = 0;
    // Fills the info line; false when the target has none.
    virtual bool GetInfoText(std::string& label, std::string& value) = 0;
};
