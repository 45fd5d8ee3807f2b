#pragma once
// The object plug-in's font engine: antialiased paths (and, through the font
// list, the fonts) drawn into the program's images by FreeType's rasteriser
// with compositing of our own. One engine per thread, made by the first
// GetThreadEngine on that thread and destroyed on that thread when it ends,
// so nothing an engine made is freed under another thread.
//
// The shape drawing, the glyph outlines and the text objects share this one
// interface under these names: GetFont, GetTypefaceInstance,
// GetColourStyle / SelectColourStyle, SetTargetImage, SetTextDirection,
// DrawText / DrawTextW, DrawPath, RenderPathToAlpha.
//
// Paths are filled even-odd, the rule of the hit test and of the published
// one-sided fills, so that what the stage shows is what is clicked and what
// the movie plays.
#include "MJUTIL/MJRect.h"
#include "MJUTIL/MJString.h"
#include "basic-objects/objects/MJDTypeAlphaImage.h"
#include "basic-objects/objects/MJDTypeFontList.h"
#include "basic-objects/objects/MJDTypePath.h"
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MJImage2;
class MJDTypeEngine;

namespace MJGeometry
{
class MJTransformation2D;
}

// A font at a size and placement: the 2x2 matrix maps font units (y up) to
// target pixels.
struct MJDTypeTypeface
{
    MJDTypeEngine* m_engine = nullptr;
    int m_id = 0;
    MJDTypeFontFilePtr m_font;
    int m_emboldening = 0;
    double m_matrix[4] = {0, 0, 0, 0};
};

struct MJDTypeColourStyle
{
    MJDTypeEngine* m_engine = nullptr;
    int m_id = 0;
    // 0xAARRGGBB.
    std::uint32_t m_colour = 0;
    // 255 - alpha: what the rasteriser composes with.
    int m_transparency = 0;
};

class MJDTypeEngine
{
public:
    MJDTypeEngine();
    ~MJDTypeEngine();
    MJDTypeEngine(const MJDTypeEngine&) = delete;
    MJDTypeEngine& operator=(const MJDTypeEngine&) = delete;

    // Starts the rasteriser; true at once when started. Text keeps up to
    // cacheSize bytes of rendered glyphs (none at 0) to draw them again
    // without rasterising; the pixels are the same either way.
    // Without it every drawing call does nothing and every query gives none.
    bool Initialise(int cacheSize);
    bool IsStarted() const { return m_impl != nullptr; }

    // The installed fonts, listed on first use: an engine that only draws
    // shapes never pays for the listing.
    MJDTypeFontList& GetFontList();
    // The face, else "Times New Roman" in the same style, else none.
    MJDTypeFontFilePtr GetFont(const MJString& faceName, bool bold, bool italic, int flags) const;
    // A face that is always there when any font is: for text whose face and
    // fallback face are both missing.
    MJDTypeFontFilePtr GetAnyFont(bool bold, bool italic);

    // The font at size points (at 96 dots per inch) under the transformation's
    // 2x2 part; one instance per font and matrix, kept for the engine's life.
    // None when the font's file cannot be read.
    MJDTypeTypeface* GetTypefaceInstance(const MJDTypeFontFilePtr& font, double size,
                                         const MJGeometry::MJTransformation2D& t);
    // The direction the returned advances are measured along (radians).
    void SetTextDirection(double angle, int mode);
    // Draws the text with its baseline's start at (x, y) in the selected
    // style, glyph after glyph by their advances (no kerning), and answers
    // the advance in whole pixels. 8-bit text is Windows-1252 (for a symbol
    // font, the codes 0xF000 + byte); characters the font lacks are passed
    // over. With no target it only measures.
    int DrawText(double x, double y, const MJDTypeTypeface* typeface, const char* text, int mode);
    int DrawTextW(double x, double y, const MJDTypeTypeface* typeface, const char16_t* text,
                  int mode);

    // One style per distinct ARGB colour, kept for the engine's life.
    MJDTypeColourStyle* GetColourStyle(std::uint32_t argb);
    void SelectColourStyle(const MJDTypeColourStyle* style);
    int GetTotalColourStyles() const { return static_cast<int>(m_styles.size()); }

    // The image (8, 24 or 32 bits deep; others draw nothing) becomes the
    // target, clipped to the rectangle (the whole image when null). Format -1
    // is chosen from the depth: 8 → 1, 16 → 4, 24 → 0, 32 → 3.
    void SetTargetImage(MJImage2* image, const MJRect* rect, int format);
    // No target: drawing goes nowhere.
    void ClearTarget();
    MJImage2* GetTargetImage() const { return m_targetImage; }
    const MJRect& GetTargetRect() const { return m_targetRect; }
    int GetTargetFormat() const { return m_targetFormat; }

    // Fills the path, moved by (x, y), in the selected style onto the target.
    void DrawPath(const MJDTypePath& path, double x, double y);
    // Renders the path's coverage, moved by (x, y), into a new buffer of the
    // alpha image (no buffer when the path is empty or too large to hold);
    // the target stays as it was.
    void RenderPathToAlpha(MJDTypeAlphaImage& image, const MJDTypePath& path, double x, double y);

    // The largest buffer RenderPathToAlpha makes, in pixels.
    static constexpr std::int64_t MaxAlphaPixels = std::int64_t(1) << 26;

private:
    struct Impl;
    // The compositor and clip of the current target, when there is one to
    // draw on in a visible style.
    bool GetComposer(void* composer, void* clip) const;
    int DrawCodes(double x, double y, const MJDTypeTypeface& typeface, const std::u32string& codes);

    std::unique_ptr<Impl> m_impl;
    MJDTypeFontList m_fonts;
    bool m_fontsListed = false;
    std::vector<std::unique_ptr<MJDTypeColourStyle>> m_styles;
    std::map<int, std::unique_ptr<MJDTypeTypeface>> m_typefaces;
    double m_textCos = 1.0;
    double m_textSin = 0.0;
    const MJDTypeColourStyle* m_selected = nullptr;
    MJImage2* m_targetImage = nullptr;
    MJRect m_targetRect{0, 0, 0, 0};
    int m_targetFormat = -1;
};

// The engines of the threads that have one.
class MJDTypeEngineRegistry
{
public:
    static MJDTypeEngineRegistry& Get();
    // The calling thread's engine, made and started on first use (kept even
    // when it does not start).
    MJDTypeEngine* GetEngine();
    int GetTotalEngines() const;

private:
    friend struct MJDTypeThreadEngine;
    void Add(std::thread::id thread, MJDTypeEngine* engine);
    void Remove(std::thread::id thread);

    mutable std::mutex m_lock;
    std::map<std::thread::id, MJDTypeEngine*> m_engines;
};

MJDTypeEngine* GetThreadEngine();
