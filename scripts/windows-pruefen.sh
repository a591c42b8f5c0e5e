#!/usr/bin/env bash
# Builds the core, the command-line tool and their tests for 64-bit Windows
# with Debian's MinGW-w64 cross compiler (CMake preset "windows", folder
# build-win) and runs them under Wine: every test in Wine's default ANSI
# code page (Windows-1252), and the Windows-only tests once more under the
# single-byte code pages 1250, 1251 and 1253 and the double-byte ones 932
# and 949, which Wine takes from the name in LC_ALL. Then the whole program
# with its window tests against Qt for Windows (scripts/windows-programm.sh
# --tests, folder build-win-programm), offscreen under the same Wine. Each run asserts that
# Wine really is in the code page it is meant to test (ZW_CODEPAGE), so a run
# that stayed in 1252 fails instead of testing 1252 again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/abhaengigkeiten.sh windows

# libzip, zlib and pugixml cross-built from Debian's source packages, once.
# Where the mirror does not serve their sources, Debian 13 says so in one
# line and goes on without the Windows check; Debian 12 must have them.
status=0
bibliotheken=$(scripts/windows-bibliotheken.sh) || status=$?
if [ $status -eq 3 ] && [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" != bookworm ]; then
    echo "Windows-Prüfung übersprungen: der Debian-Spiegel liefert die Quellpakete der Windows-Bibliotheken nicht."
    exit 0
fi
[ $status -eq 0 ] || exit $status
bibliotheken=$(tail -n 1 <<<"$bibliotheken")
# New library versions lie in a new folder; what an earlier configure found
# in the old one must go.
if [ -f build-win/CMakeCache.txt ] &&
    grep -F "$(dirname "$bibliotheken")/bibliotheken-" build-win/CMakeCache.txt |
    grep -qvF "$bibliotheken"; then
    rm -f build-win/CMakeCache.txt
fi
cmake --preset windows -DZW_WERROR="${ZW_WERROR:-OFF}" -DZW_WIN_BIBLIOTHEKEN="$bibliotheken" >/dev/null
cmake --build --preset windows --parallel "${ZW_JOBS:-2}"

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX="$PWD/build-win/wine"
export WINEDEBUG=-all
# No installer dialogs for Wine's .NET and HTML engines, which nothing here uses.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY ZW_NICHTS_AUSLASSEN
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Wine-Umgebung wird angelegt: $WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1 || true
fi

# The window calls need a display, without which Wine makes no windows: once
# more on a private Xvfb, where nothing may skip. Before the one server of the
# run below: Wine's desktop process, which the server keeps, takes the display
# its first program had, or none.
wineserver="$(dirname "$(readlink -f "$wine")")/wineserver"
"$wineserver" -w
anzeige_datei=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$anzeige_datei" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$anzeige_datei"' EXIT
for _ in $(seq 100); do
    [ -s "$anzeige_datei" ] && break
    sleep 0.1
done
if ! DISPLAY=":$(head -n 1 "$anzeige_datei")" ZW_NICHTS_AUSLASSEN=1 \
    "$wine" build-win/bin/test_windows_aufrufe.exe --gtest_brief=1 \
    >build-win/test_windows_aufrufe-anzeige.log 2>&1; then
    cat build-win/test_windows_aufrufe-anzeige.log
    echo "test_windows_aufrufe.exe scheitert mit Bildschirm."
    fehler_anzeige=1
else
    echo "test_windows_aufrufe.exe mit Bildschirm: $(grep -E 'PASSED' build-win/test_windows_aufrufe-anzeige.log)"
fi
kill $xvfb 2>/dev/null || true

# One wineserver for the whole run: otherwise each test program may meet a
# server that is just shutting down after the last one ended, and dies with
# "wine client error: recvmsg: Connection reset by peer".
# A server still running (from wineboot, say) is let end first: a second one
# for the same prefix refuses to start.
"$wineserver" -w
"$wineserver" -p
trap 'kill $xvfb 2>/dev/null || true; rm -f "$anzeige_datei"; "$wineserver" -k 2>/dev/null || true' EXIT

fehler=${fehler_anzeige:-0}
for lauf in pl_PL:1250 ru_RU:1251 el_GR:1253 ja_JP:932 ko_KR:949; do
    sprache=${lauf%%:*}
    if ! LC_ALL=$sprache.UTF-8 ZW_CODEPAGE=${lauf##*:} "$wine" build-win/bin/test_windows.exe --gtest_brief=1 \
        >"build-win/test_windows-$sprache.log" 2>&1; then
        cat "build-win/test_windows-$sprache.log"
        echo "test_windows.exe scheitert unter $sprache."
        fehler=1
    else
        echo "test_windows.exe unter $sprache: $(grep -E 'PASSED' "build-win/test_windows-$sprache.log")"
    fi
done

# Wine names files on the Unix side in the character set of the locale; a
# locale that is not generated (de_DE.UTF-8 on a minimal Debian) leaves it
# ASCII, and a file such as Grüße.txt cannot be made. C.UTF-8 is always
# there, and Wine takes it as Windows-1252 too. (The runs above only need
# the code page, which Wine takes from the name alone.)
(cd build-win && LC_ALL=C.UTF-8 ZW_CODEPAGE=1252 ctest --output-on-failure --timeout 300 -j "${ZW_JOBS:-2}") || fehler=1

# The window tests: the whole program and its window tests built against Qt
# cross-built from Debian's source package (scripts/windows-qt.sh builds it
# once, 25 to 40 minutes, into the cache), run with Qt's offscreen platform
# under the same Wine server. Where the mirror does not serve qt6-base's
# source, Debian 13 says so in one line; Debian 12 must have it.
if [ "${ZW_WIN_FENSTER:-1}" != 0 ]; then
    beginn=$SECONDS
    status=0
    scripts/windows-programm.sh --tests >build-win/fenster-bauen.log 2>&1 || status=$?
    if [ $status -eq 3 ] && [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" != bookworm ]; then
        echo "Fenstertests unter Wine übersprungen: der Debian-Spiegel liefert das Quellpaket qt6-base nicht."
    elif [ $status -ne 0 ]; then
        tail -n 60 build-win/fenster-bauen.log
        echo "Der Windows-Bau des Programms mit den Fenstertests scheitert (build-win/fenster-bauen.log)."
        fehler=1
    else
        gebaut=$SECONDS
        (cd build-win-programm && LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
            ctest --output-on-failure --timeout 300 -j "${ZW_JOBS:-2}") || fehler=1
        echo "Fenstertests unter Wine: $((gebaut - beginn)) s Bau, $((SECONDS - gebaut)) s Lauf."
    fi
fi
exit $fehler
