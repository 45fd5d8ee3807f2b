#pragma once
// The font files a font engine knows: face name, style and file of each.
// Records are counted, so that whatever took a font keeps it after the list
// (or the engine that made it) is gone.
#include "MJUTIL/MJString.h"
#include <memory>
#include <vector>

struct MJDTypeFontFile
{
    MJString m_faceName;
    bool m_bold = false;
    bool m_italic = false;
    MJString m_path;
    int m_faceIndex = 0;
};

using MJDTypeFontFilePtr = std::shared_ptr<const MJDTypeFontFile>;

class MJDTypeFontList
{
public:
    // Every scalable font the system's font configuration lists.
    void Scan();
    void AddFont(const MJDTypeFontFile& font);
    int GetTotalFonts() const { return static_cast<int>(m_fonts.size()); }

    // The face of that name (case ignored; the names of the common Windows
    // faces stand for the metric-compatible faces installed in their place),
    // in the requested style when it has it, else its nearest style. None
    // when no face has the name.
    MJDTypeFontFilePtr FindFont(const MJString& faceName, bool bold, bool italic) const;

private:
    std::vector<MJDTypeFontFilePtr> m_fonts;
};
