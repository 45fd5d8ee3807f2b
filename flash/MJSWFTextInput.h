#pragma once
// An edit-text field, filled field by field. Written as DefineEditText after
// its font and the fonts its HTML text uses.

#include "flash/MJSWFColour.h"
#include "flash/MJSWFFont.h"
#include "flash/MJSWFObject.h"

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJRect.h"
#include "MJUTIL/MJString.h"

#include <vector>

namespace MJFlash
{

class MJSWFTextInput : public MJSWFObject
{
public:
    enum Alignment
    {
        kAlignLeft = 0,
        kAlignRight = 1,
        kAlignCentre = 2,
        kAlignJustify = 3,
    };

    void SetBounds(const MJRect& bounds) { m_bounds = bounds; }
    void SetVariableName(const char* name) { m_variable = name; }
    void SetBorder(bool on) { m_border = on; }
    void SetWordWrap(bool on) { m_word_wrap = on; }
    // Draws with the embedded glyphs; off, the player's own fonts are used.
    void SetUseOutlines(bool on) { m_use_outlines = on; }
    void SetHTML(bool on) { m_html = on; }
    void SetMultiline(bool on) { m_multiline = on; }
    void SetPassword(bool on) { m_password = on; }
    void SetReadOnly(bool on) { m_read_only = on; }
    void SetNoSelect(bool on) { m_no_select = on; }
    // -1 for no limit.
    void SetMaxLength(int length) { m_max_length = length; }
    void SetMargins(int left, int right)
    {
        m_left_margin = left;
        m_right_margin = right;
    }
    void SetIndent(int indent) { m_indent = indent; }
    void SetLeading(int leading) { m_leading = leading; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    void SetInitialText(const char* text) { m_text = text; }
    // The field's font and its height in twips; none leaves the field without.
    void SetFont(MJSWFFont* font, int height);
    void SetTextColour(const MJSWFColour& colour);
    // A font the HTML text names: it is embedded before the field.
    void AddFontUsed(MJSWFFont* font);

    bool Write(MJSWFFile& file) override;
    void CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const override;
    bool IsReachedByName(int version) const override { return version >= 6; }

private:
    MJRect m_bounds{0, 0, 0, 0};
    MJString m_variable;
    MJString m_text;
    bool m_border = false, m_word_wrap = false, m_use_outlines = false, m_html = false;
    bool m_multiline = false, m_password = false, m_read_only = false, m_no_select = false;
    int m_max_length = -1;
    int m_left_margin = 0, m_right_margin = 0, m_indent = 0, m_leading = 0;
    int m_alignment = kAlignLeft;
    MJAutoInterface2<MJSWFFont> m_font;
    int m_height = 0;
    bool m_has_colour = false;
    MJSWFColour m_colour;
    std::vector<MJAutoInterface2<MJSWFFont>> m_fonts_used;
};

} // namespace MJFlash
