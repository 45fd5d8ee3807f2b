#pragma once
// The byte string of every library: file names, option values, script text,
// trace lines and string-table texts. Text is UTF-8; lengths, positions and
// comparisons are in bytes. Each string owns a buffer of its own (no
// sharing); a string that is appended to keeps room to grow, any other holds
// exactly its text. The empty string normally holds none.

#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/MJOSModule.h"

// Lets the compiler check every printf-style call against its arguments, so
// that no text from outside can slip in as a format unnoticed.
#ifndef MJ_PRINTF_FORMAT
#define MJ_PRINTF_FORMAT(format_index, first_arg)                                                  \
    __attribute__((format(printf, format_index, first_arg)))
#endif

class MJWnd;

class MJString
{
public:
    MJString();
    MJString(const char* text);
    MJString(const char* text, int count);
    MJString(const MJString& other);
    MJString(MJString&& other) noexcept;
    MJString(MJInstanceHandle instance, unsigned id);
    explicit MJString(unsigned id);
    ~MJString();

    MJString& operator=(const char* text);
    MJString& operator=(const MJString& other);
    MJString& operator=(MJString&& other) noexcept;

    // Copies at most count bytes of text (stopping at its terminator).
    void SetString(const char* text, int count);
    // Takes over a zero-terminated buffer made with new[]; the length is
    // measured up to its first zero.
    void SetBuffer(std::unique_ptr<char[]> buffer);
    void Empty();
    unsigned GetLength() const { return m_length; }

    // Never null: the empty string reads as one shared "".
    operator const char*() const;
    operator char*();

    // No bounds check: the caller keeps the index below the length.
    char GetAt(unsigned index) const { return m_buffer[index]; }
    void SetAt(unsigned index, char c) { m_buffer[index] = c; }

    bool operator==(const MJString& other) const;
    bool operator!=(const MJString& other) const { return !(*this == other); }
    bool operator==(const char* text) const;

    MJString& operator+=(const MJString& other);
    MJString& operator+=(const char* text)
    {
        if (text != nullptr)
            AppendBytes(text, std::strlen(text));
        return *this;
    }
    MJString& operator+=(char c)
    {
        // Appending a character is common enough to stay out of a call.
        if (c != 0 && m_length + 2u <= m_capacity)
        {
            m_buffer[m_length++] = c;
            m_buffer[m_length] = 0;
        }
        else if (c != 0)
            Append(&c, 1);
        return *this;
    }
    MJString operator+(const MJString& other) const;
    MJString operator+(const char* text) const;

    // Appends the suffix unless the string already ends with it; true when it
    // appended.
    bool AddTrailing(const char* suffix, bool matchCase);
    // Joins a path part on, with one separator between.
    void AppendAsPath(const char* part);

    MJString Left(int count) const;
    MJString Right(int count) const;
    MJString Mid(int start) const;
    MJString Mid(int start, int count) const;
    // out receives the text from start up to the next separator; answers the
    // index after that separator.
    int ExtractString(char separator, MJString& out, int start) const;
    // Cuts the text before the first of the separators off into token.
    bool GetNextToken(MJString& token, const char* separators);
    bool RemoveLeading(const char* prefix, bool matchCase);
    bool RemoveTrailing(const char* suffix, bool matchCase);
    bool RemoveMatchingPair(const char* text, bool matchCase);

    // Byte positions from 0; -1 when not found.
    int Find(const char* text, int start = 0) const
    {
        // Inline, so that a search for a literal costs no more than a
        // std::string's.
        const std::size_t length = text != nullptr ? std::strlen(text) : 0;
        if (length > m_length)
            return -1;
        const char* self = m_buffer ? m_buffer.get() : "";
        if (length == m_length)
            return (start == 0 && std::memcmp(self, text ? text : "", length) == 0) ? 0 : -1;
        if (start < 0 || static_cast<std::size_t>(start) > m_length - length)
            return -1;
        const std::size_t found =
            std::string_view(self, m_length).find(text, static_cast<std::size_t>(start), length);
        return found == std::string_view::npos ? -1 : static_cast<int>(found);
    }
    int ReverseFind(const char* text, int start = -1) const;
    // ASCII letters, digits and the space.
    static bool IsWordChar(char c);

