#!/usr/bin/env bash
# Installs, from Debian's packages only, what building and testing needs and the machine lacks.
# Does nothing (quickly) when everything is there.
set -euo pipefail

packages=(
    g++ cmake ninja-build ccache pkg-config dpkg-dev xz-utils debian-archive-keyring
    libasound2-dev libjack-jackd2-dev libcurl4-openssl-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev
    libxrender-dev libgtk-3-dev libwebkit2gtk-4.1-dev
    libflac-dev libvorbis-dev libogg-dev zlib1g-dev libpng-dev libjpeg-dev libfftw3-dev libfftw3-single3
    libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
    xvfb xauth fonts-dejavu-core fonts-wqy-microhei fonts-noto-cjk locales
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
run_as_root=()
[ "$(id -u)" -eq 0 ] || run_as_root=(sudo)
"${run_as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${run_as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
