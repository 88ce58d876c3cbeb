#!/usr/bin/env bash
# Prints the timetable model benchmark (not part of the test run).
set -euo pipefail
cd "$(dirname "$0")/../../../.."
exec npx vitest bench --run src/modules/lessons/timetable
