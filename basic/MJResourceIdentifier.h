#pragma once
// Names a media resource of a project: an external one is a file named by its
// path, an internal one a number, an embedded one a file name with a number.
// A small value type: copied, compared and hashed (the resource cache finds a
// resource by it).

#include "MJUTIL/MJString.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// The value hash maps key their buckets by.
using MJMapHash = uint32_t;

class MJFolderFile;

class MJResourceIdentifier
{
public:
    enum Type : int32_t
    {
        TypeNone = 0,
        TypeExternal = 1,
        TypeInternal = 2,
        TypeEmbedded = 3
    };

    MJResourceIdentifier() = default;
    explicit MJResourceIdentifier(const char* file_name);
    explicit MJResourceIdentifier(int number);
    MJResourceIdentifier(const char* file_name, int number);
    MJResourceIdentifier(const MJResourceIdentifier&) = default;
    MJResourceIdentifier& operator=(const MJResourceIdentifier&) = default;

    void SetExternal(const char* file_name);
    void SetInternal(int number);
    void SetEmbedded(const char* file_name, int number);

    Type GetType() const { return m_type; }
    const MJString& GetFilename() const { return m_file_name; }
    int GetNumber() const { return m_number; }
    bool IsExternal() const { return m_type == TypeExternal; }
    bool IsInternal() const { return m_type == TypeInternal; }
    bool IsEmbedded() const { return m_type == TypeEmbedded; }
    // True when the identifier names nothing: no name, no number, or no type.
    bool IsEmpty() const;

    // Paths compare byte for byte: two spellings that differ in case are two
    // resources.
    bool operator==(const MJResourceIdentifier& other) const;
    bool operator!=(const MJResourceIdentifier& other) const { return !(*this == other); }

    MJMapHash GetHash() const;
    explicit operator MJMapHash() const { return GetHash(); }

    // One record of the folder file: the type, then the name and/or the
    // number as the type has them. Failures of the file throw
    // MJFileNonFatalException; the record is closed either way. A type that
    // no identifier has makes this an external one with no name, and the
    // read fails, so that a damaged record is never taken for a good one.
    void ReadObject(MJFolderFile* file);
    void WriteObject(MJFolderFile* file) const;

private:
    Type m_type = TypeNone;
    MJString m_file_name;
    int m_number = -1;
};

template <> struct std::hash<MJResourceIdentifier>
{
    std::size_t operator()(const MJResourceIdentifier& id) const { return id.GetHash(); }
};
