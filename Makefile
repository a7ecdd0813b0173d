# Thin front over CMake. `make` builds dist/*.gau, the paired pair in dist/paired/, the panel bench
# dist/panelbench.exe, gaugekit (dist/gaugekit.exe and the build folder's native/gaugekit), the
# example kit in dist/kits/example/ and dist/gaugekit-windows.zip (installing the toolchain first
# when missing);
# `make test` builds everything and runs the whole suite under Wine; `make timing` times the lamp's
# value call under Wine; `make docs` renders the gauges and the example kit from the built modules into
# docs/; `make screenshot` takes the pictures of the bench's window, and of it as a panel designer,
# under a virtual X display;
# `make fuzz` fuzzes the wave reader until FUZZ_RUNS executions on every core;
# `make kit KIT=path/to/NAME.kit` makes a panel kit with gaugekit into dist/kits/NAME/;
# `make bench-kit` times gaugekit on a kit of 100 gauges and `make kit` on the example kit.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_RUNS ?= 10000000

.PHONY: all modules kit bench-kit test timing docs screenshot fuzz bootstrap configure clean

all: modules

bootstrap:
	@scripts/bootstrap

# A new build folder is configured with the toolchain and CMAKE_FLAGS. An existing one is brought
# up to date with the sources, so that targets added since are known, and takes CMAKE_FLAGS too:
# settings given there replace the folder's own (CMake refuses what it cannot change, such as the
# generator, and says so).
configure: bootstrap
	@if [ -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null; \
	else cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake $(CMAKE_FLAGS); fi

modules: configure
	cmake --build $(BUILD) -j $(JOBS) --target deliverables

# A built folder is not configured again: its build brings itself up to date. The kit's path is
# quoted, never split by make, so that any name works. KIT_DIST, when given, takes the place of the
# folder's distribution folder.
kit: bootstrap
	@test -n "$(KIT)" || { echo "make kit: name the kit file: make kit KIT=path/to/NAME.kit" >&2; exit 2; }
	@[ -f $(BUILD)/CMakeCache.txt ] || $(MAKE) --no-print-directory configure
	@out=$$(cmake --build $(BUILD) -j $(JOBS) --target gaugekit_native 2>&1) || { echo "$$out" >&2; exit 1; }
	@scripts/build/make-kit $(BUILD) "$(KIT)" "$(KIT_DIST)"

bench-kit: configure
	cmake --build $(BUILD) -j $(JOBS) --target gaugekit_native deliverables
	scripts/dev/bench-kit $(BUILD)

# CTest runs as many tests side by side as the machine has cores; the times come at the end.
test: configure
	cmake --build $(BUILD) -j $(JOBS)
	scripts/dev/run-tests $(BUILD) $(JOBS)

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
