#!/usr/bin/env bash
# Installs the Debian 12 packages ZOLIX needs to build, run and test, skipping those already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools qt6-image-formats-plugins
  qt6-translations-l10n
  libarchive-dev libarchive-tools
  # the Wayland platform plugins that the medium runtime carries
  qt6-wayland
  fonts-liberation2 poppler-utils xvfb xauth
  # the medium start test: autorun.sh's check, a DejaVu-only PC, a Joliet disc through FUSE
  shellcheck fonts-dejavu-core fuseiso
  # the installed-tree test and scripts/package.sh (desktop entry check, Debian package, lintian)
  desktop-file-utils dpkg-dev lintian
  # manual pages made from the programs' --help; AppStream check; the file type by content,
  # as a desktop's file manager (GIO) and xdg-mime see it
  help2man appstream shared-mime-info libglib2.0-bin xdg-utils
  # the reference tool of the disc image benchmark
  xorriso
  # the Windows programs' tests under Wine drive windows and take screenshots of the X server
  xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
