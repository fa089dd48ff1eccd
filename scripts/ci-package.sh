#!/bin/sh
# CI: packages the build tree scripts/test.sh built, unpacks the .deb into a
# fresh folder (no install, no root) and runs the game from there, so the
# package is shown to carry everything it needs and to find its content.
# Usage: scripts/ci-package.sh [BUILD_DIR]   (default: build/dev)
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build/dev}"
DEB="$(./scripts/package.sh "$BUILD_DIR")"
echo "ci-package: built $DEB"
dpkg-deb --field "$DEB" Package Version Depends

ROOT="$(mktemp -d)"
trap 'rm -rf "$ROOT"' EXIT
dpkg -x "$DEB" "$ROOT"
WILDKIN="$ROOT/usr/bin/wildkin"
for f in "$WILDKIN" "$ROOT/usr/share/wildkin/content/build.json" \
         "$ROOT/usr/share/applications/wildkin.desktop" \
         "$ROOT/usr/share/icons/hicolor/scalable/apps/wildkin.svg"; do
  [ -e "$f" ] || { echo "ci-package: the package lacks $f" >&2; exit 1; }
done
if grep -qF "$(pwd)" "$WILDKIN"; then
  echo "ci-package: the packaged executable holds the build path $(pwd)" >&2
  exit 1
fi

# Only what the package carries: no content folder from the environment.
unset WILDKIN_CONTENT_DIR
"$WILDKIN" --version
WILDKIN_DATA_DIR="$ROOT/data" "$WILDKIN" headless --seconds 2 >"$ROOT/run.txt"
cat "$ROOT/run.txt"
grep -q "^headless: ran 120 frames" "$ROOT/run.txt"
echo "ci-package: ok"
