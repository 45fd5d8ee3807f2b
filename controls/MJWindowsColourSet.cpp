/*
 * Keeps one table of system colours, filled at its first use and overwritten whole by an update.
 */
#include "controls/MJWindowsColourSet.h"

#include <array>

#include "platform/draw/MJSystemTables.h"

namespace
{
std::array<MJColour, MJSysColourCount> ReadColours()
{
    std::array<MJColour, MJSysColourCount> colours{};
    for (int i = 0; i < MJSysColourCount; ++i)
        colours[static_cast<std::size_t>(i)] = MJGetSysColour(i);
    return colours;
}

std::array<MJColour, MJSysColourCount>& Colours()
{
    static std::array<MJColour, MJSysColourCount> colours = ReadColours();
    return colours;
}
} // namespace

void MJWindowsColourSet::UpdateSystemColours()
{
    Colours() = ReadColours();
}

MJColour MJWindowsColourSet::GetColour(int index)
{
    // An index outside the table gives 0, which a caller cannot tell from a colour whose value is
    // 0.
    if (index < 0 || index >= MJSysColourCount)
        return 0;
    return Colours()[static_cast<std::size_t>(index)];
}
