#pragma once
// "Script": script text that the SWF library compiles into action records
// when the movie is published, with the include paths of "Script Options".
// It is edited in the script editor, where every change of the text becomes
// a typing step, so that consecutive typing merges into one undo step.

#include "MJUTIL/MJString.h"
#include "basic-actions/ZANBasicAction.h"
#include "basic/MJTypingEditAction.h"
#include "platform/os/MJOSGUID.h"

// The action's one value: its text, empty in a new action.
class ZANScriptActionProperties
{
public:
    bool operator==(const ZANScriptActionProperties& other) const = default;

    // The text has no default: a record without it fails to read.
    void Read(ZANStructuredFile* file, ZANActionList* list);
    void Write(ZANStructuredFile* file, ZANActionList* list) const;

    MJString m_text;
};

class ZANScriptAction : public ZANBasicAction<ZANScriptAction, ZANScriptActionProperties>
{
public:
    using Properties = ZANScriptActionProperties;

    // One change of the text: at a position, some characters replaced by
    // others. Consecutive changes of the same action merge as typing does.
    class ScriptAction : public MJEditor::MJTypingEditAction
    {
    public:
        ScriptAction(MJAutoInterface2<ZANScriptAction> action, int position,
                     const MJString& removed, const MJString& inserted);
        ~ScriptAction() override;

        ZANScriptAction* GetAction() const { return m_action.Get(); }

    protected:
        void ApplyTyping(int position, const MJString& remove, const MJString& insert) override;
        bool IsSameText(const MJEditor::MJEditAction* other) const override;

    private:
        MJAutoInterface2<ZANScriptAction> m_action;
    };

    ZANScriptAction();
    ~ZANScriptAction() override;

    static const MJOSGUID& GetGUID();

    const MJString& GetScriptText() const { return GetProperties().m_text; }

    // With a command: one typing step, done at once, and a hint that the
    // action changed. Without: the text becomes its first position
    // characters, then inserted, then what follows the removed characters.
    // A position or length outside the text is kept to the text.
    void ReplaceScriptText(int position, const MJString& removed, const MJString& inserted,
                           MJEditor::MJCommand* command);

    const ZANActionInfo& GetObjectFactory() const override;
    MJString GetDescription() const override;
    // The script editor.
    bool CreateEditControl(MJAutoPtr2<ZANActionEditControl>& control) override;
    // Compiled aside with the options of "Script Options": a script that does
    // not compile publishes nothing, its errors go to the report with the
    // action's place, and the run fails.
    void Publish(ZANPublishContext& context, MJFlash::MJFActionList* actions,
                 MJFlash::MJSWFFrame* frame, MJAutoInterface2<ZANObjectInstance> instance) override;

private:
    static ZANAction* Create();
};
