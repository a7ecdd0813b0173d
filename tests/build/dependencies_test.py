"""No arrow runs the wrong way: every #include of the tree's C and C++ sources, headers, tables and
resource scripts stays within its component or reaches one the component may use (ALLOWED below),
and every source a CMake file compiles is its own component's (COMPILES: no borrowed source). The
tests use what they like and are not checked.
Run: python3 -m unittest tests.build.dependencies_test"""

import os
import re
import unittest

SOURCE = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SKIPPED = {".git", "tests", "docs"}
CODE = (".c", ".cpp", ".h", ".inc", ".rc", ".in")

# What each component may include or compile of another. "kinds/*" is each kind's folder, and
# "kinds/*/drawing" gaugekit's drawing of a kind's pictures, which lives in the kind's folder;
# "gaugekit/console" gaugekit's console, which the bench prints through too, and "gaugekit/utf8" the
# UTF-8 reading it shares with the rest of gaugekit.
ALLOWED = {
    "frame/contract": set(),
    "kit_contract": set(),
    "pe": set(),
    "wave": set(),
    "panel_config": set(),
    "gaugekit/utf8": set(),
    "gaugekit/console": {"gaugekit/utf8"},
    "kit_places": {"kit_contract"},
    "frame": {"frame/contract", "kit_contract"},
    "frame/check": {"pe"},
    "kinds/control": {"frame", "frame/contract", "kit_contract", "wave"},
    "kinds/light": {"frame", "frame/contract", "kit_contract"},
    "kinds/*": {"frame", "frame/contract", "kit_contract", "kinds/control", "kinds/light"},
    "kinds/*/drawing": {"gaugekit", "kit_contract"},
    "host": {"frame/contract", "pe"},
    # The bench may read an aircraft's panel.cfg through panel_config, as gaugekit does.
    "bench": {"host", "frame/contract", "kit_contract", "pe", "panel_config", "kit_places", "gaugekit/console"},
    "gaugekit": {"kit_contract", "frame/contract", "pe", "wave", "panel_config", "kit_places", "gaugekit/console",
                 "gaugekit/utf8"},
    "tools/render": {"host", "frame/contract", "pe"},
    "tools/timing": {"host", "frame/contract", "pe"},
}
# A component's CMake files compile its own sources and link the others' libraries; but the build's
# functions: add_gauge_module compiles the frame's one source of each module's own; and gaugekit's,
# which makes the libraries of its console and its UTF-8 for the bench to link.
COMPILES = {"cmake": {"frame"}, "gaugekit": {"gaugekit/console", "gaugekit/utf8"}}
# Headers the build writes, by the file they are written from.
GENERATED = {"gauge_names.h": "frame/gauge_names.h.in", "carried_files.cpp": "gaugekit/carried/embed_files.cmake"}
_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
_CMAKE_SOURCE = re.compile(r'(\$\{[A-Z_]+\}/)?([\w./@-]+\.(?:cpp|c|rc))\b')
_VARIABLES = {"CMAKE_SOURCE_DIR": "", "GAUGE_SOURCE_DIR": "", "GAUGE_KINDS_DIR": "kinds", "GAUGE_FRAME_DIR": "frame"}


def tree():
    """Every file of the tree but the build's and the tests', below the source folder."""
    files = []
    for folder, folders, names in os.walk(SOURCE):
        relative = os.path.relpath(folder, SOURCE)
        top = relative.split(os.sep)[0]
        if top in SKIPPED or top.startswith("build") or top == "dist" or "__pycache__" in relative:
            folders[:] = []
            continue
        files += [os.path.normpath(os.path.join(relative, name)).replace(os.sep, "/") for name in names]
    return files


def component(path):
    """The component a file of the tree belongs to."""
    parts = path.split("/")
    if parts[:2] == ["gaugekit", "platform"] and parts[-1].startswith("console"):
        return "gaugekit/console"
    if parts[:2] == ["gaugekit", "kit"] and parts[-1].startswith("utf8"):
        return "gaugekit/utf8"
    if parts[0] == "kinds" and len(parts) > 2:
        if parts[1] in ("control", "light"):
            return "kinds/" + parts[1]
        return "kinds/*/drawing" if parts[-1].endswith("_art.cpp") else "kinds/*"
    if parts[0] in ("frame", "tools") and len(parts) > 2 and "/".join(parts[:2]) in ALLOWED:
        return "/".join(parts[:2])
    return parts[0]


