#pragma once
// The morph tool's brush: its radius and power, whether its circle shows,
// the spacing of the samples it moves and whether straight segments stay
// straight.

#include "MJUTIL/MJString.h"

class MJNamedTreeStorage;

class ZANShapeMorphSettings
{
public:
    enum CircleMode
    {
        CircleHide = 0,
        CircleShow = 1,
        CircleShowButton = 2
    };

    bool operator==(const ZANShapeMorphSettings&) const = default;

    // All five values from the named node, or none: a missing node or value,
    // an unknown circle mode, or a radius or step length that is not a
    // positive number leaves every value at the defaults given.
    void Read(MJNamedTreeStorage& storage, const MJString& node,
              const ZANShapeMorphSettings& defaults);
    void Write(MJNamedTreeStorage& storage, const MJString& node) const;

    // Twips.
    double m_radius = 500.0;
    double m_power = 0.3;
    int m_circleMode = CircleShowButton;
    // Twips.
    double m_stepLength = 200.0;
    bool m_preserveLinear = false;
};
