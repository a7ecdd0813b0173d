#!/usr/bin/env python3
"""folder_runs_test.py GAUGEKIT WORK [WINE_RUN GAUGEKIT_EXE] - gaugekit's output folder against bad
luck and bad neighbours, each case checking that nothing of anyone else's is lost and that the
folder is whole: a run of a 100-gauge kit killed at many of its file steps (GAUGEKIT_TEST_STOP_AT),
a full disk (a file size limit, and a small tmpfs where a mount namespace can be had), two runs at
once, and links planted under the names gaugekit uses. With WINE_RUN, the Windows program's full
disk under Wine too. Everything is written below WORK, removed at the end."""
import concurrent.futures
import fcntl
import os
import re
import resource
import shutil
import signal
import subprocess
import sys

GAUGEKIT, WORK = sys.argv[1], sys.argv[2]
WINE = sys.argv[3:5] if len(sys.argv) >= 5 else None
TRANSIENT = {"gaugekit.staging", "gaugekit.lock"}
failures = []


def fail(case, what):
    failures.append(f"{case}: {what}")
    print(f"FAILED {case}: {what}", flush=True)


def run(arguments, stop=None, limit=None, program=None):
    env = dict(os.environ)
    env.pop("GAUGEKIT_TEST_STOP_AT", None)
    if stop is not None:
        env["GAUGEKIT_TEST_STOP_AT"] = str(stop)

    def limited():
        if limit is not None:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # a write past the limit fails, as on a full disk
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    command = (program or [GAUGEKIT]) + arguments
    done = subprocess.run(command, cwd=WORK, env=env, preexec_fn=limited, capture_output=True, text=True, timeout=120)
    return done.returncode, unwrapped(done.stdout), unwrapped(done.stderr)


def unwrapped(text):
    """gaugekit's messages whole: it breaks a long one for an 80-column console, the lines after its
    first indented by two."""
    return text.replace("\n  ", " ")


def files(folder):
    """Every entry of a folder: name -> bytes for plain files, a word for anything else."""
    found = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.islink(path):
            found[name] = "link"
        elif os.path.isdir(path):
            found[name] = "folder"
        else:
            with open(path, "rb") as f:
                found[name] = f.read()
    return found


def difference(got, expected):
    text = [f"{n} (not expected)" for n in got if n not in expected]
    text += [f"{n} (other bytes)" for n in got if n in expected and got[n] != expected[n]]
    text += [f"{n} (missing)" for n in expected if n not in got]
    return ", ".join(text)


def write_kit(name, lines):
    with open(os.path.join(WORK, name), "w") as f:
        f.write("\n".join(lines) + "\n")


def big_kit(state_base, renamed):
    """50 switches, each with a lamp: 100 modules; `renamed` gives every third lamp another name."""
    lines = []
    for i in range(50):
        lines.append(f"switch S{i:02d} SWT{state_base + i:05d}")
        lamp = f"R{i:02d}" if renamed and i % 3 == 0 else f"L{i:02d}"
        lines.append(f"lamp {lamp} follows S{i:02d} green")
    return lines


def fresh(kit, folder):
    code, out, err = run([kit, "--out", folder])
    if code != 0:
        fail("fresh " + kit, f"exit {code}: {out}{err}")
    return files(os.path.join(WORK, folder))


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
write_kit("a.kit", big_kit(10000, False))
write_kit("b.kit", big_kit(20000, True))
REF = {"a": fresh("a.kit", "ref-a"), "b": fresh("b.kit", "ref-b")}
# The steps of a run of b over a's folder, counted by gaugekit itself.
shutil.copytree(os.path.join(WORK, "ref-a"), os.path.join(WORK, "steps"))
env = dict(os.environ, GAUGEKIT_TEST_COUNT_STEPS="1")
counted = subprocess.run([GAUGEKIT, "b.kit", "--out", "steps"], cwd=WORK, env=env, capture_output=True, text=True)
STEPS = int(counted.stderr.strip().split()[-3])


