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

    // Straight from FreeType's walk into the shape's contours, as the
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
        ShapeWalk walk(shape, matrix, source);
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* user)
        {
            static_cast<ShapeWalk*>(user)->Move(to);
            return 0;
        };
        funcs.line_to = [](const FT_Vector* to, void* user)
        {
            ShapeWalk& walk = *static_cast<ShapeWalk*>(user);
            walk.Add(MJMultiPolyShape::PointLine, walk.current);
            walk.current = walk.Map(to);
            return 0;
        };
        funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user)
        {
            ShapeWalk& walk = *static_cast<ShapeWalk*>(user);
            walk.Add(MJMultiPolyShape::PointQuadratic, walk.current);
            walk.Add(MJMultiPolyShape::PointQuadraticControl, Truncated(walk.Map(control)));
            walk.current = walk.Map(to);
            return 0;
        };
        funcs.cubic_to = [](const FT_Vector* control1, const FT_Vector* control2,
                            const FT_Vector* to, void* user)
        {
            ShapeWalk& walk = *static_cast<ShapeWalk*>(user);
            walk.Add(MJMultiPolyShape::PointCubic, walk.current);
            walk.Add(MJMultiPolyShape::PointCubicControl1, Truncated(walk.Map(control1)));
            walk.Add(MJMultiPolyShape::PointCubicControl2, Truncated(walk.Map(control2)));
            walk.current = walk.Map(to);
            return 0;
        };
        const bool walked = FT_Outline_Decompose(&source, &funcs, &walk) == 0;
        walk.Close();
        if (walked && walk.contours > 0)
            return true;
        // Nothing of a failed walk stays.
        while (shape.GetTotalContours() > before)
            shape.RemoveContour(shape.GetTotalContours() - 1);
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
    // makes them, each with room for all its points: one for an on-curve
    // point, two for an off-curve one (a curve's start and control), and the
    // closing line.
    struct ShapeWalk
    {
        ShapeWalk(MJMultiPolyShape& to, const double* matrix, const FT_Outline& from)
            : shape(to), m(matrix), source(from)
        {
        }

        MJMultiPolyShape& shape;
        const double* m;
        const FT_Outline& source;
        int contours = 0;
        std::unique_ptr<MJMultiPolyShape::Contour> points;
        MJPoint2D start, current;

        // y turned downwards and mapped by the matrix; the sum with 0.0 is
        // the origin the conversion adds.
        MJPoint2D Map(const FT_Vector* p) const
        {
            const double x = static_cast<double>(p->x);
            const double y = -static_cast<double>(p->y);
            return MJPoint2D(0.0 + (m[0] * x + m[1] * y), (m[2] * x + m[3] * y) - 0.0);
        }
        void Add(int type, const MJPoint2D& p)
        {
            points->push_back(MJMultiPolyShape::Point(type, p));
        }
        void Move(const FT_Vector* to)
        {
            Close();
            std::size_t room = 1;
            if (contours < source.n_contours)
            {
                const int first = contours == 0 ? 0 : source.contours[contours - 1] + 1;
                for (int k = first; k <= source.contours[contours] && k < source.n_points; ++k)
                    room += FT_CURVE_TAG(source.tags[k]) == FT_CURVE_TAG_ON ? 1 : 2;
            }
            ++contours;
            points = std::make_unique<MJMultiPolyShape::Contour>(room);
            start = current = Map(to);
        }
        void Close()
        {
            if (!points)
                return;
            if (current != start)
                Add(MJMultiPolyShape::PointLine, current);
            shape.InsertContour(points, shape.GetTotalContours());
        }
    };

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
