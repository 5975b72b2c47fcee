#!/usr/bin/env bash
# Installs what is missing, builds the standalone application and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build=$(bash "$root/scripts/configure.sh" | tail -n 1)
cmake --build "$build" --target TrueformEQ_Standalone
exec "$build/TrueformEQ_artefacts/RelWithDebInfo/Standalone/Velmora Trueform EQ" "$@"
