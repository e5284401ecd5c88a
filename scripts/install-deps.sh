#!/bin/sh
# Installs the Debian packages that building the program needs and that
# are missing; with "build", also those that building the tests needs; with
# "test", also those that running them needs. As root it runs apt-get,
# waiting for another apt-get or dpkg to let go of the package lock;
# otherwise it names the packages to install and fails.
set -eu

BUILD_PACKAGES="cmake g++ make libncurses-dev"
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev libfparser-dev libgsl-dev libboost-dev libflint-arb-dev libmpfr-dev tmux cups cups-client clang libclang-rt-14-dev python3 man-db groff-base time"

packages=$BUILD_PACKAGES
TEST_BUILD_PACKAGES="libgtest-dev libgmock-dev"
case "${1:-}" in
  build) packages="$packages $TEST_BUILD_PACKAGES" ;;
  test) packages="$packages $TEST_BUILD_PACKAGES $TEST_PACKAGES" ;;
esac

missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  # A package whose triggers have yet to run is installed and usable.
  case "$status" in
    *"install ok installed"* | *"install ok triggers-pending"* | *"install ok triggers-awaited"*) ;;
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
# Another apt-get (an unattended upgrade, a second make) may hold the lock.
LOCK_WAIT="-o DPkg::Lock::Timeout=${APT_LOCK_TIMEOUT:-600}"
# shellcheck disable=SC2086
apt-get $LOCK_WAIT update -qq
# shellcheck disable=SC2086
apt-get $LOCK_WAIT install -y -qq --no-install-recommends $missing
