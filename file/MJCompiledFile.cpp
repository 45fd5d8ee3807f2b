#include "file/MJCompiledFile.h"

#include "file/MJFileNonFatalException.h"
#include "file/MJWin32File.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <sys/mman.h>

namespace
{
// Key, child size and an empty folder's value length and child count.
constexpr std::size_t kSmallestChild = 16;
constexpr std::size_t kHeaderSize = 12;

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
        m_root = m_nodes.Make();
        m_writePath.assign(1, m_root);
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
    constexpr std::size_t kMapFrom = 4 << 20;
    if (m_dataSize >= kMapFrom)
    {
        void* mapped =
            mmap(nullptr, m_dataSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
        {
            m_error = "Not enough memory to read the file";
            m_failure = MJOSFileFailure::NoMemory;
            return false;
        }
        madvise(mapped, m_dataSize, MADV_HUGEPAGE);
        m_data = std::unique_ptr<uint8_t[], DataRelease>(static_cast<uint8_t*>(mapped),
                                                         DataRelease{m_dataSize});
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
    if (!ParseFolder(kHeaderSize, m_dataSize, root))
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

bool MJCompiledFile::ParseFolder(std::size_t begin, std::size_t end, ReadFrame& frame) const
{
    // Every length and count is checked against what remains before it is
    // used, so no claim in the file can move outside it or size an allocation.
    std::size_t at = begin;
    if (end - at < 4)
        return false;
    std::size_t valueLength = ReadNumber(at);
    at += 4;
    if (valueLength > end - at)
        return false;
    frame.m_valueBegin = at;
    frame.m_valueEnd = at + valueLength;
    frame.m_cursor = at;
    at += valueLength;
    if (end - at < 4)
        return false;
    std::size_t count = ReadNumber(at);
    at += 4;
    if (count > (end - at) / kSmallestChild)
        return false;
    frame.m_children.clear();
    frame.m_children.reserve(count);
    frame.m_byKey.clear();
    frame.m_indexed = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (end - at < 8)
            return false;
        uint32_t key = ReadNumber(at);
        std::size_t size = ReadNumber(at + 4);
        at += 8;
        if (size > end - at || size < 8)
            return false;
        frame.m_children.push_back({key, at, at + size});
        at += size;
    }
    frame.m_nextUnnamed = 0;
    return at == end;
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
        ok = MeasureTree();
    }
    catch (const std::bad_alloc&)
    {
        ok = false;
        m_error = "Not enough memory to write the file";
        m_failure = MJOSFileFailure::NoMemory;
    }
    if (!ok)
    {
        Release();
        m_open = false;
        m_writing = false;
        m_file->Close();
        if (m_error.GetLength() == 0)
            m_error = "The file is too large";
        throw MJFileNonFatalException(m_error);
    }
    bool written = false;
    try
    {
        written = WriteTree();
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

MJCompiledFile::Block MJCompiledFile::MapBlock(std::size_t size)
{
    // A large page needs a place on a large page's boundary: a large block
    // is mapped with room to spare and trimmed to start on one.
    constexpr std::size_t kLargePage = 2 << 20;
    if (size < kLargePage)
    {
        void* mapped =
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        return Block(static_cast<uint8_t*>(mapped), BlockRelease{size});
    }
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
    return Block(start + lead, BlockRelease{size});
}

void MJCompiledFile::BlockRelease::operator()(uint8_t* block) const
{
    munmap(block, m_size);
}

MJCompiledFile::Node* MJCompiledFile::NodePool::Make()
{
    if (m_blocks.empty() || m_blocks.back().m_used == m_blocks.back().m_capacity)
    {
        m_blocks.reserve(m_blocks.size() + 1);
        m_blocks.push_back(NodeBlock{MapBlock(m_nextSize), m_nextSize / sizeof(Node), 0});
        m_nextSize = std::min(m_nextSize * 2, kLargestBlock);
    }
    NodeBlock& block = m_blocks.back();
    Node* node = new (reinterpret_cast<Node*>(block.m_block.get()) + block.m_used) Node;
    ++block.m_used;
    return node;
}

void MJCompiledFile::NodePool::Clear()
{
    ForEachBackwards(
        [](Node& node)
        {
            node.~Node();
            return true;
        });
    m_blocks.clear();
    m_nextSize = kFirstBlock;
}

bool MJCompiledFile::MeasureTree()
{
    // A folder's size is its value length and values, its child count, and
    // per child a key, a size and the child itself. Children were made after
    // their parent, so going through the folders from the last made to the
    // first finds every child measured before its parent.
    constexpr uint64_t kLimit = std::numeric_limits<uint32_t>::max();
    bool fits = true;
    m_nodes.ForEachBackwards(
        [&](Node& node)
        {
            uint64_t size = 8 + node.m_valueLength;
            for (const Node* child = node.m_firstChild; child != nullptr;
                 child = child->m_nextSibling)
                size += 8 + child->m_size;
            if (node.m_childCount > kLimit || size > kLimit)
            {
                m_error = "The file is too large";
                fits = false;
            }
            node.m_size = size;
            return fits;
        });
    return fits;
}

bool MJCompiledFile::WriteTree()
{
    // The file goes out in pieces of at most this size; longer values go
    // straight from the folder that holds them.
    constexpr std::size_t kBufferSize = 1 << 20;
    std::vector<uint8_t> buffer;
    buffer.reserve(kBufferSize);
    bool ok = true;
    const auto flush = [&]()
    {
        if (ok && !buffer.empty() && !m_file->Write(buffer.data(), buffer.size()))
        {
            TakeFileFailure();
            ok = false;
        }
        buffer.clear();
        return ok;
    };
    const auto put = [&](const uint8_t* bytes, std::size_t count)
    {
        if (buffer.size() + count > kBufferSize && !flush())
            return false;
        if (count >= kBufferSize)
        {
            ok = m_file->Write(bytes, count);
            if (!ok)
                TakeFileFailure();
            return ok;
        }
        buffer.insert(buffer.end(), bytes, bytes + count);
        return true;
    };
    const auto putNumber = [&](uint64_t value)
    {
        const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value >> 16),
                                  static_cast<uint8_t>(value >> 24)};
        return put(bytes, 4);
    };
    // A folder's values and child count, then each child's key and size
    // before the child itself.
    const auto putFolderStart = [&](const Node& node)
    {
        if (!putNumber(node.m_valueLength))
            return false;
        for (Extent* extent = node.m_firstExtent; extent != nullptr; extent = extent->m_next)
            if (!put(extent->Bytes(), extent->m_length))
                return false;
        return putNumber(node.m_childCount);
    };
    if (!putNumber(m_tag) || !putNumber(m_version) || !putNumber(m_root->m_size) ||
        !putFolderStart(*m_root))
        return false;
    // Per open folder, the next of its children to write.
    std::vector<const Node*> path{m_root->m_firstChild};
    while (!path.empty())
    {
        const Node* child = path.back();
        if (child == nullptr)
        {
            path.pop_back();
            continue;
        }
        path.back() = child->m_nextSibling;
        if (!putNumber(child->m_key) || !putNumber(child->m_size) || !putFolderStart(*child))
            return false;
        path.push_back(child->m_firstChild);
    }
    return flush();
}

void MJCompiledFile::Release()
{
    m_root = nullptr;
    m_nodes.Clear();
    m_writePath.clear();
    m_valueStore.Clear();
    m_readPath.clear();
    m_readDepth = 0;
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
        Node* parent = m_writePath.back();
        if (id != 0)
            if (Node* existing = FindWritten(*parent, id))
            {
                m_writePath.push_back(existing);
                return;
            }
        Node* child = m_nodes.Make();
        child->m_key = id;
        if (id != 0 && parent->m_numbered)
            parent->m_numbered->emplace(id, child);
        if (parent->m_lastChild != nullptr)
            parent->m_lastChild->m_nextSibling = child;
        else
            parent->m_firstChild = child;
        parent->m_lastChild = child;
        ++parent->m_childCount;
        m_writePath.push_back(child);
        return;
    }
    ReadFrame& parent = CurrentReadFrame();
    const ReadChild* found = nullptr;
    if (id == 0)
    {
        while (parent.m_nextUnnamed < parent.m_children.size() &&
               parent.m_children[parent.m_nextUnnamed].m_key != 0)
            ++parent.m_nextUnnamed;
        if (parent.m_nextUnnamed < parent.m_children.size())
            found = &parent.m_children[parent.m_nextUnnamed++];
    }
    else
        found = FindNumbered(parent, id);
    if (found == nullptr)
        Fail("The folder does not exist");
    const ReadChild child = *found;
    if (m_readDepth == m_readPath.size())
        m_readPath.emplace_back();
    ReadFrame& frame = m_readPath[m_readDepth];
    if (!ParseFolder(child.m_begin, child.m_end, frame))
        Fail("The file is damaged");
    ++m_readDepth;
}

