#pragma once
// A movie held in memory and written once. Its scenes are timelines that the
// file concatenates into the one main timeline, in the order they were added.
// Writing gives every character its id in this movie and defines it before the
// first frame that uses it, also when only a sprite places it.

#include "flash/MJFTag.h"
#include "flash/MJSWFColour.h"
#include "flash/MJSWFSequence.h"

#include "MJUTIL/MJString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MJFlash
{

class MJSWFFileWriter;

class MJSWFMovie
{
public:
    // Size in pixels, rate in frames per second.
    MJSWFMovie(const char* file_name, int width, int height, int frame_rate,
               const MJSWFColour& background);
    MJSWFMovie(const MJSWFMovie&) = delete;
    MJSWFMovie& operator=(const MJSWFMovie&) = delete;
    virtual ~MJSWFMovie();

    void SetFileName(const char* file_name) { m_file_name = file_name; }
    void SetWidth(int width) { m_width = width; }
    void SetHeight(int height) { m_height = height; }
    void SetFrameRate(int frame_rate) { m_frame_rate = frame_rate; }
    void SetBackgroundColour(const MJSWFColour& colour) { m_background = colour; }
    void SetVersion(int version) { m_version = version; }

    const MJString& GetFileName() const { return m_file_name; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetFrameRate() const { return m_frame_rate; }
    const MJSWFColour& GetBackgroundColour() const { return m_background; }
    int GetVersion() const { return m_version; }

    // A new scene after the others.
    MJSWFSequence* AddScene();
    int GetSceneCount() const { return static_cast<int>(m_scenes.size()); }
    MJSWFSequence* GetScene(int index) const;
    // The frames of all scenes.
    int TotalFrames() const;

    // The file's bytes; false with the reason in GetErrorText.
    bool WriteMovie(std::vector<uint8_t>& bytes);
    // Writes the file named by the file name; an earlier file of that name is
    // replaced only by a complete movie.
    bool WriteMovieFile();
    // A movie file that is only scratch (a preview, or the movie before it is
    // compressed) need not wait for the disk; files are durable by default.
    void SetDurable(bool durable) { m_durable = durable; }
    const MJString& GetErrorText() const { return m_error; }

    // Called by the writer with each streaming-sound tag it is about to write
    // (the SoundStreamHead2 before a stream's first block, and every
    // SoundStreamBlock, in the main timeline and in sprites), once per tag, so
    // that a derived movie can adjust its body; the header is made from the
    // body as it is left. This movie leaves every tag as it is.
    virtual void PatchStreamingTag(MJFTag& tag);

private:
    bool Fail(const MJString& message);
    // Into the file when sink is given, else into bytes.
    bool WriteMovieTo(MJSWFFileWriter* sink, std::vector<uint8_t>* bytes);

    MJString m_file_name;
    int m_width;
    int m_height;
    int m_frame_rate;
    MJSWFColour m_background;
    int m_version = 6;
    std::vector<std::unique_ptr<MJSWFSequence>> m_scenes;
    MJString m_error;
    size_t m_last_size = 0; // of the last movie written into memory
    bool m_durable = true;
};

} // namespace MJFlash
