# The front door: make, make test, make demo, make install, make bench, make memcheck.
BUILD ?= build
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# make test, demo, sanitize, memcheck, bench and fuzz first install the Debian packages
# that are missing (scripts/install-deps, a no-op when all are there); KORD_NO_INSTALL=1
# leaves that step out, for packagers and machines set up by hand.
KORD_NO_INSTALL ?=
ifeq ($(filter-out 0,$(strip $(KORD_NO_INSTALL))),)
DEPS := deps
else
DEPS :=
endif

.PHONY: all deps build test demo demo-files install bench sanitize memcheck fuzz clean
# Prerequisites in the order written: the packages before the build that needs them.
.NOTPARALLEL:

all: build

deps:
	scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: $(DEPS) build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The sample game files are laid out in $(DEMO) only when it is not there yet, so that
# what a user saved to them is there at the next make demo; rm -rf demo starts afresh.
DEMO ?= demo
demo-files:
	@if [ -e "$(DEMO)" ]; then \
	  echo "$(DEMO)/ kept as it is, with the changes saved to it (rm -rf $(DEMO) for fresh sample files)"; \
	else \
	  $(BUILD)/make_demo_files "$(DEMO)"; \
	fi

demo: $(DEPS) build demo-files
	cd "$(DEMO)" && "$(abspath $(BUILD))/kordedit"

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: $(DEPS)
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORD_BENCH=ON -DKORD_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The unit and session tests once more under AddressSanitizer and UBSan; clang builds
# every target here, the benchmarks too, so its warnings are seen.
sanitize: $(DEPS)
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DKORD_SANITIZE=ON -DKORD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) -LE e2e

# The unit and session tests under valgrind memcheck: no error and no leak, or it
# fails. Not in CI, for its time.
memcheck: $(DEPS)
	scripts/run-memcheck $(JOBS)

fuzz: $(DEPS)
	scripts/run-fuzzers

clean:
	rm -rf build build-asan build-bench build-fuzz build-fuzz-cov build-memcheck demo
