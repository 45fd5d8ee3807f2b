#pragma once
// A swarm setting that each copy takes with a random offset: the base value
// and the largest offset either way. The period and amplitude travel with it
// (the drop-down shows them) but no motion reads them.

namespace MJGeometry
{
class MJRandomGenerator;
}
class ZANStructuredFile;

struct ValueWithVariation
{
    // The largest period and amplitude the drop-down offers.
    static constexpr int ms_max_period = 100000;
    static constexpr int ms_max_amplitude = 100;

    ValueWithVariation() = default;
    ValueWithVariation(int value, int variation, int period, int amplitude, int reserved)
        : m_value(value), m_variation(variation), m_period(period), m_amplitude(amplitude),
          m_reserved(reserved)
    {
    }
    bool operator==(const ValueWithVariation&) const = default;

    // The value with one offset drawn from -variation to variation (both
    // included); a variation of 0 draws nothing.
    int GetValue(MJGeometry::MJRandomGenerator& random) const;
    // The five fields as ints, in the folder of the record that holds them.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;
    // For values read as the named setting of a record (the effect type):
    // the value outside lowest to highest, the variation outside 0 to
    // largestVariation, or the period or amplitude outside what the
    // drop-down offers becomes that of defaults with a line in the load's
    // report. The reserved value is kept as read.
    void KeepInRanges(ZANStructuredFile* file, const char* record, const char* setting, int lowest,
                      int highest, int largestVariation, const ValueWithVariation& defaults);
    // The value and the variation kept inside the ranges the panels offer,
    // for values set otherwise.
    ValueWithVariation Clamped(int lowest, int highest, int largestVariation) const;

    int m_value = 0;
    int m_variation = 0;
    // In thousandths.
    int m_period = 10000;
    int m_amplitude = 0;
    int m_reserved = 0;
};
