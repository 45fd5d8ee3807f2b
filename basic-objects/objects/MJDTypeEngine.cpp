#include "basic-objects/objects/MJDTypeEngine.h"

#include "basic/MJImage2.h"
#include "platform/os/MJOSText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

using MJGeometry::MJPoint2D;

namespace
{

// Coordinates go to the rasteriser in 26.6 fixed point, and it refuses
// outlines that reach much further than this many pixels: points beyond are
// held at it. Pictures are at most 32767 pixels wide, so only an edge running
// between two such far points can lean a little differently on the picture.
constexpr double ms_maxCoordinate = 100000.0;

FT_Pos ToFixed(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<FT_Pos>(
        std::lround(std::clamp(v, -ms_maxCoordinate, ms_maxCoordinate) * 64.0));
}

// The rasteriser's outline of a path buffer. Empty when the buffer holds no
// contour or more points than one outline can (the rasteriser counts them
// in 16 bits).
struct Outline
{
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> contours;

    bool Build(const MJDTypePath& path, double dx, double dy)
    {
        MJDTypePath::Walker walker(path.GetData(), path.GetSize());
        MJDTypePath::Step step;
        auto add = [&](const MJPoint2D& p, char tag)
        {
            points.push_back(FT_Vector{ToFixed(p.x + dx), ToFixed(p.y + dy)});
            tags.push_back(tag);
        };
        while (walker.Next(step))
        {
            switch (step.command)
            {
            case MJDTypePath::CommandMove:
                if (!points.empty())
                    contours.push_back(static_cast<short>(points.size() - 1));
                add(step.points[0], FT_CURVE_TAG_ON);
                break;
            case MJDTypePath::CommandLine:
                add(step.points[0], FT_CURVE_TAG_ON);
                break;
            case MJDTypePath::CommandQuadratic:
                add(step.points[0], FT_CURVE_TAG_CONIC);
                add(step.points[1], FT_CURVE_TAG_ON);
                break;
            case MJDTypePath::CommandCubic:
                add(step.points[0], FT_CURVE_TAG_CUBIC);
                add(step.points[1], FT_CURVE_TAG_CUBIC);
                add(step.points[2], FT_CURVE_TAG_ON);
                break;
            }
            if (points.size() > SHRT_MAX)
            {
                points.clear();
                return false;
            }
        }
        if (points.empty())
            return false;
        contours.push_back(static_cast<short>(points.size() - 1));
        return true;
    }

