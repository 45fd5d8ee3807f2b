/*
 * Keeps a gradient as two parallel arrays, colours and ratios, of which the first m_count entries
 * are in use. Stops are addressed by their place in the arrays, not by position, and an index not
 * in use is refused or reads as 0. Working out a colour between stops is left to
 * MJRatioGraduatedFill.
 */
#include "controls/MJColourGradient.h"

#include <algorithm>

#include "controls/MJRatioGraduatedFill.h"

MJColourGradient::MJColourGradient()
{
    AddStop(0xFF0000FFu, 0);
    AddStop(0xFF00FF00u, 255);
}

bool MJColourGradient::Set(int count, const std::uint32_t* colours, const std::uint8_t* ratios)
{
    // The checks come before the first write, so a refused call changes nothing. A count of 0 may
    // come with null pointers and empties the gradient.
    if (count < 0 || count > MaxStops || (count > 0 && (colours == nullptr || ratios == nullptr)))
        return false;
    m_count = count;
    std::copy_n(colours, count, m_colours.begin());
    std::copy_n(ratios, count, m_ratios.begin());
    return true;
}

bool MJColourGradient::AddStop(std::uint32_t colour, int ratio)
{
    if (m_count >= MaxStops)
        return false;
    m_colours[static_cast<std::size_t>(m_count)] = colour;
    // Clamped before the cast: 300 becomes 255, where the cast alone would give 44.
    m_ratios[static_cast<std::size_t>(m_count)] =
        static_cast<std::uint8_t>(std::clamp(ratio, 0, 255));
    ++m_count;
    return true;
}

bool MJColourGradient::RemoveStop(int index)
{
    if (index < 0 || index >= m_count)
        return false;
    // Closes the gap: with 4 stops, removing index 1 copies 2 and 3 to 1 and 2, so later stops
    // change index.
    std::copy(m_colours.begin() + index + 1, m_colours.begin() + m_count,
              m_colours.begin() + index);
    std::copy(m_ratios.begin() + index + 1, m_ratios.begin() + m_count, m_ratios.begin() + index);
    --m_count;
    return true;
}

bool MJColourGradient::SetStop(int index, std::uint32_t colour, int ratio)
{
    if (index < 0 || index >= m_count)
        return false;
    m_colours[static_cast<std::size_t>(index)] = colour;
    m_ratios[static_cast<std::size_t>(index)] =
        static_cast<std::uint8_t>(std::clamp(ratio, 0, 255));
    return true;
}

std::uint32_t MJColourGradient::GetColour(int index) const
{
    return index >= 0 && index < m_count ? m_colours[static_cast<std::size_t>(index)] : 0;
}

int MJColourGradient::GetRatio(int index) const
{
    return index >= 0 && index < m_count ? m_ratios[static_cast<std::size_t>(index)] : 0;
}

std::uint32_t MJColourGradient::GetColourAtRatio(int ratio) const
{
    int ratios[MaxStops];
    std::copy_n(m_ratios.begin(), m_count, ratios);
    return MJRatioGraduatedFill::GetColourAt(m_colours.data(), ratios, m_count,
                                             std::clamp(ratio, 0, 255));
}

bool MJColourGradient::operator==(const MJColourGradient& other) const
{
    // Entries beyond m_count are left over from earlier stops and are not compared.
    return m_count == other.m_count &&
           std::equal(m_colours.begin(), m_colours.begin() + m_count, other.m_colours.begin()) &&
           std::equal(m_ratios.begin(), m_ratios.begin() + m_count, other.m_ratios.begin());
}
