/*
 * Builds the plug-in's resource module from pictures written as text. Each icon is a list of 16
 * strings whose characters a colour table turns into pixels; the tiles are joined into one strip
 * at 16 pixels and one at 32, and the cursors are made from similar rows plus a hot spot. The work
 * is done once, on the first call of ZANGetBasicObjectsModule, and later calls return the same
 * filled module. The tables are themselves static objects with run-time initialisers, so that
 * first call has to come after they are built.
 */
#include "basic-objects/objects/ZANBasicObjectsModule.h"

#include <map>
#include <string_view>
#include <vector>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"

namespace
{
using Rows = std::vector<std::string_view>;

// Our own pictures of the seven types, 16 by 16, in the order of their icon
// indices. '.' is the strip's transparent magenta.
const Rows ms_icons[ZANBasicObjectsIconCount] = {
    // 0 Text: a serif T
    {"................", "................", ".kkkkkkkkkkkkk..", ".kk....kk....kk.",
     ".k.....kk.....k.", ".......kk.......", ".......kk.......", ".......kk.......",
     ".......kk.......", ".......kk.......", ".......kk.......", ".......kk.......",
     ".......kk.......", ".....kkkkkk.....", "................", "................"},
    // 1 Image: a framed landscape with a sun
    {"................", "kkkkkkkkkkkkkkkk", "kccccccccccccyyk", "kcccccccccccyyyk",
     "kccccccccccccyyk", "kcccccccGcccccck", "kccccccGGGccccck", "kcccccGGGGGccGck",
     "kccGcGGGGGGGGGGk", "kcGGGGGGGGGGGGGk", "kGGGGGGGGGGGGGGk", "kGGGGGGGGGGGGGGk",
     "kkkkkkkkkkkkkkkk", "................", "................", "................"},
    // 2 Graduated Fill: a box shading from red to blue
    {"................", "kkkkkkkkkkkkkkkk", "kRRRRrrrmmmbbbBk", "kRRRRrrrmmmbbbBk",
     "kRRRRrrrmmmbbbBk", "kRRRRrrrmmmbbbBk", "kRRRRrrrmmmbbbBk", "kRRRRrrrmmmbbbBk",
     "kRRRRrrrmmmbbbBk", "kRRRRrrrmmmbbbBk", "kRRRRrrrmmmbbbBk", "kRRRRrrrmmmbbbBk",
     "kkkkkkkkkkkkkkkk", "................", "................", "................"},
    // 3 Shape: a filled ellipse with a rim
    {"................", "................", ".....kkkkkk.....", "...kkyyyyyykk...",
     "..kyyyyyyyyyyk..", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.", "kyyyyyyyyyyyyyyk",
     "kyyyyyyyyyyyyyyk", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.", "..kyyyyyyyyyyk..",
     "...kkyyyyyykk...", ".....kkkkkk.....", "................", "................"},
    // 4 Sprite: a strip of film
    {"................", "kkkkkkkkkkkkkkkk", "kwkwkwkwkwkwkwkk", "kkkkkkkkkkkkkkkk",
     "kssskkssskkssskk", "kssskkssskkssskk", "kssskkssskkssskk", "kssskkssskkssskk",
     "kssskkssskkssskk", "kkkkkkkkkkkkkkkk", "kwkwkwkwkwkwkwkk", "kkkkkkkkkkkkkkkk",
     "................", "................", "................", "................"},
    // 5 Edit Text: a field with a text cursor
    {"................", "................", "kkkkkkkkkkkkkkkk", "kwwwwwwwwwwwwwwk",
     "kwwkkwwwwwwwwwwk", "kwwwkwwwwwwwwwwk", "kwwwkwwwwwwwwwwk", "kwwwkwwwwwwwwwwk",
     "kwwwkwwwwwwwwwwk", "kwwwkwwwwwwwwwwk", "kwwkkwwwwwwwwwwk", "kwwwwwwwwwwwwwwk",
     "kkkkkkkkkkkkkkkk", "................", "................", "................"},
    // 6 Button: a raised rounded button
    {"................", "................", "................", "..wwwwwwwwwwww..",
     ".wsssssssssssssg", ".wsssssssssssssg", ".wsssskkkkssssgg", ".wsssssssssssssg",
     ".wsssssssssssssg", ".wsssssssssssssg", ".ggggggggggggggg", "..gggggggggggg..",
     "................", "................", "................", "................"},
};

// Case matters here: 'g' is grey but 'G' is green, and 'r', 'm' and 'b' are the steps between pure
// red 'R' and pure blue 'B'. Every character used in ms_icons has an entry; a new one in a picture
// needs its colour added here.
const std::map<char, MJColour> ms_colours = {
    {'.', MJRGB(255, 0, 255)},   {'k', MJRGB(0, 0, 0)},       {'w', MJRGB(255, 255, 255)},
    {'s', MJRGB(192, 192, 192)}, {'g', MJRGB(128, 128, 128)}, {'c', MJRGB(128, 200, 255)},
    {'y', MJRGB(255, 220, 0)},   {'G', MJRGB(0, 160, 0)},     {'R', MJRGB(255, 0, 0)},
    {'r', MJRGB(192, 0, 64)},    {'m', MJRGB(128, 0, 128)},   {'b', MJRGB(64, 0, 192)},
    {'B', MJRGB(0, 0, 255)},
};

// The strip of tiles of the given size: each 16-pixel picture drawn at that
// scale (the large icons are the small ones doubled).
MJBitmap IconStrip(int size)
{
    // Strip pixels per picture pixel: 1 for size 16, 2 for size 32. The size must be a multiple of
    // 16: below 16 the scale would be 0 and the divisions below would fail, and 24 would read past
    // the picture's last column.
    const int scale = size / 16;
    MJBitmap strip(size * ZANBasicObjectsIconCount, size);
    for (int index = 0; index < ZANBasicObjectsIconCount; ++index)
    {
        const MJBitmap tile = MJBitmapFromRows(ms_icons[index], ms_colours);
        // Walks the target pixels and looks back into the picture, so no strip pixel is left
        // unset. For index 3 at size 32, x = 5 and y = 10 write strip pixel (101, 10) from picture
        // pixel (2, 5).
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                strip.SetPixel(index * size + x, y, tile.GetPixel(x / scale, y / scale));
    }
    return strip;
}

// The plug-in's cursors, one record each: the picture in MJCursorFromRows'
// characters and its hot spot.
struct CursorRecord
{
    unsigned id;
    Rows rows;
    // Column, then row, counted from the top left: (7, 6) in the first record is the middle of the
    // cross, in the gap between its arms.
    MJDrawPoint hotSpot;
};

// The two text cursors share one arrow with its tip at (0, 0), so changing between them during a
// drag does not move the point that is aimed at.
const CursorRecord ms_cursors[] = {
    {ZANBasicObjectsCursorCreate,
     {
         "       #       ",
         "       #       ",
         "       #       ",
         "       #       ",
         "       #       ",
         "               ",
         "#####     #####",
         "               ",
         "       #       ",
         "       #  #####",
         "       #  #...#",
         "       #  #...#",
         "       #  #...#",
         "          #####",
     },
     MJDrawPoint(7, 6)},
    {ZANBasicObjectsCursorTextMove,
     {
         "#          ",
         "##         ",
         "#.#        ",
         "#..#       ",
         "#...#      ",
         "#....#     ",
         "#.....#    ",
         "#..####    ",
         "#.#        ",
         "##  #####  ",
         "#   #...#  ",
         "    #...#  ",
         "    #####  ",
     },
     MJDrawPoint(0, 0)},
    {ZANBasicObjectsCursorTextCopy,
     {
         "#          ",
         "##         ",
         "#.#        ",
         "#..#       ",
         "#...#      ",
         "#....#     ",
         "#.....#    ",
         "#..####    ",
         "#.#        ",
         "##  #####  ",
         "#   #.#.#  ",
         "    ##.##  ",
         "    #.#.#  ",
         "    #####  ",
     },
     MJDrawPoint(0, 0)},
};
} // namespace

MJOSModule& ZANGetBasicObjectsModule()
{
    static MJOSModule module("ZANBasicObjects");
    // A static's initialiser runs exactly once, even if several threads make the first call
    // together. The lambda is only a way to run statements there, and the bool exists to carry it.
    // It must follow the module, which it fills.
    static const bool filled = [&]
    {
        MJAddBitmapResource(module, ZANBasicObjectsBitmapIcons, IconStrip(16));
        MJAddBitmapResource(module, ZANBasicObjectsBitmapLargeIcons, IconStrip(32));
        for (const CursorRecord& cursor : ms_cursors)
            MJAddCursorResource(module, cursor.id, MJCursorFromRows(cursor.rows, cursor.hotSpot));
        return true;
    }();
    (void)filled;
    return module;
}
