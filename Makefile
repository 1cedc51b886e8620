# Convenience targets over CMake.  `make run ARGS=-l` builds and runs the
# program in cmd/zindra, where its input main.cpp is; `make test` builds
# and runs every test.
BUILD ?= build
ARGS ?= -l
CMAKE_FLAGS ?=

.PHONY: build run test clean

build:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD)

run: build
	cd cmd/zindra && ../../$(BUILD)/zindra $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure

clean:
	rm -rf $(BUILD)
