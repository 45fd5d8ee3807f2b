// The script interpreter beside node's interpreter (node --jitless) on the
// same scripts: a recursive function, loop arithmetic, a string built in a
// loop, and property reads and writes in a loop; and strings of 20,000 and
// 200,000 appends beside the same appends to a std::string. The script
// editor's syntax check (run on the user-interface thread half a second after
// typing stops) of a short script that includes a file of 16 KB, 256 KB,
// 1 MB and 4 MB, beside the same script with nothing included: what a pause
// in typing costs with a large include. Without node its
// benchmarks are skipped and its ratios left out. Node runs as a child process (an argument
// vector, never a shell); it times its own repetitions and writes the time of
// one into a file, so that its start-up is not counted.

#include "BenchRatio.h"

#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSProcess.h"
#include "platform/os/MJOSTemp.h"
#include "script/MJScriptOptions.h"
#include "script/MJScriptSyntaxCheck.h"
#include "script/testing/MJScriptTestHost.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
const char* const kRecursive =
    "function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
    "var r = fib(18);\n";
const char* const kStringLoop = "var s = \"\";\n"
                                "for (var i = 0; i < 2000; i++) { s = s + \"ab\" + i; }\n";
const char* const kArithmeticLoop = "var t = 0;\n"
                                    "for (var i = 0; i < 20000; i++) { t = (t + i * 3) % 1000; }\n";
const char* const kPropertyLoop = "function P() { this.x = 1; this.y = 2; }\n"
                                  "var p = new P(); var t = 0;\n"
                                  "for (var i = 0; i < 10000; i++) { t = t + p.x * p.y; "
                                  "p.x = p.x + 1; }\n";

void RunInterpreter(benchmark::State& state, const char* script)
{
    MJScriptTesting::Host host;
    if (!host.Load(script).empty())
    {
        state.SkipWithError("the script does not parse");
        return;
    }
    for (auto _ : state)
    {
        host.NewSession();
        host.RunToEnd();
    }
    if (!host.GetSession().m_errors.empty())
        state.SkipWithError("the script failed");
}

// Node runs the script as the body of a function, some times over, and
// writes the nanoseconds of one run into the file named by its argument.
void RunNode(benchmark::State& state, const char* script, int repetitions)
{
    std::string folder;
    if (!MJOSTemp::CreateFolder(folder, "MJScriptBench"))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string output = folder + "/time.txt";
    std::ostringstream program;
    program << "const fs = require('fs');\nfunction work() {\n"
            << script << "}\nwork();\nconst t0 = process.hrtime.bigint();\n"
            << "for (let k = 0; k < " << repetitions << "; k++) work();\n"
            << "const t1 = process.hrtime.bigint();\n"
            << "fs.writeFileSync(process.argv[1], String(Number(t1 - t0) / " << repetitions
            << "));\n";
    for (auto _ : state)
    {
        int exitCode = 0;
        int error = MJOSProcess::Run({"node", "--jitless", "-e", program.str(), output}, exitCode);
        if (error != 0 || exitCode != 0)
        {
            state.SkipWithError("node did not run (tools/install-deps.sh installs it)");
            break;
        }
        std::ifstream in(output);
        double nanoseconds = 0;
        in >> nanoseconds;
        state.SetIterationTime(nanoseconds / 1e9);
    }
    MJOSFile::RemoveFolderRecursively(folder);
}
} // namespace

static void BM_ScriptRecursive(benchmark::State& state)
{
    RunInterpreter(state, kRecursive);
}
BENCHMARK(BM_ScriptRecursive)->Unit(benchmark::kMillisecond);

static void BM_NodeRecursive(benchmark::State& state)
{
    RunNode(state, kRecursive, 200);
}
BENCHMARK(BM_NodeRecursive)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

static void BM_ScriptArithmeticLoop(benchmark::State& state)
{
    RunInterpreter(state, kArithmeticLoop);
}
BENCHMARK(BM_ScriptArithmeticLoop)->Unit(benchmark::kMillisecond);

