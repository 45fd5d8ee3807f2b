/*
 * Holds an edit text field's properties, stores them in the structured file, draws the field on
 * the stage and publishes it as a text input of the movie. GetFlashObject drives publishing: it
 * sets bounds and options, then takes the text either through GetTextAsHTML or as plain text in
 * its first character's style. Both ways obtain fonts from GetFont and let AddFontCharacters
 * choose the characters to embed, following the character settings. Those settings must hold at
 * least one entry, because the lookups fall back on the first. Reading the text moves the flow's
 * own selection, so it is saved and restored.
 */
#include "basic-objects/objects/ZANEditTextObject.h"
#include "editor-core/model/ZANDrawRounding.h"

#include "basic-objects/objects/MJDTypeEngine.h"
#include "basic-objects/objects/MJDTypeSWFFontGlyphSource.h"
#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANEditTextEditControl.h"
#include "basic-objects/objects/ZANEditTextTools.h"
#include "basic/MJEditActionTemplates.h"
#include "basic/MJReport.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFTextInput.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDC.h"
#include "text/MJATextStyle.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

// ZANEditTextCharacterSettings

bool ZANEditTextCharacterSettings::operator==(const ZANEditTextCharacterSettings& other) const
{
    // The font's name and styles count as well as the choice of characters, so equal choices for
    // two fonts are still different entries.
    return m_fontName == other.m_fontName && m_bold == other.m_bold && m_italic == other.m_italic &&
           m_characterFlags == other.m_characterFlags &&
           m_extraCharacters == other.m_extraCharacters;
}

// The pound sign is written as its two UTF-8 bytes, so the string has one byte more than it has
// characters.
const char* ZANEditTextCharacterSettings::GetPunctuation()
{
    // Grave accent first, the pound sign last.
    return "`~!@#$%^&*()_-=+[]{}\\|;:'\",.<>/?\xC2\xA3";
}

// ZANEditTextObjectProperties

ZANEditTextObjectProperties::ZANEditTextObjectProperties() : m_characterSettings(1) {}

// Lets code that knows only the base type copy the properties with the derived fields included.
void ZANEditTextObjectProperties::CreateCopy(MJAutoPtr2<ZANTextObjectBaseProperties>& copy) const
{
    copy.Reset(new ZANEditTextObjectProperties(*this));
}

// A field added to the class belongs here too, and in Read and Write; otherwise two properties
// that differ only in it would count as equal.
bool ZANEditTextObjectProperties::operator==(const ZANEditTextObjectProperties& other) const
{
    return GetAutoWidth() == other.GetAutoWidth() && GetAutoHeight() == other.GetAutoHeight() &&
           m_variableName == other.m_variableName && m_options == other.m_options &&
           m_maxLength == other.m_maxLength &&
           m_sameSettingsForAllFonts == other.m_sameSettingsForAllFonts &&
           m_characterSettings == other.m_characterSettings;
}

void ZANEditTextObjectProperties::Read(ZANStructuredFile* file)
{
    // A new object starts with one default entry; without clearing, the entries read would be
    // added behind it.
    m_characterSettings.clear();
    try
    {
        ZANStructuredFolder folder(*file, 0);
        ReadBase(file);
        file->ReadString(m_variableName);
        file->ReadInt(m_options);
        file->ReadInt(m_maxLength);
        file->ReadBool(m_sameSettingsForAllFonts, true);
        try
        {
            ZANStructuredFolder settings(*file, 0);
            int count = 0;
            file->ReadInt(count);
            // A count of zero or less reads nothing, and the check at the end then supplies the
            // default entry.
            for (int i = 0; i < count; ++i)
            {
                ZANEditTextCharacterSettings entry;
                file->ReadString(entry.m_fontName);
                file->ReadBool(entry.m_bold);
                file->ReadBool(entry.m_italic);
                file->ReadInt(entry.m_characterFlags);
                file->ReadString(entry.m_extraCharacters);
                // Added only after its five values have been read, so a failure part way through
                // leaves no half-filled entry.
                m_characterSettings.push_back(entry);
            }
        }
        catch (const ZANStructuredFile::ReadFailedException&)
        {
            // A failure among the settings stays here: the variable name, options and length
            // already read are kept, as are the entries completed before it.
            m_characterSettings.emplace_back();
        }
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // Reached when the outer folder or one of the leading values cannot be read. The settings
        // list is still empty at that point, because failures in its own folder are caught above,
        // so it ends up with exactly one default entry.
        m_variableName = MJString();
        m_options = ms_default_options;
        m_maxLength = -1;
        m_sameSettingsForAllFonts = true;
        m_characterSettings.emplace_back();
    }
    // A field never goes without the entry that applies to every font.
    if (m_characterSettings.empty())
        m_characterSettings.emplace_back();
}

