#pragma once
// The font files a font engine knows: face name, style and file of each, the
// style matching that picks one for a requested face, weight and slant
// (making emboldened or slanted stand-ins where a face lacks the style), and
// each font's metrics, advances, kerning and glyph outlines in font units.
//
// Records are counted, so that whatever took a font keeps it after the list
// (or the engine that made it) is gone. A record handed out is loaded: its
// metrics and advances are filled and never change; its kerning table is
// built on first use, under a lock.
#include "MJUTIL/MJString.h"
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace MJGeometry
{
class MJMultiPolyShape;
}

struct MJDTypeFontFile;

// What the list asks of the font files themselves.
class MJDTypeFontKit
{
public:
    struct Info
    {
        MJString name; // "full|face|style"
        int unitsPerEmX = 0;
        int unitsPerEmY = 0;
        int box[4] = {0, 0, 0, 0}; // xmin, ymin, xmax, ymax
        bool symbol = false;
        bool hasAdvances = false;
        std::uint16_t advances[256] = {};
    };
    // An outline in font units, y upwards: commands 16 move, 20 line, 25
    // quadratic (two points), 24 cubic (three points), one point each.
    struct Outline
    {
        std::vector<std::uint8_t> commands;
        std::vector<double> x;
        std::vector<double> y;
        double originX = 0.0;
        double originY = 0.0;
    };

    virtual ~MJDTypeFontKit() = default;
    // The name of the font in the file, read without loading it.
    virtual bool ReadName(int type, const MJString& path, int faceIndex, MJString& name) = 0;
    // Loads the file; false when it cannot be read.
    virtual bool LoadFont(const MJDTypeFontFile& font, Info& info) = 0;
    // The glyph's box (xmin, ymin, xmax, ymax) and advance; false when the
    // font has no glyph for the code.
    virtual bool GetGlyphRecord(const MJDTypeFontFile& font, unsigned code, int box[4],
                                int& advance) = 0;
    virtual int GetKerning(const MJDTypeFontFile& font, unsigned first, unsigned second) = 0;
    // The glyph's outline under the 2x2 matrix (font units in, outline units
    // out), grown by the emboldening when it is not 0; false without one.
    virtual bool GetGlyphOutline(const MJDTypeFontFile& font, unsigned code, const double matrix[4],
                                 int emboldening, Outline& outline) = 0;
    // The same outline as contours added to the shape, y downwards, curves'
    // control points cut to whole units, each contour closed by a line to its
    // start where it ends elsewhere; false, leaving the shape as it was,
    // without an outline or for one without contours. A kit may build the
    // shape directly; this one converts the outline above.
    virtual bool GetGlyphShape(const MJDTypeFontFile& font, unsigned code, const double matrix[4],
                               int emboldening, MJGeometry::MJMultiPolyShape& shape);
    // Whether the font maps the code to a glyph whose data cannot be read (a
    // damaged file: its names and character map read, its outlines do not).
    virtual bool IsGlyphDamaged(const MJDTypeFontFile& font, unsigned code) { return false; }

    // FreeType's reading of the files, one for the process, locked.
    static MJDTypeFontKit& GetFreeType();
};

struct MJDTypeKerningPair
{
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::int16_t value = 0;
};

struct MJDTypeFontFile
{
    MJDTypeFontFile() = default;
    // A record listed as it is: weight and slant follow the two flags.
    MJDTypeFontFile(const MJString& faceName, bool bold, bool italic, const MJString& path,
                    int faceIndex)
        : m_faceName(faceName), m_bold(bold), m_italic(italic), m_path(path),
          m_faceIndex(faceIndex), m_weight(bold ? 7 : 4), m_slant(italic ? 1 : 0)
    {
    }

    MJString m_faceName;
    // Weight 6 or more; slanted (italic or oblique).
    bool m_bold = false;
    bool m_italic = false;
    MJString m_path;
    int m_faceIndex = 0;

    MJString m_fullName;
    // By the file's extension: ".dtf" 0, ".pfb" 2, ".ttf" and ".otf" 3, else -1.
    int m_type = 3;
    // 1 to 9, 4 regular; 0 upright, 1 italic, 2 oblique.
    int m_weight = 4;
    int m_slant = 0;
    // The file record a stand-in style was made from; none for a file's own.
    std::shared_ptr<const MJDTypeFontFile> m_base;

