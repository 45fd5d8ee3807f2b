#pragma once
// The user's folders and other places of the system, under the names the rest
// of the program asks for them by.

#include "MJUTIL/MJString.h"

class MJSystemInfo
{
public:
    virtual ~MJSystemInfo() = default;

    // The documents folder (from the desktop's user-dirs settings, else home).
    static MJString GetMyDocuments();
    // The desktop folder (likewise, else home).
    static MJString GetDesktop();
    // Where the user's menu entries live: <data home>/applications.
    static MJString GetStartMenu();
    static MJString GetStartMenuPrograms();
    // Where programs started at log-in are named: <config home>/autostart.
    static MJString GetStartupMenu();
    // The installation prefix: the folder above the application folder.
    static MJString GetProgramFiles();
    // Files that programs share: <installation prefix>/share.
    static MJString GetCommonFiles();
    // There is no CD drive letter on this system: always empty.
    static MJString GetFirstCDDrive();
    // The variable "TEMP"; when it is unset or empty, $TMPDIR, else "/tmp".
    static MJString GetTemporaryDirectory();

private:
    // The folder known by that shell-folder name ("Personal", "Desktop",
    // "Start Menu", "Programs", "Startup"), or the default for any other name.
    static MJString GetShellFolder(const char* valueName, const char* defaultValue);
    // The system setting of that name ("ProgramFilesDir", "CommonFilesDir"), or
    // the default for any other name.
    static MJString GetWindowsSetting(const char* valueName, const char* defaultValue);
};