    FT_Outline Get()
    {
        FT_Outline outline{};
        outline.n_points = static_cast<short>(points.size());
        outline.n_contours = static_cast<short>(contours.size());
        outline.points = points.data();
        outline.tags = tags.data();
        outline.contours = contours.data();
        outline.flags = FT_OUTLINE_EVEN_ODD_FILL | FT_OUTLINE_HIGH_PRECISION;
        return outline;
    }
};

// Where spans land: rows of pixels of one depth, row y at base + y * step.
struct Composer
{
    std::uint8_t* base = nullptr;
    std::ptrdiff_t step = 0;
    int depth = 0;
    std::uint32_t colour = 0; // 0xAARRGGBB
    int alpha = 255;
};

inline std::uint8_t Mix(int d, int s, int a)
{
    return static_cast<std::uint8_t>((d * (255 - a) + s * a) / 255);
}

void ComposeSpans(int y, int count, const FT_Span* spans, void* user)
{
    const Composer& c = *static_cast<const Composer*>(user);
    std::uint8_t* row = c.base + y * c.step;
    const int r = (c.colour >> 16) & 0xFF, g = (c.colour >> 8) & 0xFF, b = c.colour & 0xFF;
    for (int i = 0; i < count; ++i)
    {
        const int a = (c.alpha * spans[i].coverage + 127) / 255;
        if (a == 0)
            continue;
        const int x0 = spans[i].x;
        const int x1 = x0 + spans[i].len;
        if (c.depth == 32)
        {
            if (a == 255)
            {
                // Inside the shape: whole runs of one opaque word.
                const std::uint32_t word = c.colour | 0xFF000000u;
                std::uint32_t* p = reinterpret_cast<std::uint32_t*>(row) + x0;
                std::fill(p, p + (x1 - x0), word);
                continue;
            }
            for (int x = x0; x < x1; ++x)
            {
                std::uint8_t* p = row + x * 4; // B, G, R, A in memory
                p[0] = Mix(p[0], b, a);
                p[1] = Mix(p[1], g, a);
                p[2] = Mix(p[2], r, a);
                p[3] = static_cast<std::uint8_t>(a + p[3] * (255 - a) / 255);
            }
        }
        else if (c.depth == 24)
        {
            for (int x = x0; x < x1; ++x)
            {
                std::uint8_t* p = row + x * 3;
                p[0] = Mix(p[0], b, a);
                p[1] = Mix(p[1], g, a);
                p[2] = Mix(p[2], r, a);
            }
        }
        else
        {
            // A grey-scale image: the colour's brightness.
            const int grey = (r * 77 + g * 150 + b * 29) >> 8;
            for (int x = x0; x < x1; ++x)
                row[x] = Mix(row[x], grey, a);
        }
    }
}

// Transparency into a bottom-up buffer whose top row is at 'top'.
struct AlphaTarget
{
    std::uint8_t* buffer = nullptr;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

void AlphaSpans(int y, int count, const FT_Span* spans, void* user)
{
    const AlphaTarget& t = *static_cast<const AlphaTarget*>(user);
    const int row = t.height - 1 - (y - t.top);
    if (row < 0 || row >= t.height)
        return;
    std::uint8_t* line = t.buffer + static_cast<std::size_t>(row) * t.width;
    for (int i = 0; i < count; ++i)
    {
        const int x0 = std::max(0, spans[i].x - t.left);
        const int x1 = std::min(t.width, spans[i].x + spans[i].len - t.left);
        for (int x = x0; x < x1; ++x)
            line[x] = static_cast<std::uint8_t>(255 - spans[i].coverage);
    }
}

// A glyph's coverage at one sub-pixel offset of the pen: the rasteriser's
// spans, x relative to the whole pixel the pen stands on, grouped by row.
struct GlyphSpans
{
    struct Row
    {
        int y;
        int first;
        int count;
    };
    std::vector<FT_Span> spans;
    std::vector<Row> rows;
    // The outline's lowest x and y (26.6, pen at the whole pixel), and the
    // whole pixels it was moved by to render it at positive coordinates.
    FT_Pos left = 0;
    FT_Pos top = 0;
    int shiftX = 0;
    int shiftY = 0;

    std::size_t Bytes() const
    {
        return sizeof(GlyphSpans) + spans.capacity() * sizeof(FT_Span) +
               rows.capacity() * sizeof(Row);
    }
};

void CollectSpans(int y, int count, const FT_Span* spans, void* user)
{
    GlyphSpans& glyph = *static_cast<GlyphSpans*>(user);
    glyph.rows.push_back({y, static_cast<int>(glyph.spans.size()), count});
    glyph.spans.insert(glyph.spans.end(), spans, spans + count);
}

// Pens further out than this draw uncached: far from the origin the
// rasteriser's clamping (see ToFixed) no longer shifts a glyph by whole
// pixels only.
constexpr double ms_maxCachedPen = 30000.0;

// What each thread's engine keeps of rendered glyphs: a page of small text
// at every sub-pixel offset fits several times over.
constexpr int ms_glyphCacheBytes = 8 << 20;

// The glyph index kept for a character whose own glyph cannot be read: the
// font's missing-glyph box (glyph 0) is drawn in its place.
constexpr FT_UInt MissingGlyph = ~FT_UInt(0);

} // namespace

struct MJDTypeEngine::Impl
{
    FT_Library library = nullptr;
    // The faces opened, by file and index; none for a file that did not open.
    std::map<std::pair<std::string, int>, FT_Face> faces;
    // Per typeface and character: the glyph index (0 when the font lacks it
    // or it does not load) and its advance in font units.
    std::map<std::pair<int, char32_t>, std::pair<FT_UInt, FT_Pos>> glyphs;
    // Rendered glyphs by typeface, glyph index and the pen's 1/64 pixel
    // offsets, up to glyphBudget bytes; the whole set is dropped when full.
    // The engine is its thread's own, so nothing here is shared.
    std::map<std::tuple<int, FT_UInt, int, int>, GlyphSpans> rendered;
    std::size_t renderedBytes = 0;
    std::size_t glyphBudget = 0;

