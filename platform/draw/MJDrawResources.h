#pragma once
// Bitmaps and cursors compiled into a library, looked up by the library's
// module and an id (the library's string table lives in the module itself).
// A library registers them when it loads: encoded pictures (PNG or BMP bytes
// held in an array), or small pictures written as rows of characters.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/draw/MJBitmap.h"
#include "platform/os/MJOSModule.h"

// A two-colour cursor: where the AND bit is 1 the screen shows through
// (inverted where the XOR bit is 1 too); where it is 0 the XOR bit gives
// white (1) or black (0). Rows are (width + 7) / 8 bytes, bit 7 leftmost.
struct MJCursorResource
{
    int width = 0;
    int height = 0;
    MJDrawPoint hotSpot;
    std::vector<std::uint8_t> andMask;
    std::vector<std::uint8_t> xorMask;
};

// The bytes are copied. Registering an id again replaces it.
void MJAddBitmapResource(const MJOSModule& module, unsigned id, const void* encoded,
                         std::size_t size);
void MJAddBitmapResource(const MJOSModule& module, unsigned id, MJBitmap bitmap);
// A copy of the bitmap; an empty bitmap when the module has none of that id
// or its bytes are not a picture.
MJBitmap MJLoadBitmapResource(const MJOSModule& module, unsigned id);

void MJAddCursorResource(const MJOSModule& module, unsigned id, MJCursorResource cursor);
// False, leaving cursor untouched, when the module has none of that id.
bool MJLoadCursorResource(const MJOSModule& module, unsigned id, MJCursorResource& cursor);

// A picture from rows of characters, each standing for the colour the map
// gives it; characters not in the map are black. Rows may differ in length:
// the widest sets the width and short rows end in black.
MJBitmap MJBitmapFromRows(const std::vector<std::string_view>& rows,
                          const std::map<char, MJColour>& colours);
// A cursor from rows of characters: '#' black, '.' white, '~' inverted, any
// other character transparent.
MJCursorResource MJCursorFromRows(const std::vector<std::string_view>& rows, MJDrawPoint hotSpot);
