#pragma once
// The project file as a tree of numbered and unnamed folders holding runs of
// typed values (little-endian, no separators, no type marks), over the file
// library's compiled-file container. Folders are opened and closed through
// ZANStructuredFolder scopes, strictly nested.
//
// Saving writes a temporary file with a unique name beside the target and
// renames it over the target only when everything was written, so a save
// that fails leaves the previous file as it was.

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "basic/MJResourceIdentifier.h"
#include "editor-core/model/ZANObjectPersistanceMap.h"
#include "platform/os/MJOSFileFailure.h"
#include "platform/os/MJOSGUID.h"

#include <functional>
#include <memory>
#include <string>

class MJCompiledFile;
class MJReport;
class ZANFile;

// What effect types may keep about a file while it is read or written. The
// file owns the one handed over; nothing hands one over today, and what it
// holds is the effect types' own.
class ZANEffectPersistenceMap
{
public:
    virtual ~ZANEffectPersistenceMap() = default;
};

class ZANStructuredFile
{
public:
    class ReadFailedException
    {
    };
    // Carries why the save failed, for the message the user sees.
    class WriteFailedException
    {
    public:
        explicit WriteFailedException(MJOSFileFailure failure = MJOSFileFailure::Other)
            : m_failure(failure)
        {
        }
        MJOSFileFailure GetFailure() const { return m_failure; }

    private:
        MJOSFileFailure m_failure;
    };

    // The version numbers a project file is stamped with by its writer.
    static constexpr unsigned long ms_basic_editor_version = 0x01000000;
    static constexpr unsigned long ms_edition_version = 0x02000000;

    explicit ZANStructuredFile(ZANFile* file);
    ZANStructuredFile(const ZANStructuredFile&) = delete;
    ZANStructuredFile& operator=(const ZANStructuredFile&) = delete;
    // Lets the container go without Close; a temporary file that was never put
    // in the target's place is removed, so that nothing is left beside it.
    ~ZANStructuredFile();

    // False when the file cannot be opened or is not a project file.
    bool OpenRead(const char* path, MJReport* report);
    // False when no temporary file can be made beside the target. The version
    // is the writing application's.
    bool OpenWrite(const char* path, MJReport* report,
                   unsigned long version = ms_basic_editor_version);
    // Writing: puts the finished file in the target's place, or throws
    // WriteFailedException with the target untouched when anything of that
    // failed. Reading: lets the file go.
    void Close();

    // Why the last OpenRead, OpenWrite or Close failed.
    MJOSFileFailure GetFailure() const { return m_failure; }

    // The version of the open file; 0 when nothing is open.
    unsigned long GetVersionNumber() const;
    MJReport* GetReport() const { return m_report; }
    ZANFile* GetFile() const { return m_file; }
    // Made anew by each opening: numbers the file's definitions when writing.
    ZANObjectPersistanceMap& GetObjectPersistanceMap() { return m_objectMap; }
    // Takes the map out of the pointer and keeps it, deleting the one it had.
    void SetEffectPersistanceMap(MJAutoPtr2<ZANEffectPersistenceMap>& map);
    // The map handed over; an empty one when none was.
    const ZANEffectPersistenceMap& GetEffectPersistanceMap() const;
    // Reading: how many unnamed folders of the current folder are still to be
    // opened. A count read from the file is bounded by it before anything is
    // made for the count.
    int GetUnnamedFoldersLeft() const;
    // Reading: reports damage that was met and left behind while reading went
    // on, as one error line led by the scene or definition being read
    // ("Scene 'Intro': the damaged instance 'Star' was left out"); the line
    // starts with a capital.
    void ReportDamage(const std::string& text) const;

    // Plain reads: ReadFailedException when the value is not there.
    void ReadInt(int& value);
    void ReadUInt(unsigned int& value);
    void ReadShort(short& value);
    void ReadBool(bool& value);
    void ReadByte(unsigned char& value);
    void ReadDouble(double& value);
    void ReadGUID(MJOSGUID& value);
    // A length that the folder's remaining bytes cannot hold fails before any
    // room is taken; the string keeps its old text.
    void ReadString(MJString& value);
    void ReadData(char* buffer, int length);

    // Reads with a default: true when the value was read, else the value is
    // set to the default and the answer is false.
    bool ReadInt(int& value, int defaultValue);
    bool ReadUInt(unsigned int& value, unsigned int defaultValue);
    bool ReadShort(short& value, short defaultValue);
    bool ReadBool(bool& value, bool defaultValue);
    bool ReadByte(unsigned char& value, unsigned char defaultValue);
    bool ReadDouble(double& value, double defaultValue);
    bool ReadGUID(MJOSGUID& value, const MJOSGUID& defaultValue);
    bool ReadString(MJString& value, const MJString& defaultValue);
    // A kind other than external, internal or embedded is a damaged value and
    // gives the default.
    bool ReadResourceIdentifier(MJResourceIdentifier& value,
                                const MJResourceIdentifier& defaultValue);

    // Writes: WriteFailedException on failure.
    void WriteInt(int value);
    void WriteUInt(unsigned int value);
    void WriteShort(short value);
    void WriteBool(bool value);
    void WriteByte(unsigned char value);
    void WriteDouble(double value);
    void WriteGUID(const MJOSGUID& value);
    void WriteString(const MJString& value);
    void WriteData(const char* buffer, int length);
    void WriteResourceIdentifier(const MJResourceIdentifier& value);

private:
    friend class ZANStructuredFolder;
    friend class ZANStructuredReadPlace;

    // id 0 is an unnamed folder. Reading: ReadFailedException when it is not
    // there; writing: WriteFailedException when it cannot be made.
    void OpenFolder(unsigned long id);
    void CloseFolder();

    void ReadResourceIdentifier(MJResourceIdentifier& value);
    void Discard();

    ZANFile* m_file;
    std::unique_ptr<MJCompiledFile> m_container;
    bool m_writing = false;
    MJString m_target;
    MJString m_temporary;
    MJReport* m_report = nullptr;
    MJOSFileFailure m_failure = MJOSFileFailure::None;
    ZANObjectPersistanceMap m_objectMap;
    std::unique_ptr<ZANEffectPersistenceMap> m_effectMap;
    // What the record being read belongs to, asked for only when damage is
    // reported: the name it gives is the one read by then.
    std::function<std::string()> m_readPlace;
};

// How a report of damage names a record: the kind and the name read for it
// ("instance 'Star'"), or its number from 1 when no name was read
// ("instance 3").
std::string ZANNameRecord(const char* kind, const MJString& name, int number);

// Names the scene or definition whose record is read for its lifetime; the
// place named before comes back when the scope ends.
class ZANStructuredReadPlace
{
public:
    ZANStructuredReadPlace(ZANStructuredFile& file, std::function<std::string()> place);
    ZANStructuredReadPlace(const ZANStructuredReadPlace&) = delete;
    ZANStructuredReadPlace& operator=(const ZANStructuredReadPlace&) = delete;
    ~ZANStructuredReadPlace();

private:
    ZANStructuredFile& m_file;
    std::function<std::string()> m_before;
};

// Opens a folder for its lifetime; the folder is closed when the scope ends,
// also when an exception leaves it.
class ZANStructuredFolder
{
public:
    ZANStructuredFolder(ZANStructuredFile& file, unsigned long id);
    ZANStructuredFolder(const ZANStructuredFolder&) = delete;
    ZANStructuredFolder& operator=(const ZANStructuredFolder&) = delete;
    ~ZANStructuredFolder();

private:
    ZANStructuredFile& m_file;
};
