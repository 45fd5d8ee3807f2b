// Writes the project the preview check opens: three frames on a red stage of
// 200 by 150 pixels at 12 frames a second.
//
//   ZANPreviewCheckMovie <project path>

#include <cstdio>

#include "basic/MJReport.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <project path>\n", argv[0]);
        return 2;
    }
    ZANFile file;
    ZANMovieProperties properties = file.GetMovieProperties();
    properties.SetMovieWidth(200);
    properties.SetMovieHeight(150);
    properties.SetFrameRate(12);
    properties.SetBackgroundColour(0x0000FF); // red in the low byte
    file.SetMovieProperties(properties, nullptr);
    file.GetScene(0)->GetTimeline()->InsertFrames(2, 1, nullptr);
    MJReportList report;
    if (!file.Save(argv[1], &report))
    {
        std::fprintf(stderr, "the project could not be written\n");
        return 1;
    }
    return 0;
}
