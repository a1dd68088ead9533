# Shared set-up of scripts/run and scripts/test: Debian packages, configure, build.
# Sourced, not run. Callers pass the packages they need to tev_install_missing.

TEV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TEV_BUILD=${TEV_BUILD:-$TEV_ROOT/build}
# Parallel jobs of builds and tests: -j N of the calling script, else the machine's cores.
TEV_JOBS=${TEV_JOBS:-$(nproc)}

# Takes a leading "-j N" or "-jN" off the caller's arguments into TEV_JOBS; the caller then
# shifts its arguments by TEV_JOB_ARGUMENTS.
tev_take_jobs() {
  TEV_JOB_ARGUMENTS=0
  case "${1:-}" in
    -j) [ -n "${2:-}" ] || { echo "-j needs a number of jobs" >&2; exit 2; }
        TEV_JOBS=$2; TEV_JOB_ARGUMENTS=2 ;;
    -j*) TEV_JOBS=${1#-j}; TEV_JOB_ARGUMENTS=1 ;;
  esac
  case "$TEV_JOBS" in
    ''|*[!0-9]*|0) echo "-j needs a number of jobs, not '$TEV_JOBS'" >&2; exit 2 ;;
  esac
}

tev_build_packages="g++ cmake ninja-build pkgconf libsdl2-dev libpng-dev libgif-dev libsamplerate0-dev libsndfile1-dev libasound2-dev libespeak-ng-dev \
libx11-dev nlohmann-json3-dev zlib1g-dev console-setup-linux libcairo2-dev libpango1.0-dev fonts-dejavu-core \
libavformat-dev libavcodec-dev libavutil-dev libswscale-dev"
tev_test_packages="clang-format libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev clang libclang-rt-14-dev xvfb xauth xdotool \
x11-xkb-utils imagemagick libsdl2-image-dev libxdamage-dev desktop-file-utils man-db python3 python3-pil"

# The Debian package: built with debhelper by dpkg-buildpackage, checked by lintian.
tev_package_packages="dpkg-dev debhelper lintian"

# The web build: Debian's emscripten and Node.js with npm (npm comes with some builds of
# Node.js, else from Debian's package); its tests drive Debian's Chromium.
tev_web_packages="emscripten nodejs python3 $(command -v npm >/dev/null || echo npm)"
tev_web_test_packages="chromium libxml2-utils imagemagick"

tev_install_missing() {
  local missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

tev_configure_and_build() {
  cmake -S "$TEV_ROOT" -B "$TEV_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$TEV_BUILD" --parallel "$TEV_JOBS"
}

# Debian's source of libsamplerate, the desktop's resampler, unpacked once into DIR for the web
# build, which compiles it; TEV_SAMPLERATE_SOURCE names the unpacked tree.
tev_samplerate_source() {
  local dir=$1 version=0.2.2
  TEV_SAMPLERATE_SOURCE=$dir/libsamplerate-$version
  [ -f "$TEV_SAMPLERATE_SOURCE/src/samplerate.c" ] && return 0
  mkdir -p "$dir/apt/lists/partial"
  echo "deb-src http://deb.debian.org/debian bookworm main" >"$dir/apt/sources.list"
  # An apt of its own for the source list, so that the system's sources stay as they are.
  local apt=(-q -o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o Dir::State::Lists="$dir/apt/lists" -o APT::Sandbox::User=root)
  apt-get "${apt[@]}" update >/dev/null
  (cd "$dir" && apt-get "${apt[@]}" source --download-only "libsamplerate=$version-3" >/dev/null)
  tar -xzf "$dir/libsamplerate_$version.orig.tar.gz" -C "$dir"
}
