#!/bin/sh
# Makes the master template DAZEDUR.DAT (CP932 with CR LF, as the program reads and writes
# environment files) from its readable UTF-8 source DAZEDUR.DAT.txt. Run it after every edit
# of the source and commit both; a unit test fails when they differ.
set -eu
dir=$(dirname "$0")
iconv -f UTF-8 -t CP932 "$dir/DAZEDUR.DAT.txt" | LC_ALL=C sed 's/$/\r/' > "$dir/DAZEDUR.DAT.new"
mv "$dir/DAZEDUR.DAT.new" "$dir/DAZEDUR.DAT"
