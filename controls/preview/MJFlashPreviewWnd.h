#pragma once
// The player window of the previews: loads a movie file and plays, stops and
// goes to its frames (counted from 0).

#include <string>

#include "controls/preview/MJFlashActiveXWnd.h"

class MJFlashPreviewWnd : public MJFlashActiveXWnd
{
public:
    // The quality words the callers set; the player always draws smoothly.
    static constexpr int ms_quality_low = 0;
    static constexpr int ms_quality_high = 1;

    // The movie fills the window; the alignment and quality are kept for
    // whoever asks.
    void SetAlignMode(int mode) { m_alignMode = mode; }
    int GetAlignMode() const { return m_alignMode; }
    void SetQuality(int quality) { m_quality = quality; }
    int GetQuality() const { return m_quality; }

    // Loads the movie and plays it from its first frame; false when the
    // window has no player or the file is no movie.
    bool PreviewMovie(const std::string& path);
    void Play();
    void Stop();
    void GotoFrame(int frame);
    // Not 0 while the movie plays.
    int IsPlaying() const;
    int CurrentFrame() const;
    int GetTotalFrames() const;

private:
    int m_alignMode = 0;
    int m_quality = ms_quality_high;
};
