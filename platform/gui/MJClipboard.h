#pragma once
// The clipboard: one per process, shared by every window of the program.
//
// Content is a set of formats, each with its block of bytes. Formats are
// numbers: the standard text formats have fixed numbers, and a program's own
// formats are registered by name (the same name, compared without regard to
// ASCII case, always gives the same number, from 0xC000 up). Text is UTF-8
// with a terminating zero byte; Unicode text is UTF-16 (little-endian) with a
// terminating zero unit. Either of the two text formats is offered in the
// other form too.
//
// Content comes either from a window that opens the clipboard, empties it
// (becoming its owner) and sets formats, or from a data source
// (MJDataSource::SetClipboard) that the clipboard then owns: a source renders
// the formats it only announced when a reader first asks for them, and is
// deleted when new content arrives or when the clipboard is flushed (which
// renders whatever is still outstanding and keeps it).
//
// With a back-end that shares the clipboard with the desktop, plain text and
// rich text ("Rich Text Format") go out to the desktop's clipboard, and text
// that another program puts there becomes our content when we next look.
// Those two formats of a data source are therefore rendered as soon as it goes
// on the clipboard, not when first asked for. Private formats never leave the
// program.
//
// User-interface thread only.

#include <optional>
#include <string>
#include <vector>

class MJDataSource;
class MJWnd;

namespace MJClipboardFormat
{
constexpr unsigned Text = 1;
constexpr unsigned UnicodeText = 13;
constexpr unsigned FirstRegistered = 0xC000;
constexpr unsigned LastRegistered = 0xFFFF;
} // namespace MJClipboardFormat

// The name under which rich text travels.
constexpr const char* MJRichTextFormatName = "Rich Text Format";

// The text forms of the clipboard as the desktop sees them (UTF-8 without a
// terminating zero; RTF as its bytes).
struct MJClipboardText
{
    std::optional<std::string> text;
    std::optional<std::string> rtf;
};

class MJClipboard
{
public:
    // The number of a named format; 0 for an empty name or when every number
    // is taken.
    static unsigned RegisterFormat(const std::string& name);
    // The name a format was registered with; empty for other numbers.
    static std::string GetFormatName(unsigned format);

    // Opens the clipboard for a window (null: for no window). False while it
    // is open already.
    static bool Open(MJWnd* owner);
    // False when it was not open.
    static bool Close();
    static bool IsOpen();
    // Open only: drops the content (deleting the data source that held it)
    // and makes the window that opened the clipboard its owner.
    static bool Empty();
    // Open only: sets (or replaces) one format's data.
    static bool SetData(unsigned format, std::string data);

    // Reading needs no opening. False when the format is not offered or its
    // data cannot be rendered.
    static bool GetData(unsigned format, std::string& data);
    static bool IsFormatAvailable(unsigned format);
    // In the order offered; a text format offered in one form is followed by
    // its other form.
    static std::vector<unsigned> GetFormats();
    // The window that emptied the clipboard last; null when the content came
    // from a data source, another program or a window that has gone.
    static MJWnd* GetOwner();
    // The data source that holds the content; null when none does.
    static MJDataSource* GetDataSource();

    // Renders every format the data source still owes, keeps the data and
    // deletes the source. Done at exit, so that the content outlives it.
    static void Flush();

    // Tests: an empty, closed clipboard; registered formats stay.
    static void Reset();

private:
    friend class MJDataSource;
    static void SetDataSource(MJDataSource* source);
    static void ForgetDataSource(MJDataSource* source);
};