void ZANEditTextObjectProperties::Write(ZANStructuredFile* file) const
{
    // The order of the values has to match Read, which identifies them by position alone. The
    // settings folder is opened inside this one and, being declared later, is destroyed first.
    ZANStructuredFolder folder(*file, 0);
    WriteBase(file);
    file->WriteString(m_variableName);
    file->WriteInt(m_options);
    file->WriteInt(m_maxLength);
    file->WriteBool(m_sameSettingsForAllFonts);
    ZANStructuredFolder settings(*file, 0);
    file->WriteInt(static_cast<int>(m_characterSettings.size()));
    for (const ZANEditTextCharacterSettings& entry : m_characterSettings)
    {
        file->WriteString(entry.m_fontName);
        file->WriteBool(entry.m_bold);
        file->WriteBool(entry.m_italic);
        file->WriteInt(entry.m_characterFlags);
        file->WriteString(entry.m_extraCharacters);
    }
}

// ZANEditTextObject

const ZANObjectInfo& ZANEditTextObject::StaticGetObjectFactory()
{
    // Built on the first call and kept until the program ends, so the pointer given to the manager
    // in RegisterObjectType stays valid.
    static const ZANObjectInfo info(
        MJOSGUID{0x1038712Au, 0x5B67, 0x44D2, {0xA7, 0x7B, 0x4F, 0x18, 0x7F, 0x80, 0x1B, 0x53}},
        &Create, "Edit Text", ZANBasicObjectsBitmapIcons, ZANBasicObjectsBitmapLargeIcons, 5,
        &ZANGetBasicObjectsModule());
    return info;
}

void ZANEditTextObject::RegisterObjectType(
    MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& manager)
{
    manager.push_back(&StaticGetObjectFactory());
}

const ZANObjectInfo& ZANEditTextObject::GetObjectFactory() const
{
    return StaticGetObjectFactory();
}

bool ZANEditTextObject::CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control)
{
    bool made = false;
    // An edit control of the right kind is reused and merely given this object. The cast gives
    // null for an empty holder as well as for another kind of control, and in both cases a new one
    // is made.
    auto* mine = dynamic_cast<ZANEditTextEditControl*>(control.Get());
    if (mine == nullptr)
    {
        mine = new ZANEditTextEditControl;
        control.Reset(mine);
        made = true;
    }
    // Needed for a reused control too, which may still show another object. The result tells the
    // caller whether the control was newly made.
    mine->SetObject(this);
    return made;
}

void ZANEditTextObject::GetEditInPlaceTool(MJAutoPtr2<ZANObjectEditInPlaceTool>& tool,
                                           MJAutoInterface2<ZANObjectInstance> instance,
                                           ZANObjectEditInPlaceController* controller)
{
    tool.Reset(new ZANEditTextEditInPlaceTool(this, instance, controller));
}

const ZANEditTextCharacterSettings&
ZANEditTextObjectProperties::FindCharacterSettings(const MJString& fontName, bool bold,
                                                   bool italic) const
{
    // The name and both styles must match exactly. If only Arial bold has an entry of its own, a
    // request for plain Arial gets the first entry, whatever font that one names. With the same
    // settings for all fonts the names are not looked at.
    if (!m_sameSettingsForAllFonts)
        for (const ZANEditTextCharacterSettings& candidate : m_characterSettings)
            if (candidate.m_fontName == fontName && candidate.m_bold == bold &&
                candidate.m_italic == italic)
                return candidate;
    // Relies on the list not being empty, which the constructor and Read ensure. The reference
    // points into the list and is good only until the list changes.
    return m_characterSettings.front();
}

ZANEditTextObject::ZANEditTextObject() = default;

ZANEditTextObject::ZANEditTextObject(const ZANEditTextObject& source, ZANPointerMap& map)
    : ZANTextPropertiesObject(source, map)
{
}

