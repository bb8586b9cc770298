# Thin wrapper over CMake: `make run` builds and starts the program,
# `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
# make install: PREFIX as usual, DESTDIR for a staging folder.
PREFIX ?= /usr/local
DESTDIR ?=
PACKAGE_BUILD ?= build-package
CLANG_FORMAT ?= clang-format

.PHONY: all build run test sanitize fuzz install uninstall package format format-check clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_EXTRA) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The program alone (not the tests), so that it starts at once.
run:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_EXTRA) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target datenbild
	$(abspath $(BUILD))/datenbild

# Without GoogleTest the configure step has left the tests out and said so;
# make test stops with the same line.
test: build
	@if [ -f $(BUILD)/tests-left-out.txt ]; then cat $(BUILD)/tests-left-out.txt >&2; exit 1; fi
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_EXTRA="$(CMAKE_EXTRA) -DDATENBILD_SANITIZE=ON"

# Runs every libFuzzer target for FUZZ_SECONDS (needs clang).
fuzz:
	fuzz/run.sh $(or $(FUZZ_SECONDS),60)

# The program, its manual page and datenbild.sty under PREFIX (and DESTDIR);
# into the real system (no DESTDIR) it also refreshes TeX's file database.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes exactly what `make install` with the same PREFIX and DESTDIR put
# there (cmake/uninstall.cmake); into the real system it refreshes TeX's file
# database too.
uninstall: build
	DESTDIR="$(DESTDIR)" cmake -DDATENBILD_BUILD="$(BUILD)" -DDATENBILD_PREFIX="$(PREFIX)" \
	  -P cmake/uninstall.cmake

# The Debian package, from a build of the program alone (no GoogleTest
# needed): $(PACKAGE_BUILD)/datenbild_VERSION_ARCH.deb.
package:
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDATENBILD_BUILD_TESTS=OFF \
	  $(CMAKE_EXTRA) >/dev/null
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# Every C++ file of the repository in the form of .clang-format.
format:
	git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) -i

format-check:
	git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) --dry-run --Werror

# Every folder that the targets above, .ci/run, bench/run.sh and fuzz/run.sh
# build in.
clean:
	rm -rf build build-sanitize build-clang build-notests build-fuzz build-bench $(PACKAGE_BUILD) $(BUILD)
