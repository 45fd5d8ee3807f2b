// Publishing the project as one SWF movie: every frame of the published
// scenes is made first, then each scene's timeline writes its frames'
// actions and labels and its instances, the repeat count goes on the last
// frame, and the movie is written, compressed through a temporary file when
// asked to.

#include "editor-core/model/ZANFile.h"

#include "MJUTIL/MJCreateDirectory.h"
#include "basic/MJReport.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANTimeline.h"
#include "flash/MJSWFCompressor.h"
#include "flash/MJSWFFont.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFScript.h"
#include "platform/os/MJOSScratchFolder.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

bool ZANFile::Publish(MJProgress2* progress, MJReport* report)
{
    const MJString path = GetPublishOptions().PublishPath;
    if (!MJCreateDirectory::Create(path))
    {
        if (report != nullptr)
            report->ReportError("Could not create the folder to publish '%s' in.",
                                static_cast<const char*>(path));
        return false;
    }
    return PublishPreviewScene({}, path, progress, report, PublishModeMovie);
}

bool ZANFile::PublishPreview(const char* path, MJProgress2* progress, MJReport* report,
                             PublishMode mode)
{
    return PublishPreviewScene({}, path, progress, report, mode);
}

bool ZANFile::PublishPreviewScene(MJAutoInterface2<ZANScene> scene, const char* path, MJProgress2*,
                                  MJReport* report, PublishMode mode)
{
    const MJString target = path != nullptr ? path : "";

    // The scenes to publish: all of them, or the one given.
    int first_scene = 0;
    int end_scene = GetTotalScenes();
    if (scene)
    {
        first_scene = FindSceneIndex(scene.Get());
        if (first_scene < 0)
        {
            if (report != nullptr)
                report->ReportError("The scene to publish into '%s' is not in the project.",
                                    static_cast<const char*>(target));
            return false;
        }
        end_scene = first_scene + 1;
    }

    // A compressed movie is written whole first and then compressed into the
    // target. Its scratch file lives in a scratch folder of the program's own
    // that goes when the walk ends, however it ends; a killed run's is
    // removed when the program next starts.
    const bool compress = m_movieProperties.GetSWFVersion() >= 6 &&
                          m_publishOptions.CompressMovie && mode == PublishModeMovie;
    std::unique_ptr<MJOSScratchFolder> scratch;
    std::string temporary;
    if (compress)
    {
        scratch = std::make_unique<MJOSScratchFolder>("MJT");
        if (!scratch->CreateFile(temporary, "MJT"))
        {
            if (report != nullptr)
                report->ReportError("Could not make a temporary file to publish '%s' through.",
                                    static_cast<const char*>(target));
            return false;
        }
    }

    MJSWFEditorMovie movie;
    movie.SetFileName(compress ? temporary.c_str() : static_cast<const char*>(target));
    movie.SetWidth(m_movieProperties.GetMovieWidth());
    movie.SetHeight(m_movieProperties.GetMovieHeight());
    movie.SetFrameRate(m_movieProperties.GetFrameRate());
    movie.SetBackgroundColour(
        MJFlash::MJSWFColour(static_cast<uint32_t>(m_movieProperties.GetBackgroundColour()), 255));
    movie.SetVersion(m_movieProperties.GetSWFVersion());
    // Only a movie the user publishes must survive a crash of the machine: a
    // preview is made again when wanted, and a movie to compress is scratch
    // (the compressed target is written durably).
    movie.SetDurable(mode == PublishModeMovie && !compress);

    for (const MJAutoInterface2<ZANObject>& object : m_objects)
        object->BeginPublish();

    // Every frame exists before anything is placed: an instance leaves the
    // stage in the first frame of the scene after its own.
    std::vector<MJFlash::MJSWFSequence*> sequences;
    for (int s = first_scene; s < end_scene; ++s)
    {
        MJFlash::MJSWFSequence* sequence = movie.AddScene();
        const ZANTimeline* timeline = m_scenes[static_cast<size_t>(s)]->GetTimeline();
        const int frames = timeline != nullptr ? timeline->GetTotalFrames() : 0;
        for (int f = 0; f < frames; ++f)
            sequence->AddFrame()->SetSimpleMode();
        sequences.push_back(sequence);
    }

    bool published = true;
    bool refused = false;
    {
        ZANPublishContext context(movie, scene);
        context.SetReport(report);
        for (size_t i = 0; i < sequences.size(); ++i)
        {
            // A scene without frames shows nothing: what is still on the
            // stage leaves in the first frame of the scene after it.
            MJFlash::MJSWFSequence* next = nullptr;
            for (size_t n = i + 1; n < sequences.size() && next == nullptr; ++n)
            {
                if (sequences[n]->TotalFrames() > 0)
                    next = sequences[n];
            }
            ZANTimeline* timeline = m_scenes[static_cast<size_t>(first_scene) + i]->GetTimeline();
            if (timeline != nullptr)
                timeline->Publish(context, sequences[i], next);
        }
        published = DoRepeatCounterScript(movie, report);
        refused = context.HasPublishFailed();
    }

    // A font whose glyphs cannot be read still embeds them, empty: whoever
    // publishes is told which, or the text would be lost without a word.
    if (report != nullptr && movie.GetResourceManager() != nullptr)
        for (const auto& font : movie.GetResourceManager()->GetFonts())
        {
            const std::vector<uint32_t> damaged = font->GetDamagedCharacters();
            if (damaged.empty() || font->GetGlyphSource() == nullptr)
                continue;
            std::string characters;
            for (uint32_t code_point : damaged)
            {
                char code[16];
                std::snprintf(code, sizeof code, "%sU+%04X", characters.empty() ? "" : ", ",
                              static_cast<unsigned>(code_point));
                characters += code;
            }
            report->ReportWarning("The font '%s' has glyphs that cannot be read (%s): the movie "
                                  "shows those characters as nothing.",
                                  static_cast<const char*>(font->GetGlyphSource()->GetFontName()),
                                  characters.c_str());
        }

    // A run that something refused leaves the movie published before as it
    // was, rather than replace it by one that lacks what failed.
    if (refused)
        published = false;
    const bool written = !refused && movie.WriteMovieFile();
    if (!written && !refused)
    {
        published = false;
        if (report != nullptr)
            report->ReportError("Could not write the movie '%s': %s",
                                static_cast<const char*>(target),
                                static_cast<const char*>(movie.GetErrorText()));
    }

    for (const MJAutoInterface2<ZANObject>& object : m_objects)
        object->EndPublish();

    if (compress && written)
    {
        MJFlash::MJSWFCompressor compressor(nullptr);
        if (!compressor.Compress(temporary.c_str(), target))
        {
            published = false;
            if (report != nullptr)
                report->ReportError("Could not compress the movie into '%s': %s",
                                    static_cast<const char*>(target),
                                    static_cast<const char*>(compressor.GetErrorText()));
        }
    }
    return published;
}