ZANEditTextObject::~ZANEditTextObject() = default;

int ZANEditTextObject::GetBorderWidth() const
{
    // The same width as BorderPixelTwips, which GetBoundingRectTwips adds on the right and at the
    // bottom.
    return (m_properties->m_options & ZANEditTextObjectProperties::OptionBorder) ? 20 : 0;
}

const ZANObjectPublishCapabilities& ZANEditTextObject::GetPublishCapabilities() const
{
    // Published, but never cut into polygons.
    static const ZANObjectPublishCapabilities capabilities(1);
    return capabilities;
}

namespace
{
// The field reaches this far beyond its text page, with a border or without.
constexpr int FieldMarginTwips = 40;
// A border is drawn on the column and the row just past the field's bounds,
// by the stage as by the player: one pixel of the movie.
constexpr int BorderPixelTwips = 20;
} // namespace

MJDrawRect ZANEditTextObject::GetFieldBoundsTwips()
{
    // The base version has to be named: an unqualified call would pick this class's
    // GetBoundingRectTwips, which calls back here without end. A text page from 0, 0 to 2000, 400
    // gives a field from -40, -40 to 2040, 440.
    MJDrawRect rect = ZANTextObjectBase::GetBoundingRectTwips();
    return MJDrawRect(rect.left - FieldMarginTwips, rect.top - FieldMarginTwips,
                      rect.right + FieldMarginTwips, rect.bottom + FieldMarginTwips);
}

MJDrawRect ZANEditTextObject::GetBoundingRectTwips()
{
    // What the field covers in the movie: its bounds and, with a border, the
    // border's right column and bottom row. The selection and the effects'
    // masks and offsets use it, so that a Scroll neither cuts the border off
    // at rest nor shows a line of it before the field comes in.
    MJDrawRect rect = GetFieldBoundsTwips();
    // Only the right and bottom sides grow, so a field from -40, -40 to 2040, 440 ends at 2060,
    // 460 while its left and top stay.
    if (m_properties->m_options & ZANEditTextObjectProperties::OptionBorder)
    {
        rect.right += BorderPixelTwips;
        rect.bottom += BorderPixelTwips;
    }
    return rect;
}

void ZANEditTextObject::DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance> instance,
                                                const ZANDrawInfo& info) const
{
    // The box is drawn only with a border and a device context; the text is drawn in either case,
    // and after the box, so that the white fill does not cover it.
    if ((m_properties->m_options & ZANEditTextObjectProperties::OptionBorder) &&
        info.m_dc != nullptr)
    {
        // The steps are applied in order: the instance's own transformation, then the zoom, then
        // the origin. Moving before scaling would scale the origin too. An m_zoom of 500 gives a
        // factor of 0.05, so 2000 twips become 100 units on the device.
        MJGeometry::MJTransformation2D view;
        if (info.m_transformation)
            view = *info.m_transformation;
        const double zoom = info.m_zoom * 0.0001;
        view.AppendScale(zoom, zoom);
        view.AppendTranslate(info.m_originX, info.m_originY);
        // GetFieldBoundsTwips is not const though it is only asked for a rectangle here, hence the
        // cast. The border's extra column and row are left out, since the outline itself covers
        // them.
        const MJDrawRect box = const_cast<ZANEditTextObject*>(this)->GetFieldBoundsTwips();
        const MJGeometry::MJPoint2D corners[4] = {MJGeometry::MJPoint2D(box.left, box.top),
                                                  MJGeometry::MJPoint2D(box.right, box.top),
                                                  MJGeometry::MJPoint2D(box.right, box.bottom),
                                                  MJGeometry::MJPoint2D(box.left, box.bottom)};
        MJDrawPoint points[4];
        for (int i = 0; i < 4; ++i)
        {
            // The corners are transformed one by one and joined as a polygon, because a rotated or
            // skewed field is no longer an upright rectangle.
            const MJGeometry::MJPoint2D p = view.Transform(corners[i]);
            // Adding a half and taking the floor rounds halves upwards on both sides of zero: 2.5
            // becomes 3 and -2.5 becomes -2. Cutting off the fraction instead would shift negative
            // positions differently from positive ones.
            points[i] = MJDrawPoint(ZANTransitionTrunc(std::floor(p.x + 0.5)),
                                    ZANTransitionTrunc(std::floor(p.y + 0.5)));
        }
        MJDC& dc = *info.m_dc;
        // Selecting returns the former pen and brush, which are put back after the polygon so that
        // the text drawing finds the context as it was.
        const MJPen pen = dc.SelectPen(MJPen::Solid(MJRGB(0, 0, 0)));
        const MJBrush brush = dc.SelectBrush(MJBrush::Solid(MJRGB(255, 255, 255)));
        dc.Polygon(points, 4);
        dc.SelectPen(pen);
        dc.SelectBrush(brush);
    }
    ZANTextObjectBase::DrawTransformedInstance(instance, info);
}

