// Writes a few movies and has an independent player (Ruffle in headless
// chromium, through tools/swfcheck/swfrender.mjs under node) show each one,
// comparing the colours at sample points of the first frame.
//
//   MJSWFRenderCheck <node> <swfrender.mjs>
//
// Exit 0 when every movie shows as written, 77 when the player's packages or
// chromium are missing (tools/install-deps.sh installs them), 1 else.

#include "flash/MJSWFCompressor.h"
#include "flash/MJSWFMorphShape.h"
#include "flash/MJSWFMovie.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFSprite.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace MJFlash;

namespace
{
struct Sample
{
    int x, y;
    std::array<int, 3> rgb;
    int tolerance;
};

struct Case
{
    const char* name;
    int width, height; // pixels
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

// 0 good, 1 different, 77 missing parts, 2 otherwise.
int RunPlayer(const char* node, const char* script, const std::string& movie,
              const std::string& samples)
{
    std::vector<std::string> args = {node, script, movie, samples};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, node, nullptr, nullptr, argv.data(), environ) != 0)
    {
        std::perror("cannot start node");
        return 2;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
    {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

std::string ToJson(int width, int height, const std::vector<Sample>& samples)
{
    std::string json = "{\"width\": " + std::to_string(width) +
                       ", \"height\": " + std::to_string(height) + ", \"samples\": [";
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const Sample& s = samples[i];
        json += (i == 0 ? "" : ", ") + std::string("{\"x\": ") + std::to_string(s.x) +
                ", \"y\": " + std::to_string(s.y) + ", \"rgb\": [" + std::to_string(s.rgb[0]) +
                ", " + std::to_string(s.rgb[1]) + ", " + std::to_string(s.rgb[2]) +
                "], \"tolerance\": " + std::to_string(s.tolerance) + "}";
    }
    return json + "]}\n";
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
    std::string pattern = (std::filesystem::temp_directory_path() / "swfrenderXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::perror("cannot make a folder");
        return 1;
    }
    const std::filesystem::path folder(pattern);
    const Case cases[] = {{"colours", 200, 100, Colours},
                          {"placements", 200, 100, Placements},
                          {"gradient", 200, 100, Gradient},
                          {"morph", 200, 100, Morph},
                          {"compressed", 200, 100, Compressed}};
    int failures = 0;
    bool skipped = false;
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes;
        std::vector<Sample> samples;
        int result = c.build(bytes, samples) ? 0 : 1;
        if (result == 0)
        {
            const std::string movie = (folder / (std::string(c.name) + ".swf")).string();
            const std::string expected = (folder / (std::string(c.name) + ".json")).string();
            std::ofstream(movie, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            std::ofstream(expected) << ToJson(c.width, c.height, samples);
            result = RunPlayer(argv[1], argv[2], movie, expected);
        }
        if (result == 77)
        {
            skipped = true;
            break;
        }
        std::printf("%s %s\n", result == 0 ? "ok  " : "FAIL", c.name);
        failures += result == 0 ? 0 : 1;
    }
    std::filesystem::remove_all(folder);
    if (skipped)
        return 77;
    return failures == 0 ? 0 : 1;
}
