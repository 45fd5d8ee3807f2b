// libFuzzer target of the preview's reading back of a published movie: its
// header (frame count, rate, stage size) and the plain actions of its frames,
// from any bytes, compressed or not, within the memory the movie's own bytes
// warrant (run with -malloc_limit_mb).

#include "platform/os/fuzz/MJOSFuzzFolder.h"
#include "platform/preview/MJPreviewPlayer.h"
#include "platform/preview/MJPreviewPlayerWeb.h"

#include <cstdlib>

// The web view is not what is searched here: the reading of the movie stands
// on none of it.
void MJWebPlayerPrepareProcess() {}
bool MJWebPlayerEnsureApplication()
{
    return false;
}
std::string MJWebPlayerMissingPart(const std::string&)
{
    return "the web view";
}
std::unique_ptr<MJPreviewPlayer> MJCreateWebPlayer(const std::string&)
{
    return nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MJOSFuzzFolder& folder = MJOSFuzzFolder::Get();
    folder.Put("movie.swf", data, size);
    const std::string path = folder.Join("movie.swf");
    int frames = 0, rate = 0;
    MJDrawSize stage;
    const bool header = MJPreviewReadMovieHeader(path, frames, rate, stage);
    std::vector<MJPreviewFrameScript> scripts;
    const bool scripted = MJPreviewReadFrameScripts(path, scripts);
    // Both read the same header: one cannot find a movie the other does not.
    if (scripted && !header)
        std::abort();
    for (const MJPreviewFrameScript& script : scripts)
        if (script.playing < -1 || script.playing > 1 || script.gotoFrame < -1 ||
            script.gotoFrame > 0xFFFF)
            std::abort();
    return 0;
}
