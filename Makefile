# Thin wrapper over CMake.
#   make run    build the program and start the lesson
#   make test   install what the tests need, then build and run every test
#   make unit   quick loop: build and run the unit tests only
#   make web    the lesson as one web page: build/web/kupac-demo.html

BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run build test unit web clean

run: build
	./$(BUILD)/release/demo/kupac-demo

build:
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD)/release -j $(JOBS) --target kupac-demo

test:
	bash scripts/test-all.sh

unit:
	cmake -S . -B $(BUILD)/debug -DCMAKE_BUILD_TYPE=Debug -DKUPAC_TESTS=ON -DKUPAC_WERROR=ON >/dev/null
	cmake --build $(BUILD)/debug -j $(JOBS) --target unit_tests
	./$(BUILD)/debug/tests/unit_tests

web:
	bash scripts/build-web.sh $(BUILD)

clean:
	rm -rf $(BUILD)
