#!/usr/bin/env bash
# Builds the Windows installer with NSIS: the program for Windows first
# (scripts/windows-programm.sh, which builds Qt and the libraries for Windows
# once when they are missing), then
#
#   build-win-programm/Zeichenwandler-<version>-Setup.exe
#
# from data/windows/zeichenwandler.nsi. It installs the program folder
# (the two programs, Qt's libraries, plugins and German texts, the MinGW
# runtime, the table, the help, the change history and the sample), a
# start-menu entry and an uninstaller listed under Apps & Features.
# Prints the installer's path as its last line; exit code 3 when Debian's
# mirror does not serve a source package the build needs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/abhaengigkeiten.sh programm windows

bau="${ZW_WIN_PROGRAMM_BUILD:-build-win-programm}"
# Its build output goes to the error output, so the standard output holds
# only the installer's path; an exit code 3 (a source package missing) is
# passed on.
ZW_WIN_PROGRAMM_BUILD="$bau" scripts/windows-programm.sh >&2
ordner="$bau/bin"

# The program folder as the installer lays it out: the executables and the
# files beside them as cmake --install puts them (data/ names those), and
# the runtime that windows-programm.sh put beside them in the build.
installation="$bau/installation"
stufe="$installation/programm"
rm -rf "$stufe"
cmake --install "$bau" --prefix "$stufe" >/dev/null
for datei in "$ordner"/*.dll "$ordner/qt.conf"; do
    cp "$datei" "$stufe/"
done
for unterordner in platforms styles translations; do
    [ ! -d "$ordner/$unterordner" ] || cp -r "$ordner/$unterordner" "$stufe/"
done
for noetig in zeichenwandler.exe zeichenwandler-cli.exe Eng-Ger.tab ZWD.hlp History.txt \
    qt.conf platforms/qwindows.dll translations/qtbase_de.qm Qt6Core.dll libstdc++-6.dll; do
    [ -f "$stufe/$noetig" ] || {
        echo "Im Programmordner fehlt $noetig ($stufe)." >&2
        exit 1
    }
done

# One File line per file, and the uninstaller's Delete line for it; the
# folders are removed afterwards, the deepest first, and only when empty.
# NSIS reads "$" in a path on Windows as the start of a variable, so it is
# doubled there; the source paths here are read as they stand.
nsis_text() { sed 's/\$/$$/g' <<<"$1"; }
{
    while IFS= read -r ordner_rel; do
        ziel='$INSTDIR'
        [ "$ordner_rel" = . ] || ziel="\$INSTDIR\\$(nsis_text "${ordner_rel#./}" | tr / '\\')"
        echo "SetOutPath \"$ziel\""
        find "$stufe/$ordner_rel" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort |
            while IFS= read -r datei; do
                echo "File \"$(realpath "$datei")\""
            done
    done < <(cd "$stufe" && find . -type d | LC_ALL=C sort)
} >"$installation/installieren.nsh"
{
    (cd "$stufe" && find . -type f | LC_ALL=C sort) | while IFS= read -r datei; do
        echo "Delete \"\$INSTDIR\\$(nsis_text "${datei#./}" | tr / '\\')\""
    done
    (cd "$stufe" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while IFS= read -r o; do
        echo "RMDir \"\$INSTDIR\\$(nsis_text "${o#./}" | tr / '\\')\""
    done
} >"$installation/entfernen.nsh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bau/CMakeCache.txt")
setup="$PWD/$bau/Zeichenwandler-$version-Setup.exe"
makensis -V2 -INPUTCHARSET UTF8 \
    -DPROJEKT="$PWD/$installation/projekt.nsh" \
    -DINSTALLIEREN="$PWD/$installation/installieren.nsh" \
    -DENTFERNEN="$PWD/$installation/entfernen.nsh" \
    -DAUSGABE="$setup" data/windows/zeichenwandler.nsi >"$installation/makensis.log" 2>&1 || {
    cat "$installation/makensis.log" >&2
    echo "makensis ist gescheitert." >&2
    exit 1
}
echo "Installationsprogramm: $setup ($(du -h "$setup" | cut -f1))" >&2
echo "$setup"
