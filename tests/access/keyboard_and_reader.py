#!/usr/bin/python3
# The game played by keyboard alone and read through the accessibility tree,
# as a player with a screen reader meets it on a desktop.
#
# Starts its own X server (Xvfb), window manager (openbox) and accessibility
# bus (at-spi-bus-launcher, inside the D-Bus session this runs in), then the
# game with Qt's accessibility on. Keys go in through xdotool; what happened
# is read from the accessibility tree (pyatspi) and from the X server's own
# pixels.
#
# Two plays, each in a session of its own:
#   tour   the letter by keyboard and by the tree, the marker's walk, the
#          options, About and the Billboard;
#   level  level 1 from the start to the first honey jar by keyboard alone.
#
# usage: dbus-run-session -- keyboard_and_reader.py BUILD_DIR tour|level

import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402
from Xlib import X, display as xdisplay  # noqa: E402

LETTER = "To read out, click it right mouse button - menu appear"
LETTER_NEWS = "If you are hungry, look in the human`s house!"

build_dir = os.path.abspath(sys.argv[1])
mode = sys.argv[2] if len(sys.argv) > 2 else "tour"
game = os.path.join(build_dir, "bin", "bamso")
out = os.path.join(build_dir, "access", mode)
shutil.rmtree(out, ignore_errors=True)
os.makedirs(out)
tmp = tempfile.mkdtemp()
procs = []
results = []


def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    if "DISPLAY" in os.environ:
        subprocess.run(["import", "-window", "root", os.path.join(out, "failure.png")])
    for r in results:
        print("   " + r, file=sys.stderr)
    log = os.path.join(out, "bamso.log")
    if os.path.exists(log):
        print("---- the game's output:\n" + open(log).read()[-3000:], file=sys.stderr)
    print("Screenshots are in " + out, file=sys.stderr)
    raise SystemExit(1)


def ok(task, how):
    results.append(f"{task} | {how}")
    print(f"   ok  {task}: {how}")


def pump():
    ctx = GLib.MainContext.default()
    while ctx.iteration(False):
        pass


def wait_for(what, check, seconds=20):
    """Polls check() until it gives something true; the machine may be busy."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        try:
            got = check()
        except Exception:  # the tree changes under the reader
            got = None
        if got:
            return got
        time.sleep(0.1)
    fail(what + f" (not within {seconds} s)")


def wait_until(check, seconds):
    """Like wait_for, but tells whether it came instead of failing."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        try:
            if check():
                return True
        except Exception:
            pass
        time.sleep(0.1)
    return False


def start(args, log=None, **kw):
    p = subprocess.Popen(args, stdout=log or subprocess.DEVNULL, stderr=subprocess.STDOUT, **kw)
    procs.append(p)
    return p


def stop_all():
    for p in reversed(procs):
        if p.poll() is None:
            p.terminate()
    for p in reversed(procs):
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()
    shutil.rmtree(tmp, ignore_errors=True)


# ------------------------------------------------------------------ session
env = os.environ
env.update(HOME=tmp + "/home", XDG_RUNTIME_DIR=tmp + "/run", SDL_AUDIODRIVER="dummy",
           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", NO_AT_BRIDGE="0")
for v in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_SCALE_FACTOR"):
    env.pop(v, None)
os.makedirs(env["HOME"])
os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)

r, w = os.pipe()
start(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
      log=open(os.path.join(out, "xvfb.log"), "w"), pass_fds=(w,))
os.close(w)
# The display's number, written once the server is ready.
got = b""
while not got.endswith(b"\n"):
    chunk = os.read(r, 16)
    if not chunk:
        break
    got += chunk
number = got.decode().strip()
os.close(r)
if not number:
    fail("Xvfb did not start")
env["DISPLAY"] = ":" + number

start(["openbox", "--sm-disable"])
bus = "/usr/libexec/at-spi-bus-launcher"
start([bus, "--launch-immediately"] if os.path.exists(bus) else ["at-spi-bus-launcher", "--launch-immediately"])

