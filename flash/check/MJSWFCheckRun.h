#pragma once
// What the movie checks share: running node on one of tools/swfcheck's
// scripts, and the samples the render stage compares.

#include <array>
#include <cstdio>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

// The script's exit code (node's), or 2 when node could not be run.
inline int MJSWFCheckRunNode(const char* node, const char* script,
                             const std::vector<std::string>& arguments)
{
    std::vector<std::string> args = {node, script};
    args.insert(args.end(), arguments.begin(), arguments.end());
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

// A colour expected at a point of the stage, in pixels.
struct MJSWFCheckSample
{
    int x, y;
    std::array<int, 3> rgb;
    int tolerance;
};

// The samples file of swfrender.mjs; with a pointer, the mouse is moved to
// that stage point (pixels) before the samples are taken; with a renderer,
// the player draws the movie with that one ("canvas", "webgl").
inline std::string MJSWFCheckSamplesJson(int width, int height, int fps, int frame,
                                         const std::vector<MJSWFCheckSample>& samples,
                                         std::optional<std::array<int, 2>> pointer = std::nullopt,
                                         const char* renderer = nullptr)
{
    std::string json =
        "{\"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) +
        ", \"fps\": " + std::to_string(fps) + ", \"frame\": " + std::to_string(frame);
    if (renderer != nullptr)
        json += ", \"renderer\": \"" + std::string(renderer) + "\"";
    if (pointer)
        json += ", \"pointer\": {\"x\": " + std::to_string((*pointer)[0]) +
                ", \"y\": " + std::to_string((*pointer)[1]) + "}";
    json += ", \"samples\": [";
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const MJSWFCheckSample& s = samples[i];
        json += (i == 0 ? "" : ", ") + std::string("{\"x\": ") + std::to_string(s.x) +
                ", \"y\": " + std::to_string(s.y) + ", \"rgb\": [" + std::to_string(s.rgb[0]) +
                ", " + std::to_string(s.rgb[1]) + ", " + std::to_string(s.rgb[2]) +
                "], \"tolerance\": " + std::to_string(s.tolerance) + "}";
    }
    return json + "]}\n";
}
