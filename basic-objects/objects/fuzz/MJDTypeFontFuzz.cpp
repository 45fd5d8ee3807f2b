// libFuzzer target of the font list over a font file in the user's font
// folder: the input is listed, loaded in its own style and as a bold italic
// stand-in, and every 8-bit code and a few wide ones are measured and
// outlined, its kerning pairs walked. Whatever the file holds, each answer
// comes back without a sanitizer report, in the memory the file warrants.

#include "basic-objects/objects/MJDTypeFontKit.h"
#include "geometry/MJMultiPolyShape.h"
#include "platform/os/fuzz/MJOSFuzzFolder.h"

#include <algorithm>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    folder.Put("font.ttf", data, size);
    const std::string path = folder.Join("font.ttf");
    // A kit of its own for each input: the process's kit keeps a file open
    // once read, as a font folder's files are kept.
    std::unique_ptr<MJDTypeFontKit> kit = MJDTypeCreateFreeTypeKit();
    MJDTypeFontList list;
    list.SetKit(kit.get());
    if (!list.AddFontFile(path.c_str()) || list.GetTotalFonts() == 0)
        return 0;
    const MJString face = list.GetFontAt(0)->m_faceName;
    for (const bool styled : {false, true})
    {
        MJDTypeFontFilePtr font = list.FindFont(face, styled, styled);
        if (!font)
            continue;
        const auto walk = [&font](unsigned code)
        {
            int box[4];
            font->HasGlyph(code);
            font->IsGlyphDamaged(code);
            font->GetGlyphAdvance(code);
            font->GetGlyphBounds(code, box);
            MJGeometry::MJMultiPolyShape shape;
            font->GetGlyphOutline(code, shape, 48.0);
        };
        for (unsigned code = 0; code < 256; ++code)
            walk(code);
        for (const unsigned code : {0x3A9u, 0x416u, 0x20ACu, 0xFFFDu, 0xFFFFu, 0x1F600u})
            walk(code);
        const int pairs = std::min(font->GetTotalKerningPairs(), 256);
        for (int i = 0; i < pairs; ++i)
        {
            int first = 0, second = 0;
            font->GetKerningPair(i, first, second);
        }
        font->GetKerning('A', 'V');
    }
    return 0;
}
