#!/bin/sh
# Installs the Debian packages that building (and, with "test", testing)
# needs and that are missing. As root it runs apt-get; otherwise it names
# the packages to install and fails.
set -eu

BUILD_PACKAGES="cmake g++ make libncurses-dev"
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev libfparser-dev libgsl-dev libboost-dev libflint-arb-dev libmpfr-dev tmux cups cups-client clang libclang-rt-14-dev python3 man-db groff-base time"

packages=$BUILD_PACKAGES
if [ "${1:-}" = test ]; then packages="$packages $TEST_PACKAGES"; fi

missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $p" ;;
  esac
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages:$missing" >&2
  echo "Install them with: sudo apt-get install$missing" >&2
  exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing
