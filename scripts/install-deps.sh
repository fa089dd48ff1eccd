#!/bin/sh
# Installs the Debian 12 packages Wildkin builds and tests with; skips the
# apt step entirely when everything is already present.
set -eu

PACKAGES="cmake ninja-build g++ pkg-config ccache git
libglm-dev libsqlite3-dev nlohmann-json3-dev libpugixml-dev
libcurl4-openssl-dev libspng-dev libsdl2-dev libimgui-dev libcli11-dev
libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
zlib1g-dev dpkg-dev clang-format clang-tidy
libgl-dev libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core
clang-14 libclang-rt-14-dev python3"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

echo "install-deps: installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
