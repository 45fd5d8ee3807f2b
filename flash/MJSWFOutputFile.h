#pragma once
// Writes a whole file so that it is either complete or not there, through the
// platform's atomic save: a failure leaves an earlier file of that name as it
// was, and a link keeps pointing at the movie it names.

#include "MJUTIL/MJString.h"
#include "platform/os/MJOSSaveFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace MJFlash
{

// The same, written a piece at a time, so that a large file never has to be
// held whole: Open, Write (and WriteAt for a field known only at the end),
// then Commit. A file that is not committed is removed when the writer goes.
class MJSWFFileWriter
{
public:
    MJSWFFileWriter() = default;
    MJSWFFileWriter(const MJSWFFileWriter&) = delete;
    MJSWFFileWriter& operator=(const MJSWFFileWriter&) = delete;
    ~MJSWFFileWriter() = default;

    // Each answers false with the reason in error.
    bool Open(const char* path, MJString& error);
    bool Write(const void* data, size_t count, MJString& error);
    // Overwrites bytes written earlier.
    bool WriteAt(uint64_t offset, const void* data, size_t count, MJString& error);
    // Puts the file in the target's place.
    bool Commit(MJString& error);
    // A file that need not outlive a crash of the machine is put in place
    // without waiting for the disk (MJOSSaveFile::SetDurable).
    void SetDurable(bool durable) { m_save.SetDurable(durable); }

private:
    bool Failed(MJString& error);

    MJOSSaveFile m_save;
};

// False with the reason in error when the file could not be written.
bool MJSWFWriteWholeFile(const char* path, const std::vector<uint8_t>& bytes, MJString& error);
// False with the reason in error when the file could not be read whole.
bool MJSWFReadWholeFile(const char* path, std::vector<uint8_t>& bytes, MJString& error);

} // namespace MJFlash
