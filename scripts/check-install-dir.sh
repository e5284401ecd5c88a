#!/bin/sh
# check-install-dir.sh PREFIX BUILD: fails, saying what is needed, when the
# installation under PREFIX (DESTDIR included) cannot be written by this
# user; the program is already built in BUILD by then.
set -eu
prefix=$1
build=$2
for place in "$prefix/bin" "$prefix/share/man/man1"; do
  dir=$place
  while [ ! -d "$dir" ]; do dir=$(dirname "$dir"); done
  if [ ! -w "$dir" ]; then
    echo "make install: $place cannot be written by $(id -un) ($dir is not writable)." >&2
    echo "The program is built in $build/; install it as root with: sudo make install" >&2
    echo "or into a place of your own, such as: make install PREFIX=\$HOME/.local" >&2
    exit 1
  fi
done
