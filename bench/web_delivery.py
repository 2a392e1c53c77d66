"""The web edition's delivery, as bench/run reports it (the measuring is
bench/web_delivery.js): cold loads through the project's own server
(tools/web/serve.py), beside a blank page with one canvas, medians of 11:
the first paint (the game's frame and progress bar), the first frame the
game draws ready for a click, the first frame on a slow connection, and the
wait from a click to its chime on a first visit beside a second one."""

import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TESTS_WEB = os.path.join(ROOT, "tests", "web")
SCRIPT = os.path.join(ROOT, "bench", "web_delivery.js")


def measure(web_dir, quick, serve=None):
    if not os.path.isdir(os.path.join(TESTS_WEB, "node_modules", "puppeteer-core")):
        subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--loglevel=error"], cwd=TESTS_WEB, check=True)
    cmd = ["node", SCRIPT, web_dir] + (["--quick"] if quick else []) + (["--serve", serve] if serve else [])
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=1800)
    if r.returncode != 0:
        return None, r.stderr[-2000:]
    out = {}
    for line in r.stdout.splitlines():
        parts = line.split()
        if len(parts) == 2:
            try:
                out[parts[0]] = float(parts[1])
            except ValueError:
                pass
    return out, ""


def rows(table, web_dir, quick=False):
    table.section("Web edition delivered: cold loads through tools/web/serve.py, page 800 x 600, DPR 1")
    if not os.path.isfile(os.path.join(web_dir, "bamso.wasm")):
        table.row("web edition delivered", "build/web not built", "", False)
        return
    m, why = measure(web_dir, quick)
    if m is None:
        table.row("web edition delivered", "the run failed: " + why.strip().splitlines()[-1], "", False)
        return
    runs = int(m["runs"])
    paint, blank_paint = m["paint_game_ms"], m["paint_blank_ms"]
    table.row("first paint (frame and progress bar), median of %d: page vs blank page with one canvas" % runs,
              "%.1f ms vs %.1f ms = %.2f x" % (paint, blank_paint, paint / blank_paint), "<= 1.2 x",
              paint / blank_paint <= 1.2)
    ready, blank_ready = m["ready_game_ms"], m["ready_blank_ms"]
    table.row("first frame the game draws, ready for a click: game vs blank page",
              "%.1f ms vs %.1f ms = %.2f x" % (ready, blank_ready, ready / blank_ready), "<= 3 x",
              ready / blank_ready <= 3)
    table.row("first frame at 1.6 Mbit/s, 150 ms, compressed", "%.0f ms" % m["slow_ready_ms"], "<= 3 s",
              m["slow_ready_ms"] <= 3000)
    cold, warm = m["chime_cold_ms"], m["chime_warm_ms"]
    table.row("click on Take to its chime at 1.6 Mbit/s: first visit vs second visit",
              "%.1f ms vs %.1f ms" % (cold, warm), "<= second + 50 ms", cold <= warm + 50)
