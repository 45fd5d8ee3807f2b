/*
 * Checks that the colour set hands out its own copy of the system colours, which changes only when
 * UpdateSystemColours() reads them again.
 */
#include "controls/MJWindowsColourSet.h"

#include <gtest/gtest.h>

#include "platform/draw/MJSystemTables.h"

TEST(MJWindowsColourSetTest, KeepsColoursUntilReadAgain)
{
    MJWindowsColourSet::UpdateSystemColours();
    const int face = static_cast<int>(MJSysColour::BtnFace);
    const MJColour classic = MJGetSysColour(face);
    EXPECT_EQ(MJWindowsColourSet::GetColour(face), classic);

    MJSetSysColour(MJSysColour::BtnFace, MJRGB(1, 2, 3));
    EXPECT_EQ(MJWindowsColourSet::GetColour(face), classic); // kept
    MJWindowsColourSet::UpdateSystemColours();
    EXPECT_EQ(MJWindowsColourSet::GetColour(face), MJRGB(1, 2, 3));

    // Undoes the change to the shared table, which would otherwise reach later tests.
    MJResetSystemTables();
    MJWindowsColourSet::UpdateSystemColours();
    EXPECT_EQ(MJWindowsColourSet::GetColour(face), classic);
    // An index below zero or at the count gives 0.
    EXPECT_EQ(MJWindowsColourSet::GetColour(-1), 0u);
    EXPECT_EQ(MJWindowsColourSet::GetColour(MJSysColourCount), 0u);
}
