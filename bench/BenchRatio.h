#pragma once
// A main for benchmark programs that time our code beside a reference doing
// the same work in the same run (zlib, a plain file copy, std::string), and
// print each ratio with the aim it should meet. The runs keep the usual
// benchmark flags; --short runs each benchmark briefly, for a quick check.
//
// A ratio is subject time / reference time, on CPU time or, for work spread
// over threads or waiting on the disk, on real time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace BenchRatio
{

// A checksum of a file's bytes (FNV-1a), shown beside the times so that two
// builds can be seen to write the same movie.
inline double FileChecksum(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::uint32_t hash = 2166136261u;
    for (char c; in.get(c);)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<double>(hash);
}

struct Ratio
{
    const char* subject;   // a benchmark's name, with its argument when it has one
    const char* reference; // the one it is measured against
    double aim;            // the largest ratio that meets the aim; 0 for a figure shown
                           // without one
    bool real_time = false;
};

class Recorder : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            m_cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
            m_real[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Print(const std::vector<Ratio>& ratios) const
    {
        std::printf("\n%-58s %8s %6s\n", "subject / reference", "ratio", "aim");
        for (const Ratio& ratio : ratios)
        {
            const auto& times = ratio.real_time ? m_real : m_cpu;
            const auto subject = times.find(ratio.subject);
            const auto reference = times.find(ratio.reference);
            if (subject == times.end() || reference == times.end() || reference->second <= 0)
                continue;
            const double value = subject->second / reference->second;
            std::string name = std::string(ratio.subject) + " / " + ratio.reference;
            if (ratio.aim <= 0)
                std::printf("%-58s %8.2f %6s %s%s\n", name.c_str(), value, "-", "(no aim)",
                            ratio.real_time ? " (real time)" : "");
            else
                std::printf("%-58s %8.2f %6.2f %s%s\n", name.c_str(), value, ratio.aim,
                            value <= ratio.aim ? "met" : "NOT MET",
                            ratio.real_time ? " (real time)" : "");
        }
    }

private:
    std::map<std::string, double> m_cpu;
    std::map<std::string, double> m_real;
};

inline int Main(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    std::vector<char*> args;
    bool brief = false;
    for (int i = 0; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--short") == 0)
            brief = true;
        else
            args.push_back(argv[i]);
    }
    static char short_time[] = "--benchmark_min_time=0.02";
    if (brief)
        args.insert(args.begin() + 1, short_time);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    recorder.Print(ratios);
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchRatio
