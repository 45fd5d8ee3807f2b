/*
 * Draws, stores and limits a number that carries a random spread. Read and Write pass the fields
 * in one shared order, so a change to either needs the same change in the other. KeepInRanges
 * repairs the object itself after a read, while Clamped leaves it alone and returns a corrected
 * copy.
 */
#include "basic-effects/swarm/ValueWithVariation.h"

#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "geometry/MJRandomGenerator.h"

#include <algorithm>
#include <climits>
#include <string>

int ValueWithVariation::GetValue(MJGeometry::MJRandomGenerator& random) const
{
    // Returning before the draw leaves the generator where it was, so the caller's later draws
    // depend on whether the variation is 0.
    if (m_variation == 0)
        return m_value;
    // The sum is formed in 64 bits because a value near the int limits could overflow: INT_MAX
    // with an offset of 5 comes back as INT_MAX.
    const long long value =
        static_cast<long long>(m_value) + random.GetRandomInt(-m_variation, m_variation);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void ValueWithVariation::Read(ZANStructuredFile* file)
{
    file->ReadInt(m_value);
    file->ReadInt(m_variation);
    file->ReadInt(m_period);
    file->ReadInt(m_amplitude);
    file->ReadInt(m_reserved);
}

void ValueWithVariation::Write(ZANStructuredFile* file) const
{
    file->WriteInt(m_value);
    file->WriteInt(m_variation);
    file->WriteInt(m_period);
    file->WriteInt(m_amplitude);
    file->WriteInt(m_reserved);
}

void ValueWithVariation::KeepInRanges(ZANStructuredFile* file, const char* record,
                                      const char* setting, int lowest, int highest,
                                      int largestVariation, const ValueWithVariation& defaults)
{
    // The suffixes tell the fields apart, as in "speed variation".
    const std::string name = setting;
    ZANStoredSetting::KeepInRange(file, record, setting, m_value, lowest, highest,
                                  defaults.m_value);
    ZANStoredSetting::KeepInRange(file, record, (name + " variation").c_str(), m_variation, 0,
                                  largestVariation, defaults.m_variation);
    ZANStoredSetting::KeepInRange(file, record, (name + " period").c_str(), m_period, 0,
                                  ms_max_period, defaults.m_period);
    ZANStoredSetting::KeepInRange(file, record, (name + " amplitude").c_str(), m_amplitude, 0,
                                  ms_max_amplitude, defaults.m_amplitude);
}

ValueWithVariation ValueWithVariation::Clamped(int lowest, int highest, int largestVariation) const
{
    ValueWithVariation clamped = *this;
    clamped.m_value = std::clamp(m_value, lowest, highest);
    clamped.m_variation = std::clamp(m_variation, 0, largestVariation);
    return clamped;
}
