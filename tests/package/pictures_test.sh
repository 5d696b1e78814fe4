#!/usr/bin/env bash
# The README's picture script on its demo tree: every picture is made, the text screens show
# the captured characters in the console font (cells of the tree screen's title, heading and
# status line), the charts are the programs' own frames.
# Usage: pictures_test.sh BUILD-DIR
source "$(dirname "$0")/checks.bash"

BIN=$BIN "$here/scripts/pictures.sh" "$WORK" > /dev/null || { echo "FAIL: pictures.sh"; exit 1; }
for name in tree drill-extensions drill-files pie bars tracker trend months; do
  [ "$(head -c 8 "$WORK/$name.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$name.png is not a PNG"
done
python3 "$here/tests/package/picture_cells.py" "$WORK/tree.png" \
  "3,1,Drive C,1,3" "5,4,Directory,11,1" "1,25,Esc=Exit,15,7" || fail "tree.png does not show its cells"
python3 "$here/tests/package/picture_cells.py" "$WORK/tracker.png" "3,1,M,4,7" "4,1,isc,0,7" || fail "tracker.png does not show its menu bar"

finish "pictures"
