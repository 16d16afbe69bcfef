#!/usr/bin/env python3
"""A monkey that plays the game through its automation channel (headless, in lockstep) for a
number of game-minutes per seed: random taps on the objects `list` shows, random points,
several fingers at once, the back key and waits. Run by scripts/soak, which says what fails it."""

import argparse
import os
import random
import re
import selectors
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

FPS = 60
SCREEN = (540, 960)
ANSWER_WAIT = 10.0  # seconds of wall time a command may take to answer
# The longest a game can last: a Classic HARD game of 57 cards at one take every 6 s, and its
# result. A scene the monkey has tried to leave for this long, and is still in, is stuck.
LONGEST_GAME_FRAMES = 6 * 60 * FPS
# After this long in one scene the monkey heads for the way out (back, close, menu).
RESTLESS_FRAMES = 4 * 60 * FPS
# Reports of the sanitizers, in the game's standard error.
SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|"
                       r"SUMMARY: (AddressSanitizer|UndefinedBehaviorSanitizer)")
WAY_OUT = re.compile(r"(Close|Back|Menu|Home|Exit|Resume)", re.IGNORECASE)
BUTTON = re.compile(r"(Btn|Button|Tab)\d*$")


class Fault(Exception):
    pass


class Game:
    """One run of the game binary, driven over its pipes."""

    def __init__(self, binary, data_dir, seed, err_path):
        self.err = open(err_path, "ab")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--automation", "--seed", str(seed), "--data-dir", data_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err)
        os.set_blocking(self.proc.stdout.fileno(), False)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.proc.stdout, selectors.EVENT_READ)
        self.pending = b""
        self.ended = False

    def command(self, line):
        """Sends one command; returns its answer lines, the last one "ok" or "error: ...",
        or None when the game ended (a back key that quit it)."""
        try:
            self.proc.stdin.write((line + "\n").encode())
            self.proc.stdin.flush()
        except BrokenPipeError:
            self.ended = True
            return None
        lines = []
        deadline = time.monotonic() + ANSWER_WAIT
        while True:
            while b"\n" in self.pending:
                raw, self.pending = self.pending.split(b"\n", 1)
                text = raw.decode("utf-8", "replace")
                lines.append(text)
                if text == "ok" or text.startswith("error: "):
                    return lines
            left = deadline - time.monotonic()
            if left <= 0:
                raise Fault(f"no answer to '{line}' in {ANSWER_WAIT:.0f} s")
            if not self.selector.select(left):
                continue
            chunk = self.proc.stdout.read()
            if chunk:
                self.pending += chunk
            elif self.proc.poll() is not None or chunk == b"":
                self.ended = True
                return None

    def rss_kb(self):
        try:
            with open(f"/proc/{self.proc.pid}/status") as f:
                for row in f:
                    if row.startswith("VmRSS:"):
                        return int(row.split()[1])
        except OSError:
            pass
        return 0

    def kill(self):
        """Ends a run that went wrong, at once."""
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.err.close()

    def finish(self):
        """Ends the run; its exit status."""
        if self.proc.poll() is None:
            try:
                self.proc.stdin.write(b"quit\n")
                self.proc.stdin.flush()
                self.proc.stdin.close()
            except BrokenPipeError:
                pass
        try:
            status = self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            status = self.proc.wait()
            raise Fault("the game did not end within 60 s of quit")
        self.err.close()
        return status


def objects(list_lines):
    """The objects of a `list` answer that show on the screen: (path, tag, rect)."""
    found = []
    for row in list_lines[:-1]:
        fields = row.split("\t")
        if len(fields) < 3 or not fields[2].startswith("rect=") or fields[2] == "rect=-":
            continue
        try:
            x, y, w, h = (int(v) for v in fields[2][5:].split(","))
        except ValueError:
            continue
        if w > 0 and h > 0 and x + w > 0 and y + h > 0 and x < SCREEN[0] and y < SCREEN[1]:
            found.append((fields[0], fields[1][4:], (x, y, w, h)))
    return found


def returning_player(path):
    """A store as a player who has done the tutorial leaves it: the menu then opens on its
    modes instead of the first run's guidance."""
    db = sqlite3.connect(path)
    db.executescript(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        "CREATE TABLE scores (board TEXT NOT NULL, player TEXT NOT NULL, "
        "score INTEGER NOT NULL, PRIMARY KEY (board, player));"
        "INSERT INTO prefs VALUES ('Tutorial', 2, 'TRUE');")
    db.commit()
    db.close()


def point(rng):
    return f"{rng.randrange(SCREEN[0])} {rng.randrange(SCREEN[1])}"


