#pragma once
// MIDI sources: a standard MIDI file image from a file or from memory, also
// inside a RIFF "RMID" wrapper (a 20-byte head in front of the standard file).
// The image is valid from Open to Close.

#include "MJUTIL/MJReferenceClass.h"
#include "MJUTIL/MJString.h"

#include <cstdint>
#include <vector>

class MJMidiSource : public MJReferenceClass
{
public:
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // The standard MIDI file image and its size; null while closed.
    virtual unsigned char* GetData(unsigned long& size) = 0;
};

class MJFileMidiSource : public MJMidiSource
{
public:
    MJFileMidiSource();
    explicit MJFileMidiSource(const char* name);
    ~MJFileMidiSource() override;

    // Reads the whole file (or the standard file inside an RMID one); false
    // when it cannot be read or an RMID head announces more than the file holds.
    bool Open() override;
    void Close() override;
    unsigned char* GetData(unsigned long& size) override;
    unsigned long GetDataSize() const { return static_cast<unsigned long>(m_data.size()); }
    // A new source of the same file, with its own copy of the data when open.
    MJMidiSource* CreateCopy();

private:
    MJString m_fileName;
    bool m_open = false;
    std::vector<unsigned char> m_data;
};

class MJMidiDataSource : public MJMidiSource
{
public:
    // Copies the bytes.
    MJMidiDataSource(const void* data, unsigned long size);
    ~MJMidiDataSource() override;

    // Always true; an RMID image starts 20 bytes on.
    bool Open() override;
    void Close() override;
    unsigned char* GetData(unsigned long& size) override;

private:
    bool m_open = false;
    std::vector<unsigned char> m_buffer;
    size_t m_offset = 0;
};

// True when the image starts with an RMID head of 20 bytes.
bool MJMidiIsRMID(const unsigned char* data, size_t size);
