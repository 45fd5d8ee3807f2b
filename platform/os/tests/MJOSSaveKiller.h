#pragma once
// Kills a saving process in the middle of its save: the save runs in a child
// process that is stopped with SIGKILL at a step of the save (MJOSSaveFile's
// test hook: the temporary file made, each block written, before it is named,
// before it is renamed, after), chosen by a seeded random generator, so that
// every run kills at the same moments. The test then checks what the kill
// left: the previous file whole, and no temporary file after the next save.

#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSSaveFile.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class MJOSSaveKiller
{
public:
    using Save = std::function<bool()>;

    explicit MJOSSaveKiller(unsigned seed) : m_random(seed) {}

    // Runs save in a child and answers how many steps it took (0 on failure).
    int CountSteps(const Save& save)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return 0;
        pid_t child = fork();
        if (child == 0)
        {
            close(fds[0]);
            ms_left = -1;
            ms_count = 0;
            MJOSSaveFile::SetTestStepHook(Step);
            int steps = save() ? ms_count : 0;
            ssize_t put = write(fds[1], &steps, sizeof(steps));
            _exit(put == sizeof(steps) ? 0 : 1);
        }
        close(fds[1]);
        int steps = 0;
        if (child < 0 || read(fds[0], &steps, sizeof(steps)) != sizeof(steps))
            steps = 0;
        close(fds[0]);
        int status = 0;
        if (child > 0)
            waitpid(child, &status, 0);
        return steps;
    }

    // Runs save in a child killed at a random step among steps; answers whether
    // the kill came (rather than the save ending first).
    bool KillAtRandomStep(const Save& save, int steps)
    {
        int step = std::uniform_int_distribution<int>(1, steps)(m_random);
        pid_t child = fork();
        if (child == 0)
        {
            ms_left = step;
            ms_count = 0;
            MJOSSaveFile::SetTestStepHook(Step);
            save();
            _exit(0);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child)
        {
            ADD_FAILURE() << "the saving child could not be run";
            return false;
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The names in folder that look like temporary files of a save.
    static std::vector<std::string> Temporaries(const std::string& folder)
    {
        std::vector<MJOSFolderEntry> entries;
        std::vector<std::string> names;
        MJOSFile::ListFolder(folder, "*", entries);
        for (const MJOSFolderEntry& entry : entries)
            if (entry.m_name.size() > 4 && entry.m_name[0] == '.' &&
                entry.m_name.compare(entry.m_name.size() - 4, 4, ".tmp") == 0)
                names.push_back(entry.m_name);
        return names;
    }

private:
    static void Step()
    {
        ++ms_count;
        if (ms_left > 0 && --ms_left == 0)
            raise(SIGKILL);
    }

    static inline int ms_left = -1;
    static inline int ms_count = 0;
    std::mt19937 m_random;
};

// The whole check for one saver: kills many saves of folder/target at random
// steps; after each, the file must be one of the versions saved whole (isWhole),
// and a complete save must leave no temporary file in the folder. save(n) saves
// version n. Answers how many kills left a temporary file that the next save
// then removed, so that a test can see the kills did hit inside the save.
inline int MJOSKillSavesAndCheck(const std::string& folder, const std::string& target,
                                 const std::function<bool(int)>& save,
                                 const std::function<bool(const std::string&)>& isWhole, int kills,
                                 unsigned seed)
{
    MJOSSaveKiller killer(seed);
    int version = 0;
    EXPECT_TRUE(save(version)) << "the first save failed";
    int steps = killer.CountSteps([&] { return save(version + 1); });
    EXPECT_GT(steps, 0);
    if (steps <= 0)
        return 0;
    int leftovers = 0;
    for (int kill = 0; kill < kills; ++kill)
    {
        ++version;
        killer.KillAtRandomStep([&] { return save(version); }, steps);
        std::string contents;
        EXPECT_TRUE(MJOSFile::ReadWholeFile(target, contents)) << "after kill " << kill;
        EXPECT_TRUE(isWhole(contents)) << "after kill " << kill;
        if (!MJOSSaveKiller::Temporaries(folder).empty())
            ++leftovers;
        ++version;
        EXPECT_TRUE(save(version)) << "the save after kill " << kill << " failed";
        EXPECT_EQ(MJOSSaveKiller::Temporaries(folder), std::vector<std::string>())
            << "after the save that followed kill " << kill;
    }
    return leftovers;
}