x = xdisplay.Display(env["DISPLAY"])
root = x.screen().root


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "120", *keys], check=True)


def shot(name):
    subprocess.run(["import", "-window", "root", os.path.join(out, name + ".png")])


def pixels(rect):
    x0, y0, w, h = rect
    img = root.get_image(x0, y0, w, h, X.ZPixmap, 0xFFFFFFFF)
    data = img.data
    return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]


def changed_share(a, b):
    return sum(1 for p, q in zip(a, b) if max(abs(p[i] - q[i]) for i in range(3)) > 40) / max(1, len(a))


# ------------------------------------------------------------------ the tree
def app_node():
    desk = pyatspi.Registry.getDesktop(0)
    for i in range(desk.childCount):
        a = desk.getChildAtIndex(i)
        if a is not None and a.name == "Zovazo Bamso":
            return a
    return None


def nodes(top, skip_menus=True):
    found, todo = [], [top]
    while todo:
        n = todo.pop(0)
        if n is None:
            continue
        found.append(n)
        if skip_menus and n.getRole() == pyatspi.ROLE_MENU_BAR:
            continue
        todo.extend(n.getChildAtIndex(i) for i in range(n.childCount))
    return found


def states(n):
    return n.getState()


def find(role, name=None, within=None, skip_menus=True):
    for n in nodes(within or app_node(), skip_menus):
        if n.getRoleName() == role and (name is None or n.name == name):
            return n
    return None


def frame(title):
    a = app_node()
    for i in range(a.childCount):
        c = a.getChildAtIndex(i)
        if c is not None and c.name == title:
            return c
    return None


def extents(n):
    e = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def focused(within=None):
    for n in nodes(within or app_node(), skip_menus=False):
        if states(n).contains(pyatspi.STATE_FOCUSED) and n.getRole() != pyatspi.ROLE_FILLER:
            return n
    return None


events = []


def heard(event):
    try:
        events.append((event.type, event.source.getRoleName(), event.source.name, str(event.any_data)))
    except Exception:  # gone before it could be asked
        pass


def heard_focus(role, name):
    return any(t == "focus:" and r == role and n == name for t, r, n, _ in events)


