#!/usr/bin/python3
"""The page in a real browser (headless Chromium driven by Selenium), against tarvelo-render.

Every picture the page draws is compared pixel for pixel with what tarvelo-render draws for the same
texts, and its texts and messages with the render command's JSON. The page is run served by a local
static server and opened straight from disk.

    browser_test.py SITE_DIR TARVELO_RENDER [-k PATTERN]... [--skip PATTERN]... [--jobs N]
"""
import argparse
import base64
import http.server
import importlib.util
import io
import json
import multiprocessing
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import urllib.request
import zlib
from functools import partial

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

SITE, RENDER = sys.argv[1], sys.argv[2]
# axe-core, from npm (scripts/test installs it): the accessibility audit.
AXE = os.environ.get("TARVELO_AXE", "")
SIZE = 500
HERE = os.path.dirname(os.path.abspath(__file__))
WEB = os.path.join(HERE, "..", "..", "web")

# The table: the texts of a link, as FIELD=TEXT pairs (Y2 is derived, as the page derives it).
CASES = {
    "defaults": [],
    "vertical axis": [("Q1", "-3")],
    "not a number": [("A1", "abc")],
    "overflow": [("A1", "1e400")],
    "no width": [("X2", "-5")],
    "no height": [("X1", "0"), ("X2", "0.001"), ("Y1", "0")],
    "reversed window": [("X1", "5"), ("X2", "-5"), ("Y1", "5")],
    "too many ticks": [("X1", "-1e35"), ("X2", "1e35")],
    "tick numbers too large": [("X1", "4.7e48"), ("X2", "4.7000000000000006e48")],
    "vertex too far out": [("A1", "1e300")],
    "vertex beyond 32 bits": [("C2", " -1e12")],
    "axis point too far out": [("Q1", "4e9")],
    "P equals Q": [("Q1", "-3"), ("Q2", "1")],
    "mirror image too far out": [("A1", "-4.7e7"), ("P1", "1e6"), ("P2", "0"), ("Q1", "1e6"), ("Q2", "1")],
    "far window": [("X1", "1e7"), ("X2", "10000001"), ("Y1", "0")],
    "20 000 ticks": [("X1", "0"), ("X2", "20000"), ("Y1", "0")],
    "full precision": [("A1", "-2.0000000000000004"), ("A2", "6.123456789012345"), ("B1", "0.1"),
                       ("C2", "1.7976931348623157e10"), ("P1", "-3.0000000000000004"), ("Q2", "7.999999999999999"),
                       ("X1", "-5.000000000000001"), ("X2", "6.000000000000001")],
}


def render(pairs, presses=1):
    """tarvelo-render's picture (RGB rows) and JSON for the pairs, Start pressed that many times."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "picture.ppm")
        run = subprocess.run([RENDER, "--presses", str(presses)] + [f"{k}={v}" for k, v in pairs] + [out],
                             capture_output=True, text=True)
        with open(out, "rb") as file:
            data = file.read()
    return data[data.index(b"255\n") + 4:], json.loads(run.stdout)


def render_view(pairs, *flags):
    """tarvelo-render's picture (RGB rows) and steps text for the pairs and flags, one press."""
    with tempfile.TemporaryDirectory() as folder:
        out, text = os.path.join(folder, "picture.ppm"), os.path.join(folder, "steps.txt")
        subprocess.run([RENDER, *flags, "--steps-text", text] + [f"{k}={v}" for k, v in pairs] + [out],
                       capture_output=True, text=True)
        with open(out, "rb") as file:
            data = file.read()
        with open(text, encoding="utf-8") as file:
            steps = file.read()
    return data[data.index(b"255\n") + 4:], steps


def png_rgb(data):
    """The RGB rows of an 8-bit, non-interlaced RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = int.from_bytes(body[:4], "big"), int.from_bytes(body[4:8], "big"), body[8], body[9]
            assert depth == 8 and colour in (2, 6) and body[12] == 0
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    pixels = b"".join(rows)
    if channels == 3:
        return pixels
    return bytes(v for i, v in enumerate(pixels) if i % 4 != 3)


def page_cpp_functions():
    """The C functions web/page.cpp and the rooms beside it export: name, result and parameter count, read
    from their source."""
    source = ""
    for name in ("page.cpp", "page_practise.cpp", "page_transform.cpp", "page_files.cpp", "page_language.cpp"):
        with open(os.path.join(WEB, name), encoding="utf-8") as file:
            source += file.read()
    found = {}
    for result, name, parameters in re.findall(r"EMSCRIPTEN_KEEPALIVE ([^(;{}]+?) (tv_\w+)\(([^)]*)\)", source):
        found[name] = (" ".join(result.split()), len([p for p in parameters.split(",") if p.strip()]))
    return found


def calls(script, name):
    """The argument counts of the calls of core.NAME in a script, None where one is spread or not a call."""
    counts = []
    for match in re.finditer(r"(?<![\w.-])core\." + name + r"\b", script):
        at = match.end()
        if at >= len(script) or script[at] != "(":
            counts.append(None)  # handed on as a function
            continue
        depth, arguments, start, spread = 0, 0, at + 1, False
        for i in range(at, len(script)):
            c = script[i]
            if c in "([{":
                depth += 1
            elif c in ")]}":
                depth -= 1
                if depth == 0:
                    arguments += 1 if script[start:i].strip() else 0
                    break
            elif c == "," and depth == 1:
                arguments += 1
                spread = spread or script[start:i].strip().startswith("...")
                start = i + 1
        spread = spread or script[start:i].strip().startswith("...")
        counts.append(None if spread else arguments)
    return counts


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def start_browser():
    """Headless Chromium at the tests' window size, one CSS pixel a device pixel, keeping the console."""
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1100,760",
                     "--force-device-scale-factor=1"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    browser.set_script_timeout(30)
    return browser


