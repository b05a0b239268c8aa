#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages the build needs, when missing.
PACKAGES=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-qpa-plugins libgl-dev libzip-dev libpugixml-dev qt6-translations-l10n)
# Only the tests need these: LibreOffice Calc opens the written workbooks, pdftoppm renders their charts.
TEST_PACKAGES=(libreoffice-calc-nogui poppler-utils)

# Arguments: packages wanted beside PACKAGES.
zantu_install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q && $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
