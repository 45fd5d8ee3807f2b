#pragma once
// A colour gradient of up to 16 stops, each a colour word (0xAABBGGRR: alpha
// in the top byte) at a position from 0 to 255. Stops are kept in the order
// given; the colour at a position reads them in position order.

#include <array>
#include <cstdint>

class MJColourGradient
{
public:
    static constexpr int MaxStops = 16;

    // Red at 0 to green at 255, opaque: what a new gradient shows.
    MJColourGradient();

    // Takes count stops; false, keeping the gradient as it was, for a count
    // below 0 or above MaxStops (a file or caller asking for more would
    // write past the stops).
    bool Set(int count, const std::uint32_t* colours, const std::uint8_t* ratios);
    // Adds a stop; false when all are in use.
    bool AddStop(std::uint32_t colour, int ratio);
    // False for an index not in use.
    bool RemoveStop(int index);
    bool SetStop(int index, std::uint32_t colour, int ratio);

    int GetCount() const { return m_count; }
    std::uint32_t GetColour(int index) const;
    int GetRatio(int index) const;
    const std::uint32_t* GetColours() const { return m_colours.data(); }
    const std::uint8_t* GetRatios() const { return m_ratios.data(); }

    // The colour at a position (brought into 0..255): each byte interpolated
    // between the stops on either side, the end stops' colours beyond them,
    // 0 (transparent black) with no stop.
    std::uint32_t GetColourAtRatio(int ratio) const;

    bool operator==(const MJColourGradient& other) const;

private:
    int m_count = 0;
    std::array<std::uint32_t, MaxStops> m_colours{};
    std::array<std::uint8_t, MaxStops> m_ratios{};
};
