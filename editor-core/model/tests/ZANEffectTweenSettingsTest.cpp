#include "editor-core/model/ZANEffectTweenSettings.h"

#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/tests/ZANFolderBytes.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
std::string Int(int value)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}
} // namespace

TEST(ZANEffectTweenSettingsTest, NewValuesAndComparison)
{
    ZANEffectTweenSettings settings;
    EXPECT_EQ(settings.GetCentreMode(), 0x50);
    EXPECT_EQ(settings.GetCentreOffset(), MJDrawPoint(0, 0));
    EXPECT_EQ(settings.GetRotateMode(), 3);
    EXPECT_EQ(settings, ZANEffectTweenSettings());

    ZANEffectTweenSettings other;
    other.SetCentreOffset(MJDrawPoint(0, 1));
    EXPECT_NE(other, settings);
    other = settings;
    other.SetRotateMode(MJGeometry::MJSimpleTransformation::TweenRotateClockwise);
    EXPECT_NE(other, settings);
    other = settings;
    other.SetCentreMode(ZANEffectTweenSettings::CentreBottomRight);
    EXPECT_NE(other, settings);
}

TEST(ZANEffectTweenSettingsTest, StoredRecord)
{
    MJOSTestFolder folder;
    ZANEffectTweenSettings settings;
    settings.SetCentreMode(ZANEffectTweenSettings::CentreTopRight);
    settings.SetCentreOffset(MJDrawPoint(-7, 12));
    settings.SetRotateMode(MJGeometry::MJSimpleTransformation::TweenRotateAnticlockwise);
    EXPECT_EQ(ZANFolderBytes::Hex(ZANFolderBytes::Written(folder, [&](ZANStructuredFile& file)
                                                          { settings.Write(&file); })),
              ZANFolderBytes::Hex(Int(0x20) + Int(-7) + Int(12) + Int(2)));

    struct Case
    {
        const char* name;
        std::string values;
        bool folder;
        int mode;
        MJDrawPoint offset;
        int rotate;
    };
    const Case cases[] = {
        {"whole", Int(0x20) + Int(-7) + Int(12) + Int(2), true, 0x20, {-7, 12}, 2},
        // Records from before the settings turned about the origin.
        {"empty folder", "", true, 0x100, {0, 0}, 3},
        {"no folder", "", false, 0x100, {0, 0}, 3},
        {"mode only", Int(0x90), true, 0x90, {0, 0}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZANEffectTweenSettings read;
        read.SetCentreOffset(MJDrawPoint(5, 5));
        read.SetRotateMode(MJGeometry::MJSimpleTransformation::TweenRotateClockwise);
        ZANFolderBytes::Read(
            folder, c.values, [&](ZANStructuredFile& file) { read.Read(&file); }, c.folder);
        EXPECT_EQ(read.GetCentreMode(), c.mode);
        EXPECT_EQ(read.GetCentreOffset(), c.offset);
        EXPECT_EQ(read.GetRotateMode(), c.rotate);
    }
}
