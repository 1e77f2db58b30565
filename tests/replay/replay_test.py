#!/usr/bin/python3
"""The same scripts of events through the native interaction core and through the page's WebAssembly
core in Node: every event's outcome, texts and picture must be the same.

    replay_test.py SITE_DIR REPLAY_NATIVE
"""
import difflib
import glob
import os
import subprocess
import sys

site, native = sys.argv[1], sys.argv[2]
here = os.path.dirname(os.path.abspath(__file__))
failed = 0
scripts = sorted(glob.glob(os.path.join(here, "*.events")))
for script in scripts:
    ours = subprocess.run([native, script], capture_output=True, text=True, check=True).stdout
    page = subprocess.run(["node", os.path.join(here, "replay.js"), site, script], capture_output=True, text=True,
                          check=True).stdout
    if ours != page:
        failed += 1
        print(f"{os.path.basename(script)}: the page's core answers differently")
        sys.stdout.writelines(difflib.unified_diff(ours.splitlines(True), page.splitlines(True), "native", "page"))
    else:
        events = sum(1 for line in ours.splitlines() if line and not line.startswith((" ", "==")))
        print(f"{os.path.basename(script)}: {events} events, the same")
sys.exit(1 if failed else 0)
