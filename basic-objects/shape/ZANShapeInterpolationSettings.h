#pragma once
// The user's free-hand fitting settings: eight integers that the settings
// page edits, the shape options store and the fitting reads (see
// MJCurveInterpolator::SetParameters for their meaning).

#include "MJUTIL/MJString.h"

class MJNamedTreeStorage;

struct ZANShapeInterpolationSettings
{
    enum Method
    {
        METHOD_CUBIC = 0,
        METHOD_LINEAR = 1,
        METHOD_CUBIC_LINEAR = 2
    };
    enum PrefilterMode
    {
        PREFILTER_NONE = 0,
        PREFILTER_SMOOTH = 1,
        PREFILTER_RESPACE = 2,
        PREFILTER_SMOOTH_RESPACE = 3,
        PREFILTER_RESPACE_SMOOTH = 4
    };
    enum ErrorMode
    {
        ERROR_LINEAR = 0,
        ERROR_SQUARED = 1
    };

    int m_smoothness = 50;
    int m_lineDetection = 50;
    int m_cornerDetection = 50;
    int m_depthLimit = 5;
    int m_smartSplitDepthLimit = 1;
    int m_interpolationMethod = METHOD_CUBIC_LINEAR;
    int m_prefilterMode = PREFILTER_RESPACE;
    int m_errorMode = ERROR_SQUARED;

    bool operator==(const ZANShapeInterpolationSettings&) const = default;

    // Reads all eight values from the named node, or none: a missing node, a
    // missing or malformed value, or a value outside the range the settings
    // page offers leaves every field at the given defaults.
    void ReadSettings(MJNamedTreeStorage& storage, const MJString& node_name,
                      const ZANShapeInterpolationSettings& defaults);
    void WriteSettings(MJNamedTreeStorage& storage, const MJString& node_name) const;
};
