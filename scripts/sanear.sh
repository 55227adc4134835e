#!/usr/bin/env bash
# Builds the engine, translator, exchange, batch and import tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanear/ (apart from build/) and runs them through CTest. Any finding
# (bad memory access, leak, undefined behaviour), in a test binary or in a program a test starts, ends that
# program with an error, so its test and this script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
MODULOS=(engine jet exchange batch import)

# Warnings are not errors here: the normal build holds the code to that, and GCC's instrumentation can raise
# warnings of its own (uninitialised or overflowing values it cannot see through) on code that is sound.
cmake -S . -B build-sanear -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEV_SANITIZE=ON \
    -DZEV_BUILD_BENCH=OFF -DZEV_WERROR=OFF >/dev/null
alvos=()
for modulo in "${MODULOS[@]}"; do
    alvos+=(--target "test_$modulo")
done
cmake --build build-sanear -j"$(nproc)" "${alvos[@]}"

# Leaks are checked too: LeakSanitizer works on the CI machines (it cannot under a debugger or strace, which
# this run never uses). Nothing is suppressed.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The early-key tests write their encrypted files from a forked child after worker threads have run; this
# compiler's AddressSanitizer does not guard its allocator across fork(), so that child can hang on a lock a
# thread held at the fork (seen: a child stuck in the allocator under SQLCipher's malloc). It is the test's
# harness, not the code under test: those tests run in the normal suite only.
export GTEST_FILTER="-ChavesAntecipadas.*"
cd build-sanear
filtro="^($(IFS='|'; echo "${MODULOS[*]}"))\$"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -R "$filtro"
