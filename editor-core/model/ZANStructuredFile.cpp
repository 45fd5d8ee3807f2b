/*
 * Reads and writes the project file as typed values in nested folders of a container. OpenRead or
 * OpenWrite comes first, folder scopes then move through the tree, and Close ends the work. Values
 * are read through ValueBytes and written through PutValues, which check the mode and turn the
 * container's errors into this class's own exceptions. No types are stored, so a reader must ask
 * for the same types in the order they were written. A save goes to a temporary file, which takes
 * the target's place only in Close.
 */
#include "editor-core/model/ZANStructuredFile.h"

#include "basic/MJReport.h"
#include "file/MJCompiledFile.h"
#include "file/MJFileNonFatalException.h"
#include "file/MJWin32File.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace
{
// Both openings give the container this same tag, so changing it would part new files from those
// already saved.
constexpr unsigned long kProjectTag = MJCompiledFile::MakeTag('Z', 'A', 'N', '1');

// Lowest byte first, whatever the machine's order: 0x01020304 in four bytes becomes 04 03 02 01.
template <int N> void PutLittleEndian(uint64_t value, unsigned char (&bytes)[N])
{
    for (int i = 0; i < N; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The caller must have N bytes at the address. The bytes 04 03 02 01 give 0x01020304 on either
// path.
template <int N> uint64_t GetLittleEndian(const unsigned char* bytes)
{
    if constexpr (std::endian::native == std::endian::little && (N == 2 || N == 4 || N == 8))
    {
        // The file's order is the machine's: one load.
        using Number =
            std::conditional_t<N == 2, uint16_t, std::conditional_t<N == 4, uint32_t, uint64_t>>;
        // Copied and not cast, because a value may lie at an address that is not aligned for its
        // type.
        Number value;
        std::memcpy(&value, bytes, N);
        return value;
    }
    else
    {
        // Starts at the highest byte, the last one, and moves the sum up by eight bits for each
        // byte below it.
        uint64_t value = 0;
        for (int i = N - 1; i >= 0; --i)
            value = value << 8 | bytes[i];
        return value;
    }
}
} // namespace

ZANStructuredFile::ZANStructuredFile(ZANFile* file) : m_file(file), m_objectMap(file, false) {}

ZANStructuredFile::~ZANStructuredFile()
{
    Discard();
}

// Brings the object back to having nothing open; both openings, Close and the destructor rely on
// it. Calling it twice does no harm, since the first call clears the name and the mode that the
// second one tests.
void ZANStructuredFile::Discard()
{
    // The container goes before the temporary file is removed, because Windows normally refuses to
    // delete a file that is still open.
    m_container.reset();
    // Needs the mode and the name as they were during the save, so both are cleared only
    // afterwards. An empty name means there is nothing to delete.
    if (m_writing && m_temporary.GetLength() > 0)
        MJWin32File::DiscardTemporary(m_temporary);
    m_temporary.Empty();
    m_writing = false;
}

bool ZANStructuredFile::OpenRead(const char* path, MJReport* report)
{
    Discard();
    m_report = report;
    // Starts with a fresh map, so that no numbering from an earlier file is carried into this one.
    m_objectMap = ZANObjectPersistanceMap(m_file, false);
    m_container = std::make_unique<MJCompiledFile>(new MJWin32File(path), ms_basic_editor_version,
                                                   true, kProjectTag);
    m_writing = false;
    m_failure = MJOSFileFailure::None;
    if (!m_container->Open(false, false))
    {
        // Taken from the container before the reset destroys it.
        m_failure = m_container->GetFailure();
        m_container.reset();
        return false;
    }
    return true;
}

bool ZANStructuredFile::OpenWrite(const char* path, MJReport* report, unsigned long version)
{
    Discard();
    m_report = report;
    m_objectMap = ZANObjectPersistanceMap(m_file, true);
    m_target = path;
    // A unique name beside the target: a user's file that happens to be named
    // like a temporary one is never overwritten.
    MJString error;
    // Set before the temporary file is made: if that fails, there is no container, and a folder
    // opened regardless still throws WriteFailedException and not ReadFailedException.
    m_writing = true;
    m_failure = MJOSFileFailure::None;
    if (!MJWin32File::CreateTemporaryBeside(m_target, m_temporary, error, &m_failure))
        return false;
    m_container =
        std::make_unique<MJCompiledFile>(new MJWin32File(m_temporary), version, true, kProjectTag);
    if (!m_container->Open(true, true))
    {
        m_failure = m_container->GetFailure();
        // Removes the temporary file just made, but also clears the writing mode, which is why the
        // mode is set again below.
        Discard();
        // Still a file being written: folders opened on it fail as writes.
        m_writing = true;
        return false;
    }
    return true;
}

void ZANStructuredFile::Close()
{
    // From here on ReportDamage does nothing, since the report may not outlive the load or save.
    m_report = nullptr;
    if (!m_container)
    {
        Discard();
        return;
    }
    if (!m_writing)
    {
        m_container->Close();
        m_container.reset();
        return;
    }
    bool saved = false;
    // An exception leaves saved false, so it ends in the same clean-up and the same
    // WriteFailedException as a plain refusal by WriteRealFile.
    try
    {
        m_container->Close();
        saved = m_container->WriteRealFile(m_target, m_temporary);
    }
    catch (const MJFileNonFatalException&)
    {
    }
    // Must be read before Discard, which destroys the container.
    m_failure = saved ? MJOSFileFailure::None : m_container->GetFailure();
    // After the rename the temporary name no longer belongs to this save; emptying it keeps
    // Discard from deleting anything under that name.
    if (saved)
        m_temporary.Empty();
    // The temporary file goes in every case: renamed into place, or removed.
    Discard();
    // Thrown last, when the object is already back in its closed state and can be opened again.
    if (!saved)
        throw WriteFailedException(m_failure);
}

int ZANStructuredFile::GetUnnamedFoldersLeft() const
{
    // With nothing to read the answer is 0, so a count bounded by it makes nothing.
    if (!m_container || m_writing)
        return 0;
    // The container counts in unsigned numbers; without the limit a count above INT32_MAX would
    // turn negative in the cast.
    return static_cast<int>(std::min<uint32_t>(m_container->GetUnnamedFoldersLeft(), INT32_MAX));
}

void ZANStructuredFile::ReportDamage(const std::string& text) const
{
    if (m_report == nullptr)
        return;
    // With the place "scene 2" and the text "the instance 3 was left out" the line becomes "Scene
    // 2: the instance 3 was left out". Without a place the text stands alone.
    std::string line = m_readPlace ? m_readPlace() : std::string();
    if (!line.empty())
        line += ": ";
    line += text;
    // The line starts a sentence.
    if (line[0] >= 'a' && line[0] <= 'z')
        line[0] = static_cast<char>(line[0] - 'a' + 'A');
    // Handed over as an argument and not as the format, because a name in it may contain a percent
    // sign.
    m_report->ReportError("%s", line.c_str());
}

std::string ZANNameRecord(const char* kind, const MJString& name, int number)
{
    // The inner parentheses build a std::string first; two plain character pointers could not be
    // added.
    if (name.GetLength() == 0)
        return kind + (" " + std::to_string(number));
    return kind + (" '" + std::string(static_cast<const char*>(name)) + "'");
}

// Swaps the new place in and keeps the old one, so places nest like the records do. Scopes must
// end in the reverse order of their making, and the file must outlive them.
ZANStructuredReadPlace::ZANStructuredReadPlace(ZANStructuredFile& file,
                                               std::function<std::string()> place)
    : m_file(file), m_before(std::exchange(file.m_readPlace, std::move(place)))
{
}

ZANStructuredReadPlace::~ZANStructuredReadPlace()
{
    m_file.m_readPlace = std::move(m_before);
}

void ZANStructuredFile::SetEffectPersistanceMap(MJAutoPtr2<ZANEffectPersistenceMap>& map)
{
    m_effectMap.reset(map.Detach());
}

const ZANEffectPersistenceMap& ZANStructuredFile::GetEffectPersistanceMap() const
{
    // Static, so that the reference returned stays valid after the call.
    static const ZANEffectPersistenceMap none;
    return m_effectMap ? *m_effectMap : none;
}

unsigned long ZANStructuredFile::GetVersionNumber() const
{
    return m_container && m_container->IsOpen() ? m_container->GetVersion() : 0;
}

// An unnamed folder is asked for with no key at all, a numbered one with its number as four
// little-endian bytes: 258 gives 02 01 00 00.
void ZANStructuredFile::OpenFolder(unsigned long id)
{
    uint32_t key = static_cast<uint32_t>(id);
    unsigned char bytes[4];
    PutLittleEndian(key, bytes);
    bool writing = m_writing;
    try
    {
        if (!m_container)
            throw MJFileNonFatalException("The file is not open");
        m_container->OpenFolder(id == 0 ? nullptr : bytes, id == 0 ? 0 : 4, writing, true, true);
    }
    catch (const MJFileNonFatalException&)
    {
        // Writing on where the container happens to stand would put every
        // value that follows in the wrong folder: the save fails instead.
        if (writing)
            throw WriteFailedException();
        // A reader can catch this and treat the folder as absent.
        throw ReadFailedException();
    }
}

void ZANStructuredFile::CloseFolder()
{
    // Unlike opening, closing lets the container's own exception type out; the destructor of
    // ZANStructuredFolder catches exactly that type.
    if (!m_container)
        throw MJFileNonFatalException("The file is not open");
    m_container->CloseFolder();
}

namespace
{
// The next length value bytes where they lie in the file being read, or
// ReadFailedException when they are not there.
const unsigned char* ValueBytes(MJCompiledFile* container, bool writing, int length)
{
    // The sign is tested before the cast below, where -1 would become a request for 4294967295
    // bytes. Reading from a file opened for writing fails in the same way as a missing value.
    if (length < 0 || container == nullptr || writing)
        throw ZANStructuredFile::ReadFailedException();
    try
    {
        return container->ReadInPlace(static_cast<uint32_t>(length));
    }
    catch (const MJFileNonFatalException&)
    {
        throw ZANStructuredFile::ReadFailedException();
    }
}
} // namespace

void ZANStructuredFile::ReadData(char* buffer, int length)
{
    const unsigned char* bytes = ValueBytes(m_container.get(), m_writing, length);
    // For no bytes the buffer may be null, which memcpy does not allow even with a length of 0.
    if (length > 0)
        std::memcpy(buffer, bytes, static_cast<std::size_t>(length));
}

namespace
{
// The writes of this file share one body, copied into each: a save writes a
// great many numbers, and a call apiece costs more than the copy of one.
inline void PutValues(MJCompiledFile* container, bool writing, const char* buffer, int length)
{
    // The counterpart of the test in ValueBytes: a negative length, no open container or a file
    // opened for reading all count as a failed write.
    if (length < 0 || container == nullptr || !writing)
        throw ZANStructuredFile::WriteFailedException();
    try
    {
        container->Write(buffer, static_cast<uint32_t>(length));
    }
    catch (const MJFileNonFatalException&)
    {
        throw ZANStructuredFile::WriteFailedException();
    }
}
} // namespace

void ZANStructuredFile::WriteData(const char* buffer, int length)
{
    PutValues(m_container.get(), m_writing, buffer, length);
}

void ZANStructuredFile::ReadInt(int& value)
{
    // Goes through the unsigned type of the same width, so the bit pattern decides the sign: FE FF
    // FF FF gives -2.
    value = static_cast<int>(
        static_cast<uint32_t>(GetLittleEndian<4>(ValueBytes(m_container.get(), m_writing, 4))));
}

void ZANStructuredFile::ReadUInt(unsigned int& value)
{
    value =
        static_cast<unsigned int>(GetLittleEndian<4>(ValueBytes(m_container.get(), m_writing, 4)));
}

void ZANStructuredFile::ReadShort(short& value)
{
    value = static_cast<short>(
        static_cast<uint16_t>(GetLittleEndian<2>(ValueBytes(m_container.get(), m_writing, 2))));
}

void ZANStructuredFile::ReadBool(bool& value)
{
    // Any byte other than 0 counts as true, although WriteBool puts only 0 or 1.
    value = *ValueBytes(m_container.get(), m_writing, 1) != 0;
}

void ZANStructuredFile::ReadByte(unsigned char& value)
{
    value = *ValueBytes(m_container.get(), m_writing, 1);
}

void ZANStructuredFile::ReadDouble(double& value)
{
    // The bits are carried over unchanged, so infinities and NaN come back as such; whoever needs
    // a finite number must check it afterwards.
    const uint64_t bits = GetLittleEndian<8>(ValueBytes(m_container.get(), m_writing, 8));
    std::memcpy(&value, &bits, 8);
}

void ZANStructuredFile::ReadGUID(MJOSGUID& value)
{
    // All 16 bytes are asked for at once, so a GUID cut short leaves the value untouched. The
    // first three parts are little-endian numbers of 4, 2 and 2 bytes; the last 8 bytes are taken
    // as they lie.
    const unsigned char* bytes = ValueBytes(m_container.get(), m_writing, 16);
    value.m_data1 = static_cast<uint32_t>(GetLittleEndian<4>(bytes));
    value.m_data2 = static_cast<uint16_t>(GetLittleEndian<2>(bytes + 4));
    value.m_data3 = static_cast<uint16_t>(GetLittleEndian<2>(bytes + 6));
    std::memcpy(value.m_data4, bytes + 8, 8);
}

void ZANStructuredFile::ReadString(MJString& value)
{
    int length = 0;
    ReadInt(length);
    // The bytes must be in the folder before room is taken for them, so that
    // a damaged length can never ask for a huge allocation; the text is made
    // straight from them.
    const unsigned char* bytes = ValueBytes(m_container.get(), m_writing, length);
    if (length > 0)
        value.SetString(reinterpret_cast<const char*>(bytes), length);
    else
        value.Empty();
}

void ZANStructuredFile::ReadResourceIdentifier(MJResourceIdentifier& value)
{
    int kind = 0;
    ReadInt(kind);
    // The parts are read into locals and given to the value only when complete, so an embedded
    // identifier without its number changes nothing.
    MJString name;
    int number = 0;
    switch (kind)
    {
    case MJResourceIdentifier::TypeNone:
        // What an identifier that names nothing writes.
        value = MJResourceIdentifier();
        break;
    case MJResourceIdentifier::TypeExternal:
        ReadString(name);
        value.SetExternal(name);
        break;
    case MJResourceIdentifier::TypeInternal:
        ReadInt(number);
        value.SetInternal(number);
        break;
    case MJResourceIdentifier::TypeEmbedded:
        ReadString(name);
        ReadInt(number);
        value.SetEmbedded(name, number);
        break;
    default:
        // An identifier of no known kind cannot have been written by us.
        throw ReadFailedException();
    }
}

namespace
{
// Gives the default for a failed read and lets any other exception pass. Nothing is rewound: when
// a string's length was read but its text is missing, the length stays consumed, and the next read
// does not start at the string again.
template <typename T, typename Read>
bool ReadWithDefault(T& value, const T& defaultValue, Read read)
{
    try
    {
        // Straight into the caller's variable: every plain read sets it only
        // once the whole value was there, and leaves it alone when it fails.
        read(value);
        return true;
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        value = defaultValue;
        return false;
    }
}
} // namespace

bool ZANStructuredFile::ReadInt(int& value, int defaultValue)
{
    // Called with one argument, ReadInt is the plain read that throws; the other reads with a
    // default choose their overload in the same way.
    return ReadWithDefault(value, defaultValue, [this](int& v) { ReadInt(v); });
}

bool ZANStructuredFile::ReadUInt(unsigned int& value, unsigned int defaultValue)
{
    return ReadWithDefault(value, defaultValue, [this](unsigned int& v) { ReadUInt(v); });
}

bool ZANStructuredFile::ReadShort(short& value, short defaultValue)
{
    return ReadWithDefault(value, defaultValue, [this](short& v) { ReadShort(v); });
}

bool ZANStructuredFile::ReadBool(bool& value, bool defaultValue)
{
    return ReadWithDefault(value, defaultValue, [this](bool& v) { ReadBool(v); });
}

bool ZANStructuredFile::ReadByte(unsigned char& value, unsigned char defaultValue)
{
    return ReadWithDefault(value, defaultValue, [this](unsigned char& v) { ReadByte(v); });
}

bool ZANStructuredFile::ReadDouble(double& value, double defaultValue)
{
    return ReadWithDefault(value, defaultValue, [this](double& v) { ReadDouble(v); });
}

bool ZANStructuredFile::ReadGUID(MJOSGUID& value, const MJOSGUID& defaultValue)
{
    return ReadWithDefault(value, defaultValue, [this](MJOSGUID& v) { ReadGUID(v); });
}

bool ZANStructuredFile::ReadString(MJString& value, const MJString& defaultValue)
{
    return ReadWithDefault(value, defaultValue, [this](MJString& v) { ReadString(v); });
}

bool ZANStructuredFile::ReadResourceIdentifier(MJResourceIdentifier& value,
                                               const MJResourceIdentifier& defaultValue)
{
    return ReadWithDefault(value, defaultValue,
                           [this](MJResourceIdentifier& v) { ReadResourceIdentifier(v); });
}

void ZANStructuredFile::WriteInt(int value)
{
    unsigned char bytes[4];
    // The mirror of ReadInt: -2 is stored as FE FF FF FF.
    PutLittleEndian(static_cast<uint32_t>(value), bytes);
    PutValues(m_container.get(), m_writing, reinterpret_cast<const char*>(bytes), 4);
}

void ZANStructuredFile::WriteUInt(unsigned int value)
{
    unsigned char bytes[4];
    PutLittleEndian(static_cast<uint32_t>(value), bytes);
    PutValues(m_container.get(), m_writing, reinterpret_cast<const char*>(bytes), 4);
}

void ZANStructuredFile::WriteShort(short value)
{
    unsigned char bytes[2];
    PutLittleEndian(static_cast<uint16_t>(value), bytes);
    PutValues(m_container.get(), m_writing, reinterpret_cast<const char*>(bytes), 2);
}

void ZANStructuredFile::WriteBool(bool value)
{
    // Stored as exactly one byte, whatever size bool has on the platform.
    char byte = value ? 1 : 0;
    PutValues(m_container.get(), m_writing, &byte, 1);
}

void ZANStructuredFile::WriteByte(unsigned char value)
{
    PutValues(m_container.get(), m_writing, reinterpret_cast<const char*>(&value), 1);
}

void ZANStructuredFile::WriteDouble(double value)
{
    uint64_t bits;
    // Copies the bit pattern, where a cast would convert the number and lose its fraction.
    std::memcpy(&bits, &value, 8);
    unsigned char bytes[8];
    PutLittleEndian(bits, bytes);
    PutValues(m_container.get(), m_writing, reinterpret_cast<const char*>(bytes), 8);
}

void ZANStructuredFile::WriteGUID(const MJOSGUID& value)
{
    // Each part is put in order by itself and then packed without gaps, at the offsets 0, 4, 6 and
    // 8 that ReadGUID uses; writing the struct directly would store the machine's byte order.
    unsigned char data1[4], data2[2], data3[2];
    PutLittleEndian(value.m_data1, data1);
    PutLittleEndian(value.m_data2, data2);
    PutLittleEndian(value.m_data3, data3);
    unsigned char bytes[16];
    std::memcpy(bytes, data1, 4);
    std::memcpy(bytes + 4, data2, 2);
    std::memcpy(bytes + 6, data3, 2);
    std::memcpy(bytes + 8, value.m_data4, 8);
    PutValues(m_container.get(), m_writing, reinterpret_cast<const char*>(bytes), 16);
}

void ZANStructuredFile::WriteString(const MJString& value)
{
    // The length is in bytes and no terminator is stored: "abc" becomes 03 00 00 00 61 62 63, and
    // an empty string just four zero bytes.
    int length = static_cast<int>(value.GetLength());
    WriteInt(length);
    PutValues(m_container.get(), m_writing, static_cast<const char*>(value), length);
}

void ZANStructuredFile::WriteResourceIdentifier(const MJResourceIdentifier& value)
{
    // The kind goes first because ReadResourceIdentifier decides by it what follows. For an
    // embedded identifier the name must come before the number, as it is read.
    WriteInt(static_cast<int>(value.GetType()));
    switch (value.GetType())
    {
    case MJResourceIdentifier::TypeExternal:
        WriteString(value.GetFilename());
        break;
    case MJResourceIdentifier::TypeInternal:
        WriteInt(value.GetNumber());
        break;
    case MJResourceIdentifier::TypeEmbedded:
        WriteString(value.GetFilename());
        WriteInt(value.GetNumber());
        break;
    // An identifier that names nothing is the kind alone.
    default:
        break;
    }
}

ZANStructuredFolder::ZANStructuredFolder(ZANStructuredFile& file, unsigned long id) : m_file(file)
{
    // If this throws, the object was never made and its destructor does not run, so a folder that
    // did not open is not closed either.
    m_file.OpenFolder(id);
}

ZANStructuredFolder::~ZANStructuredFolder()
{
    // A destructor may run while another exception is under way, and one leaving it would end the
    // program.
    try
    {
        m_file.CloseFolder();
    }
    catch (const MJFileNonFatalException&)
    {
        // Only a file closed while its folders were open gets here; there is
        // nothing left to close.
    }
}
