# The two set-up commands are `make run` and `make test`; each installs what is
# missing first. The other targets are conveniences for developers.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
SHELL := /bin/bash
export QT_QPA_PLATFORM ?= offscreen

.PHONY: deps package-deps configure build run test package package-check screenshots bench fuzz monkey clean

# What building and checking the Debian package needs besides the build.
PACKAGE_TOOLS := dpkg-dev file lintian desktop-file-utils appstream inotify-tools

deps:
	@scripts/install-deps.sh

package-deps:
	@scripts/install-deps.sh $(PACKAGE_TOOLS)

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

run: build
	QT_QPA_PLATFORM= $(BUILD_DIR)/src/programs/qingwu-calculator

# Every test (the package test among them), then every test again under
# AddressSanitizer and UBSan.
test: package-deps build
	ctest --preset $(PRESET)
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# The Debian package build/$(PRESET)/qingwu-calculator_<version>_amd64.deb.
package: package-deps build
	cmake --build --preset $(PRESET) --target package

# The package installed alone on a fresh minimal Debian 12 root
# (debootstrap from this machine's apt sources), run there by an ordinary user
# and removed again; see tests/package/clean_system_check.sh. Needs root (or
# sudo) and the Debian mirror.
package-check: package
	@scripts/install-deps.sh debootstrap
	@$$([ "$$(id -u)" -eq 0 ] || echo sudo) tests/package/clean_system_check.sh \
	  $$(ls -t $(BUILD_DIR)/qingwu-calculator_*_amd64.deb | head -n 1) \
	  $(BUILD_DIR)/src/programs/qingwu-screenshots build/package-check

screenshots: build
	$(BUILD_DIR)/src/programs/qingwu-screenshots screenshots
	@echo "PNG files written to screenshots/"

bench: deps
	bench/compare.sh

# Each fuzz target for FUZZ_SECONDS under ASan and UBSan (clang, libFuzzer);
# fails on a crash, a timeout or a sanitizer report. New inputs go to
# build/fuzz-corpus, the seeds in fuzz/seeds stay as they are.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps.sh clang libclang-rt-dev
	cmake --preset fuzz
	cmake --build --preset fuzz
	@set -e; for seeds in fuzz/seeds/*/; do \
	  name=$$(basename $$seeds); corpus=build/fuzz-corpus/$$name; mkdir -p $$corpus; \
	  echo "== $${name}_fuzzer for $(FUZZ_SECONDS) s"; \
	  build/fuzz/fuzz/$${name}_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 \
	    -artifact_prefix=build/fuzz-corpus/$${name}- -print_final_stats=1 $$corpus $$seeds 2>&1 \
	    | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done' ; \
	  test $${PIPESTATUS[0]} -eq 0; \
	done

# The random-input test of every window for a long run, e.g.
# make monkey SEED=7 EVENTS=20000 (PRESET=asan for the sanitizer build).
SEED ?= 20261212
EVENTS ?= 5000
monkey: configure
	cmake --build --preset $(PRESET) --target monkey_test
	MONKEY_SEED=$(SEED) MONKEY_EVENTS=$(EVENTS) $(BUILD_DIR)/tests/ui/monkey_test --gtest_filter='Windows/*'

clean:
	rm -rf build
