// The damage sweep. Each seed project is first loaded and saved once, which
// gives the baseline: a file that loads and saves again to the same bytes.
// Its variants are the baseline with
//   - each of the first 40 bytes of every effect type's record (the entry
//     in its instance's list, and the folder the effect type writes itself)
//     inverted, and a random byte of the record set to a random value at
//     ten places;
//   - one bit flipped in each folder of the file (its key and size in its
//     parent, its value length, its values or its child count).
// Each variant is loaded, published and saved again in a child process: a
// crash or a hang is counted and the sweep goes on, and the child's largest
// resident memory is its own. What the child saved is compared with the
// baseline folder by folder: a folder outside the damaged one whose values
// changed, or that is gone, is lost beyond the damaged record (the effect or
// action entry that holds the damaged byte, or else the deepest folder whose
// own bytes hold it).

#include "edition/content/fuzz/ZANDamageSweep.h"

#include "basic/MJReport.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANScene.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// Bytes of each record damaged in turn, and random damages of each.
constexpr std::size_t kDamagedBytes = 40;
constexpr int kRandomPlaces = 10;
// A variant that takes longer is counted as hanging.
constexpr unsigned kSecondsAllowed = 120;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// ---------------------------------------------------------------- the tree

// A folder of the container as it lies in the file: [m_at, m_end) holds its
// key and size in its parent (the root: the file's header), its value length,
// its values, its child count and its children.
struct Folder
{
    std::uint32_t m_key = 0;
    std::size_t m_at = 0;
    std::size_t m_values = 0;
    std::size_t m_valuesEnd = 0;
    std::size_t m_end = 0;
    int m_parent = -1;
    std::vector<int> m_children;
    std::uint64_t m_hash = 0;
};

std::uint32_t Number(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::uint64_t Mix(std::uint64_t hash, const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ static_cast<std::uint8_t>(data[i])) * 0x100000001B3ull;
    return hash;
}

// The folders of a well-formed file, parents before their children; false
// when the file is not one.
bool Parse(const std::string& bytes, std::vector<Folder>& folders)
{
    folders.clear();
    if (bytes.size() < 12 || Number(bytes, 8) != bytes.size() - 12)
        return false;
    struct Pending
    {
        std::size_t m_body, m_end;
        int m_parent;
        std::uint32_t m_key;
        std::size_t m_at;
    };
    std::vector<Pending> pending{{12, bytes.size(), -1, 0, 0}};
    while (!pending.empty())
    {
        const Pending next = pending.back();
        pending.pop_back();
        Folder folder;
        folder.m_key = next.m_key;
        folder.m_at = next.m_at;
        folder.m_end = next.m_end;
        folder.m_parent = next.m_parent;
        if (next.m_end - next.m_body < 8)
            return false;
        const std::size_t length = Number(bytes, next.m_body);
        folder.m_values = next.m_body + 4;
        folder.m_valuesEnd = folder.m_values + length;
        if (length > next.m_end - next.m_body - 8)
            return false;
        const std::uint32_t count = Number(bytes, folder.m_valuesEnd);
        const int index = static_cast<int>(folders.size());
        if (folder.m_parent >= 0)
            folders[static_cast<std::size_t>(folder.m_parent)].m_children.push_back(index);
        folders.push_back(folder);
        std::vector<Pending> children;
        std::size_t at = folder.m_valuesEnd + 4;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            if (next.m_end - at < 8 || Number(bytes, at + 4) > next.m_end - at - 8)
                return false;
            const std::size_t end = at + 8 + Number(bytes, at + 4);
            children.push_back({at + 8, end, index, Number(bytes, at), at});
            at = end;
        }
        if (at != next.m_end)
            return false;
        // Parents before children, children in order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    for (std::size_t i = folders.size(); i-- > 0;)
    {
        Folder& folder = folders[i];
        std::uint64_t hash = 0xCBF29CE484222325ull;
        hash = Mix(hash, reinterpret_cast<const char*>(&folder.m_key), 4);
        hash = Mix(hash, bytes.data() + folder.m_values, folder.m_valuesEnd - folder.m_values);
        for (int child : folder.m_children)
            hash = Mix(
                hash,
                reinterpret_cast<const char*>(&folders[static_cast<std::size_t>(child)].m_hash), 8);
        folder.m_hash = hash;
    }
    return true;
}

// The deepest folder whose own bytes hold the place.
int FolderAt(const std::vector<Folder>& folders, std::size_t place)
{
    int at = 0;
    for (bool deeper = true; deeper;)
    {
        deeper = false;
        for (int child : folders[static_cast<std::size_t>(at)].m_children)
        {
            const Folder& folder = folders[static_cast<std::size_t>(child)];
            if (place >= folder.m_at && place < folder.m_end)
            {
                at = child;
                deeper = true;
                break;
            }
        }
    }
    return at;
}

