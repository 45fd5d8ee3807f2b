#pragma once
// Builds the effect properties dialog's live previews off the user-interface
// thread. A request (an instance, an effect, an output file) becomes a job
// that carries a scratch project of its own, filled on the user-interface
// thread with copies of what the preview needs; the worker only publishes
// that project into the file. The dialog polls for the last finished job.
//
// Nothing the worker touches belongs to the user's document, except what
// the copies share with it by reference (media resources), whose counts are
// atomic. A job's scratch project is made on the user-interface thread and
// is destroyed there too: a job the worker lets go hands its project back,
// and the next poll (or the builder's end) frees it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "controls/MJPreviewBuilder.h"

class ZANEffect;
class ZANFile;
class ZANMovieProperties;
class ZANObjectInstance;

class ZANEffectPreviewBuilder : public MJPreviewBuilder
{
public:
    // The projects that jobs let go of off the thread that made them; the
    // builder and its jobs share it, so a job freed after the builder's own
    // part has gone still finds it.
    struct RetiredProjects
    {
        std::uint32_t m_ownerThread = 0;
        std::mutex m_lock;
        std::vector<std::unique_ptr<ZANFile>> m_projects;
        std::vector<MJAutoInterface2<ZANEffect>> m_effects;
    };

    class EffectPreviewCommand : public MJPreviewBuilder::Command
    {
    public:
        EffectPreviewCommand(ZANEffectPreviewBuilder* builder, const std::string& path, int id);
        ~EffectPreviewCommand() override;

        const std::string& GetPath() const { return m_path; }
        int GetId() const { return m_id; }
        ZANFile& GetProject() { return *m_project; }
        const ZANFile& GetProject() const { return *m_project; }
        // The copies of the effects the previewed effect holds, which belong
        // to no instance: the job cleans them up after its project.
        std::vector<MJAutoInterface2<ZANEffect>>& GetHeldEffects() { return m_heldEffects; }

    private:
        std::shared_ptr<RetiredProjects> m_retired;
        std::string m_path;
        int m_id;
        std::unique_ptr<ZANFile> m_project;
        std::vector<MJAutoInterface2<ZANEffect>> m_heldEffects;
    };

    ZANEffectPreviewBuilder();
    // Stops the worker (waiting up to the stop limit) and frees every job.
    ~ZANEffectPreviewBuilder() override;

    // Makes a job of the request and hands it to the worker. Neither the
    // instance nor the effect is changed.
    void BuildPreview(MJAutoInterface2<ZANObjectInstance> instance,
                      MJAutoInterface2<ZANEffect> effect, bool boundsFromMovie,
                      const std::string& path, int id);
    // The last finished job's file, movie properties and id; an empty path
    // and -1 when none has finished.
    int GetCompletedPreview(std::string& path, ZANMovieProperties& properties);

    // Fills a new project with copies of the definitions the instance uses
    // and the effect holds (in the document's order), the document's
    // background colour and frame rate, and an instance playing a copy of
    // the effect from frame 0. The copies of the effects it holds belong to
    // no instance: heldCopies receives them, for the caller to clean up
    // (ZANEffect::CleanUp) once the project is gone.
    static void FillPreviewProject(MJAutoInterface2<ZANObjectInstance> instance,
                                   MJAutoInterface2<ZANEffect> effect, bool boundsFromMovie,
                                   ZANFile& project,
                                   std::vector<MJAutoInterface2<ZANEffect>>& heldCopies);

    // The worker has no script environment.
    MJScriptEnvironment* GetScriptEnvironment() override { return nullptr; }
    // Two effect preview jobs that write the same file (names compared
    // exactly).
    bool IsSameCommand(const Command* first, const Command* second) override;

protected:
    void BuildCommand(Command& command) override;

private:
    // Frees the projects that jobs let go of on the worker.
    void FreeRetiredProjects();

    std::shared_ptr<RetiredProjects> m_retired;
};
