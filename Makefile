# Convenience targets over CMake, under the GNU names:
#   make                  builds what an install copies: the program, its
#                         manual page and its completions
#   make run ARGS=-l      builds the same and runs the program in cmd/zindra,
#                         where its input main.cpp is
#   make test, make check builds everything and runs every test, printing
#                         the reason of any test that was skipped
#   make build            builds everything, the tests too
#   make install          copies the build under PREFIX (or prefix; default
#                         /usr/local), staged under DESTDIR when that is given
#   make uninstall        removes what the installs under PREFIX wrote and
#                         the directories they created
#   make dist             writes the release tarball zindra-VERSION.tar.gz
#   make clean            removes the build tree (the install records live in
#                         the prefixes)

# Root builds nothing in another user's tree: its make install only copies
# (CONTRIBUTING.md, "Install and uninstall").
BUILD ?= build
ARGS ?= -l
CMAKE_FLAGS ?=
prefix ?= /usr/local
PREFIX ?= $(prefix)
DESTDIR ?=

# The owner of the build tree or, before it exists, of the directory it is
# made in; "foreign" is set when root runs in another user's tree.
owner := $(shell stat -c %U $(or $(wildcard $(BUILD)),$(dir $(abspath $(BUILD)))))
foreign := $(and $(filter 0,$(shell id -u)),$(filter-out root,$(owner)))
again := make $(strip $(or $(MAKECMDGOALS),all) $(MAKEOVERRIDES))
# The build's jobs, by the one rule (tools/lib.sh).
jobs = $(shell bash -c '. tools/lib.sh && build_jobs')

.PHONY: all owner-check configure build run test check install uninstall dist clean

all: configure
	tools/install-tree build $(BUILD)

owner-check:
ifneq ($(foreign),)
	@echo "make: $(BUILD) is $(owner)'s, and root builds nothing in another user's tree:" >&2
	@echo "  run it as $(owner):  su $(owner) -c '$(again)'" >&2
	@echo "  or give root a build tree of its own:  $(again) BUILD=~/zindra-build" >&2
	@echo "  Root's part is make install, from a tree that $(owner) has built." >&2
	@exit 1
endif

# A new tree is made with Ninja, or with the generator that CMake's
# CMAKE_GENERATOR names; an existing one keeps the generator it was made
# with (cmake refuses another), Unix Makefiles as well.
configure: owner-check
	cmake -S . -B $(BUILD) $(if $(or $(CMAKE_GENERATOR),$(wildcard $(BUILD)/CMakeCache.txt)),,-G Ninja) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(jobs)

run: all
	cd cmd/zindra && $(abspath $(BUILD))/zindra $(ARGS)

test: build
	tools/run-tests $(BUILD)

check: test

# In another user's tree, root does not build: tools/install-tree checks
# that the tree is up to date and stops if it is not.
install: $(if $(foreign),,all)
	DESTDIR="$(DESTDIR)" tools/install-tree install $(BUILD) "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" tools/install-tree uninstall "$(PREFIX)"

dist:
	@tools/make-dist

clean: owner-check
	rm -rf $(BUILD)
