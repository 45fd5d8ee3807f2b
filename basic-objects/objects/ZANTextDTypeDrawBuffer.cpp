/*
 * Measures and draws rich text through the calling thread's DType engine. GetFont hands out fonts
 * from a cache that all buffers share under a lock; FitCharacters and GetTextExtent measure with
 * them in layout pixels, before any transformation. SetFont builds the engine's typeface from the
 * transformation held at that moment, so the transformation has to be set before the font.
 * DrawTextA and DrawInvertedRect then map their rectangles through the same transformation onto
 * the target chosen by SetDrawImage.
 */
#include "basic-objects/objects/ZANTextDTypeDrawBuffer.h"

#include "basic-objects/objects/MJDTypeEngine.h"
#include "basic/MJImage2.h"
#include "editor-core/model/ZANDrawRounding.h"
#include "gfx/MJGfxSurfaceDib.h"
#include "gfx/MJTexMapData.h"
#include "gfx/MJTextureMapper.h"
#include "platform/os/MJOSText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

using MJGeometry::MJPoint2D;

namespace
{

// The plug-in's fonts, in the order made; each entry holds one reference.
std::mutex ms_fontCacheLock;
// The function takes no lock itself: callers hold ms_fontCacheLock for as long as they use the
// vector.
std::vector<ZANTextDTypeDrawBuffer::DTypeFont*>& FontCache()
{
    // Never destroyed: buffers may be destroyed after static objects.
    static auto* cache = new std::vector<ZANTextDTypeDrawBuffer::DTypeFont*>;
    return *cache;
}

// The character code the font record is asked for: the code page's byte
// when it has one, else the character itself.
unsigned FontCode(char32_t c)
{
    // The euro sign, U+20AC, becomes 0x80, while the Cyrillic U+0416 has no byte in the code page
    // and stays 0x416.
    unsigned char byte = 0;
    if (MJOSText::UnicodeToWindows1252(c, byte))
        return byte;
    return static_cast<unsigned>(c);
}

// Rich text colours hold red in the low byte; the engine's styles blue.
std::uint32_t ToEngineColour(std::uint32_t colour)
{
    // Alpha and green stay in place while the outer two colour bytes change places: 0xFF112233
    // becomes 0xFF332211.
    return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int RoundPixel(double v)
{
    return ZANTransitionTrunc(std::floor(v + 0.5));
}

// Alpha is forced to opaque and the colour bits are flipped, so 0xFF102030 becomes 0xFFEFDFCF, and
// a second pass brings the colour back.
void InvertPixel(std::uint32_t* pixel, std::intptr_t)
{
    *pixel = (~*pixel & 0x00FFFFFFu) | 0xFF000000u;
}

} // namespace

// DTypeFont

ZANTextDTypeDrawBuffer::DTypeFont::DTypeFont(const char* faceName, int size, bool bold, bool italic,
                                             bool underline, MJDTypeFontFilePtr font)
    : m_faceName(faceName), m_size(size), m_bold(bold), m_italic(italic), m_underline(underline),
      m_font(std::move(font))
{
    // Without a record, or with an em that cannot be divided by, the metrics keep their initial
    // values.
    if (!m_font || m_font->m_unitsPerEmY <= 0)
        return;
    // The em is 4 × size / 30 pixels (tenths of a point at 96 dots per
    // inch); the ascent is rounded half up, the descent down.
    const long long u = m_font->m_unitsPerEmY;
    // Adding 15 × u before dividing by 30 × u is the half pixel of the rounding. For size 120, an
    // em of 2048 and a top of 1900, (30720 + 912000) / 61440 gives 15. The 64-bit products keep
    // large sizes from overflowing.
    m_metrics.ascent = static_cast<int>((15 * u + 4LL * size * m_font->m_box[3]) / (30 * u));
    // The box's bottom lies below the baseline and is negative, hence the sign change. Half a
    // pixel is taken off before the division cuts: a bottom of -420 at size 120 and em 2048 is
    // 3.28 pixels and gives 2.
    m_metrics.descent = static_cast<int>((4LL * size * -m_font->m_box[1] - 15 * u) / (30 * u));
    m_metrics.height = m_metrics.ascent + m_metrics.descent;
    m_metrics.weight = 0;
}

bool ZANTextDTypeDrawBuffer::DTypeFont::Matches(const char* faceName, int size, bool bold,
                                                bool italic, bool underline) const
{
    // The name compared is the one asked for, not that of the face found, so a face that needed a
    // fallback is found here the next time without another search. Case counts: "Arial" and
    // "arial" are two entries.
    return std::strcmp(m_faceName, faceName) == 0 && m_size == size && m_bold == bold &&
           m_italic == italic && m_underline == underline;
}

// The buffer

ZANTextDTypeDrawBuffer::ZANTextDTypeDrawBuffer() : m_engine(GetThreadEngine()) {}

ZANTextDTypeDrawBuffer::~ZANTextDTypeDrawBuffer()
{
    // The buffer's own reference has to go first; otherwise its font would still count two holders
    // and survive the sweep.
    m_font = nullptr;
    CleanFontCache();
}

void ZANTextDTypeDrawBuffer::CleanFontCache()
{
    std::lock_guard<std::mutex> guard(ms_fontCacheLock);
    std::vector<DTypeFont*>& fonts = FontCache();
    for (auto it = fonts.begin(); it != fonts.end();)
    {
        DTypeFont* font = *it;
        // A count of 1 means that only the cache holds the font. GetFont adds references under the
        // same lock, so none can be handed out between this test and the release.
        if (font->MJReferenceClassCount() == 1)
        {
            // The entry leaves the vector before the release that may destroy the font, and erase
            // gives the position to go on from.
            it = fonts.erase(it);
            font->Release();
        }
        else
            ++it;
    }
}

int ZANTextDTypeDrawBuffer::GetTotalCachedFonts()
{
    std::lock_guard<std::mutex> guard(ms_fontCacheLock);
    return static_cast<int>(FontCache().size());
}

const ZANTextDTypeDrawBuffer::DTypeFont*
ZANTextDTypeDrawBuffer::AsDTypeFont(const MJATextFontIdentifier* font)
{
    // Null, or a font made by another kind of draw buffer, gives null, which the callers treat as
    // having no font.
    return dynamic_cast<const DTypeFont*>(font);
}

MJATextFont ZANTextDTypeDrawBuffer::GetFont(const char* faceName, int size, bool bold, bool italic,
                                            bool underline)
{
    if (!faceName)
        faceName = "";
    // Clamping comes before the search, so all sizes beyond the limit share one entry.
    size = std::min(size, ms_largest_size);
    // The lock is kept until the new font is in the cache, so two threads asking for the same font
    // cannot both add it.
    std::lock_guard<std::mutex> guard(ms_fontCacheLock);
    for (DTypeFont* cached : FontCache())
        if (cached->Matches(faceName, size, bold, italic, underline))
        {
            // The caller's reference is taken while the lock is held, or CleanFontCache on another
            // thread could free the font first.
            MJATextFont font;
            font.Assign(cached);
            return font;
        }
    MJDTypeFontFilePtr record = m_engine ? m_engine->GetFont(faceName, bold, italic, 2) : nullptr;
    // An unknown face, and no fallback face either: any installed face.
    if (!record && m_engine)
        record = m_engine->GetAnyFont(bold, italic);
    // The font is cached even when no record was found; Measure then gives it no width. The
    // reference it is created with belongs to the cache, and the answer adds the caller's.
    auto* font = new DTypeFont(faceName, size, bold, italic, underline, std::move(record));
    FontCache().push_back(font);
    MJATextFont answer;
    answer.Assign(font);
    return answer;
}

const MJTextMetrics* ZANTextDTypeDrawBuffer::GetFontMetrics(const MJATextFontIdentifier* font)
{
    const DTypeFont* own = AsDTypeFont(font);
    // The metrics lie inside the font, so the pointer lasts only as long as the font is held.
    return own ? &own->GetMetrics() : nullptr;
}

// Moves a pen along the text in fractions of a pixel and rounds only the results, so errors do not
// add up over a long line. Extents and the fitted count go by UTF-8 bytes, not characters, and a
// negative maxWidth means no limit. When a limit stops the walk, the returned width already
// includes the character that did not fit; FitCharacters therefore takes its width from the
// extents.
double ZANTextDTypeDrawBuffer::Measure(const DTypeFont& font, const MJString& text, int* extents,
                                       int maxWidth, int& fitted, MJDrawRect& ink) const
{
    const std::string_view view(static_cast<const char*>(text), text.GetLength());
    std::vector<int> offsets;
    const std::u32string characters = MJDrawDecodeUtf8(view, &offsets);
    ink = MJDrawRect();
    fitted = 0;
    const MJDTypeFontFile* record = font.GetFontFile().get();
    if (!record || record->m_unitsPerEmX <= 0 || record->m_unitsPerEmY <= 0)
        return 0.0;
    // 0.13333 as the engine has it, not 2/15.
    const double horizontal = font.GetSize() * 0.13333 / record->m_unitsPerEmX;
    const double vertical = font.GetSize() * 0.13333 / record->m_unitsPerEmY;
    const int ascent = font.GetMetrics().ascent;
    double x = 0.0;
    bool anyInk = false;
    int before = 0;
    for (size_t i = 0; i < characters.size(); ++i)
    {
        const unsigned code = FontCode(characters[i]);
        int box[4];
        const int advance = record->GetGlyphBounds(code, box);
        // The bound of 128 comes first because isspace is defined only for small codes. White
        // space moves the pen but adds nothing to the ink.
        const bool space = characters[i] < 128 && std::isspace(static_cast<int>(characters[i]));
        // The font's box counts upwards from the baseline and pixels count downwards, so heights
        // are subtracted from the ascent. Flooring the left and top and raising the right and
        // bottom makes the rectangle cover every pixel the glyph's box touches.
        const MJDrawRect glyph(ZANTransitionTrunc(std::floor(x + box[0] * horizontal)),
                               ZANTransitionTrunc(std::floor(ascent - box[3] * vertical)),
                               ZANTransitionTrunc(std::ceil(x + box[2] * horizontal)),
                               ZANTransitionTrunc(std::ceil(ascent - box[1] * vertical)));
        x += advance * horizontal;
        // At size 120 an advance of half an em is 7.9998 pixels: the first extent is 8, and after
        // three such characters 23.9994 gives 24.
        const int extent = ZANTransitionTrunc(x + 0.5);
        // Stopping here, before the ink, the extents and the fitted count are updated, leaves them
        // describing only the characters that fit.
        if (maxWidth >= 0 && extent > maxWidth)
            break;
        if (!space)
        {
            ink = anyInk ? MJDrawRect(std::min(ink.left, glyph.left), std::min(ink.top, glyph.top),
                                      std::max(ink.right, glyph.right),
                                      std::max(ink.bottom, glyph.bottom))
                         : glyph;
            anyInk = true;
        }
        // Every byte of a character but its last keeps the extent before it.
        const size_t end = i + 1 < offsets.size() ? offsets[i + 1] : view.size();
        // With "a" and "é" both 8 pixels wide, byte 0 gets 8, the first byte of "é" keeps 8 and
        // its second gets 16, and fitted ends at 3.
        if (extents)
        {
            for (size_t b = offsets[i]; b + 1 < end; ++b)
                extents[b] = before;
            extents[end - 1] = extent;
        }
        before = extent;
        fitted = static_cast<int>(end);
    }
    return x;
}

void ZANTextDTypeDrawBuffer::FitCharacters(const MJATextFontIdentifier* font, const MJString& text,
                                           int maxWidth, int& fitted, MJAutoArrayPtr2<int>& extents,
                                           MJDrawSize& size, MJDrawRect& bounding)
{
    const DTypeFont* own = AsDTypeFont(font);
    // With a font of another kind the caller's results are left as they were passed in.
    if (!own)
        return;
    // The array is zeroed, so bytes past the fitted part read 0, and the extra element gives even
    // an empty text an array.
    extents.Reset(new int[text.GetLength() + 1]());
    // Measure takes a negative width as no limit, so one is raised to 0 here.
    Measure(*own, text, extents.Get(), std::max(maxWidth, 0), fitted, bounding);
    size = MJDrawSize(fitted > 0 ? extents.Get()[fitted - 1] : 0, own->GetMetrics().height);
}

void ZANTextDTypeDrawBuffer::FitCharacters(const MJATextFontIdentifier* font, const MJString& text,
                                           int maxWidth, int& fitted, MJAutoArrayPtr2<int>& extents,
                                           MJDrawSize& size)
{
    MJDrawRect scratch;
    FitCharacters(font, text, maxWidth, fitted, extents, size, scratch);
}

MJDrawSize ZANTextDTypeDrawBuffer::GetTextExtent(const MJATextFontIdentifier* font,
                                                 const MJString& text, MJDrawRect& bounding)
{
    const DTypeFont* own = AsDTypeFont(font);
    if (!own)
    {
        bounding = MJDrawRect();
        return MJDrawSize(0, 0);
    }
    int fitted = 0;
    // The limit of -1 makes Measure run through the whole text, so its returned width is exact and
    // only needs rounding.
    const double width = Measure(*own, text, nullptr, -1, fitted, bounding);
    return MJDrawSize(static_cast<int>(width + 0.5), own->GetMetrics().height);
}

MJDrawSize ZANTextDTypeDrawBuffer::GetTextExtent(const MJATextFontIdentifier* font,
                                                 const MJString& text)
{
    MJDrawRect scratch;
    return GetTextExtent(font, text, scratch);
}

void ZANTextDTypeDrawBuffer::SetFont(MJATextFontIdentifier* font)
{
    const DTypeFont* own = AsDTypeFont(font);
    if (!own)
        return;
    // The size is in tenths of a point, so 120 asks the engine for 12 points. The typeface takes
    // in the transformation as it is now; a later change reaches it only when the font is set
    // again.
    m_font.Assign(font);
    m_typeface = m_engine ? m_engine->GetTypefaceInstance(own->GetFontFile(), own->GetSize() / 10.0,
                                                          m_transformation)
                          : nullptr;
}

void ZANTextDTypeDrawBuffer::SetTextColour(std::uint32_t colour)
{
    // The colour is kept as given. The colour transformation is applied in the rich text byte
    // order, and only its result is turned round for the engine.
    m_colour = colour;
    if (m_engine)
        m_engine->SelectColourStyle(
            m_engine->GetColourStyle(ToEngineColour(m_colourTransformation.Transform(colour))));
}

void ZANTextDTypeDrawBuffer::GetUnderlinePosition(int& position, int& thickness) const
{
    position = m_underlineOffset;
    thickness = m_underlineThickness;
}

void ZANTextDTypeDrawBuffer::SetUnderlinePosition(int position, int thickness)
{
    m_underlineOffset = position;
    m_underlineThickness = thickness;
}

void ZANTextDTypeDrawBuffer::DrawTextA(const MJString& text, const MJDrawRect& rect)
{
    const DTypeFont* font = AsDTypeFont(m_font.Get());
    if (!font || !m_engine)
        return;
    // A long text reaches far beyond the picture: its blocks out of sight
    // are passed over unread.
    if (!MayReachImage(*font, rect))
        return;
    // The engine draws from the baseline, not from the top of the block. The ascent is added
    // before the transformation, so in turned text the baseline turns with the block.
    const double baseline = rect.top + font->GetMetrics().ascent;
    const MJPoint2D origin = m_transformation.Transform(MJPoint2D(rect.left, baseline));
    const std::string_view view(static_cast<const char*>(text), text.GetLength());
    const std::u32string characters = MJDrawDecodeUtf8(view);
    // A symbol font is addressed by single bytes: a private-use code such as U+F041 is cut to
    // 0x41.
    if (m_typeface && font->GetFontFile() && font->GetFontFile()->m_symbol)
    {
        std::string bytes;
        for (const char32_t c : characters)
            bytes.push_back(static_cast<char>(FontCode(c) & 0xFF));
        m_engine->DrawText(RoundPixel(origin.x), RoundPixel(origin.y), m_typeface, bytes.c_str(),
                           0);
    }
    else if (m_typeface)
    {
        std::u16string wide;
        // One char16_t unit holds codes up to 0xFFFF; those above are passed over.
        for (const char32_t c : characters)
            if (c < 0x10000)
                wide.push_back(static_cast<char16_t>(c));
        m_engine->DrawTextW(RoundPixel(origin.x), RoundPixel(origin.y), m_typeface, wide.c_str(),
                            0);
    }
    if (!font->GetUnderline())
        return;
    // At size 120 the line starts 1.44 pixels below the baseline and is 0.96 thick, or 1.44 in
    // bold. A set thickness other than -1 replaces both values, the offset included.
    double offset = 0.012 * font->GetSize();
    double thickness = (font->GetBold() ? 0.012 : 0.008) * font->GetSize();
    if (m_underlineThickness != -1)
    {
        offset = m_underlineOffset;
        thickness = m_underlineThickness;
    }
    // The underline is a filled four-cornered path with each corner mapped on its own, so it turns
    // and scales with the text. It spans the block's width, not the ink's.
    MJDTypePath path;
    path.MoveTo(m_transformation.Transform(MJPoint2D(rect.left, baseline + offset)));
    path.LineTo(m_transformation.Transform(MJPoint2D(rect.right, baseline + offset)));
    path.LineTo(m_transformation.Transform(MJPoint2D(rect.right, baseline + offset + thickness)));
    path.LineTo(m_transformation.Transform(MJPoint2D(rect.left, baseline + offset + thickness)));
    path.Close();
    m_engine->DrawPath(path, 0, 0);
}

bool ZANTextDTypeDrawBuffer::MayReachImage(const DTypeFont& font, const MJDrawRect& rect) const
{
    // Without an image of its own the engine draws wherever it was aimed.
    if (m_image == nullptr)
        return true;
    // Ink may stand out of the block: accents above the ascent, italic
    // slants, the underline below. Twice the block's height or the font's
    // size round it holds all of it.
    const double margin = 2.0 * std::max({static_cast<double>(rect.Height()),
                                          font.GetSize() / 10.0 * 4.0 / 3.0, 1.0});
    // All four corners are mapped, because under a rotation any of them may become the outermost.
    // A block 20 high at size 120 has a margin of 40 on each side.
    const MJPoint2D corners[4] = {
        m_transformation.Transform(MJPoint2D(rect.left - margin, rect.top - margin)),
        m_transformation.Transform(MJPoint2D(rect.right + margin, rect.top - margin)),
        m_transformation.Transform(MJPoint2D(rect.right + margin, rect.bottom + margin)),
        m_transformation.Transform(MJPoint2D(rect.left - margin, rect.bottom + margin))};
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const MJPoint2D& corner : corners)
    {
        // A mapping gone wrong is no reason to leave text out.
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y))
            return true;
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    // The upright box round the mapped corners is compared, with touching edges counted as a hit.
    // A turned block may thus pass without being visible, which costs time but loses no text.
    return right >= m_clip.left && left <= m_clip.right && bottom >= m_clip.top &&
           top <= m_clip.bottom;
}

