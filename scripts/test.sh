#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: once in a
# normal build (build/) and once under AddressSanitizer + UBSan with the engine's
# validation on (build-asan/); a warning in the project's own code fails either. Window
# tests run under Xvfb when no display is there. Then runs the tests of the step's
# two-thread pass and its known results under ThreadSanitizer, in a build for this
# processor (build-tsan/), and again in a build without the helper thread
# (build-onethread/). Then builds the library and its tests with clang, warnings as
# errors, under AddressSanitizer + UBSan, with the file readers' libFuzzer harnesses,
# and runs that whole suite (build-clang/); then fuzzes each reader for a minute from
# its seeds (tests/fuzz/seeds/) into a scratch corpus in build-clang/fuzz/, and runs
# every saved reproducer through its harness again; the API fuzzer, which runs random
# programs of calls, gets its minute too. Last, checks that an installed copy
# of the library can be used with find_package(pliant) from a C++17 project, every
# installed header compiling on its own, the window backend's programs included, and
# that a copy installed without the window backend serves the core alone.
#
# A failing stage does not stop the run: every stage runs, the end names those that
# failed, and the script then exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=${PLIANT_JOBS:-2}
# The window tests' server. Without -noreset Xvfb resets whenever its last client leaves,
# and drops any connection made meanwhile: with tests opening windows side by side, a
# program starting as another ends then fails to open its display, more often the
# busier the machine.
xvfb_server_args="-screen 0 1280x1024x24 -noreset"

run_suite() {  # build-dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  if [ -n "${DISPLAY:-}" ]; then
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  else
    xvfb-run -a -s "$xvfb_server_args" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  fi
}

failed_stages=()
# Runs one stage in a subshell that stops at its first failing command; a failure is
# noted and the next stage runs.
stage() {  # name, command...
  local name=$1; shift
  echo "=== stage: $name"
  local start=$SECONDS rc=0
  set +e
  ( set -e; "$@" )
  rc=$?
  set -e
  echo "=== stage $name: $([ "$rc" -eq 0 ] && echo passed || echo "FAILED (exit $rc)") in $((SECONDS - start)) s"
  if [ "$rc" -ne 0 ]; then failed_stages+=("$name"); fi
}

release_stage() {
  run_suite build -DCMAKE_BUILD_TYPE=Release -DPLIANT_WARNINGS_AS_ERRORS=ON
  # The API reference from the public headers: a public declaration without a comment fails.
  cmake --build build --target docs
}

# The whole suite again under the sanitizers, with validation on: assertions, and every
# table checked after each step.
sanitizer_stage() {
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DPLIANT_SANITIZE=ON -DPLIANT_BUILD_BENCH=OFF \
    -DPLIANT_VALIDATE=ON -DPLIANT_WARNINGS_AS_ERRORS=ON
}

# The step's second thread under ThreadSanitizer: the core tests that run it. Built for
# this processor, which lets the compiler fuse multiplies and adds where it may: the
# scenes must still end in their known positions.
thread_sanitizer_stage() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIANT_SANITIZE_THREAD=ON \
    -DCMAKE_CXX_FLAGS=-march=native \
    -DPLIANT_BUILD_BENCH=OFF -DPLIANT_BUILD_DEMO=OFF -DPLIANT_BUILD_GL=OFF -DPLIANT_BUILD_TOOLS=OFF
  cmake --build build-tsan -j "$jobs" --target test_core
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan \
    -R 'SplitPassTest|AllocationTest|SoftBoxScenesEndInKnownPositions|CallerCodeInTheStepKeepsTheResults|TheFastAndTheReferenceStep|TheHelperThreadWorks' \
    --no-tests=error --output-on-failure -j "$jobs"
}

# Without the helper thread the step runs on one thread alone: the two-thread pass's
# tests and the known results must still hold.
one_thread_stage() {
  cmake -S . -B build-onethread -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLIANT_HELPER_THREAD=OFF \
    -DPLIANT_WARNINGS_AS_ERRORS=ON \
    -DPLIANT_BUILD_BENCH=OFF -DPLIANT_BUILD_DEMO=OFF -DPLIANT_BUILD_GL=OFF -DPLIANT_BUILD_TOOLS=OFF
  cmake --build build-onethread -j "$jobs" --target test_core
  ctest --test-dir build-onethread \
    -R 'SplitPassTest|SoftBoxScenesEndInKnownPositions|CallerCodeInTheStepKeepsTheResults|TheFastAndTheReferenceStep|TheHelperThreadWorks' \
    --no-tests=error --output-on-failure -j "$jobs"
}

