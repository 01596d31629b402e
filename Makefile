# Thin wrapper over CMake.
#   make run    build the program and start the lesson
#   make test   install what the tests need, then build and run every test
#   make unit   quick loop: build and run the unit tests only

BUILD ?= build
MAKEFLAGS += --no-print-directory
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run build test unit clean

# The build prints one line; its output goes to a log, shown only when the
# build fails.
LOG = $(BUILD)/release/build.log

run: build
	@./$(BUILD)/release/demo/kupac-demo

build:
	@echo "building $(BUILD)/release/demo/kupac-demo"
	@mkdir -p $(BUILD)/release
	@{ cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release && \
	   cmake --build $(BUILD)/release -j $(JOBS) --target kupac-demo; } >$(LOG) 2>&1 || \
	 { cat $(LOG) >&2; echo "build failed (log in $(LOG))" >&2; exit 1; }

test:
	bash scripts/test-all.sh

unit:
	cmake -S . -B $(BUILD)/debug -DCMAKE_BUILD_TYPE=Debug -DKUPAC_TESTS=ON -DKUPAC_WERROR=ON >/dev/null
	cmake --build $(BUILD)/debug -j $(JOBS) --target unit_tests
	./$(BUILD)/debug/tests/unit_tests

clean:
	rm -rf $(BUILD)