// Where the folder lies: its place among its parent's children, from the
// root down ("3:1/0/1/5/0" is the second child, numbered 3, of the root,
// its first child, ...), numbered children with their number.
std::string Place(const std::vector<Folder>& folders, int folder)
{
    std::string place;
    for (; folder > 0; folder = folders[static_cast<std::size_t>(folder)].m_parent)
    {
        const Folder& self = folders[static_cast<std::size_t>(folder)];
        const std::vector<int>& siblings =
            folders[static_cast<std::size_t>(self.m_parent)].m_children;
        const auto at = std::find(siblings.begin(), siblings.end(), folder) - siblings.begin();
        std::string part = std::to_string(at);
        if (self.m_key != 0)
            part = std::to_string(self.m_key) + ":" + part;
        place = place.empty() ? part : part + "/" + place;
    }
    return place.empty() ? "root" : place;
}

// Whether the folder is the entry of an effect or action in its list: a
// GUID and a type name lead its values. Such an entry is read, or left
// out, as a whole.
bool IsEntry(const std::string& bytes, const Folder& folder)
{
    const std::size_t size = folder.m_valuesEnd - folder.m_values;
    if (size < 21)
        return false;
    const std::size_t length = Number(bytes, folder.m_values + 16);
    if (length == 0 || length > 64 || length > size - 20)
        return false;
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(folder.m_values + 20),
                       bytes.begin() + static_cast<std::ptrdiff_t>(folder.m_values + 20 + length),
                       [](char c) { return c >= ' ' && c <= '~'; });
}

// The record a damaged place belongs to: the entry of the effect or action
// that holds it, or else the deepest folder whose own bytes hold it.
int RecordAt(const std::string& bytes, const std::vector<Folder>& folders, std::size_t place)
{
    const int deepest = FolderAt(folders, place);
    for (int folder = deepest; folder > 0;
         folder = folders[static_cast<std::size_t>(folder)].m_parent)
        if (IsEntry(bytes, folders[static_cast<std::size_t>(folder)]))
            return folder;
    return deepest;
}

bool Within(const std::vector<Folder>& folders, int folder, int ancestor)
{
    for (; folder >= 0; folder = folders[static_cast<std::size_t>(folder)].m_parent)
        if (folder == ancestor)
            return true;
    return false;
}

// The folders of the baseline, outside the damaged one, that the saved file
// lost or changed. The damaged folder's ancestors may change their values
// (a count one less); their children are matched in order by content, and
// those left over pair up in order with what the saved file has in their
// place.
int Lost(const std::string& base_bytes, const std::vector<Folder>& base, int b,
         const std::string& saved_bytes, const std::vector<Folder>& saved, int s, int damaged,
         std::string& first)
{
    const Folder& kept = base[static_cast<std::size_t>(b)];
    const Folder& now = saved[static_cast<std::size_t>(s)];
    if (kept.m_hash == now.m_hash || Within(base, b, damaged))
        return 0;
    // Folder 1's own value is the path the project was saved under, which
    // is each variant's own.
    const bool saved_path = kept.m_parent == 0 && kept.m_key == 1;
    if (!Within(base, damaged, b) && !saved_path)
    {
        if (base_bytes.compare(kept.m_values, kept.m_valuesEnd - kept.m_values, saved_bytes,
                               now.m_values, now.m_valuesEnd - now.m_values) != 0)
        {
            if (first.empty())
                first = Place(base, b) + " changed";
            return 1;
        }
    }
    const std::vector<int>& from = kept.m_children;
    const std::vector<int>& to = now.m_children;
    // As many children as before: each is the one in its place (an empty
    // list read back in place of a damaged one may equal its neighbour).
    if (from.size() == to.size())
    {
        int lost = 0;
        for (std::size_t k = 0; k < from.size(); ++k)
            lost += Lost(base_bytes, base, from[k], saved_bytes, saved, to[k], damaged, first);
        return lost;
    }
    // The longest common run of equal children.
    std::vector<std::vector<int>> common(from.size() + 1, std::vector<int>(to.size() + 1, 0));
    for (std::size_t i = from.size(); i-- > 0;)
        for (std::size_t j = to.size(); j-- > 0;)
            common[i][j] = base[static_cast<std::size_t>(from[i])].m_hash ==
                                   saved[static_cast<std::size_t>(to[j])].m_hash
                               ? common[i + 1][j + 1] + 1
                               : std::max(common[i + 1][j], common[i][j + 1]);
    int lost = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    std::vector<int> left_from;
    std::vector<int> left_to;
    const auto settle = [&]
    {
        std::size_t k = 0;
        for (; k < left_from.size() && k < left_to.size(); ++k)
            lost += Lost(base_bytes, base, left_from[k], saved_bytes, saved, left_to[k], damaged,
                         first);
        for (; k < left_from.size(); ++k)
            if (!Within(base, left_from[k], damaged))
            {
                if (first.empty())
                    first = Place(base, left_from[k]) + " gone";
                ++lost;
            }
        left_from.clear();
        left_to.clear();
    };
    while (i < from.size() || j < to.size())
    {
        if (i < from.size() && j < to.size() &&
            base[static_cast<std::size_t>(from[i])].m_hash ==
                saved[static_cast<std::size_t>(to[j])].m_hash)
        {
            settle();
            ++i;
            ++j;
        }
        else if (j == to.size() || (i < from.size() && common[i + 1][j] >= common[i][j + 1]))
            left_from.push_back(from[i++]);
        else
            left_to.push_back(to[j++]);
    }
    settle();
    return lost;
}

