// The records of the morph types in the project file: every field, the
// grid's folder and the lighting's folder back as written, and a record cut
// short giving every default (lighting off where the type starts unlit).

#include "basic-effects/morph/MorphCurlUpEffect.h"
#include "basic-effects/morph/MorphExplodeEffect.h"
#include "basic-effects/morph/MorphRotate3DEffect.h"
#include "basic-effects/morph/MorphSpiralEffect.h"
#include "basic-effects/morph/MorphTwistEffect.h"
#include "basic-effects/morph/MorphWaveEffect.h"
#include "basic-effects/morph/tests/MorphMeshEffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
MorphGridSettings ChangedGrid()
{
    MorphGridSettings grid;
    grid.m_intelligent = false;
    grid.m_gridType = MorphGridSettings::ms_triangular;
    grid.m_across = 7;
    grid.m_down = 3;
    return grid;
}

MorphLightingSettings ChangedLighting(bool use)
{
    MorphLightingSettings lighting;
    lighting.m_useLighting = use;
    lighting.m_brightness = 80;
    lighting.m_lightColour = 0x102030;
    lighting.m_direction = 10;
    return lighting;
}

// The changed record and the default one come back as written; a folder
// holding one int, and then a folder with the own fields but no more, give
// the defaults.
template <typename Properties> void ExpectRecordRoundTrip(const Properties& changed, bool lit)
{
    SCOPED_TRACE(typeid(Properties).name());
    ASSERT_FALSE(changed == Properties());
    const std::vector<Properties> read =
        MorphRecordsThroughAFile<Properties>({changed, Properties()}, 3,
                                             [](ZANStructuredFile& file)
                                             {
                                                 ZANStructuredFolder folder(file, 0);
                                                 file.WriteInt(1);
                                             });
    EXPECT_TRUE(read[0] == changed);
    EXPECT_TRUE(read[1] == Properties());
    EXPECT_TRUE(read[2] == Properties());
    if constexpr (requires { read[2].m_lighting; })
    {
        EXPECT_EQ(read[2].m_lighting.m_useLighting, lit);
    }
}
} // namespace

TEST(MorphEffectRecords, EveryFieldComesBackAndADamagedRecordGivesItsDefaults)
{
    {
        MorphRotate3DEffectProperties p;
        p.m_angle = 250;
        p.m_grid = ChangedGrid();
        p.m_lighting = ChangedLighting(true);
        ExpectRecordRoundTrip(p, false);
    }
    {
        MorphTwistEffectProperties p;
        p.m_style = 1;
        p.m_angle = -30;
        p.m_grid = ChangedGrid();
        p.m_lighting = ChangedLighting(true);
        ExpectRecordRoundTrip(p, false);
    }
    {
        MorphWaveEffectProperties p;
        p.m_style = 2;
        p.m_wavelength = 33;
        p.m_amplitude = 900;
        p.m_angle = 45;
        p.m_grid = ChangedGrid();
        p.m_lighting = ChangedLighting(true);
        ExpectRecordRoundTrip(p, false);
    }
    {
        MorphCurlUpEffectProperties p;
        p.m_style = 0x100;
        p.m_angle = 12;
        p.m_radius = 44;
        p.m_grid = ChangedGrid();
        p.m_lighting = ChangedLighting(true);
        ExpectRecordRoundTrip(p, false);
    }
    {
        MorphExplodeEffectProperties p;
        p.m_flags = 0x31;
        p.m_overlap = 3;
        p.m_randomSeed = 999999;
        p.m_spread = 70;
        p.m_swirl = -60;
        p.m_spin = -5;
        p.m_randomness = 0;
        p.m_grid = ChangedGrid();
        p.m_lighting = ChangedLighting(false);
        ExpectRecordRoundTrip(p, true);
    }
    {
        MorphSpiralEffectProperties p;
        p.m_style = 4;
        p.m_speed = 77;
        p.m_grid = ChangedGrid();
        ExpectRecordRoundTrip(p, false);
    }
}
