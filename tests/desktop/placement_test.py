#!/usr/bin/python3
"""Every window of tarvelo lies inside the screen, at every scale, as a user on this screen sees them.

    placement_test.py TARVELO SCALE...

Run on an X display with a window manager (scripts/common.sh's on_desktop --screen WxH). For each SCALE
(1 to 4 or fit) it starts the program, presses Start and opens the Steps window with the keys, and reads
each window's frame from the window manager: the control panel, the drawing window and Steps must lie
inside the area the window manager leaves to windows, and the picture must be 500 times the scale the
program took. A scale whose windows cannot fit must be lowered, and said on standard error.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

tarvelo, scales = sys.argv[1], sys.argv[2:]
failures = []


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=False).stdout


def work_area():
    numbers = [int(n) for n in re.findall(r"\d+", run("xprop", "-root", "_NET_WORKAREA").split("=", 1)[1])]
    return numbers[:4]


def window(name, timeout=10):
    deadline = time.time() + timeout
    while time.time() < deadline:
        ids = run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$").split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    return None


def frame(wid):
    """The outer frame: the client's place and size with the borders the window manager draws."""
    info = run("xwininfo", "-id", wid)
    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
    w = int(re.search(r"Width:\s+(\d+)", info).group(1))
    h = int(re.search(r"Height:\s+(\d+)", info).group(1))
    extents = re.findall(r"\d+", run("xprop", "-id", wid, "_NET_FRAME_EXTENTS").split("=", 1)[-1])
    left, right, top, bottom = [int(e) for e in extents] if len(extents) == 4 else (0, 0, 0, 0)
    return x - left, y - top, w + left + right, h + top + bottom, (w, h)


def settled(wid):
    """The frame once the window manager has stopped moving the window."""
    last = None
    for _ in range(50):
        now = frame(wid)
        if now == last:
            return now
        last = now
        time.sleep(0.1)
    return last


area = work_area()
ax, ay, aw, ah = area
print(f"screen area {aw}x{ah}+{ax}+{ay}")
for scale in scales:
    with tempfile.TemporaryDirectory() as config:
        env = dict(os.environ, XDG_CONFIG_HOME=config)
        program = subprocess.Popen([tarvelo, "--scale", scale], env=env, stderr=subprocess.PIPE, text=True)
        try:
            drawing = window("Tarvelo")
            if drawing is None:
                failures.append(f"--scale {scale}: no drawing window")
                continue
            # The keys go to the drawing window once it has the focus; a start still busy may miss them.
            steps = None
            for _ in range(5):
                run("xdotool", "windowactivate", "--sync", drawing)
                run("xdotool", "key", "--window", drawing, "Return", "ctrl+m")
                steps = window("Steps", timeout=3)
                if steps:
                    break
            panel = window("Control panel")
            frames = {}
            for name, wid in (("control panel", panel), ("drawing window", drawing), ("Steps", steps)):
                if wid is None:
                    failures.append(f"--scale {scale}: no {name}")
                    continue
                frames[name] = settled(wid)
                x, y, w, h, _ = frames[name]
                inside = x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah
                print(f"--scale {scale}: {name} {w}x{h}+{x}+{y}{'' if inside else '  OUTSIDE'}")
                if not inside:
                    failures.append(f"--scale {scale}: the {name}'s frame {w}x{h}+{x}+{y} leaves the screen")
        finally:
            program.terminate()
            _, err = program.communicate(timeout=10)
        if "drawing window" not in frames:
            continue
        picture = frames["drawing window"][4][0]
        taken = picture // 500
        if picture != 500 * taken:
            failures.append(f"--scale {scale}: a picture {picture} wide")
        said = re.search(r"starting at --scale (\d)", err)
        if scale != "fit" and taken < int(scale):
            if not said or int(said.group(1)) != taken:
                failures.append(f"--scale {scale}: lowered to {taken} without saying so: {err!r}")
        elif said:
            failures.append(f"--scale {scale}: said {said.group(0)!r} at scale {taken}")
        if scale != "fit" and taken > int(scale):
            failures.append(f"--scale {scale}: took {taken}")
        print(f"--scale {scale}: took {taken}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
