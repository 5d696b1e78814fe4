# Shared by the benchmarks: the reproducible tree they time and its generator, which lives in
# the shared folder beside the checkout (SPW_BENCH_TOOLS names another folder).
# SPW_BENCH_TREE picks the size: big (the default: 500,000 files in 50,000 directories) or
# small (20,000 files in 2,000 directories, made in seconds, to try a script out) or huge
# (1,000,000 files in 100,000 directories, to see how the time grows) or 3m (3,000,000 files in
# 300,000 directories, where a sort that is not linear shows).
# Before sourcing set REPO (the checkout). Sets SHARED, TREE_NAME, make_tree, change_tree and
# undo_changes.
# A worktree finds it beside the main checkout.
if [ -z "${SPW_BENCH_TOOLS:-}" ] && [ ! -d "$REPO/../shared/bench" ]; then
  main_checkout=$(cd "$(git -C "$REPO" rev-parse --git-common-dir 2>/dev/null || echo "$REPO")/.." && pwd)
  SPW_BENCH_TOOLS=$main_checkout/../shared/bench
fi
SHARED=${SPW_BENCH_TOOLS:-$REPO/../shared/bench}
TREE_NAME=${SPW_BENCH_TREE:-big}
case $TREE_NAME in
  big) TREE_ARGS=(--dirs 50000 --files 500000 --seed 2) ;;
  small) TREE_ARGS=(--dirs 2000 --files 20000 --seed 1) ;;
  huge) TREE_ARGS=(--dirs 100000 --files 1000000 --seed 3) ;;
  3m) TREE_ARGS=(--dirs 300000 --files 3000000 --seed 4) ;;
  *) echo "SPW_BENCH_TREE is big, small, huge or 3m, not \"$TREE_NAME\"" >&2; exit 2 ;;
esac
for script in gentree.py mutate.py floor.c; do
  [ -f "$SHARED/$script" ] || { echo "no $SHARED/$script: set SPW_BENCH_TOOLS to the generator's folder" >&2; exit 1; }
done
command -v python3 >/dev/null || { echo "python3 is not installed" >&2; exit 1; }

# make_tree DIR: generates the tree into DIR/root once (DIR/manifest.txt marks it made).
make_tree() {
  [ -f "$1/manifest.txt" ] && return 0
  mkdir -p "$(dirname "$1")"
  python3 "$SHARED/gentree.py" --out "$1" "${TREE_ARGS[@]}"
}

# change_tree DIR: changes about 1% of DIR/root (the same files every time), journaled beside
# the tree so that undo_changes puts it back, also after an interrupted run.
change_tree() {
  python3 "$SHARED/mutate.py" apply "$1/root" --frac 0.01 --seed 5 --journal "$1/mutate-journal.jsonl" >/dev/null
}

# undo_changes DIR: puts back what change_tree changed in DIR/root, if anything.
undo_changes() {
  local journal=$1/mutate-journal.jsonl
  if [ -f "$journal" ]; then
    python3 "$SHARED/mutate.py" undo "$1/root" --journal "$journal" >/dev/null
    rm -f "$journal"
  fi
}

# bench_packages PROGRAM...: installs the Debian packages of the programs that are missing
# (the peers and tools of the benchmarks; the tests need none of them).
bench_packages() {
  local missing=() tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# build_floor DIR: compiles the shared floor walker (a bare parallel walk: openat,
# getdents64, fstatat) into DIR/floor.
build_floor() {
  gcc -O2 -pthread -o "$1/floor" "$SHARED/floor.c"
}