    bool Replace(char from, char to);
    bool Remove(char c);
    bool RemoveChars(const char* set);
    // Replaces the first occurrence and, for count > 0, up to count more after it.
    bool Replace(const char* from, const char* to, short count);
    // Replaces the span from the (n+1)-th first character through the (n+1)-th
    // last character with text.
    bool Replace(short first, short last, const char* text, short n);
    // ASCII letters only; bytes of 128 and above are left alone.
    void StrLower();
    void StrUpper();
    // Control characters, and every byte of 128 and above, become spaces.
    void StripLowChars();

    // A result of 1000 bytes or more leaves the string as it was.
    void Format(const char* format, ...) MJ_PRINTF_FORMAT(2, 3);
    // The format is the string-table entry id of the application's module.
    void Format(unsigned id, ...);
    // As Format(id), each %s taking a further string-table id whose text is
    // put in its place.
    void FormatIDS(unsigned id, ...);
    // The entry id of the module's string table, cut to 255 bytes; false and
    // empty when there is none.
    bool LoadStringA(MJInstanceHandle instance, unsigned id);
    // As above with the module of the calling thread's application object;
    // false and unchanged when the thread has none.
    bool LoadStringA(unsigned id);
    // The text of the dialog's control with that id, at most 999 bytes (cut
    // before a character that would not fit whole); empty when there is none.
    void GetDlgItemTextA(MJWnd* dialog, unsigned id);
    // The system's message for the last error (errno).
    void GetLastErrorString();
    // The text as a zero-terminated UTF-16 string; null when the string holds no
    // buffer or is not valid UTF-8.
    std::unique_ptr<char16_t[]> AllocSysString() const;
    // The text (this string's own when null) read as hexadecimal.
    unsigned atoh(const char* text = nullptr) const;

    // Web form encoding of text (this string's own when null) into this string.
    void CGIEncode(const char* text = nullptr);
    void CGIDecode(const char* text = nullptr);

protected:
    // No buffer means length 0; with a buffer, the length is where its first zero is.
    bool IsValid() const;

private:
    // count bytes of source from the index from.
    MJString(const MJString& source, unsigned from, unsigned count);
    void Install(std::unique_ptr<char[]> buffer, unsigned length);
    void Append(const char* text, unsigned count);
    void AppendBytes(const char* text, std::size_t count)
    {
        // The text may be this string's own; it lies before the end.
        if (count != 0 && m_length + count + 1 <= m_capacity)
        {
            std::memmove(m_buffer.get() + m_length, text, count);
            m_length += static_cast<unsigned>(count);
            m_buffer[m_length] = 0;
        }
        else
            Append(text, static_cast<unsigned>(count));
    }
    void CutToWholeCharacters(unsigned limit);
    void FormatList(const char* format, va_list args) MJ_PRINTF_FORMAT(2, 0);

    std::unique_ptr<char[]> m_buffer;
    unsigned m_length = 0;
    unsigned m_capacity = 0; // bytes of the buffer, the terminator's among them
};

// Cuts "name <separator> value" into its two halves.
class MJSplitString
{
public:
    MJSplitString(const char* text, const char* separator);

    bool IsValid() const { return m_valid; }
    const MJString& GetStart() const { return m_start; }
    const MJString& GetEnd() const { return m_end; }

private:
    MJString m_start;
    MJString m_end;
    bool m_valid = false;
};

// UTF-8 to UTF-16. Each object owns its converted text, whatever its length.
class AsciiToWide
{
public:
    explicit AsciiToWide(const char* text);
    operator const unsigned short*() const { return m_text.data(); }

private:
    std::vector<unsigned short> m_text;
};

// UTF-16 to UTF-8. Each object owns its converted text, whatever its length.
class WideToAscii
{
public:
    explicit WideToAscii(const unsigned short* text);
    operator const char*() const { return m_text.c_str(); }

private:
    std::string m_text;
};
