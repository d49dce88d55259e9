# Two entry points for a fresh machine:
#   make run   - set up, build the three programs and start the client on the embedded SQLite database
#   make test  - set up, build the programs and the tests and run every test (PostgreSQL is started and stopped around the run)
# Each builds only what it needs: `make run` no test; `make test` builds the benchmarks
# (so a change that breaks one fails there) but runs none.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure build build-tests run test passeio bench sanitize clean

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) --target programas

run: build
	@$(BUILD)/bin/talvane

# The programs, the tests and the benchmarks built, none run (CI reads what
# the compiler built before the tests run: scripts/verifica-simbolos).
build-tests: configure
	@cmake --build $(BUILD) -j $(JOBS) --target testes

test: build-tests
	@TALVANE_TEST_JOBS=$(JOBS) bash scripts/run-tests $(BUILD)

# The clerk's random walk over every window, longer than in `make test`:
# PASSEIO_SEMENTES seeds (1 to N) of PASSEIO_PASSOS steps per window, on the
# embedded database and on PostgreSQL.
PASSEIO_SEMENTES ?= 8
PASSEIO_PASSOS ?= 400
passeio: configure
	@cmake --build $(BUILD) -j $(JOBS) --target test_shell
	@TALVANE_PASSEIO_SEMENTES=$(PASSEIO_SEMENTES) TALVANE_PASSEIO_PASSOS=$(PASSEIO_PASSOS) TALVANE_TEST_JOBS=$(JOBS) \
		bash scripts/run-tests $(BUILD) -R 'test_shell\..*Passeio'

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks programas
	@bash scripts/run-bench $(BUILD)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, on
# SQLite and then again on PostgreSQL, in its own build folder (not part of CI).
SANBUILD ?= build-sanitize
sanitize: setup
	@cmake -S . -B $(SANBUILD) -G Ninja -DTALVANE_SANITIZE=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build $(SANBUILD) -j $(JOBS) --target testes
	@bash scripts/run-sanitize $(SANBUILD)

clean:
	rm -rf $(BUILD)
