# Thin front over CMake. `make` builds dist/*.gau, the paired pair in dist/paired/, the panel bench
# dist/panelbench.exe, gaugekit (dist/gaugekit.exe and the build folder's native/gaugekit), the
# example kits in dist/kits/ and dist/gaugekit-VERSION-windows.zip (installing the toolchain first
# when missing, scripts/bootstrap);
# `make test` builds everything and runs the whole suite under Wine; `make timing` times the lamp's
# value call under Wine; `make docs` renders the gauges, every kind and the example and cockpit
# kits from the built modules into docs/; `make screenshot` takes the pictures of the bench's
# window, and of it as a panel designer, under a virtual X display; `make fuzz` fuzzes the wave
# reader, the bitmap reader, the kit file's reading and the panel configuration library, each until
# FUZZ_RUNS executions on every core;
# `make kit KIT=path/to/NAME.kit` makes a panel kit with gaugekit into dist/kits/NAME/;
# `make bench-kit` times gaugekit on a kit of 100 gauges and `make kit` on the example kit;
# `make bench-loop` times the developer's loop; `make fresh-root` runs `make` as a newcomer does, in
# a new minimal Debian root.
BUILD ?= build
JOBS ?= $(shell nproc)
# Tests side by side: three a core, for a test spends much of its time waiting (on its prefix's
# Wine server starting and stopping, on a virtual display, on a program it started), and a core
# left idle meanwhile is time lost. On two cores the suite took 75 s one a core, 60 s two, 55 s three.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 3 )))
CMAKE_FLAGS ?=
CTEST_ARGS ?=
FUZZ_RUNS ?= 10000000

.PHONY: all modules kit bench-kit bench-loop fresh-root test timing docs screenshot fuzz bootstrap configure clean

all: modules

bootstrap:
	@scripts/bootstrap

# A new build folder is configured with the toolchain, CMAKE_FLAGS and, when it is installed (the
# bootstrap installs it), the Ninja generator. A folder once configured is configured again only
# when CMAKE_FLAGS are given: settings there replace the folder's own (CMake refuses what it cannot
# change, such as the generator, and says so). Otherwise its build brings itself up to date, running
# CMake again when one of its inputs changed; a folder made with the Makefile generator keeps it. A
# folder whose first configure stopped is configured again as it was begun.
configure: bootstrap
	@if [ -f $(BUILD)/build.ninja ] || [ -f $(BUILD)/Makefile ]; then \
	    if [ -n "$(strip $(CMAKE_FLAGS))" ]; then cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null; fi; \
	elif [ -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(CMAKE_FLAGS); \
	else cmake -S . -B $(BUILD) $$(command -v ninja >/dev/null && echo -G Ninja) \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake $(CMAKE_FLAGS); fi

modules: configure
	cmake --build $(BUILD) -j $(JOBS) --target deliverables

# The kit's path is quoted, never split by make, so that any name works. KIT_DIST, when given,
# takes the place of the folder's distribution folder.
kit: configure
	@test -n "$(KIT)" || { echo "make kit: name the kit file: make kit KIT=path/to/NAME.kit" >&2; exit 2; }
	@out=$$(cmake --build $(BUILD) -j $(JOBS) --target gaugekit_native 2>&1) || { echo "$$out" >&2; exit 1; }
	@scripts/build/make-kit $(BUILD) "$(KIT)" "$(KIT_DIST)"

bench-kit: configure
	cmake --build $(BUILD) -j $(JOBS) --target gaugekit_native deliverables
	scripts/dev/bench-kit $(BUILD)

# The developer's loop, timed: make with nothing to do, make kit, make test until CTest starts.
bench-loop: configure
	@scripts/dev/bench-loop $(BUILD)

# What a newcomer meets: a new minimal Debian 12 root, the committed HEAD cloned into it and `make`
# run there (as root: it makes the root with debootstrap, which it installs when missing). JOBS,
# when given, is the root's too.
fresh-root:
	@$(if $(filter-out file,$(origin JOBS)),JOBS=$(JOBS)) scripts/dev/fresh-root $(BUILD)

# CTest runs TEST_JOBS tests side by side, three for each of the JOBS cores; the times come at the end.
# CTEST_ARGS go to CTest (CTEST_ARGS="-R kit" runs the tests whose names hold "kit").
test: configure
	cmake --build $(BUILD) -j $(JOBS)
	scripts/dev/run-tests $(BUILD) $(TEST_JOBS) $(CTEST_ARGS)

fuzz: configure
	FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_JOBS=$(JOBS) cmake --build $(BUILD) --target fuzz

timing: configure
	cmake --build $(BUILD) -j $(JOBS) --target timing

docs: configure
	cmake --build $(BUILD) -j $(JOBS) --target docs kit_picture

screenshot: modules
	cmake --build $(BUILD) -j $(JOBS) --target make_test_aircraft gaugekit_native
	scripts/dev/bench-screenshot dist/panelbench.exe panels/paired.panel docs/bench-before-click.png \
	    docs/bench-after-click.png $(BUILD)/screenshot-wineprefix
	scripts/dev/designer-screenshot $(BUILD) docs/bench-designer.png $(BUILD)/screenshot-wineprefix

clean:
	rm -rf $(BUILD) dist
