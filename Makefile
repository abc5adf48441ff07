# make run    install what is missing, build, start Brantic
# make test   install what is missing, build, run every test
# make bench  build and run the benchmarks
# make install  install for the current user under ~/.local (PREFIX=... elsewhere)
# SAN=1       AddressSanitizer + UndefinedBehaviorSanitizer build (its own build folder)
# WERROR=0|1  compiler warnings as warnings or as errors (errors by default, but for SAN=1)
SAN ?= 0
ifeq ($(SAN),1)
BUILD ?= build-san
WERROR ?= 0
CMAKE_FLAGS += -DQUOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD ?= build
WERROR ?= 1
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
ifeq ($(WERROR),0)
CMAKE_FLAGS += -DQUOR_WERROR=OFF
else
CMAKE_FLAGS += -DQUOR_WERROR=ON
endif

.PHONY: deps configure build run test bench install clean

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD)

# Only the program it starts: the tests and benchmarks are built by `make test` and `make bench`.
run: configure
	@cmake --build $(BUILD) --target brantic
	@$(BUILD)/Sources/Brantic/brantic

test: build
	@./scripts/run-tests.sh $(BUILD)

bench: build
	@./scripts/run-benchmarks.sh $(BUILD)

PREFIX ?= $(HOME)/.local
APPS = $(PREFIX)/share/applications
APP_ID = dev.brantic.Brantic

# The binary, the desktop entry (which makes Brantic the handler of brantic:// links) and the
# icon; then the link scheme is registered with the desktop.
install: build
	install -Dm755 $(BUILD)/Sources/Brantic/brantic $(PREFIX)/bin/brantic
	install -Dm644 data/resources/icons/scalable/apps/brantic.svg $(PREFIX)/share/icons/hicolor/scalable/apps/brantic.svg
	mkdir -p $(APPS)
	@# The entry is named after the application id: the desktop matches windows and
	@# notifications to it by that name. An older install used another name.
	rm -f $(APPS)/brantic.desktop
	sed 's|@BINDIR@|$(PREFIX)/bin|' data/$(APP_ID).desktop.in > $(APPS)/$(APP_ID).desktop
	chmod 644 $(APPS)/$(APP_ID).desktop
	@if command -v update-desktop-database >/dev/null; then update-desktop-database -q $(APPS); fi
	@if command -v xdg-mime >/dev/null; then xdg-mime default $(APP_ID).desktop x-scheme-handler/brantic; \
	else gio mime x-scheme-handler/brantic $(APP_ID).desktop >/dev/null; fi
	@echo "Installed Brantic in $(PREFIX)"

clean:
	rm -rf build build-san

# The widgets program, a desktop entry per widget (its sizes as the entry's actions) and their
# icons; `make install` does this as well.
WIDGETS = RunningServices QuickLaunch Tasks
.PHONY: install-widgets
install: install-widgets
install-widgets: build
	install -Dm755 $(BUILD)/widgets/brantic-widgets $(PREFIX)/bin/brantic-widgets
	mkdir -p $(APPS)
	for kind in $(WIDGETS); do \
	  install -Dm644 data/widgets/dev.brantic.Widgets.$$kind.svg \
	    $(PREFIX)/share/icons/hicolor/scalable/apps/dev.brantic.Widgets.$$kind.svg; \
	  sed 's|@BINDIR@|$(PREFIX)/bin|' data/widgets/dev.brantic.Widgets.$$kind.desktop.in \
	    > $(APPS)/dev.brantic.Widgets.$$kind.desktop; \
	  chmod 644 $(APPS)/dev.brantic.Widgets.$$kind.desktop; \
	done
