#!/usr/bin/env bash
# Configures the build folder once (later builds re-run CMake only when it is needed).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TRUEFORM_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
echo "$build"
