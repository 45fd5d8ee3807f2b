#include "editor-core/model/ZANMovieProperties.h"

#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"

void ZANMovieProperties::ReadProperties(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    // Once one value is missing all later ones are: a short folder from an
    // older writer gives the older defaults from there on.
    file->ReadInt(m_movieWidth, 600);
    file->ReadInt(m_movieHeight, 400);
    // The stage, the previews and the published header work in twips, twenty
    // to a pixel: a size the dialog cannot give would overflow them.
    ZANStoredSetting::KeepInRange(file, "Movie", "width", m_movieWidth, 1, 2000, 600);
    ZANStoredSetting::KeepInRange(file, "Movie", "height", m_movieHeight, 1, 2000, 400);
    file->ReadInt(m_frameRate, 20);
    // Times are frames divided by the rate: a file's rate of 0 (or less)
    // plays as 1 frame a second.
    if (m_frameRate < 1)
        m_frameRate = 1;
    int colour = 0;
    file->ReadInt(colour, 0xFFFFFF);
    m_backgroundColour = static_cast<unsigned int>(colour);
    int mode = ResizeFixed;
    file->ReadInt(mode, ResizeFixed);
    // A mode this program does not know is taken as the fixed size.
    m_resizeMode = (mode == ResizeFill || mode == ResizeKeepAspect)
                       ? static_cast<MovieResizeMode>(mode)
                       : ResizeFixed;
    file->ReadBool(m_disableRightClick, true);
    file->ReadInt(m_swfVersion, 5);
    file->ReadInt(m_repeatCount, 0);
}

void ZANMovieProperties::WriteProperties(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_movieWidth);
    file->WriteInt(m_movieHeight);
    file->WriteInt(m_frameRate);
    file->WriteInt(static_cast<int>(static_cast<unsigned int>(m_backgroundColour)));
    file->WriteInt(static_cast<int>(m_resizeMode));
    file->WriteBool(m_disableRightClick);
    file->WriteInt(m_swfVersion);
    file->WriteInt(m_repeatCount);
}
