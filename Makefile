# Front door for building, running and testing. Everything goes through CMake; this file
# only fixes the folders and the order of the steps.
BUILD_DIR      ?= build
TEST_BUILD_DIR ?= build-test
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)
# Tests wait on timers, worker threads and an X server for about half their time, so twice
# as many run at once as there are cores.
TEST_JOBS      ?= $(shell echo $$(( $(JOBS) * 2 )))
CMAKE          ?= cmake
PREFIX         ?= $(HOME)/.local

.PHONY: all deps build run test bench install uninstall clean

all: build

deps:
	@scripts/deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_TESTS=OFF

build: deps $(BUILD_DIR)/CMakeCache.txt
	$(CMAKE) --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/quillory

$(TEST_BUILD_DIR)/CMakeCache.txt:
	$(CMAKE) -S . -B $(TEST_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUILLORY_SANITIZE=ON -DQUILLORY_BENCH=OFF

test: deps $(TEST_BUILD_DIR)/CMakeCache.txt
	$(CMAKE) --build $(TEST_BUILD_DIR) -j $(JOBS)
	cd $(TEST_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TEST_JOBS)

bench: build
	./$(BUILD_DIR)/quillory_bench

# The game goes to $(PREFIX)/lib/quillory as one folder, with a launcher link, a desktop
# entry and icons beside the usual places; uninstalling reads what the install recorded there.
install: build
	$(CMAKE) --install $(BUILD_DIR) --prefix "$(PREFIX)"

uninstall:
	scripts/uninstall.sh "$(PREFIX)"

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR)
