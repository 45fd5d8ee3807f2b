#include "file/MJCompiledFile.h"

#include "file/MJFileNonFatalException.h"
#include "file/MJWin32File.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace
{
uint8_t* MapLargePages(std::size_t size);

// Key, child size and an empty folder's value length and child count.
constexpr std::size_t kSmallestChild = 16;
constexpr std::size_t kHeaderSize = 12;
constexpr uint64_t kLimit = std::numeric_limits<uint32_t>::max();
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The writer's log records: a tag byte, then what the tag says.
// A folder opened: key, then its value length, size and child count (set
// when it is closed; while the file is laid out, where its values and
// children go next, for a folder opened again later).
constexpr uint8_t kLogOpen = 1;
// The same, for a folder that was opened again after it was closed.
constexpr uint8_t kLogOpenAgain = 2;
// A folder opened again: where it was first opened in the log (8 bytes).
constexpr uint8_t kLogAgain = 3;
// Values of the current folder: their length, then the bytes.
constexpr uint8_t kLogValues = 4;
// The current folder closed.
constexpr uint8_t kLogClose = 5;
constexpr std::size_t kOpenRecord = 17;
constexpr std::size_t kAgainRecord = 9;
constexpr std::size_t kValuesHeader = 5;

// The log is the writer's own memory: numbers in it are in the machine's order.
uint32_t LogNumber(const uint8_t* at)
{
    uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

void SetLogNumber(uint8_t* at, uint64_t value)
{
    const auto number = static_cast<uint32_t>(value);
    std::memcpy(at, &number, 4);
}

// The file's numbers are little-endian.
void PutNumber(uint8_t* at, uint64_t value)
{
    const auto number = static_cast<uint32_t>(value);
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(at, &number, 4);
    else
        for (int i = 0; i < 4; ++i)
            at[i] = static_cast<uint8_t>(number >> (8 * i));
}

// Copies a run of values. Most are a number or two: copied in at most two
// moves that stay inside the run, without a call.
inline void CopyValues(uint8_t* to, const uint8_t* from, std::size_t count)
{
    if (count >= 8 && count <= 16)
    {
        std::memcpy(to, from, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    }
    else if (count >= 4 && count < 8)
    {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    }
    else
        std::memcpy(to, from, count);
}

uint32_t KeyFrom(const void* key, int keyLength)
{
    if (key == nullptr || keyLength == 0)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(key);
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
} // namespace

MJCompiledFile::MJCompiledFile(MJFile* file, unsigned long version, bool ownsFile,
                               unsigned long tag)
    : m_file(file), m_ownsFile(ownsFile), m_version(version & 0xFFFFFFFFu), m_tag(tag & 0xFFFFFFFFu)
{
}

MJCompiledFile::~MJCompiledFile()
{
    if (m_file != nullptr && m_file->IsOpen())
        m_file->Close();
    if (m_ownsFile)
        delete m_file;
}

void MJCompiledFile::Fail(const char* text)
{
    m_error = text;
    throw MJFileNonFatalException(text);
}

void MJCompiledFile::TakeFileFailure()
{
    m_error = m_file->GetErrorText();
    m_failure = m_file->GetFailure();
}

MJOSFileFailure MJCompiledFile::FormatFailure(uint64_t length) const
{
    if (length == 0)
        return MJOSFileFailure::Empty;
    // A file is ours when it starts with our tag, or with as much of it as
    // there is: anything else is a file of another kind, not a damaged one.
    const std::size_t present = static_cast<std::size_t>(std::min<uint64_t>(length, 4));
    for (std::size_t i = 0; i < present; ++i)
        if (m_data[i] != static_cast<uint8_t>(m_tag >> (8 * i)))
            return MJOSFileFailure::WrongKind;
    return MJOSFileFailure::Damaged;
}

bool MJCompiledFile::Open(bool write, bool create)
{
    m_failure = MJOSFileFailure::None;
    if (m_open || m_file == nullptr)
    {
        m_error = m_open ? "The file is open already" : "No file";
        m_failure = MJOSFileFailure::Other;
        return false;
    }
    if (write)
    {
        if (!create)
        {
            m_error = "Writing needs a new file";
            m_failure = MJOSFileFailure::Other;
            return false;
        }
        if (!m_file->Open(true))
        {
            TakeFileFailure();
            return false;
        }
        Release();
        try
        {
            PushWriteFrame(0, 0, false);
        }
        catch (const std::bad_alloc&)
        {
            Release();
            m_file->Close();
            m_error = "Not enough memory to write the file";
            m_failure = MJOSFileFailure::NoMemory;
            return false;
        }
        m_writing = true;
        m_open = true;
        return true;
    }
    if (!OpenForReading())
    {
        Release();
        if (m_file->IsOpen())
            m_file->Close();
        return false;
    }
    m_writing = false;
    m_open = true;
    return true;
}

bool MJCompiledFile::OpenForReading()
{
    if (!m_file->Open(false))
    {
        TakeFileFailure();
        return false;
    }
    uint64_t length = 0;
    if (!m_file->GetLength(length))
    {
        TakeFileFailure();
        return false;
    }
    // Larger than any container can be: not read at all.
    if (length >= kHeaderSize && length - kHeaderSize > std::numeric_limits<uint32_t>::max())
    {
        m_error = "The file is not a project file, or it is damaged";
        m_failure = MJOSFileFailure::WrongKind;
        return false;
    }
    // The allocation is the size the file really has, never a size it claims.
    m_dataSize = static_cast<std::size_t>(length);
    constexpr std::size_t kMapFrom = 2 << 20;
    if (m_dataSize >= kMapFrom)
    {
        // Whole large pages, placed on a large page's boundary: unaligned,
        // the bytes would mostly land in small pages, and first touching
        // each of those costs more than reading the file.
        constexpr std::size_t kLargePage = 2 << 20;
        const std::size_t mapped = (m_dataSize + kLargePage - 1) / kLargePage * kLargePage;
        try
        {
            m_data =
                std::unique_ptr<uint8_t[], DataRelease>(MapLargePages(mapped), DataRelease{mapped});
        }
        catch (const std::bad_alloc&)
        {
            m_error = "Not enough memory to read the file";
            m_failure = MJOSFileFailure::NoMemory;
            return false;
        }
        // The pages are made in one go rather than a fault at a time while
        // the file is copied in; where the system cannot, the faults do it.
#ifdef MADV_POPULATE_WRITE
        madvise(m_data.get(), mapped, MADV_POPULATE_WRITE);
#endif
    }
    else
        m_data = std::unique_ptr<uint8_t[], DataRelease>(new uint8_t[m_dataSize], DataRelease{0});
    if (m_dataSize > 0 && !m_file->Read(m_data.get(), m_dataSize))
    {
        TakeFileFailure();
        return false;
    }
    m_file->Close();
    if (length < kHeaderSize || ReadNumber(0) != m_tag || ReadNumber(8) != length - kHeaderSize)
    {
        m_error = "The file is not a project file, or it is damaged";
        m_failure = FormatFailure(length);
        return false;
    }
    ReadFrame root;
    if (!CheckFolders() || !ParseFolder(kHeaderSize, m_dataSize, root))
    {
        m_error = "The file is damaged";
        m_failure = MJOSFileFailure::Damaged;
        return false;
    }
    m_version = ReadNumber(4);
    m_readPath.assign(1, std::move(root));
    m_readDepth = 1;
    return true;
}

void MJCompiledFile::DataRelease::operator()(uint8_t* data) const
{
    if (m_mapped != 0)
        munmap(data, m_mapped);
    else
        delete[] data;
}

bool MJCompiledFile::CheckFolders()
{
    // Every length and count is checked against what remains before it is
    // used, so no claim in the file can move outside it or size an
    // allocation. The folders are checked in the order they lie, children
    // after their parent's values, which reads the file from front to back
    // once; checking each folder's children when it is opened would hop
    // from one child's key and size to the next, a wait on memory at each.
    // A folder is damaged when its value length, child count or a child's
    // key and size do not fit it, or its children do not fill it exactly.
    struct Open
    {
        std::size_t m_begin;
        std::size_t m_end;
        std::size_t m_at; // the next child's key
        std::size_t m_childrenLeft;
    };
    std::vector<Open> open;
    m_damaged.clear();
    const auto enter = [&](std::size_t begin, std::size_t end)
    {
        std::size_t at = begin;
        if (end - at < 4)
            return false;
        const std::size_t valueLength = ReadNumber(at);
        at += 4;
        if (valueLength > end - at)
            return false;
        at += valueLength;
        if (end - at < 4)
            return false;
        const std::size_t count = ReadNumber(at);
        at += 4;
        if (count > (end - at) / kSmallestChild)
            return false;
        open.push_back({begin, end, at, count});
        return true;
    };
    if (!enter(kHeaderSize, m_dataSize))
        return false;
    while (!open.empty())
    {
        Open& folder = open.back();
        if (folder.m_childrenLeft == 0)
        {
            if (folder.m_at != folder.m_end)
                m_damaged.push_back(folder.m_begin);
            open.pop_back();
            continue;
        }
        const std::size_t left = folder.m_end - folder.m_at;
        const std::size_t size = left < 8 ? 0 : ReadNumber(folder.m_at + 4);
        if (left < 8 || size > left - 8 || size < 8)
        {
            m_damaged.push_back(folder.m_begin);
            open.pop_back();
            continue;
        }
        const std::size_t begin = folder.m_at + 8;
        folder.m_at = begin + size;
        --folder.m_childrenLeft;
        // Entering the child may move the open folders: folder is not used
        // after it.
        if (!enter(begin, begin + size))
            m_damaged.push_back(begin);
    }
    std::sort(m_damaged.begin(), m_damaged.end());
    return !std::binary_search(m_damaged.begin(), m_damaged.end(), kHeaderSize);
}

bool MJCompiledFile::ParseFolder(std::size_t begin, std::size_t end, ReadFrame& frame) const
{
    // The layout was checked when the file was opened.
    if (!m_damaged.empty() && std::binary_search(m_damaged.begin(), m_damaged.end(), begin))
        return false;
    frame.m_valueBegin = begin + 4;
    frame.m_valueEnd = frame.m_valueBegin + ReadNumber(begin);
    frame.m_cursor = frame.m_valueBegin;
    frame.m_childCount = ReadNumber(frame.m_valueEnd);
    frame.m_childrenBegin = frame.m_valueEnd + 4;
    frame.m_end = end;
    frame.m_nextUnnamed = frame.m_childrenBegin;
    frame.m_byKey.clear();
    frame.m_indexed = false;
    return true;
}

void MJCompiledFile::Close()
{
    if (!m_open)
        return;
    if (!m_writing)
    {
        Release();
        m_open = false;
        return;
    }
    bool ok = true;
    m_failure = MJOSFileFailure::Other;
    try
    {
        // Folders still open are closed, the root last.
        while (m_writeDepth > 0)
            PopWriteFrame();
    }
    catch (const std::bad_alloc&)
    {
        ok = false;
        m_error = "Not enough memory to write the file";
        m_failure = MJOSFileFailure::NoMemory;
    }
    // A write that failed for want of memory is not left out of the file
    // silently: the file is not written.
    if (ok && m_outOfMemory)
    {
        ok = false;
        m_error = "Not enough memory to write the file";
        m_failure = MJOSFileFailure::NoMemory;
    }
    if (ok && m_tooLarge)
    {
        ok = false;
        m_error = "The file is too large";
    }
    if (!ok)
    {
        Release();
        m_open = false;
        m_writing = false;
        m_file->Close();
        throw MJFileNonFatalException(m_error);
    }
    bool written = false;
    try
    {
        MappedBuffer bytes(MappedBuffer::ForFile);
        written = LayOutFile(bytes);
        if (!written)
            TakeFileFailure();
    }
    catch (const std::bad_alloc&)
    {
        m_error = "Not enough memory to write the file";
        m_failure = MJOSFileFailure::NoMemory;
    }
    Release();
    m_open = false;
    m_writing = false;
    if (!m_file->Close() && written)
    {
        written = false;
        TakeFileFailure();
    }
    if (!written)
        throw MJFileNonFatalException(m_error);
    m_failure = MJOSFileFailure::None;
}

namespace
{
// Memory let go by one save, kept for the next: a run per use.
struct KeptMemory
{
    std::mutex m_mutex;
    uint8_t* m_data[2] = {nullptr, nullptr};
    std::size_t m_mapped[2] = {0, 0};
};
KeptMemory& Kept()
{
    static KeptMemory* kept = new KeptMemory;
    return *kept;
}
} // namespace

namespace
{
constexpr std::size_t kLargePage = 2 << 20;

// size bytes (a whole number of large pages) starting on a large page's
// boundary, so that the system can make them of large pages: here, a fault
// per small page costs more than all else a large save does.
uint8_t* MapLargePages(std::size_t size)
{
    void* mapped = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* const start = static_cast<uint8_t*>(mapped);
    const std::size_t lead =
        (kLargePage - reinterpret_cast<std::uintptr_t>(start) % kLargePage) % kLargePage;
    if (lead > 0)
        munmap(start, lead);
    if (kLargePage - lead > 0)
        munmap(start + lead + size, kLargePage - lead);
    madvise(start + lead, size, MADV_HUGEPAGE);
    return start + lead;
}
} // namespace

void MJCompiledFile::MappedBuffer::Grow(std::size_t count)
{
    static_assert(kUses == 2, "one kept run per use");
    if (count > std::numeric_limits<std::size_t>::max() / 4 - m_size)
        throw std::bad_alloc();
    if (m_data == nullptr)
    {
        // What the last save kept is ready to be written already.
        KeptMemory& kept = Kept();
        const std::lock_guard<std::mutex> lock(kept.m_mutex);
        std::swap(m_data, kept.m_data[m_use]);
        std::swap(m_mapped, kept.m_mapped[m_use]);
        m_capacity = m_mapped;
    }
    const std::size_t need = m_size + count;
    if (need > m_mapped)
    {
        std::size_t mapped = std::max(m_mapped, kLargePage);
        while (mapped < need)
            mapped *= 2;
        uint8_t* place = MapLargePages(mapped);
        // Growing moves the pages to the new place, never copies them.
        if (m_data != nullptr &&
            mremap(m_data, m_mapped, mapped, MREMAP_MAYMOVE | MREMAP_FIXED, place) == MAP_FAILED)
        {
            munmap(place, mapped);
            throw std::bad_alloc();
        }
        m_data = place;
        m_mapped = mapped;
    }
    // Fresh memory is made ready a large page ahead, in one call rather than
    // a fault per page where the system gives small pages only.
    const std::size_t ready = std::min(m_mapped, (need / kLargePage + 2) * kLargePage);
    if (ready > m_capacity)
        madvise(m_data + m_capacity, ready - m_capacity, MADV_POPULATE_WRITE);
    m_capacity = std::max(m_capacity, ready);
}

void MJCompiledFile::MappedBuffer::Clear()
{
    // A run no larger than this is kept for the next save.
    constexpr std::size_t kKeepAtMost = 64 << 20;
    if (m_data != nullptr && m_capacity < m_mapped && m_capacity <= kKeepAtMost &&
        mremap(m_data, m_mapped, m_capacity, 0) != MAP_FAILED)
        m_mapped = m_capacity; // only what is ready is kept
    if (m_data != nullptr && m_capacity == m_mapped && m_mapped <= kKeepAtMost)
    {
        KeptMemory& kept = Kept();
        const std::lock_guard<std::mutex> lock(kept.m_mutex);
        if (kept.m_mapped[m_use] < m_mapped)
        {
            std::swap(m_data, kept.m_data[m_use]);
            std::swap(m_mapped, kept.m_mapped[m_use]);
        }
    }
    if (m_data != nullptr)
        munmap(m_data, m_mapped);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
    m_mapped = 0;
}

void MJCompiledFile::DropIndex(WriteFrame& frame)
{
    frame.m_byKey.reset();
}

inline void MJCompiledFile::PushWriteFrame(uint32_t key, std::size_t record, bool again)
{
    uint8_t* at = m_log.Reserve((again ? kAgainRecord : kOpenRecord) + kValuesHeader);
    if (m_writeDepth == m_writePath.size())
        m_writePath.emplace_back();
    WriteFrame& frame = m_writePath[m_writeDepth];
    frame.m_numbered.clear();
    if (frame.m_byKey) [[unlikely]]
        DropIndex(frame);
    frame.m_again = again;
    if (again)
    {
        // Goes on from the values and children it has.
        uint8_t* opened = m_log.At(record);
        *opened = kLogOpenAgain;
        frame.m_valueLength = LogNumber(opened + 5);
        frame.m_sizeBefore = LogNumber(opened + 9);
        frame.m_childCount = LogNumber(opened + 13);
        frame.m_childBytes = frame.m_sizeBefore - 8 - frame.m_valueLength;
        frame.m_numberedKnown = false;
        m_openedAgain = true;
        at[0] = kLogAgain;
        std::memcpy(at + 1, &record, 8);
        m_log.Advance(kAgainRecord);
        at += kAgainRecord;
    }
    else
    {
        record = m_log.Size();
        frame.m_valueLength = 0;
        frame.m_sizeBefore = 0;
        frame.m_childCount = 0;
        frame.m_childBytes = 0;
        frame.m_numberedKnown = true;
        at[0] = kLogOpen;
        SetLogNumber(at + 1, key);
        m_log.Advance(kOpenRecord);
        at += kOpenRecord;
    }
    frame.m_record = record;
    ++m_writeDepth;
    StartValueRun(at);
}

inline void MJCompiledFile::StartValueRun(uint8_t* at)
{
    m_valueRun = m_log.Size();
    at[0] = kLogValues;
    m_log.Advance(kValuesHeader);
    m_runRoom = std::min<uint64_t>(m_log.Room(), kLimit - CurrentWriteFrame().m_valueLength);
}

inline void MJCompiledFile::EndValueRun()
{
    if (m_valueRun == kNone)
        return;
    const std::size_t length = m_log.Size() - m_valueRun - kValuesHeader;
    if (length == 0)
        m_log.Retreat(kValuesHeader);
    else
    {
        SetLogNumber(m_log.At(m_valueRun + 1), length);
        CurrentWriteFrame().m_valueLength += length;
    }
    m_valueRun = kNone;
    m_runRoom = 0;
}

inline void MJCompiledFile::PopWriteFrame()
{
    EndValueRun();
    // The parent's values may go on after this child: a run is ready for them.
    uint8_t* at = m_log.Reserve(m_writeDepth > 1 ? 1 + kValuesHeader : 1);
    const WriteFrame& frame = CurrentWriteFrame();
    // A folder's size is its value length and values, its child count, and
    // per child a key, a size and the child itself.
    const uint64_t size = 8 + frame.m_valueLength + frame.m_childBytes;
    if (size > kLimit || frame.m_childCount > kLimit)
        m_tooLarge = true;
    uint8_t* opened = m_log.At(frame.m_record);
    SetLogNumber(opened + 5, frame.m_valueLength);
    SetLogNumber(opened + 9, size);
    SetLogNumber(opened + 13, frame.m_childCount);
    const uint64_t grown = frame.m_again ? size - frame.m_sizeBefore : 8 + size;
    --m_writeDepth;
    if (m_writeDepth > 0)
        CurrentWriteFrame().m_childBytes += grown;
    at[0] = kLogClose;
    m_log.Advance(1);
    if (m_writeDepth > 0)
        StartValueRun(at + 1);
}

std::size_t MJCompiledFile::FindWritten(uint32_t key)
{
    // A few children are searched in turn; more get an index by key.
    constexpr std::size_t kSearchInTurn = 8;
    WriteFrame& frame = CurrentWriteFrame();
    if (!frame.m_numberedKnown)
        CollectNumbered(frame);
    if (frame.m_byKey)
    {
        const auto found = frame.m_byKey->find(key);
        return found == frame.m_byKey->end() ? kNone : found->second;
    }
    if (frame.m_numbered.size() > kSearchInTurn)
    {
        frame.m_byKey = std::make_unique<std::unordered_map<uint32_t, std::size_t>>();
        for (const auto& [numbered, record] : frame.m_numbered)
            frame.m_byKey->emplace(numbered, record);
        return FindWritten(key);
    }
    for (const auto& [numbered, record] : frame.m_numbered)
        if (numbered == key)
            return record;
    return kNone;
}

void MJCompiledFile::CollectNumbered(WriteFrame& frame)
{
    // The folder's children are the folders opened one level inside it: from
    // where it was opened first to where it was closed, and inside each time
    // it was opened again since.
    frame.m_numbered.clear();
    frame.m_byKey.reset();
    std::size_t depth = 1;
    std::size_t at = frame.m_record + kOpenRecord;
    while (at < m_log.Size())
    {
        const uint8_t* record = m_log.At(at);
        switch (*record)
        {
        case kLogOpen:
        case kLogOpenAgain:
            if (depth == 1 && LogNumber(record + 1) != 0)
                frame.m_numbered.emplace_back(LogNumber(record + 1), at);
            if (depth > 0)
                ++depth;
            at += kOpenRecord;
            break;
        case kLogAgain:
        {
            std::size_t opened;
            std::memcpy(&opened, record + 1, 8);
            if (depth > 0)
                ++depth;
            else if (opened == frame.m_record)
                depth = 1;
            at += kAgainRecord;
            break;
        }
        case kLogValues:
            at += kValuesHeader + LogNumber(record + 1);
            break;
        default:
            if (depth > 0)
                --depth;
            at += 1;
            break;
        }
    }
    frame.m_numberedKnown = true;
}

bool MJCompiledFile::LayOutFile(MappedBuffer& file)
{
    // The root was opened first; its size is known now.
    const std::size_t length = kHeaderSize + LogNumber(m_log.At(9));
    uint8_t* const out = file.Reserve(length);
    file.Advance(length);
    // Per open folder, where its next values and its next child go in the
    // file, where its values end, and whether it is opened again later. Each
    // folder's header is put in place as it is opened: its value length, its
    // child count after the values, and in its parent its key and size. The
    // root's key and size go where the tag and version go, and are written
    // over once the root is in place. No folder is deeper than the deepest
    // one written.
    struct Place
    {
        std::size_t m_values;
        std::size_t m_valuesEnd;
        std::size_t m_children;
        std::size_t m_record;
        bool m_again;
    };
    std::vector<Place> path(m_writePath.size() + 1);
    Place* const base = path.data();
    Place* top = base;
    *top = {0, 0, 4, kNone, false};
    const uint8_t* const log = m_log.At(0);
    const std::size_t end = m_log.Size();
    // The bytes before written are in the file. Without folders opened
    // again, a byte is final once it lies before the next child of the
    // innermost open folder and outside the values still to come of every
    // open folder; that is looked at each time another block could be done.
    constexpr std::size_t kBlock = 1 << 20;
    std::size_t written = 0;
    std::size_t nextLook = m_openedAgain ? kNone : kBlock;
    std::size_t at = 0;
    while (at < end)
    {
        const uint8_t* record = log + at;
        switch (*record)
        {
        case kLogOpen:
        case kLogOpenAgain:
        {
            const uint32_t valueLength = LogNumber(record + 5);
            const uint32_t size = LogNumber(record + 9);
            const std::size_t header = top->m_children;
            PutNumber(out + header, LogNumber(record + 1));
            PutNumber(out + header + 4, size);
            const std::size_t folder = header + 8;
            top->m_children = folder + size;
            PutNumber(out + folder, valueLength);
            PutNumber(out + folder + 4 + valueLength, LogNumber(record + 13));
            *++top = {folder + 4, folder + 4 + valueLength, folder + 8 + valueLength, at,
                      *record == kLogOpenAgain};
            at += kOpenRecord;
            if (top->m_children >= nextLook)
            {
                if (written == 0)
                {
                    PutNumber(out, m_tag);
                    PutNumber(out + 4, m_version);
                }
                std::size_t final = top->m_children;
                for (const Place* place = base + 1; place <= top; ++place)
                    if (place->m_values < place->m_valuesEnd)
                        final = std::min(final, place->m_values);
                if (final >= written + kBlock)
                {
                    if (!m_file->Write(out + written, final - written))
                        return false;
                    written = final;
                }
                nextLook = top->m_children + kBlock;
            }
            break;
        }
        case kLogAgain:
        {
            std::size_t opened;
            std::memcpy(&opened, record + 1, 8);
            const uint8_t* first = log + opened;
            const std::size_t values = kHeaderSize + LogNumber(first + 5);
            *++top = {values, values, kHeaderSize + LogNumber(first + 9), opened, true};
            at += kAgainRecord;
            break;
        }
        case kLogValues:
        {
            const uint32_t count = LogNumber(record + 1);
            CopyValues(out + top->m_values, record + kValuesHeader, count);
            top->m_values += count;
            at += kValuesHeader + count;
            break;
        }
        default:
        {
            // A folder opened again later goes on from here then.
            if (top->m_again)
            {
                uint8_t* opened = m_log.At(top->m_record);
                SetLogNumber(opened + 5, top->m_values - kHeaderSize);
                SetLogNumber(opened + 9, top->m_children - kHeaderSize);
            }
            --top;
            at += 1;
            break;
        }
        }
    }
    PutNumber(out, m_tag);
    PutNumber(out + 4, m_version);
    return m_file->Write(out + written, length - written);
}

void MJCompiledFile::Release()
{
    m_log.Clear();
    m_writePath.clear();
    m_writeDepth = 0;
    m_valueRun = kNone;
    m_runRoom = 0;
    m_tooLarge = false;
    m_outOfMemory = false;
    m_openedAgain = false;
    m_readPath.clear();
    m_readDepth = 0;
    m_damaged.clear();
    m_damaged.shrink_to_fit();
    m_data.reset();
    m_dataSize = 0;
}

void MJCompiledFile::OpenFolder(const void* key, int keyLength, bool create, bool, bool)
{
    if (!m_open)
        Fail("The file is not open");
    if (keyLength != 0 && (keyLength != 4 || key == nullptr))
        Fail("A folder key is four bytes");
    uint32_t id = KeyFrom(key, keyLength);
    if (m_writing)
    {
        if (!create)
            Fail("The folder does not exist");
        try
        {
            EndValueRun();
            // A numbered child that exists is opened again.
            const std::size_t existing = id != 0 ? FindWritten(id) : kNone;
            WriteFrame& parent = CurrentWriteFrame();
            if (existing != kNone)
            {
                PushWriteFrame(id, existing, true);
                return;
            }
            if (id != 0)
            {
                parent.m_numbered.emplace_back(id, m_log.Size());
                if (parent.m_byKey)
                    parent.m_byKey->emplace(id, m_log.Size());
            }
            ++parent.m_childCount;
            PushWriteFrame(id, 0, false);
        }
        catch (const std::bad_alloc&)
        {
            m_outOfMemory = true;
            Fail("Not enough memory to write the file");
        }
        return;
    }
    ReadFrame& parent = CurrentReadFrame();
    ReadChild child{};
    bool found = false;
    if (id == 0)
    {
        std::size_t at = parent.m_nextUnnamed;
        while (at < parent.m_end && ReadNumber(at) != 0)
            at = ChildAt(at).m_end;
        if (at < parent.m_end)
        {
            child = ChildAt(at);
            found = true;
            at = child.m_end;
        }
        parent.m_nextUnnamed = at;
    }
    else
        found = FindNumbered(parent, id, child);
    if (!found)
        Fail("The folder does not exist");
    if (m_readDepth == m_readPath.size())
        m_readPath.emplace_back();
    ReadFrame& frame = m_readPath[m_readDepth];
    if (!ParseFolder(child.m_begin, child.m_end, frame))
        Fail("The file is damaged");
    ++m_readDepth;
}

bool MJCompiledFile::FindNumbered(ReadFrame& frame, uint32_t key, ReadChild& child) const
{
    // A few children are searched in turn; more get an index by key, which
    // keeps the first of equal keys as the search in turn would.
    constexpr std::size_t kSearchInTurn = 8;
    if (frame.m_childCount <= kSearchInTurn)
    {
        for (std::size_t at = frame.m_childrenBegin; at < frame.m_end; at = ChildAt(at).m_end)
            if (ReadNumber(at) == key)
            {
                child = ChildAt(at);
                return true;
            }
        return false;
    }
    if (!frame.m_indexed)
    {
        frame.m_indexed = true;
        frame.m_byKey.reserve(frame.m_childCount);
        for (std::size_t at = frame.m_childrenBegin; at < frame.m_end; at = ChildAt(at).m_end)
            if (const uint32_t numbered = ReadNumber(at); numbered != 0)
                frame.m_byKey.emplace_back(numbered, at);
        std::sort(frame.m_byKey.begin(), frame.m_byKey.end());
    }
    const auto found = std::lower_bound(frame.m_byKey.begin(), frame.m_byKey.end(),
                                        std::make_pair(key, std::size_t{0}));
    if (found == frame.m_byKey.end() || found->first != key)
        return false;
    child = ChildAt(found->second);
    return true;
}

void MJCompiledFile::CloseFolder()
{
    if (!m_open)
        Fail("The file is not open");
    if ((m_writing ? m_writeDepth : m_readDepth) <= 1)
        Fail("No folder is open");
    if (!m_writing)
    {
        --m_readDepth;
        return;
    }
    try
    {
        PopWriteFrame();
    }
    catch (const std::bad_alloc&)
    {
        m_outOfMemory = true;
        Fail("Not enough memory to write the file");
    }
}

int MJCompiledFile::GetFolderDepth() const
{
    if (!m_open)
        return 0;
    return static_cast<int>(m_writing ? m_writeDepth : m_readDepth) - 1;
}

void MJCompiledFile::FailRead()
{
    if (!m_open || m_writing)
        Fail("The file is not open for reading");
    Fail("Reading past the end of a folder");
}

void MJCompiledFile::Read(void* buffer, uint32_t count)
{
    const uint8_t* from = ReadInPlace(count);
    if (count > 0)
        std::memcpy(buffer, from, count);
}

void MJCompiledFile::WriteRun(const void* buffer, uint32_t count)
{
    if (!m_open || !m_writing)
        Fail("The file is not open for writing");
    const std::size_t running = m_valueRun == kNone ? 0 : m_log.Size() - m_valueRun - kValuesHeader;
    const uint64_t allowed = kLimit - CurrentWriteFrame().m_valueLength - running;
    if (count > allowed)
        Fail("The folder is too large");
    if (count == 0)
        return;
    try
    {
        // Writes that follow one another into the same folder grow one run.
        uint8_t* at;
        if (m_valueRun == kNone)
        {
            at = m_log.Reserve(kValuesHeader + count);
            m_valueRun = m_log.Size();
            at[0] = kLogValues;
            at += kValuesHeader;
            m_log.Advance(kValuesHeader);
        }
        else
            at = m_log.Reserve(count);
        std::memcpy(at, buffer, count);
        m_log.Advance(count);
        m_runRoom = std::min<uint64_t>(m_log.Room(), allowed - count);
    }
    catch (const std::bad_alloc&)
    {
        m_outOfMemory = true;
        Fail("Not enough memory to write the file");
    }
}

uint32_t MJCompiledFile::GetBytesLeft() const
{
    if (!m_open || m_writing)
        return 0;
    const ReadFrame& frame = CurrentReadFrame();
    return static_cast<uint32_t>(frame.m_valueEnd - frame.m_cursor);
}

uint32_t MJCompiledFile::GetUnnamedFoldersLeft() const
{
    if (!m_open || m_writing)
        return 0;
    const ReadFrame& frame = CurrentReadFrame();
    uint32_t left = 0;
    for (std::size_t at = frame.m_nextUnnamed; at < frame.m_end; at = ChildAt(at).m_end)
        if (ReadNumber(at) == 0)
            ++left;
    return left;
}

bool MJCompiledFile::WriteRealFile(const char* target, const char* temporary)
{
    MJString error;
    if (!MJWin32File::ReplaceFile(temporary, target, error, &m_failure))
    {
        m_error = error;
        return false;
    }
    m_failure = MJOSFileFailure::None;
    return true;
}
