#!/usr/bin/python3
"""From navigation to the first picture of a link, in headless Chromium, without and with the CPU slowed
down 4 times: the median and the worst of N loads.

    web_first_picture.py SITE_DIR [N [RATE...]]   (the CPU's slowdowns, 1 and 4 unless given)

The page marks the moment it has put its first picture on the canvas; the time is that mark's, counted
from the navigation's start. Served by a local static server and opened from disk.
"""
import http.server
import os
import statistics
import sys
import threading
from functools import partial

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

site, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 20
rates = [int(rate) for rate in sys.argv[3:]] or [1, 4]
link = "#A1=-2.5&A2=6&B1=-2&B2=0.5&C1=5&C2=2&X1=-5&X2=6&Y1=-1&P1=-3&P2=1&Q1=5&Q2=8"


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), partial(Quiet, directory=site))
threading.Thread(target=server.serve_forever, daemon=True).start()
options = Options()
for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1100,760"):
    options.add_argument(argument)
browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
for rate, name, base in ((rate, name, base) for rate in rates for name, base in (
        ("served", f"http://127.0.0.1:{server.server_port}/index.html"),
        ("from disk", "file://" + os.path.abspath(os.path.join(site, "index.html"))))):
    browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
    times = []
    for i in range(runs + 1):
        browser.get("about:blank")
        browser.get(base + link)
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return performance.getEntriesByName('tarvelo-first-picture').length"))
        t = browser.execute_script("return performance.getEntriesByName('tarvelo-first-picture')[0].startTime")
        if i > 0:  # the first load fills the browser's caches
            times.append(t)
    print(f"{name}, CPU {rate}x slower: navigation to first picture, median {statistics.median(times):.1f} ms "
          f"(min {min(times):.1f}, max {max(times):.1f}, {runs} loads)")
browser.quit()
server.shutdown()
