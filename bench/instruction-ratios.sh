#!/usr/bin/env bash
# Prints the publishing benchmarks' ratios by instructions, which a busy
# machine does not move: each publish and the library's write of the same
# movie are run once under callgrind, counting only the instructions of the
# publish (ZANFile::PublishPreviewScene) or of the write, and the effects
# publish's instructions per frame are printed beside. Needs valgrind and an
# optimised build with the benchmarks (by default build/release, as run.sh
# makes it, configured with -DONDREL_BENCHMARKS=ON -DONDREL_TESTS=ON: the
# effects benchmark builds its movies with the tests' support), with the
# targets ZANPublishBench and EffectsPublishBench built.
#
#   bench/instruction-ratios.sh [build folder]
set -euo pipefail
build=${1:-build/release}
command -v valgrind >/dev/null || { echo "instruction-ratios: valgrind is not installed." >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Instructions of one run of the benchmark given, counted inside the function.
count() {
  local program=$1 filter=$2 function=$3 out="$scratch/callgrind.out"
  taskset -c 0,1 valgrind --tool=callgrind --toggle-collect="$function" --callgrind-out-file="$out" \
    "$build/bin/$program" --benchmark_filter="$filter" --benchmark_min_time=0 >/dev/null 2>&1
  callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ && !done { gsub(",", "", $1); print $1; done = 1 }'
}

row() { # name, subject, reference, aim ("-" for none)
  awk -v n="$1" -v s="$2" -v r="$3" -v a="$4" 'BEGIN {
    v = s / r; verdict = a == "-" ? "(no aim)" : (v <= a ? "met" : "NOT MET")
    printf "%-44s %10.1f M %10.1f M %6.2f %6s %s\n", n, s / 1e6, r / 1e6, v, a, verdict }'
}

printf "%-44s %12s %12s %6s %6s\n" "publish / library's write" "publish" "write" "ratio" "aim"
publish=$(count ZANPublishBench 'BM_PublishProject/' 'ZANFile::PublishPreviewScene*')
write=$(count ZANPublishBench 'BM_RawLibraryWrite/' '*WriteRawMovie*')
row "50 scenes x 50 held instances" "$publish" "$write" 1.5
for frames in 100 1000 10000; do
  aim=-
  [ "$frames" = 1000 ] && aim=2.5
  [ "$frames" = 10000 ] && aim=3.5
  publish=$(count EffectsPublishBench "BM_PublishEffects/$frames/" 'ZANFile::PublishPreviewScene*')
  write=$(count EffectsPublishBench "BM_LibraryWriteEffects/$frames/" '*WriteMovieFile*')
  chain=$(count EffectsPublishBench "BM_PublishSwarmChain/$frames/" 'ZANFile::PublishPreviewScene*')
  row "20 effected instances, $frames frames" "$publish" "$write" "$aim"
  awk -v f="$frames" -v p="$publish" -v c="$chain" 'BEGIN {
    printf "    per frame: effects %.0f, swarm chain %.0f instructions\n", p / f, c / f }'
done
