#!/usr/bin/env bash
# Installs a build into a fresh prefix and starts the installed program on the sample log from
# an unrelated directory with a new profile: it finds its files in share/kelm, makes its
# environment file from the installed master template and keeps running.
# Usage: install_check.sh BUILD_DIR SAMPLE_LOG
set -euo pipefail
build="$1"
sample="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/kelm bin/kelmtool share/kelm/DAZEDUR.DAT share/applications/kelm.desktop \
  share/icons/hicolor/scalable/apps/kelm.svg; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

mkdir "$tmp/profile" "$tmp/elsewhere"
cp "$sample" "$tmp/elsewhere/sample.log"
cd "$tmp/elsewhere"
export KELM_CONFIG_DIR="$tmp/profile" XDG_RUNTIME_DIR="$tmp" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
"$prefix/bin/kelm" sample.log &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || { echo "kelm ended on the sample"; exit 1; }
kill "$pid"
wait "$pid" || true

cmp "$tmp/profile/DAZEDUR.CFG" "$prefix/share/kelm/DAZEDUR.DAT"
grep -qa "^CFGfile=$tmp/profile/DAZEDUR.CFG" "$tmp/profile/dazedur.ini" \
  || { echo "the profile does not name the new environment file"; exit 1; }
echo "installed in $prefix and started"
