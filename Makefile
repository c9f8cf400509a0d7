# The two commands: `make run` builds the program and plays the demo, `make test` builds
# everything and runs every test. Both install what is missing and configure first.
JOBS ?= $(shell nproc)

.PHONY: run test test-asan build build-program build-asan deps bench soak clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# Only the program and the libraries it links: a first `make run` is not spent on tests.
build-program: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target offroad

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

run: build-program
	@build/offroad demo

test: build
	@ctest --preset default -j $(JOBS)

test-asan: build-asan
	@ctest --preset asan -j $(JOBS)

# The random player over many seeds, in parallel over the cores: `make soak SEEDS=1000 SECONDS=600`.
# Each seed's report and gesture log stay in build/soak/; non-zero when any seed broke a rule.
SEEDS ?= 200
SECONDS ?= 300
soak: build-program
	@scripts/soak $(SEEDS) $(SECONDS) $(JOBS)

bench: build
	@failed=0; for b in build/bench/*_bench; do $$b || { echo "$$b failed"; failed=1; }; done; \
	build/bench/vehicle_dynamics || failed=1; exit $$failed

clean:
	rm -rf build build-asan
