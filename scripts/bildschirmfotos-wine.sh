#!/usr/bin/env bash
# Screenshots of the Windows program under Wine: the main window with the
# sample document and the print dialog, at 12 and at 28 points, as
# docs/screenshots/wine-hauptfenster-12pt.png, wine-drucken-12pt.png and
# their 28-point pairs. Builds the installer when it is missing
# (scripts/windows-paket.sh) and takes the pictures of the installed program
# on a display of its own (tests/windows/bildschirmfotos.py).
#   scripts/bildschirmfotos-wine.sh [SETUP.exe]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/abhaengigkeiten.sh tests windows
setup="${1:-}"
[ -n "$setup" ] || setup=$(scripts/windows-paket.sh | tail -n 1)
exec /usr/bin/python3 tests/windows/bildschirmfotos.py "$setup" docs/screenshots 12 28
