#pragma once
// The pictures of the framework's standard commands, registered as bitmap
// resources of a module: strips of 16 x 15 images on magenta (transparent),
// one image per command, drawn in the fixed button colours (black, dark and
// light grey, white) where they should follow the system colours.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/draw/MJBitmap.h"
#include "platform/os/MJOSModule.h"

// New, Open, Close, Save, ... About: bitmap indices 0 to 21.
constexpr unsigned MJUIBitmapFileEditHelp = 7000;
// The arrange commands (align, centre, same size, space, stack, layer, reset,
// random): bitmap indices 100 to 140.
constexpr unsigned MJUIBitmapArrange = 7001;
constexpr int MJUICommandBitmapWidth = 16;
constexpr int MJUICommandBitmapHeight = 15;

// One picture as rows of colour letters: '.' transparent (magenta), k black,
// g dark grey, s light grey, w white, n navy, b blue, c cyan, R red,
// y yellow, o olive, G green.
struct MJUICommandPicture
{
    std::array<std::string_view, MJUICommandBitmapHeight> rows;
};

// Every row as wide as a picture and of known letters only.
constexpr bool MJUIIsWellFormedPictures(const MJUICommandPicture* pictures, std::size_t count)
{
    constexpr std::string_view known = ".kgswnbcRyoG";
    for (std::size_t i = 0; i < count; ++i)
        for (std::string_view row : pictures[i].rows)
        {
            if (row.size() != MJUICommandBitmapWidth)
                return false;
            for (char c : row)
                if (known.find(c) == std::string_view::npos)
                    return false;
        }
    return true;
}

// The pictures side by side, as one strip.
MJBitmap MJUICommandStrip(const MJUICommandPicture* pictures, std::size_t count);

// Registers both strips for the module (again: replaces them).
void MJUIAddCommandBitmaps(const MJOSModule& module);
