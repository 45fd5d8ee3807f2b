/*
 * Keeps the morph brush's five values in a named node of a settings storage. Reading fills a local
 * object first and copies it over the current values only once every value has passed, so a
 * failure halfway cannot mix stored and default values. Reading and writing share one table of
 * circle mode names.
 */
#include "basic-objects/shape/ZANShapeMorphSettings.h"

#include "basic/MJNamedTreeStorage.h"

#include <cmath>

namespace
{

const MJNamedTreeStorage::EnumMapEntry ms_circleNames[] = {
    {ZANShapeMorphSettings::CircleHide, "Hide"},
    {ZANShapeMorphSettings::CircleShow, "Show"},
    {ZANShapeMorphSettings::CircleShowButton, "ShowButton"}};
// The count must equal the number of rows above.
const MJNamedTreeStorage::EnumMap ms_circleMap = {ms_circleNames, 3};

// The brush divides by its radius and walks outlines in steps of the step
// length: a file's zero, negative or non-numeric value would stall or break it.
void ReadPositive(MJNamedTreeStorage& storage, const char* name, double& value)
{
    storage.ReadDouble(name, value);
    // NaN compares false with everything, so the test against zero alone would let it through.
    if (!std::isfinite(value) || value <= 0.0)
        throw MJNamedTreeStorage::ReadFailedException();
}

} // namespace

void ZANShapeMorphSettings::Read(MJNamedTreeStorage& storage, const MJString& node,
                                 const ZANShapeMorphSettings& defaults)
{
    ZANShapeMorphSettings read;
    try
    {
        MJNamedTreeStorage::Node opened(storage, node);
        ReadPositive(storage, "Radius", read.m_radius);
        storage.ReadDouble("Power", read.m_power);
        // Zero and negative powers are accepted; only an infinite or NaN one is refused, and it
        // discards the other four values too.
        if (!std::isfinite(read.m_power))
            throw MJNamedTreeStorage::ReadFailedException();
        storage.ReadEnum("CircleMode", read.m_circleMode, ms_circleMap);
        ReadPositive(storage, "StepLength", read.m_stepLength);
        storage.ReadBool("PreserveLinear", read.m_preserveLinear);
    }
    catch (const MJNamedTreeStorage::ReadFailedException&)
    {
        *this = defaults;
        return;
    }
    *this = read;
}

void ZANShapeMorphSettings::Write(MJNamedTreeStorage& storage, const MJString& node) const
{
    MJNamedTreeStorage::Node opened(storage, node);
    storage.WriteDouble("Radius", m_radius);
    storage.WriteDouble("Power", m_power);
    storage.WriteEnum("CircleMode", m_circleMode, ms_circleMap);
    storage.WriteDouble("StepLength", m_stepLength);
    storage.WriteBool("PreserveLinear", m_preserveLinear);
}
