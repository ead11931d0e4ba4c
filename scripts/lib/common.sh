# Shared by scripts/run and scripts/test: package installation and builds.
set -euo pipefail

QV7_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
QV7_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev librtaudio-dev librtmidi-dev libjack-jackd2-dev libasound2-dev
  libcurl4-openssl-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra
  xdg-utils shared-mime-info desktop-file-utils
  jackd2 pipewire pipewire-pulse pipewire-jack wireplumber dbus pulseaudio-utils
)
# Only scripts/fuzz needs these: clang with libFuzzer.
QV7_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Installs whatever of QV7_PACKAGES (or of the packages given) is missing; apt-get update runs once, only
# then.
qv7_install_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${QV7_PACKAGES[@]}")
  local missing=()
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# qv7_build <build-dir> <cmake args...>: configures once, then builds with Ninja.
qv7_build() {
  local dir="$1"; shift
  cmake -S "$QV7_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}
