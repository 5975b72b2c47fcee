#!/usr/bin/env bash
# Starts the standalone application with a temporary home and data root, checks that it shows its
# window, asks it to close and checks that it exits cleanly.
set -u
app="$1"; runner="$2"; title="$3"

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" TRUEFORM_EQ_DATA_ROOT="$work/data"
mkdir -p "$HOME" "$TRUEFORM_EQ_DATA_ROOT"

if ! "$runner" "$title" 60 -- "$app" >"$work/run.log" 2>&1; then
    cat "$work/run.log"
    exit 1
fi
cat "$work/run.log"
echo "standalone started, showed its window and quit cleanly"
