# Thin wrapper over CMake: `make run` builds and starts the program,
# `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build run test sanitize fuzz clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_EXTRA) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/datenbild

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_EXTRA=-DDATENBILD_SANITIZE=ON

# Runs every libFuzzer target for FUZZ_SECONDS (needs clang).
fuzz:
	fuzz/run.sh $(or $(FUZZ_SECONDS),60)

clean:
	rm -rf build build-sanitize build-fuzz
