#include "flash/MJSWFResourceManager.h"

namespace MJFlash
{

MJSWFResourceManager::~MJSWFResourceManager() = default;

MJAutoInterface2<MJSWFFont> MJSWFResourceManager::GetFont(MJSWFFontGlyphSource* source)
{
    if (source == nullptr)
        return nullptr;
    for (const auto& font : m_fonts)
    {
        MJAutoInterface2<MJSWFFontGlyphSource> other;
        other.Assign(source);
        if (font->GetGlyphSource() == source || font->GetGlyphSource()->IsSameSource(other))
            return font;
    }
    MJAutoInterface2<MJSWFFont> font(new MJSWFFont(source));
    m_fonts.push_back(font);
    return font;
}

MJAutoInterface2<MJSWFFont> MJSWFResourceManager::GetFont(const char* face, bool bold, bool italic)
{
    for (const auto& font : m_fonts)
    {
        MJSWFFontGlyphSource* source = font->GetGlyphSource();
        if (source->GetFontName() == (face != nullptr ? face : "") && source->IsBold() == bold &&
            source->IsItalic() == italic)
            return font;
    }
    return nullptr;
}

MJAutoInterface2<MJSWFSound> MJSWFResourceManager::GetSound(const char* file_name, int mode)
{
    for (const auto& entry : m_sounds)
        if (entry.first == file_name)
            return entry.second;
    MJAutoInterface2<MJSWFSound> sound(new MJSWFSound());
    if (!sound->LoadFile(file_name))
    {
        m_error = sound->GetErrorText();
        return nullptr;
    }
    m_sounds.emplace_back(MJString(file_name), sound);
    return sound;
}

} // namespace MJFlash