// Publishing

namespace
{

// The text with the characters HTML gives meaning to escaped ("&" first, so
// that no escape is escaped again) and line feeds dropped.
MJString EscapeHTML(const MJString& text)
{
    MJString result;
    // One pass over the input, whose output is not looked at again: the three characters of R&D
    // become seven, and the ampersand of the escape stays as it is. Bytes of multi-byte UTF-8
    // characters match none of the cases and are copied unchanged.
    for (const char* c = text; *c; ++c)
    {
        switch (*c)
        {
        case '&':
            result += "&amp;";
            break;
        case '"':
            result += "&quot;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '\n':
            break;
        default:
            result += *c;
        }
    }
    return result;
}

} // namespace

MJAutoInterface2<MJFlash::MJSWFFont>
ZANEditTextObject::GetFont(ZANPublishContext& context, const MJString& face, bool bold, bool italic)
{
    // Without a resource manager there is no font to be had, and the empty result tells the caller
    // so.
    MJFlash::MJSWFResourceManager* resources = context.GetMovie().GetResourceManager();
    if (!resources)
        return MJAutoInterface2<MJFlash::MJSWFFont>();
    MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> source(
        new MJDTypeSWFFontGlyphSource(face, bold, italic, false));
    // The glyph source stands another face in for a missing one; the user
    // hears of it rather than finding different letters in the movie.
    MJDTypeEngine* engine = GetThreadEngine();
    // Without an engine the check is left out and no warning is given. A missing font does not
    // stop publishing: the request below is made either way.
    if (engine && !engine->GetFontList().FindFont(face, bold, italic))
        if (MJReport* report = context.GetReport())
            report->ReportWarning("The font \"%s\" of the edit text \"%s\" is not installed; the "
                                  "field is published with another font.",
                                  static_cast<const char*>(face),
                                  static_cast<const char*>(GetObjectName()));
    return resources->GetFont(source.Get());
}

// Adds to the font the characters the field may need: those chosen in the settings for that font
// and those of the given text. With device fonts nothing is embedded, so it returns at once.
void ZANEditTextObject::AddFontCharacters(MJFlash::MJSWFFont& font, const char* text) const
{
    const ZANEditTextObjectProperties& properties = *m_properties;
    if (properties.m_options & ZANEditTextObjectProperties::OptionDeviceFonts)
        return;
    // The first entry serves when the font has no glyph source to name it; otherwise the entry is
    // looked up by the source's name and styles.
    const ZANEditTextCharacterSettings* entry = &properties.m_characterSettings.front();
    if (MJFlash::MJSWFFontGlyphSource* source = font.GetGlyphSource())
        entry = &properties.FindCharacterSettings(source->GetFontName(), source->IsBold(),
                                                  source->IsItalic());
    using Settings = ZANEditTextCharacterSettings;
    const int flags = entry->m_characterFlags;
    // The whole font makes the separate sets and the extra characters needless.
    if (flags & Settings::CharactersAll)
        font.AddAllCharactersInFont();
    else
    {
        if (flags & Settings::CharactersLowerCase)
            font.AddLowerCaseLetters();
        if (flags & Settings::CharactersUpperCase)
            font.AddUpperCaseLetters();
        if (flags & Settings::CharactersNumbers)
            font.AddNumbers();
        if (flags & Settings::CharactersPunctuation)
            font.AddCharacters(Settings::GetPunctuation());
        font.AddCharacters(entry->m_extraCharacters);
        const int sets = Settings::CharactersLowerCase | Settings::CharactersUpperCase |
                         Settings::CharactersNumbers | Settings::CharactersPunctuation;
        // The space is left out in just one case: no set chosen but extra characters given. Extras
        // of "abc" alone then embed a, b, c and the text's own characters, while no choice at all
        // embeds the space and the text's characters.
        if ((flags & sets) != 0 || entry->m_extraCharacters.GetLength() == 0)
            font.AddCharacters(" ");
    }
    // Done whatever the settings say, so that the initial text can be shown even if its characters
    // were not chosen.
    font.AddCharacters(text);
}

