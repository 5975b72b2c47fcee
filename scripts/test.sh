#!/usr/bin/env bash
# Installs what is missing, builds everything (product, tests, benchmarks) and runs every test.
# Tests run under a virtual X display, so no desktop is needed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build=$(bash "$root/scripts/configure.sh" | tail -n 1)
cmake --build "$build"
jobs=$(nproc)
xvfb-run -a -s "-screen 0 1600x1000x24" \
    ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs" "$@"
