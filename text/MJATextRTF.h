#pragma once
// Converts between a text flow and the subset of RTF that stores text
// objects in project files and carries rich text on the clipboard, in drag and
// drop and in the undo records of text edits.
//
// One object serves one read or one write: fill the buffer and call ReadFlow,
// or call WriteFlow and take the buffer. Project files use a font size scaling
// of 10 (the word fs holds the size in twentieths of a point); the clipboard
// keeps 1 (half-points, as ordinary RTF has it).
//
// The writer's output is fixed byte for byte. The reader takes that output and
// a tolerant subset of ordinary RTF: unknown words and groups are skipped.
// Damaged text never stops a read: the reader keeps what it has read up to
// the damage and, when a report is given, says what it met.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"
#include "text/MJATextFlow.h"
#include "text/MJATextStyle.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MJReport;

class MJATextRTF
{
public:
    MJATextRTF();
    MJATextRTF(const MJATextRTF& other);
    MJATextRTF& operator=(const MJATextRTF& other);
    virtual ~MJATextRTF();

    // Appends text to the buffer.
    virtual void Write(const char* text);
    // The byte at the read position, moving on; false at the buffer's end
    // (its terminating zero), where the position stays.
    virtual bool Read(char& c);
    // Moves the read position back one byte; false at the start.
    virtual bool Unread();

    // Replaces the whole flow by the buffer's text, then puts the flow's
    // selection and insertion type back (clamped to the new length).
    bool ReadFlow(MJATextFlow* flow);
    // Replaces the flow's selection by the buffer's text. False when the
    // buffer does not begin with "{\rtf" (the selection is gone by then).
    bool ReadFlowSelection(MJATextFlow* flow);
    // Appends the RTF of the whole flow, or of its selection, to the buffer.
    bool WriteFlow(const MJATextFlow* flow);
    bool WriteFlowSelection(const MJATextFlow* flow);

    MJString& GetBuffer() { return m_buffer; }
    // The buffer becomes the bytes of a block of that size, up to its first
    // zero byte if it holds one: for blocks from the clipboard or a drop,
    // which need not end with a zero.
    void SetBufferFromBlock(const char* data, std::size_t size);
    // Characters the last read inserted.
    int GetLengthRead() const { return m_lengthRead; }
    int GetFontSizeScaling() const { return m_fontSizeScaling; }
    // Values below 1 count as 1.
    void SetFontSizeScaling(int scaling) { m_fontSizeScaling = scaling; }

    // Where the reader says what it met in damaged text (null: nowhere). The
    // report is not owned.
    void SetReport(MJReport* report) { m_report = report; }

    // Self-checks for diagnostics: write the flow, read it back into a fresh
    // flow and compare; read the text, write it again and compare. A
    // difference goes to the trace only.
    // Both answer whether the two agree.
    bool WriteReadTest(const MJATextFlow* flow);
    bool ReadWriteText(const MJString& text);

protected:
    // Hooks that nothing calls.
    virtual void ReplaceSelection(const MJString& text);
    virtual void SetItemStyle(MJAutoInterface2<const MJATextItemStyle> style);
    virtual void SetParagraphStyle(MJAutoInterface2<const MJATextParagraphStyle> style);

private:
    // A bare word (no parameter) reads as this parameter.
    static constexpr int ms_bare_word = 100000;
    // The code page of a document that names none: Windows-1252.
    static constexpr int ms_western_code_page = 1252;

    // Face names in ascending byte order.
    struct ByteOrder
    {
        bool operator()(const MJString& a, const MJString& b) const
        {
            return std::strcmp(a, b) < 0;
        }
    };

    // The styles of one open group. Entries share style objects until one of
    // them changes its own. The styles text took when the group opened bring
    // back at its close whatever the group changed that its parent never set.
    struct GroupStyles
    {
        MJAutoInterface2<MJATextItemStyle> m_item;
        MJAutoInterface2<MJATextParagraphStyle> m_paragraph;
        MJAutoInterface2<const MJATextItemStyle> m_itemBefore;
        MJAutoInterface2<const MJATextParagraphStyle> m_paragraphBefore;
        // Characters of fallback that follow each Unicode character.
        int m_unicodeSkip;
    };

    // Reading.
    bool GetControlWord(MJString& word, int& parameter);
    bool ReadString(MJString& text, int count);
    bool ProcessSpecialGroup();
    void OpenGroup();
    void CloseGroup();
    void ReadRTFFontTable();
    void ReadRTFColourTable();
    void IgnoreGroup();
    bool ProcessItemControlWord(const MJString& word, int parameter);
    bool ProcessParagraphControlWord(const MJString& word, int parameter);
    bool ProcessSpecialControlWord(const MJString& word, int parameter);
    // The character of a Unicode word, and the low half that may follow a high
    // surrogate; then the fallback after it is skipped.
    void ReadUnicodeCharacter(int parameter);
    void SkipUnicodeFallback();
    // A byte of the document's code page as UTF-8.
    MJString DecodeCodePageByte(unsigned char byte);
    // Answers the number of characters the flow took.
    int InsertRTFString(const char* text);
    MJATextItemStyle& TopItemStyle();
    MJATextParagraphStyle& TopParagraphStyle();
    void ReportOnce(unsigned kind, const char* text);
    int Scaling() const { return m_fontSizeScaling < 1 ? 1 : m_fontSizeScaling; }

    // Writing.
    void WriteRange(const MJATextFlow* flow, int start, int end);
    void CreateColourAndFontTables(const MJATextFlow* flow, int start, int end);
    void WriteFontTable();
    void WriteColourTable();
    void WriteTextItem(const MJString& text, const MJATextItemStyle& style,
                       const MJATextParagraphStyle* paragraph, int from, int to);
    // These write at out, which has room for them, and answer the end.
    char* WriteItemStyle(char* out, const MJATextItemStyle& style);
    char* WriteParagraphStyle(char* out, const MJATextParagraphStyle& style);
    char* WriteText(char* out, const MJString& text, int from, int to);
    static char* WriteUnicodeCharacter(char* out, char32_t c);
    // Writes the text gathered by WriteTextItem.
    void FlushText();

    MJATextFlow* m_readFlow = nullptr;
    std::vector<std::uint32_t> m_readColours;
    std::map<int, MJString> m_readFonts;
    const MJATextFlow* m_writeFlow = nullptr;
    std::map<MJString, int, ByteOrder> m_writeFonts;
    std::map<std::uint32_t, int> m_writeColours;
    // Items' text gathered for Write, and the length of it.
    std::string m_writeText;
    std::size_t m_writeLength = 0;
    const std::pair<const MJString, int>* m_lastWriteFont = nullptr;
    std::deque<GroupStyles> m_groupStack;
    MJString m_buffer;
    unsigned m_readPosition = 0;
    int m_charactersSinceNewline = 0;
    int m_lengthRead = 0;
    int m_fontSizeScaling = 1;
    int m_codePage = ms_western_code_page; // of the text being read
    MJReport* m_report = nullptr;
    unsigned m_reported = 0; // kinds of damage reported by this read
};
