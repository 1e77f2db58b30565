#!/usr/bin/python3
"""The same scripts of events through the native interaction core and through each of the site's page
cores in Node (the core, and the one with JavaScript exceptions where it was built): after every event
the outcome, the texts, the exercise, the link, the construction file and the picture must be the same.

    replay_test.py SITE_DIR REPLAY_NATIVE [CORE...]

CORE names the site's cores to run (tarvelo-core.js, tarvelo-core-js.js); by default every one it has.
"""
import difflib
import glob
import os
import subprocess
import sys

site, native, named = sys.argv[1], sys.argv[2], sys.argv[3:]
here = os.path.dirname(os.path.abspath(__file__))
cores = named or [core for core in ("tarvelo-core.js", "tarvelo-core-js.js") if os.path.exists(os.path.join(site, core))]
for core in cores + ([] if named else ["tarvelo-core.js"]):
    if not os.path.exists(os.path.join(site, core)):
        sys.exit(f"replay_test.py: {site} has no {core}")
failed = 0


def output(command):
    """What a driver printed; None, after its complaint, when it did not finish."""
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        print(f"{' '.join(command)} exited with {run.returncode}:\n{run.stderr}")
        return None
    return run.stdout


scripts = sorted(glob.glob(os.path.join(here, "*.events")))
for script in scripts:
    name = os.path.basename(script)
    ours = output([native, script])
    if ours is None:
        failed += 1
        continue
    events = sum(1 for line in ours.splitlines() if line and not line.startswith((" ", "==")))
    for core in cores:
        page = output(["node", os.path.join(here, "replay.js"), os.path.join(site, core), script])
        if page is None:
            failed += 1
        elif ours != page:
            failed += 1
            print(f"{name}: {core} answers differently")
            sys.stdout.writelines(difflib.unified_diff(ours.splitlines(True), page.splitlines(True), "native", core))
        else:
            print(f"{name}: {events} events, {core} the same")
sys.exit(1 if failed else 0)
