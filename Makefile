# make       builds the program and the tests (build/), and runs nothing
# make run   builds the program alone and starts it; ARGS are its
#            switches, as in make run ARGS=/a or make run ARGS="/a /g"
# make test  installs what the tests need, builds, and runs every test
#            (a plain build with the end-to-end tests, then a build with
#            AddressSanitizer and UndefinedBehaviorSanitizer and the fuzzers),
#            and ends with a line per suite, the skipped tests' reasons and
#            the whole time
# make install  builds build-release/ and installs the stripped program and
#            its manual under PREFIX (/usr/local), within DESTDIR if given
# make conformance  builds the release flags' tests and judges both
#            searches on thousands of generated equations per family against
#            the reference evaluator, printing one table (CASES=2000 per
#            family; CONFORMANCE_ARGS=--failures lists each failing case)

BUILD ?= build
SANITIZE_BUILD ?= build-asan
# The installed program and the benchmarks: the same flags as BUILD, without
# the asserts.
RELEASE_BUILD ?= build-release
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 30
ARGS ?=
# Warnings are errors only when asked for (CI does): TARNWHISTLE_WERROR=ON.
TARNWHISTLE_WERROR ?= OFF
CONFIGURE_FLAGS = -DTARNWHISTLE_WERROR=$(TARNWHISTLE_WERROR)

# The sanitizer build uses clang when it is there, for libFuzzer.
CLANG := $(shell command -v clang++ 2>/dev/null)
ifneq ($(CLANG),)
SANITIZE_FLAGS = -DCMAKE_CXX_COMPILER=clang++ -DTARNWHISTLE_FUZZ=ON -DFUZZ_SECONDS=$(FUZZ_SECONDS)
endif

.PHONY: run test build program configure sanitize-test release install bench conformance clean
.DEFAULT_GOAL := build

run: program
	./$(BUILD)/tarnwhistle $(ARGS)

# The program alone, without the tests and the benchmarks: a first run
# waits only for what it runs.
program: configure
	cmake --build $(BUILD) -j$(JOBS) --target tarnwhistle

# The packages of the program, and those that building the tests needs.
build: DEPS = build
build: configure
	cmake --build $(BUILD) -j$(JOBS)

configure:
	./scripts/install-deps.sh $(DEPS)
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CONFIGURE_FLAGS)

# When make started: the summary's whole time counts from here.
TEST_START := $(shell date +%s)
RESULTS = test-results.xml

# A failing test does not stop the other build's tests nor the summary;
# make test fails afterwards. Results of an earlier run are removed first,
# so a build that fails to compile shows no results rather than old ones.
test:
	./scripts/install-deps.sh test
	rm -f $(BUILD)/$(RESULTS) $(SANITIZE_BUILD)/$(RESULTS)
	$(MAKE) --no-print-directory build
	@status=0; \
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) --output-junit $(abspath $(BUILD))/$(RESULTS) || status=1; \
	$(MAKE) --no-print-directory sanitize-test || status=1; \
	python3 scripts/test_summary.py $(TEST_START) plain=$(BUILD)/$(RESULTS) sanitizers=$(SANITIZE_BUILD)/$(RESULTS) || status=1; \
	exit $$status

sanitize-test:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTARNWHISTLE_SANITIZE=ON -DTARNWHISTLE_E2E=OFF $(CONFIGURE_FLAGS) $(SANITIZE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j$(JOBS) --output-junit $(abspath $(SANITIZE_BUILD))/$(RESULTS)

release:
	./scripts/install-deps.sh
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWHISTLE_ASSERT=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CONFIGURE_FLAGS)

# Builds first, so that without root only the copying is left to sudo.
install: release
	cmake --build $(RELEASE_BUILD) -j$(JOBS) --target tarnwhistle
	@./scripts/check-install-dir.sh "$(DESTDIR)$(PREFIX)" $(RELEASE_BUILD)
	cmake --install $(RELEASE_BUILD) --strip

# Each benchmark pinned to the last processor where taskset is installed.
PIN := $(shell command -v taskset >/dev/null 2>&1 && echo taskset -c $$(($$(nproc) - 1)))

bench: release
	cmake --build $(RELEASE_BUILD) -j$(JOBS)
	for b in $(RELEASE_BUILD)/bench/*_bench; do $(PIN) $$b; done

CASES ?= 2000
CONFORMANCE_ARGS ?=
conformance: release
	./scripts/install-deps.sh test
	cmake -S . -B $(RELEASE_BUILD)
	cmake --build $(RELEASE_BUILD) -j$(JOBS) --target conformance
	./$(RELEASE_BUILD)/tests/conformance $(CASES) $(CONFORMANCE_ARGS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(RELEASE_BUILD)