    ~Impl()
    {
        for (auto& [key, face] : faces)
            if (face)
                FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    FT_Face GetFace(const MJDTypeFontFile& font)
    {
        const auto key =
            std::make_pair(std::string(static_cast<const char*>(font.m_path)), font.m_faceIndex);
        auto found = faces.find(key);
        if (found != faces.end())
            return found->second;
        FT_Face face = nullptr;
        if (FT_New_Face(library, key.first.c_str(), key.second, &face) != 0)
            face = nullptr;
        // A face with symbols only: its codes are 0xF000 and up.
        else if (!face->charmap)
            FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
        faces[key] = face;
        return face;
    }

    // The glyph's spans with the pen at (fx, fy) 64ths of a pixel, rendered
    // on first use through place (which loads the glyph into the face's
    // slot moved by the offsets given) moved to where all its points are
    // positive.
    template <typename Place>
    const GlyphSpans* GetGlyphSpans(FT_Face face, int typeface, FT_UInt index, int fx, int fy,
                                    const Place& place)
    {
        const auto key = std::make_tuple(typeface, index, fx, fy);
        auto found = rendered.find(key);
        if (found != rendered.end())
            return &found->second;
        GlyphSpans spans;
        if (place(index, fx, fy))
        {
            FT_Outline& outline = face->glyph->outline;
            FT_BBox box;
            FT_Outline_Get_CBox(&outline, &box);
            spans.left = box.xMin;
            spans.top = box.yMin;
            spans.shiftX = static_cast<int>(-box.xMin >> 6) + 1;
            spans.shiftY = static_cast<int>(-box.yMin >> 6) + 1;
            FT_Outline_Translate(&outline, 64 * FT_Pos(spans.shiftX), 64 * FT_Pos(spans.shiftY));
            const FT_BBox all{0, 0, ((box.xMax + 63) >> 6) + spans.shiftX + 1,
                              ((box.yMax + 63) >> 6) + spans.shiftY + 1};
            Render(outline, all, CollectSpans, &spans);
        }
        if (renderedBytes + spans.Bytes() > glyphBudget)
        {
            rendered.clear();
            renderedBytes = 0;
        }
        renderedBytes += spans.Bytes();
        return &rendered.emplace(key, std::move(spans)).first->second;
    }

    // Renders the outline's spans within the clip box (pixels, right and
    // top excluded) to the callback.
    bool Render(Outline& source, const FT_BBox& clip, FT_SpanFunc spans, void* user) const
    {
        FT_Outline outline = source.Get();
        return Render(outline, clip, spans, user);
    }

    bool Render(FT_Outline& outline, const FT_BBox& clip, FT_SpanFunc spans, void* user) const
    {
        // The rasteriser works through the whole clip box band by band, so a
        // small path on a large picture is clipped to its own box first (with
        // a pixel to spare on every side): what it covers stays the same.
        FT_BBox box;
        FT_Outline_Get_CBox(&outline, &box);
        FT_BBox tight;
        tight.xMin = std::max<FT_Pos>(clip.xMin, (box.xMin >> 6) - 1);
        tight.yMin = std::max<FT_Pos>(clip.yMin, (box.yMin >> 6) - 1);
        tight.xMax = std::min<FT_Pos>(clip.xMax, ((box.xMax + 63) >> 6) + 1);
        tight.yMax = std::min<FT_Pos>(clip.yMax, ((box.yMax + 63) >> 6) + 1);
        if (tight.xMin >= tight.xMax || tight.yMin >= tight.yMax)
            return true;
        FT_Raster_Params params{};
        params.source = &outline;
        params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
        params.gray_spans = spans;
        params.user = user;
        params.clip_box = tight;
        return FT_Outline_Render(library, &outline, &params) == 0;
    }

    // A space's advance in the face, in font units.
    static FT_Pos SpaceAdvance(FT_Face face)
    {
        const FT_UInt space = FT_Get_Char_Index(face, ' ');
        if (space != 0 &&
            FT_Load_Glyph(face, space, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ==
                0 &&
            face->glyph->advance.x > 0)
            return face->glyph->advance.x;
        return face->units_per_EM / 3;
    }

    // Draws the box that stands for a character the face lacks, advance
    // wide, with the glyphs' matrix, at (x, y) in 26.6.
    void DrawMissingBox(FT_Face face, const FT_Matrix& matrix, FT_Pos advance, FT_Pos x, FT_Pos y,
                        const FT_BBox& clip, void* composer) const
    {
        // An open box on the baseline, a tenth of the width in from each side,
        // seven tenths of the em high, its strokes a sixteenth of the em: in
        // font units, as a glyph's outline comes.
        const FT_Pos em = face->units_per_EM;
        const FT_Pos left = advance / 10, right = advance - advance / 10;
        const FT_Pos bottom = 0, top = em * 7 / 10;
        const FT_Pos stroke = std::max<FT_Pos>(std::min(em / 16, (right - left) / 4), 1);
        if (right - left < 3 * stroke)
            return;
        Outline box;
        const FT_Vector corners[] = {{left, bottom},
                                     {right, bottom},
                                     {right, top},
                                     {left, top},
                                     {left + stroke, bottom + stroke},
                                     {left + stroke, top - stroke},
                                     {right - stroke, top - stroke},
                                     {right - stroke, bottom + stroke}};
        for (const FT_Vector& corner : corners)
        {
            box.points.push_back(corner);
            box.tags.push_back(FT_CURVE_TAG_ON);
        }
        box.contours = {3, 7};
        FT_Outline outline = box.Get();
        FT_Outline_Transform(&outline, &matrix);
        FT_Outline_Translate(&outline, x, y);
        Render(outline, clip, ComposeSpans, composer);
    }
};

MJDTypeEngine::MJDTypeEngine() = default;

MJDTypeEngine::~MJDTypeEngine() = default;

bool MJDTypeEngine::Initialise(int cacheSize)
{
    if (m_impl)
        return true;
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0)
    {
        impl->library = nullptr;
        return false;
    }
    impl->glyphBudget = cacheSize > 0 ? static_cast<std::size_t>(cacheSize) : 0;
    m_impl = std::move(impl);
    return true;
}

MJDTypeFontList& MJDTypeEngine::GetFontList()
{
    if (m_impl && !m_fontsListed)
    {
        m_fontsListed = true;
        m_fonts.Scan();
    }
    return m_fonts;
}

MJDTypeFontFilePtr MJDTypeEngine::GetFont(const MJString& faceName, bool bold, bool italic,
                                          int flags) const
{
    if (!m_impl)
        return nullptr;
    MJDTypeFontList& fonts = const_cast<MJDTypeEngine*>(this)->GetFontList();
    if (MJDTypeFontFilePtr font = fonts.FindFont(faceName, bold, italic))
        return font;
    return fonts.FindFont("Times New Roman", bold, italic);
}

MJDTypeFontFilePtr MJDTypeEngine::GetAnyFont(bool bold, bool italic)
{
    if (!m_impl)
        return nullptr;
    return GetFontList().FindAnyFont(bold, italic);
}

MJDTypeColourStyle* MJDTypeEngine::GetColourStyle(std::uint32_t argb)
{
    if (!m_impl)
        return nullptr;
    for (const auto& style : m_styles)
        if (style->m_colour == argb)
            return style.get();
    auto style = std::make_unique<MJDTypeColourStyle>();
    style->m_engine = this;
    style->m_id = static_cast<int>(m_styles.size());
    style->m_colour = argb;
    style->m_transparency = 255 - static_cast<int>(argb >> 24);
    m_styles.push_back(std::move(style));
    return m_styles.back().get();
}

void MJDTypeEngine::SelectColourStyle(const MJDTypeColourStyle* style)
{
    if (m_impl && style && style->m_engine == this)
        m_selected = style;
}

void MJDTypeEngine::SetTargetImage(MJImage2* image, const MJRect* rect, int format)
{
    if (!m_impl)
        return;
    m_targetImage = image;
    if (rect)
        m_targetRect = *rect;
    else if (image && image->GetBitmapInfo())
        m_targetRect = MJRect(0, 0, image->GetWidth(), std::abs(image->GetHeight()));
    else
        m_targetRect = MJRect(0, 0, 0, 0);
    if (format == -1 && image && image->GetBitmapInfo())
    {
        switch (image->GetDepth())
        {
        case 8:
            format = 1;
            break;
        case 16:
            format = 4;
            break;
        case 24:
            format = 0;
            break;
        case 32:
            format = 3;
            break;
        default:
            break;
        }
    }
    m_targetFormat = format;
}

void MJDTypeEngine::ClearTarget()
{
    m_targetImage = nullptr;
    m_targetRect = MJRect(0, 0, 0, 0);
    m_targetFormat = -1;
}

bool MJDTypeEngine::GetComposer(void* composer, void* clip) const
{
    if (!m_impl || !m_selected || !m_targetImage || !m_targetImage->GetBitmapInfo())
        return false;
    MJImage2& image = *m_targetImage;
    const int depth = image.GetDepth();
    if (depth != 8 && depth != 24 && depth != 32)
        return false;
    const int width = image.GetWidth();
    const int height = std::abs(image.GetHeight());
    FT_BBox& box = *static_cast<FT_BBox*>(clip);
    box.xMin = std::max<FT_Pos>(0, m_targetRect.left);
    box.yMin = std::max<FT_Pos>(0, m_targetRect.top);
    box.xMax = std::min<FT_Pos>(width, m_targetRect.right);
    box.yMax = std::min<FT_Pos>(height, m_targetRect.bottom);
    // Span positions are 16-bit.
    box.xMax = std::min<FT_Pos>(box.xMax, SHRT_MAX);
    if (box.xMin >= box.xMax || box.yMin >= box.yMax)
        return false;
    Composer& c = *static_cast<Composer*>(composer);
    c.base = image.GetPtrToPoint(0, 0);
    c.step = height > 1 ? image.GetPtrToPoint(0, 1) - c.base : 0;
    c.depth = depth;
    c.colour = m_selected->m_colour;
    c.alpha = 255 - m_selected->m_transparency;
    return c.alpha != 0;
}

void MJDTypeEngine::DrawPath(const MJDTypePath& path, double x, double y)
{
    Composer composer;
    FT_BBox clip;
    if (!GetComposer(&composer, &clip))
        return;
    Outline outline;
    if (!outline.Build(path, x, y))
        return;
    m_impl->Render(outline, clip, ComposeSpans, &composer);
}

void MJDTypeEngine::RenderPathToAlpha(MJDTypeAlphaImage& image, const MJDTypePath& path, double x,
                                      double y)
{
    if (!m_impl)
        return;
    MJDTypeAlphaBitmap bitmap;
    const MJRect box = path.GetBounds();
    const double left = std::floor(box.left + x), right = std::ceil(box.right + x);
    const double top = std::floor(box.top + y), bottom = std::ceil(box.bottom + y);
    const double width = right - left, height = bottom - top;
    Outline outline;
    if (!path.IsEmpty() && width > 0 && height > 0 && width * height <= double(MaxAlphaPixels) &&
        std::abs(left) < ms_maxCoordinate && std::abs(top) < ms_maxCoordinate &&
        std::abs(right) < ms_maxCoordinate && std::abs(bottom) < ms_maxCoordinate &&
        outline.Build(path, x, y))
    {
        AlphaTarget target;
        target.left = static_cast<int>(left);
        target.top = static_cast<int>(top);
        target.width = static_cast<int>(width);
        target.height = static_cast<int>(height);
        const std::size_t size = static_cast<std::size_t>(target.width) * target.height;
        bitmap.buffer = std::make_unique<std::uint8_t[]>(size);
        std::memset(bitmap.buffer.get(), 255, size);
        target.buffer = bitmap.buffer.get();
        // Span positions are 16-bit: a buffer reaching beyond that range is
        // rendered in bands of columns, each moved next to the origin.
        bool ok = true;
        if (target.left >= 0 && target.left + target.width <= SHRT_MAX)
        {
            const FT_BBox clip{target.left, target.top, target.left + target.width,
                               target.top + target.height};
            ok = m_impl->Render(outline, clip, AlphaSpans, &target);
        }
        else
        {
            const int band = 16384;
            for (int from = 0; ok && from < target.width; from += band)
            {
                const double shift = static_cast<double>(target.left) + from;
                Outline shifted;
                shifted.Build(path, x - shift, y);
                AlphaTarget part = target;
                part.left = -from;
                const FT_BBox clip{0, target.top, std::min(band, target.width - from),
                                   target.top + target.height};
                ok = m_impl->Render(shifted, clip, AlphaSpans, &part);
            }
        }
        if (ok)
        {
            bitmap.x = target.left;
            bitmap.y = -target.top;
            bitmap.rowLength = target.width;
            bitmap.rowCount = target.height;
        }
        else
            bitmap.buffer.reset();
    }
    image.Attach(std::move(bitmap));
}

MJDTypeTypeface* MJDTypeEngine::GetTypefaceInstance(const MJDTypeFontFilePtr& font, double size,
                                                    const MJGeometry::MJTransformation2D& t)
{
    if (!m_impl || !font)
        return nullptr;
    FT_Face face = m_impl->GetFace(*font);
    if (!face || face->units_per_EM == 0)
        return nullptr;
    // Points at 96 dots per inch, in the engine's own rounding of 4/3.
    const double scale = size * 1.333333 / face->units_per_EM;
    double matrix[4] = {t.Get(0, 0) * scale, t.Get(0, 1) * scale, t.Get(1, 0) * scale,
                        t.Get(1, 1) * scale};
    // A stand-in style slants or emboldens the font it was made from.
    int emboldening = 0;
    font->ApplyEmulation(matrix, emboldening);
    for (const auto& [id, typeface] : m_typefaces)
        if (typeface->m_font == font && std::equal(matrix, matrix + 4, typeface->m_matrix))
            return typeface.get();
    auto typeface = std::make_unique<MJDTypeTypeface>();
    typeface->m_engine = this;
    typeface->m_id = static_cast<int>(m_typefaces.size());
    typeface->m_font = font;
    typeface->m_emboldening = emboldening;
    std::copy(matrix, matrix + 4, typeface->m_matrix);
    MJDTypeTypeface* result = typeface.get();
    m_typefaces[result->m_id] = std::move(typeface);
    return result;
}

void MJDTypeEngine::SetTextDirection(double angle, int mode)
{
    m_textCos = std::cos(angle);
    m_textSin = std::sin(angle);
}

int MJDTypeEngine::DrawText(double x, double y, const MJDTypeTypeface* typeface, const char* text,
                            int mode)
{
    if (!m_impl || !typeface || !text)
        return 0;
    FT_Face face = m_impl->GetFace(*typeface->m_font);
    if (!face)
        return 0;
    const bool symbol = face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL;
    std::u32string codes;
    for (const char* p = text; *p; ++p)
    {
        const auto byte = static_cast<unsigned char>(*p);
        codes.push_back(symbol ? 0xF000u + byte : MJOSText::Windows1252ToUnicode(byte));
    }
    return DrawCodes(x, y, *typeface, codes);
}

int MJDTypeEngine::DrawTextW(double x, double y, const MJDTypeTypeface* typeface,
                             const char16_t* text, int mode)
{
    if (!m_impl || !typeface || !text)
        return 0;
    std::u32string codes;
    for (const char16_t* p = text; *p; ++p)
        codes.push_back(*p);
    return DrawCodes(x, y, *typeface, codes);
}

int MJDTypeEngine::DrawCodes(double x, double y, const MJDTypeTypeface& typeface,
                             const std::u32string& codes)
{
    FT_Face face = m_impl->GetFace(*typeface.m_font);
    if (!face)
        return 0;
    Composer composer;
    FT_BBox clip;
    const double* m = typeface.m_matrix;
    // A scale past what the outlines' 16.16 matrix holds (a glyph of more
    // than half a million pixels) has no picture: nothing is drawn, and the
    // pen still moves to measure the text.
    const bool drawable =
        std::all_of(m, m + 4, [](double value) { return std::abs(value) < 512.0; });
    const bool drawing = GetComposer(&composer, &clip) && drawable;
    // Font units run upwards, the picture's rows downwards; 26.6 pixels.
    FT_Matrix matrix;
    matrix.xx = static_cast<FT_Fixed>(std::lround(m[0] * 64.0 * 65536.0));
    matrix.xy = static_cast<FT_Fixed>(std::lround(-m[1] * 64.0 * 65536.0));
    matrix.yx = static_cast<FT_Fixed>(std::lround(m[2] * 64.0 * 65536.0));
    matrix.yy = static_cast<FT_Fixed>(std::lround(-m[3] * 64.0 * 65536.0));
    // The glyph loaded into the face's slot, transformed and moved by
    // (dx, dy) in 26.6; false when it has nothing to fill.
    const auto place = [&](FT_UInt index, FT_Pos dx, FT_Pos dy)
    {
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) !=
            0)
            return false;
        FT_GlyphSlot glyph = face->glyph;
        if (glyph->format != FT_GLYPH_FORMAT_OUTLINE || glyph->outline.n_points <= 0)
            return false;
        // As the glyph outlines of a stand-in bold: a 24th of the em.
        if (typeface.m_emboldening != 0)
            FT_Outline_EmboldenXY(&glyph->outline, face->units_per_EM / 24,
                                  face->units_per_EM / 24);
        FT_Outline_Transform(&glyph->outline, &matrix);
        FT_Outline_Translate(&glyph->outline, dx, dy);
        return true;
    };
    // How far from its pen a glyph's ink can reach, in pixels: the face's
    // box (at least an em), emboldened, under the matrix.
    const FT_Pos units = std::max<FT_Pos>({std::abs(face->bbox.xMin), std::abs(face->bbox.xMax),
                                           std::abs(face->bbox.yMin), std::abs(face->bbox.yMax),
                                           FT_Pos(face->units_per_EM)});
    const double reach = (std::abs(m[0]) + std::abs(m[1]) + std::abs(m[2]) + std::abs(m[3])) *
                             static_cast<double>(units + face->units_per_EM / 24) +
                         2.0;
    std::vector<FT_Span> clipped;
    double penX = x, penY = y;
    for (const char32_t code : codes)
    {
        auto known = m_impl->glyphs.find({typeface.m_id, code});
        if (known == m_impl->glyphs.end())
        {
            const auto load = [&](FT_UInt glyph)
            {
                return FT_Load_Glyph(face, glyph,
                                     FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ==
                       0;
            };
            FT_UInt index = FT_Get_Char_Index(face, code);
            FT_Pos advance = 0;
            if (index != 0 && load(index))
                advance = face->glyph->advance.x;
            else if (index != 0 && load(0))
            {
                // A glyph the font has but cannot read shows as its
                // missing-glyph box, so that the text is not lost unseen.
                index = MissingGlyph;
                advance = face->glyph->advance.x;
            }
            else
            {
                index = 0;
                // A character the font lacks takes a space's width, as the
                // text's layout gives it, and shows as a box there.
                if (code > 0xFF)
                    advance = Impl::SpaceAdvance(face);
            }
            known =
                m_impl->glyphs
                    .emplace(std::make_pair(typeface.m_id, code), std::make_pair(index, advance))
                    .first;
        }
        const auto [known_index, advance] = known->second;
        if (known_index == 0)
        {
            if (advance > 0)
            {
                if (drawing)
                    m_impl->DrawMissingBox(face, matrix, advance, ToFixed(penX), ToFixed(penY),
                                           clip, &composer);
                penX += m[0] * static_cast<double>(advance);
                penY += m[2] * static_cast<double>(advance);
            }
            continue;
        }
        const FT_UInt index = known_index == MissingGlyph ? 0 : known_index;
        // A glyph that cannot reach the clip is passed over: far from the
        // picture's origin it would be rendered afresh, uncached, only for
        // all of it to be clipped away.
        if (drawing && (penX + reach < clip.xMin || penX - reach > clip.xMax ||
                        penY + reach < clip.yMin || penY - reach > clip.yMax))
        {
            penX += m[0] * static_cast<double>(advance);
            penY += m[2] * static_cast<double>(advance);
            continue;
        }
        const FT_Pos fx = ToFixed(penX), fy = ToFixed(penY);
        const GlyphSpans* cached = nullptr;
        if (drawing && m_impl->glyphBudget > 0 && std::abs(penX) < ms_maxCachedPen &&
            std::abs(penY) < ms_maxCachedPen)
            cached = m_impl->GetGlyphSpans(face, typeface.m_id, index, int(fx & 63), int(fy & 63),
                                           place);
        // The rasteriser halves curves rounding towards zero, so it gives the
        // same coverage moved by whole pixels only while no point changes
        // sign: a glyph reaching below 0 there is drawn afresh.
        const long ox = fx >> 6, oy = fy >> 6;
        if (cached && cached->left + 64 * ox >= 0 && cached->top + 64 * oy >= 0)
        {
            const long dx = ox - cached->shiftX, dy = oy - cached->shiftY;
            for (const GlyphSpans::Row& row : cached->rows)
            {
                const long rowY = row.y + dy;
                if (rowY < clip.yMin || rowY >= clip.yMax)
                    continue;
                clipped.clear();
                for (int i = row.first; i < row.first + row.count; ++i)
                {
                    const FT_Span& span = cached->spans[i];
                    const long x0 = std::max<long>(span.x + dx, clip.xMin);
                    const long x1 = std::min<long>(span.x + dx + span.len, clip.xMax);
                    if (x1 > x0)
                        clipped.push_back({static_cast<short>(x0),
                                           static_cast<unsigned short>(x1 - x0), span.coverage});
                }
                if (!clipped.empty())
                    ComposeSpans(static_cast<int>(rowY), static_cast<int>(clipped.size()),
                                 clipped.data(), &composer);
            }
        }
        else if (drawing && place(index, fx, fy))
            m_impl->Render(face->glyph->outline, clip, ComposeSpans, &composer);
        penX += m[0] * static_cast<double>(advance);
        penY += m[2] * static_cast<double>(advance);
    }
    const double along = (penX - x) * m_textCos + (penY - y) * m_textSin;
    // Held within int: an absurd matrix measures an absurd length.
    const double rounded = std::floor(along + 0.5);
    if (!std::isfinite(rounded))
        return 0;
    return static_cast<int>(std::clamp(rounded, double(INT_MIN), double(INT_MAX)));
}

// The registry.

struct MJDTypeThreadEngine
{
    std::unique_ptr<MJDTypeEngine> engine;

