"""scripts/build/check-configured-inputs fails when a configure found a path outside the tree that the
bootstrap's packages do not bring, and passes what they bring, through a dependency, a link or the
merged /usr too: run on small caches of the test's own against this machine's dpkg, and its reading
of dpkg's package relations on a made-up set of packages.
Run: python3 -m unittest tests.build.configured_inputs_test"""

import concurrent.futures
import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(SOURCE, "scripts", "build", "check-configured-inputs")
PACKAGES = os.path.join(SOURCE, "scripts", "bootstrap-packages")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"
LINKER = "/usr/bin/i686-w64-mingw32-ld"  # binutils-mingw-w64-i686's, which the cross compilers depend on
COMPILER_LINK = "/usr/bin/i686-w64-mingw32-g++"  # a link update-alternatives keeps, owned by no package


def load_check():
    loader = importlib.machinery.SourceFileLoader("check_configured_inputs", CHECK)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


def listed_packages():
    with open(PACKAGES, encoding="utf-8") as listing:
        return [line.split()[0] for line in listing if line.split() and not line.startswith("#")]


class CheckOnCaches(unittest.TestCase):
    def setUp(self):
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        self.work = work.name
        for folder in ("source", "build", "elsewhere"):
            os.mkdir(os.path.join(self.work, folder))
        for stray in ("source/own_tool", "elsewhere/python3", "elsewhere/g++"):
            with open(os.path.join(self.work, stray), "w", encoding="utf-8"):
                pass

    def check(self, case, entries, packages, arguments=()):
        """The check's exit code and what it printed, on a cache of `entries` and a list of `packages`
        (the case's own files, so that the cases run side by side)."""
        build = os.path.join(self.work, "build", case)
        os.makedirs(build, exist_ok=True)
        cache = os.path.join(build, "CMakeCache.txt")
        with open(cache, "w", encoding="utf-8") as out:
            out.write("# This is the CMakeCache file.\n//Path to a program.\n")
            out.write(f"CMAKE_HOME_DIRECTORY:INTERNAL={self.work}/source\nCMAKE_CACHEFILE_DIR:INTERNAL={self.work}/build\n")
            out.writelines(f"{entry}\n" for entry in entries)
        listing = os.path.join(build, "packages")
        with open(listing, "w", encoding="utf-8") as out:
            out.write("# the list under test\n")
            out.writelines(f"{package}  what the build takes from it\n" for package in packages)
        run = subprocess.run([sys.executable, CHECK, cache, listing, *arguments], capture_output=True, text=True, check=False)
        return run.returncode, run.stdout + run.stderr

    def assert_outcome(self, status, output, expected):
        """The check passed when `expected` is None, else failed printing exactly those fault lines."""
        if expected is None:
            self.assertEqual(status, 0, output)
        else:
            self.assertEqual(status, 1, output)
            fault_lines = [line.strip() for line in output.splitlines() if line.startswith("  ")]
            self.assertEqual(fault_lines, expected, output)

    def test_cases(self):
        without_font = [package for package in listed_packages() if package != "fonts-dejavu-extra"]
        elsewhere = f"{self.work}/elsewhere"
        # (what, cache entries, packages, arguments, the lines the check must print, or None to pass)
        cases = [
            ("the bootstrap's list brings the legend's font", [f"GAUGEKIT_LEGEND_FONT:FILEPATH={FONT}"],
             listed_packages(), [], None),
            ("the list without fonts-dejavu-extra", [f"GAUGEKIT_LEGEND_FONT:FILEPATH={FONT}"], without_font, [],
             [f"GAUGEKIT_LEGEND_FONT={FONT}: from fonts-dejavu-extra, which the list neither names nor depends on"]),
            ("a program of no package, such as a shim early on PATH", [f"PYTHON3:FILEPATH={elsewhere}/python3"],
             listed_packages(), [], [f"PYTHON3={elsewhere}/python3: from no Debian package"]),
            ("a compiler given by name and path", [], listed_packages(), [f"CMAKE_CXX_COMPILER={elsewhere}/g++"],
             [f"CMAKE_CXX_COMPILER={elsewhere}/g++: from no Debian package"]),
            ("a file of a package the list depends on", [f"CMAKE_LINKER:FILEPATH={LINKER}"], ["g++-mingw-w64-i686"], [], None),
            ("the same file, with a list that does not lead to it", [f"CMAKE_LINKER:FILEPATH={LINKER}"], ["lld"], [],
             [f"CMAKE_LINKER={LINKER}: from binutils-mingw-w64-i686, which the list neither names nor depends on"]),
            ("a link update-alternatives keeps, by the file it leads to", [f"GAUGE_XP_CXX:FILEPATH={COMPILER_LINK}"],
             ["g++-mingw-w64-i686"], [], None),
            ("the other half of the merged /usr, of an essential package", ["CMAKE_UNAME:INTERNAL=/usr/bin/uname"], [], [], None),
            ("what is not read: the tree, a path not found, a place written, CTest's dashboard, install destinations, "
             "a list of paths", [f"OWN_TOOL:FILEPATH={self.work}/source/own_tool", "MISSING:FILEPATH=MISSING-NOTFOUND",
              f"_Python_INTERPRETER_PROPERTIES:INTERNAL=Python;3;11;{elsewhere};{elsewhere}/python3",
              f"GAUGE_DIST_DIR:PATH={elsewhere}", f"MEMORYCHECK_COMMAND:FILEPATH={elsewhere}/python3",
              f"CMAKE_INSTALL_PREFIX:PATH={elsewhere}"], [], ["--written", "GAUGE_DIST_DIR"], None),
            ("a place the build writes, when not named so", [f"GAUGE_DIST_DIR:PATH={elsewhere}"], [], [],
             [f"GAUGE_DIST_DIR={elsewhere}: from no Debian package"]),
        ]
        with concurrent.futures.ThreadPoolExecutor() as pool:
            runs = [pool.submit(self.check, str(index), *case[1:4]) for index, case in enumerate(cases)]
        for (what, _, _, _, expected), run in zip(cases, runs):
            with self.subTest(what):
                self.assert_outcome(*run.result(), expected)

    def test_the_builds_of_programs_are_read_too(self):
        # A build of programs by another compiler, in a folder of its own beside the main cache: its
        # cache and the compiler its CMakeFiles record are read, each fault named with its folder;
        # a build not there yet fails the check.
        elsewhere = f"{self.work}/elsewhere"
        cases = [
            ("what the list brings", [f"GAUGEKIT_LEGEND_FONT:FILEPATH={FONT}"], COMPILER_LINK, None),
            ("a stray program and compiler", [f"PYTHON3:FILEPATH={elsewhere}/python3"], f"{elsewhere}/g++",
             [f"programs: PYTHON3={elsewhere}/python3: from no Debian package",
              f"programs: CMAKE_CXX_COMPILER={elsewhere}/g++: from no Debian package"]),
        ]
        for index, (what, entries, compiler, expected) in enumerate(cases):
            with self.subTest(what):
                programs = os.path.join(self.work, "build", f"programs-{index}", "programs")
                os.makedirs(os.path.join(programs, "CMakeFiles", "3.25.1"))
                with open(os.path.join(programs, "CMakeCache.txt"), "w", encoding="utf-8") as out:
                    out.write(f"CMAKE_HOME_DIRECTORY:INTERNAL={self.work}/source\nCMAKE_CACHEFILE_DIR:INTERNAL={programs}\n")
                    out.writelines(f"{entry}\n" for entry in entries)
                with open(os.path.join(programs, "CMakeFiles", "3.25.1", "CMakeCXXCompiler.cmake"), "w",
                          encoding="utf-8") as out:
                    out.write(f'set(CMAKE_CXX_COMPILER "{compiler}")\nset(CMAKE_CXX_COMPILER_ARG1 "")\n')
                self.assert_outcome(*self.check(f"programs-{index}", [], listed_packages(),
                                                ["--also", os.path.join(programs, "CMakeCache.txt")]), expected)
        status, output = self.check("no-programs", [], listed_packages(), ["--also", f"{elsewhere}/CMakeCache.txt"])
        self.assertEqual(status, 1, output)
        self.assertIn("not there", output)