class PageTest(unittest.TestCase):
    # The longest tests, the ones that go through a table or run the core at length, are handed out
    # first, so that no browser is left with one of them at the end while the others are done.
    LONGEST = ("test_the_webassembly_core_makes", "test_texts_of_any_length", "test_the_steps_are_the_desktops",
               "test_the_javascript_exceptions_core", "test_links_draw", "test_every_viewport", "test_the_picture_fills",
               "test_exercises_are")

    @classmethod
    def setUpClass(cls):
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), partial(Quiet, directory=SITE))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.bases = {"served": f"http://127.0.0.1:{cls.server.server_port}/index.html",
                     "from disk": "file://" + os.path.abspath(os.path.join(SITE, "index.html"))}
        cls.browser = start_browser()
        cls.downloads = tempfile.mkdtemp()
        cls.browser.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": cls.downloads})

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        cls.server.server_close()

    # -- the page

    def open(self, fragment="", base="served", query=""):
        self.browser.get("about:blank")  # a new document each time, not just a new fragment
        self.browser.get(self.bases[base] + query + ("#" + fragment if fragment else ""))
        self.wait(20).until(lambda b: b.execute_script("return document.documentElement.dataset.ready"))
        errors = [e for e in self.browser.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [], "the console shows no errors")

    def wait(self, seconds):
        """A wait for a condition that looks again every 50 ms: the page answers within a frame or two,
        and the driver's default half second between looks adds up over hundreds of waits."""
        return WebDriverWait(self.browser, seconds, poll_frequency=0.05)

    def settle(self, condition, seconds):
        """Waits until the condition holds or the seconds are up, whichever comes first; the assertions
        after it then say what is wrong, if anything."""
        try:
            self.wait(seconds).until(lambda b: condition())
        except TimeoutException:
            pass

    def js(self, script, *args):
        return self.browser.execute_script(script, *args)

    def presses(self):
        return int(self.js("return document.getElementById('picture').dataset.presses"))

    def wait_presses(self, n):
        self.wait(20).until(lambda b: self.presses() >= n)

    def picture(self):
        """The picture's RGB rows, deflated in the page: the driver carries a megabyte slowly, and a
        picture of lines on white is a few kilobytes."""
        data = self.browser.execute_async_script("""const done = arguments[0];
            const d = document.getElementById('picture').getContext('2d').getImageData(0, 0, 500, 500).data;
            const rgb = new Uint8Array(d.length / 4 * 3);
            for (let i = 0, j = 0; i < d.length; i += 4, j += 3) {
              rgb[j] = d[i]; rgb[j + 1] = d[i + 1]; rgb[j + 2] = d[i + 2];
            }
            new Response(new Blob([rgb]).stream().pipeThrough(new CompressionStream('deflate'))).arrayBuffer().then((z) => {
              const bytes = new Uint8Array(z);
              let s = '';
              for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
              done(btoa(s));
            }, (e) => done('error ' + e));""")
        return zlib.decompress(base64.b64decode(data))

    def value(self, field):
        return self.browser.find_element(By.ID, field).get_attribute("value")

    def fault(self):
        """The message shown, with its detail, or None when the dialog is closed."""
        return self.js("""const d = document.getElementById('fault');
            return d.open ? [document.getElementById('fault-text').textContent,
                             document.getElementById('fault-detail').textContent] : null;""")

    def close_fault(self, expected, what=""):
        """Reads the dialog, holds its message and detail against those expected, and closes it with OK."""
        self.assertEqual(self.fault(), list(expected), what or "the dialog's message and its explanation")
        self.browser.find_element(By.ID, "fault-ok").click()
        self.assertIsNone(self.fault())

    @staticmethod
    def render_fault(pairs):
        """The fault tarvelo-render reports for the pairs, with its explanation, as the dialog shows them."""
        report = render(pairs)[1]
        return [report["fault"] or report["y2_fault"], report["fault_detail"] or ""]

    def assertDrawsAsRender(self, pairs, what):
        expected, report = render(pairs)
        self.assertEqual(self.picture() == expected, True, f"{what}: the picture is tarvelo-render's")
        self.assertEqual(self.value("Y2"), report["Y2"], what)
        shown = self.fault()
        fault = report["fault"] or report["y2_fault"]
        self.assertEqual(shown, [fault, report["fault_detail"] or ""] if fault else None, what)

    # -- the bridge

    def test_the_scripts_call_the_core_by_what_page_cpp_exports(self):
        exported = page_cpp_functions()
        self.assertIn("tv_set_text", exported)
        # The build's list, which the bridge binds, is page.cpp's.
        with open(os.path.join(SITE, "core-functions.js"), encoding="utf-8") as file:
            listed = re.findall(r"\['(tv_\w+)', '([^']*)', \[([^\]]*)\]\]", file.read())
        self.assertEqual({name: (result, len(re.findall(r"'[^']*'", parameters))) for name, result, parameters in listed},
                         exported)
        names = {re.sub(r"_(\w)", lambda m: m.group(1).upper(), name[3:]): count for name, (_, count) in exported.items()}
        index = open(os.path.join(SITE, "index.html"), encoding="utf-8").read()
        scripts = re.findall(r'<script src="([^"]+)"', index)
        self.assertEqual(scripts[:2], ["tarvelo-core.js", "core-functions.js"])
        for name in scripts[2:]:
            with open(os.path.join(SITE, name), encoding="utf-8") as file:
                script = file.read()
            self.assertLess(script.count("\n"), 500, f"{name}: one job, under 500 lines")
            for used in sorted(set(re.findall(r"(?<![\w.-])core\.(\w+)", script))):
                with self.subTest(script=name, function=used):
                    self.assertIn(used, names, "page.cpp exports it")
                    for count in calls(script, used):
                        self.assertIn(count, (None, names[used]), "called with the parameters page.cpp declares")

    # -- the table

    def test_links_draw_what_the_render_command_draws(self):
        for base in self.bases:
            # From disk the page is the same page: a few cases show that it loads and draws there too.
            for name, pairs in CASES.items() if base == "served" else list(CASES.items())[:4]:
                with self.subTest(base=base, case=name):
                    if pairs:
                        self.open(urllib.parse.urlencode(pairs), base)
                        self.wait_presses(1)
                    else:
                        self.open("", base)
                        self.assertEqual(self.presses(), 0, "no fragment: a blank picture until Start")
                        self.browser.find_element(By.ID, "Start").click()
                        self.wait_presses(1)
                    self.assertEqual(self.presses(), 1)
                    self.assertDrawsAsRender(pairs, name)
                    # The address now carries all 13 typed fields.
                    fragment = dict(urllib.parse.parse_qsl(self.js("return location.hash").lstrip("#"), keep_blank_values=True))
                    self.assertEqual(sorted(fragment), sorted("A1 A2 B1 B2 C1 C2 X1 X2 Y1 P1 P2 Q1 Q2".split()))
                    for k, v in pairs:
                        self.assertEqual(fragment[k], v)

    def test_the_javascript_exceptions_core_draws_the_same_for_the_table(self):
        self.open()
        self.assertEqual(self.js("return document.documentElement.dataset.core"), "wasm")
        for name, pairs in CASES.items():
            with self.subTest(case=name):
                self.open(urllib.parse.urlencode(pairs), query="?core=js")
                if not pairs:
                    self.browser.find_element(By.ID, "Start").click()
                self.wait_presses(1)
                self.assertEqual(self.js("return document.documentElement.dataset.core"), "js")
                self.assertDrawsAsRender(pairs, name)

    # -- besides the table

    def test_typing_tab_and_start(self):
        self.open()
        a1 = self.browser.find_element(By.ID, "A1")
        a1.click()
        chain = ActionChains(self.browser)
        chain.key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("1").send_keys(Keys.TAB).perform()
        # The panel's tab order: A1 A2 B1 B2 C2 C1 X1 X2 Y1, Y2 skipped, P1 P2 Q1 Q2, then Start.
        order = []
        for _ in range(12):
            order.append(self.js("return document.activeElement.id"))
            if order[-1] == "X2":
                ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("16").perform()
            ActionChains(self.browser).send_keys(Keys.TAB).perform()
        self.assertEqual(order, ["A2", "B1", "B2", "C2", "C1", "X1", "X2", "Y1", "P1", "P2", "Q1", "Q2"])
        self.assertEqual(self.value("Y2"), "20.00", "leaving X2 derived Y2")
        ActionChains(self.browser).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.js("document.getElementById('A1').focus()")
        ActionChains(self.browser).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.js("return document.activeElement.id"), "Start")
        ActionChains(self.browser).send_keys(Keys.SPACE).perform()
        self.wait_presses(1)
        self.assertDrawsAsRender([("A1", "1"), ("X2", "16")], "typed")

    def test_enter_in_a_window_field_derives_y2_and_presses(self):
        self.open()
        x2 = self.browser.find_element(By.ID, "X2")
        x2.click()
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("16", Keys.ENTER).perform()
        self.wait_presses(1)
        self.assertDrawsAsRender([("X2", "16")], "Enter in X2")

    def test_a_fault_is_a_modal_dialog_and_the_page_carries_on(self):
        self.open("A1=abc")
        self.wait_presses(1)
        self.assertEqual(self.fault()[0], "A1: 'abc' is not a number.")
        self.close_fault(self.render_fault([("A1", "abc")]))
        self.assertEqual(self.js("return document.activeElement.id"), "A1", "the field the report names")
        self.assertEqual(self.js("const e = document.activeElement; return [e.selectionStart, e.selectionEnd]"), [0, 3])
        ActionChains(self.browser).send_keys("4").perform()
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(2)
        self.assertIsNone(self.fault())
        self.assertEqual(self.value("A1"), "4")

    def test_a_link_the_page_writes_reproduces_its_picture(self):
        pairs = [("A1", "1.5"), ("Q1", "-4"), ("X2", "9")]
        self.open(urllib.parse.urlencode(pairs))
        self.wait_presses(1)
        first, link = self.picture(), self.js("return location.href")
        self.browser.get("about:blank")
        self.browser.get(link)
        self.wait_presses(1)
        self.assertEqual(self.picture(), first)
        self.assertDrawsAsRender(pairs, "link")

    def start_on_defaults(self):
        """Opens the page and presses Start: the render command's scale, and A's picture pixel."""
        self.open()
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        _, report = render([])
        sx, sy, ox, oy = report["scale"]
        return (sx, sy, ox, oy), (round(sx * report["A"][0] + ox), round(oy - sy * report["A"][1]))

    def viewport_point(self, block="start"):
        """The picture scrolled into view: the viewport's point at the middle of a picture pixel, at the
        picture's shown scale (CSS pixels a picture pixel, any fraction)."""
        box = self.js("""const p = document.getElementById('picture'); p.scrollIntoView({block: arguments[0]});
            const b = p.getBoundingClientRect(); return [b.left + p.clientLeft, b.top + p.clientTop, (b.width - 2 * p.clientLeft) / 500];""", block)
        return lambda px, py: (box[0] + (px + 0.5) * box[2], box[1] + (py + 0.5) * box[2])

    def shown_scale(self):
        """CSS pixels a picture pixel, as the picture is shown."""
        return self.js("const p = document.getElementById('picture'); return (p.getBoundingClientRect().width - 2 * p.clientLeft) / 500")

    def mouse_drag(self, path, block="start"):
        """The mouse's left button pressed on the first picture pixel of `path`, moved through the others,
        released on the last: at fractions of a CSS pixel, as a mouse on a screen of any scale is."""
        at = self.viewport_point(block)
        def mouse(kind, pixel, buttons):
            x, y = at(*pixel)
            self.browser.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "buttons": buttons, "clickCount": 1})
        mouse("mouseMoved", path[0], 0)
        mouse("mousePressed", path[0], 1)
        for pixel in path[1:]:
            mouse("mouseMoved", pixel, 1)
        mouse("mouseReleased", path[-1], 0)

    @staticmethod
    def line(start, end, steps=5):
        return [start] + [(start[0] + (end[0] - start[0]) * k // steps, start[1] + (end[1] - start[1]) * k // steps)
                          for k in range(1, steps + 1)]

    def test_a_drag_lands_the_point_on_the_release_pixel(self):
        (sx, sy, ox, oy), pixel = self.start_on_defaults()
        target = (250, 100)
        canvas = self.browser.find_element(By.ID, "picture")
        self.mouse_drag(self.line(pixel, target))
        self.wait(10).until(lambda b: self.value("A1") != "-2")
        texts = [(f, self.value(f)) for f in ("A1", "A2")]
        # A press after the first draws over what the first left: as a second press of the render command.
        expected, moved = render(texts, presses=2)
        self.assertGreater(self.presses(), 2)
        self.assertEqual(self.picture(), expected, "the picture is a press on the texts the drag set")
        self.assertEqual((round(sx * moved["A"][0] + ox), round(oy - sy * moved["A"][1])), target)
        # Undo goes back to the pressed defaults.
        canvas.click()
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
        self.wait(10).until(lambda b: self.value("A1") == "-2")
        self.assertEqual(self.picture(), render([], presses=2)[0])

    def test_snap_lands_a_dragged_point_on_the_ticks_until_it_is_toggled_off(self):
        _, pixel = self.start_on_defaults()
        snap = self.browser.find_element(By.ID, "Snap")
        snap.click()
        self.assertEqual(snap.get_attribute("aria-pressed"), "true")
        self.assertEqual(self.js("return core.snap()"), 1, "the core keeps the toggle")
        self.mouse_drag([pixel, (262, 113)])
        self.wait(10).until(lambda b: self.value("A1") != "-2")
        self.assertTrue(all(re.fullmatch(r"-?\d+", self.value(f)) for f in ("A1", "A2")),
                        [self.value(f) for f in ("A1", "A2")])
        snap.click()
        self.assertEqual(snap.get_attribute("aria-pressed"), "false")
        self.assertEqual(self.js("return core.snap()"), 0)

    def touch(self, kind, points):
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def test_fingers_drag_from_further_off_pinch_long_press_for_the_menu_and_the_toolbar_undoes(self):
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        try:
            (sx, sy, ox, oy), pixel = self.start_on_defaults()
            # A coarse pointer lays the panel out for fingers: the picture may start below the fold.
            at = self.viewport_point()
            # 15 CSS pixels right of A: beyond the mouse's 5, within a finger's 24.
            self.touch("touchStart", [at(pixel[0] + 15, pixel[1])])
            for k in range(1, 6):
                self.touch("touchMove", [at(pixel[0] + 15 + (250 - pixel[0] - 15) * k // 5, pixel[1] + (100 - pixel[1]) * k // 5)])
            self.touch("touchEnd", [])
            self.wait(10).until(lambda b: self.value("A1") != "-2")
            self.assertEqual(self.value("X1"), "-5", "the finger took A, not the window")
            texts = [(f, self.value(f)) for f in ("A1", "A2")]
            expected, moved = render(texts, presses=2)
            self.assertEqual((round(sx * moved["A"][0] + ox), round(oy - sy * moved["A"][1])), (250, 100))
            self.assertEqual(self.picture(), expected)
            # The toolbar's Undo, without a keyboard.
            self.browser.find_element(By.ID, "Undo").click()
            self.wait(10).until(lambda b: self.value("A1") == "-2")
            self.assertEqual(self.picture(), render([], presses=2)[0])
            # Two fingers spread past 1.25² about the middle: two of the wheel's steps, drawn as a press.
            self.touch("touchStart", [at(200, 250), at(300, 250)])
            for spread in (60, 70, 79):
                self.touch("touchMove", [at(250 - spread, 250), at(250 + spread, 250)])
            self.touch("touchEnd", [])
            self.wait(10).until(lambda b: self.value("X1") != "-5")
            x1, x2 = float(self.value("X1")), float(self.value("X2"))
            self.assertAlmostEqual(x2 - x1, 11 / 1.25 ** 2, delta=0.02)
            # The lesson's first zoom draws the lines up to the edge, and the toolbar shows the option on.
            self.assertEqual(self.picture() == render_view(self.window_texts(), "--presses", "2", "--edge-lines")[0], True,
                             "pinched")
            self.assertEqual(self.js("return document.getElementById('EdgeLines').getAttribute('aria-pressed')"), "true")
            self.browser.find_element(By.ID, "Undo").click()
            self.wait(10).until(lambda b: self.value("X1") == "-5")
            # A finger held still opens the menu where it is, and moves nothing.
            self.touch("touchStart", [at(400, 400)])
            self.wait(5).until(lambda b: not self.js("return document.getElementById('menu').hidden"))
            self.touch("touchEnd", [])
            self.assertEqual(self.value("X1"), "-5")
            ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
        finally:
            self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def loupe(self):
        """The magnifier's box in the viewport and its middle pixel, or None while it is not shown."""
        return self.js("""const m = document.getElementById('magnifier');
            if (!m || m.hidden) return null;
            const b = m.getBoundingClientRect(), d = m.getContext('2d').getImageData(m.width >> 1, m.height >> 1, 1, 1).data;
            return [[b.left, b.top, b.right, b.bottom], [d[0], d[1], d[2]], [innerWidth, innerHeight]];""")

    def test_a_finger_dragging_a_point_sees_it_magnified_beside_it_until_it_lets_go(self):
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        try:
            (sx, sy, ox, oy), pixel = self.start_on_defaults()
            at = self.viewport_point()
            self.assertIsNone(self.loupe(), "no magnifier before a finger")
            self.touch("touchStart", [at(*pixel)])
            path = [(pixel[0] + (250 - pixel[0]) * k // 5, pixel[1] + (100 - pixel[1]) * k // 5) for k in range(1, 6)]
            for k, (px, py) in enumerate(path):
                self.touch("touchMove", [at(px, py)])
                self.wait(5).until(lambda b: self.loupe() is not None)
                (left, top, right, bottom), middle, (width, height) = self.loupe()
                fx, fy = at(px, py)
                self.assertTrue(0 <= left and right <= width and 0 <= top and bottom <= height, "on the screen")
                self.assertFalse(left <= fx <= right and top <= fy <= bottom, "beside the finger, not under it")

            # Its middle is the picture's pixel under the finger, once the last step is drawn.
            under = lambda: self.js("""return Array.from(document.getElementById('picture').getContext('2d')
                .getImageData(arguments[0], arguments[1], 1, 1).data.slice(0, 3));""", *path[-1])
            self.wait(5).until(lambda b: self.loupe()[1] == under())
            self.assertNotEqual(under(), [255, 255, 255], "A's mark lies under the finger")
            self.touch("touchEnd", [])
            self.wait(5).until(lambda b: self.loupe() is None)
            texts = [(f, self.value(f)) for f in ("A1", "A2")]
            expected, moved = render(texts, presses=2)
            self.assertEqual((round(sx * moved["A"][0] + ox), round(oy - sy * moved["A"][1])), (250, 100),
                             "the drag lands where the finger let go")
            self.assertEqual(self.picture(), expected, "the magnifier draws nothing into the picture")
            # A finger that drags the window pans it unmagnified.
            self.touch("touchStart", [at(420, 420)])
            for k in range(1, 4):
                self.touch("touchMove", [at(420 - 10 * k, 420)])
            self.assertIsNone(self.loupe(), "the window's drag has no magnifier")
            self.touch("touchEnd", [])
        finally:
            self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_a_long_press_never_steals_a_drag_and_its_lift_chooses_nothing(self):
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 768, "height": 1024, "deviceScaleFactor": 2, "mobile": True})
        try:
            _, pixel = self.start_on_defaults()
            at = self.viewport_point()
            menu_shown = "return !document.getElementById('menu').hidden"
            # A finger held still on A past the long press, then moved: A follows, no menu opens.
            self.touch("touchStart", [at(*pixel)])
            time.sleep(1.2)
            self.assertFalse(self.js(menu_shown), "no menu over a drag")
            for k in range(1, 6):
                self.touch("touchMove", [at(pixel[0] + (250 - pixel[0]) * k // 5, pixel[1] + (100 - pixel[1]) * k // 5)])
            self.touch("touchEnd", [])
            self.wait(10).until(lambda b: self.value("A1") != "-2")
            self.assertFalse(self.js(menu_shown))
            # A finger held on the empty picture opens the menu over it, kept inside the screen: near the
            # screen's bottom an entry lies under the finger. Lifted, the finger chooses nothing.
            self.js("document.getElementById('picture').scrollIntoView({block: 'end'})")
            self.js("window.ran = []; window.run = (command) => ran.push(command);")
            picture = self.js("return document.getElementById('picture').getBoundingClientRect().toJSON()")
            # The picture's lower right corner at the screen's: the menu, kept inside, comes over the finger.
            finger = (min(picture["right"], self.js("return innerWidth")) - 12.5,
                      min(picture["bottom"], self.js("return innerHeight")) - 12.5)
            self.touch("touchStart", [finger])
            self.wait(5).until(lambda b: self.js(menu_shown))
            under = self.js("""const e = document.elementFromPoint(...arguments);
                return e && e.closest('#menu button') ? e.closest('#menu button').dataset.command : null""", *finger)
            self.assertIsNotNone(under, "an entry under the finger")
            self.touch("touchEnd", [])
            time.sleep(0.3)
            self.assertTrue(self.js(menu_shown), "the menu stays open")
            self.assertEqual(self.js("return ran"), [], "nothing was chosen")
            # A tap on the entry chooses it.
            self.touch("touchStart", [finger])
            self.touch("touchEnd", [])
            self.wait(5).until(lambda b: self.js("return ran") == [int(under)])
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_touch_gestures_leave_no_listener_behind(self):
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.browser.execute_cdp_cmd("Performance.enable", {})
        try:
            self.start_on_defaults()
            at = self.viewport_point()

            def listeners():
                self.browser.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
                metrics = self.browser.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
                return next(m["value"] for m in metrics if m["name"] == "JSEventListeners")

            def taps(n):
                for k in range(n):
                    self.touch("touchStart", [at(400 + k % 20, 300)])
                    self.touch("touchMove", [at(420 + k % 20, 310)])
                    self.touch("touchEnd", [])
                self.js("return 0")

            taps(5)
            before = listeners()
            taps(60)
            self.assertLessEqual(listeners() - before, 2, "no listener a gesture")
        finally:
            self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_the_menu_names_the_pages_keys_and_fits_a_short_screen(self):
        self.open()
        canvas = self.browser.find_element(By.ID, "picture")
        ActionChains(self.browser).context_click(canvas).perform()
        self.assertEqual(self.js("return document.querySelector('#menu [data-action=full-screen] kbd').textContent"), "F")
        ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 400, "deviceScaleFactor": 2, "mobile": True})
        try:
            self.open()
            self.js("document.getElementById('picture').dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, clientX: 20, clientY: 200, button: 2}))")
            box, scrolls = self.js("""const m = document.getElementById('menu');
                return [m.getBoundingClientRect().toJSON(), m.scrollHeight > m.clientHeight];""")
            self.assertGreaterEqual(box["top"], 0)
            self.assertLessEqual(box["bottom"], 400.5, "the menu within the screen")
            self.assertTrue(scrolls, "its last entries reached by scrolling")
            self.js("const m = document.getElementById('menu'); m.scrollTop = m.scrollHeight;")
            last = self.js("""const items = [...document.querySelectorAll('#menu button')];
                return items[items.length - 1].getBoundingClientRect().bottom""")
            self.assertLessEqual(last, 400.5)
            ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_reset_view_and_start_are_offered_as_the_core_offers_them_and_a_verdict_is_said_once(self):
        self.open()
        reset = self.browser.find_element(By.ID, "ResetView")
        self.assertFalse(reset.is_enabled(), "no view to reset before a press")
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        self.assertFalse(reset.is_enabled(), "nor before a pan or a zoom")
        canvas = self.browser.find_element(By.ID, "picture")
        ActionChains(self.browser).scroll_from_origin(ScrollOrigin.from_element(canvas, 0, 0), 0, -120).perform()
        self.wait(10).until(lambda b: reset.is_enabled())
        reset.click()
        self.wait(10).until(lambda b: self.value("X1") == "-5")
        self.assertFalse(reset.is_enabled())
        # An exercise keeps its construction: Start is off, and looks it.
        self.open("practice=42&level=1")
        self.assertFalse(self.browser.find_element(By.ID, "Start").is_enabled())
        self.browser.find_element(By.ID, "answer-A1x").send_keys("2")
        self.browser.find_element(By.ID, "Check").click()
        live = self.js("""return [...document.querySelectorAll('[aria-live=polite], [aria-live=assertive], [role=status], [role=alert]')]
            .filter(e => e.textContent.includes(arguments[0])).length""", self.verdict().split("\n")[0])
        self.assertEqual(live, 1, "one live region says the verdict")
        self.browser.find_element(By.ID, "practise-end").click()
        self.assertTrue(self.browser.find_element(By.ID, "Start").is_enabled())

    def test_the_keyboard_moves_a_point_as_a_drag_does(self):
        (sx, sy, ox, oy), pixel = self.start_on_defaults()
        self.browser.find_element(By.ID, "picture").click()
        ActionChains(self.browser).send_keys("a").perform()
        self.assertTrue(self.js("return document.getElementById('announce').textContent").startswith("A (-2, 6) chosen"))
        ActionChains(self.browser).send_keys(Keys.RIGHT, Keys.RIGHT, Keys.RIGHT, Keys.DOWN, Keys.DOWN, Keys.ENTER).perform()
        self.wait(10).until(lambda b: self.value("A1") != "-2")
        moved = render([(f, self.value(f)) for f in ("A1", "A2")])[1]
        self.assertEqual((round(sx * moved["A"][0] + ox), round(oy - sy * moved["A"][1])), (pixel[0] + 3, pixel[1] + 2))
        self.assertEqual(self.js("return window.scrollY"), 0, "the arrows did not scroll the page")
        # The arrows alone look around; + zooms about the middle.
        ActionChains(self.browser).send_keys(Keys.RIGHT).perform()
        self.wait(10).until(lambda b: self.value("X1") != "-5")
        self.assertAlmostEqual(float(self.value("X1")) + 5, 10 * 11 / 500, places=9)

    def full_screen_tools(self):
        return self.js("return [...document.querySelectorAll('#stage-area > #tools')].map(t => getComputedStyle(t).opacity)")

    def test_full_screen_is_the_picture_alone_as_large_as_the_screen_and_escape_leaves(self):
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1920, "height": 1080, "deviceScaleFactor": 1, "mobile": False})
        try:
            self.open()
            self.browser.find_element(By.ID, "Start").click()
            self.wait_presses(1)
            self.browser.find_element(By.ID, "picture").click()
            ActionChains(self.browser).send_keys("f").perform()
            self.wait(5).until(lambda b: self.js("return document.fullscreenElement && document.fullscreenElement.id") == "stage-area")
            self.wait(5).until(lambda b: self.browser.find_element(By.ID, "FullScreen").get_attribute("aria-pressed") == "true")
            # The picture is fitted to the screen once the page has its new size: looked at until then.
            self.settle(lambda: self.js("""const p = document.getElementById('picture');
                return Math.abs(p.getBoundingClientRect().width - Math.min(innerWidth, innerHeight)) < 0.05"""), 5)
            scale, shown, room = self.js("""const p = document.getElementById('picture');
                return [Number(p.dataset.scale), p.getBoundingClientRect().width, [innerWidth, innerHeight]];""")
            self.assertEqual(room, [1920, 1080])
            self.assertGreaterEqual(shown, 1000)
            self.assertAlmostEqual(shown, min(room), delta=0.05, msg="as large as the screen")
            self.assertAlmostEqual(shown, 500 * scale, delta=0.05)
            self.assertEqual(self.picture(), render([])[0], "the same pixels")
            # The tools hidden until the pointer moves over the picture, then shown over it.
            self.wait(5).until(lambda b: self.full_screen_tools() == ["0"])
            self.browser.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 960, "y": 540})
            self.wait(5).until(lambda b: self.full_screen_tools() == ["1"])
            self.assertLessEqual(self.js("return document.getElementById('stage-area').scrollHeight"), 1080, "over the picture")
            self.wait(8).until(lambda b: self.full_screen_tools() == ["0"], "hidden again when still")
            ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
            self.js("if (document.fullscreenElement) document.exitFullscreen()")  # headless may keep Escape for itself
            self.wait(5).until(lambda b: self.browser.find_element(By.ID, "FullScreen").get_attribute("aria-pressed") == "false")
            self.assertIsNone(self.js("return document.fullscreenElement"))
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_forced_colours_show_the_focus_and_the_read_only_field(self):
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [{"name": "forced-colors", "value": "active"}]})
        try:
            self.open()
            self.browser.find_element(By.ID, "Start").click()
            self.wait_presses(1)
            ActionChains(self.browser).context_click(self.browser.find_element(By.ID, "picture")).perform()
            focused, highlight = self.js("""const probe = document.createElement('span');
                probe.style.color = 'Highlight'; document.body.append(probe);
                const h = getComputedStyle(probe).color; probe.remove();
                return [getComputedStyle(document.activeElement).backgroundColor, h];""")
            self.assertEqual(focused, highlight, "the focused menu item in the system's Highlight")
            ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
            self.assertEqual(self.js("return getComputedStyle(document.getElementById('Y2')).borderTopStyle"), "dashed")
        finally:
            self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def test_a_browser_without_webassembly_is_told_what_it_needs(self):
        script = self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        try:
            self.browser.get("about:blank")
            self.browser.get(self.bases["served"])
            self.wait(10).until(lambda b: not self.js("return document.getElementById('no-core').hidden"))
            self.assertIn("needs a browser with WebAssembly", self.js("return document.getElementById('no-core').textContent"))
            self.assertEqual(self.picture(), b"\xff" * (500 * 500 * 3), "a white picture, not a black square")
        finally:
            self.browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
            self.browser.get_log("browser")  # the loader's own complaint is expected here

    def test_served_it_can_be_installed_and_works_offline_after_one_visit(self):
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), partial(Quiet, directory=SITE))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        address = f"http://127.0.0.1:{server.server_port}/index.html"
        try:
            self.browser.get(address)
            self.wait(20).until(lambda b: self.js("return document.documentElement.dataset.ready"))
            self.assertTrue(self.browser.execute_async_script("""const done = arguments[0];
                navigator.serviceWorker.ready.then(r => done(!!r.active), () => done(false));"""))
            link = self.js("return document.querySelector('link[rel=manifest]').href")
            with urllib.request.urlopen(link) as response:
                manifest = json.loads(response.read())
            self.assertEqual(manifest["display"], "standalone")
            self.assertEqual(sorted(i["sizes"] for i in manifest["icons"]), ["192x192", "512x512", "any"])
        finally:
            server.shutdown()
            server.server_close()
        # The server is gone: the page still opens and draws, from what the worker kept.
        self.browser.get("about:blank")
        self.browser.get(address + "#Q1=-3")
        self.wait(20).until(lambda b: self.js("return document.documentElement.dataset.ready"))
        self.wait_presses(1)
        self.assertEqual(self.picture(), render([("Q1", "-3")])[0], "offline")
        self.browser.get_log("browser")  # the failed requests to the stopped server are expected

    def caches(self):
        return self.browser.execute_async_script("caches.keys().then(arguments[0], e => arguments[0]('error ' + e))")

    def test_the_worker_keeps_only_the_sites_files_and_a_new_build_replaces_its_copy(self):
        # The site at the root of a school's server, beside another page of the school's that answers by
        # its query; a new build is the same folder with a file changed and its worker named anew.
        folder = tempfile.mkdtemp()
        for name in os.listdir(SITE):
            shutil.copy(os.path.join(SITE, name), folder)
        with open(os.path.join(folder, "sw.js"), encoding="utf-8") as file:
            listed = json.loads(re.search(r"const FILES = (\[[^\]]*\])", file.read()).group(1).replace("'", '"'))
        self.assertEqual(sorted(listed), sorted(["./"] + [n for n in os.listdir(SITE) if n != "sw.js"]),
                         "the worker keeps every file of the site")
        asked = []

        class School(Quiet):
            def do_GET(self):
                if self.path != "/favicon.ico":  # the browser's own question beside a page
                    asked.append(self.path)
                url = urllib.parse.urlsplit(self.path)
                if url.path != "/timetable.html":
                    return super().do_GET()
                body = ("class " + dict(urllib.parse.parse_qsl(url.query)).get("class", "")).encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), partial(School, directory=folder))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        root = f"http://127.0.0.1:{server.server_port}/"

        def shown(address):
            self.browser.get(address)
            return self.js("return document.body.innerText")

        try:
            self.browser.get("about:blank")
            self.browser.get(root)
            self.wait(20).until(lambda b: self.js("return document.documentElement.dataset.ready"))
            self.assertTrue(self.browser.execute_async_script("""const done = arguments[0];
                navigator.serviceWorker.ready.then(r => done(!!r.active), () => done(false));"""))
            self.wait(10).until(lambda b: self.js("return !!navigator.serviceWorker.controller"))
            first = self.caches()
            # The school's other page, in the worker's scope, is the network's, whatever its query.
            del asked[:]
            for group in ("7a", "7b", "7a"):
                self.assertEqual(shown(f"{root}timetable.html?class={group}"), f"class {group}")
            self.assertEqual(asked, [f"/timetable.html?class={group}" for group in ("7a", "7b", "7a")])
            # The page's own files, with a query or without, are the kept ones.
            del asked[:]
            with open(os.path.join(folder, "page.css"), encoding="utf-8") as file:
                css = file.read()
            self.assertEqual(shown(f"{root}page.css?v=2").strip(), css.strip())
            self.assertEqual(asked, [], "from the copy")
            self.browser.get(root)
            self.assertEqual(len(first), 1, first)
            self.assertRegex(first[0], r"^tarvelo-[0-9a-f]{16} " + re.escape(root) + "$")
            # A new build: the browser installs its worker, which keeps the new files and drops the old copy.
            with open(os.path.join(folder, "page.css"), "a", encoding="utf-8") as file:
                file.write("/* the next build */\n")
            subprocess.run(["cmake", f"-DSOURCE={os.path.join(WEB, 'sw.js')}", f"-DSITE={folder}", "-P",
                            os.path.join(WEB, "stamp_worker.cmake")], check=True)
            self.browser.execute_async_script("""const done = arguments[0];
                navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => done(), () => done());""")
            self.wait(20).until(lambda b: len(self.caches()) == 1 and self.caches() != first)
            self.assertRegex(self.caches()[0], r"^tarvelo-[0-9a-f]{16} " + re.escape(root) + "$")
            # The new worker may still be taking over from the old one for a moment on a busy machine;
            # once it has, the new files are answered from its copy.
            self.settle(lambda: shown(f"{root}page.css").strip().endswith("/* the next build */"), 10)
            del asked[:]
            self.assertTrue(shown(f"{root}page.css").strip().endswith("/* the next build */"))
            self.assertEqual(asked, [], "from the new copy")
        finally:
            server.shutdown()
            server.server_close()
            self.browser.get("about:blank")
            self.browser.get_log("browser")
            shutil.rmtree(folder, ignore_errors=True)

    def printed(self):
        """The page as Chromium prints it, turned into pixels at 100 dots an inch: its pages."""
        pdf = base64.b64decode(self.browser.execute_cdp_cmd("Page.printToPDF", {"printBackground": False})["data"])
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "page.pdf"), "wb") as file:
                file.write(pdf)
            subprocess.run(["pdftoppm", "-r", "100", os.path.join(folder, "page.pdf"), os.path.join(folder, "p")],
                           check=True)
            pages = []
            for name in sorted(os.listdir(folder)):
                if name.endswith(".ppm"):
                    with open(os.path.join(folder, name), "rb") as file:
                        data = file.read()
                    pages.append(data[data.index(b"255\n") + 4:])
        return pages

    @staticmethod
    def has(rgb, colour):
        return any(rgb[i:i + 3] == colour for i in range(0, len(rgb), 3))

    def test_the_page_prints_the_worksheet_and_the_one_without_the_image(self):
        self.open()
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        pages = self.printed()
        self.assertEqual(len(pages), 1, "one page")
        self.assertTrue(self.has(pages[0], bytes([160, 0, 160])), "the mirror image")
        self.assertIn("A1 = (2.088, 1.327)", self.js("return document.getElementById('sheet-text').textContent"))
        # Headed by its title and a line for the student's name and the date; a task only without the image.
        self.assertEqual(self.js("return document.getElementById('sheet-title').textContent"), "Tarvelo")
        self.assertEqual(self.js("return document.getElementById('sheet-name').textContent"), "Name:Date:")
        self.assertTrue(self.js("return document.getElementById('sheet-instruction').hidden"))
        # The menu's version without the image, for students to construct it.
        self.js("window.print = () => { window.printedBlank = true; }")
        ActionChains(self.browser).context_click(self.browser.find_element(By.ID, "picture")).perform()
        self.browser.find_element(By.CSS_SELECTOR, "#menu [data-action=print-blank]").click()
        self.assertTrue(self.js("return window.printedBlank"))
        pages = self.printed()
        self.assertEqual(len(pages), 1)
        self.assertFalse(self.has(pages[0], bytes([160, 0, 160])), "no mirror image")
        self.assertTrue(self.has(pages[0], bytes([0, 160, 160])), "the triangle")
        self.assertNotIn("A1 =", self.js("return document.getElementById('sheet-text').textContent"))
        self.assertEqual(self.js("return document.getElementById('sheet-instruction').textContent"),
                         "Construct the mirror image A1, B1, C1 of the triangle ABC in the axis PQ.")
        self.assertFalse(self.js("return document.getElementById('sheet-instruction').hidden"))

    def test_the_worksheet_keeps_its_steps_whole_on_one_page(self):
        self.open("A1=-9&steps=on")
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        pdf = base64.b64decode(self.browser.execute_cdp_cmd("Page.printToPDF", {"printBackground": False})["data"])
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "page.pdf")
            with open(path, "wb") as file:
                file.write(pdf)
            texts = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True,
                                   check=True).stdout.split("\f")
        def page_of(line):
            return [i for i, text in enumerate(texts) if line in text]
        line = self.js("return document.getElementById('sheet-text').textContent.split('\\n')[0]")
        self.assertEqual(page_of(line), [0], "the lines beneath the picture")
        first, last = page_of("S, reflect in the x axis:"), page_of("C \u00b7 M = C1")
        self.assertEqual(len(first), 1)
        self.assertEqual(first, last, "the steps whole, on one page")

    def exercise(self, seed, level, answer=None):
        args = [RENDER, "--exercise", str(seed), "--level", str(level)] + (["--answer", answer] if answer else [])
        return json.loads(subprocess.run(args, capture_output=True, text=True, check=True).stdout)

    def verdict(self):
        return self.js("return document.getElementById('verdict').textContent")

    def test_an_exercise_by_link_is_solved_by_dragging_and_typing_and_its_solution_shown(self):
        exercise = self.exercise(42, 1)
        self.open("practice=42&level=1")
        self.assertFalse(self.js("return document.getElementById('practise').hidden"))
        for field, text in exercise["texts"].items():
            self.assertEqual(self.value(field), text, field)
        self.assertTrue(self.js("return document.getElementById('A1').readOnly"), "the exercise keeps its construction")
        self.assertFalse(self.has(self.picture(), bytes([160, 0, 160])), "the image is the student's to place")
        # A1's handle, in the picture's lower left corner, dragged by the mouse to the exact image (2, 3).
        self.mouse_drag(self.line((18, 482), (300, 175)), "center")
        self.wait(10).until(lambda b: self.js("return document.getElementById('answer-A1x').value") == "2")
        self.assertEqual(self.js("return document.getElementById('answer-A1y').value"), "3")
        for name in ("B1", "C1"):
            for axis, text in zip("xy", exercise["answer"][name]):
                self.browser.find_element(By.ID, f"answer-{name}{axis}").send_keys(text)
        self.browser.find_element(By.ID, "Check").click()
        self.assertEqual(self.verdict(), "Right: A1, B1 and C1 are the mirror image of A, B and C.")
        self.assertEqual(self.js("return document.getElementById('practise-score').textContent"),
                         "1 of 1 right at the first check")
        # A wrong answer gets the render command's sentence.
        self.browser.find_element(By.ID, "answer-B1y").clear()
        self.browser.find_element(By.ID, "answer-B1y").send_keys("-2")
        self.browser.find_element(By.ID, "Check").click()
        wrong = self.exercise(42, 1, "2,3,3,-2,-2,6")
        self.assertEqual(self.verdict(), wrong["verdicts"][1]["sentence"])
        # The solution: the image with its construction lines, as tarvelo-render --construction-lines draws it
        # (the handles placed stay over it, so they go back to their corner first: a new exercise).
        self.js("const s = document.getElementById('practise-seed'); s.value = '42'; s.dispatchEvent(new Event('change'))")
        self.browser.find_element(By.ID, "practise-solution").click()
        self.assertGreater(self.presses(), 1)  # a second press draws its axes 2 pixels wide
        expected, _ = render_view(list(exercise["texts"].items()), "--construction-lines", "--presses", "2")
        self.assertEqual(self.picture() == expected, True, "the solution is tarvelo-render --construction-lines")
        self.browser.find_element(By.ID, "practise-end").click()
        self.assertTrue(self.js("return document.getElementById('practise').hidden"))
        self.assertTrue(self.has(self.picture(), bytes([160, 0, 160])), "ended: the image shows")

    def test_the_practise_button_keeps_the_exercise_running_as_the_desktops_command(self):
        self.open("practice=42&level=1")
        self.browser.find_element(By.ID, "answer-A1x").send_keys("2")
        self.browser.find_element(By.ID, "Practise").click()
        self.assertFalse(self.js("return document.getElementById('practise').hidden"), "the exercise goes on")
        self.assertEqual(self.js("return document.getElementById('practise-seed').value"), "42")
        self.assertEqual(self.js("return document.getElementById('answer-A1x').value"), "2", "its answer stays")
        self.assertEqual(self.js("return document.getElementById('Practise').getAttribute('aria-pressed')"), "true")
        self.browser.find_element(By.ID, "practise-end").click()
        self.assertTrue(self.js("return document.getElementById('practise').hidden"))
        # The page's names of its commands, as the core gives them: no dots, and F for the full screen.
        self.assertEqual(self.js("return document.getElementById('FullScreen').getAttribute('aria-keyshortcuts')"), "F")
        self.assertEqual(self.js("return document.querySelector('#menu [data-action=save-picture]').firstChild.textContent"),
                         "Save picture")

    def test_the_webassembly_core_makes_the_native_exercises_in_node(self):
        count = 2500  # a level: 10 000 exercises in all
        node = subprocess.run(["node", os.path.join(os.path.dirname(os.path.abspath(__file__)), "exercises_in_node.js"),
                               os.path.join(SITE, "tarvelo-core.js"), str(count)], capture_output=True, text=True, check=True)
        made = [json.loads(line) for line in node.stdout.splitlines()]
        self.assertEqual(len(made), 4 * count)
        for level in range(1, 5):
            native = subprocess.run([RENDER, "--exercise", "0", "--level", str(level), "--count", str(count)],
                                    capture_output=True, text=True, check=True).stdout.splitlines()
            for line, wasm in zip(native, made[(level - 1) * count:level * count]):
                expected = json.loads(line)
                self.assertEqual((wasm["seed"], wasm["level"], wasm["texts"]),
                                 (expected["seed"], expected["level"], expected["texts"]))

    def test_exercises_are_the_render_commands_and_the_axis_is_found_by_finger_and_keys(self):
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        try:
            self.open()
            self.browser.find_element(By.ID, "Practise").click()
            # The same number and level make the same exercise in the page's core as in the native one.
            for level in range(1, 5):
                for seed in (0, 1, 99, 123456789):
                    self.js(f"""const l = document.getElementById('practise-level'); l.value = '{level}';
                        const s = document.getElementById('practise-seed'); s.value = '{seed}';
                        s.dispatchEvent(new Event('change'))""")
                    texts = self.exercise(seed, level)["texts"]
                    if level == 4:  # the axis is the student's to find: P and Q show nothing
                        texts.update({f: "" for f in ("P1", "P2", "Q1", "Q2")})
                    self.assertEqual({f: self.value(f) for f in texts}, texts, (seed, level))
            # Finding the axis of exercise 7: the image shows, PQ does not; P by a finger, Q by the keys.
            exercise = self.exercise(7, 4)
            self.js("""const l = document.getElementById('practise-level'); l.value = '4';
                const s = document.getElementById('practise-seed'); s.value = '7'; s.dispatchEvent(new Event('change'))""")
            self.assertTrue(self.has(self.picture(), bytes([160, 0, 160])))
            self.assertFalse(self.has(self.picture(), bytes([0, 0, 200])), "PQ is the student's to find")
            self.assertEqual(self.js("return document.getElementById('answer-name-0').textContent"), "P =")
            self.assertTrue(self.js("return document.getElementById('answer-row-2').hidden"))
            px, py = (int(exercise["answer"]["P"][0]) + 10) * 25, (10 - int(exercise["answer"]["P"][1])) * 25
            at = self.viewport_point()
            self.touch("touchStart", [at(18 + 12, 482)])  # 12 CSS pixels beside P's handle: a finger takes it
            for k in range(1, 6):
                self.touch("touchMove", [at(18 + (px - 18) * k // 5, 482 + (py - 482) * k // 5)])
            self.touch("touchEnd", [])
            self.wait(10).until(
                lambda b: self.js("return document.getElementById('answer-A1x').value") == exercise["answer"]["P"][0])
            self.browser.find_element(By.ID, "Check").click()
            self.assertEqual(self.verdict(), "Q has not been placed.")
            # Q from the keyboard: chosen with Q, moved tick by tick (Shift and the arrows) onto the axis, let
            # go with Enter. Its handle starts at (50, 482); the ticks are 25 pixels apart.
            qx, qy = (int(exercise["answer"]["Q"][0]) + 10) * 25, (10 - int(exercise["answer"]["Q"][1])) * 25
            canvas = self.browser.find_element(By.ID, "picture")
            self.js("arguments[0].focus()", canvas)
            across = [Keys.ARROW_RIGHT if qx > 50 else Keys.ARROW_LEFT] * (abs(qx - 50) // 25)
            up = [Keys.ARROW_UP] * (1 + (475 - qy) // 25)
            ActionChains(self.browser).send_keys("q").key_down(Keys.SHIFT).send_keys(*across, *up).key_up(
                Keys.SHIFT).send_keys(Keys.ENTER).perform()
            self.assertEqual(self.js("return document.getElementById('answer-B1x').value"), exercise["answer"]["Q"][0])
            self.browser.find_element(By.ID, "Check").click()
            self.assertEqual(self.verdict(), "Right: that is the axis.")
        finally:
            self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def window_texts(self):
        return [(f, self.value(f)) for f in ("X1", "X2", "Y1")]

    def test_the_wheel_zooms_and_a_drag_on_the_empty_picture_pans(self):
        self.open()
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        canvas = self.browser.find_element(By.ID, "picture")
        # One notch up over the picture's centre: a window 1.25 times narrower about that point.
        ActionChains(self.browser).scroll_from_origin(ScrollOrigin.from_element(canvas, 0, 0), 0, -120).perform()
        self.wait(10).until(lambda b: self.value("X1") != "-5")
        x1, x2 = float(self.value("X1")), float(self.value("X2"))
        self.assertAlmostEqual(x2 - x1, 11 / 1.25, places=9)
        self.assertEqual(self.picture() == render_view(self.window_texts(), "--presses", "2", "--edge-lines")[0], True,
                         "zoomed: the lesson's first zoom draws the lines up to the edge")
        # A drag from a pixel with no point near it moves the window with the pointer.
        before = float(self.value("X1"))
        self.mouse_drag([(450, 450), (420, 450), (400, 450)])
        self.wait(10).until(lambda b: float(self.value("X1")) != before)
        self.assertAlmostEqual(float(self.value("X1")) - before, 50 * (x2 - x1) / 500, places=9)
        self.assertEqual(self.picture() == render_view(self.window_texts(), "--presses", "2", "--edge-lines")[0], True,
                         "panned")

    def test_the_choice_of_transformation_shows_its_fields_and_the_picture_follows(self):
        self.open()
        self.assertEqual(self.js("return [...document.querySelectorAll('#transform option')].map(o => [o.value, o.textContent])"),
                         [["reflect", "Reflection"], ["translate", "Translation"], ["rotate", "Rotation"],
                          ["halfturn", "Half turn"], ["dilate", "Dilation"], ["glide", "Glide reflection"],
                          ["reflections", "Two reflections"]])
        self.assertEqual(self.value("transform"), "reflect")
        shown = lambda: self.js("""return ['Q1', 'Q2', 'angle', 'factor', 'U1', 'U2', 'V1', 'V2', 'LabelAngle', 'LabelU']
            .filter(id => !document.getElementById(id).hidden && document.getElementById(id).offsetWidth > 0)""")
        self.assertEqual(shown(), ["Q1", "Q2"])
        # From the second press on the axes are drawn as every later press draws them.
        for n in (1, 2):
            self.browser.find_element(By.ID, "Start").click()
            self.wait_presses(n)
        reflection = self.picture()
        choice = Select(self.browser.find_element(By.ID, "transform"))
        choice.select_by_value("rotate")
        self.wait_presses(3)
        self.assertEqual(shown(), ["angle", "LabelAngle"])
        self.assertEqual(self.js("return document.getElementById('angle').getAttribute('aria-label')"),
                         "angle, angle of the rotation in degrees")
        self.assertEqual(self.js("return document.getElementById('StaticText8').textContent"), "Centre")
        self.assertNotEqual(self.picture(), reflection, "the rotation's picture")
        # The angle travels as the other fields: a turn by 180 degrees is the half turn.
        angle = self.browser.find_element(By.ID, "angle")
        angle.click()
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("180", Keys.ENTER).perform()
        self.wait_presses(4)
        turned = self.picture()
        choice.select_by_value("halfturn")
        self.wait_presses(5)
        self.assertEqual(shown(), [])
        self.assertEqual(self.picture(), turned, "180 degrees about P is the half turn")
        # The menu has the choice too, from the same table, checked as chosen.
        ActionChains(self.browser).context_click(self.browser.find_element(By.ID, "picture")).perform()
        self.assertEqual(self.js("""return [...document.querySelectorAll('#menu [role=menuitemradio]')]
            .map(b => [b.dataset.action, b.getAttribute('aria-checked')])"""),
                         [["transform-reflect", "false"], ["transform-translate", "false"], ["transform-rotate", "false"],
                          ["transform-halfturn", "true"], ["transform-dilate", "false"], ["transform-glide", "false"],
                          ["transform-reflections", "false"]])
        self.browser.find_element(By.CSS_SELECTOR, "#menu [data-action=transform-reflections]").click()
        self.wait_presses(6)
        self.assertEqual(self.value("transform"), "reflections")
        self.assertEqual(shown(), ["Q1", "Q2", "U1", "U2", "V1", "V2", "LabelU"])
        if AXE:
            self.assertEqual(self.audit(), [], "two reflections' fields")
        # A choice is a step to undo; the reflection again draws the first picture.
        self.browser.find_element(By.ID, "Undo").click()
        self.assertEqual(self.value("transform"), "halfturn")
        presses = self.presses()
        choice.select_by_value("reflect")
        self.wait_presses(presses + 1)
        self.assertEqual(shown(), ["Q1", "Q2"])
        self.assertEqual(self.picture(), reflection)

    def test_the_menu_copies_the_picture_and_the_coordinates(self):
        origin = self.bases["served"].rsplit("/", 1)[0]
        self.browser.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.open()
        canvas = self.browser.find_element(By.ID, "picture")
        ActionChains(self.browser).context_click(canvas).perform()
        self.assertEqual(self.js("return [...document.querySelectorAll('#menu button')].map(b => b.disabled)"),
                         [True, True, True, True, True, True, False, False, True, True, False, False, False, False, False,
                          False, True, False] + [False] * 7 + [False, False],
                         "nothing to save or copy, and no view to reset, before a press")
        ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
        self.assertEqual(self.js("return [document.getElementById('menu').hidden, document.activeElement.id]"),
                         [True, "picture"])
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        ActionChains(self.browser).context_click(canvas).perform()
        self.browser.find_element(By.CSS_SELECTOR, "#menu [data-action=copy-picture]").click()
        data = self.browser.execute_async_script("""const done = arguments[0];
            const read = async () => {
              for (let i = 0; i < 50; ++i) {
                const items = await navigator.clipboard.read();
                if (items.length && items[0].types.includes('image/png')) {
                  const bytes = new Uint8Array(await (await items[0].getType('image/png')).arrayBuffer());
                  let s = ''; for (const b of bytes) s += String.fromCharCode(b);
                  return btoa(s);
                }
                await new Promise(r => setTimeout(r, 100));
              }
              return '';
            };
            read().then(done, (e) => done('error ' + e));""")
        self.assertEqual(png_rgb(base64.b64decode(data)), render([])[0])
        ActionChains(self.browser).context_click(canvas).perform()
        self.browser.find_element(By.CSS_SELECTOR, "#menu [data-action=copy-coordinates]").click()
        text = self.browser.execute_async_script("navigator.clipboard.readText().then(arguments[0], e => arguments[0]('error ' + e))")
        # The desktop's text: every point, then the window, each number the shortest that reads back.
        report = render([])[1]
        number = lambda x: repr(x)[:-2] if repr(x).endswith(".0") else repr(x)
        pair = lambda v: f"({number(v[0])}, {number(v[1])})"
        expected = "".join(f"{name} = {pair(report[name])}\n" for name in ("A", "B", "C")) + \
            "P = (-3, 1)\nQ = (5, 8)\n" + \
            "".join(f"{name} = {pair(report[name])}\n" for name in ("A1", "B1", "C1")) + \
            "x: {} \u2026 {}, y: {} \u2026 {}\n".format(*map(number, report["window"]))
        self.assertEqual(text, expected)

    def downloaded(self, name):
        """The names in the downloads folder once NAME is there (or the time is up)."""
        path = os.path.join(self.downloads, name)
        deadline = time.time() + 15
        while not os.path.exists(path) and time.time() < deadline:
            time.sleep(0.1)
        time.sleep(0.3)
        return sorted(os.listdir(self.downloads))

    def test_a_picture_downloads_under_the_file_name_the_core_proposes(self):
        folder = tempfile.mkdtemp()
        lesson = os.path.join(folder, "lesson1.tarvelo")
        with open(lesson, "w", encoding="utf-8") as file:
            file.write("# tarvelo construction\nA1=1\n")
        # After a lesson is opened, and after a construction is saved: the name of the path proposed.
        for opened, saved in ((lesson, "lesson1.png"), (None, "construction.png")):
            with self.subTest(picture=saved):
                for name in os.listdir(self.downloads):
                    os.remove(os.path.join(self.downloads, name))
                self.open()
                if opened:
                    self.browser.find_element(By.ID, "open-file").send_keys(opened)
                    self.wait_presses(1)
                else:
                    self.browser.find_element(By.ID, "Start").click()
                    self.wait_presses(1)
                    self.browser.find_element(By.ID, "SaveConstruction").click()
                    self.assertEqual(self.downloaded("construction.tarvelo"), ["construction.tarvelo"])
                self.browser.find_element(By.ID, "SavePicture").click()
                self.assertIn(saved, self.downloaded(saved))
                self.assertEqual([n for n in os.listdir(self.downloads) if n.endswith(".png")], [saved])

    def test_the_download_has_the_pictures_bytes(self):
        self.open("Q1=-3")
        self.wait_presses(1)
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.browser.find_element(By.ID, "picture").click()
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("s").key_up(Keys.CONTROL).perform()
        path = os.path.join(self.downloads, "tarvelo.png")
        deadline = time.time() + 15
        while not os.path.exists(path) and time.time() < deadline:
            time.sleep(0.1)
        time.sleep(0.3)
        with open(path, "rb") as file:
            self.assertEqual(png_rgb(file.read()), render([("Q1", "-3")])[0])

    def test_hostile_links_are_answered_and_change_nothing(self):
        cases = {
            "100 KB": ("A1=" + "9" * 100000, "The link was not understood: it is longer than 16 KiB."),
            "bad percent-encoding": ("A1=%zz", "The link was not understood: a '%' is not followed by two hex digits."),
            "unknown field": ("Z9=1", "The link was not understood: 'Z9' is not a field; the fields are A1 A2 B1 B2 C1 C2 X1 X2 Y1 P1 P2 Q1 Q2."),
            "repeated field": ("A1=1&A1=2", "The link was not understood: A1 is given twice."),
            "markup in a name": ("%3Cb%3Ex%3C/b%3E=1", "The link was not understood: '<b>x</b>' is not a field; the fields are A1 A2 B1 B2 C1 C2 X1 X2 Y1 P1 P2 Q1 Q2."),
            "a control character": ("A1=1%0A", "The link was not understood: a text holds a control character."),
        }
        for name, (fragment, message) in cases.items():
            with self.subTest(case=name):
                self.open(fragment)
                self.assertEqual(self.js("return document.getElementById('link-status').textContent"), message)
                self.assertEqual(self.presses(), 0)
                self.assertEqual(self.value("A1"), "-2")
                self.assertEqual(self.js("return document.querySelectorAll('b, img, script:not([src])').length"), 0)
        # Markup in a text is a text: it is refused as a number, shown as typed, and nothing runs.
        markup = "<img src=x onerror=\"document.title='ran'\">"
        self.open(urllib.parse.urlencode([("A1", markup)]))
        self.wait_presses(1)
        self.assertEqual(self.value("A1"), markup)
        self.assertEqual(self.fault()[0], f"A1: '{markup}' is not a number.")
        self.assertEqual(self.js("return [document.title, document.querySelectorAll('img').length]"), ["Tarvelo", 0])

    def test_texts_of_any_length_are_refused_or_reported_and_the_page_works_on(self):
        too_long = "The link was not understood: it is longer than 16 KiB."
        status = "return document.getElementById('link-status').textContent"
        # A page opened from a link of 1.4 M characters (made in the browser: the address is too long to
        # send it through the driver in good time), then fragments of 1.4 M and 10 M characters set.
        self.browser.get("about:blank")
        self.js("location.href = arguments[0] + '#A1=' + 'x'.repeat(1400000);", self.bases["served"])
        self.wait(20).until(lambda b: self.js("return document.documentElement.dataset.ready"))
        self.assertEqual(self.js(status), too_long)
        self.assertEqual(self.value("A1"), "-2")
        self.js("history.replaceState(null, '', location.pathname);")
        for n in (1_400_000, 10_000_000):
            self.js("document.getElementById('link-status').textContent = '';")
            self.js("location.hash = 'A1=' + 'x'.repeat(arguments[0]);", n)
            # Refused by the page, or not even carried by the browser's address.
            self.wait(20).until(
                lambda b: self.js(status) == too_long or self.js("return location.hash.length") < n)
            self.assertEqual(self.value("A1"), "-2")
            self.js("history.replaceState(null, '', location.pathname);")
        # A pasted text of 10 M characters: cut where the desktop's fields cut it, and reported on Start.
        self.js("""const a1 = document.getElementById('A1');
            a1.value = 'x'.repeat(10000000); a1.dispatchEvent(new Event('input', {bubbles: true}));""")
        self.assertEqual(len(self.value("A1")), 32767)
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        self.assertTrue(self.fault()[0].startswith("A1: 'xxxxxxxx"))
        self.close_fault(self.render_fault([("A1", "x" * 32767)]), "the text cut where the fields cut it")
        # The page works on: the defaults draw as ever.
        self.js("""const a1 = document.getElementById('A1');
            a1.value = '-2'; a1.dispatchEvent(new Event('input', {bubbles: true}));""")
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(2)
        self.assertIsNone(self.fault())
        # The press before ended before its axes: this one is as a first.
        self.assertEqual(self.picture(), render([])[0])
        errors = [e for e in self.browser.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [], "the console shows no errors")

    def test_a_text_a_link_cannot_carry_leaves_no_stale_address(self):
        # A tab (as a paste from a table leaves it) is carried; a control character is not, and said so.
        self.open(urllib.parse.urlencode([("A1", "-2\t")]))
        self.wait_presses(1)
        self.assertEqual(self.value("A1"), "-2\t")
        self.assertIn("A1=-2%09", self.js("return location.hash"))
        self.assertEqual(self.fault()[0], "A1: '-2\t' is not a number.")
        self.close_fault(self.render_fault([("A1", "-2\t")]))
        self.js("""const a1 = document.getElementById('A1');
            a1.value = '1\u0001'; a1.dispatchEvent(new Event('input', {bubbles: true}));""")
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(2)
        # The dialog tells the press's own fault; the link's refusal is said under the picture.
        self.close_fault(self.render_fault([("A1", "1\u0001")]), "Start's fault, not the link's")
        self.assertEqual(self.js("return location.hash"), "")
        self.assertEqual(self.js("return document.getElementById('link-status').textContent"),
                         "A link cannot carry A1: its text holds a control character.")

    def test_every_viewport_shows_the_whole_page_and_a_crisp_picture(self):
        inside = """const width = document.documentElement.clientWidth;
            const out = [...document.querySelectorAll('#panel, #picture, .toolbar, #readout, .legend, #how-to, #fault[open], #menu:not([hidden])')]
              .map(e => [e.id || e.className, e.getBoundingClientRect()])
              .filter(([, b]) => b.left < -0.5 || b.right > width + 0.5);
            return [document.documentElement.scrollWidth <= width, out.map(([n, b]) => `${n} ${b.left}..${b.right}`)];"""
        for width, height in ((320, 568), (390, 844), (768, 1024), (1024, 768), (1366, 768), (1920, 1080)):
            for ratio in (1, 2, 3):
                with self.subTest(viewport=f"{width}x{height}@{ratio}"):
                    self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": width < 800})
                    self.open("A1=abc" if ratio == 1 else "")
                    if ratio == 1:  # with the fault dialog open, then the menu
                        self.wait_presses(1)
                        self.assertEqual(self.js(inside), [True, []], "the dialog")
                        self.close_fault(self.render_fault([("A1", "abc")]))
                        self.js("document.getElementById('picture').dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, clientX: innerWidth - 2, clientY: innerHeight - 2, button: 2}))")
                        self.assertEqual(self.js(inside), [True, []], "the menu")
                        ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
                    self.assertEqual(self.js(inside), [True, []])
                    scale = float(self.js("return document.getElementById('picture').dataset.scale"))
                    shown = self.js("return document.getElementById('picture').getBoundingClientRect().width - 2")
                    if scale >= 1:
                        self.assertLess(abs(shown * ratio - 500 * scale), 0.05, "the core's scale")
                        self.assertLess(abs(shown * ratio - round(shown * ratio)), 0.05, "whole device pixels")
                        self.assertEqual(self.js("return getComputedStyle(document.getElementById('picture')).imageRendering"),
                                         "pixelated")
                    else:
                        self.assertLess(shown * ratio, 500, "smaller only where not even one device pixel a pixel fits")
        self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    # -- the tools

    TOOLS = {"History": ["Undo", "Redo"],
             "View": ["ResetView", "FullScreen", "Snap", "Labels", "EdgeLines", "SavePicture", "CopyPicture"],
             "Lesson": ["Steps", "ConstructionLines", "OpenConstruction", "SaveConstruction"],
             "Practice": ["Practise", "SetAsExercise"]}

    def at_size(self, width, height, ratio=1, touch=False):
        """Runs the rest of a test at a viewport, by a finger where touch says; undone by the test's cleanup."""
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": width < 800})
        self.addCleanup(self.browser.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        self.addCleanup(self.browser.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled", {"enabled": False})

    def tools_shown(self):
        """The groups, each with its buttons in the row, in the row's order; and the More button's state."""
        return self.js("""const shown = (e) => e.getClientRects().length > 0;
            const more = document.getElementById('tools-more');
            return [[...document.querySelectorAll('#tools [role=toolbar]')].map(g => [g.getAttribute('aria-label'),
                       [...g.querySelectorAll('button')].filter(shown).map(b => b.id)]),
                    shown(more) ? more.getAttribute('aria-expanded') : null];""")

    def tools_menu(self):
        """The More menu's entries as shown: role, name, checked, disabled; None while it is closed."""
        return self.js("""const menu = document.getElementById('tools-menu');
            return menu.hidden ? null : [...menu.querySelectorAll('[role^=menuitem]')].map(i =>
              [i.dataset.for, i.getAttribute('role'), i.textContent, i.getAttribute('aria-checked'), i.disabled]);""")

    def focused(self):
        return self.js("const e = document.activeElement; return e.dataset.for ? 'menu:' + e.dataset.for : e.id")

    def test_the_tools_are_groups_of_named_icons_in_one_row_and_more_holds_the_rest(self):
        for width, height, ratio, touch in ((1366, 768, 1, False), (390, 844, 2, True)):
            with self.subTest(viewport=f"{width}x{height}"):
                self.at_size(width, height, ratio, touch)
                self.open()
                self.browser.find_element(By.ID, "Start").click()
                self.wait_presses(1)
                # Every button, by its id, an icon with its name and its keys; the groups as toolbars.
                buttons = self.js("""return [...document.querySelectorAll('#tools [role=toolbar]')].map(g =>
                    [g.getAttribute('aria-label'), [...g.querySelectorAll('button')].map(b => [b.id,
                      b.querySelector('svg use').getAttribute('href'), b.querySelector('svg').getAttribute('aria-hidden'),
                      b.textContent, b.title, b.getAttribute('aria-keyshortcuts')])]);""")
                self.assertEqual({group: [b[0] for b in row] for group, row in buttons}, self.TOOLS)
                named = {b[0]: b[1:] for _, row in buttons for b in row}
                self.assertEqual(named["Undo"], ["#i-undo", "true", "Undo", "Undo (Ctrl+Z)", "Control+Z"])
                self.assertEqual(named["Redo"][3:], ["Redo (Ctrl+Shift+Z or Ctrl+Y)", "Control+Shift+Z Control+Y"])
                self.assertEqual(named["EdgeLines"][2:], ["Lines to the edge"] * 2 + [None], "a command without keys")
                self.assertEqual(named["Practise"][2:4], ["Practise"] * 2)
                icons = {b[0] for b in named.values()}
                self.assertEqual(len(icons), 15, "an icon of its own for each")
                self.assertTrue(self.js("""return [...document.querySelectorAll('#tools [role=toolbar] use')]
                    .every(u => document.querySelector(u.getAttribute('href')) instanceof SVGSymbolElement)"""))
                # One row, within the picture's width and the screen.
                row = self.js("""const r = [...document.querySelectorAll('#tools .tool')].filter(b => b.getClientRects().length)
                      .map(b => b.getBoundingClientRect());
                    const stage = document.getElementById('stage-area').getBoundingClientRect();
                    return [new Set(r.map(b => b.top)).size, Math.max(...r.map(b => b.right)) <= Math.min(stage.right, innerWidth) + 0.5,
                            Math.min(...r.map(b => b.width)), !!document.getElementById('stage-area').dataset.aside];""")
                # One row under the picture; in the tall column beside it, the rows the column needs.
                self.assertEqual(row[1], True, "within the picture's right edge and the screen")
                self.assertLessEqual(row[0], 3 if row[3] else 1, "one row under the picture")
                self.assertGreaterEqual(row[2], 44 if touch else 30, "a button a finger can hit" if touch else "")
                groups, more = self.tools_shown()
                out = [b for _, ids in self.TOOLS.items() for b in ids if all(b not in shown for _, shown in groups)]
                if width == 1366:
                    self.assertEqual((out, more), ([], None), "all in the row, no More")
                    continue
                # A phone: the row holds the history and Practise; More, a menu button, holds the rest.
                self.assertIn(["History", ["Undo", "Redo"]], groups)
                self.assertIn("Practise", dict(groups)["Practice"])
                self.assertGreater(len(out), 0)
                self.assertEqual(more, "false")
                self.assertEqual(self.js("return document.getElementById('tools-more').getAttribute('aria-haspopup')"), "menu")
                self.assertEqual(self.js("return document.getElementById('tools-more').textContent"), "More tools")
                self.assertIsNone(self.tools_menu())
                self.browser.find_element(By.ID, "tools-more").click()
                entries = self.tools_menu()
                self.assertEqual([e[0] for e in entries], out, "the buttons out of the row, in the row's order")
                by_id = {e[0]: e[1:] for e in entries}
                self.assertEqual(by_id["Labels"], ["menuitemcheckbox", "LabelsL", "false", False])
                self.assertEqual(by_id["SaveConstruction"], ["menuitem", "Save constructionCtrl+Shift+S", None, False])
                self.assertEqual(self.tools_shown()[1], "true")
                self.assertEqual(self.focused(), "menu:" + out[0], "the focus on its first entry")
                # An entry is its button: the button's command runs, its state shows, the menu closes.
                self.browser.find_element(By.CSS_SELECTOR, "#tools-menu [data-for=Labels]").click()
                self.assertIsNone(self.tools_menu())
                self.assertEqual(self.js("return document.getElementById('Labels').getAttribute('aria-pressed')"), "true")
                self.assertTrue(self.picture() == render_view([], "--labels")[0], "drawn with the labels")
                self.browser.find_element(By.ID, "tools-more").click()
                self.assertEqual(self.tools_menu()[[e[0] for e in entries].index("Labels")][3], "true", "shown checked")
                # A press elsewhere closes it.
                ActionChains(self.browser).move_to_element(self.browser.find_element(By.ID, "picture")).click().perform()
                self.assertIsNone(self.tools_menu())

    def test_the_keyboard_works_the_toolbars_and_more(self):
        self.at_size(1366, 768)
        self.open()
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        # Each toolbar one Tab stop, its buttons by the arrows, round its ends; a disabled one is passed over.
        stops = self.js("""return [...document.querySelectorAll('#tools [role=toolbar]')].map(g =>
            [...g.querySelectorAll('button')].filter(b => b.tabIndex === 0).map(b => b.id))""")
        self.assertEqual(stops, [[], ["FullScreen"], ["Steps"], ["Practise"]], "Undo, Redo and Reset view not yet offered")
        self.js("document.getElementById('picture').focus()")
        keys = ActionChains(self.browser)
        seen = []
        for key in (Keys.TAB, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_LEFT, Keys.END, Keys.ARROW_RIGHT,
                    Keys.ARROW_LEFT, Keys.TAB, Keys.HOME, Keys.END):
            keys.send_keys(key).perform()
            seen.append(self.focused())
        self.assertEqual(seen, ["FullScreen", "Snap", "Labels", "Snap", "CopyPicture", "FullScreen", "CopyPicture",
                                "Steps", "Steps", "SaveConstruction"])
        ActionChains(self.browser).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.focused(), "CopyPicture", "a toolbar's Tab stop is where its arrows left it")
        ActionChains(self.browser).send_keys(Keys.ARROW_LEFT, Keys.ARROW_LEFT, Keys.ARROW_LEFT, Keys.ENTER).perform()
        self.assertEqual(self.js("return document.getElementById('Labels').getAttribute('aria-pressed')"), "true",
                         "Enter presses the button")
        # A phone's More: Enter, Space or Down opens it on its first entry, Up on its last; the arrows go
        # round; Escape closes it and gives the focus back.
        self.at_size(390, 844, 2, True)
        self.open()
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        self.js("document.getElementById('tools-more').focus()")
        entries = [e[0] for e in self.tools_menu() or []] or None
        self.assertIsNone(entries)
        for opener, first in ((Keys.ENTER, 0), (Keys.SPACE, 0), (Keys.ARROW_DOWN, 0), (Keys.ARROW_UP, -1)):
            ActionChains(self.browser).send_keys(opener).perform()
            entries = [e[0] for e in self.tools_menu() if not e[4]]
            self.assertEqual(self.focused(), "menu:" + entries[first], f"{opener!r} opens the menu")
            ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
            self.assertIsNone(self.tools_menu())
            self.assertEqual(self.focused(), "tools-more", "Escape gives the focus back")
        ActionChains(self.browser).send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN).perform()
        self.assertEqual(self.focused(), "menu:" + entries[1])
        ActionChains(self.browser).send_keys(Keys.ARROW_UP, Keys.ARROW_UP).perform()
        self.assertEqual(self.focused(), "menu:" + entries[-1], "round the top to the last")
        ActionChains(self.browser).send_keys(Keys.HOME).perform()
        self.assertEqual(self.focused(), "menu:" + entries[0])
        # Enter on the steps' entry shows the steps, as the button does.
        steps = entries.index("Steps")
        ActionChains(self.browser).send_keys(*[Keys.ARROW_DOWN] * steps, Keys.ENTER).perform()
        self.assertIsNone(self.tools_menu())
        self.assertEqual(self.js("return [document.getElementById('Steps').getAttribute('aria-pressed'), document.getElementById('steps').hidden]"),
                         ["true", False])

    def test_a_phone_folds_the_panels_fields_away_and_back(self):
        self.at_size(390, 844, 2, True)
        self.open()
        # A transformation's own row of fields stays inside the panel a finger's grid makes taller.
        Select(self.browser.find_element(By.ID, "transform")).select_by_value("reflections")
        self.assertTrue(self.js("""const panel = document.getElementById('panel').getBoundingClientRect();
            return ['V2', 'transform'].every(id => document.getElementById(id).getBoundingClientRect().bottom <= panel.bottom);"""),
            "the panel holds every field it shows")
        Select(self.browser.find_element(By.ID, "transform")).select_by_value("reflect")
        self.js("document.activeElement.blur(); scrollTo(0, 0)")
        fold = self.browser.find_element(By.ID, "panel-fold")
        shown = """return ['Start', 'A1', 'Q2', 'transform', 'StaticText8'].map(id =>
            document.getElementById(id).getClientRects().length > 0)"""
        self.assertEqual([fold.get_attribute("aria-expanded"), fold.get_attribute("aria-controls")], ["true", "panel"])
        top = self.js("return document.getElementById('picture').getBoundingClientRect().top")
        fold.click()
        self.assertEqual(fold.get_attribute("aria-expanded"), "false")
        self.assertEqual(self.js(shown), [True, False, False, False, False], "Start stays")
        # The picture stands first on a phone; folded, the fields no longer push anything below it.
        self.assertLessEqual(self.js("return document.getElementById('picture').getBoundingClientRect().top"), top,
                             "the picture keeps its place at the top")
        self.assertInViewport("#picture")
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        if AXE:
            self.assertEqual(self.audit(), [], "folded")
            self.browser.find_element(By.ID, "tools-more").click()
            self.assertEqual(self.audit(), [], "More open")
            ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
        fold.click()
        self.assertEqual([fold.get_attribute("aria-expanded"), self.js(shown)], ["true", [True] * 5])
        # A mouse on a wide screen has the panel as the desktop's, with nothing to fold.
        self.at_size(1366, 768)
        self.open()
        self.assertFalse(self.browser.find_element(By.ID, "panel-fold").is_displayed())

    # The screens the picture must fill: width, height, device pixels to a CSS pixel, touch, and the least
    # side in CSS pixels, the picture wholly inside the viewport.
    SCREENS = ((390, 844, 2, True, 370), (768, 1024, 2, True, 600), (1024, 768, 2, True, 600),
               (1024, 768, 1, False, 600), (1366, 768, 1, False, 600), (1920, 1080, 1, False, 600))

    def emulate(self, width, height, ratio, touch):
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": width < 800})

    def emulated_no_more(self):
        self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def assertInViewport(self, selector):
        left, top, right, bottom, width, height = self.js("""const b = document.querySelector(arguments[0]).getBoundingClientRect();
            return [b.left, b.top, b.right, b.bottom, innerWidth, innerHeight];""", selector)
        self.assertTrue(left >= -0.01 and top >= -0.01 and right <= width + 0.01 and bottom <= height + 0.01,
                        f"{selector} at {left}..{right} x {top}..{bottom} in {width} x {height}")

    def assertShownSharp(self, ratio):
        """The picture on the screen is its own pixels, each a block of device pixels, sampled by the
        nearest pixel: no colour of the screen's that the picture lacks, and each block's middle the
        picture's pixel."""
        left, top, side = self.js("""const p = document.getElementById('picture'); const b = p.getBoundingClientRect();
            return [b.left + p.clientLeft, b.top + p.clientTop, b.width - 2 * p.clientLeft];""")
        shot = base64.b64decode(self.browser.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "clip": {"x": left, "y": top, "width": side, "height": side, "scale": 1}})["data"])
        screen, picture = png_rgb(shot), self.picture()
        across = round(side * ratio)
        self.assertEqual(len(screen), across * across * 3, "the screenshot is the picture's device pixels")
        colours = {picture[i:i + 3] for i in range(0, len(picture), 3)}
        strange = {screen[i:i + 3] for i in range(0, len(screen), 3)} - colours
        self.assertEqual(strange, set(), "no blurred colours")
        s = across / 500
        middles = (3 * (int((y + 0.5) * s) * across + int((x + 0.5) * s)) for y in range(500) for x in range(500))
        sampled = b"".join(screen[at:at + 3] for at in middles)
        self.assertEqual(sampled, picture, "each picture pixel a block of device pixels")

    def test_the_picture_fills_the_room_sharp_and_a_drag_lands_where_the_pointer_is(self):
        for width, height, ratio, touch, least in self.SCREENS:
            with self.subTest(screen=f"{width}x{height}@{ratio}" + (" touch" if touch else "")):
                self.emulate(width, height, ratio, touch)
                try:
                    (sx, sy, ox, oy), pixel = self.start_on_defaults()
                    self.js("scrollTo(0, 0)")
                    shown = self.shown_scale() * 500
                    self.assertGreaterEqual(shown, least)
                    self.assertInViewport("#picture")
                    self.assertShownSharp(ratio)
                    # A drag at this scale lands where the pointer is let go.
                    self.mouse_drag(self.line(pixel, (250, 100)))
                    self.wait(10).until(lambda b: self.value("A1") != "-2")
                    _, moved = render([(f, self.value(f)) for f in ("A1", "A2")], presses=2)
                    self.assertEqual((round(sx * moved["A"][0] + ox), round(oy - sy * moved["A"][1])), (250, 100),
                                     f"at {shown / 500} CSS pixels a pixel")
                finally:
                    self.emulated_no_more()

    def test_an_exercise_stands_on_one_phone_screen_for_fingers_and_right_after_start_by_tab(self):
        self.emulate(390, 844, 2, True)
        try:
            self.open("practice=42&level=1")
            self.js("scrollTo(0, 0)")
            for selector in ("#picture", "#practise-task", "#answer-A1x", "#answer-C1y", "#Check", "#practise-solution",
                             "#practise-next", "#verdict"):
                self.assertInViewport(selector)
            self.assertGreaterEqual(self.shown_scale() * 500, 370)
            for button in ("Check", "practise-solution", "practise-next", "practise-end"):
                size = self.js("const b = document.getElementById(arguments[0]).getBoundingClientRect(); return [b.width, b.height]", button)
                self.assertGreaterEqual(min(size), 44, button)
            for answer in ("A1x", "A1y", "B1x", "B1y", "C1x", "C1y"):
                self.assertEqual(self.js(f"return getComputedStyle(document.getElementById('answer-{answer}')).fontSize"), "16px")
            # By keys: from Start (or the page's start, where Start is not offered) to the picture and the answers.
            self.js("const s = document.getElementById('Start'); if (s.disabled) document.activeElement.blur(); else s.focus();")
            stops = []
            for _ in range(4):
                ActionChains(self.browser).send_keys(Keys.TAB).perform()
                stops.append(self.js("return document.activeElement.id"))
            self.assertEqual(stops, ["picture", "answer-A1x", "answer-A1y", "answer-B1x"])
            self.browser.find_element(By.ID, "Check").click()
            self.assertInViewport("#verdict")
            self.assertInViewport("#picture")
        finally:
            self.emulated_no_more()

    # -- the teaching tools

    def steps_text(self):
        return self.js("return document.getElementById('steps-text').textContent")

    def test_the_steps_are_the_desktops_for_the_table(self):
        for name, pairs in CASES.items():
            with self.subTest(case=name):
                self.open(urllib.parse.urlencode(pairs) if pairs else "")
                if not pairs:
                    self.browser.find_element(By.ID, "Start").click()
                self.wait_presses(1)
                if self.fault():
                    self.close_fault(self.render_fault(pairs), name)
                self.browser.find_element(By.ID, "Steps").click()
                self.assertFalse(self.js("return document.getElementById('steps').hidden"))
                self.assertEqual(self.steps_text(), render_view(pairs)[1], name)
        # The button hides them again.
        self.browser.find_element(By.ID, "Steps").click()
        self.assertTrue(self.js("return document.getElementById('steps').hidden"))
        self.assertEqual(self.browser.find_element(By.ID, "Steps").get_attribute("aria-pressed"), "false")

    def test_stages_labels_and_lines_to_the_edge_draw_as_render(self):
        pairs = [("A1", "-9")]  # A outside the window: its sides reach the edge only with the option
        self.open(urllib.parse.urlencode(pairs))
        self.wait_presses(1)
        # Ctrl+M from the picture shows the steps; Right and Left there walk the stages.
        self.browser.find_element(By.ID, "picture").click()
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("m").key_up(Keys.CONTROL).perform()
        self.wait(5).until(lambda b: not self.js("return document.getElementById('steps').hidden"))
        for k in range(6):
            self.browser.find_element(By.ID, f"stage-{k}").click()
            self.assertEqual(self.picture() == render_view(pairs, "--stage", str(k))[0], True, f"stage {k}")
            self.assertEqual(self.browser.find_element(By.ID, f"stage-{k}").get_attribute("aria-pressed"), "true")
        ActionChains(self.browser).send_keys(Keys.LEFT, Keys.LEFT).perform()
        self.assertEqual(self.picture() == render_view(pairs, "--stage", "3")[0], True, "Left twice from stage 5")
        self.browser.find_element(By.ID, "Labels").click()
        self.browser.find_element(By.ID, "EdgeLines").click()
        # The option redraws the press, a second one (its axes two pixels wide), as on the desktop.
        self.assertEqual(self.picture() == render_view(pairs, "--presses", "2", "--stage", "3", "--labels",
                                                       "--edge-lines")[0], True, "labels and lines up to the edge")
        for button in ("Labels", "EdgeLines"):
            self.assertEqual(self.browser.find_element(By.ID, button).get_attribute("aria-pressed"), "true")
        # L on the picture takes the labels away again; the menu shows the check marks.
        self.browser.find_element(By.ID, "picture").click()
        ActionChains(self.browser).send_keys("l").perform()
        self.assertEqual(self.picture() == render_view(pairs, "--presses", "2", "--stage", "3", "--edge-lines")[0], True,
                         "L")
        ActionChains(self.browser).context_click(self.browser.find_element(By.ID, "picture")).perform()
        self.assertEqual(self.js("""return ['labels', 'edge-lines'].map(a =>
            document.querySelector(`#menu [data-action=${a}]`).getAttribute('aria-checked'))"""), ["false", "true"])
        ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()

    def test_a_link_with_its_view_reopens_to_the_same_view(self):
        fragment = "A1=-9&labels=on&edge=on&steps=on&stage=2"
        self.open(fragment)
        self.wait_presses(1)
        self.assertEqual(self.picture() == render_view([("A1", "-9")], "--labels", "--edge-lines", "--stage", "2")[0],
                         True, "the view of the link")
        self.assertFalse(self.js("return document.getElementById('steps').hidden"))
        self.assertEqual([self.browser.find_element(By.ID, i).get_attribute("aria-pressed")
                          for i in ("Steps", "Labels", "EdgeLines", "stage-2")], ["true"] * 4)
        # The page's own address carries the view after the 13 texts, and reopens to it.
        address = self.js("return location.hash")
        self.assertTrue(address.endswith("&labels=on&edge=on&steps=on&stage=2"), address)
        self.open(address.lstrip("#"))
        self.wait_presses(1)
        self.assertEqual(self.picture() == render_view([("A1", "-9")], "--labels", "--edge-lines", "--stage", "2")[0],
                         True, "reopened")
        # A view value it does not know is refused, and nothing changes.
        self.open("A1=-9&labels=maybe")
        self.assertEqual(self.presses(), 0)
        self.assertEqual(self.js("return document.getElementById('link-status').textContent"),
                         "The link was not understood: labels 'maybe' is neither on nor off.")

    def test_keys_and_gestures_and_about_in_the_programs_words(self):
        self.open()
        self.browser.find_element(By.ID, "picture").click()
        ActionChains(self.browser).send_keys(Keys.F1).perform()
        self.wait(5).until(lambda b: self.js("return document.getElementById('info').open"))
        text = self.js("return document.getElementById('info-text').textContent")
        self.assertIn("Ctrl+Shift+S", text)
        self.assertIn("Left, Right", text)
        ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
        self.assertFalse(self.js("return document.getElementById('info').open"))
        ActionChains(self.browser).context_click(self.browser.find_element(By.ID, "picture")).perform()
        self.browser.find_element(By.CSS_SELECTOR, "#menu [data-action=about]").click()
        self.assertTrue(self.js("return document.getElementById('info-text').textContent").startswith("Tarvelo"))

    def drop(self, name, text):
        """A file dropped on the page, as a file manager drops one."""
        self.js("""const [name, text] = arguments;
            const data = new DataTransfer();
            data.items.add(new File([text], name));
            for (const type of ['dragover', 'drop'])
              document.getElementById('picture').dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));""",
                name, text)

    def test_construction_files_open_from_the_picker_and_a_drop_and_save_as_a_download(self):
        folder = tempfile.mkdtemp()
        lesson = os.path.join(folder, "lesson1.tarvelo")
        with open(lesson, "w", encoding="utf-8") as file:
            file.write("# tarvelo construction\nA1=1\nQ1=-3\nX2=7\n")
        expected = render([("A1", "1"), ("Q1", "-3"), ("X2", "7")])[0]
        self.open()
        self.browser.find_element(By.ID, "open-file").send_keys(lesson)
        self.wait_presses(1)
        self.assertEqual(self.picture() == expected, True, "opened with the picker")
        self.assertEqual(self.value("A1"), "1")
        self.assertEqual(self.js("return document.title"), "lesson1 \u2014 Tarvelo")

        # Saved as a download with the opened file's name, it reopens to the same picture.
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.browser.find_element(By.ID, "SaveConstruction").click()
        saved = os.path.join(self.downloads, "lesson1.tarvelo")
        deadline = time.time() + 15
        while not os.path.exists(saved) and time.time() < deadline:
            time.sleep(0.1)
        time.sleep(0.3)
        with open(saved, encoding="utf-8") as file:
            content = file.read()
        self.assertTrue(content.startswith("# tarvelo construction\n"), content)
        self.open()
        self.drop("again.tarvelo", content)
        self.wait_presses(1)
        self.assertEqual(self.picture() == expected, True, "the download dropped on a fresh page")

        # Every refusal says what the desktop says and changes nothing.
        refusals = {"bad.tarvelo": "# tarvelo construction\nA1 1\n", "twice.tarvelo": "A1=1\nA1=2\n",
                    "unknown.tarvelo": "Z9=1\n", "empty.tarvelo": ""}
        for name, text in refusals.items():
            with self.subTest(refusal=name):
                path = os.path.join(folder, name)
                with open(path, "w", encoding="utf-8") as file:
                    file.write(text)
                said = subprocess.run([RENDER, "--open", path, os.path.join(folder, "x.png")], capture_output=True,
                                      text=True).stderr.strip().removeprefix("tarvelo-render: ").replace(path, name)
                self.drop(name, text)
                self.wait(5).until(lambda b: self.fault() is not None)
                self.close_fault([said, ""], name)
                self.assertEqual(self.value("A1"), "1")
                self.assertEqual(self.picture() == expected, True, "nothing changed")
        # A file too large is refused by its size, before it is read.
        self.drop("huge.tarvelo", "# " + "x" * (64 * 1024))
        self.wait(5).until(lambda b: self.fault() is not None)
        self.close_fault(["Could not open huge.tarvelo: it is larger than 64 KiB.", ""])

    def audit(self):
        """axe-core's violations on the page as it stands: rule, impact and the elements."""
        with open(AXE, encoding="utf-8") as file:
            self.js(file.read())
        found = self.browser.execute_async_script("""const done = arguments[0];
            axe.run(document, {resultTypes: ['violations']}).then(r => done(r.violations.map(v =>
              [v.id, v.impact, v.nodes.map(n => n.target.join(' ')).slice(0, 4)])), e => done([['error', String(e), []]]));""")
        return found

    @unittest.skipUnless(AXE, "TARVELO_AXE names axe.min.js (scripts/test installs it)")
    def test_axe_finds_nothing_blank_pressed_with_the_dialog_and_with_the_menu(self):
        self.open()
        self.assertEqual(self.audit(), [], "the blank page")
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        self.browser.find_element(By.ID, "Steps").click()
        self.assertEqual(self.audit(), [], "after a press, with the steps")
        ActionChains(self.browser).context_click(self.browser.find_element(By.ID, "picture")).perform()
        self.assertEqual(self.audit(), [], "the menu open")
        ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
        self.open("A1=abc")
        self.wait_presses(1)
        self.assertEqual(self.audit(), [], "the fault dialog open")
        # The live region says what a press drew, or its fault.
        self.assertEqual(self.js("return document.getElementById('announce').textContent"), "A1: 'abc' is not a number.")
        self.open("Q1=-3")
        self.wait_presses(1)
        self.assertEqual(self.js("return document.getElementById('announce').textContent"),
                         "Mirror image A1 (-4, 6), B1 (-4, 0), C1 (-11, 2)")

    def test_every_control_is_labelled(self):
        self.open()
        names = self.js("""return Array.from(document.querySelectorAll('input, button, canvas'))
            .filter(e => !e.closest('[hidden]'))
            .map(e => [e.id, e.getAttribute('aria-label') || e.textContent.trim()]);""")
        for element, name in names:
            self.assertTrue(name, f"{element} has an accessible name")
        self.assertEqual(dict(names)["A1"], "A1, x of vertex A")
        self.assertEqual(self.js("return document.getElementById('Y2').readOnly"), True)


# A made-up language for the tests, "xx": a few of the page's texts, of its scripts' and of the core's.
FAKE_PO = r"""msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgctxt "language name"
msgid "English"
msgstr "Xx"

msgid "Triangle"
msgstr "xx Triangle"

msgid "Undo"
msgstr "xx Undo"

msgid "How to use"
msgstr "xx How to use"

msgid "Axis of Symetry"
msgstr "xx Axis of Symetry"

msgid "Reflection"
msgstr "xx Reflection"

msgid "Start: draw the picture"
msgstr "xx Start: draw the picture"

msgctxt "toolbar"
msgid "History"
msgstr "xx History"

msgid "{name} ({keys})"
msgstr "{name} [{keys}]"

msgid "Language"
msgstr "xx Language"

msgid "{n} step"
msgid_plural "{n} steps"
msgstr[0] "{n} xx step"
msgstr[1] "{n} xx steps"

msgid "Keys and gestures"
msgstr "xx Keys and gestures"

msgid "Transformation"
msgstr "xx Transformation name"

msgid "Type the triangle A, B, C, the window x, y and the axis points P, Q, then press Start (or Enter)."
msgstr "xx Type the triangle."
"""


def longer_po():
    """A language, "yy", whose every text of the page's HTML is half as long again as its English, as German
    and French run longer."""
    found = importlib.util.spec_from_file_location("page_messages", os.path.join(WEB, "messages.py"))
    messages = importlib.util.module_from_spec(found)
    found.loader.exec_module(messages)
    quote = lambda text: '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'
    entries = ['msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n',
               'msgctxt "language name"\nmsgid "English"\nmsgstr "Yy"\n']
    for context, text, _ in messages.messages():
        longer = text + " " + text[:max(2, len(text) // 2)].strip()
        entries.append((f"msgctxt {quote(context)}\n" if context else "") + f"msgid {quote(text)}\nmsgstr {quote(longer)}\n")
    return "\n".join(entries)


def po_translation(path, msgid):
    """A message's translation in a .po file (no context), or None."""
    with open(path, encoding="utf-8") as file:
        found = re.search(r'^msgid "' + re.escape(msgid) + r'"\nmsgstr "((?:[^"\\]|\\.)*)"', file.read(), re.M)
    return found.group(1) if found else None


class LanguageTest(unittest.TestCase):
    """The page in another language: a catalogue made here, "xx", in a copy of the site, and German where
    the site carries it."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        for name in os.listdir(SITE):
            if os.path.isfile(os.path.join(SITE, name)):
                shutil.copy(os.path.join(SITE, name), cls.folder)
        with open(os.path.join(cls.folder, "xx.po"), "w", encoding="utf-8") as file:
            file.write(FAKE_PO)
        with open(os.path.join(cls.folder, "yy.po"), "w", encoding="utf-8") as file:
            file.write(longer_po())
        for code in ("xx", "yy"):
            subprocess.run(["msgfmt", "--check-format", "-o", os.path.join(cls.folder, f"{code}.mo"),
                            os.path.join(cls.folder, f"{code}.po")], check=True)
        subprocess.run([sys.executable, os.path.join(WEB, "catalogues.py"), cls.folder,
                        os.path.join(cls.folder, "xx.mo"), os.path.join(cls.folder, "yy.mo")], check=True)
        subprocess.run(["cmake", f"-DSOURCE={os.path.join(WEB, 'sw.js')}", f"-DSITE={cls.folder}", "-P",
                        os.path.join(WEB, "stamp_worker.cmake")], check=True)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), partial(Quiet, directory=cls.folder))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.bases = {"served": f"http://127.0.0.1:{cls.server.server_port}/index.html",
                     "from disk": "file://" + os.path.abspath(os.path.join(cls.folder, "index.html"))}
        cls.site_bases = {"served": None, "from disk": "file://" + os.path.abspath(os.path.join(SITE, "index.html"))}
        cls.browser = start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        cls.server.server_close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    open = PageTest.open
    js = PageTest.js
    wait, settle = PageTest.wait, PageTest.settle

    def setUp(self):
        # Each test begins with no language kept, in both origins.
        for base in self.bases.values():
            self.browser.get(base)
            self.js("localStorage.clear()")
        self.browser.get("about:blank")

    def browser_languages(self, languages):
        """The browser's languages, as navigator.languages gives them, for the documents opened next."""
        return self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "Object.defineProperty(navigator, 'languages', {get: () => %s});" % json.dumps(languages)})

    def texts(self):
        return self.js("""const text = (id) => document.getElementById(id).textContent;
            return {lang: document.documentElement.lang, triangle: text('StaticText4'), scale: text('StaticText5'),
              heading: text('StaticText8'), undo: document.querySelector('#Undo .tool-name').textContent,
              undoTitle: document.getElementById('Undo').title,
              start: document.getElementById('Start').getAttribute('aria-label'),
              history: document.querySelector('[role="toolbar"]').getAttribute('aria-label'),
              reflection: document.querySelector('#transform option[value="reflect"]').textContent,
              howTo: document.querySelector('#how-to summary').textContent,
              language: document.getElementById('language').value};""")

    XX = {"lang": "xx", "triangle": "xx Triangle", "scale": "Scale", "heading": "xx Axis of Symetry",
          "undo": "xx Undo", "undoTitle": "xx Undo [Ctrl+Z]", "start": "xx Start: draw the picture",
          "history": "xx History", "reflection": "xx Reflection", "howTo": "xx How to use", "language": "xx"}
    EN = {"lang": "en", "triangle": "Triangle", "scale": "Scale", "heading": "Axis of Symetry", "undo": "Undo",
          "undoTitle": "Undo (Ctrl+Z)", "start": "Start: draw the picture", "history": "History",
          "reflection": "Reflection", "howTo": "How to use", "language": "en"}

    def test_a_links_language_translates_the_pages_texts_and_the_cores(self):
        for base in self.bases:
            with self.subTest(base=base):
                self.open("", base, "?lang=xx")
                # The HTML's marked texts and attributes (with a context too), the scripts' and the core's.
                self.assertEqual(self.texts(), self.XX)
                self.assertEqual(self.js("return document.querySelector('#how-to li').textContent"), "xx Type the triangle.")
                self.assertEqual(self.js("return [1, 2, 0].map(n => trn('{n} step', '{n} steps', n))"),
                                 ["{n} xx step", "{n} xx steps", "{n} xx steps"])
                self.js("carryOut['keys-and-gestures']()")
                self.assertEqual(self.js("return document.getElementById('info-title').textContent"), "xx Keys and gestures")
                self.browser.find_element(By.ID, "info-ok").click()
                # The long label is set smaller to stay clear of the choice beside it.
                label, choice = self.js("""return [document.getElementById('transform-label').getBoundingClientRect().right,
                    document.getElementById('transform').getBoundingClientRect().left];""")
                self.assertLessEqual(label, choice)

    def test_the_users_choice_relabels_at_once_is_kept_and_wins_over_the_link(self):
        for base in self.bases:
            with self.subTest(base=base):
                self.open("", base)
                english = self.js("return document.body.outerHTML")
                self.assertEqual(self.texts(), self.EN)
                self.assertFalse(self.js("return document.getElementById('language-row').hidden"))
                self.assertEqual(self.js("return Array.from(document.getElementById('language').options, o => o.text)"),
                                 ["English", "Xx", "Yy"])
                self.browser.find_element(By.ID, "A1").clear()
                self.browser.find_element(By.ID, "A1").send_keys("3")
                Select(self.browser.find_element(By.ID, "language")).select_by_value("xx")
                WebDriverWait(self.browser, 10).until(lambda b: self.texts()["lang"] == "xx")
                self.assertEqual(self.texts(), self.XX, "without a reload")
                self.assertEqual(self.js("return document.getElementById('A1').value"), "3", "the same page")
                # Kept: the page opens in it again, and a link's language does not override it.
                self.open("", base)
                self.assertEqual(self.texts(), self.XX)
                Select(self.browser.find_element(By.ID, "language")).select_by_value("en")
                WebDriverWait(self.browser, 10).until(lambda b: self.texts()["lang"] == "en")
                self.assertEqual(self.texts(), self.EN)
                self.open("", base, "?lang=xx")
                self.assertEqual(self.texts(), self.EN, "the user chose English")
                # Back in English the page is the page as it was written.
                self.js("localStorage.clear()")
                self.open("", base, "?lang=xx")
                Select(self.browser.find_element(By.ID, "language")).select_by_value("en")
                WebDriverWait(self.browser, 10).until(lambda b: self.texts()["lang"] == "en")
                self.assertEqual(self.js("return document.body.outerHTML"), english)

    def test_the_browsers_language_is_spoken_where_the_site_has_it(self):
        for languages, expected in ((["xx-YY", "fr"], self.XX), (["fr-FR", "xx"], self.XX), (["fr", "en-GB", "xx"], self.EN)):
            with self.subTest(languages=languages):
                script = self.browser_languages(languages)
                try:
                    self.open()
                    self.assertEqual(self.texts(), expected)
                finally:
                    self.browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", script)

    def test_the_worker_keeps_each_catalogue_for_offline_use(self):
        with open(os.path.join(self.folder, "sw.js"), encoding="utf-8") as file:
            listed = json.loads(re.search(r"const FILES = (\[[^\]]*\])", file.read()).group(1).replace("'", '"'))
        self.assertIn("lang-xx.js", listed)
        self.assertEqual(sorted(listed), sorted(["./"] + [n for n in os.listdir(self.folder)
                                                           if n != "sw.js" and n[2:] not in (".po", ".mo")]))

    def test_longer_words_are_neither_cut_off_nor_overlapping_from_phone_to_desktop(self):
        faults = """const box = (e) => e.getBoundingClientRect(), shown = (e) => e.offsetParent !== null && !e.closest('[hidden]');
            const meets = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
            const panel = document.getElementById('panel'), room = box(panel), faults = [];
            const placed = Array.from(panel.children).filter(shown);
            // The panel's translated texts, each in its place: inside the panel, clear of every other control.
            for (const e of placed.filter((e) => e.matches('[data-tr]') || e.querySelector('[data-tr]'))) {
              const at = box(e);
              if (at.left < room.left || at.right > room.right || at.top < room.top || at.bottom > room.bottom) faults.push(`${e.id} leaves the panel`);
              for (const other of placed) if (other !== e && meets(at, box(other))) faults.push(`${e.id} overlaps ${other.id}`);
            }
            for (const e of document.querySelectorAll('button, h2, summary')) {
              if (shown(e) && e.scrollWidth > e.clientWidth + 1) faults.push(`${e.id || e.textContent.trim()} is cut off`);
            }
            return faults;"""
        try:
            for fingers in (False, True):  # a mouse's layout, and the panel laid out for fingers
                self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": fingers, "maxTouchPoints": 5})
                for width, height in ((360, 740), (800, 900), (1100, 760), (1600, 1000)):
                    for transform in ("reflect", "rotate", "translate"):
                        with self.subTest(fingers=fingers, width=width, transform=transform):
                            self.browser.set_window_size(width, height)
                            self.open("", "served", "?lang=yy")
                            Select(self.browser.find_element(By.ID, "transform")).select_by_value(transform)
                            self.assertEqual(self.js("return document.documentElement.lang"), "yy")
                            self.assertEqual(self.js(faults), [])
        finally:
            self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
            self.browser.set_window_size(1100, 760)

    def test_hostile_catalogues_leave_the_language_as_it_was(self):
        self.open("", "served", "?lang=xx")
        taken = self.js("""const use = (bytes, length) => withText('yy', 64, (c, cl) => length === undefined
              ? withBytes(bytes, core.maxCatalogueBytes(), (at, n) => core.useCatalogue(c, cl, at, n))
              : core.useCatalogue(c, cl, 0, length));
            return [use(new Uint8Array([0xde, 0x12, 0x04, 0x95, 1, 2, 3])), use(new Uint8Array(0)),
                    use(null, core.maxCatalogueBytes() + 1), out(core.language())];""")
        self.assertEqual(taken, [0, 0, 0, "xx"])
        self.assertEqual(self.texts(), self.XX)

    def test_german_from_a_link_and_from_the_browser(self):
        po = os.path.join(HERE, "..", "..", "po", "de.po")
        if not os.path.exists(po) or not os.path.exists(os.path.join(SITE, "lang-de.js")):
            self.skipTest("the site carries no German")
        triangle = po_translation(po, "Triangle")
        self.bases = dict(self.bases, **{"site": "file://" + os.path.abspath(os.path.join(SITE, "index.html"))})
        self.browser.get(self.bases["site"])
        self.js("localStorage.clear()")
        self.open("", "site", "?lang=de")
        self.assertEqual(self.js("return document.documentElement.lang"), "de")
        self.assertEqual(self.js("return document.getElementById('StaticText4').textContent"), triangle)
        script = self.browser_languages(["de-DE", "de", "en"])
        try:
            self.open("", "site")
            self.assertEqual(self.js("return document.documentElement.lang"), "de")
            self.assertEqual(self.js("return document.getElementById('StaticText4').textContent"), triangle)
        finally:
            self.browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", script)


class FingerMarksTest(unittest.TestCase):
    """The points and the handles a finger can take, drawn over the picture large enough to see under a
    finger while the last pointer was one, where the core says they are."""
    open, js, presses, wait_presses, picture, value, touch, viewport_point = (
        PageTest.open, PageTest.js, PageTest.presses, PageTest.wait_presses, PageTest.picture, PageTest.value,
        PageTest.touch, PageTest.viewport_point)
    wait, settle = PageTest.wait, PageTest.settle

    # The marks as shown: the box they are shown in and the picture's (inside its border) in CSS pixels; the
    # core's marks; and each mark shown, with its middle in picture pixels, its width in CSS pixels, and
    # whether it is drawn in the handles' orange.
    SEEN = """const m = document.getElementById('finger-marks');
        if (!m || m.hidden) return null;
        const p = document.getElementById('picture'), pb = p.getBoundingClientRect(), mb = m.getBoundingClientRect();
        const at = core.fingerMarks(), n = new Int32Array(module.HEAPU8.buffer, at, 1)[0];
        const list = Array.from(new Int32Array(module.HEAPU8.buffer, at + 4, 3 * n));
        const core_marks = [];
        for (let k = 0; k < n; ++k) core_marks.push(list.slice(3 * k, 3 * k + 3));
        const shown = [...m.children].filter((e) => e.getClientRects().length).map((e) => {
          const b = e.getBoundingClientRect(), scale = mb.width / 500;
          return [(b.left + b.width / 2 - mb.left) / scale - 0.5, (b.top + b.height / 2 - mb.top) / scale - 0.5,
                  b.width, getComputedStyle(e).borderTopColor === 'rgb(214, 96, 0)'];
        });
        return {box: [mb.left, mb.top, mb.width, mb.height], picture: [pb.left + p.clientLeft, pb.top + p.clientTop,
                pb.width - 2 * p.clientLeft, pb.height - 2 * p.clientTop], marks: core_marks, shown};"""

    def seen(self):
        return self.js(self.SEEN)

    def assertDrawnAsTheCoreSays(self, seen, points, handles, what):
        self.assertIsNotNone(seen, what)
        for got, expected in zip(seen["box"], seen["picture"]):
            self.assertAlmostEqual(got, expected, delta=0.05, msg=f"{what}: over the picture, at its size")
        self.assertEqual(sorted(m[2] for m in seen["marks"]), [0] * points + [1] * handles, what)
        self.assertEqual(len(seen["shown"]), len(seen["marks"]), f"{what}: the core's marks and no others")
        for (x, y, handle), (sx, sy, width, orange) in zip(seen["marks"], seen["shown"]):
            self.assertAlmostEqual(sx, x, delta=0.1, msg=f"{what}: the mark on its pixel")
            self.assertAlmostEqual(sy, y, delta=0.1, msg=f"{what}: the mark on its pixel")
            self.assertGreaterEqual(width, 9, f"{what}: the mark at ({x}, {y}) is a finger's to see")
            self.assertEqual(orange, bool(handle), f"{what}: a handle in the handles' colour")

    def setUp(self):
        # A browser of its own for each: two fingers' touches can leave the emulated screen deaf to the next
        # test's.
        PageTest.__dict__["setUpClass"].__func__(type(self))
        self.addCleanup(PageTest.__dict__["tearDownClass"].__func__, type(self))
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.addCleanup(self.browser.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        self.addCleanup(self.browser.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled", {"enabled": False})

    def tap(self, at, pixel):
        self.touch("touchStart", [at(*pixel)])
        self.touch("touchEnd", [])

    def test_a_finger_sees_the_points_it_can_take_follow_a_drag_a_pinch_and_the_full_screen(self):
        self.open()
        self.browser.find_element(By.ID, "Start").click()
        self.wait_presses(1)
        at = self.viewport_point()
        self.assertIsNone(self.seen(), "no marks before a finger")
        self.tap(at, (450, 20))
        WebDriverWait(self.browser, 5).until(lambda b: self.seen() is not None)
        self.assertDrawnAsTheCoreSays(self.seen(), 5, 0, "the defaults: A, B, C, P and Q")
        self.assertEqual(self.picture(), render([])[0], "the picture's own pixels as tarvelo-render's")
        # A dragged by a finger: its mark follows it.
        self.touch("touchStart", [at(136, 182)])
        for k in range(1, 6):
            self.touch("touchMove", [at(136 + 20 * k, 182 - 10 * k)])
            WebDriverWait(self.browser, 5).until(lambda b: any(m[:2] == [136 + 20 * k, 182 - 10 * k] for m in self.seen()["marks"]))
        self.assertDrawnAsTheCoreSays(self.seen(), 5, 0, "during the drag")
        self.touch("touchEnd", [])
        WebDriverWait(self.browser, 10).until(lambda b: self.value("A1") != "-2")
        # A pinch zooms in: the marks go where the points now are, those outside the picture gone.
        before = self.seen()["marks"]
        self.touch("touchStart", [at(200, 250), at(300, 250)])
        for spread in (60, 70, 79):
            self.touch("touchMove", [at(250 - spread, 250), at(250 + spread, 250)])
        self.touch("touchEnd", [])
        WebDriverWait(self.browser, 10).until(lambda b: self.value("X1") != "-5")
        WebDriverWait(self.browser, 5).until(lambda b: self.seen()["marks"] != before)
        self.assertDrawnAsTheCoreSays(self.seen(), len(self.seen()["marks"]), 0, "zoomed in")
        # A mouse's move takes them away, and a finger brings them back.
        self.browser.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 5, "y": 5})
        WebDriverWait(self.browser, 5).until(lambda b: self.seen() is None)
        self.tap(at, (450, 20))
        WebDriverWait(self.browser, 5).until(lambda b: self.seen() is not None)
        # Full screen: over the picture, as large as it is there.
        self.js("document.getElementById('FullScreen').click()")
        WebDriverWait(self.browser, 5).until(lambda b: self.js("return !!document.fullscreenElement"))
        WebDriverWait(self.browser, 5).until(lambda b: abs(self.seen()["box"][2] - self.seen()["picture"][2]) < 0.05)
        seen = self.seen()
        self.assertAlmostEqual(seen["picture"][2], 390, delta=0.05, msg="the picture as wide as the screen")
        self.assertDrawnAsTheCoreSays(seen, len(seen["marks"]), 0, "full screen")
        self.js("document.exitFullscreen()")
        WebDriverWait(self.browser, 5).until(lambda b: self.js("return !document.fullscreenElement"))
        WebDriverWait(self.browser, 5).until(lambda b: abs(self.seen()["box"][1] - self.seen()["picture"][1]) < 0.05)
        self.assertDrawnAsTheCoreSays(self.seen(), len(seen["marks"]), 0, "back from full screen")

    def test_in_an_exercise_a_finger_sees_the_handles_alone(self):
        for level, handles in ((1, 3), (4, 2)):
            with self.subTest(level=level):
                self.open(f"practice=42&level={level}")
                self.wait_presses(1)
                at = self.viewport_point()
                self.tap(at, (450, 20))
                WebDriverWait(self.browser, 5).until(lambda b: self.seen() is not None)
                seen = self.seen()
                self.assertDrawnAsTheCoreSays(seen, 0, handles, "the handles alone: no point of the answer")
                # A handle dragged by a finger: its mark follows it.
                corner = seen["marks"][0][:2]
                self.touch("touchStart", [at(*corner)])
                self.touch("touchMove", [at(300, 200)])
                self.touch("touchEnd", [])
                WebDriverWait(self.browser, 5).until(lambda b: self.seen()["marks"][0][:2] != corner)
                self.assertDrawnAsTheCoreSays(self.seen(), 0, handles, "a handle placed")


# Every class of the page's tests, by name, as the queue hands them out.
TEST_CASES = {"PageTest": PageTest, "LanguageTest": LanguageTest, "FingerMarksTest": FingerMarksTest}


class Pulled(unittest.TestSuite):
    """The tests a worker takes from the shared queue, one by one as it comes to them, so that the
    workers end together whatever each test costs; one browser a worker, started once."""
    _cleanup = False  # nothing is held by index

    def __init__(self, queue):
        super().__init__()
        self.queue = queue

    def __iter__(self):
        while (name := self.queue.get()) is not None:
            case, method = name.split(".")
            yield TEST_CASES[case](method)


class WholeLines(io.TextIOBase):
    """unittest's report of one test, held until the test is done and then written out whole, so that
    the reports of workers side by side do not run into each other."""

    def __init__(self, lock):
        self.lock, self.held = lock, []

    def write(self, text):
        self.held.append(text)
        return len(text)

    def release(self):
        with self.lock:
            sys.stderr.write("".join(self.held))
            sys.stderr.flush()
        self.held = []


class Timed(unittest.TextTestResult):
    """unittest's report, with each test's seconds after it: where the run's time goes."""

    def startTest(self, test):
        self.began = time.monotonic()
        super().startTest(test)

    def stopTest(self, test):
        self.stream.write(f"    ({time.monotonic() - self.began:.1f} s)\n")
        super().stopTest(test)
        self.stream.release()


def work(queue, lock):
    stream = WholeLines(lock)
    result = unittest.TextTestRunner(stream=stream, verbosity=2, resultclass=Timed).run(Pulled(queue))
    stream.release()
    sys.exit(0 if result.wasSuccessful() else 1)


def main():
    # After SITE and RENDER: -k PATTERN runs only the tests whose names hold it, --skip PATTERN leaves
    # those out, --jobs N runs them in N browsers side by side.
    options = argparse.ArgumentParser(prog="browser_test.py")
    options.add_argument("-k", dest="only", action="append", default=[])
    options.add_argument("--skip", action="append", default=[])
    options.add_argument("--jobs", type=int, default=1)
    chosen = options.parse_args(sys.argv[3:])
    # Each class's tests after one another, so that a browser sets a class up as seldom as it can; the
    # page's longest first of all.
    first = PageTest.LONGEST
    names = []
    for case, cls in TEST_CASES.items():
        chosen_here = [n for n in unittest.TestLoader().getTestCaseNames(cls)
                       if (not chosen.only or any(p in n or p in case for p in chosen.only))
                       and not any(p in n for p in chosen.skip)]
        chosen_here.sort(key=lambda n: next((i for i, p in enumerate(first) if n.startswith(p)), len(first)))
        names += [f"{case}.{n}" for n in chosen_here]
    if not names:
        sys.exit("browser_test.py: no test is chosen")
    # Forked before any browser or server thread exists in this process.
    processes = multiprocessing.get_context("fork")
    queue, lock = processes.Queue(), processes.Lock()
    jobs = max(1, min(chosen.jobs, len(names)))
    for name in names + [None] * jobs:
        queue.put(name)
    workers = [processes.Process(target=work, args=(queue, lock)) for _ in range(jobs)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    failed = [w.exitcode for w in workers if w.exitcode != 0]
    print(f"{len(names)} tests in {jobs} browser(s): " + (f"{len(failed)} of the browsers failed" if failed else "OK"),
          file=sys.stderr)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