    ~MJDTypeThreadEngine()
    {
        if (engine)
            MJDTypeEngineRegistry::Get().Remove(std::this_thread::get_id());
    }
};

MJDTypeEngineRegistry& MJDTypeEngineRegistry::Get()
{
    // Never destroyed: threads still running at exit may end after static
    // objects are gone.
    static MJDTypeEngineRegistry* registry = new MJDTypeEngineRegistry;
    return *registry;
}

MJDTypeEngine* MJDTypeEngineRegistry::GetEngine()
{
    thread_local MJDTypeThreadEngine threadEngine;
    if (!threadEngine.engine)
    {
        auto engine = std::make_unique<MJDTypeEngine>();
        engine->Initialise(ms_glyphCacheBytes);
        Add(std::this_thread::get_id(), engine.get());
        threadEngine.engine = std::move(engine);
    }
    return threadEngine.engine.get();
}

int MJDTypeEngineRegistry::GetTotalEngines() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_engines.size());
}

void MJDTypeEngineRegistry::Add(std::thread::id thread, MJDTypeEngine* engine)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_engines[thread] = engine;
}

void MJDTypeEngineRegistry::Remove(std::thread::id thread)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_engines.erase(thread);
}

MJDTypeEngine* GetThreadEngine()
{
    return MJDTypeEngineRegistry::Get().GetEngine();
}