def tour(win):
    # ---------------------------------------------------------- at the start
    letter = wait_for("the letter named in the tree", lambda: find("push button", LETTER))
    score = wait_for("the score read as 'Score 0'", lambda: find("label", "Score 0"))
    trophies = find("list", "Trophies")
    if trophies is None or trophies.childCount != 0:
        fail("the trophies are not an empty list at the start")
    ok("scene objects/reader", f"the letter is a push button named '{LETTER}' at {extents(letter)}; "
       "'Score 0' is a label; the trophies an empty list")

    # ---------------------------------------------- Tab to the letter: mark
    letter_box = extents(letter)
    lx, ly, lw, lh = letter_box
    ring = (lx - 4, ly - 4, lw + 8, lh + 8)
    before = pixels(ring)
    key("Tab")
    wait_for("Tab to put the focus on the letter",
             lambda: states(find("push button", LETTER)).contains(pyatspi.STATE_FOCUSED))
    after = wait_for("a focus mark around the letter",
                     lambda: (lambda p: p if changed_share(before, p) > 0.08 else None)(pixels(ring)))
    shot("01-letter-focused")
    ok("scene objects/keyboard", f"Tab focuses the letter; {changed_share(before, after):.0%} of the ring "
       f"{ring} around it changed on screen (the focus mark)")

    # ---------------------------------- Shift+F10: its menu, Take selected
    events.clear()
    key("shift+F10")
    # A popup menu is no child of the application in Qt's tree: a screen
    # reader learns of it, and of its selected command, by the focus.
    wait_for("the letter's menu open with 'Take' selected", lambda: heard_focus("menu item", "Take"))
    shot("02-letter-menu")
    ok("scene objects/keyboard", "Shift+F10 opens the letter's menu with 'Take' selected")
    key("Return")
    wait_for("the news line read through the tree", lambda: find("label", LETTER_NEWS))
    wait_for("'Score 1' in the tree", lambda: find("label", "Score 1"))
    wait_for("a text-changed event for the news",
             lambda: any(t.startswith("object:text-changed") and LETTER_NEWS in d for t, _, _, d in events))
    trophies = wait_for("the letter among the trophies",
                        lambda: (lambda t: t if t and t.childCount == 1 else None)(find("list", "Trophies")))
    if find("push button", LETTER) is not None:
        fail("the taken letter is still in the scene's tree")
    ok("news/score/trophies/reader", f"after Take: the news '{LETTER_NEWS}', 'Score 1', the trophies "
       f"list holds '{trophies.getChildAtIndex(0).name}'; events heard: {sorted(set(t for t, *_ in events if t.startswith('object:text')))}")

    # ---------------------------------------- the marker: walk to the edge
    upper = (0, 60, 1024, 200)
    scene_before = pixels(upper)
    key("End", "Return")
    wait_for("Bamso walked into the next scene (End, Enter)",
             lambda: changed_share(scene_before, pixels(upper)) > 0.3, 40)
    shot("03-next-scene")
    ok("scene/keyboard", "End and Enter walk Bamso across the edge: the upper strip changed on screen")

    # ---------------------------------------------------------- options
    def option(name):
        for n in nodes(app_node(), skip_menus=False):
            if n.name == name and n.getRoleName() in ("check box", "radio button"):
                return n
        return None

    radios = [n.name for n in nodes(app_node(), skip_menus=False) if n.getRoleName() == "radio button"]
    if not states(option("Hints")).contains(pyatspi.STATE_CHECKED):
        fail("the Hints option is not a checked check box at the start")
    events.clear()
    xdo("windowactivate", "--sync", win)
    key("alt+f", "Right", "Up")
    wait_for("the Option menu's last command, Hints, focused", lambda: heard_focus("check box", "Hints"))
    key("Return")
    wait_for("a state event for the Hints mark",
             lambda: any(t == "object:state-changed:checked" and n == "Hints" for t, _, n, _ in events))
    wait_for("Hints unchecked", lambda: not states(option("Hints")).contains(pyatspi.STATE_CHECKED))
    key("alt+f", "Right", "Up", "Return")
    wait_for("Hints checked again", lambda: states(option("Hints")).contains(pyatspi.STATE_CHECKED))
    ok("menus/keyboard+reader", f"options: 'Hints' a check box, reached by keys, its change sends "
       f"state-changed:checked; radio buttons {radios}")

    # ---------------------------------------------------------- About
    def open_about():
        xdo("windowactivate", "--sync", win)
        key("alt+h")
        time.sleep(0.3)
        key("a")
        return wait_for("About opened", lambda: frame("About") and states(frame("About")).contains(
            pyatspi.STATE_SHOWING) and frame("About"))

    about = open_about()
    if about.getRoleName() != "dialog":
        fail(f"About is a '{about.getRoleName()}', not a dialog")
    wait_for("About opens with the focus on OK", lambda: (focused(about) or about).name == "OK")
    texts = [n.name for n in nodes(about) if n.getRoleName() in ("label", "link")]
    if not any(t.startswith("Version:") for t in texts):
        fail(f"About's version is not readable: {texts}")
    key("Tab", "Tab")
    wait_for("Tab reaches About's help button", lambda: (focused(about) or about).name == "Help")
    key("Escape")
    wait_for("Escape closes About", lambda: not xdo("search", "--onlyvisible", "--name", "^About$"))
    ok("About/keyboard+reader", f"a dialog; opens on OK; Tab reaches 'Help'; Escape closes it; texts {texts[:4]}…")
    # Opened again (after the Billboard took the focus once): on OK again.
    about = open_about()
    key("Tab")
    wait_for("Tab moves to Billboard", lambda: (focused(about) or about).name == "Billboard")
    key("Escape")
    wait_for("Escape closes About again", lambda: not xdo("search", "--onlyvisible", "--name", "^About$"))
    about = open_about()
    wait_for("About opens again with the focus on OK", lambda: (focused(about) or about).name == "OK")
    key("Escape")
    wait_for("About closed", lambda: not xdo("search", "--onlyvisible", "--name", "^About$"))
    ok("About/keyboard", "reopened after the focus was left on 'Billboard', it opens on OK again")

    # ---------------------------------------------------------- Billboard
    xdo("windowactivate", "--sync", win)
    key("alt+h")
    time.sleep(0.3)
    key("Up", "Return")
    bill = wait_for("the Billboard opened", lambda: frame("Billboard"))
    if bill.getRoleName() != "dialog":
        fail(f"the Billboard is a '{bill.getRoleName()}', not a dialog")
    wait_for("the Billboard opens with the focus on OK", lambda: (focused(bill) or bill).name == "OK")
    memo = find("text", "Billboard", within=bill)
    if memo is None:
        fail("the Billboard's text has no name")
    text_before = memo.queryText().getText(0, -1)
    path = []
    for _ in range(6):
        key("Tab")
        time.sleep(0.3)
        f = focused(bill)
        path.append(f.name if f else "?")
    text_after = find("text", "Billboard", within=bill).queryText().getText(0, -1)
    if text_after != text_before:
        fail(f"Tab changed the memo's text: {text_after[:40]!r}")
    if "Billboard" not in path or path.count("OK") < 1:
        fail(f"Tab does not go round the Billboard's controls: {path}")
    key("Escape")
    wait_for("Escape closes the Billboard", lambda: not xdo("search", "--onlyvisible", "--name", "^Billboard$"))
    ok("Billboard/keyboard+reader", f"a dialog; opens on OK; Tab goes round {path} leaving the memo's text "
       "as it was; Escape closes it")


