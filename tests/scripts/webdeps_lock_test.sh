#!/usr/bin/env bash
# Two builds of the page at once share one cache of web libraries: the first fills it, the
# second waits for it and uses what it made, and neither fails. The real filling (about six
# minutes) is replaced by a stub that takes a second.
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"
# shellcheck source=../../scripts/lib/webdeps.sh
source "$root/scripts/lib/webdeps.sh"
onematch_fill_web_deps() {
    echo "fill" >>"$work/fills"
    mkdir -p "$1.partial"
    sleep 1
    rm -rf "$1" && mv "$1.partial" "$1" && touch "$1/.complete"
}
onematch_build_web_deps >"$work/first.log" 2>&1 &
first=$!
sleep 0.2
onematch_build_web_deps >"$work/second.log" 2>&1 &
second=$!
status=0
wait "$first" || { echo "the first build failed: $(cat "$work/first.log")"; status=1; }
wait "$second" || { echo "the second build failed: $(cat "$work/second.log")"; status=1; }
fills="$(wc -l <"$work/fills")"
if [ "$fills" -ne 1 ]; then
    echo "the cache was filled $fills times at once, not once"
    status=1
fi
if ! grep -q "waiting for it" "$work/second.log"; then
    echo "the second build did not say that it waits: $(cat "$work/second.log")"
    status=1
fi
[ -f "$(onematch_web_deps_dir)/.complete" ] || { echo "the cache is not complete"; status=1; }
exit "$status"