# The other compiler: clang must build the library and its tests without a warning,
# and the scenes must end in the same known positions as with GCC. The build is under
# AddressSanitizer + UBSan and carries the fuzzers of the file readers and of the API, whose seeds and
# saved reproducers run as tests of the suite. Without the window backend no test needs
# a display.
clang_stage() {
  cmake -S . -B build-clang -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Release -DPLIANT_WARNINGS_AS_ERRORS=ON -DPLIANT_SANITIZE=ON -DPLIANT_BUILD_FUZZERS=ON \
    -DPLIANT_BUILD_BENCH=OFF -DPLIANT_BUILD_DEMO=OFF -DPLIANT_BUILD_TOOLS=OFF -DPLIANT_BUILD_GL=OFF
  cmake --build build-clang -j "$jobs"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-clang --output-on-failure -j "$jobs"
}

# Each reader fuzzed for a minute, one at a time. New inputs go to a scratch corpus in
# the build folder; a crash, a broken property, a unit slower than the timeout or more
# memory than the limit stops the run with the input saved beside it. Pictures may
# decode to a quarter of a gigabyte each, hence the memory limit.
fuzz_stage() {
  for reader in body zone png; do
    mkdir -p "build-clang/fuzz/corpus-$reader"
    UBSAN_OPTIONS=print_stacktrace=1 "build-clang/tests/fuzz/fuzz_${reader}_reader" \
      -max_total_time=60 -max_len=16384 -timeout=30 -rss_limit_mb=3072 -print_final_stats=1 \
      -dict="tests/fuzz/dicts/$reader.dict" -artifact_prefix="build-clang/fuzz/$reader-" \
      "build-clang/fuzz/corpus-$reader" "tests/fuzz/seeds/$reader"
  done
  # The API fuzzer: random programs of calls, hooks and zone responses, checked after
  # every call. Its inputs are programs, not files, so it has no dictionary.
  mkdir -p build-clang/fuzz/corpus-api
  UBSAN_OPTIONS=print_stacktrace=1 build-clang/tests/fuzz/fuzz_api \
    -max_total_time=60 -max_len=4096 -timeout=30 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix=build-clang/fuzz/api- build-clang/fuzz/corpus-api tests/fuzz/seeds/api
  # Every reproducer (tests/fuzz/crashes/, tests/bodies/data/fuzz-findings/) and the seeds.
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-clang -R '^Fuzz(Reproducer|Seeds)\.' --no-tests=error \
    --output-on-failure -j "$jobs"
}

# The library as another project sees it after `cmake --install`: the project asks for
# C++17 only and compiles each installed header alone. With the window backend it also
# builds the viewer example and a windowed check from the installed package and runs
# them (under Xvfb when there is no display): each saves a screenshot that is read back
# and inspected. The one-thread build has no window backend: its install must serve a
# project that uses the core alone.
installed_package_stage() {
  prefix=$(mktemp -d)
  trap 'rm -rf "$prefix"' EXIT
  cmake --install build --prefix "$prefix/install" >/dev/null
  cmake -S tests/consumer -B "$prefix/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix/install" >/dev/null
  cmake --build "$prefix/consumer" -j "$jobs"
  "$prefix/consumer/consumer"
  if [ -n "${DISPLAY:-}" ]; then
    ctest --test-dir "$prefix/consumer" --output-on-failure
  else
    xvfb-run -a -s "$xvfb_server_args" ctest --test-dir "$prefix/consumer" --output-on-failure
  fi
  cmake --install build-onethread --prefix "$prefix/core-only" >/dev/null
  cmake -S tests/consumer -B "$prefix/consumer-core" -G Ninja -DCMAKE_PREFIX_PATH="$prefix/core-only" \
    -DCONSUMER_WINDOW=OFF >/dev/null
  cmake --build "$prefix/consumer-core" -j "$jobs"
  "$prefix/consumer-core/consumer"
}

stage release release_stage
stage sanitizers sanitizer_stage
stage thread-sanitizer thread_sanitizer_stage
stage one-thread one_thread_stage
stage clang clang_stage
stage fuzzing fuzz_stage
stage installed-package installed_package_stage

if [ "${#failed_stages[@]}" -ne 0 ]; then
  echo "Failed stages: ${failed_stages[*]} (total ${SECONDS} s)."
  exit 1
fi
echo "All tests passed (total ${SECONDS} s)."
