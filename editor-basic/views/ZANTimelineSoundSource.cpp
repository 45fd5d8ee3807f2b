/*
 * Reads the sound of a timeline's track and previews it through the sound resource's wave player.
 * Reading samples and opening a preview each look the resource up again from the track.
 * OpenPreview keeps the resource and the player it got, and the playing, polling and stopping
 * calls work on that player until ClosePreview lets both go. Get hands out one shared object, so
 * the program has one preview at a time.
 */
#include "editor-basic/views/ZANTimelineSoundSource.h"

#include "editor-core/base/MJFlashSoundResource.h"
#include "editor-core/base/ZANResourceManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANTimeline.h"

namespace
{
// The sound resource of the timeline's track, through the application's
// resource manager, and its preview player.
class ResourceSoundSource : public ZANTimelineSoundSource
{
public:
    bool GetSamples(ZANTimeline& timeline, Samples& samples) override
    {
        MJAutoInterface2<MJFlashSoundResource> sound = Find(timeline);
        // A resource without PCM data counts as no sound, and samples is left untouched.
        if (!sound || sound->GetPCMData() == nullptr)
            return false;
        samples.sampleRate = sound->GetSampleRate();
        samples.bitSize = sound->GetBitSize();
        samples.channels = sound->GetChannels();
        samples.totalSamples = sound->GetTotalSamples();
        samples.data = sound->GetPCMData();
        samples.dataSize = sound->GetPCMDataSize();
        return true;
    }
    bool OpenPreview(ZANTimeline& timeline, std::uint32_t start, std::uint32_t end) override
    {
        m_resource = Find(timeline);
        if (!m_resource)
            return false;
        m_player = m_resource->GetPreviewWavePlayer(start, end);
        return static_cast<bool>(m_player);
    }
    void Play() override
    {
        if (m_player)
            m_player->Play(0, 0, 0);
    }
    bool IsPlaying() override { return m_player && m_player->IsPlaying() != 0; }
    // No player counts as finished, so a caller that polls for the end does not wait for a preview
    // that was never opened.
    bool HasFinished() override { return !m_player || m_player->HasEnded(); }
    std::uint32_t GetPosition() override { return m_player ? m_player->GetPosition() : 0; }
    void Stop() override
    {
        if (m_player && m_player->IsPlaying())
            m_player->Stop();
    }
    void ClosePreview() override
    {
        // The resource closes its own player, so this call comes while m_resource is still held;
        // the two references are dropped after it. Without an open preview the whole method does
        // nothing harmful and can be repeated.
        if (m_resource)
            m_resource->ClosePreviewWavePlayer();
        m_player = MJAutoInterface2<MJWavePlayer>();
        m_resource = MJAutoInterface2<MJFlashSoundResource>();
    }

private:
    static MJAutoInterface2<MJFlashSoundResource> Find(ZANTimeline& timeline)
    {
        ZANEditorApp* app = ZANGetEditorApp();
        const ZANTimelineSoundTrack* track = timeline.GetSoundTrack();
        if (app == nullptr || track == nullptr)
            return {};
        return app->GetResourceManager().GetFlashSoundResource(track->GetSoundResource());
    }

    MJAutoInterface2<MJFlashSoundResource> m_resource;
    MJAutoInterface2<MJWavePlayer> m_player;
};

ZANTimelineSoundSource* g_testSource = nullptr;
} // namespace

ZANTimelineSoundSource& ZANTimelineSoundSource::Get()
{
    static ResourceSoundSource program;
    return g_testSource != nullptr ? *g_testSource : program;
}

void ZANTimelineSoundSource::SetTestSource(ZANTimelineSoundSource* source)
{
    g_testSource = source;
}
