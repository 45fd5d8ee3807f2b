#pragma once
// A vector template file (".mjv"): one template with its header, in the
// layout file/README.md describes. Reading takes the whole file at Open and
// checks all of it, so that a damaged file is refused there with a clear
// error; writing replaces the file atomically at Close.

#include "MJUTIL/MJString.h"
#include "file/MJVectorTemplate.h"

#include <cstddef>
#include <cstdint>
#include <string>

class MJVectorFile
{
public:
    enum Mode
    {
        kRead = 1,
        kWrite = 2
    };

    explicit MJVectorFile(const MJString& path);

    // 1 when opened, 0 on failure (GetError says why): for reading, a file
    // that is missing, not a regular file, or not a whole template.
    int Open(int mode);
    // The template's header; false unless opened for reading.
    bool ReadHeader(MJVectorTemplateHeader& header);
    // The template. size: the most vertices the caller takes, 0 for any
    // number (a template with more is refused); count: the vertices read.
    bool Read(MJVectorTemplate& vectorTemplate, uint32_t size, uint32_t& count);
    // Sets what Close writes: the header's flag and name with the
    // template's counts. False unless opened for writing.
    bool Write(const MJVectorTemplateHeader& header, const MJVectorTemplate& vectorTemplate);
    // Ends reading, or writes the file; false when the write failed.
    bool Close();

    const MJString& GetError() const { return m_error; }

    // The file's bytes and back. Parse checks everything and answers false,
    // with error set, for bytes that are not one whole template.
    static bool Parse(const uint8_t* data, std::size_t size, MJVectorTemplateHeader& header,
                      MJVectorTemplate& vectorTemplate, MJString& error);
    static std::string Format(const MJVectorTemplateHeader& header,
                              const MJVectorTemplate& vectorTemplate);

    // Files larger than this are refused unread.
    static constexpr uint64_t kMaxFileSize = 16u << 20;

private:
    MJString m_path;
    MJString m_error;
    int m_mode = 0;
    bool m_written = false;
    MJVectorTemplateHeader m_header;
    MJVectorTemplate m_template;
};
