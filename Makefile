# Front door for building, running and testing. Everything goes through CMake; this file
# only fixes the folders and the order of the steps.
BUILD_DIR      ?= build
TEST_BUILD_DIR ?= build-test
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)
# Tests wait on timers, worker threads and an X server for about half their time, so twice
# as many run at once as there are cores.
TEST_JOBS      ?= $(shell echo $$(( $(JOBS) * 2 )))
CMAKE          ?= cmake
PACKAGE_DIR    ?= $(BUILD_DIR)/package
PREFIX         ?= $(HOME)/.local

.PHONY: all deps build run test soak bench package install uninstall clean

all: build

deps:
	@scripts/deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_TESTS=OFF

build: deps $(BUILD_DIR)/CMakeCache.txt
	$(CMAKE) --build $(BUILD_DIR) -j $(JOBS)

# Only what the game needs: the executable, its sounds and its help page.
run: deps $(BUILD_DIR)/CMakeCache.txt
	$(CMAKE) --build $(BUILD_DIR) -j $(JOBS) --target quillory
	./$(BUILD_DIR)/quillory

# Line tables are all a sanitizer report needs to name file and line; full debug information
# makes the test build a fifth slower. TEST_DEBUG_INFO=-g gives it back for a debugger.
TEST_DEBUG_INFO ?= -g1
$(TEST_BUILD_DIR)/CMakeCache.txt:
	$(CMAKE) -S . -B $(TEST_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$(TEST_DEBUG_INFO)" \
	  -DQUILLORY_SANITIZE=ON -DQUILLORY_BENCH=OFF

test: deps $(TEST_BUILD_DIR)/CMakeCache.txt
	$(CMAKE) --build $(TEST_BUILD_DIR) -j $(JOBS)
	cd $(TEST_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TEST_JOBS)

# Random play against the sanitizer build of the real game in a private X server. A run
# prints its seed; SEED=n EVENTS=n replays it.
EVENTS ?= 20000
SEED   ?=
soak: deps $(TEST_BUILD_DIR)/CMakeCache.txt
	$(CMAKE) --build $(TEST_BUILD_DIR) --target quillory -j $(JOBS)
	nice python3 tests/soak/soak.py --game $(TEST_BUILD_DIR)/quillory --events $(EVENTS) $(if $(SEED),--seed $(SEED))

# The benchmarks of the game's parts, then the real game played in a private X server and timed
# from inside: per kind of event, the median and longest busy stretch of its main thread, and
# its start beside a bare Qt window's. FEEL_STARTS starts of each; AUDIO=driver for SDL.
FEEL_STARTS ?= 8
AUDIO       ?=
bench: deps $(BUILD_DIR)/CMakeCache.txt
	$(CMAKE) --build $(BUILD_DIR) -j $(JOBS) --target quillory_bench quillory_feel
	./$(BUILD_DIR)/quillory_bench
	python3 bench/feel/feel.py --build $(BUILD_DIR) --starts $(FEEL_STARTS) $(if $(AUDIO),--audio $(AUDIO))

# A Debian package, in a release build of its own: $(PACKAGE_DIR)/quillory_<version>_<arch>.deb
package: deps
	CMAKE=$(CMAKE) JOBS=$(JOBS) scripts/package.sh $(PACKAGE_DIR)

# The game goes to $(PREFIX)/lib/quillory as one folder, with a launcher link, a desktop
# entry, metainfo, icons and a manual page beside the usual places; uninstalling reads
# what the install recorded there. DESTDIR stages the whole tree under another root.
install: deps $(BUILD_DIR)/CMakeCache.txt
	$(CMAKE) --build $(BUILD_DIR) -j $(JOBS) --target quillory quillory_desktop_files
	$(CMAKE) --install $(BUILD_DIR) --prefix "$(PREFIX)"

uninstall:
	scripts/uninstall.sh "$(PREFIX)"

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR)
