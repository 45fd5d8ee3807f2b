#pragma once
// A change of the project as a whole: its movie properties or its file name.

#include "basic/MJUpdateHint.h"

class ZANFile;

class ZANFileUpdateHint : public MJEditor::MJUpdateHint
{
public:
    enum Type
    {
        MoviePropertiesChanged = 0,
        // Kind 1 is kept free: stored observers tell the kinds apart by number.
        FilenameChanged = 2
    };

    ZANFileUpdateHint(ZANFile* file, int kind) : m_file(file), m_kind(kind) {}
    ~ZANFileUpdateHint() override = default;

    ZANFile* GetFile() const { return m_file; }
    int GetType() const { return m_kind; }

private:
    ZANFile* m_file;
    int m_kind;
};
