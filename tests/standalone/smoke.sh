#!/usr/bin/env bash
# Starts the standalone application with a temporary home and data root, three times:
#   1. shows its window at the editor's default size, is resized, moved and closed: leaves
#      plugin_state.bin, audio_device_state.xml and window_state.xml with the new position;
#   2. with a processor parameter and the input-mute choice changed in those files in between:
#      opens where it was left, at the size it was given, and keeps both changes through its own
#      save at exit;
#   3. is moved and then stopped with SIGTERM, as the system does at log-off: still saves.
set -u
app="$1"; runner="$2"; title="$3"; state_tool="$4"

# Always on an X display of its own: other tests running in parallel open windows with the same
# title on the shared display.
if [ -z "${TRUEFORM_SMOKE_DISPLAY:-}" ]; then
    export TRUEFORM_SMOKE_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" TRUEFORM_EQ_DATA_ROOT="$work/data"
mkdir -p "$HOME" "$TRUEFORM_EQ_DATA_ROOT"
state="$TRUEFORM_EQ_DATA_ROOT/Velmora/product/TRUEFORM_EQ/state"

fail() { echo "FAILED: $*"; exit 1; }

run() {
    if ! "$runner" "$title" 60 "$@" -- "$app" >"$work/run.log" 2>&1; then
        cat "$work/run.log"
        fail "run with $*"
    fi
    grep -E "window found|window resized|exit status" "$work/run.log"
}

run --expect-size 960 780 --resize 1100 820 --move 200 150
for f in plugin_state.bin audio_device_state.xml window_state.xml; do
    [ -s "$state/$f" ] || fail "no $f after the first run"
done
grep -q 'windowX="200"' "$state/window_state.xml" && grep -q 'windowY="150"' "$state/window_state.xml" \
    || fail "window position not saved: $(cat "$state/window_state.xml")"
grep -q 'shouldMuteInput="1"' "$state/audio_device_state.xml" || fail "input not muted by default"

"$state_tool" set "$state/plugin_state.bin" backgroundStyle 3 || fail "could not change the saved state"
sed -i 's/shouldMuteInput="1"/shouldMuteInput="0"/' "$state/audio_device_state.xml"

run --expect-at 200 150 --expect-size 1100 820
[ "$("$state_tool" get "$state/plugin_state.bin" backgroundStyle)" = "3" ] || fail "the parameter change did not survive"
grep -q 'shouldMuteInput="0"' "$state/audio_device_state.xml" || fail "the mute choice did not survive"

run --move 300 220 --terminate
grep -q 'windowX="300"' "$state/window_state.xml" || fail "nothing saved when stopped by SIGTERM"

echo "standalone started, showed its window, kept its state across restarts and quit cleanly"
