#!/usr/bin/env python3
"""install_kill_test.py GAUGEKIT SOURCE WORK - gaugekit --install stopped by SIGKILL at many of its
file steps (GAUGEKIT_TEST_STOP_AT), into an aircraft of a simulator tree made from the tests'
aircraft panel.cfg: after each kill every file of the aircraft and of the Gauges folder is whole,
as it was or as it becomes; the next install completes it, and --uninstall gives the original
panel.cfg back byte for byte. Everything is written below WORK, removed at the end."""
import os
import shutil
import signal
import subprocess
import sys

GAUGEKIT, SOURCE, WORK = sys.argv[1:4]
PANEL, GAUGES = "FS98/Aircraft/Kestrel/Panel", "FS98/Gauges"
failures = []


def fail(case, what):
    failures.append(f"{case}: {what}")
    print(f"FAILED {case}: {what}", flush=True)


def run(tree, kit, command="--install", stop=None):
    env = {k: v for k, v in os.environ.items() if not k.startswith("GAUGEKIT_TEST_")}
    if stop is not None:
        env["GAUGEKIT_TEST_STOP_AT"] = str(stop)
    if stop == "count":
        env.pop("GAUGEKIT_TEST_STOP_AT")
        env["GAUGEKIT_TEST_COUNT_STEPS"] = "1"
    done = subprocess.run([GAUGEKIT, os.path.join(WORK, kit), command, os.path.join(tree, PANEL)], env=env,
                          capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout + done.stderr


def snapshot(tree):
    """Every file of both folders; the records name the tree's folders, which differ from tree to tree."""
    found = {}
    for folder in (PANEL, GAUGES):
        for name in sorted(os.listdir(os.path.join(tree, folder))):
            path = os.path.join(tree, folder, name)
            found[f"{folder}/{name}"] = "folder" if os.path.isdir(path) else open(path, "rb").read().replace(
                tree.encode(), b"TREE")
    return found


def make_tree(name):
    tree = os.path.join(WORK, name)
    os.makedirs(os.path.join(tree, PANEL))
    os.makedirs(os.path.join(tree, GAUGES))
    shutil.copy(os.path.join(SOURCE, "tests/support/aircraft/panel.cfg"), os.path.join(tree, PANEL))
    with open(os.path.join(tree, GAUGES, "Kestrel_Airspeed.gau"), "wb") as f:
        f.write(b"the aircraft maker's airspeed")
    return tree


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
with open(os.path.join(WORK, "a.kit"), "w") as f:
    f.write("".join(f"switch S{i} SWT{40000 + i:05d}\nlamp L{i} follows S{i}\n" for i in range(4)))
# The same kit changed: b/a.kit.
os.makedirs(os.path.join(WORK, "b"))
with open(os.path.join(WORK, "b", "a.kit"), "w") as f:
    f.write("".join(f"switch S{i} SWT{41000 + i:05d}\n" for i in range(6)))

# The states a run may leave: the original aircraft, with kit a installed, then with b (a's kit file
# changed, as a builder changes a kit and installs it again).
reference = make_tree("reference")
STATES = [snapshot(reference)]
code, said = run(reference, "a.kit")
STATES.append(snapshot(reference))
code, said = run(reference, "b/a.kit", stop="count")
STEPS = int(said.strip().split()[-3])
STATES.append(snapshot(reference))
if code != 0:
    fail("the reference install", said)


def whole(case, got, allowed):
    """Every file is one of the states' own, under its name; the backups each some panel.cfg."""
    configs = [s[f"{PANEL}/panel.cfg"] for s in STATES]
    for name, content in got.items():
        base = os.path.basename(name)
        if base in ("gaugekit.staging", "gaugekit.lock"):
            continue
        if base.startswith("panel.cfg.bak"):
            if content not in configs:
                fail(case, f"{name} is no panel.cfg of any state")
        elif not any(s.get(name) == content for s in allowed):
            fail(case, f"{name} is neither as it was nor as it becomes")


def stripped(state):
    return {n: c for n, c in state.items() if not os.path.basename(n).startswith("panel.cfg.bak")}


points = sorted(set([1, 3] + [STEPS * k // 6 for k in range(1, 6)] + [STEPS - 1, STEPS]))
for step in points:
    case = f"the second install killed at step {step} of {STEPS}"
    tree = make_tree(f"kill-{step}")
    run(tree, "a.kit")
    code, said = run(tree, "b/a.kit", stop=step)
    if code != -signal.SIGKILL:
        fail(case, f"not killed: {code} {said}")
        continue
    whole(case, snapshot(tree), STATES[1:])
    code, said = run(tree, "b/a.kit")
    if code != 0 or stripped(snapshot(tree)) != stripped(STATES[2]):
        fail(case, f"the next install did not complete it: {code} {said}")
    code, said = run(tree, "b/a.kit", "--uninstall")
    if code != 0 or stripped(snapshot(tree)) != stripped(STATES[0]):
        fail(case, f"the uninstall did not give the original back: {code} {said}")

# The first install, killed: as it was, or as it becomes.
for step in (3, STEPS // 2):
    case = f"the first install killed at step {step}"
    tree = make_tree(f"first-{step}")
    code, said = run(tree, "a.kit", stop=step)
    whole(case, snapshot(tree), STATES[:2])
    code, said = run(tree, "a.kit", "--uninstall")
    cfg = open(os.path.join(tree, PANEL, "panel.cfg"), "rb").read()
    if cfg != STATES[0][f"{PANEL}/panel.cfg"]:
        fail(case, "panel.cfg is not the original after the uninstall: " + said)

shutil.rmtree(WORK, ignore_errors=True)
if failures:
    sys.exit(f"{len(failures)} failures")
print(f"installs killed at {len(points) + 2} steps: every file whole, completed by the next install, uninstalled back")