# A made-up set of packages, as `dpkg-query -W -f=STATUS_FORMAT` prints them: name, status,
# essential, provides, pre-depends, depends.
STATUS = "\n".join("\t".join(row) for row in [
    ("app", "ii ", "no", "", "early:any", "libx (>= 1.2) | liby, virtual-z, absent"),
    ("libx", "ii ", "no", "", "", ""),
    ("liby", "ii ", "no", "", "", "deeper"),
    ("deeper", "iU ", "no", "", "", ""),
    ("real-z", "ii ", "no", "virtual-z (= 1)", "", ""),
    ("early", "ii ", "no", "", "", ""),
    ("removed", "rc ", "no", "", "", ""),
    ("uses-removed", "ii ", "no", "", "", "removed"),
    ("base", "ii ", "yes", "", "", "base-helper"),
    ("base-helper", "ii ", "no", "", "", ""),
    ("unrelated", "ii ", "no", "virtual-z", "", ""),
])


class PackageRelations(unittest.TestCase):
    def test_what_a_list_brings(self):
        check = load_check()
        depends, providers, essential = check.read_status(STATUS)
        essentials = {"base", "base-helper"}
        cases = [
            # Pre-Depends, every installed alternative and what those depend on, a virtual package's
            # providers (all installed ones); a missing package brings nothing.
            (["app"], {"app", "early", "libx", "liby", "deeper", "real-z", "unrelated"} | essentials),
            (["liby"], {"liby", "deeper"} | essentials),
            (["uses-removed"], {"uses-removed"} | essentials),
            (["not-installed"], essentials),
        ]
        for roots, expected in cases:
            with self.subTest(roots=roots):
                self.assertEqual(check.provided_by(roots, depends, providers, essential), expected)


if __name__ == "__main__":
    unittest.main()