MJCompiledFile::Node* MJCompiledFile::FindWritten(Node& parent, uint32_t key)
{
    // A few children are searched in turn; more get an index by key.
    constexpr uint64_t kSearchInTurn = 8;
    if (!parent.m_numbered)
    {
        if (parent.m_childCount <= kSearchInTurn)
        {
            for (Node* child = parent.m_firstChild; child != nullptr; child = child->m_nextSibling)
                if (child->m_key == key)
                    return child;
            return nullptr;
        }
        auto index = std::make_unique<std::unordered_map<uint32_t, Node*>>();
        for (Node* child = parent.m_firstChild; child != nullptr; child = child->m_nextSibling)
            if (child->m_key != 0)
                index->try_emplace(child->m_key, child);
        parent.m_numbered = std::move(index);
    }
    const auto found = parent.m_numbered->find(key);
    return found == parent.m_numbered->end() ? nullptr : found->second;
}

const MJCompiledFile::ReadChild* MJCompiledFile::FindNumbered(ReadFrame& frame, uint32_t key) const
{
    // A few children are searched in turn; more get an index by key, which
    // keeps the first of equal keys as the search in turn would.
    constexpr std::size_t kSearchInTurn = 8;
    if (frame.m_children.size() <= kSearchInTurn)
    {
        for (const ReadChild& child : frame.m_children)
            if (child.m_key == key)
                return &child;
        return nullptr;
    }
    if (!frame.m_indexed)
    {
        frame.m_indexed = true;
        frame.m_byKey.reserve(frame.m_children.size());
        for (std::size_t i = 0; i < frame.m_children.size(); ++i)
            if (frame.m_children[i].m_key != 0)
                frame.m_byKey.emplace_back(frame.m_children[i].m_key, i);
        std::sort(frame.m_byKey.begin(), frame.m_byKey.end());
    }
    const auto found = std::lower_bound(frame.m_byKey.begin(), frame.m_byKey.end(),
                                        std::make_pair(key, std::size_t{0}));
    if (found == frame.m_byKey.end() || found->first != key)
        return nullptr;
    return &frame.m_children[found->second];
}

