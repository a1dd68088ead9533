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

tev_build_packages="g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libgif-dev libsamplerate0-dev libasound2-dev \
libx11-dev nlohmann-json3-dev zlib1g-dev console-setup-linux"
tev_test_packages="clang-format libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev clang libclang-rt-14-dev xvfb xauth xdotool \
x11-xkb-utils imagemagick libsdl2-image-dev desktop-file-utils man-db python3"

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
