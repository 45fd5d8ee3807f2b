// The text object in the movie: static text walked block by block from the
// layout, or the glyph outlines cut to the effects' polygons. Both put every
// character where the stage draws it: a block's left edge and the baseline
// under its top, then the layout's own advances, pixels times 20.

#include "basic-objects/objects/MJDTypeSWFFontGlyphSource.h"
#include "basic-objects/objects/ZANTextDTypeDrawBuffer.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/shape/MJSWFOutlineConversion.h"
#include "basic/MJReport.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANPublishContext.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFText.h"
#include "flash/MJSWFTextPieces.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJRect2D.h"
#include "geometry/MJShapeSlicer.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJFont.h"
#include "platform/os/MJOSText.h"
#include "text/MJATextStyle.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace
{

// Adds the character to the list of those left out, once, up to a few.
void NoteLeftOut(std::string& leftOut, std::uint32_t code)
{
    const std::string character = MJOSText::EncodeUtf8(static_cast<char32_t>(code));
    if (leftOut.find(character) == std::string::npos && leftOut.size() < 64)
        leftOut += character;
}

// Glyph outlines are asked for at this size, which the font engine gives
// as an em of 133 units, and scaled by the text size (tenths of a point)
// times 0.02 to twips: an em of size × 4/3 × 2 twips within a quarter of a
// percent, as on the stage and in the text character's embedded font.
constexpr double ms_outline_size = 133.0;
constexpr double ms_outline_scale = 0.02;

// The style of a block as it is published: sub- and superscript at 6/10 of
// the size, which is bounded as on the stage.
struct BlockStyle
{
    MJString fontName;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int size = 0;
    std::uint32_t colour = 0;

    explicit BlockStyle(const MJATextItemStyle& style)
        : fontName(style.GetFontName()), bold(style.GetBold()), italic(style.GetItalic()),
          underline(style.GetUnderline()),
          size(std::min(style.GetFontSize(), ZANTextDTypeDrawBuffer::ms_largest_size)),
          colour(style.GetColour())
    {
        if (style.GetSubscript() || style.GetSuperscript())
            size = size * 6 / 10;
    }
};

// Pixels in twips, held within what a movie's coordinates hold: a pasted
// text can bring an indent or a tab stop as large as an int, and the text
// then lies far off the stage, where nothing is drawn, rather than wrapping
// round to somewhere else.
constexpr long long kMostTwips = 0x3FFFFFFF;
int Twips(long long pixels)
{
    return static_cast<int>(std::clamp(pixels * 20, -kMostTwips, kMostTwips));
}
// A pen moved on by an advance, within the same bounds.
int Advanced(int pen, int advance)
{
    return static_cast<int>(
        std::clamp(static_cast<long long>(pen) + advance, -kMostTwips, kMostTwips));
}

// The block's top left in twips, on its baseline.
void BlockOrigin(MJATextFormattedFlow::Accessor& line, MJATextDrawBufferOutput* buffer, int& x,
                 int& y)
{
    const MJDrawRect& rect = line.GetBlockRect();
    const MJTextMetrics* metrics =
        buffer ? buffer->GetFontMetrics(line.GetBlockFont().Get()) : nullptr;
    x = Twips(rect.left);
    y = Twips(static_cast<long long>(rect.top) + (metrics ? metrics->ascent : 0));
}

// Calls add(code point, advance in twips) for each character of the block
// that is drawn: a tab only moves the pen, a line feed is nothing.
template <typename Add> void ForEachCharacter(MJATextFormattedFlow::Accessor& line, Add add)
{
    const MJString& text = line.GetBlockText();
    const int* extents = line.GetBlockExtents();
    const std::string_view view(static_cast<const char*>(text), text.GetLength());
    std::vector<int> offsets;
    const std::u32string characters = MJDrawDecodeUtf8(view, &offsets);
    int previous = 0;
    for (size_t i = 0; i < characters.size(); ++i)
    {
        if (characters[i] == U'\n')
            continue;
        // The extent of a character is on its last byte.
        const size_t end = i + 1 < offsets.size() ? offsets[i + 1] : view.size();
        const int extent = extents ? extents[end - 1] : previous;
        const int advance = Twips(static_cast<long long>(extent) - previous);
        previous = extent;
        if (characters[i] == U'\t')
        {
            add(0u, advance);
            continue;
        }
        add(static_cast<std::uint32_t>(characters[i]), advance);
    }
}

} // namespace

