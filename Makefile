# Top-level entry: `make run` builds and starts the panel against the sandbox,
# `make test` runs every test. Both install their dependencies first.
.PHONY: deps build run test
deps:
	@scripts/deps.sh
build: deps
	@scripts/build.sh
run: deps
	@scripts/run.sh
test:
	@scripts/test.sh
