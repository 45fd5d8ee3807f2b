// Writes a few movies and has an independent player (Ruffle in headless
// chromium, through tools/swfcheck/swfrender.mjs under node) show each one,
// comparing the colours at sample points of the frame each names. The
// player's clock is stepped one frame at a time, so the frame shown is the
// frame named on any machine.
//
//   MJSWFRenderCheck <node> <swfrender.mjs>
//
// Exit 0 when every movie shows as written, 77 when the player's packages or
// chromium are missing (tools/install-deps.sh installs them), 1 else.

#include "flash/MJFShape.h"
#include "flash/MJSWFCompressor.h"
#include "flash/MJSWFFont.h"
#include "flash/MJSWFImage.h"
#include "flash/MJSWFMorphShape.h"
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFSprite.h"
#include "flash/MJSWFText.h"
#include "flash/check/MJSWFCheckGlyphs.h"
#include "flash/check/MJSWFCheckRun.h"

#include "MJUTIL/MJDIBBuffer.h"
#include "platform/os/MJOSError.h"
#include "tools/testing/OndrelTestFolder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace MJFlash;

namespace
{
using Sample = MJSWFCheckSample;

// Every movie runs at this rate.
constexpr int kFramesPerSecond = 12;

struct Case
{
    const char* name;
    int width, height; // pixels
    int frame;         // the frame sampled, from 1
    std::function<bool(std::vector<uint8_t>&, std::vector<Sample>&)> build;
};

template <typename T> MJAutoInterface2<T> Make()
{
    return MJAutoInterface2<T>(new T());
}

MJAutoInterface2<MJSWFShape> Box(uint32_t colour, const MJRect& twips)
{
    auto shape = Make<MJSWFShape>();
    shape->SetSolidFill(colour, 255);
    shape->Rectangle(twips);
    return shape;
}

bool Finish(MJSWFMovie& movie, std::vector<uint8_t>& bytes)
{
    if (movie.WriteMovie(bytes))
        return true;
    std::fprintf(stderr, "writing failed: %s\n", static_cast<const char*>(movie.GetErrorText()));
    return false;
}

// Colour words hold red in the low byte: 0x0000FF must show red.
bool Colours(std::vector<uint8_t>& bytes, std::vector<Sample>& samples)
{
    MJSWFMovie movie("", 200, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    auto red = Box(0x0000FF, MJRect(0, 0, 2000, 1600));
    auto blue = Box(0xFF0000, MJRect(2000, 0, 4000, 1600));
    frame->PlaceObject(red.Get(), 1, {}, -1, -1, nullptr, {});
    frame->PlaceObject(blue.Get(), 2, {}, -1, -1, nullptr, {});
    frame->GetFrameActionList()->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    samples = {{50, 50, {255, 0, 0}, 8}, {150, 50, {0, 0, 255}, 8}, {100, 90, {255, 255, 255}, 8}};
    return Finish(movie, bytes);
}

// A matrix that scales and moves, a colour transformation of half alpha, and
// a sprite inside a sprite.
bool Placements(std::vector<uint8_t>& bytes, std::vector<Sample>& samples)
{
    MJSWFMovie movie("", 200, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    auto black = Box(0x000000, MJRect(0, 0, 400, 400)); // 20 pixels
    MJSWFTransformation m;
    m.SetMatrix(2.0, 0.0, 0.0, 2.0, 2000, 800); // 40 by 40 pixels at (100, 40)
    MJSWFColourTransformation half;
    half.SetScale(1, 1, 1, 0.5);
    frame->PlaceObject(black.Get(), 1, m, -1, -1, nullptr, half);
    auto green = Box(0x00FF00, MJRect(0, 0, 400, 400));
    auto inner = Make<MJSWFSprite>();
    MJSWFTransformation shift;
    shift.SetTranslate(200, 200);
    inner->AddFrame()->PlaceObject(green.Get(), 1, shift, -1, -1, nullptr, {});
    auto outer = Make<MJSWFSprite>();
    outer->AddFrame()->PlaceObject(inner.Get(), 1, shift, -1, -1, nullptr, {});
    frame->PlaceObject(outer.Get(), 2, {}, -1, -1, "outer", {});
    samples = {{120, 60, {128, 128, 128}, 12}, // half-transparent black on white
               {95, 60, {255, 255, 255}, 8},   // left of the square
               {145, 60, {255, 255, 255}, 8},  // right of it
               {30, 30, {0, 255, 0}, 8},       // the green square, moved twice by 10 pixels
               {15, 15, {255, 255, 255}, 8}};
    return Finish(movie, bytes);
}

// A gradient from black at the left to white at the right.
bool Gradient(std::vector<uint8_t>& bytes, std::vector<Sample>& samples)
{
    MJSWFMovie movie("", 200, 100, 12, MJSWFColour(0xFF00FF, 255));
    movie.SetVersion(6);
    auto shape = Make<MJSWFShape>();
    shape->SetLinearGradientFill({MJSWFColour(0, 255), MJSWFColour(0xFFFFFF, 255)}, MJPoint(0, 0),
                                 MJPoint(4000, 0), 2000.0, nullptr);
    shape->Rectangle(MJRect(0, 0, 4000, 2000));
    movie.AddScene()->AddFrame()->PlaceObject(shape.Get(), 1, {}, -1, -1, nullptr, {});
    samples = {
        {2, 50, {0, 0, 0}, 16}, {100, 50, {128, 128, 128}, 16}, {197, 50, {255, 255, 255}, 16}};
    return Finish(movie, bytes);
}

// A morph shape halfway: the start is a line at the left, the end the whole width.
bool Morph(std::vector<uint8_t>& bytes, std::vector<Sample>& samples)
{
    MJSWFMovie movie("", 200, 100, 12, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    auto morph = Make<MJSWFMorphShape>();
    morph->SetSolidFill(0x0000FF, 0x0000FF, 255, 255);
    morph->Rectangle(MJRect(0, 0, 0, 2000), MJRect(0, 0, 4000, 2000));
    movie.AddScene()->AddFrame()->PlaceObject(morph.Get(), 1, {}, -1, 32768, nullptr, {});
    samples = {{50, 50, {255, 0, 0}, 8}, {150, 50, {255, 255, 255}, 8}};
    return Finish(movie, bytes);
}

bool Compressed(std::vector<uint8_t>& bytes, std::vector<Sample>& samples)
{
    std::vector<uint8_t> plain;
    if (!Colours(plain, samples))
        return false;
    MJSWFCompressor compressor;
    return compressor.Compress(plain, bytes);
}

// Three frames, red, green and blue, one after the other, with no stop: the
// colour sampled tells which frame the player shows.
bool Frames(std::vector<uint8_t>& bytes, std::vector<Sample>& samples, int frame)
{
    MJSWFMovie movie("", 200, 100, kFramesPerSecond, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFSequence* scene = movie.AddScene();
    const uint32_t colours[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int i = 0; i < 3; ++i)
    {
        MJSWFFrame* f = scene->AddFrame();
        if (i > 0)
            f->RemoveObject(1);
        auto box = Box(colours[i], MJRect(0, 0, 4000, 2000));
        f->PlaceObject(box.Get(), 1, {}, -1, -1, nullptr, {});
    }
    const std::array<int, 3> shown[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    samples = {{100, 50, shown[(frame - 1) % 3], 8}};
    return Finish(movie, bytes);
}

// A stop action in frame 1 holds it: the second frame (blue) never shows.
bool Stopped(std::vector<uint8_t>& bytes, std::vector<Sample>& samples)
{
    MJSWFMovie movie("", 200, 100, kFramesPerSecond, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFSequence* scene = movie.AddScene();
    MJSWFFrame* first = scene->AddFrame();
    auto red = Box(0x0000FF, MJRect(0, 0, 4000, 2000));
    first->PlaceObject(red.Get(), 1, {}, -1, -1, nullptr, {});
    first->GetFrameActionList()->Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    MJSWFFrame* second = scene->AddFrame();
    second->RemoveObject(1);
    auto blue = Box(0xFF0000, MJRect(0, 0, 4000, 2000));
    second->PlaceObject(blue.Get(), 1, {}, -1, -1, nullptr, {});
    samples = {{100, 50, {255, 0, 0}, 8}};
    return Finish(movie, bytes);
}

// A 4 by 4 picture, each corner its own colour, 20 pixels to a picture
// pixel, at (40, 10): the corners must show where they are, not mirrored.
bool Bitmap(std::vector<uint8_t>& bytes, std::vector<Sample>& samples)
{
    MJSWFMovie movie("", 200, 100, kFramesPerSecond, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    auto* buffer = new MJDIBBuffer();
    buffer->Create(4, 4, 32, nullptr);
    // Stored blue, green, red, alpha; grey inside, then the corners.
    auto put = [buffer](int x, int y, uint8_t r, uint8_t g, uint8_t b)
    {
        int shift = 0;
        uint8_t* p = buffer->GetPtrToLocation(x, y, shift);
        p[0] = b;
        p[1] = g;
        p[2] = r;
        p[3] = 255;
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            put(x, y, 128, 128, 128);
    put(0, 0, 255, 0, 0);
    put(3, 0, 0, 255, 0);
    put(0, 3, 0, 0, 255);
    put(3, 3, 0, 0, 0);
    auto image = Make<MJSWFImage>();
    image->SetBitmapBufferImage(buffer, MJSWFImage::kNoTransparentColour, 0);
    auto shape = Make<MJSWFShape>();
    shape->SetClippedBitmapFill(image.Get(), 800, 200, 400.0, 400.0);
    shape->Rectangle(MJRect(800, 200, 2400, 1800));
    movie.AddScene()->AddFrame()->PlaceObject(shape.Get(), 1, {}, -1, -1, nullptr, {});
    samples = {
        {45, 15, {255, 0, 0}, 16},     {115, 15, {0, 255, 0}, 16},    {45, 85, {0, 0, 255}, 16},
        {115, 85, {0, 0, 0}, 16},      {80, 50, {128, 128, 128}, 16}, {30, 50, {255, 255, 255}, 8},
        {130, 50, {255, 255, 255}, 8}, {80, 5, {255, 255, 255}, 8},   {80, 95, {255, 255, 255}, 8}};
    return Finish(movie, bytes);
}

// Right triangles (their third side straight), no kerning.
class TriangleGlyphs : public MJSWFCheckTriangleGlyphs
{
public:
    TriangleGlyphs() : MJSWFCheckTriangleGlyphs(false, {1024, 800, 224, 0, 50, -100}, false) {}
};

// Two glyphs of 72 points (1920 twips: a glyph unit is 1.875 twips) in a box
// from (20, 10) to (140, 90) pixels, the baseline at 80: each triangle's
// inside shows the text's colour, its outside and what lies beyond the
// glyphs stay the background.
bool Text(std::vector<uint8_t>& bytes, std::vector<Sample>& samples)
{
    MJSWFMovie movie("", 200, 100, kFramesPerSecond, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJAutoInterface2<TriangleGlyphs> source(new TriangleGlyphs());
    auto font = MJAutoInterface2<MJSWFFont>(new MJSWFFont(source.Get()));
    auto text = Make<MJSWFText>();
    text->SetRect(MJRect(400, 200, 2800, 1800));
    text->SetFont(font.Get(), 72, false, MJSWFColour(0xFF0000, 255), MJSWFColour(0, 0, 0, 255), 400,
                  1600);
    // 600 units of advance are 1125 twips: the second glyph starts at 1525.
    text->AddCharacter('A', 1125);
    text->AddCharacter('B', 1125);
    movie.AddScene()->AddFrame()->PlaceObject(text.Get(), 1, {}, -1, -1, nullptr, {});
    // A glyph spans 46.9 pixels to the right and 65.6 up from its origin;
    // (x, y) pixels from the origin lie inside when y < 1.4 × (46.9 − x).
    samples = {{25, 75, {0, 0, 255}, 16},    {30, 60, {0, 0, 255}, 16},
               {81, 75, {0, 0, 255}, 16},    {86, 60, {0, 0, 255}, 16},
               {60, 30, {255, 255, 255}, 8}, {116, 30, {255, 255, 255}, 8},
               {25, 85, {255, 255, 255}, 8}, {150, 75, {255, 255, 255}, 8}};
    return Finish(movie, bytes);
}

// A mask at depth 1 clipping up to depth 2 cuts the blue rectangle under it
// to its own left half.
bool Mask(std::vector<uint8_t>& bytes, std::vector<Sample>& samples)
{
    MJSWFMovie movie("", 200, 100, kFramesPerSecond, MJSWFColour(0xFFFFFF, 255));
    movie.SetVersion(6);
    MJSWFFrame* frame = movie.AddScene()->AddFrame();
    auto mask = Box(0x00FF00, MJRect(0, 400, 2000, 1600));
    auto blue = Box(0xFF0000, MJRect(0, 0, 4000, 2000));
    frame->PlaceObject(mask.Get(), 1, {}, 2, -1, nullptr, {});
    frame->PlaceObject(blue.Get(), 2, {}, -1, -1, nullptr, {});
    samples = {{50, 50, {0, 0, 255}, 8},
               {150, 50, {255, 255, 255}, 8},
               {50, 10, {255, 255, 255}, 8},
               {50, 90, {255, 255, 255}, 8}};
    return Finish(movie, bytes);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: MJSWFRenderCheck <node> <swfrender.mjs>\n");
        return 1;
    }
    const std::filesystem::path script(argv[2]);
    if (!std::filesystem::is_directory(script.parent_path() / "node_modules" / "@ruffle-rs"))
    {
        std::fprintf(stderr, "the player's npm packages are missing: run tools/install-deps.sh\n");
        return 77;
    }
    const OndrelTestFolder temporary("swfrender");
    if (!temporary.IsCreated())
    {
        std::fprintf(stderr, "cannot make a folder: %s\n", MJOSError::GetLastErrorText().c_str());
        return 1;
    }
    const std::filesystem::path folder(temporary.GetPath());
    auto frames = [](int frame)
    {
        return [frame](std::vector<uint8_t>& bytes, std::vector<Sample>& samples)
        { return Frames(bytes, samples, frame); };
    };
    const Case cases[] = {{"colours", 200, 100, 1, Colours},
                          {"placements", 200, 100, 1, Placements},
                          {"gradient", 200, 100, 1, Gradient},
                          {"morph", 200, 100, 1, Morph},
                          {"compressed", 200, 100, 1, Compressed},
                          {"frame-1", 200, 100, 1, frames(1)},
                          {"frame-2", 200, 100, 2, frames(2)},
                          {"frame-3", 200, 100, 3, frames(3)},
                          {"frame-4", 200, 100, 4, frames(4)},
                          {"stopped", 200, 100, 2, Stopped},
                          {"bitmap", 200, 100, 1, Bitmap},
                          {"text", 200, 100, 1, Text},
                          {"mask", 200, 100, 1, Mask}};
    // Every movie is written first; the player then shows them all in one
    // browser, which is started once.
    int failures = 0;
    std::vector<std::string> files;
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes;
        std::vector<Sample> samples;
        if (!c.build(bytes, samples))
        {
            std::printf("FAIL %s: not written\n", c.name);
            ++failures;
            continue;
        }
        const std::string movie = (folder / (std::string(c.name) + ".swf")).string();
        const std::string expected = (folder / (std::string(c.name) + ".json")).string();
        std::ofstream(movie, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        std::ofstream(expected) << MJSWFCheckSamplesJson(c.width, c.height, kFramesPerSecond,
                                                         c.frame, samples);
        files.push_back(movie);
        files.push_back(expected);
    }
    std::fflush(stdout);
    const int result = files.empty() ? 0 : MJSWFCheckRunNode(argv[1], argv[2], files);
    if (result == 77)
        return 77;
    return failures == 0 && result == 0 ? 0 : 1;
}
