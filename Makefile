# make run    install what is missing, build, start Brantic
# make test   install what is missing, build, run every test
# make bench  build and run the benchmarks
# SAN=1       AddressSanitizer + UndefinedBehaviorSanitizer build (its own build folder)
SAN ?= 0
ifeq ($(SAN),1)
BUILD ?= build-san
CMAKE_FLAGS += -DQUOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD ?= build
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

.PHONY: deps configure build run test bench clean

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	@$(BUILD)/Sources/Brantic/brantic

test: build
	@./scripts/run-tests.sh $(BUILD)

bench: build
	@./scripts/run-benchmarks.sh $(BUILD)

clean:
	rm -rf build build-san
