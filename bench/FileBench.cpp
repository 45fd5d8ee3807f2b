// Saving and loading a large project: a tree of 100,000 folders holding
// 50 MB of values, written through the compiled-file container the way a save
// is (temporary file beside the target, renamed over it) and read back whole,
// beside the file system copying the same bytes.

#include "file/MJCompiledFile.h"
#include "file/MJWin32File.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"
#include "platform/os/MJOSTemp.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kGroups = 100;
constexpr int kFoldersPerGroup = 1000; // 100,000 folders in all
constexpr int kValueBytes = 500;       // 50 MB of values
constexpr unsigned long kTag = MJCompiledFile::MakeTag('Z', 'A', 'N', '1');

class BenchFolder
{
public:
    BenchFolder() { MJOSTemp::CreateFolder(m_path, "MJFileBench"); }
    ~BenchFolder() { MJOSFile::RemoveFolderRecursively(m_path); }
    std::string Join(const char* name) const { return MJOSPath::Join(m_path, name); }

private:
    std::string m_path;
};

bool SaveTree(const std::string& target)
{
    MJString temporary, error;
    if (!MJWin32File::CreateTemporaryBeside(target.c_str(), temporary, error))
        return false;
    MJCompiledFile file(new MJWin32File(temporary), 0x02000000, true, kTag);
    if (!file.Open(true, true))
        return false;
    std::vector<char> values(kValueBytes);
    for (int g = 0; g < kGroups; ++g)
    {
        file.OpenFolder(nullptr, 0, true);
        for (int f = 0; f < kFoldersPerGroup; ++f)
        {
            file.OpenFolder(nullptr, 0, true);
            values[0] = static_cast<char>(f);
            file.Write(values.data(), kValueBytes);
            file.CloseFolder();
        }
        file.CloseFolder();
    }
    file.Close();
    return file.WriteRealFile(target.c_str(), temporary);
}

int64_t LoadTree(const std::string& path)
{
    MJCompiledFile file(new MJWin32File(path.c_str()), 0, true, kTag);
    if (!file.Open(false, false))
        return -1;
    std::vector<char> values(kValueBytes);
    int64_t sum = 0;
    for (int g = 0; g < kGroups; ++g)
    {
        file.OpenFolder(nullptr, 0, false);
        for (int f = 0; f < kFoldersPerGroup; ++f)
        {
            file.OpenFolder(nullptr, 0, false);
            file.Read(values.data(), kValueBytes);
            sum += values[0];
            file.CloseFolder();
        }
        file.CloseFolder();
    }
    file.Close();
    return sum;
}

uint64_t FileSize(const std::string& path)
{
    uint64_t size = 0;
    MJOSFile::GetSize(path, size);
    return size;
}

void BM_WriteTree(benchmark::State& state)
{
    BenchFolder folder;
    std::string target = folder.Join("tree.zan");
    for (auto _ : state)
    {
        if (!SaveTree(target))
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(target)));
}
BENCHMARK(BM_WriteTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadTree(benchmark::State& state)
{
    BenchFolder folder;
    std::string target = folder.Join("tree.zan");
    if (!SaveTree(target))
        state.SkipWithError("the save failed");
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadTree(target));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(target)));
}
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes copied by the file system, the floor for a save.
void BM_FileSystemCopy(benchmark::State& state)
{
    BenchFolder folder;
    std::string source = folder.Join("tree.zan");
    std::string copy = folder.Join("copy.zan");
    if (!SaveTree(source))
        state.SkipWithError("the save failed");
    for (auto _ : state)
        std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(source)));
}
BENCHMARK(BM_FileSystemCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
