#pragma once
// What a reader sees of data on the clipboard or in a drag: which formats
// are offered, and each format's data. A data object attached to the
// clipboard reads the clipboard's content as it is when asked; the data
// object a drop target receives reads the dragged source and is valid only
// during the call it is given in.

#include <string>
#include <vector>

class MJDataSource;

class MJDataObject
{
public:
    // Attached to nothing: offers no format.
    MJDataObject() = default;
    // Reads a data source (the drag's).
    explicit MJDataObject(MJDataSource& source) : m_source(&source) {}

    // Reads the clipboard from now on.
    void AttachClipboard();
    // Attached to nothing again.
    void Release();
    bool IsAttachedToClipboard() const { return m_clipboard; }

    bool IsDataAvailable(unsigned format) const;
    // False when the format is not offered or cannot be rendered.
    bool GetData(unsigned format, std::string& data) const;
    std::vector<unsigned> GetFormats() const;

private:
    MJDataSource* m_source = nullptr;
    bool m_clipboard = false;
};
