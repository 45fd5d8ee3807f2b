#pragma once
// What the action types' property pages share: a modeless child dialog of
// the plug-in's module shown in the action view. There is no OK or Cancel:
// Return and Escape never close it, and each change the user completes (a
// choice made, a button clicked, a box left) is written into the action at
// once as one named command of the project's undo list.

#include <memory>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic/MJCommand.h"
#include "controls/MJDialogHelper.h"
#include "editor-core/model/ZANActionEditControl.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANUndoList.h"

class MJDialogWnd;
class ZANAction;

class ZANActionEditDialog : public ZANActionEditControl, public MJDialogHelper
{
public:
    ZANActionEditDialog(const ZANActionEditDialog&) = delete;
    ZANActionEditDialog& operator=(const ZANActionEditDialog&) = delete;
    ~ZANActionEditDialog() override;

    // False, doing nothing, when the page already stands in that parent; a
    // page under another parent is destroyed and made again.
    bool Create(MJWnd* parent, ZANFile* file) override;
    MJWnd* GetWindow() override;
    // Refreshes when a hint names the edited action.
    void Update(const MJEditor::MJUpdateHintList& hints) override;

    ZANFile* GetFile() const { return m_file; }
    bool HasWindow() const;
    // The page's control of that id; null when there is none.
    MJWnd* GetControl(unsigned id) const;

protected:
    explicit ZANActionEditDialog(unsigned templateId);

    virtual const ZANAction* GetEditedAction() const = 0;
    // The controls are there: fill the fixed lists, then refresh.
    virtual void OnInitPage() = 0;
    // Shows the action's values.
    virtual void Refresh() = 0;
    // A control's notification, when it is the user's.
    virtual void OnControlCommand(unsigned id, unsigned code) = 0;

    // Stores the record in the action as one command named by the text: the
    // command is cancelled instead when compare is set and the record equals
    // the action's. True when a command was committed.
    template <typename Action>
    bool CommitProperties(Action& action, const char* undoText,
                          const typename Action::Properties& properties, bool compare)
    {
        if (m_file == nullptr)
            return false;
        ZANUndoList& undo = m_file->GetUndoList();
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
        holder->SetDescription(undoText);
        MJEditor::MJCommand* command = undo.StartCommand(holder);
        if (command == nullptr)
            return false;
        if (compare && properties == action.GetProperties())
        {
            undo.CancelCommand(command);
            return false;
        }
        action.SetProperties(properties, command);
        undo.CommitCommand(command);
        return true;
    }

    void RefreshIfCreated();
    void DestroyPage();

    // Set while the page writes its controls, whose echoes are not the user's.
    bool m_updating = false;

private:
    class PageWnd;
    friend class PageWnd;

    unsigned m_templateId;
    ZANFile* m_file = nullptr;
    bool m_closing = false;
    std::unique_ptr<PageWnd> m_dialog;
};
