#pragma once
// The undo history of a project: after every command event it checks the
// timelines' selections and hands the command's hints to the project's
// observers.

#include "basic/MJUndoList.h"

class ZANFile;

class ZANUndoList : public MJEditor::MJUndoList
{
public:
    explicit ZANUndoList(ZANFile* file) : m_file(file) {}
    ~ZANUndoList() override;

protected:
    void AddTemporaryHints(MJEditor::MJUpdateHintList& hints) override;
    void SendHints(MJEditor::MJUpdateHintList& hints) override;

private:
    ZANFile* m_file;
};