// Builds the markup from the text, paragraph by paragraph and item by item, and on the way
// registers with the input the fonts the items use. The caller gets the string; the fonts are a
// side effect.
MJString ZANEditTextObject::GetTextAsHTML(ZANPublishContext& context,
                                          MJFlash::MJSWFTextInput& input)
{
    MJString html;
    std::map<std::tuple<std::string, bool, bool>, MJAutoInterface2<MJFlash::MJSWFFont>> fonts;
    // The accessor starts on the first paragraph, which is why the loops test at the end. The
    // result thus contains at least one paragraph element, even for an empty text.
    MJATextFlow::Accessor accessor(&GetTextFlow());
    do
    {
        const MJAutoInterface2<const MJATextParagraphStyle>& paragraph =
            accessor.GetParagraphStyle();
        // 1 is right and 2 is centre; other values, and a paragraph without a style, come out as
        // left. GetFlashObject maps the alignment the same way.
        const int justification = paragraph ? paragraph->GetJustification() : 0;
        html += justification == 1   ? "<P ALIGN=\"RIGHT\">"
                : justification == 2 ? "<P ALIGN=\"CENTER\">"
                                     : "<P ALIGN=\"LEFT\">";
        do
        {
            const MJAutoInterface2<const MJATextItemStyle>& style = accessor.GetItemStyle();
            // Goes on to the loop condition, so an item without a style adds neither text nor font
            // but does not end the walk.
            if (!style)
                continue;
            const MJString& text = accessor.GetItemText();
            MJString item = EscapeHTML(text);
            // Each step wraps the result of the one before: bold ends up innermost, then italic,
            // then underline, and the font element encloses them. The text is escaped beforehand,
            // so these tags are not.
            if (style->GetBold())
                item = MJString("<B>") + item + "</B>";
            if (style->GetItalic())
                item = MJString("<I>") + item + "</I>";
            if (style->GetUnderline())
                item = MJString("<U>") + item + "</U>";
            // The lowest byte is red, while HTML writes red first, so the bytes are taken from the
            // bottom up: 0x00FF8040 gives 4080FF. The top byte, the alpha, has no place in this
            // notation and is dropped.
            const std::uint32_t colour = style->GetColour();
            MJString font;
            // The size is multiplied by two fifteenths and rounded: a font size of 120 gives 16,
            // and 100 gives 13.
            font.Format("<FONT FACE=\"%s\" SIZE=\"%d\" COLOR=\"#%02X%02X%02X\">",
                        static_cast<const char*>(style->GetFontName()),
                        static_cast<int>(style->GetFontSize() * 0.133333333 + 0.5),
                        static_cast<unsigned>(colour & 0xFF),
                        static_cast<unsigned>((colour >> 8) & 0xFF),
                        static_cast<unsigned>((colour >> 16) & 0xFF));
            html += font + item + "</FONT>";
            // Each face is asked for once, so that a missing one is reported
            // once, however many items use it.
            MJAutoInterface2<MJFlash::MJSWFFont>& swfFont =
                fonts[{std::string(static_cast<const char*>(style->GetFontName())),
                       style->GetBold(), style->GetItalic()}];
            // A new key has just been given an empty holder in the map, and swfFont refers to that
            // holder, so the assignment stores the font for later items. If GetFont returns
            // nothing, the next item with this key asks again.
            if (!swfFont)
                swfFont =
                    GetFont(context, style->GetFontName(), style->GetBold(), style->GetItalic());
            if (swfFont)
            {
                // Gets the text before escaping, because the letters of an escape are never drawn.
                AddFontCharacters(*swfFont, text);
                input.AddFontUsed(swfFont.Get());
            }
        } while (accessor.GotoNextTextItem());
        html += "</P>";
    } while (accessor.GotoNextParagraph());
    return html;
}

