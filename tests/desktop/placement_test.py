#!/usr/bin/python3
"""Every window of tarvelo lies inside the screen, at every scale, as a user on this screen sees them.

    placement_test.py TARVELO SCALE...

Run on an X display with a window manager (scripts/common.sh's on_desktop --screen WxH). For each SCALE
(1 to 4 or fit) it starts the program, presses Start and opens the Steps window with the keys, and reads
each window's frame from the window manager: the control panel, the drawing window and Steps must lie
inside the area the window manager leaves to windows, and the picture must be 500 times the scale the
program took. A scale whose windows cannot fit must be lowered, and said on standard error.

    placement_test.py TARVELO SCALE... --full-screen TARVELO_RENDER

also presses F11 at scale 1 and compares a screenshot of the whole screen with the picture
tarvelo-render writes, each of its pixels a block of the screen's (as tall as the screen, blocks of the
two whole sizes around the scale, or of one size where a whole scale comes within a few per cent),
centred on black: block for block.

The Steps window never covers the picture, and with an exercise open at scales 1, 2 and fit neither does
the Practise window: beside the drawing window where the screen has room, else docked beside the full
screen's picture.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

tarvelo, scales = sys.argv[1], sys.argv[2:]
render = None
if "--full-screen" in scales:
    render = scales[scales.index("--full-screen") + 1]
    scales = scales[:scales.index("--full-screen")]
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
    """The frame once the window manager and the program have stopped moving the window: the same for half
    a second, since on a busy machine the program's own move may come a few tenths after the manager's."""
    last, same = None, 0
    for _ in range(100):
        now = frame(wid)
        same = same + 1 if now == last else 0
        if same == 5:
            return now
        last = now
        time.sleep(0.1)
    return last


def sharp_side(width, height):
    """The full screen's picture side: the screen's height, or a whole multiple within five per cent."""
    side = min(width, height)
    whole = side // 500
    return 500 * whole if whole >= 1 and 500 * whole >= 0.95 * side else side


def raw(path, *crop):
    return subprocess.run(["convert", path, *crop, "-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout


def blocks(picture, side):
    """The 500 x 500 picture (raw RGB), picture pixel i over the screen's pixels from i * side // 500."""
    source = [0] * side
    for i in range(500):
        for x in range(i * side // 500, (i + 1) * side // 500):
            source[x] = i
    rows = [b"".join(picture[3 * (500 * j + i):3 * (500 * j + i) + 3] for i in source) for j in range(500)]
    return b"".join(rows[j] for j in source)


def meets(a, b):
    ax_, ay_, aw_, ah_ = a
    bx, by, bw, bh = b
    return ax_ < bx + bw and bx < ax_ + aw_ and ay_ < by + bh and by < ay_ + ah_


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
            panel = window("Control panel")
            before = settled(drawing)
            for _ in range(5):
                if panel:
                    run("xdotool", "windowactivate", "--sync", panel)
                    run("xdotool", "key", "--window", panel, "Return")  # Start has the focus
                run("xdotool", "windowactivate", "--sync", drawing)
                run("xdotool", "key", "--window", drawing, "ctrl+m")
                steps = window("Steps", timeout=3)
                if steps:
                    break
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
        # The Steps window beside the picture, or docked beside it in the full screen.
        if "Steps" in frames:
            dx, dy, dw, dh, (cw, ch) = frames["drawing window"]
            client = (dx + (dw - cw) // 2, dy + dh - ch - (dw - cw) // 2, cw, ch)
            if (cw, ch) == (aw, ah):
                room = frames["Steps"][0]
                side = sharp_side(room, ah)
                client = ((room - side) // 2, (ah - side) // 2, side, side)
            if meets(frames["Steps"][:4], client):
                failures.append(f"--scale {scale}: the Steps window {frames['Steps'][:4]} covers the picture {client}")
        # The scale taken, as the drawing window had it before the Steps window came (which may dock it
        # in the full screen).
        picture = before[4][0]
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



def pressed(wid, work):
    """Whether the window shows a press: some of the triangle's teal."""
    shot = os.path.join(work, "window.png")
    if subprocess.run(["import", "-window", wid, shot], capture_output=True).returncode != 0:
        return False
    teal = run("convert", shot, "-fill", "black", "+opaque", "#00a0a0", "-fill", "white", "-opaque", "#00a0a0",
               "-format", "%[fx:int(mean*w*h+0.5)]", "info:")
    return teal.strip() not in ("", "0")


def full_screen():
    """F11 at scale 1: the screen holds the picture as tall as it, in sharp blocks, centred on black."""
    width, height = [int(n) for n in re.search(r"dimensions:\s+(\d+)x(\d+)", run("xdpyinfo")).groups()]
    side = sharp_side(width, height)
    left, top = (width - side) // 2, (height - side) // 2
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, XDG_CONFIG_HOME=work)
        program = subprocess.Popen([tarvelo], env=env, stderr=subprocess.DEVNULL)
        try:
            drawing = window("Tarvelo")
            if drawing is None:
                failures.append("full screen: no drawing window")
                return
            panel = window("Control panel")
            # Start has the focus; on a busy machine a key sent while the program still starts may be lost,
            # so it is sent again until the drawing window shows the triangle's teal.
            for _ in range(10):
                run("xdotool", "windowactivate", "--sync", panel)
                run("xdotool", "key", "--window", panel, "Return")
                time.sleep(0.5)
                if pressed(drawing, work):
                    break
            run("xdotool", "windowactivate", "--sync", drawing)
            run("xdotool", "key", "--window", drawing, "F11")
            wanted_png = os.path.join(work, "wanted.png")
            subprocess.run([render, wanted_png], capture_output=True, check=True)
            wanted = blocks(raw(wanted_png), side)
            shot, differing = os.path.join(work, "shot.png"), None
            for _ in range(30):  # until the window manager has made it full screen and it has painted
                time.sleep(0.2)
                subprocess.run(["import", "-window", "root", shot], check=True)
                crop = raw(shot, "-crop", f"{side}x{side}+{left}+{top}", "+repage")
                differing = sum(1 for i in range(0, len(wanted), 3) if crop[i:i + 3] != wanted[i:i + 3]) \
                    if len(crop) == len(wanted) else "?"
                corners = run("convert", shot, "-format", f"%[hex:p{{0,0}}] %[hex:p{{{width - 1},{height - 1}}}]",
                              "info:")
                if differing == 0 and corners.split() == ["000000", "000000"]:
                    break
            if os.environ.get("TARVELO_KEEP_SHOT"):
                subprocess.run(["cp", shot, os.environ["TARVELO_KEEP_SHOT"]])
            print(f"full screen {width}x{height}: picture {side} wide from ({left}, {top}), {differing} pixels differ")
            if differing != 0 or corners.split() != ["000000", "000000"]:
                failures.append(f"full screen: {differing} pixels differ from the picture in blocks, corners {corners!r}")
        finally:
            program.terminate()
            program.communicate(timeout=10)


EXERCISE = ("# tarvelo construction\nA1=-2\nA2=6\nB1=-2\nB2=0\nC1=5\nC2=2\nX1=-5\nX2=6\nY1=-1\n"
            "P1=-3\nP2=1\nQ1=5\nQ2=8\npractice=4\n")


def beside(scale):
    """An exercise opened: the Practise window does not cover the picture."""
    width, height = [int(n) for n in re.search(r"dimensions:\s+(\d+)x(\d+)", run("xdpyinfo")).groups()]
    with tempfile.TemporaryDirectory() as work:
        lesson = os.path.join(work, "exercise.tarvelo")
        with open(lesson, "w") as f:
            f.write(EXERCISE)
        env = dict(os.environ, XDG_CONFIG_HOME=work)
        program = subprocess.Popen([tarvelo, "--scale", scale, lesson], env=env, stderr=subprocess.DEVNULL)
        try:
            drawing, practise = window("exercise — Tarvelo"), window("Practise")
            if drawing is None or practise is None:
                failures.append(f"--scale {scale} with an exercise: no drawing or no Practise window")
                return
            time.sleep(0.5)
            others = {"Practise": settled(practise)[:4]}
            x, y, w, h, (cw, ch) = settled(drawing)
            full = (cw, ch) == (width, height)
            if full:
                # The picture in the room left of the docked windows, as tall as that room lets it be.
                room = min(box[0] for box in others.values())
                side = sharp_side(room, height)
                picture = ((room - side) // 2, (height - side) // 2, side, side)
            else:
                info = run("xwininfo", "-id", drawing)
                px = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
                py = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
                picture = (px, py, cw, ch)
            px, py, pw, ph = picture
            print(f"--scale {scale} with an exercise: {'full screen, ' if full else ''}picture {pw}x{ph}+{px}+{py}, "
                  + ", ".join(f"{n} {b[2]}x{b[3]}+{b[0]}+{b[1]}" for n, b in others.items()))
            for name, box in others.items():
                if meets(box, picture):
                    failures.append(f"--scale {scale}: the {name} window {box} covers the picture {picture}")
                bx, by, bw, bh = box
                if bx < 0 or by < 0 or bx + bw > width or by + bh > height:
                    failures.append(f"--scale {scale}: the {name} window {box} leaves the screen")
            if full and pw < height // 2:
                failures.append(f"--scale {scale}: the docked picture is only {pw} wide")
        finally:
            program.terminate()
            program.communicate(timeout=10)


for scale in scales:
    if scale in ("1", "2", "fit"):
        beside(scale)

if render:
    full_screen()

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
