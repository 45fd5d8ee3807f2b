#include "basic-objects/objects/MJDTypeFontList.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <mutex>
#include <strings.h>

namespace
{

struct FaceAlias
{
    const char* name;
    const char* installed;
};

// The faces projects name most, and the faces installed with the program
// that measure the same.
const FaceAlias ms_faceAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

bool SameName(const MJString& a, const char* b)
{
    return strcasecmp(a, b) == 0;
}

} // namespace

void MJDTypeFontList::Scan()
{
    // The font configuration is the process's, made on first use: engines on
    // several threads list it one at a time.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set)
    {
        for (int i = 0; i < set->nfont; ++i)
        {
            FcChar8* family = nullptr;
            FcChar8* file = nullptr;
            int weight = FC_WEIGHT_REGULAR;
            int slant = FC_SLANT_ROMAN;
            int index = 0;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch ||
                FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            MJDTypeFontFile font;
            font.m_faceName = reinterpret_cast<const char*>(family);
            font.m_path = reinterpret_cast<const char*>(file);
            font.m_bold = weight >= FC_WEIGHT_BOLD;
            font.m_italic = slant != FC_SLANT_ROMAN;
            font.m_faceIndex = index;
            AddFont(font);
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
}

void MJDTypeFontList::AddFont(const MJDTypeFontFile& font)
{
    m_fonts.push_back(std::make_shared<const MJDTypeFontFile>(font));
}

MJDTypeFontFilePtr MJDTypeFontList::FindFont(const MJString& faceName, bool bold, bool italic) const
{
    MJString name = faceName;
    for (const FaceAlias& alias : ms_faceAliases)
        if (SameName(faceName, alias.name))
        {
            bool installed = false;
            for (const MJDTypeFontFilePtr& font : m_fonts)
                installed = installed || SameName(font->m_faceName, alias.name);
            if (!installed)
                name = alias.installed;
        }
    MJDTypeFontFilePtr best;
    int bestScore = -1;
    for (const MJDTypeFontFilePtr& font : m_fonts)
    {
        if (!SameName(font->m_faceName, name))
            continue;
        // A wrong slant is worse than a wrong weight: both can be emulated,
        // but an upright face for italic text shows more.
        const int score = (font->m_italic == italic ? 2 : 0) + (font->m_bold == bold ? 1 : 0);
        if (score > bestScore)
        {
            best = font;
            bestScore = score;
        }
    }
    return best;
}