void MJCompiledFile::CloseFolder()
{
    if (!m_open)
        Fail("The file is not open");
    if (m_writing ? m_writePath.size() <= 1 : m_readDepth <= 1)
        Fail("No folder is open");
    if (m_writing)
        m_writePath.pop_back();
    else
        --m_readDepth;
}

int MJCompiledFile::GetFolderDepth() const
{
    if (!m_open)
        return 0;
    return static_cast<int>(m_writing ? m_writePath.size() : m_readDepth) - 1;
}

void MJCompiledFile::Read(void* buffer, uint32_t count)
{
    if (!m_open || m_writing)
        Fail("The file is not open for reading");
    ReadFrame& frame = CurrentReadFrame();
    if (count > frame.m_valueEnd - frame.m_cursor)
        Fail("Reading past the end of a folder");
    // Most reads are one number: copies of a fixed size become plain moves.
    const uint8_t* from = m_data.get() + frame.m_cursor;
    if (count == 4)
        std::memcpy(buffer, from, 4);
    else if (count == 8)
        std::memcpy(buffer, from, 8);
    else if (count > 0)
        std::memcpy(buffer, from, count);
    frame.m_cursor += count;
}

void MJCompiledFile::Write(const void* buffer, uint32_t count)
{
    if (!m_open || !m_writing)
        Fail("The file is not open for writing");
    Node& node = *m_writePath.back();
    if (count > std::numeric_limits<uint32_t>::max() - node.m_valueLength)
        Fail("The folder is too large");
    try
    {
        m_valueStore.Append(node, static_cast<const uint8_t*>(buffer), count);
    }
    catch (const std::bad_alloc&)
    {
        Fail("Not enough memory to write the file");
    }
}

void MJCompiledFile::ValueStore::Append(Node& node, const uint8_t* bytes, std::size_t count)
{
    if (count == 0)
        return;
    // Writes that follow one another into the same folder grow its last run.
    Extent* last = node.m_lastExtent;
    if (last != nullptr && last->Bytes() + last->m_length == m_top && m_left >= count)
    {
        // Most writes are one number: copied in place, not through a call.
        if (count == 4)
            std::memcpy(m_top, bytes, 4);
        else if (count == 8)
            std::memcpy(m_top, bytes, 8);
        else
            std::memcpy(m_top, bytes, count);
        last->m_length += count;
        m_top += count;
        m_left -= count;
        node.m_valueLength += count;
        return;
    }
    const std::size_t pad =
        (alignof(Extent) - reinterpret_cast<std::uintptr_t>(m_top) % alignof(Extent)) %
        alignof(Extent);
    const std::size_t need = sizeof(Extent) + count;
    uint8_t* place = nullptr;
    if (m_top != nullptr && m_left >= pad + need)
    {
        place = m_top + pad;
        m_top = place + need;
        m_left -= pad + need;
    }
    else
    {
        while (m_nextSize < need && m_nextSize < kLargestBlock)
            m_nextSize *= 2;
        // A run larger than a block gets a block of its own, and the current
        // block stays open for the writes after it.
        const bool own = need > m_nextSize;
        constexpr std::size_t kPage = 4096;
        const std::size_t size = own ? (need + kPage - 1) / kPage * kPage : m_nextSize;
        Block block = MapBlock(size);
        uint8_t* mapped = block.get();
        m_blocks.push_back(std::move(block));
        place = static_cast<uint8_t*>(mapped);
        if (!own)
        {
            m_top = place + need;
            m_left = size - need;
            m_nextSize = std::min(m_nextSize * 2, kLargestBlock);
        }
    }
    Extent* extent = new (place) Extent{nullptr, count};
    std::memcpy(extent->Bytes(), bytes, count);
    if (last != nullptr)
        last->m_next = extent;
    else
        node.m_firstExtent = extent;
    node.m_lastExtent = extent;
    node.m_valueLength += count;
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
    for (std::size_t i = frame.m_nextUnnamed; i < frame.m_children.size(); ++i)
        if (frame.m_children[i].m_key == 0)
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
