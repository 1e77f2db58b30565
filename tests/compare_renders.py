#!/usr/bin/python3
"""Two builds of tarvelo-render draw the same: every picture byte for byte and every JSON text the same.

    compare_renders.py REFERENCE_RENDER OTHER_RENDER

The cases: each field with texts that fault, the fault rows, far, wide and tiny windows, and random
constructions, some pressed twice. Used to show that the software extended type and the glyph table's
text (the web's core) give what the desktop's hardware type and Qt's text give.
"""
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

reference, other = sys.argv[1], sys.argv[2]
rng = random.Random(7)
FIELDS = "A1 A2 B1 B2 C1 C2 X1 X2 Y1 Y2 P1 P2 Q1 Q2".split()


def number():
    r = rng.random()
    if r < 0.3:
        return str(rng.randint(-20, 20))
    if r < 0.6:
        return repr(rng.uniform(-50, 50))
    if r < 0.7:
        return "%.3e" % rng.uniform(-1e9, 1e9)
    if r < 0.75:
        return rng.choice(["abc", "", "1e400", "2,5", " 3 ", "1e300", "-1e35", "4.7e48"])
    return repr(rng.uniform(-5, 5))


cases = [[]]
for field in FIELDS:
    for text in ["abc", "1e400", "0", "-5", "1e300", "2,5"]:
        cases.append([f"{field}={text}"])
cases += [["Q1=-3"], ["Q1=-3", "Q2=1"], ["X1=5", "X2=-5", "Y1=5"], ["X1=0", "X2=0.001", "Y1=0"],
          ["X1=-1e35", "X2=1e35"], ["X1=1e7", "X2=10000001", "Y1=0"], ["X1=0", "X2=20000", "Y1=0"],
          ["X1=4.7e48", "X2=4.7000000000000006e48"], ["A1=-4.7e7", "P1=1e6", "P2=0", "Q1=1e6", "Q2=1"]]
for _ in range(250):
    cases.append([f"{f}={number()}" for f in rng.sample(FIELDS, rng.randint(1, 8))])



def outcome(binary, options, case, folder):
    out = os.path.join(folder, "picture.png")
    run = subprocess.run([binary] + options + case + [out], capture_output=True, text=True)
    with open(out, "rb") as file:
        return run.returncode, run.stdout, run.stderr, file.read()


def compare(item):
    i, case = item
    options = ["--presses", "2"] if i % 3 == 0 else []
    if i % 5 == 0:
        options += ["--labels", "--stage", str(i % 6)]
    with tempfile.TemporaryDirectory() as folder:
        same = outcome(reference, options, case, folder) == outcome(other, options, case, folder)
    return None if same else " ".join(options + case)


# Two at a time: each run is a process of its own.
with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
    differing = [case for case in pool.map(compare, enumerate(cases)) if case is not None]
for case in differing:
    print("differs:", case)
print(f"{len(cases)} cases, {len(differing)} differ")
sys.exit(1 if differing else 0)