void ZANTextDTypeDrawBuffer::DrawInvertedRect(const MJDrawRect& rect)
{
    // InvertPixel works on whole 32-bit pixels, so other depths are left alone.
    if (!m_image || m_image->GetDepth() != 32)
        return;
    const int width = m_image->GetWidth();
    const int height = std::abs(m_image->GetHeight());
    if (width <= 0 || height <= 0)
        return;
    // The surface is told where the stored rows start, whichever way up.
    std::uint8_t* first = m_image->GetPtrToPoint(0, 0);
    // A bitmap may be stored bottom-up, with row 0 last in memory; the lower of the two row
    // addresses is where storage begins.
    std::uint8_t* last = m_image->GetPtrToPoint(0, height - 1);
    if (!first || !last)
        return;
    MJGfxSurfaceDib surface(m_image->GetBitmapInfo(), std::min(first, last),
                            MJRect(0, 0, width, height), false);
    if (!surface.IsValid())
        return;
    MJTexMapData data(nullptr, &surface);
    data.SetVertexCount(4);
    // Right and bottom edges lie just outside the rectangle while the corners name pixels, so a
    // span from 10 to 20 uses 10 and 19.
    const MJPoint2D corners[4] = {
        m_transformation.Transform(MJPoint2D(rect.left, rect.top)),
        m_transformation.Transform(MJPoint2D(rect.right - 1, rect.top)),
        m_transformation.Transform(MJPoint2D(rect.right - 1, rect.bottom - 1)),
        m_transformation.Transform(MJPoint2D(rect.left, rect.bottom - 1)),
    };
    for (int i = 0; i < 4; ++i)
        data.GetDestPoints()[i] = MJPoint(RoundPixel(corners[i].x), RoundPixel(corners[i].y));
    // The points were written straight into the data, which has to be told before the fill reads
    // them.
    data.DstChanged();
    MJTextureMapper::Fill(data, InvertPixel, 0, true);
}

