#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests and terminal tests) on two
# builds: the normal one in build/ and one with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ (unoptimised, which builds in a fraction of the time), where any finding
# ends the program and fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSPW_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"

status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" || status=1
ASAN_OPTIONS=halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)" || status=1
exit "$status"
