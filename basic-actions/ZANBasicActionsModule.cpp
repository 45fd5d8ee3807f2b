/*
 * Builds the plug-in's resources in code and keeps them in one module that lives as long as the
 * program. Icons are drawn from character pictures or by arithmetic, texts come from a table, and
 * the first request for the module puts them all in. Property pages add their dialog templates to
 * the same module from their own code, as the Go to Frame page does.
 */
#include "basic-actions/ZANBasicActionsModule.h"

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"
#include "ui/MJUICommandBitmaps.h"

#include <iterator>
#include <string>
#include <utility>

namespace
{
constexpr int IconSize = 16;

// The action types' pictures, by icon index, in the colours of the command
// strips, so that each type tells apart at a glance.
constexpr MJUICommandPicture ms_icons[] = {
    // 0 Go to Frame: a film frame and an arrow
    {{
        "................",
        "kkkkkkkkkk......",
        "kwkkkkkkwk......",
        "kkkkkkkkkk......",
        "kwkcccckwk......",
        "kkkcccckkk...R..",
        "kwkcccckwk....R.",
        "kkkcccckkkRRRRRR",
        "kwkcccckwk....R.",
        "kkkcccckkk...R..",
        "kwkcccckwk......",
        "kkkkkkkkkk......",
        "kwkkkkkkwk......",
        "kkkkkkkkkk......",
        "................",
    }},
    // 1 Play: a green triangle
    {{
        "................",
        "................",
        "....GG..........",
        "....GGG.........",
        "....GGGGG.......",
        "....GGGGGG......",
        "....GGGGGGGG....",
        "....GGGGGGGGG...",
        "....GGGGGGGG....",
        "....GGGGGG......",
        "....GGGGG.......",
        "....GGG.........",
        "....GG..........",
        "................",
        "................",
    }},
    // 2 Stop: a red square
    {{
        "................",
        "................",
        "................",
        "...kkkkkkkkkk...",
        "...kRRRRRRRRk...",
        "...kRRRRRRRRk...",
        "...kRRRRRRRRk...",
        "...kRRRRRRRRk...",
        "...kRRRRRRRRk...",
        "...kRRRRRRRRk...",
        "...kRRRRRRRRk...",
        "...kRRRRRRRRk...",
        "...kkkkkkkkkk...",
        "................",
        "................",
    }},
    // 3 Go to URL: a globe
    {{
        ".......n........",
        "....nnnnnnn.....",
        "...ncncncncn....",
        "..nnnnnnnnnnn...",
        ".nccnccnGcnccn..",
        ".nccGGcnccnccn..",
        ".nccGGcnccnccn..",
        "nnnnnnnnnnnnnnn.",
        ".nccnccncGGccn..",
        ".nccnccncGGccn..",
        ".nccnccnccnccn..",
        "..nnnnnnnnnnn...",
        "...ncncncncn....",
        "....nnnnnnn.....",
        ".......n........",
    }},
    // 4 Play Sound: a loudspeaker with sound waves
    {{
        "................",
        "................",
        ".......k....b...",
        "......gk.....b..",
        ".....ggk.b...b..",
        ".kkkgggk..b..b..",
        ".kgkgggk..b..b..",
        ".kgkgggk..b..b..",
        ".kgkgggk..b..b..",
        ".kkkgggk..b..b..",
        ".....ggk.b...b..",
        "......gk.....b..",
        ".......k....b...",
        "................",
        "................",
    }},
    // 5 Script: a page of code
    {{
        "..kkkkkkkkkkkk..",
        "..kwwwwwwwwwwk..",
        "..kw.bbbbbbbwk..",
        "..kwwkkwwwwwwk..",
        "..kwkwwwbbbbbk..",
        "..kwwkwwwwwwwk..",
        "..kwkwwwbbbwwk..",
        "..kwkwwwwwwwwk..",
        "..kwwkwwbbbbbk..",
        "..kwkwwwwwwwwk..",
        "..kwwkkwbbbbwk..",
        "..kwwwwwwwwwwk..",
        "..kwwbbbbbwwwk..",
        "..kwwwwwwwwwwk..",
        "..kkkkkkkkkkkk..",
    }},
};
// A picture added without raising the count stops the build here. IconStrip sizes its strip by the
// count but copies as many columns as the pictures have, so the two must agree.
static_assert(std::size(ms_icons) == ZANBasicActionsIconCount &&
              MJUIIsWellFormedPictures(ms_icons, ZANBasicActionsIconCount));

// The pictures side by side, each on a 16 by 16 cell (its last row magenta).
MJBitmap IconStrip()
{
    const MJBitmap pictures = MJUICommandStrip(ms_icons, std::size(ms_icons));
    // Six cells of 16 make a strip 96 wide and 16 high.
    MJBitmap strip(IconSize * ZANBasicActionsIconCount, IconSize);
    // The fill comes before the copy because the pictures have only 15 rows: rows 0 to 14 are
    // overwritten and row 15 keeps this colour.
    strip.Fill(MJRGB(255, 0, 255));
    for (int y = 0; y < MJUICommandBitmapHeight; ++y)
        for (int x = 0; x < pictures.GetWidth(); ++x)
            strip.SetPixel(x, y, pictures.GetPixel(x, y));
    return strip;
}

// The options page's picture: a sheet with lines of text.
MJBitmap ScriptPageIcon()
{
    MJBitmap icon(IconSize, IconSize);
    icon.Fill(MJRGB(255, 0, 255));
    // The sheet covers x 3 to 12 and y 1 to 14; the pixels around it keep the magenta of the fill.
    for (int y = 1; y < 15; ++y)
        for (int x = 3; x < 13; ++x)
        {
            const bool edge = y == 1 || y == 14 || x == 3 || x == 12;
            // Lines fall on y 4, 7, 10 and 13, as y 1 is edge already. An even row runs from x 5
            // to 10 and an odd one from x 5 to 9, which gives the text a ragged right side.
            const bool line = y % 3 == 1 && x > 4 && x < 11 - (y % 2);
            icon.SetPixel(x, y, edge || line ? MJRGB(0, 0, 128) : MJRGB(255, 255, 255));
        }
    return icon;
}

// Ids 106 to 111 are used by number in the Go to Frame page's type list, so renumbering them here
// must be matched there. Text 105 is a format that takes one string.
const std::pair<unsigned, const char*> ms_strings[] = {
    {100, "<Named Frame>"},
    {101, "The link appears in a new browser window."},
    {102, "The link replaces the page in browser window the movie appears in."},
    {103, "The link replaces all the frames in browser window the movie appears in. Same as "
          "_self when there are no frames."},
    {104, "The link replaces the parent <frameset> in browser window the movie appears in. "
          "Same as _self when there is no parent frameset."},
    {105, "The link appears in the browser window called '%s'. The name must be setup in the "
          "HTML code."},
    {106, "Next Frame"},
    {107, "Previous Frame"},
    {108, "Next Scene"},
    {109, "Previous Scene"},
    {110, "Frame By Index"},
    {111, "Frame By Label"},
    {ZANBasicActionsStringScriptOK, "Script is OK"},
    {ZANBasicActionsStringScriptErrors, "Script contains errors"},
    {ZANBasicActionsStringScriptPage, "Script"},
};
} // namespace

MJOSModule& ZANGetBasicActionsModule()
{
    // Made on the first call, whoever makes it, so callers need not care about the order in which
    // static objects of other sources are set up.
    static MJOSModule module("ZANBasicActions");
    // The initialiser of this second static runs once, which keeps later calls from adding the
    // resources again. Nothing called inside it may ask for the module through
    // ZANGetBasicActionsModule, since entering a static's initialisation again from within is
    // undefined; the drawing functions therefore work without the module.
    static const bool filled = [&]
    {
        MJAddBitmapResource(module, ZANBasicActionsBitmapIcons, IconStrip());
        MJAddBitmapResource(module, ZANBasicActionsBitmapScriptPage, ScriptPageIcon());
        for (const auto& [id, text] : ms_strings)
            module.SetString(id, text);
        return true;
    }();
    (void)filled;
    return module;
}

MJString ZANLoadBasicActionsString(unsigned id)
{
    std::string text;
    ZANGetBasicActionsModule().GetString(id, text);
    return MJString(text.c_str());
}
