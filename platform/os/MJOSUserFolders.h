#pragma once
// The current user's folders, following the freedesktop base-directory and
// user-directory conventions. Each is read from the environment when asked, so
// that a test that points the variables elsewhere sees its own folders.

#include <string>

class MJOSUserFolders
{
public:
    // $HOME, else the home folder of the user's account entry.
    static std::string GetHome();
    // $XDG_CONFIG_HOME, else ~/.config. Relative values are ignored, as the
    // convention says.
    static std::string GetConfigHome();
    // $XDG_STATE_HOME, else ~/.local/state.
    static std::string GetStateHome();
    // $XDG_DATA_HOME, else ~/.local/share.
    static std::string GetDataHome();
    // XDG_DOCUMENTS_DIR of <config home>/user-dirs.dirs, else the home folder.
    static std::string GetDocuments();
    // XDG_DESKTOP_DIR of <config home>/user-dirs.dirs, else the home folder.
    static std::string GetDesktop();
    // A named entry of user-dirs.dirs ("XDG_MUSIC_DIR"...); empty when the file
    // or the entry is missing or malformed.
    static std::string GetUserDirectory(const std::string& entry);
};
