/*
 * Checks that a module's strings are found by number, and that the program's module is one shared
 * object which keeps what was set through an earlier call.
 */
#include "platform/os/MJOSModule.h"

#include <gtest/gtest.h>

TEST(MJOSModule, StringTableAnswersOnlyWhatWasSet)
{
    MJOSModule module("MJAUtil");
    module.SetString(7, "Seven");
    // A failed lookup must leave the caller's text as it was.
    std::string text = "unchanged";
    EXPECT_FALSE(module.GetString(8, text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(module.GetString(7, text));
    EXPECT_EQ(text, "Seven");
    EXPECT_EQ(module.GetName(), "MJAUtil");
}

TEST(MJOSModule, ProgramModuleIsOneObject)
{
    MJOSModule::GetProgramModule().SetString(90001, "From the program");
    std::string text;
    EXPECT_TRUE(MJOSModule::GetProgramModule().GetString(90001, text));
    EXPECT_EQ(text, "From the program");
    EXPECT_EQ(&MJOSModule::GetProgramModule(), &MJOSModule::GetProgramModule());
}
