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

} // namespace MJFlash
