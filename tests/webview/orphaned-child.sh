#!/usr/bin/env bash
# A web view's child process ends when the application that started it dies without closing it
# (a crash, a kill): it must not stay behind spinning on a core.
#   orphaned-child.sh <trueform_manual_webview>
set -euo pipefail
app="$1"
out=$(mktemp)
trap 'rm -f "$out"; [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null || true' EXIT

"$app" --hold-ms 600000 > "$out" 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
    grep -q "^READY 1" "$out" && break
    kill -0 "$pid" 2>/dev/null || { cat "$out"; echo "the application ended before showing its page"; exit 1; }
    sleep 0.1
done
grep -q "^READY 1" "$out" || { cat "$out"; echo "the page never showed"; exit 1; }

children=$(pgrep -P "$pid" -f -- "--juce-gtkwebkitfork-child" || true)
[ -n "$children" ] || { echo "no web view child process found"; exit 1; }

kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=

for _ in $(seq 1 300); do
    alive=""
    for child in $children; do
        kill -0 "$child" 2>/dev/null && alive="$alive $child"
    done
    [ -z "$alive" ] && { echo "the web view child ended with its application"; exit 0; }
    sleep 0.1
done
echo "web view child still running after its application was killed:$alive"
for child in $alive; do kill -9 "$child" 2>/dev/null || true; done
exit 1
