// FreeType's reading of font files for the font list: names, metrics,
// advances, glyph records, kerning and outlines, all in font units. One kit
// for the process, locked, since FreeType's objects are not shared between
// threads on their own.
#include "basic-objects/objects/MJDTypeFontKit.h"

#include "geometry/MJMultiPolyShape.h"
#include "platform/os/MJOSText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

using MJGeometry::MJMultiPolyShape;
using MJGeometry::MJPoint2D;

namespace
{

class MJDTypeFreeTypeKit : public MJDTypeFontKit
{
public:
    MJDTypeFreeTypeKit()
    {
        if (FT_Init_FreeType(&m_library) != 0)
            m_library = nullptr;
    }
    // The process's own kit is never destroyed (fonts handed out may be read
    // until it ends); a kit made apart closes its files with it.
    ~MJDTypeFreeTypeKit() override
    {
        if (m_library)
            FT_Done_FreeType(m_library);
    }

    bool ReadName(int type, const MJString& path, int faceIndex, MJString& name) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        FT_Face face = nullptr;
        if (!m_library || type < 2 || FT_New_Face(m_library, path, faceIndex, &face) != 0)
            return false;
        std::string text = face->family_name ? face->family_name : "";
        const std::string style = face->style_name ? face->style_name : "";
        text = (style.empty() ? text : text + " " + style) + "|" +
               (face->family_name ? face->family_name : "") + "|" + style;
        FT_Done_Face(face);
        name = text.c_str();
        return true;
    }