static void BM_NodeArithmeticLoop(benchmark::State& state)
{
    RunNode(state, kArithmeticLoop, 200);
}
BENCHMARK(BM_NodeArithmeticLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// n appends of one character to a string that starts empty.
std::string AppendScript(long appends)
{
    return "var s = \"\";\nfor (var i = 0; i < " + std::to_string(appends) +
           "; i++) { s += \"x\"; }\n";
}

static void BM_ScriptStringAppends(benchmark::State& state)
{
    RunInterpreter(state, AppendScript(state.range(0)).c_str());
}
BENCHMARK(BM_ScriptStringAppends)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

static void BM_StdStringAppends(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string s;
        for (long i = 0; i < state.range(0); ++i)
            s += "x";
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_StdStringAppends)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

static void BM_NodeStringAppends(benchmark::State& state)
{
    RunNode(state, AppendScript(state.range(0)).c_str(), 20);
}
BENCHMARK(BM_NodeStringAppends)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

static void BM_ScriptStringLoop(benchmark::State& state)
{
    RunInterpreter(state, kStringLoop);
}
BENCHMARK(BM_ScriptStringLoop)->Unit(benchmark::kMillisecond);

static void BM_NodeStringLoop(benchmark::State& state)
{
    RunNode(state, kStringLoop, 200);
}
BENCHMARK(BM_NodeStringLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

static void BM_ScriptPropertyLoop(benchmark::State& state)
{
    RunInterpreter(state, kPropertyLoop);
}
BENCHMARK(BM_ScriptPropertyLoop)->Unit(benchmark::kMillisecond);

static void BM_NodePropertyLoop(benchmark::State& state)
{
    RunNode(state, kPropertyLoop, 200);
}
BENCHMARK(BM_NodePropertyLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The editor's check of a short script that includes a file of about the
// kilobytes given, of small functions, in a folder of the include path (the
// mode publishing and the editor use); 0 includes nothing.
static void BM_ScriptSyntaxCheckInclude(benchmark::State& state)
{
    const long kilobytes = state.range(0);
    std::string folder;
    if (!MJOSTemp::CreateFolder(folder, "MJScriptBench"))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        std::ofstream out(folder + "/large.as");
        for (long i = 0; static_cast<long>(out.tellp()) < kilobytes * 1024; ++i)
            out << "function f" << i << "(a, b) {\n  var c = a * b + " << i
                << ";\n  if (c > 10) { trace(\"big\"); }\n  return c;\n}\n";
    }
    const std::string script = std::string(kilobytes > 0 ? "#include \"large.as\"\n" : "") +
                               "trace(\"one\");\ntrace(1 + 2);\nstop();\n";
    MJScriptOptions options;
    options.SetPreprocessorMode(MJScriptOptions::InsertIncludes);
    options.GetIncludePaths().push_back(MJString(folder.c_str()));
    MJString errors;
    for (auto _ : state)
    {
        const bool correct = MJScriptCheckSyntax(script.c_str(), options, errors);
        benchmark::DoNotOptimize(correct);
        if (!correct)
        {
            state.SkipWithError("the script does not check");
            break;
        }
    }
    MJOSFile::RemoveFolderRecursively(folder);
}
BENCHMARK(BM_ScriptSyntaxCheckInclude)
    ->Arg(0)
    ->Arg(16)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchRatio::Main(
        argc, argv,
        {
            {"BM_ScriptRecursive", "BM_NodeRecursive/iterations:3/manual_time", 10, true},
            {"BM_ScriptArithmeticLoop", "BM_NodeArithmeticLoop/iterations:3/manual_time", 10, true},
            {"BM_ScriptStringAppends/20000", "BM_NodeStringAppends/20000/iterations:3/manual_time",
             10, true},
            {"BM_ScriptStringAppends/200000",
             "BM_NodeStringAppends/200000/iterations:3/manual_time", 10, true},
            {"BM_ScriptStringLoop", "BM_NodeStringLoop/iterations:3/manual_time", 10, true},
            {"BM_ScriptPropertyLoop", "BM_NodePropertyLoop/iterations:3/manual_time", 10, true},
            // Only the interpreter's own work per append; no aim can be met by
            // an interpreter against a compiled loop, so the ratio is shown as
            // a measure (aim: linear, the same ratio at both sizes).
            {"BM_ScriptStringAppends/20000", "BM_StdStringAppends/20000", 1e9},
            {"BM_ScriptStringAppends/200000", "BM_StdStringAppends/200000", 1e9},
            // The pause's stall with an include beside the script alone:
            // figures, with no aim (the include's size is the user's).
            {"BM_ScriptSyntaxCheckInclude/1024", "BM_ScriptSyntaxCheckInclude/0", 0},
            {"BM_ScriptSyntaxCheckInclude/4096", "BM_ScriptSyntaxCheckInclude/0", 0},
        });
}
