#include "basic-actions/ZANBasicActionsModule.h"

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"

#include <string>
#include <utility>

namespace
{
constexpr int IconSize = 16;

// Our own pictures: a framed square per action type, with the type's number
// of dots inside so that neighbours differ.
MJBitmap IconStrip()
{
    MJBitmap strip(IconSize * ZANBasicActionsIconCount, IconSize);
    strip.Fill(MJRGB(255, 0, 255));
    for (int index = 0; index < ZANBasicActionsIconCount; ++index)
    {
        const int left = index * IconSize;
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x)
            {
                const bool edge = y == 2 || y == 13 || x == 2 || x == 13;
                strip.SetPixel(left + x, y, edge ? MJRGB(0, 0, 128) : MJRGB(255, 255, 192));
            }
        for (int dot = 0; dot <= index; ++dot)
            strip.SetPixel(left + 4 + dot, 8, MJRGB(0, 0, 128));
    }
    return strip;
}

// The options page's picture: a sheet with lines of text.
MJBitmap ScriptPageIcon()
{
    MJBitmap icon(IconSize, IconSize);
    icon.Fill(MJRGB(255, 0, 255));
    for (int y = 1; y < 15; ++y)
        for (int x = 3; x < 13; ++x)
        {
            const bool edge = y == 1 || y == 14 || x == 3 || x == 12;
            const bool line = y % 3 == 1 && x > 4 && x < 11 - (y % 2);
            icon.SetPixel(x, y, edge || line ? MJRGB(0, 0, 128) : MJRGB(255, 255, 255));
        }
    return icon;
}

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
    static MJOSModule module("ZANBasicActions");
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
