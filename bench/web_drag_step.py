#!/usr/bin/python3
"""A drag step in the page, from the pointer's move to the picture's pixels on the canvas, in headless
Chromium at a phone's viewport (390 x 844 CSS pixels, 3 device pixels a CSS pixel): the median of N steps.

    web_drag_step.py SITE_DIR [N]

Each step dispatches a pointer move over the picture while A is dragged; the page runs the step from a
zero-delay timer, so a timer set after the move fires once the step has drawn. Opened from disk.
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
options = Options()
for argument in ("--headless=new", "--no-sandbox", "--disable-gpu"):
    options.add_argument(argument)
browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
browser.set_script_timeout(120)
try:
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    browser.get("file://" + os.path.abspath(os.path.join(site, "index.html")))
    WebDriverWait(browser, 20).until(lambda b: b.execute_script("return document.documentElement.dataset.ready"))
    browser.find_element(By.ID, "Start").click()
    times = browser.execute_async_script("""const [steps, done] = arguments;
        const picture = document.getElementById('picture');
        const box = picture.getBoundingClientRect(), scale = picture.clientWidth / 500;
        const at = (x, y) => ({clientX: box.left + 1 + (x + 0.5) * scale, clientY: box.top + 1 + (y + 0.5) * scale,
                               pointerId: 1, pointerType: 'mouse', isPrimary: true, bubbles: true});
        picture.dispatchEvent(new PointerEvent('pointerdown', {...at(136, 182), button: 0, buttons: 1}));
        const times = [];
        const step = (i) => {
          if (i === steps) {
            picture.dispatchEvent(new PointerEvent('pointerup', {...at(136, 182), button: 0, buttons: 0}));
            done(times);
            return;
          }
          const start = performance.now();
          picture.dispatchEvent(new PointerEvent('pointermove', {...at(136 + i % 150, 182 + i % 90), buttons: 1}));
          setTimeout(() => { times.push(performance.now() - start); step(i + 1); }, 0);
        };
        step(0);""", steps)
    print(f"drag step at 390 x 844, DPR 3: median {statistics.median(times):.2f} ms "
          f"(min {min(times):.2f}, max {max(times):.2f}, {len(times)} steps)")
finally:
    browser.quit()
