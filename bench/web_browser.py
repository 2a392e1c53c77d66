"""The web edition in headless Chromium, as bench/run reports it (the
measuring is bench/web_browser.js, driven through puppeteer-core from the
browser tests' npm packages):
  - the first frame of the game's page beside a blank page with one canvas of
    the same size, loaded alternately in the same run (medians);
  - Bamso standing in scene 1: animation frames requested, timer callbacks
    run beyond the game's own mouse clock, rectangles repainted;
  - a walk: the area of each repainted rectangle beside the hero's old and
    new place together."""

import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TESTS_WEB = os.path.join(ROOT, "tests", "web")
SCRIPT = os.path.join(ROOT, "bench", "web_browser.js")
# The game's own clock in scene 1 while Bamso stands: the mouse's, 100 ms.
MOUSE_TICK_MS = 100
# How far a walking step moves Bamso.
STEP_PX = 15


def measure(web_dir, quick):
    if not os.path.isdir(os.path.join(TESTS_WEB, "node_modules", "puppeteer-core")):
        subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--loglevel=error"], cwd=TESTS_WEB, check=True)
    cmd = ["node", SCRIPT, web_dir] + (["--quick"] if quick else [])
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=900)
    if r.returncode != 0:
        return None, r.stderr[-2000:]
    out = {}
    for line in r.stdout.splitlines():
        parts = line.split()
        if len(parts) == 2:
            out[parts[0]] = float(parts[1])
    return out, ""


def rows(table, web_dir, quick=False):
    table.section("Web edition in headless Chromium, page 800 x 600, DPR 1")
    if not os.path.isfile(os.path.join(web_dir, "bamso.wasm")):
        table.row("web edition in Chromium", "build/web not built", "", False)
        return
    m, why = measure(web_dir, quick)
    if m is None:
        table.row("web edition in Chromium", "the run failed: " + why.strip().splitlines()[-1], "", False)
        return
    game, blank = m["first_frame_game_ms"], m["first_frame_blank_ms"]
    table.row("first frame, median of %d: game page vs blank page with one %s canvas" %
              (m["first_frame_runs"], "794 x 556"),
              "%.1f ms vs %.1f ms = %.2f x" % (game, blank, game / blank), "<= 3 x", game / blank <= 3)
    seconds = m["idle_seconds"]
    own = round(seconds * 1000 / MOUSE_TICK_MS)
    table.row("idle in scene 1, %.0f s: animation frames requested" % seconds, "%d" % m["idle_frames"], "0",
              m["idle_frames"] == 0)
    table.row("idle in scene 1: timer callbacks run vs the mouse clock's ticks",
              "%d vs %d" % (m["idle_timers"], own), "no more than the game's own",
              m["idle_timers"] <= own + 1)
    table.row("idle in scene 1: rectangles repainted", "%d" % m["idle_repaints"], "0", m["idle_repaints"] == 0)
    # A step moves him 15 pixels: his old and new place together; an
    # animation frame between steps repaints his place alone.
    rects, steps = m["walk_repaints"], m["walk_steps"]
    per_rect = m["walk_area"] / rects if rects else 0
    both = (m["hero_width"] + STEP_PX) * m["hero_height"]
    table.row("walking: area per repainted rect vs the hero's old and new place",
              "%.0f px vs %.0f px (%d rects for %d steps and the frames between, %.2f %% of the window each)" %
              (per_rect, both, rects, steps, 100 * per_rect / m["client_area"]),
              "<= old and new place", 0 < per_rect <= both)
