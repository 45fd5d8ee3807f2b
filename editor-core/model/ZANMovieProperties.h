#pragma once
// The properties of the published movie: size, frame rate, background,
// resizing, player settings and repeat count.

class ZANStructuredFile;

class ZANMovieProperties
{
public:
    enum MovieResizeMode
    {
        // The movie stays a fixed size.
        ResizeFixed = 0,
        // It resizes to fill the area.
        ResizeFill = 1,
        // It resizes keeping its aspect ratio.
        ResizeKeepAspect = 2
    };

    // The values of a new project.
    ZANMovieProperties() = default;
    ZANMovieProperties(const ZANMovieProperties&) = default;
    ZANMovieProperties& operator=(const ZANMovieProperties&) = default;
    ~ZANMovieProperties() = default;

    bool operator==(const ZANMovieProperties&) const = default;

    // Pixels.
    int GetMovieWidth() const { return m_movie_width; }
    void SetMovieWidth(int width) { m_movie_width = width; }
    int GetMovieHeight() const { return m_movie_height; }
    void SetMovieHeight(int height) { m_movie_height = height; }
    // Frames per second.
    int GetFrameRate() const { return m_frame_rate; }
    void SetFrameRate(int rate) { m_frame_rate = rate; }
    // 0x00BBGGRR.
    unsigned long GetBackgroundColour() const { return m_background_colour; }
    void SetBackgroundColour(unsigned long colour) { m_background_colour = colour; }
    MovieResizeMode GetResizeMode() const { return m_resize_mode; }
    void SetResizeMode(MovieResizeMode mode) { m_resize_mode = mode; }
    bool GetDisableRightClick() const { return m_disable_right_click; }
    void SetDisableRightClick(bool disable) { m_disable_right_click = disable; }
    // The player version the movie is published for.
    int GetSWFVersion() const { return m_swf_version; }
    void SetSWFVersion(int version) { m_swf_version = version; }
    // Times the movie plays; 0 plays it forever.
    int GetRepeatCount() const { return m_repeat_count; }
    void SetRepeatCount(int count) { m_repeat_count = count; }

    // One unnamed folder of the eight values in the order above. A value that
    // a file lacks (an older file) takes the older default: 600 by 400 and
    // version 5, where a new project gets 400 by 300 and version 6. Reading
    // throws ZANStructuredFile::ReadFailedException when the folder is missing.
    void ReadProperties(ZANStructuredFile* file);
    void WriteProperties(ZANStructuredFile* file);

private:
    int m_movie_width = 400;
    int m_movie_height = 300;
    int m_frame_rate = 20;
    unsigned long m_background_colour = 0xFFFFFF;
    MovieResizeMode m_resize_mode = ResizeFixed;
    bool m_disable_right_click = true;
    int m_swf_version = 6;
    int m_repeat_count = 0;
};
