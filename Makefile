# Convenience targets over CMake.
#   make run ARGS=-l      builds the program alone and runs it in cmd/zindra,
#                         where its input main.cpp is
#   make test             builds everything and runs every test, printing
#                         the reason of any test that was skipped
#   make install          installs under PREFIX (default /usr/local)
#   make uninstall        removes what that install wrote and the
#                         directories it created
#   make dist             writes the release tarball zindra-VERSION.tar.gz
BUILD ?= build
ARGS ?= -l
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: configure build run test install uninstall dist clean

configure:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

run: configure
	cmake --build $(BUILD) --target zindra
	cd cmd/zindra && ../../$(BUILD)/zindra $(ARGS)

test: build
	tools/run-tests $(BUILD)

install: build
	tools/install-tree install $(BUILD) $(PREFIX)

uninstall:
	tools/install-tree uninstall $(BUILD)

dist:
	@tools/make-dist

clean:
	rm -rf $(BUILD)
