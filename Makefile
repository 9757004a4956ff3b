# The two set-up commands: `make play` builds and starts the game,
# `make test` builds and runs every test. Both install what they need first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps package bench look fuzz tsan clean

deps:
	./scripts/install-deps

play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/app/game/clashfield

test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	CLASHFIELD_DATA_DIR=$(CURDIR)/build/debug/test-data ctest --preset debug -j $(JOBS)

# The Debian package (build/release/package/clashfield_<version>_<arch>.deb): only what it
# installs is built, not the tests or benchmarks.
package: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target clashfield clashfield-sim clashfield_sounds clashfield_icons
	cpack --preset release

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/*_bench; do echo "== $$b"; taskset -c 0,1 $$b; done

# Screenshots of every troop kind, both battlefields and a battle, into build/look/.
look: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	python3 tools/look_review.py

# Every fuzz target for FUZZ_SECONDS each (clang, ASan, UBSan; tests/fuzz/README.md has the long runs).
FUZZ_SECONDS ?= 5
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run.sh $(FUZZ_SECONDS)

# The screenshot writer's thread under ThreadSanitizer: the camera tests in the tsan preset.
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS) --target game_camera_tests
	TSAN_OPTIONS=halt_on_error=1 ./build/tsan/tests/game_camera_tests

clean:
	rm -rf build