    bool LoadFont(const MJDTypeFontFile& font, Info& info) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        FT_Face face = GetFace(font);
        if (!face || face->units_per_EM == 0)
            return false;
        info.name = (std::string(face->family_name ? face->family_name : "") + "|" +
                     (face->family_name ? face->family_name : "") + "|" +
                     (face->style_name ? face->style_name : ""))
                        .c_str();
        info.unitsPerEmX = info.unitsPerEmY = face->units_per_EM;
        info.box[0] = static_cast<int>(face->bbox.xMin);
        info.box[1] = static_cast<int>(face->bbox.yMin);
        info.box[2] = static_cast<int>(face->bbox.xMax);
        info.box[3] = static_cast<int>(face->bbox.yMax);
        info.symbol = face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL;
        info.hasAdvances = true;
        for (unsigned code = 0; code < 256; ++code)
        {
            FT_Fixed advance = 0;
            const FT_UInt index = CharIndex(face, info.symbol ? 0xF000u + code : code);
            if (index != 0)
                FT_Get_Advances(face, index, 1, FT_LOAD_NO_SCALE, &advance);
            info.advances[code] = static_cast<std::uint16_t>(advance);
        }
        return true;
    }

    bool GetGlyphRecord(const MJDTypeFontFile& font, unsigned code, int box[4],
                        int& advance) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        FT_Face face = GetFace(font);
        const FT_UInt index = face ? CharIndex(face, code) : 0;
        if (index == 0 ||
            FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) !=
                0)
            return false;
        FT_BBox cbox{};
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0)
            FT_Outline_Get_CBox(&face->glyph->outline, &cbox);
        box[0] = static_cast<int>(cbox.xMin);
        box[1] = static_cast<int>(cbox.yMin);
        box[2] = static_cast<int>(cbox.xMax);
        box[3] = static_cast<int>(cbox.yMax);
        advance = static_cast<int>(face->glyph->advance.x);
        return true;
    }

    int GetKerning(const MJDTypeFontFile& font, unsigned first, unsigned second) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        FT_Face face = GetFace(font);
        if (!face || !FT_HAS_KERNING(face))
            return 0;
        const FT_UInt left = CharIndex(face, first);
        const FT_UInt right = CharIndex(face, second);
        FT_Vector kerning{};
        if (left == 0 || right == 0 ||
            FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &kerning) != 0)
            return 0;
        return static_cast<int>(kerning.x);
    }

    // The glyph's outline in font units, loaded into the face's slot (valid
    // until the next load; the caller holds the lock); null when the font has
    // no outline for the code. A stand-in bold grows every stroke by a 24th
    // of the em in all.
    FT_Outline* LoadOutline(const MJDTypeFontFile& font, unsigned code, int emboldening)
    {
        FT_Face face = GetFace(font);
        const FT_UInt index = face ? CharIndex(face, code) : 0;
        if (index == 0 ||
            FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) !=
                0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return nullptr;
        FT_Outline* source = &face->glyph->outline;
        if (emboldening != 0)
            FT_Outline_EmboldenXY(source, face->units_per_EM / 24, face->units_per_EM / 24);
        return source;
    }

    bool GetGlyphOutline(const MJDTypeFontFile& font, unsigned code, const double matrix[4],
                         int emboldening, Outline& outline) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        FT_Outline* loaded = LoadOutline(font, code, emboldening);
        if (loaded == nullptr)
            return false;
        FT_Outline& source = *loaded;
        Walk walk{outline, matrix};
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* user)
        {
            static_cast<Walk*>(user)->Add(16, to);
            return 0;
        };
        funcs.line_to = [](const FT_Vector* to, void* user)
        {
            static_cast<Walk*>(user)->Add(20, to);
            return 0;
        };
        funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user)
        {
            Walk& walk = *static_cast<Walk*>(user);
            walk.Add(25, control);
            walk.Add(25, to);
            return 0;
        };
        funcs.cubic_to = [](const FT_Vector* control1, const FT_Vector* control2,
                            const FT_Vector* to, void* user)
        {
            Walk& walk = *static_cast<Walk*>(user);
            walk.Add(24, control1);
            walk.Add(24, control2);
            walk.Add(24, to);
            return 0;
        };
        return FT_Outline_Decompose(&source, &funcs, &walk) == 0;
    }

    // Straight from the loaded outline into the shape's contours, as the
    // outline's conversion makes them.
    bool GetGlyphShape(const MJDTypeFontFile& font, unsigned code, const double matrix[4],
                       int emboldening, MJMultiPolyShape& shape) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        FT_Outline* loaded = LoadOutline(font, code, emboldening);
        if (loaded == nullptr)
            return false;
        FT_Outline& source = *loaded;
        const int before = shape.GetTotalContours();
        // Nothing of a failed walk stays.
        auto undo = [&]
        {
            while (shape.GetTotalContours() > before)
                shape.RemoveContour(shape.GetTotalContours() - 1);
        };
        ShapeWalk walk(shape, matrix, m_run);
        Walked walked = WalkQuadratic(source, walk);
        if (walked == Walked::NotQuadratic)
        {
            // From the start, the contour the walk stopped in dropped.
            undo();
            walk.open = false;
            walk.contours = 0;
            walked = WalkWithFreeType(source, walk) ? Walked::Done : Walked::Refused;
        }
        walk.Close();
        if (walked == Walked::Done && walk.contours > 0)
            return true;
        undo();
        return false;
    }

    bool IsGlyphDamaged(const MJDTypeFontFile& font, unsigned code) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        FT_Face face = GetFace(font);
        const FT_UInt index = face ? CharIndex(face, code) : 0;
        if (index == 0)
            return false;
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) !=
            0)
            return true;
        // A bitmap glyph is no damage; an outline that cannot be walked is.
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return false;
        Outline outline;
        const double identity[4] = {1.0, 0.0, 0.0, 1.0};
        Walk walk{outline, identity};
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector*, void*) { return 0; };
        funcs.line_to = [](const FT_Vector*, void*) { return 0; };
        funcs.conic_to = [](const FT_Vector*, const FT_Vector*, void*) { return 0; };
        funcs.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector*, void*)
        { return 0; };
        return FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk) != 0;
    }