MJAutoInterface2<MJFlash::MJSWFObject> ZANEditTextObject::GetFlashObject(ZANPublishContext& context)
{
    using Properties = ZANEditTextObjectProperties;
    const Properties& properties = *m_properties;
    MJAutoInterface2<MJFlash::MJSWFTextInput> input(new MJFlash::MJSWFTextInput);
    // The field's own bounds and not GetBoundingRectTwips: the player draws the border just past
    // the bounds it is given, so including the border here would push it out by another pixel.
    const MJDrawRect bounds = GetFieldBoundsTwips();
    input->SetBounds(MJRect(bounds.left, bounds.top, bounds.right, bounds.bottom));
    input->SetVariableName(properties.m_variableName);
    const int options = properties.m_options;
    input->SetBorder((options & Properties::OptionBorder) != 0);
    input->SetWordWrap((options & Properties::OptionWordWrap) != 0);
    // The one option passed on inverted: outlines are embedded exactly when device fonts are not
    // asked for.
    input->SetUseOutlines((options & Properties::OptionDeviceFonts) == 0);
    input->SetHTML((options & Properties::OptionHTML) != 0);
    input->SetMultiline((options & Properties::OptionMultiline) != 0);
    input->SetPassword((options & Properties::OptionPassword) != 0);
    input->SetReadOnly((options & Properties::OptionReadOnly) != 0);
    input->SetNoSelect((options & Properties::OptionNoSelect) != 0);
    // The -1 for no limit is handed on as it is.
    input->SetMaxLength(properties.m_maxLength);
    input->SetMargins(0, 0);
    input->SetIndent(0);
    input->SetLeading(0);

    MJATextFormattedFlow& flow = GetTextFlow();
    // The styles and the plain text are read through the flow's selection, which also belongs to
    // whoever is editing the text. It is noted here and restored at the end, so a return added in
    // between would have to restore it too.
    const int anchor = flow.GetSelectionAnchour();
    const int active = flow.GetSelectionActive();
    const auto insertion = flow.GetInsertionType();
    // At the start of the text the flow gives the first paragraph's style, and its justification
    // sets the alignment of the whole field. With HTML the paragraphs state their own as well.
    flow.SetSelection(0, 0);
    const MJAutoInterface2<MJATextParagraphStyle> paragraph = flow.GetParagraphStyle();
    const int justification = paragraph ? paragraph->GetJustification() : 0;
    input->SetAlignment(justification == 1   ? MJFlash::MJSWFTextInput::kAlignRight
                        : justification == 2 ? MJFlash::MJSWFTextInput::kAlignCentre
                                             : MJFlash::MJSWFTextInput::kAlignLeft);
    if (options & Properties::OptionHTML)
        input->SetInitialText(GetTextAsHTML(context, *input));
    else
    {
        // Selects everything to fetch the text, then goes back to the start, so that the style
        // read next is that of the first character. Without HTML the field has one font, size and
        // colour for its whole text.
        flow.SetSelection(0, flow.GetLength());
        const MJString text = flow.GetSelectedText();
        input->SetInitialText(text);
        flow.SetSelection(0, 0);
        const MJAutoInterface2<MJATextItemStyle> style = flow.GetItemStyle();
        if (style)
        {
            MJAutoInterface2<MJFlash::MJSWFFont> font =
                GetFont(context, style->GetFontName(), style->GetBold(), style->GetItalic());
            // The height is in twips, twenty times the size GetTextAsHTML writes: a font size of
            // 120 gives 320 here and 16 there. The font may be empty at this point; only the steps
            // that add characters to it are guarded.
            input->SetFont(font.Get(),
                           static_cast<int>(style->GetFontSize() * 2 * 1.33333333 + 0.5));
            // With its alpha, as the stage draws it.
            input->SetTextColour(MJFlash::MJSWFColour::FromWordWithAlpha(style->GetColour()));
            if (font)
            {
                AddFontCharacters(*font, text);
                input->AddFontUsed(font.Get());
            }
        }
    }
    // Both the HTML and the plain path come through here, so publishing leaves the caret, the
    // selection and the insertion type as they were.
    flow.SetSelection(anchor, active);
    flow.SetInsertionType(insertion);
    return MJAutoInterface2<MJFlash::MJSWFObject>(input);
}
