#!/usr/bin/python3
"""A finger's drag step and a two-finger pinch step in the page, from the touch to the new picture on the
canvas, in headless Chromium at a phone's viewport (390 x 844 CSS pixels, 3 device pixels a CSS pixel,
touch), without and with the CPU slowed down 4 times: the median and the worst of N steps each.

    web_drag_step.py SITE_DIR [N [RATE...]]   (the CPU's slowdowns, 1 and 4 unless given)

Each step is a real touch move, sent through the browser's input (so that it comes when the browser hands
moves to the page, once a frame, as a finger's do); its time runs from the move's arrival in the page (the
first listener of the window's) to the end of the browser's rendering of the first frame that holds the
picture drawn after it (a message posted from a frame's animation callback comes once that frame is
rendered). The time the browser takes to bring the move to the page is the browser's and the machine's,
not the page's: it is left out. A drag step moves A by a pixel or more; a pinch step
spreads or closes two fingers, which zooms, and moves them together by a pixel, which pans: every step
draws. Opened from disk.
"""
import os
import statistics
import sys

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

site, steps = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 200
rates = [int(rate) for rate in sys.argv[3:]] or [1, 4]
options = Options()
for argument in ("--headless=new", "--no-sandbox", "--disable-gpu"):
    options.add_argument(argument)
browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
browser.set_script_timeout(120)

# Each drawing's end, as the page's own clock has it, each move's arrival and each frame's rendering done:
# the bench's listeners, not the page's.
WATCH = """
if (!window.benchDraws) {
  window.benchDraws = [];
  window.benchMoves = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (this.canvas.id === 'picture') benchDraws.push(performance.now());
  };
  addEventListener('pointermove', () => benchMoves.push(performance.now()), true);
  window.benchShown = [];
  const rendered = new MessageChannel();
  rendered.port1.onmessage = () => {
    benchShown.push(performance.now());
    if (window.benchWaits) benchWaits();
  };
  const frame = () => { rendered.port2.postMessage(0); requestAnimationFrame(frame); };
  requestAnimationFrame(frame);
}"""
# Waits for the drawing after the last move: its time from that move. Asked at each frame, so that the
# waiting adds no work of its own.
AFTER_LAST_MOVE = """const done = arguments[arguments.length - 1];
window.benchWaits = () => {
  const moved = benchMoves[benchMoves.length - 1];
  const drawn = benchDraws.find((t) => t >= moved);
  const shown = drawn === undefined ? undefined : benchShown.find((t) => t >= drawn);
  if (moved !== undefined && shown !== undefined) {
    benchMoves.length = 0; benchDraws.length = 0; benchShown.length = 0;
    window.benchWaits = null;
    done(shown - moved);
  }
};
benchWaits();"""


def touch(kind, points):
    browser.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})


def timed(kind, points):
    touch(kind, points)
    return browser.execute_async_script(AFTER_LAST_MOVE)


def measure(rate):
    browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    browser.get("about:blank")
    browser.get("file://" + os.path.abspath(os.path.join(site, "index.html")))
    WebDriverWait(browser, 20).until(lambda b: b.execute_script("return document.documentElement.dataset.ready"))
    browser.find_element(By.ID, "Start").click()
    WebDriverWait(browser, 20).until(lambda b: b.execute_script("return document.getElementById('picture').dataset.presses") == "1")
    box = browser.execute_script("""const p = document.getElementById('picture'); p.scrollIntoView();
        const b = p.getBoundingClientRect(); return [b.left + p.clientLeft, b.top + p.clientTop, p.clientWidth / 500];""")
    at = lambda x, y: (box[0] + (x + 0.5) * box[2], box[1] + (y + 0.5) * box[2])
    browser.execute_script(WATCH)
    browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
    # A of the defaults is at picture pixel (136, 182).
    touch("touchStart", [at(136, 182)])
    drag = [timed("touchMove", [at(136 + 1 + i % 150, 182 + 1 + i % 90)]) for i in range(steps)]
    touch("touchEnd", [])
    pinch = []
    for i in range(steps):
        if i % 20 == 0:
            touch("touchStart", [at(200, 250), at(300, 250)])
        spread = 50 + 4 * (i % 20 + 1) if i // 20 % 2 == 0 else 130 - 4 * (i % 20 + 1)
        mid = 250 + i % 20 + 1
        pinch.append(timed("touchMove", [at(mid - spread, 250), at(mid + spread, 250)]))
        if i % 20 == 19:
            touch("touchEnd", [])
    browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    return drag, pinch


try:
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    for rate in rates:
        for name, times in zip(("drag step", "pinch step"), measure(rate)):
            print(f"{name} at 390 x 844, DPR 3, CPU {rate}x slower: median {statistics.median(times):.2f} ms "
                  f"(min {min(times):.2f}, max {max(times):.2f}, {len(times)} steps)")
finally:
    browser.quit()
