#pragma once
// Translates a display text through an INI file: each language is a section,
// each key a text in the program's own words and its value the translation.
// A text with no entry stays as it is.

#include "MJUTIL/MJString.h"

class MJTranslationIni
{
public:
    // Any other value leaves every text untranslated.
    enum eLanguages : int
    {
        eGerman = 0,
        eItalian = 1,
        eEnglish = 2,
        eFrench = 3,
        eSpanish = 4,
        eDutch = 5,
    };

    MJTranslationIni() = default;

    void SetTranslationLanguage(eLanguages language) { m_language = language; }
    void SetTranslationFile(const MJString& path) { m_file = path; }

    // Replaces text by its translation in the language's section, when the
    // file has a non-empty one; translations are cut to 1023 bytes.
    void TranslateTransitions(MJString& text) const;

private:
    eLanguages m_language = eEnglish;
    MJString m_file;
};
