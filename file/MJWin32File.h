#pragma once
// A file on disk. Besides the plain file it offers what saving safely needs:
// a temporary file with a unique name beside the target, and the rename that
// puts it in the target's place.

#include "file/MJFile.h"

#include <cstdint>

class MJWin32File : public MJFile
{
public:
    explicit MJWin32File(const MJString& path);
    ~MJWin32File() override;

    bool Open(bool write) override;
    // A file written is flushed to the disk before it is closed, unless it is
    // the temporary file of a save (CreateTemporaryBeside), which ReplaceFile
    // flushes.
    bool Close() override;
    bool IsOpen() const override { return m_fd >= 0; }
    bool Read(void* buffer, std::size_t count) override;
    bool Write(const void* buffer, std::size_t count) override;
    bool GetLength(uint64_t& length) override;
    const MJString& GetFilename() const override { return m_path; }
    MJString GetErrorText() const override { return m_error; }
    MJOSFileFailure GetFailure() const override { return m_failure; }

    // The size (its low 32 bits) and a stamp of the last modification, made to
    // change whenever the file is rewritten; meant for comparing, not showing.
    // False when the file cannot be examined.
    static bool GetFileSizeAndTime(const MJString& path, unsigned long& size, unsigned long& time);

    // Begins a save of target (MJOSSaveFile): creates an empty file with a
    // unique name beside the file target's links lead to
    // (".<name>.<random>.tmp"), so that nothing of the user's is overwritten,
    // and answers its path. Earlier saves' leftovers of the same target go.
    // False, with error (and failure, when given) set, when none could be made.
    static bool CreateTemporaryBeside(const MJString& target, MJString& temporary, MJString& error,
                                      MJOSFileFailure* failure = nullptr);
    // Ends that save: flushes temporary and renames it over the file target's
    // links lead to, giving it the permissions of the file it replaces, and
    // makes the rename durable. On failure target is untouched and temporary
    // is gone.
    static bool ReplaceFile(const MJString& temporary, const MJString& target, MJString& error,
                            MJOSFileFailure* failure = nullptr);
    // Ends that save without replacing anything: temporary is removed.
    static void DiscardTemporary(const MJString& temporary);

    // Tests only: once this many bytes have been written through files of
    // this class (counted from the call), further writes fail as on a full
    // disk. A negative limit removes it.
    static void SetTestWriteLimit(int64_t bytes);

private:
    // Records the failure of what was tried with the system error number.
    bool Fail(const char* what, int error);

    MJString m_path;
    MJString m_error;
    MJOSFileFailure m_failure = MJOSFileFailure::None;
    int m_fd = -1;
    bool m_writing = false;
};