MJAutoInterface2<MJFlash::MJSWFObject> ZANTextObject::GetFlashObject(ZANPublishContext& context)
{
    // Several texts where the lines reach beyond one text's records.
    MJFlash::MJSWFTextPieces text;
    MJFlash::MJSWFResourceManager* resources = context.GetMovie().GetResourceManager();
    const MJATextFormattedFlow& flow = GetTextFlow();
    MJATextDrawBufferOutput* buffer = GetTextDrawBuffer();
    std::string leftOut; // the characters left out, each once
    std::string noGlyph; // those the text's font has no glyph for, each once
    if (flow.GetTotalLines() > 0)
    {
        MJATextFormattedFlow::Accessor line(&flow);
        MJAutoInterface2<const MJATextItemStyle> current;
        MJAutoInterface2<MJFlash::MJSWFFont> currentFont;
        do
        {
            const MJDrawRect& lineRect = line.GetLineRect();
            text.SetLine(Twips(lineRect.top), Twips(lineRect.bottom));
            do
            {
                const MJAutoInterface2<const MJATextItemStyle>& style = line.GetItemStyle();
                if (!style)
                    continue;
                int x = 0, y = 0;
                BlockOrigin(line, buffer, x, y);
                if (current && *current == *style)
                    text.MovePosition(x, y);
                else
                {
                    current = style;
                    const BlockStyle block(*style);
                    MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> source(
                        new MJDTypeSWFFontGlyphSource(block.fontName, block.bold, block.italic,
                                                      false));
                    MJAutoInterface2<MJFlash::MJSWFFont> font =
                        resources ? resources->GetFont(source.Get())
                                  : MJAutoInterface2<MJFlash::MJSWFFont>();
                    currentFont = font;
                    // The colour keeps its alpha, as the stage draws it: a
                    // see-through colour makes the text DefineText2.
                    text.SetFont(font.Get(), block.size / 10, block.underline,
                                 MJFlash::MJSWFColour::FromWordWithAlpha(block.colour), x, y);
                }
                // A character the movie's fonts cannot hold (before version
                // 6, one beyond the code page) would fail the whole movie: it
                // is left out and the next one starts where the stage draws it.
                int pen = x;
                bool move = false;
                ForEachCharacter(
                    line,
                    [&](std::uint32_t code, int advance)
                    {
                        if (code != 0 &&
                            !MJFlash::MJSWFFont::CanHold(code, context.GetMovie().GetVersion()))
                        {
                            NoteLeftOut(leftOut, code);
                            move = true;
                            code = 0;
                        }
                        // One the font has no glyph for would
                        // be an empty glyph in the movie.
                        else if (code > ' ' && currentFont && !currentFont->HasGlyph(code))
                        {
                            NoteLeftOut(noGlyph, code);
                            move = true;
                            code = 0;
                        }
                        if (code != 0)
                        {
                            if (move)
                                text.MovePosition(pen, y);
                            move = false;
                            text.AddCharacter(code, advance);
                        }
                        else if (advance != 0)
                        {
                            // A tab moves the pen only.
                            move = true;
                        }
                        pen = Advanced(pen, advance);
                    });
            } while (line.GotoNextBlock());
        } while (line.GotoNextLine());
    }
    const MJDrawRect& bounds = flow.GetBoundingRect();
    if (!leftOut.empty() && context.FirstLeftOutReport(this))
        if (MJReport* report = context.GetReport())
            report->ReportWarning("The text \"%s\" holds characters that a movie cannot show "
                                  "(\"%s\"); they are left out.",
                                  static_cast<const char*>(GetObjectName()), leftOut.c_str());
    if (!noGlyph.empty())
        if (MJReport* report = context.GetReport())
            report->ReportWarning("The text \"%s\" holds characters that no font has "
                                  "(\"%s\"); they are left out.",
                                  static_cast<const char*>(GetObjectName()), noGlyph.c_str());

    return text.MakeObject(
        MJRect(Twips(bounds.left), Twips(bounds.top), Twips(bounds.right), Twips(bounds.bottom)));
}

// Polygons

struct ZANTextObject::PolygonPublishInfo
{
    // Where a new style, or only a new position (no font name), starts.
    struct StyleRecord
    {
        MJString fontName;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int size = 0;
        std::uint32_t colour = 0;
        int x = 0;
        int y = 0;
    };
    struct Glyph
    {
        std::uint32_t character = 0;
        int advance = 0;
        MJGeometry::MJMultiPolyShape outline;
        MJGeometry::MJMultiPolyShape underline;
        MJGeometry::MJRect2D rect;
        bool hasRect = false;
        std::unique_ptr<StyleRecord> style;
    };
    struct Line
    {
        std::vector<std::unique_ptr<Glyph>> glyphs;
        MJGeometry::MJRect2D rect;
        bool hasRect = false;
        std::uint32_t colour = 0;
    };

    std::vector<std::unique_ptr<Line>> lines;
    StyleRecord state;
    MJDTypeFontFilePtr font;
    bool styleChanged = false;
    bool positionChanged = false;
    std::string leftOut;      // characters no font had an outline for, each once
    bool leftOutTold = false; // the report has heard of them
};

