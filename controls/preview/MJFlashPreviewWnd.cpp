/*
 * Loads movies into the base window's player and passes playback calls on to it; without a player,
 * loading fails, commands do nothing and queries answer 0.
 */
#include "controls/preview/MJFlashPreviewWnd.h"

bool MJFlashPreviewWnd::PreviewMovie(const std::string& path)
{
    MJPreviewPlayer* player = GetPlayer();
    if (player == nullptr || !player->Load(path))
        return false;
    // The picture on the screen is from before the load.
    Invalidate(false);
    return true;
}

void MJFlashPreviewWnd::Play()
{
    if (MJPreviewPlayer* player = GetPlayer())
        player->Play();
}

void MJFlashPreviewWnd::Stop()
{
    if (MJPreviewPlayer* player = GetPlayer())
        player->Stop();
}

void MJFlashPreviewWnd::GotoFrame(int frame)
{
    if (MJPreviewPlayer* player = GetPlayer())
        player->GotoFrame(frame);
}

int MJFlashPreviewWnd::IsPlaying() const
{
    MJPreviewPlayer* player = GetPlayer();
    return player != nullptr && player->IsPlaying() ? 1 : 0;
}

int MJFlashPreviewWnd::CurrentFrame() const
{
    MJPreviewPlayer* player = GetPlayer();
    // 0 is also the first frame, so it does not show that a player is there.
    return player != nullptr ? player->GetCurrentFrame() : 0;
}

int MJFlashPreviewWnd::GetTotalFrames() const
{
    MJPreviewPlayer* player = GetPlayer();
    return player != nullptr ? player->GetTotalFrames() : 0;
}
