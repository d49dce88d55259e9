# Two entry points for a fresh machine:
#   make run   - set up, build and start the client on the embedded SQLite database
#   make test  - set up, build and run every test (PostgreSQL is started and stopped around the run)
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure build run test bench clean

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/bin/talvane

test: build
	@bash scripts/run-tests $(BUILD)

bench: build
	@bash scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD)
