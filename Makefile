# The two commands: `make play` and `make test`. Both run the set-up first.
JOBS ?= 8
ARGS ?=

.PHONY: play test setup build-release build-ci bench clean

setup:
	@scripts/setup

build-release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build-release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then build/release/hanwall $(ARGS); \
	 else build/release/hanwall --headless --frames 10 $(ARGS); fi

build-ci: setup
	@cmake --preset ci >/dev/null
	@cmake --build --preset ci -j $(JOBS)

test: build-ci
	@ctest --test-dir build/ci --output-on-failure -j $(JOBS)

bench: build-release
	@build/release/hanwall_bench

clean:
	@rm -rf build
