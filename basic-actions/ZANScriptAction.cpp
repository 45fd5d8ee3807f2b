/*
 * Keeps a script's text, changes it in undoable steps and compiles it into action records on
 * publishing. A change made with a command goes through ReplaceScriptText twice: the first call
 * wraps it in a ScriptAction and puts that into the command, and the step's ApplyTyping then calls
 * again without a command to alter the text. Publish compiles whatever text the properties hold at
 * that moment, and an error fails the whole run.
 */
#include "basic-actions/ZANScriptAction.h"

#include "basic-actions/ZANActionPlace.h"
#include "basic-actions/ZANBasicActionsModule.h"
#include "basic-actions/ZANScriptEditControl.h"
#include "basic-actions/ZANScriptOptions.h"
#include "basic/MJReport.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANPublishContext.h"
#include "flash/MJFAction.h"
#include "flash/MJSWFScript.h"

#include <algorithm>

namespace
{
const MJOSGUID ms_script_GUID = {
    0x6CF85BD7, 0xEB96, 0x4454, {0xA1, 0x7B, 0x5B, 0x79, 0x3B, 0x26, 0x0B, 0x5A}};
constexpr int IconIndex = 5;
} // namespace

void ZANScriptActionProperties::Read(ZANStructuredFile* file, ZANActionList*)
{
    // The text is the whole record, so this must stay the exact counterpart of Write.
    file->ReadString(m_text);
}

void ZANScriptActionProperties::Write(ZANStructuredFile* file, ZANActionList*) const
{
    file->WriteString(m_text);
}

ZANScriptAction::ScriptAction::ScriptAction(MJAutoInterface2<ZANScriptAction> action, int position,
                                            const MJString& removed, const MJString& inserted)
    : MJTypingEditAction(position, removed, inserted), m_action(std::move(action))
{
}

ZANScriptAction::ScriptAction::~ScriptAction() = default;

void ZANScriptAction::ScriptAction::ApplyTyping(int position, const MJString& remove,
                                                const MJString& insert)
{
    // The null command selects the branch that alters the text directly. Passing a command here
    // would record a new step each time a step is applied.
    m_action->ReplaceScriptText(position, remove, insert, nullptr);
}

bool ZANScriptAction::ScriptAction::IsSameText(const MJEditor::MJEditAction* other) const
{
    // A step of another kind casts to null and never matches. Two script steps match only when
    // they hold the very same action object, so typing in two scripts with equal text stays apart.
    const auto* script = dynamic_cast<const ScriptAction*>(other);
    return script != nullptr && script->m_action.Get() == m_action.Get();
}

ZANScriptAction::ZANScriptAction() = default;

ZANScriptAction::~ZANScriptAction() = default;

const MJOSGUID& ZANScriptAction::GetGUID()
{
    return ms_script_GUID;
}

ZANAction* ZANScriptAction::Create()
{
    return new ZANScriptAction;
}

const ZANActionInfo& ZANScriptAction::GetObjectFactory() const
{
    static const ZANActionInfo info(ms_script_GUID, &Create, "Script", ZANBasicActionsBitmapIcons,
                                    0, IconIndex, &ZANGetBasicActionsModule());
    return info;
}

MJString ZANScriptAction::GetDescription() const
{
    return "Script";
}

bool ZANScriptAction::CreateEditControl(MJAutoPtr2<ZANActionEditControl>& control)
{
    return MakeEditControl<ZANScriptEditControl>(control);
}

void ZANScriptAction::ReplaceScriptText(int position, const MJString& removed,
                                        const MJString& inserted, MJEditor::MJCommand* command)
{
    if (command != nullptr)
    {
        MJAutoInterface2<ZANScriptAction> self;
        self.Assign(this);
        MJAutoPtr2<MJEditor::MJEditAction> edit(
            new ScriptAction(self, position, removed, inserted));
        command->InsertDo(edit);
        MJAutoInterface2<ZANAction> action;
        action.Assign(this);
        // The hint names this action, which is how an open script editor finds out that it has to
        // compare its text again.
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(new ZANActionUpdateHint(
            GetActionList(), action, ZANActionUpdateHint::ActionChanged, -1));
        command->AddHint(hint);
        return;
    }
    MJString& text = GetMutableProperties().m_text;
    const int length = static_cast<int>(text.GetLength());
    // Only the length of removed counts; its characters are not compared with the text. In
    // "abcdef", position 2 with "cd" removed and "X" inserted gives start 2, end 4 and "abXef".
    // Position 9 is clamped to 6, so nothing is removed and the insertion is appended.
    const int start = std::clamp(position, 0, length);
    const int end = std::min(length, start + static_cast<int>(removed.GetLength()));
    text = text.Left(start) + inserted + text.Mid(end);
}

void ZANScriptAction::Publish(ZANPublishContext& context, MJFlash::MJFActionList* actions,
                              MJFlash::MJSWFFrame*, MJAutoInterface2<ZANObjectInstance>)
{
    if (actions == nullptr)
        return;
    ZANActionList* list = GetActionList();
    ZANFile* project = list != nullptr ? list->GetFile() : nullptr;
    // The project's own version setting comes first; an action whose list is missing or belongs to
    // no file takes the version of the movie being published.
    const int version = project != nullptr ? project->GetMovieProperties().GetSWFVersion()
                                           : context.GetMovie().GetVersion();
    // The compiler gives all the records or none.
    MJAutoInterface2<ZANScriptOptions> options = ZANScriptOptions::Get();
    MJFlash::MJSWFScript script(version, GetScriptText(), "", &options->GetScriptOptions());
    MJString errors;
    if (script.TransferActionRecords(actions, errors))
        return;
    if (MJReport* report = context.GetReport())
        report->ReportError("The script at %s did not compile:\n%s",
                            static_cast<const char*>(ZANDescribeActionPlace(list)),
                            static_cast<const char*>(errors));
    context.FailPublish();
}