def same(source, target):
    """Whether two files are of one component: each kind's folder is one, its drawing included."""
    s, t = source.split("/"), target.split("/")
    if s[0] == t[0] == "kinds" and len(s) > 2 and len(t) > 2:
        return s[1] == t[1]
    return component(source) == component(target)


class Arrows(unittest.TestCase):
    def setUp(self):
        self.files = tree()
        self.by_name = {}
        for path in self.files:
            self.by_name.setdefault(os.path.basename(path), []).append(path)

    def resolve(self, name, including):
        """The file an #include names: beside the including file, by its qualified path, or by its name."""
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name)).replace(os.sep, "/")
        if beside in self.files:
            return beside
        if name in GENERATED:
            return GENERATED[name]
        found = [p for p in self.by_name.get(os.path.basename(name), []) if p == name or p.endswith("/" + name)]
        self.assertEqual(len(found), 1, f"{including}: #include \"{name}\" names {found or 'no file of the tree'}")
        return found[0]

    def wrong(self, source, target, how):
        """The fault of the arrow from `source` to `target`, or None when it may run."""
        allowed = COMPILES if how == "compiles" else ALLOWED
        if same(source, target) or component(target) in allowed.get(component(source), set()):
            return None
        return f"{source} ({component(source)}) {how} {target} ({component(target)})"

    def test_every_include_reaches_its_own_component_or_one_it_may_use(self):
        faults = []
        for path in self.files:
            if not path.endswith(CODE):
                continue
            with open(os.path.join(SOURCE, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for name in _INCLUDE.findall(text):
                fault = self.wrong(path, self.resolve(name, path), "includes")
                if fault:
                    faults.append(fault)
        self.assertEqual(faults, [])

    def test_every_source_a_cmake_file_compiles_is_its_components(self):
        faults = []
        for path in self.files:
            if not (path.endswith(".cmake") or os.path.basename(path) == "CMakeLists.txt"):
                continue
            with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
                text = "\n".join(line.split("#", 1)[0] for line in f)
            for variable, name in _CMAKE_SOURCE.findall(text):
                variable = variable[2:-2] if variable else ""
                if variable and variable not in _VARIABLES and not variable.startswith("CMAKE_CURRENT_"):
                    continue  # a folder of the build's, or one this check cannot follow
                if variable in _VARIABLES:
                    target = os.path.normpath(os.path.join(_VARIABLES[variable], name))
                else:
                    target = os.path.normpath(os.path.join(os.path.dirname(path), name))
                target = target.replace(os.sep, "/")
                if target not in self.files:
                    continue  # written by the build
                fault = self.wrong(path, target, "compiles")
                if fault:
                    faults.append(fault)
        self.assertEqual(faults, [])

    def test_a_wrong_arrow_is_caught(self):
        # The check itself: a kind reaching into another kind's folder, gaugekit into the bench, a
        # kind's records into gaugekit, and the contract into the frame are each refused.
        self.assertIsNotNone(self.wrong("kinds/button/button_records.cpp", "kinds/lamp/lamp_gauge.h", "includes"))
        self.assertIsNotNone(self.wrong("gaugekit/layout/layout.cpp", "bench/panel_file.h", "includes"))
        self.assertIsNotNone(self.wrong("kinds/switch3/switch3_records.cpp", "gaugekit/art/bmp.h", "includes"))
        self.assertIsNotNone(self.wrong("frame/contract/host_codes.h", "frame/module_names.h", "includes"))
        self.assertIsNotNone(self.wrong("gaugekit/CMakeLists.txt", "wave/wave_reader.cpp", "compiles"))
        self.assertIsNone(self.wrong("kinds/button/button_records.cpp", "kinds/light/light_value.h", "includes"))
        self.assertIsNone(self.wrong("kinds/selector/selector_art.cpp", "gaugekit/art/kind_drawing.h", "includes"))
        self.assertIsNone(self.wrong("bench/bench_console.cpp", "gaugekit/platform/console.h", "includes"))
        self.assertIsNotNone(self.wrong("bench/bench_console.cpp", "gaugekit/platform/files.h", "includes"))


if __name__ == "__main__":
    unittest.main()
