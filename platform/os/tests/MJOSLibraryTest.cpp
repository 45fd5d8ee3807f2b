#include "platform/os/MJOSLibrary.h"

#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSPath.h"

#include <gtest/gtest.h>

namespace
{
// The layer's own library, beside the test program's folder as the build lays it out.
std::string LayerLibrary()
{
    return MJOSPath::Normalise(
        MJOSPath::Join(MJOSPath::GetApplicationFolder(), "../lib/libMJAPlatformOS.so"));
}
} // namespace

TEST(MJOSLibraryTest, LoadsByFullPathAndFindsSymbols)
{
    MJOSLibrary library;
    ASSERT_TRUE(library.Load(LayerLibrary())) << library.GetErrorText();
    EXPECT_TRUE(library.IsLoaded());
    // MJOSClock::GetMilliseconds(), by its linker name.
    auto function =
        reinterpret_cast<uint32_t (*)()>(library.GetSymbol("_ZN9MJOSClock15GetMillisecondsEv"));
    ASSERT_NE(function, nullptr) << library.GetErrorText();
    MJOSClock::SetTestTime(4242);
    EXPECT_EQ(function(), 4242u);
    MJOSClock::UseRealClock();

    EXPECT_EQ(library.GetSymbol("NoSuchSymbolAnywhere"), nullptr);
    EXPECT_NE(library.GetErrorText().find("NoSuchSymbolAnywhere"), std::string::npos);
    EXPECT_TRUE(library.Free());
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.GetSymbol("anything"), nullptr);
}

TEST(MJOSLibraryTest, RefusesBareNamesAndReportsMissingFiles)
{
    MJOSLibrary library;
    // A bare name would be searched for along the loader's paths.
    EXPECT_FALSE(library.Load("libMJAPlatformOS.so"));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(library.Load("/nonexistent/folder/libnothing.so"));
    EXPECT_NE(library.GetErrorText().find("libnothing.so"), std::string::npos);
}