bool ZANFile::DoRepeatCounterScript(MJSWFEditorMovie& movie, MJReport* report)
{
    const int repeat_count = m_movieProperties.GetRepeatCount();
    if (repeat_count <= 0)
        return true;
    std::string script = "stop();";
    if (repeat_count > 1)
        script = "if (!_MJ_repeat_count) _MJ_repeat_count = 0;\n_MJ_repeat_count++;\n"
                 "if (_MJ_repeat_count >= " +
                 std::to_string(repeat_count) + ") stop();\n";

    // The movie's last frame: that of the last scene, or of the last scene
    // before it that has frames. A movie without frames has nowhere to stop.
    MJFlash::MJSWFFrame* last_frame = nullptr;
    for (int s = movie.GetSceneCount() - 1; s >= 0 && last_frame == nullptr; --s)
    {
        const MJFlash::MJSWFSequence* sequence = movie.GetScene(s);
        if (sequence->TotalFrames() > 0)
            last_frame = sequence->GetFrame(sequence->TotalFrames() - 1);
    }
    if (last_frame == nullptr)
        return true;

    MJFlash::MJSWFScript compiler(movie.GetVersion(), script.c_str(), "", nullptr);
    MJString errors;
    if (compiler.TransferActionRecords(last_frame->GetFrameActionList(), errors))
        return true;
    if (report != nullptr)
        report->ReportError("Could not compile the script of the movie's repeat count: %s",
                            static_cast<const char*>(errors));
    return false;
}
