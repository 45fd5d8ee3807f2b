#pragma once
// The panel of an "Edit Text" definition: the field's properties page at the
// top (variable, appearance and behaviour options, length limit, the
// character settings) and the field's text below it in the text edit window.
// Each change on the page is one "Change Edit Text" step; turning the HTML
// option off asks first when the text has styles it would lose, and then
// makes the text plain in the same step.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-objects/objects/ZANObjectPropertyPage.h"
#include "basic-objects/objects/ZANTextEditControl.h"

class ZANEditTextObject;

// The field's text window: a field without the HTML option takes a style on
// its whole text, and shows underline and full justification disabled.
class ZANEditTextControl : public ZANTextControl
{
public:
    ZANEditTextControl();
    ~ZANEditTextControl() override;

    void SetObject(ZANEditTextObject* object);
    void Detach();

    void ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style) override;
    void ChangeParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style) override;
    bool ProcessUINotification(MJUIEventNotification* notification) override;

private:
    bool IsHTML() const;

    MJAutoInterface2<ZANEditTextObject> m_editText;
};

class ZANEditTextPropertiesControl : public ZANObjectPropertyPage
{
public:
    static constexpr unsigned ms_template_id = 2006;
    static constexpr unsigned ms_variable_id = 2008;
    static constexpr unsigned ms_word_wrap_id = 2009;
    static constexpr unsigned ms_password_id = 2010;
    static constexpr unsigned ms_multiline_id = 2011;
    static constexpr unsigned ms_border_id = 2012;
    static constexpr unsigned ms_no_selection_id = 2013;
    static constexpr unsigned ms_read_only_id = 2014;
    static constexpr unsigned ms_html_id = 2015;
    static constexpr unsigned ms_device_fonts_id = 2016;
    static constexpr unsigned ms_limit_length_id = 2017;
    static constexpr unsigned ms_max_length_id = 2018;
    static constexpr unsigned ms_character_info_id = 2030;
    // The question before the HTML option goes.
    static const char* const ms_html_question;

    ZANEditTextPropertiesControl();
    ~ZANEditTextPropertiesControl() override;

    // Shows the object's properties when the page is there.
    void SetObject(ZANEditTextObject* object);
    // The controls from the object (nothing without an object or a window).
    void LoadControls();

    // Whether every paragraph and item has the first one's style and nothing
    // is underlined.
    static bool IsTextPlain(const ZANEditTextObject& object);
    // The whole text in its first character's style without underline, and
    // the first paragraph's style, as actions of the command.
    static void MakeTextPlain(ZANEditTextObject& object, MJEditor::MJCommand* command);

private:
    void OnInitPage() override;
    bool OnPageCommand(unsigned id, unsigned code) override;
    void Apply();
    void OnHTMLClicked();
    void UpdateEnabled();

    MJAutoInterface2<ZANEditTextObject> m_object;
};

class ZANEditTextEditControl : public ZANTextEditControlBase
{
public:
    ZANEditTextEditControl();
    ~ZANEditTextEditControl() override;

    // The rich-text control lets go of the object held, then both parts show
    // this one.
    void SetObject(ZANEditTextObject* object);
    ZANEditTextObject* GetObjectA() const { return m_object.Get(); }
    ZANEditTextPropertiesControl& GetPropertiesControl() { return m_properties; }
    MJDrawSize GetPageSize() const { return m_pageSize; }

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    MJDrawRect GetTextControlRect(MJDrawSize client) const override;
    void ObjectChanged() override;

private:
    MJAutoInterface2<ZANEditTextObject> m_object;
    ZANEditTextPropertiesControl m_properties;
    MJDrawSize m_pageSize;
};
