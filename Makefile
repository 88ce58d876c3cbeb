# Top-level entry: `make run` builds and starts the panel against the sandbox,
# `make test` runs every test, `make package` builds the .deb and the update archive.
# All of them install their dependencies first.
.PHONY: deps build run test package
deps:
	@scripts/deps.sh
build: deps
	@scripts/build.sh
run: deps
	@scripts/run.sh
test:
	@scripts/test.sh
package: deps
	@scripts/package.sh
