#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests and terminal tests).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
