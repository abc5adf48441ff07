#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Brantic need, skipping what
# is already installed. Uses sudo when not run as root.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make git
  libgtkmm-4.0-dev        # GTK 4 views, glibmm/giomm, libsigc++
  libadwaita-1-dev        # animations, colour scheme, toasts
  libvte-2.91-gtk4-dev    # the terminal emulator view
  nlohmann-json3-dev      # the JSON files
  libdbusmenu-glib-dev    # the tray icon's menu
  libx11-dev              # the global hot key
  libepoxy-dev            # asks GL which renderer it is (software GL draws with cairo instead)
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth dbus dbus-x11 # GUI tests in a private display and session bus
  procps psmisc           # pgrep/ps in process tests
  xdotool                 # real key presses in GUI tests
  ccache                  # rebuilds of unchanged files come from its cache
  lld                     # quick links, so a rebuild after one change stays short
  python3                 # the chatty service of the log panel benchmark, end-to-end tests
  at-spi2-core python3-pyatspi  # end-to-end tests drive the program through its accessibility tree
  imagemagick             # end-to-end tests save screenshots of the real window
  libglib2.0-bin          # gdbus: an end-to-end test asks the session bus which process is Brantic
  locales                 # localedef's sources: an end-to-end test runs Brantic under a German locale
  weston                  # a headless Wayland compositor: end-to-end tests run Brantic on Wayland too
  tmux                    # a tmux server started in a terminal outlives Brantic's end in an end-to-end test
  xdg-utils sensible-utils # xdg-open and sensible-browser: what a service hands the desktop to open, tested
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