private:
    // Commands and points, y turned downwards and mapped by the matrix.
    struct Walk
    {
        Outline& outline;
        const double* m;
        // One point and its command.
        void Add(std::uint8_t command, const FT_Vector* p)
        {
            outline.commands.push_back(command);
            const double x = static_cast<double>(p->x);
            const double y = -static_cast<double>(p->y);
            outline.x.push_back(m[0] * x + m[1] * y);
            outline.y.push_back(m[2] * x + m[3] * y);
        }
    };

    static MJPoint2D Truncated(const MJPoint2D& p)
    {
        return MJPoint2D(std::trunc(p.x), std::trunc(p.y));
    }

    // The shape's contours as the walk goes, as the outline's conversion
    // makes them: each contour's points gather in the kit's run and join
    // the shape in one piece when the contour closes.
    struct ShapeWalk
    {
        ShapeWalk(MJMultiPolyShape& to, const double* matrix,
                  std::vector<MJMultiPolyShape::Point>& run)
            : shape(to), m(matrix), points(run)
        {
        }

        MJMultiPolyShape& shape;
        const double* m;
        std::vector<MJMultiPolyShape::Point>& points;
        int contours = 0;
        bool open = false;
        MJPoint2D start, current;

        // y turned downwards and mapped by the matrix; the sum with 0.0 is
        // the origin the conversion adds.
        MJPoint2D Map(const FT_Vector* p) const
        {
            const double x = static_cast<double>(p->x);
            const double y = -static_cast<double>(p->y);
            return MJPoint2D(0.0 + (m[0] * x + m[1] * y), (m[2] * x + m[3] * y) - 0.0);
        }
        void Add(int type, const MJPoint2D& p) { points.emplace_back(type, p); }
        void Move(const FT_Vector* to)
        {
            Close();
            ++contours;
            open = true;
            points.clear();
            start = current = Map(to);
        }
        void Line(const FT_Vector* to)
        {
            Add(MJMultiPolyShape::PointLine, current);
            current = Map(to);
        }
        void Conic(const FT_Vector* control, const FT_Vector* to)
        {
            Add(MJMultiPolyShape::PointQuadratic, current);
            Add(MJMultiPolyShape::PointQuadraticControl, Truncated(Map(control)));
            current = Map(to);
        }
        void Cubic(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to)
        {
            Add(MJMultiPolyShape::PointCubic, current);
            Add(MJMultiPolyShape::PointCubicControl1, Truncated(Map(control1)));
            Add(MJMultiPolyShape::PointCubicControl2, Truncated(Map(control2)));
            current = Map(to);
        }
        void Close()
        {
            if (!open)
                return;
            open = false;
            if (current != start)
                Add(MJMultiPolyShape::PointLine, current);
            auto contour = std::make_unique<MJMultiPolyShape::Contour>(
                points.data(), points.data() + points.size());
            shape.InsertContour(contour, shape.GetTotalContours());
        }
    };

    // FreeType's own walk, a call for each segment.
    static bool WalkWithFreeType(FT_Outline& source, ShapeWalk& walk)
    {
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* user)
        {
            static_cast<ShapeWalk*>(user)->Move(to);
            return 0;
        };
        funcs.line_to = [](const FT_Vector* to, void* user)
        {
            static_cast<ShapeWalk*>(user)->Line(to);
            return 0;
        };
        funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user)
        {
            static_cast<ShapeWalk*>(user)->Conic(control, to);
            return 0;
        };
        funcs.cubic_to = [](const FT_Vector* control1, const FT_Vector* control2,
                            const FT_Vector* to, void* user)
        {
            static_cast<ShapeWalk*>(user)->Cubic(control1, control2, to);
            return 0;
        };
        return FT_Outline_Decompose(&source, &funcs, &walk) == 0;
    }

    enum class Walked
    {
        Done,
        Refused,
        NotQuadratic,
    };

    // The same walk for an outline of lines and quadratics only, in one
    // loop: most glyphs are such, and a call for each segment costs as
    // much as the segment. Each contour starts at its first on-curve point
    // (the last point when the first is off the curve, or halfway between
    // the two when both are); two off-curve points in a row have an
    // on-curve point halfway between them, rounded towards zero as FreeType
    // does; the contour closes with a line to its start unless a curve
    // ends there. Refused where FreeType would refuse the outline; a cubic
    // control point stops the walk for FreeType's own.
    static Walked WalkQuadratic(const FT_Outline& source, ShapeWalk& walk)
    {
        auto tag = [&](int k) { return FT_CURVE_TAG(source.tags[k]); };
        int last = -1;
        for (int n = 0; n < source.n_contours; ++n)
        {
            const int first = last + 1;
            last = source.contours[n];
            if (last < first || last >= source.n_points)
                return Walked::Refused;
            const FT_Vector* points = source.points;
            FT_Vector start = points[first];
            int k = first;
            int limit = last;
            if (tag(first) != FT_CURVE_TAG_ON)
            {
                if (tag(first) != FT_CURVE_TAG_CONIC)
                    return Walked::NotQuadratic;
                if (tag(last) == FT_CURVE_TAG_ON)
                {
                    start = points[last];
                    --limit;
                }
                else
                {
                    start.x = (start.x + points[last].x) / 2;
                    start.y = (start.y + points[last].y) / 2;
                }
                --k;
            }
            walk.Move(&start);
            bool closed = false;
            while (k < limit && !closed)
            {
                ++k;
                if (tag(k) == FT_CURVE_TAG_ON)
                {
                    walk.Line(&points[k]);
                    continue;
                }
                if (tag(k) != FT_CURVE_TAG_CONIC)
                    return Walked::NotQuadratic;
                FT_Vector control = points[k];
                for (;;)
                {
                    if (k >= limit)
                    {
                        walk.Conic(&control, &start);
                        closed = true;
                        break;
                    }
                    ++k;
                    if (tag(k) == FT_CURVE_TAG_ON)
                    {
                        walk.Conic(&control, &points[k]);
                        break;
                    }
                    if (tag(k) != FT_CURVE_TAG_CONIC)
                        return Walked::NotQuadratic;
                    const FT_Vector middle{(control.x + points[k].x) / 2,
                                           (control.y + points[k].y) / 2};
                    walk.Conic(&control, &middle);
                    control = points[k];
                }
            }
            if (!closed)
                walk.Line(&start);
        }
        return Walked::Done;
    }

    // 8-bit codes are Windows-1252; codes above are the font's own (a
    // symbol font's 0xF000 and up).
    static FT_UInt CharIndex(FT_Face face, unsigned code)
    {
        if (code < 256)
            code = MJOSText::Windows1252ToUnicode(static_cast<unsigned char>(code));
        return FT_Get_Char_Index(face, code);
    }

    FT_Face GetFace(const MJDTypeFontFile& font)
    {
        if (!m_library)
            return nullptr;
        // Glyphs mostly come one font at a time.
        if (m_lastFace != m_faces.end() && m_lastFace->first.second == font.m_faceIndex &&
            m_lastFace->first.first == static_cast<const char*>(font.m_path))
            return m_lastFace->second;
        m_lastFace = FindFace(font);
        return m_lastFace->second;
    }

    using Faces = std::map<std::pair<std::string, int>, FT_Face>;

    Faces::iterator FindFace(const MJDTypeFontFile& font)
    {
        const auto key =
            std::make_pair(std::string(static_cast<const char*>(font.m_path)), font.m_faceIndex);
        auto found = m_faces.find(key);
        if (found != m_faces.end())
            return found;
        FT_Face face = nullptr;
        if (FT_New_Face(m_library, key.first.c_str(), key.second, &face) != 0)
            face = nullptr;
        else
        {
            if (!face->charmap)
                FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
            // A Type 1 font's kerning is in the metrics file beside it.
            if (font.m_type == 2)
            {
                std::string metrics = key.first;
                metrics.replace(metrics.size() - 4, 4, ".afm");
                FT_Attach_File(face, metrics.c_str());
            }
        }
        return m_faces.emplace(key, face).first;
    }

    std::mutex m_lock;
    FT_Library m_library = nullptr;
    // A contour's points as a glyph's walk gathers them, kept from glyph to
    // glyph: a text asks for many.
    std::vector<MJMultiPolyShape::Point> m_run;
    Faces m_faces;
    Faces::iterator m_lastFace = m_faces.end();
};

} // namespace

MJDTypeFontKit& MJDTypeFontKit::GetFreeType()
{
    // Never destroyed: fonts may be read by threads that end after exit.
    static MJDTypeFreeTypeKit* kit = new MJDTypeFreeTypeKit;
    return *kit;
}

std::unique_ptr<MJDTypeFontKit> MJDTypeCreateFreeTypeKit()
{
    return std::make_unique<MJDTypeFreeTypeKit>();
}