    // Filled when the record is loaded.
    MJDTypeFontKit* m_kit = nullptr;
    int m_unitsPerEmX = 1000;
    int m_unitsPerEmY = 1000;
    int m_box[4] = {0, 0, 0, 0};
    bool m_symbol = false;
    bool m_hasAdvances = false;
    std::uint16_t m_advances[256] = {};

    static int GetTypeFromPath(const MJString& path);
    // Splits "full|face|style" into the names, weight and slant.
    void ParseFontName(const MJString& name);

    bool IsDerived() const { return m_base != nullptr; }
    // The code the kit is asked for: a symbol font's bytes are 0xF000 + byte.
    unsigned GetKitCode(unsigned code) const;
    // Font units.
    int GetGlyphAdvance(unsigned code) const;
    // Fills (xmin, ymin, xmax, ymax) and answers the advance.
    int GetGlyphBounds(unsigned code, int box[4]) const;
    int GetKerning(unsigned first, unsigned second) const;
    int GetTotalKerningPairs() const;
    // The pair's codes and value (font units); 0 for an index out of range.
    int GetKerningPair(int index, int& first, int& second) const;
    // The stand-in style applied to a typeface's 2x2 matrix (a, b, c, d):
    // a slant for italic, an emboldening for bold, when the base lacks them.
    void ApplyEmulation(double matrix[4], int& emboldening) const;
    // The glyph's outline at size points (em = size × 1.333333 units), y
    // growing downwards, with the record's stand-in style; false without one.
    bool GetGlyphOutline(unsigned code, MJGeometry::MJMultiPolyShape& shape, double size) const;
    // Whether the glyph of the code is in the file but cannot be read.
    bool IsGlyphDamaged(unsigned code) const;
    // Whether the file maps the code to a glyph.
    bool HasGlyph(unsigned code) const;

    // Built on first use.
    struct Kerning
    {
        std::once_flag built;
        std::vector<MJDTypeKerningPair> pairs;
    };
    std::shared_ptr<Kerning> m_kerning = std::make_shared<Kerning>();
    // The glyph records of the 8-bit codes, read together on first use:
    // text is measured glyph by glyph.
    struct GlyphRecords
    {
        std::once_flag built;
        bool found[256] = {};
        int boxes[256][4] = {};
        int advances[256] = {};
    };
    std::shared_ptr<GlyphRecords> m_glyphs = std::make_shared<GlyphRecords>();
};

using MJDTypeFontFilePtr = std::shared_ptr<const MJDTypeFontFile>;

class MJDTypeFontList
{
public:
    // The kit the records are read and loaded with; a list without one takes
    // its records as given (unloaded, 1000 units to the em).
    void SetKit(MJDTypeFontKit* kit) { m_kit = kit; }
    MJDTypeFontKit* GetKit() const { return m_kit; }

    // Every scalable font the system's font configuration lists (the
    // program's own fonts, the system's and the user's font folders), read
    // with FreeType.
    void Scan();
    // Lists the file when its extension is one of the font types and its
    // name can be read; true when it is listed (also when it already was).
    bool AddFontFile(const MJString& path, int faceIndex = 0);
    // A record given whole; its weight and slant follow its bold and italic
    // flags when it names none.
    void AddFont(const MJDTypeFontFile& font);
    int GetTotalFonts() const { return static_cast<int>(m_fonts.size()); }
    MJDTypeFontFilePtr GetFontAt(int index) const { return m_fonts[index]; }
    MJDTypeFontFilePtr FindFile(const MJString& path) const;

    // The face of that name (case ignored; the names of the common Windows
    // faces stand for the metric-compatible faces installed in their place),
    // loaded: its record of the requested style, else a stand-in made from
    // its nearest style. A file that does not load is passed over for the
    // next. None when no file of the face loads.
    MJDTypeFontFilePtr FindFont(const MJString& faceName, bool bold, bool italic);
    // The first font that loads, in the style when one is listed: what text
    // is shown in when neither its face nor the fallback face is there.
    MJDTypeFontFilePtr FindAnyFont(bool bold, bool italic);

    // Whether the candidate suits the request better than the best so far.
    static bool IsBetterMatch(const MJDTypeFontFile& best, const MJDTypeFontFile& candidate,
                              bool bold, bool italic);

private:
    bool Load(int index);
    MJDTypeFontFilePtr FindFace(const MJString& faceName, bool bold, bool italic);

    MJDTypeFontKit* m_kit = nullptr;
    std::vector<MJDTypeFontFilePtr> m_fonts;
};
