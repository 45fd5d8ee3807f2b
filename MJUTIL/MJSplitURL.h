#pragma once
// Splits a file path or an address into scheme, host, drive, folder, name and
// extension. Paths that come from files may use "\" as well as "/"; both
// separate folders. The fields are strings of any length.

#include "MJUTIL/MJString.h"

class MJSplitURL
{
public:
    enum eType : int
    {
        eTypeFile = 0,
        eTypeWeb = 1, // http
        eTypeFtp = 2
    };

    // "file://…" (any case), "http://…", "ftp://…", or a plain path (scheme
    // "file://"). A null or empty address gives empty fields.
    explicit MJSplitURL(const char* address);

    const MJString& Scheme() const { return m_scheme; }
    // The host with a "/" after it; web and ftp addresses only.
    const MJString& Host() const { return m_host; }
    int Type() const { return m_type; }
    MJString Drive() const { return m_drive; }
    MJString Directory() const { return m_directory; }
    MJString Filename() const { return m_fileName; }
    MJString Extension() const { return m_extension; }
    // Drive followed by folder; name followed by extension.
    MJString WholeDirectory() const { return m_drive + m_directory; }
    MJString WholeFilename() const { return m_fileName + m_extension; }
    // No drive, and a folder that does not start with a separator.
    bool IsRelative() const;
    // A folder that does not start with a separator.
    bool IsDriveRelative() const;

    // The classic path split: a drive is a letter and a colon at the start; the
    // folder runs to the last "/" or "\" (kept); the extension starts at the
    // last dot of the rest.
    static void SplitPath(const MJString& path, MJString& drive, MJString& directory,
                          MJString& fileName, MJString& extension);

private:
    void Split(const MJString& path);

    MJString m_scheme;
    MJString m_host;
    MJString m_drive;
    MJString m_directory;
    MJString m_fileName;
    MJString m_extension;
    int m_type = eTypeFile;
};