# Level 1 as the headless win scenario plays it, one row a step: which way
# Bamso walks (End: right, Home: left) until the object shows in the tree,
# the object, the command chosen from its menu, and the news then read.
DARK = "It is dark here, I can`t see anythink!"
LEVEL = [
    ("the letter in the park", None, LETTER, "Take", LETTER_NEWS),
    ("the house's door, locked", "End", "Window", "Open", "It is closed, I must look for the key!"),
    ("back in the park the key lies waiting", "Home", "Key", "Take",
     "With this key, it is ease to get to the human`s house"),
    ("the door, unlocked", "End", "Window", "Open", "A horrible place!"),
    ("the corridor, quickly, before the mouse comes", "Home", "good advice", "Use", "Mice love cheese !"),
    ("the cheese in the kitchen", "End", "cheese", "Use", "It`s too high, I can`t reach!"),
    ("out through the keyhole", "Home", "closed", "Open", None),
    ("the ladder outside", None, "Ladder", "Take", "Here it is"),
    ("the cheese again, from the farm", "End", "cheese", "Use", "The mouse should be glad!"),
    ("in again", "Home", "Window", "Open", "A horrible place!"),
    ("through the corridor into the dark chamber", "Home", None, None, DARK),
    ("out again through the keyhole", "End", "closed", "Open", None),
    ("the candle in the town", "End", "Candle", "Take", "Who left it?"),
    ("in once more", "Home", "Window", "Open", "A horrible place!"),
    ("with the candle the chamber shows the honey", "Home", "Honey", "Use", "I`ve got one, but I am still hungry"),
]


def news():
    panel = find("panel")
    if panel is None:
        return ""
    labels = [n.name for n in nodes(panel) if n.getRoleName() == "label" and not n.name.startswith("Score ")]
    return labels[0] if labels else ""


