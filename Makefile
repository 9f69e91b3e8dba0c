# Thin wrapper over CMake: `make play` starts the game, `make test` runs every test.
JOBS ?= $(shell nproc)

.PHONY: deps build play test bench clean

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	./build/bin/trickdoor

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

bench: build
	./build/bin/bench

clean:
	rm -rf build build-debug
