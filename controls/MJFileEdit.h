#pragma once
// An edit box holding a file name, with a browse button ("...") at its right
// edge that opens the open or save dialog (MJOpenFileDialog) at the name
// shown. A name chosen there replaces the text, and the parent hears it as
// any change of the text (Command with the box's id and MJEN::Change). The
// button is enabled, shown and goes with the box.

#include <memory>

#include "MJUTIL/MJString.h"
#include "platform/controls/MJEdit.h"

class MJButton;

class MJFileEdit : public MJEdit
{
public:
    MJFileEdit();
    ~MJFileEdit() override;

    void SetFilename(const MJString& name);
    MJString GetFilename() const;

    // The browse button beside the box (which narrows to make room), for a
    // dialog of the type (MJOpenFileDialog::TypeOpen or TypeSave) with the
    // document text and filter given. False when the box has no window or
    // parent; one made before goes.
    bool CreateBrowseButton(int type, const MJString& documentText, const MJString& filter);
    MJButton* GetBrowseButton() const { return m_button.get(); }
    // Opens the dialog as the button does; true when a name was chosen.
    bool Browse();

protected:
    void OnDestroy() override;
    void OnEnable(bool enabled) override;
    void OnShowWindow(bool show, std::intptr_t reason) override;

private:
    void DestroyButton();

    std::unique_ptr<MJButton> m_button;
    MJWindowHandle m_watchedParent = 0;
    int m_type = 0;
    MJString m_documentText;
    MJString m_filter;
};
