# Thin wrapper over CMake: `make play` starts the game, `make test` runs every test,
# `make package` builds the Debian package (build/trickdoor_<version>_<arch>.deb).
# The sanitizer build (clang, AddressSanitizer + UndefinedBehaviorSanitizer + LeakSanitizer, in
# build-sanitize/) serves three targets: `make sanitize` runs every test and a random-play soak of
# N runs (default 200) in it, `make soak N=2000` only the soak (SEED=S to replay a seed), and
# `make fuzz` runs each fuzz target for FUZZ_SECONDS (default 60; FUZZ_TARGETS="level replay" for a few).
JOBS ?= $(shell nproc)
N ?= 200
SEED ?=
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
SANITIZE_ENV = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: deps build play test bench package clean sanitize-build sanitize soak fuzz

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

sanitize-build: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)

sanitize: sanitize-build
	cd build-sanitize && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600
	$(SANITIZE_ENV) ./build-sanitize/bin/soak --runs $(N) --jobs $(JOBS) $(if $(SEED),--seed $(SEED))

soak: sanitize-build
	$(SANITIZE_ENV) ./build-sanitize/bin/soak --runs $(N) --jobs $(JOBS) $(if $(SEED),--seed $(SEED))

fuzz: sanitize-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash tests/fuzz/run.sh build-sanitize $(FUZZ_TARGETS)

clean:
	rm -rf build build-debug build-sanitize