# A run of b over a's folder, killed at one step; then the next run (of a or of b) finds the folder
# it left and must leave exactly its own kit's files.
def killed_at(step):
    case = f"killed at step {step} of {STEPS}"
    folder = os.path.join(WORK, "kill", str(step))
    shutil.copytree(os.path.join(WORK, "ref-a"), folder)
    code, out, err = run(["b.kit", "--out", folder], stop=step)
    if code != -signal.SIGKILL:
        return fail(case, f"not killed: exit {code}: {err}")
    left = files(folder)
    for name, content in left.items():
        if name in TRANSIENT:
            continue
        if content not in (REF["a"].get(name), REF["b"].get(name)):
            fail(case, f"{name} is neither the earlier run's nor the new one's")
    staging = os.path.join(folder, "gaugekit.staging")
    if not os.path.exists(os.path.join(staging, "journal")):
        # Without a journal the switch had not begun, or was done: the folder is one run's, whole.
        shown = {n: c for n, c in left.items() if n not in TRANSIENT}
        if difference(shown, REF["a"]) and difference(shown, REF["b"]):
            fail(case, "a mix of two runs without a switch under way: " + difference(shown, REF["a"]))
    kit = "a" if step % 2 else "b"
    code, out, err = run([kit + ".kit", "--out", folder])
    if code != 0:
        return fail(case, f"the next run of {kit} ended with {code}: {out}{err}")
    if difference(files(folder), REF[kit]):
        fail(case, f"after the next run of {kit}: " + difference(files(folder), REF[kit]))


