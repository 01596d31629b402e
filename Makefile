# Thin wrapper over CMake.
#   make run        build the programs and start the lesson
#   make play       build the programs and start the playground (kupac-jatszoter)
#   make test       install what the tests need, then build and run every test
#   make check      the quick loop while working: the unit tests, the tests in
#                   tmux and pseudo-terminals and the web page's Node-only
#                   tests (no root, installs nothing: scripts/check.sh)
#   make deps       install every tool the build, tests, release files and
#                   benchmarks use that is missing (as root; Debian packages
#                   and the web page's npm packages: scripts/install-deps.sh)
#   make unit       build and run the unit tests only
#   make install    build, then install under PREFIX (default /usr/local);
#                   DESTDIR=/some/root installs into a staging tree
#   make uninstall  remove exactly what the last `make install` put in place
#                   (give it the same DESTDIR)
#   make dist       the release files in dist/, with SHA256SUMS (needs root: the
#                   Linux programs are built in a kept Debian 11 root)
#   make web        the lesson as one web page: build/web/kupac-demo.html
#   make screenshots  the pictures of the page the documents show, taken in
#                   Chromium, into $(BUILD)/screenshots/ (copy them to docs/)

BUILD  ?= build
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
MAKEFLAGS += --no-print-directory

# Release files `make dist` builds besides the packages, as "make-target:file"
# (the file goes into dist/ with the version before its extension).
DIST_EXTRA = web:$(BUILD)/web/kupac-demo.html

.PHONY: run play build test check deps unit web screenshots install uninstall dist clean

# The build prints one line; its output goes to a log, shown only when the
# build fails.
LOG = $(BUILD)/release/build.log

run: build
	@./$(BUILD)/release/demo/kupac-demo

play: build
	@./$(BUILD)/release/demo/kupac-jatszoter

build:
	@echo "building $(BUILD)/release/demo/kupac-demo and kupac-jatszoter"
	@mkdir -p $(BUILD)/release
	@{ cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$(PREFIX)" && \
	   cmake --build $(BUILD)/release -j $(JOBS) --target kupac-demo kupac-jatszoter compressed_docs; } >$(LOG) 2>&1 || \
	 { cat $(LOG) >&2; echo "build failed (log in $(LOG))" >&2; exit 1; }

test:
	bash scripts/test-all.sh

check:
	bash scripts/check.sh $(BUILD)

deps:
	bash scripts/install-deps.sh all

unit:
	cmake -S . -B $(BUILD)/debug -DCMAKE_BUILD_TYPE=Debug -DKUPAC_TESTS=ON -DKUPAC_WERROR=ON >/dev/null
	cmake --build $(BUILD)/debug -j $(JOBS) --target unit_tests
	./$(BUILD)/debug/tests/unit_tests

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)/release --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake -D KUPAC_BUILD_DIR=$(BUILD)/release -P packaging/uninstall.cmake

web:
	bash scripts/build-web.sh $(BUILD)

screenshots: web
	node web/tests/screenshots.js $(BUILD)/screenshots

dist:
	BUILD="$(BUILD)" DIST_EXTRA="$(DIST_EXTRA)" bash scripts/dist.sh

clean:
	rm -rf $(BUILD)
