#include "platform/os/MJOSUserFolders.h"

#include "MJOSTestFolder.h"

#include <gtest/gtest.h>

TEST(MJOSUserFoldersTest, BaseFoldersFromTheEnvironmentWithDefaultsUnderHome)
{
    MJOSTestFolder root;
    EXPECT_EQ(MJOSUserFolders::GetHome(), root.Join("home"));
    EXPECT_EQ(MJOSUserFolders::GetConfigHome(), root.Join("config"));
    EXPECT_EQ(MJOSUserFolders::GetStateHome(), root.Join("state"));
    EXPECT_EQ(MJOSUserFolders::GetDataHome(), root.Join("data"));
    unsetenv("XDG_CONFIG_HOME");
    setenv("XDG_STATE_HOME", "relative/ignored", 1);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(MJOSUserFolders::GetConfigHome(), root.Join("home/.config"));
    EXPECT_EQ(MJOSUserFolders::GetStateHome(), root.Join("home/.local/state"));
    EXPECT_EQ(MJOSUserFolders::GetDataHome(), root.Join("home/.local/share"));
}

TEST(MJOSUserFoldersTest, DocumentsAndDesktopFromUserDirsElseHome)
{
    MJOSTestFolder root;
    EXPECT_EQ(MJOSUserFolders::GetDocuments(), root.Join("home"));
    EXPECT_EQ(MJOSUserFolders::GetDesktop(), root.Join("home"));
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(root.Join("config/user-dirs.dirs"),
                                              "# written by xdg-user-dirs-update\n"
                                              "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                              "XDG_DOCUMENTS_DIR=\"/data/My \\\"Docs\\\"\"\n"
                                              "XDG_MUSIC_DIR=relative-and-unquoted\n"
                                              "XDG_VIDEOS_DIR=\"$HOMEvideos\"\n"));
    EXPECT_EQ(MJOSUserFolders::GetDesktop(), root.Join("home/Schreibtisch"));
    EXPECT_EQ(MJOSUserFolders::GetDocuments(), "/data/My \"Docs\"");
    EXPECT_EQ(MJOSUserFolders::GetUserDirectory("XDG_MUSIC_DIR"), "");
    EXPECT_EQ(MJOSUserFolders::GetUserDirectory("XDG_VIDEOS_DIR"), "");
    EXPECT_EQ(MJOSUserFolders::GetUserDirectory("XDG_PICTURES_DIR"), "");
}