// ---------------------------------------------------------------- variants

struct Variant
{
    std::string m_kind;
    std::string m_seed;
    std::size_t m_place = 0;
    std::string m_bytes;
    int m_damaged = 0;
    std::string m_label;
};

struct Outcome
{
    bool m_finished = false;
    bool m_loaded = false;
    int m_lost = 0;
    double m_seconds = 0;
    // The child's largest resident memory above what it had when it started
    // (what it shares with the sweep).
    long m_memoryKB = 0;
    // Where the first record lost beyond the damaged one lay.
    char m_firstLost[96] = {};
};

// A figure of the process's status: "VmRSS" the resident memory now,
// "VmHWM" its largest since it began or since the largest was set back.
long StatusKB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return 0;
}

// The unnamed children of a folder, in order.
std::vector<int> Unnamed(const std::vector<Folder>& folders, int folder)
{
    std::vector<int> children;
    for (int child : folders[static_cast<std::size_t>(folder)].m_children)
        if (folders[static_cast<std::size_t>(child)].m_key == 0)
            children.push_back(child);
    return children;
}

// The effect entries of the scenes' instances, one per effect type: root,
// folder 3, scene, timeline, its second part (the instances), instance, its
// first part (the effects), entry. An entry holds the type's GUID and name.
std::vector<std::pair<std::string, int>> EffectEntries(const std::string& bytes,
                                                       const std::vector<Folder>& folders)
{
    std::vector<std::pair<std::string, int>> entries;
    for (int scenes : folders[0].m_children)
    {
        if (folders[static_cast<std::size_t>(scenes)].m_key != 3)
            continue;
        for (int scene : Unnamed(folders, scenes))
        {
            const std::vector<int> timeline = Unnamed(folders, scene);
            if (timeline.empty())
                continue;
            const std::vector<int> parts = Unnamed(folders, timeline[0]);
            if (parts.size() < 2)
                continue;
            for (int instance : Unnamed(folders, parts[1]))
            {
                const std::vector<int> lists = Unnamed(folders, instance);
                if (lists.empty())
                    continue;
                for (int entry : Unnamed(folders, lists[0]))
                {
                    const Folder& folder = folders[static_cast<std::size_t>(entry)];
                    if (folder.m_valuesEnd - folder.m_values < 20)
                        continue;
                    const std::size_t length = Number(bytes, folder.m_values + 16);
                    if (length > folder.m_valuesEnd - folder.m_values - 20)
                        continue;
                    const std::string name = bytes.substr(folder.m_values + 20, length);
                    if (std::none_of(entries.begin(), entries.end(),
                                     [&](const auto& known) { return known.first == name; }))
                        entries.emplace_back(name, entry);
                }
            }
        }
    }
    return entries;
}

