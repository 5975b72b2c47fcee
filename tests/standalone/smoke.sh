#!/usr/bin/env bash
# Starts the standalone application with a temporary home and data root, three times:
#   1. shows its window at the editor's default size, is resized, moved and closed: leaves
#      plugin_state.bin, audio_device_state.xml and window_state.xml with the new position;
#   2. with a processor parameter and the input-mute choice changed in those files in between:
#      opens where it was left, at the size it was given, keeps both changes through its own save
#      at exit and saves where it was moved to;
#   3. with its processor state removed, is stopped with SIGTERM, as the system does at log-off:
#      still writes both files. (Not moved first: a move reaches the program as an X event, which
#      it may read after the signal, while a close request travels in order behind the move.)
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

# Every step waits for a condition (the window at its size, then where it was moved, then the files
# written), each for at most this many seconds: a sanitizer build on a busy machine is slow.
limit=120

# Runs the command until it succeeds or the limit has passed.
wait_for() {
    local end=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.2
    done
}

run() {
    if ! "$runner" "$title" "$limit" "$@" -- "$app" >"$work/run.log" 2>&1; then
        cat "$work/run.log"
        fail "run with $*"
    fi
    grep -E "window found|window resized|window moved|exit status" "$work/run.log"
}

saved_at() { grep -q "windowX=\"$1\"" "$state/window_state.xml" && grep -q "windowY=\"$2\"" "$state/window_state.xml"; }

run --expect-size 960 780 --resize 1100 820 --move 200 150
for f in plugin_state.bin audio_device_state.xml window_state.xml; do
    wait_for test -s "$state/$f" || fail "no $f after the first run"
done
wait_for saved_at 200 150 || fail "window position not saved: $(cat "$state/window_state.xml")"
grep -q 'shouldMuteInput="1"' "$state/audio_device_state.xml" || fail "input not muted by default"

"$state_tool" set "$state/plugin_state.bin" backgroundStyle 3 || fail "could not change the saved state"
sed -i 's/shouldMuteInput="1"/shouldMuteInput="0"/' "$state/audio_device_state.xml"

run --expect-at 200 150 --expect-size 1100 820 --move 300 220
[ "$("$state_tool" get "$state/plugin_state.bin" backgroundStyle)" = "3" ] || fail "the parameter change did not survive"
grep -q 'shouldMuteInput="0"' "$state/audio_device_state.xml" || fail "the mute choice did not survive"
wait_for saved_at 300 220 || fail "the new window position not saved: $(cat "$state/window_state.xml")"

rm "$state/plugin_state.bin"
touch -d '2001-01-01' "$state/window_state.xml"
touch "$work/before-third-run"
run --expect-at 300 220 --terminate
wait_for test -s "$state/plugin_state.bin" || fail "no plugin_state.bin saved when stopped by SIGTERM"
written_again() { [ "$state/window_state.xml" -nt "$work/before-third-run" ] && saved_at 300 220; }
wait_for written_again || fail "window_state.xml not saved when stopped by SIGTERM: $(cat "$state/window_state.xml")"

echo "standalone started, showed its window, kept its state across restarts and quit cleanly"