def play(game, rng, seed, frames, goal, wall_until, scenes, popups, samples, commands):
    """One run of the game, until the goal, the wall clock or the game's own end; the frames
    and commands so far."""
    scene, since = None, frames
    paused = False
    while frames < goal and time.monotonic() < wall_until:
        answer = game.command("scene")
        if answer is None:
            break
        now = answer[0] if len(answer) > 1 else "?"
        if now != scene:
            scene, since = now, frames
            scenes.add(now)
        stay = frames - since
        if stay > LONGEST_GAME_FRAMES + RESTLESS_FRAMES:
            raise Fault(f"seed {seed}: scene {scene} stuck for {stay // FPS} game-seconds")
        listed = game.command("list")
        if listed is None:
            break
        shown = objects(listed)
        popups.update(p for p, tag, _ in shown if tag == "Popup")
        if paused and rng.random() < 0.6:
            # Paused, a player mostly plays on: the back key resumes the game.
            line = "back"
            paused = False
        elif stay > RESTLESS_FRAMES and rng.random() < 0.5:
            # Heading for the way out, as a player who has had enough.
            exits = [p for p, _, _ in shown if WAY_OUT.search(p.rsplit("/", 1)[-1])]
            line = f"tap {rng.choice(exits)}" if exits and rng.random() < 0.7 else "back"
        else:
            # Buttons are what a player mostly touches; the back key on the title or the
            # menu ends the game, which the monkey does now and then only.
            buttons = [p for p, _, _ in shown if BUTTON.search(p.rsplit("/", 1)[-1])]
            back = 0.01 if scene in ("Title", "Menu") else 0.03
            roll = rng.random()
            if roll < 0.5 and shown:
                pool = buttons if buttons and rng.random() < 0.8 else [p for p, _, _ in shown]
                line = f"tap {rng.choice(pool)}"
            elif roll < 0.62:
                line = f"tapxy {point(rng)}"
            elif roll < 0.70:
                line = "touches " + " ".join(point(rng) for _ in range(rng.randint(2, 4)))
            elif roll < 0.70 + back:
                line = "back"
            elif roll < 0.86:
                line = f"frames {rng.randint(1, 120)}"
            else:
                line = f"seconds {rng.choice(['0.5', '1', '2.5', '4', '8'])}"
        answer = game.command(line)
        commands += 1
        if answer is None:
            break  # the back key quit the game: it starts again on the same data
        if line.startswith(("tap ", "tapxy", "touches")):
            frames += 2
        elif line == "back":
            frames += 1
        elif line.startswith("frames") and answer[-1] == "ok":
            frames += int(line.split()[1])
        elif line.startswith("seconds"):
            # While the game is paused game time stands still: frames go by instead.
            if answer[-1] != "ok":
                paused = answer[-1].startswith("error: game time stands still")
                game.command("frames 30")
                frames += 30
            else:
                frames += int(float(line.split()[1]) * FPS)
        if commands % 50 == 0:
            samples.append((frames, game.rss_kb()))
    return frames, commands


def soak(binary, seed, game_minutes, wall_until, work, log):
    rng = random.Random(seed)
    data_dir = os.path.join(work, f"data-{seed}")
    os.makedirs(data_dir, exist_ok=True)
    if seed % 2 == 0:
        returning_player(os.path.join(data_dir, "onematch.db"))
    err_path = os.path.join(work, f"stderr-{seed}.log")
    goal = game_minutes * 60 * FPS
    frames = 0
    runs = 0
    scenes = set()
    popups = set()
    samples = []  # (frames, rss_kb) of the current run
    commands = 0
    while frames < goal and time.monotonic() < wall_until:
        game = Game(binary, data_dir, seed + runs, err_path)
        runs += 1
        try:
            frames, commands = play(game, rng, seed, frames, goal, wall_until, scenes, popups,
                                    samples, commands)
        except Fault:
            game.kill()
            raise
        status = game.finish()
        with open(err_path, "rb") as f:
            report = SANITIZER.search(f.read().decode("utf-8", "replace"))
        if report:
            raise Fault(f"seed {seed}: a sanitizer report ({report.group(0)}); see {err_path}")
        if status != 0:
            raise Fault(f"seed {seed}: the game ended with status {status}; see {err_path}")
        grown = growth(samples)
        if grown:
            raise Fault(f"seed {seed}: memory keeps growing ({grown})")
        samples = []
    print(f"soak: seed {seed}: {frames / FPS / 60:.1f} game-minutes, {commands} commands, "
          f"{runs} run(s); scenes {', '.join(sorted(scenes))}; popups "
          f"{', '.join(sorted(p.rsplit('/', 1)[-1] for p in popups)) or 'none'}", file=log)
    return frames


def growth(samples):
    """Why the memory of one run keeps growing, or None: past the first third, every later
    sample above the one before it, and the last one more than 48 MB over the first."""
    if len(samples) < 6:
        return None
    later = [kb for _, kb in samples[len(samples) // 3:]]
    rising = all(b >= a for a, b in zip(later, later[1:]))
    if rising and later[-1] - later[0] > 48 * 1024:
        return f"{later[0] // 1024} MB to {later[-1] // 1024} MB over {len(later)} samples"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--game-minutes", type=float, default=2.0)
    parser.add_argument("--seeds", type=int, default=1)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--wall-seconds", type=float, default=60.0)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="onematch-soak-")
    wall_until = time.monotonic() + args.wall_seconds
    played = 0.0
    try:
        for seed in range(args.first_seed, args.first_seed + args.seeds):
            played += soak(args.binary, seed, args.game_minutes, wall_until, work, sys.stdout)
    except Fault as fault:
        print(f"soak: FAIL: {fault} (kept {work})", file=sys.stderr)
        return 1
    print(f"soak: {played / FPS / 60:.1f} game-minutes in all, no fault")
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
