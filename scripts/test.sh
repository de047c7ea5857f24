#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)"
# The leak check's tracking of dynamic TLS (intercept_tls_get_addr) reads a bogus block of the
# GL driver's threads at exit and crashes the leak check now and then (a sanitizer runtime
# fault that follows the program's memory layout); the test preset turns it off.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
ctest --preset debug -j "$(nproc)"
