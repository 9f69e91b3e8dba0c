# Thin wrapper over CMake: `make play` starts the game, `make test` runs every test,
# `make package` builds the Debian package (build/trickdoor_<version>_<arch>.deb).
JOBS ?= $(shell nproc)

.PHONY: deps build play test bench package clean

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

package: build
	@cmake --build --preset release --target package

clean:
	rm -rf build build-debug