void ZANTextDTypeDrawBuffer::SetDrawDC(MJDC* dc, const MJDrawRect& rect)
{
    // Without an image MayReachImage lets every text through and DrawInvertedRect does nothing.
    m_image = nullptr;
    if (m_engine)
        m_engine->ClearTarget();
}

void ZANTextDTypeDrawBuffer::SetDrawImage(MJImage2* image, const MJDrawRect* rect)
{
    m_image = image;
    // This clip is what MayReachImage tests against. In an image of 100 by 50, a rectangle from
    // (80, -10) to (150, 30) leaves (80, 0) to (100, 30); without an image it is empty.
    m_clip =
        image ? MJDrawRect(0, 0, image->GetWidth(), std::abs(image->GetHeight())) : MJDrawRect();
    if (image && rect)
        m_clip =
            MJDrawRect(std::max(m_clip.left, rect->left), std::max(m_clip.top, rect->top),
                       std::min(m_clip.right, rect->right), std::min(m_clip.bottom, rect->bottom));
    if (!m_engine)
        return;
    if (rect)
    {
        const MJRect clip(rect->left, rect->top, rect->right, rect->bottom);
        m_engine->SetTargetImage(image, &clip, -1);
    }
    else
        m_engine->SetTargetImage(image, nullptr, -1);
}

void ZANTextDTypeDrawBuffer::SetDrawOffset(const MJDrawPoint& offset)
{
    MJGeometry::MJTransformation2D translation;
    translation.SetTranslate(offset.x, offset.y);
    // An offset is a transformation that only moves, so both ways of placing text share one path.
    SetDrawTransformation(translation);
}

void ZANTextDTypeDrawBuffer::SetDrawTransformation(
    const MJGeometry::MJTransformation2D& transformation)
{
    // The full matrix is kept for drawing; the offset holds only its translation, with the
    // fractions cut off.
    m_transformation = transformation;
    // An effect's placement may move the text anywhere: the offset is held
    // within the int range.
    m_offset = MJDrawPoint(ZANTransitionTrunc(transformation.Get(0, 2)),
                           ZANTransitionTrunc(transformation.Get(1, 2)));
    // The matrix's first column shows where the x axis points, so its angle is the direction of
    // the text whatever the scale: a quarter turn has (0, 1) there and gives half of pi.
    if (m_engine)
        m_engine->SetTextDirection(std::atan2(transformation.Get(1, 0), transformation.Get(0, 0)),
                                   2);
}
