#pragma once
// What the object types' property pages share: a child dialog of the
// plug-in's module shown in the definitions page, whose control messages
// come to the page's hooks; Return and Escape do nothing there. A change the
// user makes is one undoable command on the object's file.

#include <memory>

#include "controls/MJDialogHelper.h"
#include "editor-core/model/ZANObjectEditControl.h"
#include "platform/gui/MJMessage.h"

class MJDialogWnd;
class ZANObject;

namespace MJEditor
{
class MJCommand;
}

class ZANObjectPropertyPage : public ZANObjectEditControl, public MJDialogHelper
{
public:
    ZANObjectPropertyPage(const ZANObjectPropertyPage&) = delete;
    ZANObjectPropertyPage& operator=(const ZANObjectPropertyPage&) = delete;
    ~ZANObjectPropertyPage() override;

    // Makes the page's window again when it had one.
    bool Create(MJWnd* parent, const MJDrawRect& rect) override;
    void Move(const MJDrawRect& rect) override;
    MJWnd* GetWnd() override;
    // Makes the page's window at the size its template gives it.
    bool CreateAtTemplateSize(MJWnd* parent);

protected:
    explicit ZANObjectPropertyPage(unsigned templateId);

    MJDialogWnd* GetDialog() const;
    bool HasWindow() const;
    // The dialog's control of that id; null when there is no such control.
    MJWnd* GetControl(unsigned id) const;
    // A check box's state; unchecked for a control the page lacks.
    bool IsChecked(unsigned id) const;
    void SetChecked(unsigned id, bool checked);
    // The window goes before the page's own controls: a page's destructor
    // calls it first, so that nothing the controls say reaches a page half gone.
    void DestroyPage();

    // The dialog's set-up: the controls are there, the page fills them.
    virtual void OnInitPage() = 0;
    // Answer true for a message the page took.
    virtual bool OnPageCommand(unsigned id, unsigned code);
    virtual bool OnPageNotify(unsigned id, int code);
    virtual bool OnPageScroll(MJWindowHandle scrollBar, unsigned code);

    // One undoable step named description on the object's file: change is
    // given the command to record into (null for an object in no file).
    template <typename Change>
    static void ApplyAsCommand(ZANObject& object, const char* description, Change change)
    {
        MJEditor::MJCommand* command = StartCommand(object, description);
        change(command);
        CommitCommand(object, command);
    }

    // Set while the page writes its controls, whose echoes are not the user's.
    bool m_updating = false;

private:
    class PageWnd;
    friend class PageWnd;

    static MJEditor::MJCommand* StartCommand(ZANObject& object, const char* description);
    static void CommitCommand(ZANObject& object, MJEditor::MJCommand* command);

    unsigned m_templateId;
    bool m_closing = false;
    std::unique_ptr<PageWnd> m_dialog;
};
