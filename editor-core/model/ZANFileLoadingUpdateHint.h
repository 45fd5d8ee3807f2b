#pragma once
// Brackets a wholesale replacement of a project's contents (a new file, a
// load): observers drop what they hold of the old contents at the start and
// read the new ones at the end.

#include "basic/MJUpdateHint.h"

class ZANFile;

class ZANFileLoadingUpdateHint : public MJEditor::MJUpdateHint
{
public:
    enum Stage
    {
        // The contents are about to be dropped.
        LoadingStarted = 0,
        // The new contents are in place.
        LoadingFinished = 1
    };

    ZANFileLoadingUpdateHint(ZANFile* file, int stage) : m_file(file), m_stage(stage) {}
    ~ZANFileLoadingUpdateHint() override = default;

    ZANFile* GetFile() const { return m_file; }
    int GetStage() const { return m_stage; }

private:
    ZANFile* m_file;
    int m_stage;
};