void AddVariants(const std::string& seed, const std::string& bytes,
                 const std::vector<Folder>& folders, std::mt19937& random,
                 std::vector<Variant>& variants)
{
    const auto add =
        [&](const char* kind, std::size_t place, std::string damaged, const std::string& label)
    {
        if (damaged == bytes)
            return;
        variants.push_back(
            {kind, seed, place, std::move(damaged), RecordAt(bytes, folders, place), label});
    };
    for (const auto& [name, entry] : EffectEntries(bytes, folders))
    {
        const Folder& record = folders[static_cast<std::size_t>(entry)];
        std::vector<std::size_t> starts{record.m_at};
        const std::vector<int> own = Unnamed(folders, entry);
        if (!own.empty())
            starts.push_back(folders[static_cast<std::size_t>(own[0])].m_at);
        for (std::size_t start : starts)
            for (std::size_t offset = 0; offset < kDamagedBytes && start + offset < record.m_end;
                 ++offset)
            {
                std::string damaged = bytes;
                damaged[start + offset] = static_cast<char>(~damaged[start + offset]);
                add("effect record", start + offset, std::move(damaged), name);
            }
        std::uniform_int_distribution<std::size_t> place(record.m_at, record.m_end - 1);
        std::uniform_int_distribution<int> value(0, 255);
        for (int i = 0; i < kRandomPlaces; ++i)
        {
            std::string damaged = bytes;
            const std::size_t at = place(random);
            damaged[at] = static_cast<char>(value(random));
            add("effect record", at, std::move(damaged), name);
        }
    }
    for (const Folder& folder : folders)
    {
        // The folder's own bytes: its header, its values and its child count.
        const std::size_t end = std::min(folder.m_valuesEnd + 4, folder.m_end);
        std::uniform_int_distribution<std::size_t> place(folder.m_at, end - 1);
        std::uniform_int_distribution<int> bit(0, 7);
        std::string damaged = bytes;
        const std::size_t at = place(random);
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit(random)));
        add("bit flip", at, std::move(damaged), "");
    }
}

// Loads and publishes the file at path, saves it again there and answers
// whether it loaded; the time taken by the load and publish in seconds.
bool LoadAndPublish(const std::string& path, const std::string& movie, double& seconds)
{
    const auto start = std::chrono::steady_clock::now();
    ZANFile file;
    MJReportList report;
    const bool loaded = file.Load(path.c_str(), &report);
    if (loaded)
    {
        MJReportList published;
        file.PublishPreview(movie.c_str(), nullptr, &published, ZANFile::PublishModePreview);
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (loaded)
        file.Save(path.c_str(), nullptr);
    return loaded;
}

// Runs the variant in a child process; the outcome is what the child wrote
// to the pipe, and the memory what the system counted for it.
struct Running
{
    pid_t m_pid;
    int m_pipe;
    std::size_t m_variant;
};

Running Start(const Variant& variant, std::size_t index, const std::string& scratch,
              const std::string& base_bytes, const std::vector<Folder>& base)
{
    int ends[2];
    if (pipe(ends) != 0)
        std::abort();
    const pid_t pid = fork();
    if (pid < 0)
        std::abort();
    if (pid > 0)
    {
        close(ends[1]);
        return {pid, ends[0], index};
    }
    close(ends[0]);
    alarm(kSecondsAllowed);
    Outcome outcome;
    // The largest resident memory the child inherited is set back.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long start = StatusKB("VmRSS");
    const std::string folder = scratch + "/" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/project.hlx";
    if (WriteFile(path, variant.m_bytes))
    {
        outcome.m_loaded = LoadAndPublish(path, folder + "/movie.swf", outcome.m_seconds);
        std::vector<Folder> saved;
        const std::string saved_bytes = ReadFile(path);
        std::string first;
        if (outcome.m_loaded)
            outcome.m_lost = Parse(saved_bytes, saved) ? Lost(base_bytes, base, 0, saved_bytes,
                                                              saved, 0, variant.m_damaged, first)
                                                       : 1;
        first.copy(outcome.m_firstLost, sizeof outcome.m_firstLost - 1);
        if (const char* keep = std::getenv("ONDREL_SWEEP_KEEP");
            keep != nullptr && outcome.m_lost > 0)
            WriteFile(std::string(keep) + "/" + variant.m_seed + "-" +
                          std::to_string(variant.m_place) + ".saved.hlx",
                      saved_bytes);
    }
    outcome.m_memoryKB = StatusKB("VmHWM") - start;
    std::filesystem::remove_all(folder);
    outcome.m_finished = true;
    if (write(ends[1], &outcome, sizeof outcome) != static_cast<ssize_t>(sizeof outcome))
        _exit(3);
    _exit(0);
}

struct Figures
{
    int m_variants = 0;
    int m_loaded = 0;
    int m_lostMore = 0;
    int m_failed = 0;
    double m_seconds = 0;
    long m_memoryKB = 0;
    std::vector<std::string> m_examples;
};

void Print(const char* kind, const Figures& figures)
{
    std::printf("%s: %d variants, %d loaded, %d lost more than the damaged record, %d crashed or "
                "hung; largest load and publish %.2f s, %ld MB\n",
                kind, figures.m_variants, figures.m_loaded, figures.m_lostMore, figures.m_failed,
                figures.m_seconds, figures.m_memoryKB / 1024);
    for (const std::string& example : figures.m_examples)
        std::printf("  %s\n", example.c_str());
}
} // namespace

