#!/usr/bin/env bash
# The store in a real window, which opens it right after its first frame: what it holds
# applies from the frames after it (the sound switches set off, the tutorial done), and a file
# that is not a store is reported once, on one line, and left as it was while the game plays
# on from memory.
# Usage: store_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

sqlite3 "$data/onematch.db" \
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
     INSERT INTO prefs VALUES ('SOUND', 2, 'OFF'), ('MUSIC', 2, 'OFF'), ('Tutorial', 2, 'TRUE');" ||
    fail "cannot prepare the data folder"
start_game --seed 1
# Nothing sounds before the first touch; the switches hold once the first frame is shown.
send frames 2
reply
send list
reply
sound="$(printf '%s\n' "${lines[@]}" | grep -m1 "^SoundManager"$'\t' || true)"
for clip in clickMain btnClick cardTake inGameBackground; do
    [[ $sound == *"clip=sounds/$clip.wav volume=0.00"* ]] ||
        fail "$clip is not silent with its switch set off: $sound"
done
[[ $sound == *"soundPlay=0 musicPlay=0"* ]] || fail "the switches read on: $sound"
manager="$(printf '%s\n' "${lines[@]}" | grep -m1 "^GameManager"$'\t' || true)"
[[ $manager == *"tutor=1"* ]] || fail "the finished tutorial was not read: $manager"
quit_game

# Not a store at all: one line, the file untouched, and the game runs on.
rm -f "$data/onematch.db"
for _ in $(seq 1 200); do
    printf 'not a store '
done >"$data/onematch.db"
cp "$data/onematch.db" "$work/before.db"
start_game --seed 1
send seconds 0.5
reply
expect_scene Title "a store that is not one"
quit_game
said="$(grep -c "cannot read $data/onematch.db (file is not a database); this run keeps its settings in memory and leaves the file untouched" "$work/stderr.log" || true)"
[ "$said" -eq 1 ] || fail "the unreadable store was reported $said times, expected once"
cmp -s "$data/onematch.db" "$work/before.db" || fail "the unreadable store was changed"

passed=1
echo "store_test: passed"
