#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted with .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' \
    | xargs -0 --no-run-if-empty clang-format --dry-run --Werror
echo "clang-format: clean"
