# Shared by the scripts: installs what is missing, configures and builds, runs on a private desktop.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# To build and run: the compilers, CMake, Qt, the test and benchmark libraries, the picture's font, xcb
# (the window manager is asked for the panel's frame), gettext's msgfmt for the message catalogues, Qt's
# own translations for its dialogs.
PACKAGES=(g++ cmake ninja-build qt6-base-dev libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core gettext qt6-translations-l10n)
# To test besides: clang's fuzzing runtime; an X server, a window manager and their tools for the GUI
# tests, xdotool to click and type as a user does, xclip to read the clipboard as other programs do,
# ImageMagick's import to read what a window shows; the validators of the desktop file, the metadata,
# the manual pages, the MIME type and the package; the icon renderer; MPFR, the reference of the
# correctly rounded functions; emscripten for the page, and Chromium with its driver and Selenium to run it;
# poppler-utils, whose pdftoppm turns the worksheet PDF into pixels to compare; ccache, so that a second
# run compiles only what changed; procps, whose ps finds the processes of the builds that run behind the
# others. (npm, for axe-core, is installed where the node in use lacks it: some builds of node bring their
# own.)
TEST_PACKAGES=(ccache clang libclang-rt-dev libmpfr-dev xvfb openbox x11-utils xdotool xclip imagemagick desktop-file-utils
  appstream man-db lintian dpkg-dev file librsvg2-bin shared-mime-info emscripten python3 chromium
  chromium-driver python3-selenium poppler-utils procps)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}

# How many compilers a build runs at once: TARVELO_JOBS, which scripts/test sets for builds that run beside
# others so that together they share the cores, or every core this process may run on.
jobs() { echo "${TARVELO_JOBS:-$(nproc)}"; }

# compiler_cache: ccache's launcher for cmake, where ccache is installed, with its settings; it sets
# the array `launcher`.
compiler_cache() {
  launcher=()
  command -v ccache >/dev/null || return 0
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # The tests' precompiled headers are cached too.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  # Paths inside the tree count relative to it, and the folder a compiler ran in does not count (the
  # checked build's line tables name it), so that another clone (CI's fresh one among them) finds what
  # this one compiled.
  export CCACHE_BASEDIR="$ROOT"
  export CCACHE_NOHASHDIR=1
}

# build DIR [cmake options...]; through ccache where it is installed.
build() {
  local dir="$1" launcher
  shift
  compiler_cache
  cmake -S "$ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

# npm_tools: the test tools of tests/browser/package-lock.json (axe-core), installed by `npm ci` from the
# lockfile, integrity checked, once for each lockfile into the user's cache, outside the tree; prints
# their node_modules folder.
npm_tools() {
  local lock="$ROOT/tests/browser/package-lock.json" dir scratch
  dir="${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo/npm-$(sha256sum "$lock" | cut -c1-16)"
  if [ ! -e "$dir/installed" ]; then
    mkdir -p "$(dirname "$dir")"
    rm -rf "$dir"
    scratch="$(mktemp -d "$dir.XXXXXX")"
    cp "$ROOT/tests/browser/package.json" "$lock" "$scratch/"
    echo "axe-core and the other test tools of tests/browser/package-lock.json: npm ci into $dir" >&2
    (cd "$scratch" && npm ci --ignore-scripts --no-audit --no-fund --silent) >&2
    touch "$scratch/installed"
    # Whole or not at all; a run beside this one may have been first.
    mv -T "$scratch" "$dir" 2>/dev/null || rm -rf "$scratch"
  fi
  echo "$dir/node_modules"
}

# on_desktop [--bare] [--screen WxH] COMMAND...: runs the command on a private X server (Xvfb, 1280x800
# unless --screen says otherwise) under the openbox window manager, with DISPLAY set and Qt on its X11
# platform; --bare leaves the window manager out. Both are stopped afterwards, whatever the outcome. A
# server or window manager that does not come up fails the run and says why.
on_desktop() {
  local bare="" screen=1280x800
  while :; do
    case "${1:-}" in
      --bare) bare=1; shift ;;
      --screen) screen="$2"; shift 2 ;;
      *) break ;;
    esac
  done
  (
    local work display xvfb wm
    work="$(mktemp -d)"
    trap 'kill "${wm:-}" "${xvfb:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
    # Xvfb picks a free display itself and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
      [ -s "$work/display" ] && break
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    display="$(cat "$work/display" 2>/dev/null || true)"
    if [ -z "$display" ]; then
      echo "The X server (Xvfb) did not start:" >&2
      cat "$work/xvfb.log" >&2
      exit 1
    fi
    export DISPLAY=":$display"
    for _ in $(seq 100); do
      xprop -root >/dev/null 2>&1 && break
      sleep 0.1
    done
    if ! xprop -root >/dev/null 2>&1; then
      echo "The X server (Xvfb) on $DISPLAY does not answer:" >&2
      cat "$work/xvfb.log" >&2
      exit 1
    fi
    if [ -n "$bare" ]; then
      echo "-- on $DISPLAY without a window manager: $*"
      QT_QPA_PLATFORM=xcb "$@"
      exit
    fi
    # openbox takes over the screen once it is up; a start that loses a race is tried again.
    for attempt in 1 2 3; do
      openbox --sm-disable >"$work/openbox.log" 2>&1 &
      wm=$!
      for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
      done
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      kill "$wm" 2>/dev/null || true
      wait "$wm" 2>/dev/null || true
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      echo "The window manager (openbox) did not start on $DISPLAY:" >&2
      cat "$work/openbox.log" >&2
      exit 1
    fi
    echo "-- on $DISPLAY under openbox: $*"
    QT_QPA_PLATFORM=xcb TARVELO_WINDOW_MANAGER=openbox "$@"
  )
}
