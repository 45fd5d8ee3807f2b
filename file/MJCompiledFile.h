#pragma once
// The compiled-file container: a tree of folders, each with its own run of
// value bytes and an ordered list of child folders. A child is numbered (a
// non-zero 32-bit key) or unnamed (key 0); reading finds a numbered child by
// its key and hands out the unnamed ones in the order they were written.
//
// Writing builds the tree in memory and writes it at Close, through a buffer
// of bounded size, once every size is known to fit; a file on disk is either
// complete or not there. Reading loads the file whole and checks every
// length and count against the bytes actually present before it is used, so
// that a damaged file fails cleanly. Numbered folders are found through an
// index, and no part of the container recurses over the depth of the tree,
// so that however deep the folders go, nothing runs out of stack.
//
// Layout, all numbers unsigned 32-bit little-endian:
//   file   = tag, version, root size S, folder of S bytes (nothing after it)
//   folder = value length L, L value bytes, child count C,
//            C x (key, child size S, folder of S bytes)
//
// Failures of reads, writes and folder operations throw
// MJFileNonFatalException.

#include "MJUTIL/MJString.h"
#include "file/MJFile.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class MJCompiledFile
{
public:
    // The tag as one little-endian number made of four characters in order.
    static constexpr unsigned long MakeTag(char a, char b, char c, char d)
    {
        return static_cast<unsigned long>(static_cast<uint8_t>(a)) |
               static_cast<unsigned long>(static_cast<uint8_t>(b)) << 8 |
               static_cast<unsigned long>(static_cast<uint8_t>(c)) << 16 |
               static_cast<unsigned long>(static_cast<uint8_t>(d)) << 24;
    }

    // version is what a written file is stamped with; ownsFile hands the file
    // object over to be deleted with the container; tag is checked when
    // reading and written when writing.
    MJCompiledFile(MJFile* file, unsigned long version, bool ownsFile, unsigned long tag);
    MJCompiledFile(const MJCompiledFile&) = delete;
    MJCompiledFile& operator=(const MJCompiledFile&) = delete;
    ~MJCompiledFile();

    // (false, false) reads the file; (true, true) creates it for writing.
    // False when the file cannot be opened or is not a container with our tag;
    // GetErrorText says why, GetFailure what it means for the user.
    bool Open(bool write, bool create);
    // Writing: writes the whole tree and closes the file; throws when any of
    // that fails. Reading: lets the file go. Folders still open are closed.
    void Close();
    bool IsOpen() const { return m_open; }
    bool IsWriting() const { return m_writing; }

    // Opens a child of the current folder: key points to 4 bytes (a numbered
    // folder) with keyLength 4, or is null with keyLength 0 (an unnamed one).
    // Writing with create set makes the child (a numbered child that exists
    // is opened again, its new values following the old). The last two flags
    // are accepted for callers that pass them and mean nothing here.
    void OpenFolder(const void* key, int keyLength, bool create, bool shared = true,
                    bool cached = true);
    // Back to the parent; unread bytes of the folder are skipped.
    void CloseFolder();
    // How deep the current folder is (0: the root).
    int GetFolderDepth() const;

    // The whole count at the current place, or an exception (nothing read).
    void Read(void* buffer, uint32_t count);
    void Write(const void* buffer, uint32_t count);
    // The value bytes of the current folder not read yet.
    uint32_t GetBytesLeft() const;
    // Reading: the unnamed children of the current folder not opened yet.
    uint32_t GetUnnamedFoldersLeft() const;

    // Writing: the version given; reading: the version the file was stamped with.
    unsigned long GetVersion() const { return m_version; }

    // Puts the written temporary file in the target's place (a rename in the
    // same folder, so the target is the old file or the new one, never a
    // part). False, with the target untouched, when that fails.
    bool WriteRealFile(const char* target, const char* temporary);

    const MJString& GetErrorText() const { return m_error; }
    // Why the last open, close or rename failed.
    MJOSFileFailure GetFailure() const { return m_failure; }

private:
    // A run of one folder's value bytes, which follow it in the value store.
    struct Extent
    {
        Extent* m_next;
        std::size_t m_length;
        uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this + 1); }
    };
    // A folder being written. Folders are kept in the order they were made,
    // so a child always comes after its parent; each folder keeps its
    // children as a list through their m_nextSibling.
    struct Node
    {
        // The value bytes, in runs in the value store (one run unless the
        // writes to the folder were interleaved with writes elsewhere).
        Extent* m_firstExtent = nullptr;
        Extent* m_lastExtent = nullptr;
        uint64_t m_valueLength = 0;
        // The folder's size in the file, worked out at Close.
        uint64_t m_size = 0;
        Node* m_firstChild = nullptr;
        Node* m_lastChild = nullptr;
        Node* m_nextSibling = nullptr;
        uint64_t m_childCount = 0;
        uint32_t m_key = 0;
        // Numbered children by key, made once a folder has many children.
        std::unique_ptr<std::unordered_map<uint32_t, Node*>> m_numbered;
    };
    // Memory mapped straight from the system for a large save's tree, in
    // large pages where the system offers them: on a large save, first
    // touching fresh memory a page at a time costs more than the rest of it.
    struct BlockRelease
    {
        std::size_t m_size;
        void operator()(uint8_t* block) const;
    };
    using Block = std::unique_ptr<uint8_t[], BlockRelease>;
    // A block of size bytes (a whole number of pages); throws std::bad_alloc.
    static Block MapBlock(std::size_t size);

    // Owns every folder, in the order they were made, packed into a few
    // large blocks rather than one allocation per folder; taking the tree
    // apart is a flat loop, not a walk.
    class NodePool
    {
    public:
        NodePool() = default;
        NodePool(const NodePool&) = delete;
        NodePool& operator=(const NodePool&) = delete;
        ~NodePool() { Clear(); }
        // Throws std::bad_alloc.
        Node* Make();
        // Every node made, from the last made to the first, while visit
        // returns true.
        template <typename Visit> void ForEachBackwards(Visit visit)
        {
            for (std::size_t b = m_blocks.size(); b-- > 0;)
            {
                Node* nodes = reinterpret_cast<Node*>(m_blocks[b].m_block.get());
                for (std::size_t i = m_blocks[b].m_used; i-- > 0;)
                    if (!visit(nodes[i]))
                        return;
            }
        }
        void Clear();

    private:
        // One large page to start with: even a small project's tree has
        // thousands of folders.
        static constexpr std::size_t kFirstBlock = 2 << 20;
        static constexpr std::size_t kLargestBlock = 16 << 20;
        struct NodeBlock
        {
            Block m_block;
            std::size_t m_capacity; // nodes the block holds
            std::size_t m_used;     // nodes made in it
        };
        std::vector<NodeBlock> m_blocks;
        std::size_t m_nextSize = kFirstBlock;
    };

    struct ReadChild
    {
        uint32_t m_key;
        std::size_t m_begin;
        std::size_t m_end;
    };
    struct ReadFrame
    {
        std::size_t m_valueBegin = 0;
        std::size_t m_valueEnd = 0;
        std::size_t m_cursor = 0;
        std::vector<ReadChild> m_children;
        std::size_t m_nextUnnamed = 0;
        // (key, place) of the numbered children sorted by key, made on the
        // first search of a folder with many children.
        std::vector<std::pair<uint32_t, std::size_t>> m_byKey;
        bool m_indexed = false;
    };

    [[noreturn]] void Fail(const char* text);
    // Takes the file's own reason for its last failure.
    void TakeFileFailure();
    // Why bytes that were read are not a container with our tag.
    MJOSFileFailure FormatFailure(uint64_t length) const;
    bool OpenForReading();
    // Checks the folder body in [begin, end) and indexes its children.
    bool ParseFolder(std::size_t begin, std::size_t end, ReadFrame& frame) const;
    uint32_t ReadNumber(std::size_t at) const
    {
        return static_cast<uint32_t>(m_data[at]) | static_cast<uint32_t>(m_data[at + 1]) << 8 |
               static_cast<uint32_t>(m_data[at + 2]) << 16 |
               static_cast<uint32_t>(m_data[at + 3]) << 24;
    }
    // Works out every folder's size (false when one does not fit the format).
    bool MeasureTree();
    // Writes the tree through a bounded buffer; false when the file refuses.
    bool WriteTree();
    const ReadChild* FindNumbered(ReadFrame& frame, uint32_t key) const;
    static Node* FindWritten(Node& parent, uint32_t key);
    void Release();

    MJFile* m_file;
    bool m_ownsFile;
    unsigned long m_version;
    unsigned long m_tag;
    bool m_open = false;
    bool m_writing = false;
    MJString m_error;
    MJOSFileFailure m_failure = MJOSFileFailure::None;

    // Writing: the tree and the path of open folders (the root first).
    NodePool m_nodes;
    Node* m_root = nullptr;
    std::vector<Node*> m_writePath;

    // Writing: every folder's value bytes, packed into a few large blocks.
    class ValueStore
    {
    public:
        // Adds count bytes to the end of node's values; throws std::bad_alloc.
        void Append(Node& node, const uint8_t* bytes, std::size_t count);
        void Clear()
        {
            m_blocks.clear();
            m_top = nullptr;
            m_left = 0;
            m_nextSize = kFirstBlock;
        }

    private:
        static constexpr std::size_t kFirstBlock = 64 << 10;
        static constexpr std::size_t kLargestBlock = 16 << 20;

        std::vector<Block> m_blocks;
        uint8_t* m_top = nullptr; // the next free byte of the block being filled
        std::size_t m_left = 0;   // bytes free after m_top
        std::size_t m_nextSize = kFirstBlock;
    };
    ValueStore m_valueStore;

    // Reading: the file's bytes and the open folders (the root first).
    // A large file's bytes go into memory of their own, mapped in large
    // pages where the system offers them, which cuts the cost of first
    // touching fresh memory and of walking the folders.
    struct DataRelease
    {
        std::size_t m_mapped; // bytes mapped, 0 when the buffer came from new[]
        void operator()(uint8_t* data) const;
    };
    std::unique_ptr<uint8_t[], DataRelease> m_data;
    std::size_t m_dataSize = 0;
    // The open folders are the first m_readDepth frames; the frames past
    // them are kept for the next folders opened, so that opening a folder
    // reuses the room its children's index had rather than allocating.
    std::vector<ReadFrame> m_readPath;
    std::size_t m_readDepth = 0;
    ReadFrame& CurrentReadFrame() { return m_readPath[m_readDepth - 1]; }
    const ReadFrame& CurrentReadFrame() const { return m_readPath[m_readDepth - 1]; }
};