def help_window(win):
    """F1 over the game window: the help opens with the keyboard in it."""
    xdo("windowactivate", "--sync", win)
    key("F1")

    def opened():
        a = app_node()
        for i in range(a.childCount):
            c = a.getChildAtIndex(i)
            if c is not None and c.name not in ("Zovazo Bamso", "About", "Billboard") and \
                    states(c).contains(pyatspi.STATE_SHOWING) and focused(c) is not None:
                return c
        return None

    helpwin = wait_for("the help window with the keyboard in it", opened, 60)
    where = focused(helpwin)
    named = [n.name for n in nodes(helpwin) if n.name][:6]
    ok("help/keyboard+reader", f"F1 opens '{helpwin.name}' ({helpwin.getRoleName()}), the focus on a "
       f"{where.getRoleName()} '{where.name}'; named: {named}")
    key("alt+F4")
    wait_for("the help window closed by Alt+F4", lambda: not (opened()))


def level(win):
    xdo("windowactivate", "--sync", win)
    wait_for("the letter named in the tree", lambda: find("push button", LETTER))
    # Tab brings the keyboard into the scene.
    key("Tab")
    wait_for("the scene takes the keyboard", lambda: heard_focus("push button", LETTER))
    for story, walk, name, item, said in LEVEL:
        events.clear()
        upper = (0, 60, 1024, 200)
        seen = pixels(upper)
        if walk:
            # The marker to the window's end, and Bamso walks there. Just past
            # a scene's edge he may stop, the marker lying where he stood a
            # step before (the game's own arrival rule): Enter again, as a
            # player clicks again, until the object (or the news) shows.
            key(walk)
            arrived = (lambda: find("push button", name)) if name else (lambda: news() == said)
            for _ in range(18):
                key("Return")
                if wait_until(arrived, 5):
                    break
            else:
                fail(f"{story}: " + (f"'{name}' never shows in the tree" if name else f"no news '{said}'"))
            if not name:
                ok("level", f"{story}: '{said}'")
                continue
        # Tab to the object: the focus event names it.
        for _ in range(12):
            if heard_focus("push button", name):
                break
            key("Tab")
            pump()
        else:
            fail(f"{story}: Tab never reached '{name}'")
        # Enter walks Bamso to it (and ends a walk across the scenes).
        key("Return")
        events.clear()
        key("shift+F10")
        wait_for(f"{story}: the menu of '{name}' opens with a command selected",
                 lambda: any(t == "focus:" and r == "menu item" for t, r, _, _ in events))
        for _ in range(4):
            last = [n for t, r, n, _ in events if t == "focus:" and r == "menu item"][-1]
            if last == item:
                break
            key("Down")
            pump()
        else:
            fail(f"{story}: '{item}' is not in the menu of '{name}'")
        key("Return")
        if said:
            wait_for(f"{story}: the news says '{said}'", lambda: news() == said, 20)
        changed = changed_share(seen, pixels(upper))
        ok("level", f"{story}: {item} on '{name}'" + (f", news '{said}'" if said else "")
           + f"; {changed:.0%} of the upper strip changed on screen")
    shot("level-1-won")
    wait_for("the score after the first jar", lambda: find("label", "Score 11"))
    ok("level", "the first honey jar by keyboard alone: 'Score 11'")


def bus_answers():
    got = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                          "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
    return got.returncode == 0 and "unix:" in got.stdout


try:
    # The game asks for the bus as it starts; it must be there to answer.
    wait_for("the accessibility bus", bus_answers, 30)
    wait_for("the accessibility registry", lambda: pyatspi.Registry.getDesktop(0) is not None, 30)
    start([game], log=open(os.path.join(out, "bamso.log"), "w"))
    win = wait_for("the game window", lambda: xdo("search", "--onlyvisible", "--name", "^Zovazo Bamso$"), 120)
    win = win.split()[0]
    wait_for("the game in the accessibility tree", lambda: find("push button", "START"), 30)
    pyatspi.Registry.registerEventListener(heard, "object:text-changed", "object:state-changed:checked", "focus:")
    xdo("windowactivate", "--sync", win)

    (tour if mode == "tour" else level)(win)
    if mode == "tour":
        help_window(win)
    print("\ntask | keyboard | screen reader (as seen)")
    for r in results:
        print("  " + r)
finally:
    stop_all()
