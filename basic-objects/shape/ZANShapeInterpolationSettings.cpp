/*
 * Loads and saves the eight fitting settings as one named node of a tree storage, with plain
 * numbers as integers and the three choices as words. Loading fills a separate struct and copies
 * it over the object only after every value has been read and the numbers checked, so a failure at
 * any point falls back to the caller's defaults as a whole. Loading and saving share the same word
 * tables, so a choice that is saved can be found again.
 */
#include "basic-objects/shape/ZANShapeInterpolationSettings.h"

#include "basic/MJNamedTreeStorage.h"

namespace
{

const MJNamedTreeStorage::EnumMapEntry ms_methodNames[] = {
    {ZANShapeInterpolationSettings::METHOD_CUBIC, "Cubic"},
    {ZANShapeInterpolationSettings::METHOD_LINEAR, "Linear"},
    {ZANShapeInterpolationSettings::METHOD_CUBIC_LINEAR, "CubicLinear"}};
const MJNamedTreeStorage::EnumMapEntry ms_prefilterNames[] = {
    {ZANShapeInterpolationSettings::PREFILTER_NONE, "None"},
    {ZANShapeInterpolationSettings::PREFILTER_SMOOTH, "Smooth"},
    {ZANShapeInterpolationSettings::PREFILTER_RESPACE, "Respace"},
    {ZANShapeInterpolationSettings::PREFILTER_SMOOTH_RESPACE, "SmoothRespace"},
    {ZANShapeInterpolationSettings::PREFILTER_RESPACE_SMOOTH, "RespaceSmooth"}};
const MJNamedTreeStorage::EnumMapEntry ms_errorNames[] = {
    {ZANShapeInterpolationSettings::ERROR_LINEAR, "Linear"},
    {ZANShapeInterpolationSettings::ERROR_SQUARED, "Squared"}};

// The row counts are written by hand: a row added to a table above needs its count raised here as
// well.
const MJNamedTreeStorage::EnumMap ms_methodMap = {ms_methodNames, 3};
const MJNamedTreeStorage::EnumMap ms_prefilterMap = {ms_prefilterNames, 5};
const MJNamedTreeStorage::EnumMap ms_errorMap = {ms_errorNames, 2};

// A value the settings page could not have produced came from a damaged or
// edited file; it would give non-positive tolerances or a runaway split depth.
void ReadRanged(MJNamedTreeStorage& storage, const char* name, int& value, int low, int high)
{
    storage.ReadInt(name, value);
    // Both ends are allowed: with 0 to 5, a depth of 5 passes and 6 throws. The exception is the
    // storage's own type, so the one handler in ReadSettings covers a failed read and a bad range
    // alike.
    if (value < low || value > high)
        throw MJNamedTreeStorage::ReadFailedException();
}

} // namespace

void ZANShapeInterpolationSettings::ReadSettings(MJNamedTreeStorage& storage,
                                                 const MJString& node_name,
                                                 const ZANShapeInterpolationSettings& defaults)
{
    ZANShapeInterpolationSettings read;
    try
    {
        MJNamedTreeStorage::Node node(storage, node_name);
        ReadRanged(storage, "Smoothness", read.m_smoothness, 0, 100);
        ReadRanged(storage, "LineDetection", read.m_lineDetection, 0, 100);
        ReadRanged(storage, "CornerDetection", read.m_cornerDetection, 0, 100);
        ReadRanged(storage, "DepthLimit", read.m_depthLimit, 0, 5);
        ReadRanged(storage, "SmartSplitDepthLimit", read.m_smartSplitDepthLimit, 0, 5);
        storage.ReadEnum("InterpolationMethod", read.m_interpolationMethod, ms_methodMap);
        storage.ReadEnum("PrefilterMode", read.m_prefilterMode, ms_prefilterMap);
        storage.ReadEnum("ErrorMode", read.m_errorMode, ms_errorMap);
    }
    catch (const MJNamedTreeStorage::ReadFailedException&)
    {
        *this = defaults;
        // A caller may pass the object itself as the defaults; a failed read then leaves its
        // present values in place.
        return;
    }
    *this = read;
}

void ZANShapeInterpolationSettings::WriteSettings(MJNamedTreeStorage& storage,
                                                  const MJString& node_name) const
{
    // The names must match those in ReadSettings, since one that differs makes every load return
    // the defaults. Nothing is checked against the ranges here: a smoothness of 101 would be
    // written and then cost all eight values on the next load.
    MJNamedTreeStorage::Node node(storage, node_name);
    storage.WriteInt("Smoothness", m_smoothness);
    storage.WriteInt("LineDetection", m_lineDetection);
    storage.WriteInt("CornerDetection", m_cornerDetection);
    storage.WriteInt("DepthLimit", m_depthLimit);
    storage.WriteInt("SmartSplitDepthLimit", m_smartSplitDepthLimit);
    storage.WriteEnum("InterpolationMethod", m_interpolationMethod, ms_methodMap);
    storage.WriteEnum("PrefilterMode", m_prefilterMode, ms_prefilterMap);
    storage.WriteEnum("ErrorMode", m_errorMode, ms_errorMap);
}
