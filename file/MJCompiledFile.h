#pragma once
// The compiled-file container: a tree of folders, each with its own run of
// value bytes and an ordered list of child folders. A child is numbered (a
// non-zero 32-bit key) or unnamed (key 0); reading finds a numbered child by
// its key and hands out the unnamed ones in the order they were written.
//
// Writing logs the folders and values as they come and lays the file out at
// Close, once every size is known to fit, writing it as it is laid out. Reading loads the file
// whole and checks every length and count against the bytes actually present before it is used, so
// that a damaged file fails cleanly. Numbered folders are found through an index, and no part of
// the container recurses over the depth of the tree, so that however deep the folders go, nothing
// runs out of stack.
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
#include <cstring>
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
    // Reading: the next count value bytes of the current folder where they
    // lie, valid until the file is closed, and the place moves past them; or
    // an exception as Read gives (nothing read). Most values are a number or
    // two, read without a copy or a call.
    const uint8_t* ReadInPlace(uint32_t count)
    {
        if (m_open && !m_writing)
        {
            ReadFrame& frame = CurrentReadFrame();
            if (count <= frame.m_valueEnd - frame.m_cursor)
            {
                const uint8_t* at = m_data.get() + frame.m_cursor;
                frame.m_cursor += count;
                return at;
            }
        }
        FailRead();
    }
    // Most writes are a number or two more for the run of values the current
    // folder has open: copied in place, without a call.
    void Write(const void* buffer, uint32_t count)
    {
        // count - 1 wraps for 0, which takes the checks of the slower way.
        if (static_cast<std::size_t>(count) - 1 < m_runRoom)
        {
            // A number's size known here copies as one move.
            if (count == 4)
                std::memcpy(m_log.End(), buffer, 4);
            else if (count == 8)
                std::memcpy(m_log.End(), buffer, 8);
            else
                std::memcpy(m_log.End(), buffer, count);
            m_log.Advance(count);
            m_runRoom -= count;
            return;
        }
        WriteRun(buffer, count);
    }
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
    // A run of bytes that grows at its end, in memory mapped straight from
    // the system on large-page boundaries (large pages where it offers them)
    // and grown by moving the pages, never by copying them. On a large save,
    // first touching fresh memory costs more than the rest of the save; so
    // the memory a save used is kept for the next save (one run per use, up
    // to a bound), and fresh memory is made ready a large page ahead rather
    // than a fault per page.
    class MappedBuffer
    {
    public:
        // The uses that keep their memory for the next save.
        enum Use
        {
            ForLog,
            ForFile,
            kUses
        };
        explicit MappedBuffer(Use use) : m_use(use) {}
        MappedBuffer(const MappedBuffer&) = delete;
        MappedBuffer& operator=(const MappedBuffer&) = delete;
        ~MappedBuffer() { Clear(); }
        // Room for count more bytes at the end; throws std::bad_alloc.
        uint8_t* Reserve(std::size_t count)
        {
            if (m_capacity - m_size < count)
                Grow(count);
            return m_data + m_size;
        }
        void Advance(std::size_t count) { m_size += count; }
        // Takes back the last count bytes.
        void Retreat(std::size_t count) { m_size -= count; }
        uint8_t* End() { return m_data + m_size; }
        uint8_t* At(std::size_t offset) { return m_data + offset; }
        const uint8_t* At(std::size_t offset) const { return m_data + offset; }
        std::size_t Size() const { return m_size; }
        // Bytes that can be written before the buffer must grow.
        std::size_t Room() const { return m_capacity - m_size; }
        // Empty again; the memory is kept for the next save or let go.
        void Clear();

    private:
        void Grow(std::size_t count);
        Use m_use;
        uint8_t* m_data = nullptr;
        std::size_t m_size = 0;
        // Bytes ready to be written, and bytes mapped.
        std::size_t m_capacity = 0;
        std::size_t m_mapped = 0;
    };

    // A folder open for writing.
    struct WriteFrame
    {
        // Where the folder was opened in the log.
        std::size_t m_record = 0;
        // Values, child count and the bytes of the children (their keys,
        // sizes and folders) so far.
        uint64_t m_valueLength = 0;
        uint64_t m_childCount = 0;
        uint64_t m_childBytes = 0;
        // The folder's size when it was opened again; 0 for a new folder.
        uint64_t m_sizeBefore = 0;
        bool m_again = false;
        // Whether m_numbered holds every numbered child: a folder opened
        // again finds its children in the log when first asked.
        bool m_numberedKnown = true;
        // The numbered children: key and where each was opened in the log;
        // an index by key once there are many.
        std::vector<std::pair<uint32_t, std::size_t>> m_numbered;
        std::unique_ptr<std::unordered_map<uint32_t, std::size_t>> m_byKey;
    };
    WriteFrame& CurrentWriteFrame() { return m_writePath[m_writeDepth - 1]; }
    // Lets go of the index by key of a frame about to be used again.
    [[gnu::noinline]] static void DropIndex(WriteFrame& frame);
    // Opens a child of the current folder: a new one (again false) or the one
    // opened at record; throws std::bad_alloc.
    void PushWriteFrame(uint32_t key, std::size_t record, bool again);
    // Closes the current folder: its sizes go into its record in the log.
    void PopWriteFrame();
    // Write's way when the run of values being written cannot simply take
    // the bytes: a run to start, the log to grow, or a failure to report.
    [[gnu::noinline]] void WriteRun(const void* buffer, uint32_t count);
    // Starts a run of values for the current folder in room reserved for it
    // already, so that its values take Write's short way from the first.
    void StartValueRun(uint8_t* at);
    // Ends the run of values being written, so that something else can be
    // logged; a run that took no values is taken back out of the log.
    void EndValueRun();
    // Where the current folder's numbered child of key was opened, or npos.
    std::size_t FindWritten(uint32_t key);
    // Lists the numbered children of a folder opened again from the log.
    void CollectNumbered(WriteFrame& frame);
    // Puts the file's bytes in place from the log; throws std::bad_alloc.
    // Puts the file's bytes in place from the log and writes them to the
    // file, each part once no later record can change it, while it is still
    // in the processor's caches; false when a write fails. Throws
    // std::bad_alloc.
    bool LayOutFile(MappedBuffer& file);

    // Where a child folder's body lies: [m_begin, m_end).
    struct ReadChild
    {
        std::size_t m_begin;
        std::size_t m_end;
    };
    // An open folder. Its children's keys and sizes were all checked when it
    // was opened, so they are read again where they lie rather than copied
    // into a list: a child's key and size sit just before its body, which
    // is read next anyway.
    struct ReadFrame
    {
        std::size_t m_valueBegin = 0;
        std::size_t m_valueEnd = 0;
        std::size_t m_cursor = 0;
        // The first child's key, and the end of the folder.
        std::size_t m_childrenBegin = 0;
        std::size_t m_end = 0;
        std::size_t m_childCount = 0;
        // The key of the first child not yet passed by the unnamed ones.
        std::size_t m_nextUnnamed = 0;
        // (key, place of its key) of the numbered children sorted by key,
        // made on the first search of a folder with many children.
        std::vector<std::pair<uint32_t, std::size_t>> m_byKey;
        bool m_indexed = false;
    };

    [[noreturn]] void Fail(const char* text);
    // Why a read cannot be done where the file stands.
    [[noreturn]] void FailRead();
    // Takes the file's own reason for its last failure.
    void TakeFileFailure();
    // Why bytes that were read are not a container with our tag.
    MJOSFileFailure FormatFailure(uint64_t length) const;
    bool OpenForReading();
    // Checks the layout of every folder in the file in one pass, in the
    // order the bytes lie, and keeps the places of the damaged ones; false
    // when the root is damaged.
    bool CheckFolders();
    // Sets the frame to the folder body in [begin, end); false when the
    // folder is damaged.
    bool ParseFolder(std::size_t begin, std::size_t end, ReadFrame& frame) const;
    uint32_t ReadNumber(std::size_t at) const
    {
        return static_cast<uint32_t>(m_data[at]) | static_cast<uint32_t>(m_data[at + 1]) << 8 |
               static_cast<uint32_t>(m_data[at + 2]) << 16 |
               static_cast<uint32_t>(m_data[at + 3]) << 24;
    }
    bool FindNumbered(ReadFrame& frame, uint32_t key, ReadChild& child) const;
    ReadChild ChildAt(std::size_t at) const { return {at + 8, at + 8 + ReadNumber(at + 4)}; }
    void Release();

    MJFile* m_file;
    bool m_ownsFile;
    unsigned long m_version;
    unsigned long m_tag;
    bool m_open = false;
    bool m_writing = false;
    MJString m_error;
    MJOSFileFailure m_failure = MJOSFileFailure::None;

    // Writing: what the caller did, in order, is logged in one run of bytes:
    // a folder opened (its key, and its value length, size and child count
    // once it is closed), opened again, closed, and the values written to
    // it. A folder's values may follow its children, and a numbered folder
    // may be opened again after it was closed, so the file cannot be written
    // as the calls come; at Close every size is known and one pass over the
    // log puts each value and header in its place in the file.
    // Beside the log: the open folders (the first m_writeDepth frames, the
    // root first; frames past them are kept for the next folders opened),
    // and where the run of values being written starts in the log (npos
    // when none is).
    MappedBuffer m_log{MappedBuffer::ForLog};
    std::vector<WriteFrame> m_writePath;
    std::size_t m_writeDepth = 0;
    std::size_t m_valueRun = static_cast<std::size_t>(-1);
    // How many more bytes the run can take without growing the log or the
    // folder growing past what the format holds (0 when no run is written).
    std::size_t m_runRoom = 0;
    // A folder or sizes past what the format holds; memory that ran out
    // while the caller went on writing.
    bool m_tooLarge = false;
    bool m_outOfMemory = false;
    // A folder was opened again: its bytes may change until the last record.
    bool m_openedAgain = false;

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
    // Where the folders whose own layout is damaged begin, in order (most
    // files have none): opening one of them fails.
    std::vector<std::size_t> m_damaged;
    ReadFrame& CurrentReadFrame() { return m_readPath[m_readDepth - 1]; }
    const ReadFrame& CurrentReadFrame() const { return m_readPath[m_readDepth - 1]; }
};
