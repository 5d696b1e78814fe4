#!/usr/bin/env bash
# Installs what is missing, builds, and starts SPWK on the current drive.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
exec "$here/build/spwk" "$@"
