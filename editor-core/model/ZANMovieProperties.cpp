#include "editor-core/model/ZANMovieProperties.h"

#include "editor-core/model/ZANStructuredFile.h"

void ZANMovieProperties::ReadProperties(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    // Once one value is missing all later ones are: a short folder from an
    // older writer gives the older defaults from there on.
    file->ReadInt(m_movie_width, 600);
    file->ReadInt(m_movie_height, 400);
    file->ReadInt(m_frame_rate, 20);
    int colour = 0;
    file->ReadInt(colour, 0xFFFFFF);
    m_background_colour = static_cast<unsigned int>(colour);
    int mode = ResizeFixed;
    file->ReadInt(mode, ResizeFixed);
    // A mode this program does not know is taken as the fixed size.
    m_resize_mode = (mode == ResizeFill || mode == ResizeKeepAspect)
                        ? static_cast<MovieResizeMode>(mode)
                        : ResizeFixed;
    file->ReadBool(m_disable_right_click, true);
    file->ReadInt(m_swf_version, 5);
    file->ReadInt(m_repeat_count, 0);
}

void ZANMovieProperties::WriteProperties(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_movie_width);
    file->WriteInt(m_movie_height);
    file->WriteInt(m_frame_rate);
    file->WriteInt(static_cast<int>(static_cast<unsigned int>(m_background_colour)));
    file->WriteInt(static_cast<int>(m_resize_mode));
    file->WriteBool(m_disable_right_click);
    file->WriteInt(m_swf_version);
    file->WriteInt(m_repeat_count);
}