# The first steps, an eighth of the way apart through the staging of the files, the journal, the
# switch and the clean-up, and the last steps.
points = sorted(set([1, 3] + [STEPS * k // 8 for k in range(1, 8)] + [STEPS - 1, STEPS]))
with concurrent.futures.ThreadPoolExecutor(3) as pool:
    list(pool.map(killed_at, points))

# A full disk: the run that finds no room says which file and why, and the folder is the earlier
# run's, byte for byte, with nothing of the stopped run left.
def full_disk(case, folder, program=None, shown=None, kits="ab", limit=200000):
    shutil.copytree(os.path.join(WORK, "ref-" + kits[0]), os.path.join(WORK, folder))
    code, out, err = run([kits[1] + ".kit", "--out", shown or folder], limit=limit, program=program)
    if code != 1:
        fail(case, f"exit {code}, not 1: {out}{err}")
    said = re.search(r"^full(-exe)?[/\\]\w+\.\w+: cannot be written: (.+)$", err, re.M)
    if not said or "Success" in err or "completed successfully" in err:
        fail(case, f"said [{err}], not the file and the system's reason")
    if difference(files(os.path.join(WORK, folder)), REF[kits[0]]):
        fail(case, difference(files(os.path.join(WORK, folder)), REF[kits[0]]))


full_disk("a full disk", "full")

# A real full file system where a mount namespace of our own can be had: a tmpfs of 1 MB.
probe = subprocess.run(["unshare", "-rm", "true"], capture_output=True)
if probe.returncode == 0:
    tmpfs = os.path.join(WORK, "tmpfs")
    os.makedirs(tmpfs)
    size = sum(len(c) for c in REF["a"].values()) + 1000000  # room for the earlier run and part of the new one
    script = (f'mount -t tmpfs -o size={size} tmpfs "{tmpfs}" && cp -r "{WORK}/ref-a/." "{tmpfs}/" && '
              f'"{GAUGEKIT}" b.kit --out "{tmpfs}"; echo "exit $?"; ls "{tmpfs}"; sha256sum "{tmpfs}"/* | sed "s#{tmpfs}/##"')
    inside = subprocess.run(["unshare", "-rm", "sh", "-c", script], cwd=WORK, capture_output=True, text=True)
    import hashlib
    expected = "\n".join(f"{hashlib.sha256(c).hexdigest()}  {n}" for n, c in REF["a"].items())
    if "exit 1" not in inside.stdout or "No space left on device" not in inside.stderr:
        fail("a full tmpfs", f"[{inside.stdout}] [{inside.stderr}]")
    if expected not in inside.stdout or "gaugekit.staging" in inside.stdout:
        fail("a full tmpfs", f"the folder is not the earlier run's: {inside.stdout}")
else:
    print("skipped: a full tmpfs (no mount namespace here: " + probe.stderr.decode().strip() + ")")

# Two runs at once: the second is refused while the first holds the folder, and says so; the
# folder is then one kit's, whole. First with the lock held here, then with runs started together.
os.makedirs(os.path.join(WORK, "held"))
shutil.copytree(os.path.join(WORK, "ref-a"), os.path.join(WORK, "held"), dirs_exist_ok=True)
with open(os.path.join(WORK, "held", "gaugekit.lock"), "w") as lock:
    fcntl.flock(lock, fcntl.LOCK_EX)
    code, out, err = run(["b.kit", "--out", "held"])
    if code != 1 or "held: another run of gaugekit is writing into this folder; run again when it has ended" not in err:
        fail("a folder held by another run", f"exit {code}: {out}{err}")
    shown = {n: c for n, c in files(os.path.join(WORK, "held")).items() if n != "gaugekit.lock"}
    if difference(shown, REF["a"]):
        fail("a folder held by another run", difference(shown, REF["a"]))

write_kit("c.kit", [f"switch C{i} SWT{30000 + i:05d}" for i in range(8)])
write_kit("d.kit", [f"lamp D{i} SWT{30000 + i:05d} amber" for i in range(8)])
REF["c"], REF["d"] = fresh("c.kit", "ref-c"), fresh("d.kit", "ref-d")
if WINE:
    # The Windows program on the small kits: a switch's module alone passes the limit.
    full_disk("a full disk under Windows", "full-exe", program=WINE, shown="full-exe", kits="dc", limit=20000)
refusals = 0
for pair in range(10):
    folder = os.path.join(WORK, "together", str(pair))
    runs = [subprocess.Popen([GAUGEKIT, kit, "--out", folder], cwd=WORK, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True) for kit in ("c.kit", "d.kit")]
    outcomes = [(r.wait(60), r.communicate()) for r in runs]
    for (code, (out, err)), kit in zip(outcomes, "cd"):
        if code == 1 and "another run of gaugekit is writing into this folder" in unwrapped(err):
            refusals += 1
        elif code != 0:
            fail(f"runs at once {pair}", f"{kit}: exit {code}: {out}{err}")
    got = files(folder)
    if difference(got, REF["c"]) and difference(got, REF["d"]):
        fail(f"runs at once {pair}", "the folder is neither kit's: " + difference(got, REF["c"]))
print(f"runs at once: {refusals} of 20 runs refused while the other held the folder")

# Links planted where gaugekit writes: a temporary file's old name, a kit file's own name, and
# gaugekit's staging folder, lock and record. What they lead to, outside the folder, stays.
outside = os.path.join(WORK, "outside")
os.makedirs(os.path.join(outside, "folder"))
with open(os.path.join(outside, "precious"), "wb") as f:
    f.write(b"the builder's precious file")
links = [("C0.gau.partial", "precious", 0), ("C0.gau", "precious", 1), ("gaugekit.staging", "folder", 1),
         ("gaugekit.lock", "precious", 1), ("gaugekit.files", "precious", 1)]
for name, target, expected in links:
    case = f"a link planted as {name}"
    folder = os.path.join(WORK, "links", name)
    os.makedirs(folder)
    if name == "C0.gau.partial":
        shutil.copytree(os.path.join(WORK, "ref-c"), folder, dirs_exist_ok=True)
    os.symlink(os.path.join(outside, target), os.path.join(folder, name))
    code, out, err = run(["c.kit", "--out", folder])
    if code != expected:
        fail(case, f"exit {code}, not {expected}: {out}{err}")
    if expected and name not in err:
        fail(case, f"the fault does not name it: {err}")
    if files(outside) != {"folder": "folder", "precious": b"the builder's precious file"} or os.listdir(
            os.path.join(outside, "folder")):
        fail(case, "what it leads to changed")
    if not os.path.islink(os.path.join(folder, name)):
        fail(case, "the link is gone")

shutil.rmtree(WORK, ignore_errors=True)
if failures:
    sys.exit(f"{len(failures)} failures")
print(f"killed at {len(points)} of {STEPS} steps, full disks, runs at once, planted links: every folder whole")
