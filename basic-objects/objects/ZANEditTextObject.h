#pragma once
// The "Edit Text" object type: an input field of the published movie, bound
// to a movie variable. On the stage it is rich text like a text object (with
// a white box and a black outline when it has a border); in the movie it is
// an edit-text field with plain or HTML initial text and the glyphs of each
// font that the viewer may type.

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "basic-objects/objects/ZANTextObjectBase.h"
#include "basic-objects/objects/ZANTextPropertiesObject.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANObjectInfo.h"

#include <vector>

namespace MJFlash
{
class MJSWFFont;
class MJSWFTextInput;
} // namespace MJFlash

// Which characters of one font (face, bold, italic) the movie embeds.
class ZANEditTextCharacterSettings
{
public:
    enum : int
    {
        CharactersAll = 1,
        CharactersLowerCase = 2,
        CharactersUpperCase = 4,
        CharactersNumbers = 8,
        CharactersPunctuation = 16,
    };

    MJString m_fontName;
    bool m_bold = false;
    bool m_italic = false;
    int m_characterFlags =
        CharactersLowerCase | CharactersUpperCase | CharactersNumbers | CharactersPunctuation;
    MJString m_extraCharacters;

    bool operator==(const ZANEditTextCharacterSettings& other) const;
    bool operator!=(const ZANEditTextCharacterSettings& other) const { return !(*this == other); }

    // The 33 punctuation characters, UTF-8.
    static const char* GetPunctuation();
};

class ZANEditTextObjectProperties : public ZANTextObjectBaseProperties
{
public:
    enum : int
    {
        OptionBorder = 1,
        OptionWordWrap = 2,
        OptionDeviceFonts = 4,
        OptionHTML = 8,
        OptionMultiline = 16,
        OptionPassword = 32,
        OptionReadOnly = 64,
        OptionNoSelect = 128,
    };
    static constexpr int ms_default_options = OptionBorder | OptionWordWrap | OptionMultiline;

    // Border, word wrap and multiline; no limit; one default entry for all fonts.
    ZANEditTextObjectProperties();
    ZANEditTextObjectProperties(const ZANEditTextObjectProperties&) = default;
    ~ZANEditTextObjectProperties() override = default;

    void CreateCopy(MJAutoPtr2<ZANTextObjectBaseProperties>& copy) const override;
    // Never fails: what cannot be read takes the defaults, and there is
    // always at least one character-settings entry.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;

    bool operator==(const ZANEditTextObjectProperties& other) const;

    // The entry that rules a font: the first with the same settings for all
    // fonts, else the one of that face, bold and italic, else the first.
    const ZANEditTextCharacterSettings& FindCharacterSettings(const MJString& fontName, bool bold,
                                                              bool italic) const;

    MJString m_variableName;
    int m_options = ms_default_options;
    // -1: no limit.
    int m_maxLength = -1;
    bool m_sameSettingsForAllFonts = true;
    std::vector<ZANEditTextCharacterSettings> m_characterSettings;
};

class ZANEditTextObject
    : public ZANTextPropertiesObject<ZANEditTextObject, ZANEditTextObjectProperties>
{
public:
    static const ZANObjectInfo& StaticGetObjectFactory();
    static void RegisterObjectType(MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& manager);
    static void UnregisterObject() {}

    ZANEditTextObject();
    ~ZANEditTextObject() override;

    const ZANObjectInfo& GetObjectFactory() const override;

    int GetBorderWidth() const override;

    const ZANObjectPublishCapabilities& GetPublishCapabilities() const override;
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext& context) override;
    // The field's bounds in the movie and, with a border, the border's
    // right column and bottom row just past them.
    MJDrawRect GetBoundingRectTwips() override;
    // The bounds the movie's field gets: the page 40 twips wider on every
    // side, with a border or without.
    MJDrawRect GetFieldBoundsTwips();
    bool CanEditInPlace() const override { return true; }
    // The field's panel: one already in the holder is kept (true only for a
    // new one); either way it shows this object.
    bool CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control) override;
    // Editing the field's text on the stage.
    void GetEditInPlaceTool(MJAutoPtr2<ZANObjectEditInPlaceTool>& tool,
                            MJAutoInterface2<ZANObjectInstance> instance,
                            ZANObjectEditInPlaceController* controller) override;

    // The initial text as HTML; registers each item's font with the field.
    MJString GetTextAsHTML(ZANPublishContext& context, MJFlash::MJSWFTextInput& input);
    // Marks the glyphs of the font the field may show, and the text's own.
    void AddFontCharacters(MJFlash::MJSWFFont& font, const char* text) const;

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance> instance,
                                 const ZANDrawInfo& info) const override;

private:
    friend class ZANPropertiesObject<ZANEditTextObject, ZANEditTextObjectProperties,
                                     ZANTextObjectBase>;
    ZANEditTextObject(const ZANEditTextObject& source, ZANPointerMap& map);
    // The movie's font for the face, with a warning when the face is missing.
    MJAutoInterface2<MJFlash::MJSWFFont> GetFont(ZANPublishContext& context, const MJString& face,
                                                 bool bold, bool italic);
};
