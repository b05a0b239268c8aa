#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages the build needs, when missing.
PACKAGES=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-qpa-plugins libgl-dev libzip-dev libpugixml-dev qt6-translations-l10n)

zantu_install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q && $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# The tests of the number texts read the Danish locale's marks from the C library.
PACKAGES+=(locales)
zantu_danish_locale() {
  locale -a 2>/dev/null | grep -qix 'da_DK.utf8' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo localedef -i da_DK -c -f UTF-8 -A /usr/share/locale/locale.alias da_DK.UTF-8 \
    || echo "No da_DK.UTF-8 locale: the test of the Danish number marks is skipped"
}
