#!/usr/bin/env bash
# How many compilers a build runs at once: one per core, but no more than the free memory holds (about a
# gigabyte for the heaviest units), so builds sharing one machine do not run it out of memory.
cores=$(nproc)
free_gb=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
jobs=$((free_gb < cores ? free_gb : cores))
echo $((jobs < 1 ? 1 : jobs))
