#include "geometry/MJRandomGenerator.h"

namespace MJGeometry
{

namespace
{
constexpr int kMiddle = 397;
constexpr std::uint32_t kMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpperBit = 0x80000000u;
constexpr std::uint32_t kLowerBits = 0x7FFFFFFFu;
constexpr std::uint32_t kSeedMultiplier = 69069u;
// 1 / (2^32 - 1), so that the largest output maps onto 1.0 exactly.
constexpr double kUnitScale = 2.3283064370807974e-10;

std::uint32_t Twist(std::uint32_t upper, std::uint32_t lower, std::uint32_t far)
{
    const std::uint32_t y = (upper & kUpperBit) | (lower & kLowerBits);
    return far ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrix : 0u);
}
} // namespace

MJRandomGenerator::MJRandomGenerator(std::uint32_t seed)
{
    Reseed(seed);
}

void MJRandomGenerator::Reseed(std::uint32_t seed)
{
    m_state[0] = seed != 0 ? seed : 1u;
    for (int i = 1; i < kStateSize; ++i)
        m_state[i] = kSeedMultiplier * m_state[i - 1];
    m_index = kStateSize;
}

void MJRandomGenerator::Regenerate()
{
    int k = 0;
    for (; k < kStateSize - kMiddle; ++k)
        m_state[k] = Twist(m_state[k], m_state[k + 1], m_state[k + kMiddle]);
    for (; k < kStateSize - 1; ++k)
        m_state[k] = Twist(m_state[k], m_state[k + 1], m_state[k + kMiddle - kStateSize]);
    m_state[kStateSize - 1] = Twist(m_state[kStateSize - 1], m_state[0], m_state[kMiddle - 1]);
    m_index = 0;
}

std::uint32_t MJRandomGenerator::GetRandomInt()
{
    if (m_index >= kStateSize)
        Regenerate();
    std::uint32_t y = m_state[m_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

int MJRandomGenerator::GetRandomInt(int lo, int hi)
{
    const std::uint32_t r = GetRandomInt();
    // hi = lo - 1 (an empty area, say) would divide by a range size of 0, and
    // a lower hi would land outside both bounds: the range holds no number,
    // so the answer is its lower bound.
    if (hi < lo)
        return lo;
    const std::int64_t size = static_cast<std::int64_t>(hi) - lo + 1;
    // All 2^32 values: every output is an answer.
    if (size > static_cast<std::int64_t>(UINT32_MAX))
        return static_cast<int>(static_cast<std::uint32_t>(lo) + r);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % static_cast<std::uint32_t>(size)));
}

double MJRandomGenerator::GetRandom()
{
    return GetRandomInt() * kUnitScale;
}

double MJRandomGenerator::GetRandom(double lo, double hi)
{
    return GetRandomInt() * (hi - lo) * kUnitScale + lo;
}

} // namespace MJGeometry
