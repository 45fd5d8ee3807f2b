#pragma once
// The MT19937 generator with the seeding of its first publication (1998):
// one seed always gives one sequence, so an effect that scatters copies
// repeats exactly whenever the movie is previewed or published. Every call
// that answers a number consumes exactly one output.

#include <cstdint>

namespace MJGeometry
{

class MJRandomGenerator
{
public:
    // A seed of 0 counts as 1.
    explicit MJRandomGenerator(std::uint32_t seed = 1);

    // Restarts the sequence of the seed.
    void Reseed(std::uint32_t seed);

    std::uint32_t GetRandomInt();
    // lo + (r mod (hi - lo + 1)): a whole number from lo to hi, both included.
    // A range that holds no number (hi < lo) answers lo.
    int GetRandomInt(int lo, int hi);
    // r / (2^32 - 1): from 0 to 1, both ends reachable.
    double GetRandom();
    // lo + r (hi - lo) / (2^32 - 1).
    double GetRandom(double lo, double hi);

private:
    static constexpr int kStateSize = 624;

    void Regenerate();

    std::uint32_t m_state[kStateSize];
    int m_index = kStateSize + 1;
};

} // namespace MJGeometry
