#!/usr/bin/env bash
# Installs the Debian packages the client, its tests and its tools need.
# Safe to run again: apt skips what is already there.
set -euo pipefail

PKGS=(cmake make g++ pkg-config ccache
      qtbase5-dev qttools5-dev qttools5-dev-tools libqt5sql5-sqlite libqt5svg5-dev qttranslations5-l10n
      libqwt-qt5-dev libquazip1-qt5-dev libsdl2-dev libxlsxwriter-dev libsodium-dev libssl-dev libsqlite3-dev zlib1g-dev
      xvfb xauth openbox x11-utils fonts-dejavu-core fonts-wqy-microhei)

missing=()
for p in "${PKGS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
