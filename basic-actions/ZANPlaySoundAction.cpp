/*
 * Plays a chosen sound by exporting it on the frame and adding a small compiled script that
 * attaches it by name. Publish fetches the sound from the movie's resource manager, takes a unique
 * name, compiles the text from MakeScript, and only then changes the frame and the action list.
 * The rest looks after the one stored value, the sound's identifier: it is read and written, shown
 * as a file name, edited on a property page, and offered to resource iterators, which may replace
 * it.
 */
#include "basic-actions/ZANPlaySoundAction.h"

#include "MJUTIL/MJSplitURL.h"
#include "basic-actions/ZANActionPlace.h"
#include "basic-actions/ZANBasicActionsModule.h"
#include "basic-actions/ZANPlaySoundEditControl.h"
#include "basic/MJReport.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/MJSWFEditorResourceManager.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANResourceIterator.h"
#include "flash/MJFAction.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFScript.h"

#include <string>

namespace
{
const MJOSGUID ms_play_sound_GUID = {
    0x4C708A5E, 0xC2F0, 0x4026, {0x9D, 0x74, 0x78, 0x14, 0x0C, 0x6D, 0xFF, 0xBF}};
constexpr int IconIndex = 4;
// What the resource manager is asked for: an event sound.
constexpr int SoundMode = 5;
} // namespace

void ZANPlaySoundActionProperties::Read(ZANStructuredFile* file, ZANActionList*)
{
    file->ReadResourceIdentifier(m_sound, MJResourceIdentifier(""));
}

void ZANPlaySoundActionProperties::Write(ZANStructuredFile* file, ZANActionList*) const
{
    file->WriteResourceIdentifier(m_sound);
}

ZANPlaySoundAction::ZANPlaySoundAction() = default;

ZANPlaySoundAction::~ZANPlaySoundAction() = default;

const MJOSGUID& ZANPlaySoundAction::GetGUID()
{
    return ms_play_sound_GUID;
}

ZANAction* ZANPlaySoundAction::Create()
{
    return new ZANPlaySoundAction;
}

const ZANActionInfo& ZANPlaySoundAction::GetObjectFactory() const
{
    static const ZANActionInfo info(ms_play_sound_GUID, &Create, "Play Sound",
                                    ZANBasicActionsBitmapIcons, 0, IconIndex,
                                    &ZANGetBasicActionsModule());
    return info;
}

MJString ZANPlaySoundAction::GetDescription() const
{
    // Only the name and extension are shown; the drive and folder are split off and dropped.
    MJString drive, folder, name, extension;
    MJSplitURL::SplitPath(GetProperties().m_sound.GetFilename(), drive, folder, name, extension);
    const MJString file = name + extension;
    MJString text;
    text.Format("Play Sound '%s'", static_cast<const char*>(file));
    return text;
}

bool ZANPlaySoundAction::CreateEditControl(MJAutoPtr2<ZANActionEditControl>& control)
{
    return MakeEditControl<ZANPlaySoundEditControl>(control);
}

void ZANPlaySoundAction::IterateResources(ZANResourceIterator* iterator)
{
    if (iterator == nullptr)
        return;
    // The visitor works on a copy. The stored identifier changes only when the visit returns true,
    // and then through SetProperties with the iterator's command.
    Properties properties = GetProperties();
    MJAutoInterface2<ZANAction> self;
    self.Assign(this);
    if (iterator->VisitActionResource(properties.m_sound, self))
        SetProperties(properties, iterator->GetCommand());
}

MJString ZANPlaySoundAction::MakeScript(const MJString& exportName)
{
    // The name sits between single quotes in the script, so a bare quote or line break would end
    // the string early: a'b becomes a\'b, and a line feed becomes a backslash and the letter n.
    std::string literal;
    const char* name = exportName;
    for (unsigned i = 0; i < exportName.GetLength(); ++i)
    {
        const char c = name[i];
        switch (c)
        {
        case '\\':
        case '\'':
        case '"':
            literal += '\\';
            literal += c;
            break;
        case '\n':
            literal += "\\n";
            break;
        case '\r':
            literal += "\\r";
            break;
        default:
            literal += c;
            break;
        }
    }
    const std::string script =
        "var snd = new Sound();\nsnd.attachSound('" + literal + "');\nsnd.start();\n";
    return MJString(script.c_str());
}

void ZANPlaySoundAction::Publish(ZANPublishContext& context, MJFlash::MJFActionList* actions,
                                 MJFlash::MJSWFFrame* frame, MJAutoInterface2<ZANObjectInstance>)
{
    if (actions == nullptr || frame == nullptr)
        return;
    MJSWFEditorMovie& movie = context.GetMovie();
    const MJString& fileName = GetProperties().m_sound.GetFilename();
    // An action with no sound chosen publishes nothing and reports nothing.
    if (fileName.GetLength() == 0 || movie.GetResourceManager() == nullptr)
        return;
    MJAutoInterface2<MJFlash::MJSWFSound> sound =
        movie.GetResourceManager()->GetSound(fileName, SoundMode);
    // An unreadable sound only warns and is left out; the run goes on, unlike after a script that
    // does not compile.
    if (!sound)
    {
        if (MJReport* report = context.GetReport())
            report->ReportWarning(
                "The sound '%s' could not be read, so the movie does not play "
                "it: %s",
                static_cast<const char*>(fileName),
                static_cast<const char*>(movie.GetResourceManager()->GetErrorText()));
        return;
    }
    // A sound that was read can still carry a warning; it is reported and publishing goes on.
    const MJString warning = sound->TakeWarningText();
    if (warning.GetLength() != 0)
        if (MJReport* report = context.GetReport())
            report->ReportWarning("The sound '%s': %s", static_cast<const char*>(fileName),
                                  static_cast<const char*>(warning));

    // GetUniqueID may change the name in place, so both the script and the export must use it
    // after that call; attachSound finds the sound by this name.
    MJString name("PlaySound");
    context.GetUniqueID(name);

    // An action in a project compiles for the version set there; without a list or project, the
    // movie's own version is used.
    ZANActionList* list = GetActionList();
    ZANFile* project = list != nullptr ? list->GetFile() : nullptr;
    const int version =
        project != nullptr ? project->GetMovieProperties().GetSWFVersion() : movie.GetVersion();
    // Compiled aside first: a script that fails leaves neither records nor an
    // exported sound behind.
    MJFlash::MJFActionList compiled;
    MJFlash::MJSWFScript script(version, MakeScript(name), "", nullptr);
    MJString errors;
    if (!script.TransferActionRecords(&compiled, errors))
    {
        if (MJReport* report = context.GetReport())
            report->ReportError("The script of the Play Sound action at %s did not compile:\n%s",
                                static_cast<const char*>(ZANDescribeActionPlace(list)),
                                static_cast<const char*>(errors));
        context.FailPublish();
        return;
    }
    // Reached only after the script compiled, so the export and the records that need it are added
    // together.
    frame->AddExportAsset(sound.Get(), name);
    actions->TakeRecords(compiled);
}
