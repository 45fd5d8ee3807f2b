#pragma once
// What the morphs keep for their numbered source points from frame to
// frame (see MorphEffect::NumberCornerPoints).
//
// MorphPointTerms: the part of a point's motion that comes from its source
// alone (its place about an axis, its phase along a wave), worked out once
// and not at every frame. The terms belong to the sources and to a key of
// the doubles they were worked out from (an axis, a centre, a length); Keep
// works them out again as soon as either differs, bit for bit, so that a
// changed setting, object or grid never meets terms of another. Points of
// equal phases share one turn in a frame: each distinct phase is numbered
// once, and its sine and cosine are worked out once per frame for all its
// points.
//
// MorphMovedPoints: where the frame before moved each point, so that a
// triangle none of whose corners moved is left as it is.

#include "platform/draw/MJDrawTypes.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <type_traits>
#include <vector>

template <typename Terms, size_t KeySize> class MorphPointTerms
{
public:
    using Key = std::array<double, KeySize>;

    // A phase's turn in a frame: flat (the type leaves its points as they
    // lie), or the sine and cosine of its angle.
    struct Turn
    {
        bool m_flat = false;
        double m_sin = 0;
        double m_cos = 1;
    };

    // The terms of the sources, in their order; workOut(source) gives one
    // point's terms and phase(terms) its phase.
    template <typename WorkOut, typename Phase>
    const std::vector<Terms>& Keep(const std::vector<MJDrawPoint>& sources, const Key& key,
                                   WorkOut workOut, Phase phase)
    {
        if (m_kept && SameKey(key) && SameSources(sources))
            return m_terms;
        m_terms.clear();
        m_terms.reserve(sources.size());
        m_phases.clear();
        m_phaseOf.clear();
        m_phaseOf.reserve(sources.size());
        std::map<std::uint64_t, size_t> numbers;
        for (const MJDrawPoint& source : sources)
        {
            m_terms.push_back(workOut(source));
            const double value = phase(m_terms.back());
            const auto [found, added] =
                numbers.emplace(std::bit_cast<std::uint64_t>(value), m_phases.size());
            if (added)
                m_phases.push_back(value);
            m_phaseOf.push_back(found->second);
        }
        m_sources = sources;
        m_key = key;
        m_kept = true;
        return m_terms;
    }

    // Turns each distinct phase of the terms kept for the frame:
    // angleAt(phase, theta) sets the angle and answers false for a flat one.
    template <typename AngleAt> void TurnPhases(AngleAt angleAt)
    {
        m_turns.resize(m_phases.size());
        for (size_t i = 0; i < m_phases.size(); ++i)
        {
            double theta = 0;
            Turn& turn = m_turns[i];
            turn.m_flat = !angleAt(m_phases[i], theta);
            if (!turn.m_flat)
            {
                turn.m_sin = std::sin(theta);
                turn.m_cos = std::cos(theta);
            }
        }
    }
    // The turn of the point's phase in the frame last turned.
    const Turn& GetTurn(size_t point) const { return m_turns[m_phaseOf[point]]; }

private:
    // Compared as memory: asked at every frame.
    static_assert(std::has_unique_object_representations_v<MJDrawPoint>);
    bool SameSources(const std::vector<MJDrawPoint>& sources) const
    {
        return sources.size() == m_sources.size() &&
               (sources.empty() || std::memcmp(sources.data(), m_sources.data(),
                                               sources.size() * sizeof(MJDrawPoint)) == 0);
    }
    bool SameKey(const Key& key) const
    {
        for (size_t i = 0; i < KeySize; ++i)
            if (std::bit_cast<std::uint64_t>(key[i]) != std::bit_cast<std::uint64_t>(m_key[i]))
                return false;
        return true;
    }

    bool m_kept = false;
    Key m_key{};
    std::vector<MJDrawPoint> m_sources;
    std::vector<Terms> m_terms;
    std::vector<double> m_phases;
    std::vector<size_t> m_phaseOf;
    std::vector<Turn> m_turns;
};

// Whether an axis worked out for bounds and an angle (a type's own, in
// degrees) still holds: true when both are those of the last call; the
// caller works the axis out again when not.
class MorphAxisKey
{
public:
    bool Holds(const MJDrawRect& bounds, int angle)
    {
        if (m_kept && bounds == m_bounds && angle == m_angle)
            return true;
        m_kept = true;
        m_bounds = bounds;
        m_angle = angle;
        return false;
    }

private:
    bool m_kept = false;
    MJDrawRect m_bounds;
    int m_angle = 0;
};

// The numbered points as the frames move them (Moved default-constructed
// for a point not moved yet), for one numbering of the points.
template <typename Moved> class MorphMovedPoints
{
public:
    // The points of the numbering of the serial: new ones when the points
    // were numbered anew since.
    std::vector<Moved>& For(unsigned serial, size_t points)
    {
        if (serial != m_serial || m_points.size() != points)
        {
            m_points.assign(points, Moved());
            m_serial = serial;
            m_kept = false;
        }
        return m_points;
    }
    // The three points at the corners of triangle i.
    std::array<const Moved*, 3> Corners(const std::vector<int>& cornerPoint, int i) const
    {
        const size_t first = 3 * static_cast<size_t>(i);
        return {&m_points[static_cast<size_t>(cornerPoint[first])],
                &m_points[static_cast<size_t>(cornerPoint[first + 1])],
                &m_points[static_cast<size_t>(cornerPoint[first + 2])]};
    }
    // True once a frame moved the points of this numbering: they hold where
    // the frame before took them.
    bool m_kept = false;

private:
    std::vector<Moved> m_points;
    unsigned m_serial = 0;
};
