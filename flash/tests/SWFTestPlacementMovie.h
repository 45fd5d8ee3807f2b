#pragma once
// A tween-heavy movie shared by the writer's benchmark and the compressor's
// tests: every frame moves and turns each of its instances of 10 ellipses, so
// that its placements, as a publish writes them, make up nearly all of it.

#include "flash/MJSWFMovie.h"
#include "flash/MJSWFShape.h"

#include <memory>
#include <vector>

namespace SWFTest
{

inline std::unique_ptr<MJFlash::MJSWFMovie> PlacementMovie(int frames, int placements)
{
    using namespace MJFlash;
    auto movie = std::make_unique<MJSWFMovie>("", 800, 600, 25, MJSWFColour(0xFFFFFF, 255));
    movie->SetVersion(6);
    std::vector<MJAutoInterface2<MJSWFShape>> shapes;
    for (int i = 0; i < 10; ++i)
    {
        MJAutoInterface2<MJSWFShape> shape(new MJSWFShape());
        shape->SetSolidFill(0x102030u * static_cast<uint32_t>(i + 1), 200);
        shape->Ellipse(MJRect(-500, -300, 500, 300));
        shapes.push_back(shape);
    }
    MJSWFSequence* scene = movie->AddScene();
    for (int f = 0; f < frames; ++f)
    {
        MJSWFFrame* frame = scene->AddFrame();
        for (int p = 0; p < placements; ++p)
        {
            MJSWFTransformation m;
            m.SetRotate(0.01 * f + p);
            MJSWFTransformation shift;
            shift.SetTranslate(20.0 * p + f, 15.0 * p - f);
            m.AppendTransform(shift);
            if (f == 0)
                frame->PlaceObject(shapes[p % 10].Get(), p + 1, m, -1, -1, nullptr, {});
            else
                frame->AddPlacement(4 | 8, nullptr, p + 1, m, -1, -1, nullptr, {});
        }
    }
    return movie;
}

} // namespace SWFTest
