/*
 * Holds a resource name as a type plus the fields which that type uses. The constructors go
 * through the setters, and these reset the field that their type leaves unused. Emptiness,
 * equality, hashing and the record format each choose their fields by the type, so a new type has
 * to be added to all of them.
 */
#include "basic/MJResourceIdentifier.h"

#include "file/MJFileNonFatalException.h"
#include "file/MJFolderFile.h"

namespace
{
// Doubles the running hash and adds the next byte, wrapping at 32 bits. From 0, the bytes 97 and
// 98 give 2 * 97 + 98 = 292. The hash passed in lets one field continue from another.
uint32_t HashBytes(uint32_t hash, const unsigned char* bytes, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        hash = 2 * hash + bytes[i];
    return hash;
}

uint32_t HashNumber(uint32_t hash, int number)
{
    // Least significant byte first, whatever the machine's order.
    uint32_t value = static_cast<uint32_t>(number);
    unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return HashBytes(hash, bytes, 4);
}

uint32_t HashName(uint32_t hash, const MJString& name)
{
    return HashBytes(hash, reinterpret_cast<const unsigned char*>(static_cast<const char*>(name)),
                     name.GetLength());
}
} // namespace

MJResourceIdentifier::MJResourceIdentifier(const char* file_name)
{
    SetExternal(file_name);
}

MJResourceIdentifier::MJResourceIdentifier(int number)
{
    SetInternal(number);
}

MJResourceIdentifier::MJResourceIdentifier(const char* file_name, int number)
{
    SetEmbedded(file_name, number);
}

void MJResourceIdentifier::SetExternal(const char* file_name)
{
    m_type = TypeExternal;
    m_file_name = file_name;
    // -1 stands for no number; IsEmpty tests for it.
    m_number = -1;
}

void MJResourceIdentifier::SetInternal(int number)
{
    m_type = TypeInternal;
    m_file_name.Empty();
    m_number = number;
}

void MJResourceIdentifier::SetEmbedded(const char* file_name, int number)
{
    m_type = TypeEmbedded;
    m_file_name = file_name;
    m_number = number;
}

bool MJResourceIdentifier::IsEmpty() const
{
    // An embedded identifier needs both parts, so lacking either makes it empty. An external one
    // with no name is empty too, yet it does not equal a default identifier, because the types
    // differ.
    switch (m_type)
    {
    case TypeExternal:
        return m_file_name.GetLength() == 0;
    case TypeInternal:
        return m_number == -1;
    case TypeEmbedded:
        return m_file_name.GetLength() == 0 || m_number == -1;
    default:
        return true;
    }
}

bool MJResourceIdentifier::operator==(const MJResourceIdentifier& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type)
    {
    case TypeExternal:
        return m_file_name == other.m_file_name;
    case TypeInternal:
        return m_number == other.m_number;
    case TypeEmbedded:
        return m_file_name == other.m_file_name && m_number == other.m_number;
    default:
        return true;
    }
}

// Hashes just the fields that operator== compares, so equal identifiers get equal hashes. The type
// itself is not mixed in: internal number 0 and an identifier without a type both hash to 0, and
// equality has to tell them apart.
MJMapHash MJResourceIdentifier::GetHash() const
{
    switch (m_type)
    {
    case TypeExternal:
        return HashName(0, m_file_name);
    case TypeInternal:
        return HashNumber(0, m_number);
    case TypeEmbedded:
        return HashNumber(HashName(0, m_file_name), m_number);
    default:
        return 0;
    }
}

void MJResourceIdentifier::ReadObject(MJFolderFile* file)
{
    // Opened outside the try block, so that a failure to open does not lead to closing a record
    // that was never opened.
    file->OpenRecord();
    try
    {
        // Read as a plain integer, so that a value outside the enum can reach the default case.
        int32_t type = TypeNone;
        file->ReadInt(type);
        // The fields are read into locals first. If the number of an embedded identifier cannot be
        // read, the setter is not reached and this object keeps its former value.
        MJString name;
        int32_t number = -1;
        switch (type)
        {
        case TypeNone:
            *this = MJResourceIdentifier();
            break;
        case TypeExternal:
            file->ReadString(name);
            SetExternal(name);
            break;
        case TypeInternal:
            file->ReadInt(number);
            SetInternal(number);
            break;
        case TypeEmbedded:
            file->ReadString(name);
            file->ReadInt(number);
            SetEmbedded(name, number);
            break;
        default:
            SetExternal("");
            // Thrown inside the try block, so the handler below closes the record for this failure
            // as well.
            throw MJFileNonFatalException("Unknown kind of resource identifier");
        }
    }
    catch (const MJFileNonFatalException&)
    {
        file->CloseRecord();
        throw;
    }
    file->CloseRecord();
}

void MJResourceIdentifier::WriteObject(MJFolderFile* file) const
{
    file->OpenRecord();
    try
    {
        // The type goes first because ReadObject decides by it what follows. Internal number 7 is
        // written as 2, 7; an embedded one as 3, its name, its number. Both methods must keep the
        // same order.
        file->WriteInt(m_type);
        if (m_type == TypeExternal || m_type == TypeEmbedded)
            file->WriteString(m_file_name);
        if (m_type == TypeInternal || m_type == TypeEmbedded)
            file->WriteInt(m_number);
    }
    catch (const MJFileNonFatalException&)
    {
        // The record is closed before the same exception is passed on to the caller.
        file->CloseRecord();
        throw;
    }
    file->CloseRecord();
}
