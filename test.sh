#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

# ONDREL_TSAN=1: a ThreadSanitizer build in build/tsan of the libraries whose
# objects worker threads share (the controls: the preview builder's worker;
# the interpreter: sessions on several threads; the object plug-in: a font
# engine per thread; the effect preview builder's worker), and only their tests.
tsan_targets=(MJAPlatformAudioTests MJASndLib2Tests MJAControlsTests MJAScriptTests
  ZANBasicObjectsTests ZANEffectPreviewBuilderTests)
tsan_labels='^(MJAPlatformAudio|MJASndLib2|MJAControls|MJAScript|ZANBasicObjects|ZANEffectPreviewBuilder)$'

if [ "${ONDREL_TSAN:-0}" = 1 ]; then
  build=${ONDREL_TEST_BUILD_DIR:-build/tsan}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DONDREL_SANITIZE_THREAD=ON -DONDREL_WERROR=ON -DONDREL_TESTS=ON -DONDREL_BENCHMARKS=OFF
  cmake --build "$build" --target "${tsan_targets[@]}"
else
  build=${ONDREL_TEST_BUILD_DIR:-build/test}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DONDREL_SANITIZE=ON -DONDREL_WERROR=ON -DONDREL_TESTS=ON -DONDREL_BENCHMARKS=ON
  cmake --build "$build"
fi

# Tests never touch the real user's settings, logs or temporary files.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tmp" "$scratch/config" "$scratch/state" "$scratch/data" "$scratch/home"
export TMPDIR="$scratch/tmp" XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state"
export XDG_DATA_HOME="$scratch/data" HOME="$scratch/home"
unset TEMP
export QT_QPA_PLATFORM=offscreen
# The sanitizers' own record of dynamically allocated thread-local storage
# can come out wrong once plug-ins with thread-local data are loaded (a
# range starting near address 0), and the leak check then crashes scanning
# it: that record is not kept. Roots the check does not scan can only add
# reports, never hide a leak. The sanitized programs carry the same options
# built in (tools/testing/OndrelSanitizerOptions.cpp), so ctest alone runs as
# this does; what is exported here, or set before, wins over them.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if [ "${ONDREL_TSAN:-0}" = 1 ]; then
  export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
  # The readers' fuzz targets and the checks on a display (label xvfb) carry
  # their library's label too, but this build makes only the test programs.
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --no-tests=error -L "$tsan_labels" -LE '^(fuzz|xvfb)$'
else
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --no-tests=error
fi
