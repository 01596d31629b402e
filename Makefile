# Thin wrapper over CMake.
#   make run        build the program and start the lesson
#   make test       install what the tests need, then build and run every test
#   make unit       quick loop: build and run the unit tests only
#   make install    build, then install under PREFIX (default /usr/local);
#                   DESTDIR=/some/root installs into a staging tree
#   make uninstall  remove exactly what the last `make install` put in place
#                   (give it the same DESTDIR)
#   make dist       the release files in dist/, with SHA256SUMS
#   make web        the lesson as one web page: build/web/kupac-demo.html

BUILD  ?= build
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

# Release files `make dist` builds besides the packages, as "make-target:file"
# (the file goes into dist/ with the version before its extension).
DIST_EXTRA = web:$(BUILD)/web/kupac-demo.html

.PHONY: run build test unit web install uninstall dist clean

run: build
	./$(BUILD)/release/demo/kupac-demo

build:
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	cmake --build $(BUILD)/release -j $(JOBS) --target kupac-demo compressed_docs

test:
	bash scripts/test-all.sh

unit:
	cmake -S . -B $(BUILD)/debug -DCMAKE_BUILD_TYPE=Debug -DKUPAC_TESTS=ON -DKUPAC_WERROR=ON >/dev/null
	cmake --build $(BUILD)/debug -j $(JOBS) --target unit_tests
	./$(BUILD)/debug/tests/unit_tests

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)/release --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake -D KUPAC_BUILD_DIR=$(BUILD)/release -P packaging/uninstall.cmake

dist:
	BUILD="$(BUILD)" DIST_EXTRA="$(DIST_EXTRA)" bash scripts/dist.sh

clean:
	rm -rf $(BUILD)