// The constructors and the destructor see the whole publish information.

ZANTextObject::ZANTextObject() = default;

ZANTextObject::ZANTextObject(const ZANTextObject& source, ZANPointerMap& map)
    : ZANTextPropertiesObject(source, map)
{
}

ZANTextObject::~ZANTextObject() = default;

void ZANTextObject::BeginPublish() const
{
    m_polygonInfo.reset();
}

void ZANTextObject::EndPublish() const
{
    m_polygonInfo.reset();
}

namespace
{

MJGeometry::MJRect2D Union(const MJGeometry::MJRect2D& a, const MJGeometry::MJRect2D& b)
{
    return MJGeometry::MJRect2D(std::min(a.left, b.left), std::min(a.top, b.top),
                                std::max(a.right, b.right), std::max(a.bottom, b.bottom));
}

// Overlap with a positive width and height: rectangles that only touch do
// not count.
bool Overlaps(const MJGeometry::MJRect2D& a, const MJGeometry::MJRect2D& b)
{
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

} // namespace

void ZANTextObject::InitialisePolygonPublishInfo()
{
    m_polygonInfo = std::make_unique<PolygonPublishInfo>();
    PolygonPublishInfo& info = *m_polygonInfo;
    const MJATextFormattedFlow& flow = GetTextFlow();
    if (flow.GetTotalLines() == 0)
        return;
    MJATextDrawBufferOutput* buffer = GetTextDrawBuffer();
    MJATextFormattedFlow::Accessor line(&flow);
    MJAutoInterface2<const MJATextItemStyle> current;
    do
    {
        auto newLine = std::make_unique<PolygonPublishInfo::Line>();
        if (line.GetItemStyle())
            newLine->colour = line.GetItemStyle()->GetColour();
        info.lines.push_back(std::move(newLine));
        do
        {
            const MJAutoInterface2<const MJATextItemStyle>& style = line.GetItemStyle();
            if (!style)
                continue;
            int x = 0, y = 0;
            BlockOrigin(line, buffer, x, y);
            if (current && *current == *style)
            {
                info.state.x = x;
                info.state.y = y;
                info.positionChanged = true;
            }
            else
            {
                const BlockStyle block(*style);
                const bool newFace = !current || block.fontName != info.state.fontName ||
                                     block.bold != info.state.bold ||
                                     block.italic != info.state.italic;
                current = style;
                info.state.fontName = block.fontName;
                info.state.bold = block.bold;
                info.state.italic = block.italic;
                info.state.underline = block.underline;
                info.state.size = block.size;
                info.state.colour = block.colour;
                info.state.x = x;
                info.state.y = y;
                info.styleChanged = true;
                if (newFace)
                {
                    // The face the glyph source embeds, with the same fallbacks.
                    MJDTypeSWFFontGlyphSource source(block.fontName, block.bold, block.italic,
                                                     false);
                    info.font = source.GetFontFile();
                }
            }
            const double scale = info.state.size * ms_outline_scale;
            ForEachCharacter(
                line,
                [&](std::uint32_t code, int advance)
                {
                    if (code == 0)
                    {
                        info.state.x = Advanced(info.state.x, advance);
                        return;
                    }
                    auto glyph = std::make_unique<PolygonPublishInfo::Glyph>();
                    glyph->character = code;
                    glyph->advance = advance;
                    MJGeometry::MJTransformation2D place;
                    place.SetScale(scale, scale);
                    place.AppendTranslate(info.state.x, info.state.y);
                    const unsigned fontCode =
                        info.font && info.font->m_symbol ? (code & 0xFF) : code;
                    if (!info.font ||
                        !info.font->GetGlyphOutline(fontCode, glyph->outline, ms_outline_size))
                    {
                        if (code > ' ')
                            NoteLeftOut(info.leftOut, code);
                    }
                    else
                    {
                        glyph->outline.Transform(place);
                        if (glyph->outline.GetTotalContours() > 0)
                        {
                            glyph->rect = glyph->outline.GetBoundingRect();
                            glyph->hasRect = true;
                        }
                    }
                    if (info.state.underline)
                    {
                        // The stage's underline: 0.012 of the size below the
                        // baseline, 0.012 (bold) or 0.008 of it thick, in
                        // pixels; times 20 in twips.
                        const double offset = 0.012 * info.state.size * 20;
                        const double thickness =
                            (info.state.bold ? 0.012 : 0.008) * info.state.size * 20;
                        const double left = info.state.x;
                        const double right = info.state.x + advance;
                        const double top = info.state.y + offset;
                        const double bottom = top + thickness;
                        const int contour = glyph->underline.AddContour();
                        using Shape = MJGeometry::MJMultiPolyShape;
                        glyph->underline.AddPoint(contour, Shape::PointLine,
                                                  MJGeometry::MJPoint2D(left, top));
                        glyph->underline.AddPoint(contour, Shape::PointLine,
                                                  MJGeometry::MJPoint2D(right, top));
                        glyph->underline.AddPoint(contour, Shape::PointLine,
                                                  MJGeometry::MJPoint2D(right, bottom));
                        glyph->underline.AddPoint(contour, Shape::PointLine,
                                                  MJGeometry::MJPoint2D(left, bottom));
                        const MJGeometry::MJRect2D box(left, top, right, bottom);
                        glyph->rect = glyph->hasRect ? Union(glyph->rect, box) : box;
                        glyph->hasRect = true;
                    }
                    if (info.styleChanged)
                        glyph->style =
                            std::make_unique<PolygonPublishInfo::StyleRecord>(info.state);
                    else if (info.positionChanged)
                    {
                        glyph->style = std::make_unique<PolygonPublishInfo::StyleRecord>();
                        glyph->style->x = info.state.x;
                        glyph->style->y = info.state.y;
                    }
                    info.styleChanged = info.positionChanged = false;
                    PolygonPublishInfo::Line& last = *info.lines.back();
                    if (glyph->hasRect)
                    {
                        last.rect = last.hasRect ? Union(last.rect, glyph->rect) : glyph->rect;
                        last.hasRect = true;
                    }
                    last.glyphs.push_back(std::move(glyph));
                    info.state.x = Advanced(info.state.x, advance);
                });
        } while (line.GotoNextBlock());
    } while (line.GotoNextLine());
}

MJAutoInterface2<MJFlash::MJSWFObject>
ZANTextObject::GetFlashPolygon(ZANPublishContext& context, const MJDrawPoint* points, int count)
{
    if (!m_polygonInfo)
        InitialisePolygonPublishInfo();
    // Told once for the whole publishing, not for each piece.
    if (!m_polygonInfo->leftOut.empty() && !m_polygonInfo->leftOutTold)
        if (MJReport* report = context.GetReport())
        {
            report->ReportWarning("The text \"%s\" holds characters that no font has "
                                  "(\"%s\"); they are left out.",
                                  static_cast<const char*>(GetObjectName()),
                                  m_polygonInfo->leftOut.c_str());
            m_polygonInfo->leftOutTold = true;
        }
    MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
    if (points == nullptr || count <= 0)
        return MJAutoInterface2<MJFlash::MJSWFObject>(shape);
    MJGeometry::MJRect2D box(points[0].x, points[0].y, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        box = Union(box, MJGeometry::MJRect2D(points[i].x, points[i].y, points[i].x, points[i].y));
    auto cut = [&](MJGeometry::MJMultiPolyShape& outline)
    {
        for (int k = 0; k < count; ++k)
        {
            const MJDrawPoint& a = points[k];
            const MJDrawPoint& b = points[(k + 1) % count];
            MJGeometry::MJShapeSlicer::Slice(outline, MJGeometry::MJPoint2D(a.x, a.y),
                                             MJGeometry::MJPoint2D(b.x, b.y));
        }
    };
    bool filled = false;
    std::uint32_t fill = 0;
    auto setFill = [&](std::uint32_t colour)
    {
        shape->SetSolidFill(colour & 0xFFFFFFu, static_cast<std::uint8_t>(colour >> 24));
        fill = colour;
        filled = true;
    };
    for (const auto& line : m_polygonInfo->lines)
    {
        if (!line->hasRect || !Overlaps(line->rect, box))
            continue;
        if (!filled || line->colour != fill)
            setFill(line->colour);
        for (const auto& glyph : line->glyphs)
        {
            if (glyph->style && glyph->style->fontName.GetLength() > 0 &&
                glyph->style->colour != fill)
                setFill(glyph->style->colour);
            if (!glyph->hasRect || !Overlaps(glyph->rect, box))
                continue;
            MJGeometry::MJMultiPolyShape outline(glyph->outline);
            cut(outline);
            AddMultiPolyShapeToSWFShape(shape, outline);
            if (glyph->underline.GetTotalContours() > 0)
            {
                MJGeometry::MJMultiPolyShape underline(glyph->underline);
                cut(underline);
                // Drawn with the glyphs' alpha, as the stage draws it.
                shape->ResetStyles();
                shape->SetSolidFill(fill & 0xFFFFFFu, static_cast<std::uint8_t>(fill >> 24));
                AddMultiPolyShapeToSWFShape(shape, underline);
            }
        }
    }
    return MJAutoInterface2<MJFlash::MJSWFObject>(shape);
}