int ZANRunDamageSweep(const std::string& folder)
{
    const char* jobs_text = std::getenv("ONDREL_SWEEP_JOBS");
    const std::size_t jobs = std::clamp(jobs_text ? std::atoi(jobs_text) : 2, 1, 8);
    const char* keep = std::getenv("ONDREL_SWEEP_KEEP");
    const std::string scratch =
        (std::filesystem::temp_directory_path() / ("ondrel-sweep-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(scratch);

    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("every-type-", 0) == 0)
            seeds.push_back(entry.path().string());
    std::sort(seeds.begin(), seeds.end());
    if (seeds.empty())
    {
        std::fprintf(stderr, "No every-type-*.hlx projects in %s\n", folder.c_str());
        return 2;
    }

    Figures effect_figures;
    Figures flip_figures;
    bool unstable = false;
    std::mt19937 random(20261217);
    for (const std::string& seed : seeds)
    {
        // The baseline: the seed loaded and saved once where the variants go.
        const std::string path = scratch + "/project.hlx";
        const std::string name = std::filesystem::path(seed).filename().string();
        double seconds = 0;
        if (!WriteFile(path, ReadFile(seed)) ||
            !LoadAndPublish(path, scratch + "/movie.swf", seconds))
        {
            std::fprintf(stderr, "%s does not load\n", name.c_str());
            return 2;
        }
        const std::string base_bytes = ReadFile(path);
        LoadAndPublish(path, scratch + "/movie.swf", seconds);
        if (ReadFile(path) != base_bytes)
        {
            std::printf("%s: saved again after a load, the baseline changes\n", name.c_str());
            unstable = true;
        }
        if (keep != nullptr)
            WriteFile(std::string(keep) + "/" + name + ".baseline.hlx", base_bytes);
        std::vector<Folder> base;
        if (!Parse(base_bytes, base))
            return 2;
        std::vector<Variant> variants;
        AddVariants(name, base_bytes, base, random, variants);

        std::vector<Running> running;
        std::size_t next = 0;
        while (next < variants.size() || !running.empty())
        {
            while (running.size() < jobs && next < variants.size())
            {
                running.push_back(Start(variants[next], next, scratch, base_bytes, base));
                ++next;
            }
            int status = 0;
            const pid_t done = waitpid(-1, &status, 0);
            const auto found = std::find_if(running.begin(), running.end(),
                                            [&](const Running& r) { return r.m_pid == done; });
            if (found == running.end())
                continue;
            Outcome outcome;
            if (read(found->m_pipe, &outcome, sizeof outcome) !=
                static_cast<ssize_t>(sizeof outcome))
                outcome = Outcome();
            close(found->m_pipe);
            const Variant& variant = variants[found->m_variant];
            running.erase(found);
            Figures& figures = variant.m_kind == "bit flip" ? flip_figures : effect_figures;
            ++figures.m_variants;
            std::ostringstream where;
            where << variant.m_seed << " byte " << variant.m_place;
            if (!variant.m_label.empty())
                where << " (" << variant.m_label << ")";
            bool kept = false;
            if (!outcome.m_finished)
            {
                ++figures.m_failed;
                where << ": crashed or hung";
                kept = true;
            }
            else
            {
                figures.m_loaded += outcome.m_loaded ? 1 : 0;
                figures.m_seconds = std::max(figures.m_seconds, outcome.m_seconds);
                figures.m_memoryKB = std::max(figures.m_memoryKB, outcome.m_memoryKB);
                if (outcome.m_lost > 0)
                {
                    ++figures.m_lostMore;
                    where << " in " << Place(base, variant.m_damaged) << ": " << outcome.m_lost
                          << " more records lost, the first " << outcome.m_firstLost;
                    kept = true;
                }
            }
            if (kept && figures.m_examples.size() < 20)
                figures.m_examples.push_back(where.str());
            if (kept && keep != nullptr)
                WriteFile(std::string(keep) + "/" + variant.m_seed + "-" +
                              std::to_string(variant.m_place) + ".hlx",
                          variant.m_bytes);
        }
    }
    std::filesystem::remove_all(scratch);
    Print("Effect records damaged", effect_figures);
    Print("One bit flipped in each folder", flip_figures);
    const bool clean = !unstable && effect_figures.m_lostMore + effect_figures.m_failed +
                                            flip_figures.m_lostMore + flip_figures.m_failed ==
                                        0;
    return clean ? 0 : 1;
}
