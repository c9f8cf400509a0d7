# The two commands: `make run` plays the demo, `make test` runs every test. Both install what is
# missing, configure and build first.
JOBS ?= $(shell nproc)

.PHONY: run test test-asan build build-asan deps bench clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

run: build
	@build/offroad demo

test: build
	@ctest --preset default -j $(JOBS)

test-asan: build-asan
	@ctest --preset asan -j $(JOBS)

bench: build
	@for b in build/bench/*_bench; do $$b; done

clean:
	rm -rf build build-asan
