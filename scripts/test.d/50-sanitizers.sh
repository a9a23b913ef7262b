#!/usr/bin/env bash
# The whole suite, scenarios and bad-input table included, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report fails. The sweep of every shipped level (label content)
# stays in the normal build.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/build-sanitize.sh
export ASAN_OPTIONS="abort_on_error=1:halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
(cd build-sanitize && ctest --output-on-failure -j "$(nproc)" -LE 'benchmark|content' --timeout 600)
