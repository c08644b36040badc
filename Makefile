# The two commands: `make play` and `make test`. Both run the set-up first.
JOBS ?= 8
ARGS ?=

.PHONY: play test setup build-release build-ci bench fuzz tidy clean

setup:
	@scripts/setup

build-release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# Builds only the game. Without a display it runs headless, for 10 frames unless ARGS says how long.
play: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target hanwall
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then build/release/hanwall $(ARGS); \
	 else case " $(ARGS) " in *" --frames"*|*" --script"*) build/release/hanwall --headless $(ARGS) ;; \
	   *) build/release/hanwall --headless --frames 10 $(ARGS) ;; esac; fi

build-ci: setup
	@cmake --preset ci >/dev/null
	@cmake --build --preset ci -j $(JOBS)

test: build-ci
	@ctest --test-dir build/ci --output-on-failure -j $(JOBS)

# clang-tidy over the game's sources with .clang-tidy's checks (bugprone-*, function size); fails on a finding.
tidy: build-ci
	@run-clang-tidy -p build/ci -quiet -j $(JOBS) '^$(CURDIR)/src/' >build/ci/tidy.log 2>&1 || \
	  { grep -E 'warning:|error:' build/ci/tidy.log | sort -u; echo "make tidy: findings above"; exit 1; }
	@echo "make tidy: clean"

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target hanwall_bench
	@build/release/hanwall_bench

# The libFuzzer targets (clang, sanitizers); new inputs go to build/fuzz/corpus, the seeds stay as they are.
# The filter leaves out what the targets never reach and clang 14 cannot compile (captured structured
# bindings in the HTTP client and the stand-in's config reader; coroutines of the platform services, which
# its fuzzer instrumentation rejects with "Cannot represent a difference across sections"): of src/platform
# only the save record's reader and the gift-code reply's reader are built.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS := save_record monster_table template gift_code_reply
FUZZ_SOURCES := ^((src/(engine/(anim|app|audio|backend/headless|base|files|grid|input|json|log|pool|render|routine|template|trigger2d|ui|util)|core|profile|sdk/(backend|cloudsave|permissions))|fuzz)/|src/platform/(saves/WorldSaveProfile|cdkey/Activity)\.cpp$$|src/app/DataRoot\.cpp$$)
fuzz: setup
	@cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DHANWALL_FUZZ=ON -DHANWALL_SANITIZE=ON -DHANWALL_WERROR=OFF '-DHANWALL_SOURCE_FILTER=$(FUZZ_SOURCES)' >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target $(FUZZ_TARGETS:%=hanwall_fuzz_%)
	@for t in $(FUZZ_TARGETS); do mkdir -p build/fuzz/corpus/$$t && \
	  build/fuzz/hanwall_fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 \
	    build/fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; done

clean:
	@rm -rf build
