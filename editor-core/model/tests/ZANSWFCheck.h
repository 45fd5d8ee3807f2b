#pragma once
// Test helper: a published movie read back by the independent parser
// (tools/swfcheck/swfcheck.mjs under node) and played by the independent
// player (tools/swfcheck/swftrace.mjs, Ruffle in headless chromium). Tests
// skip what needs a tool that is not installed (tools/install-deps.sh
// installs them).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

class ZANSWFCheck
{
public:
    struct Played
    {
        bool skipped = false;
        int status = -1;
        std::vector<std::string> lines;
        std::string errors;
    };

    // Writes the movie's bytes to the path.
    ZANSWFCheck(std::string path, const std::vector<uint8_t>& bytes) : m_movie(std::move(path))
    {
        std::ofstream out(m_movie, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << m_movie;
        m_node = FindNode();
    }

    bool HasParser() const
    {
        return !m_node.empty() && std::filesystem::exists(Tools() / "node_modules" / "swf-parser");
    }

    // Checks values at paths of the parsed movie ("tags.3.depth" → a JSON
    // value; null expects none). Empty when all match, else what the parser
    // said.
    std::string Expect(const std::vector<std::pair<std::string, std::string>>& values) const
    {
        const std::string expectations = m_movie + ".expect.json";
        {
            std::ofstream out(expectations, std::ios::trunc);
            out << "{";
            for (size_t i = 0; i < values.size(); ++i)
                out << (i ? ",\n" : "\n") << "\"" << values[i].first << "\": " << values[i].second;
            out << "\n}\n";
        }
        std::string output;
        const int status = Run({m_node, (Tools() / "swfcheck.mjs").string(), m_movie, expectations},
                               output, output);
        return status == 0 ? std::string() : "status " + std::to_string(status) + ": " + output;
    }

    // The whole parsed movie as the parser prints it.
    std::string Dump() const
    {
        std::string output;
        std::string errors;
        Run({m_node, (Tools() / "swfcheck.mjs").string(), m_movie}, output, errors);
        return output + errors;
    }

    // Plays the movie until it has traced the lines expected (and a moment
    // more).
    Played Play(int lines) const
    {
        Played played;
        std::string output;
        played.status =
            Run({m_node, (Tools() / "swftrace.mjs").string(), m_movie, std::to_string(lines)},
                output, played.errors);
        played.skipped = played.status == 77;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            played.lines.push_back(line);
        return played;
    }

private:
    static std::filesystem::path Tools()
    {
        return std::filesystem::path(ONDREL_SOURCE_DIR) / "tools" / "swfcheck";
    }

    static std::string FindNode()
    {
        const char* path = std::getenv("PATH");
        for (std::string rest = path != nullptr ? path : ""; !rest.empty();)
        {
            const size_t colon = rest.find(':');
            const std::string folder = rest.substr(0, colon);
            rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
            const std::string candidate = folder + "/node";
            if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        return {};
    }

    static std::string ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs the program with its output and errors in files beside the movie;
    // answers its exit status (-1 when it could not run or did not exit).
    int Run(const std::vector<std::string>& arguments, std::string& output,
            std::string& errors) const
    {
        if (arguments.empty() || arguments[0].empty())
            return -1;
        const std::string out_path = m_movie + ".out";
        const std::string err_path = m_movie + ".err";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return -1;
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        output += ReadAll(out_path);
        errors += ReadAll(err_path);
        return WEXITSTATUS(status);
    }

    std::string m_movie;
    std::string m_node;
};
