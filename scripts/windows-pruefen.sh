#!/usr/bin/env bash
# The Windows check, all of it under Wine:
#  1. the core, the command-line tool and their tests, cross-built with
#     Debian's MinGW-w64 compiler (CMake preset "windows", folder build-win):
#     every test in Wine's default ANSI code page (Windows-1252), and the
#     Windows-only tests once more under the single-byte code pages 1250,
#     1251 and 1253 and the double-byte ones 932 and 949, which Wine takes
#     from the name in LC_ALL. Each run asserts that Wine really is in the
#     code page it is meant to test (ZW_CODEPAGE), so a run that stayed in
#     1252 fails instead of testing 1252 again;
#  2. the whole program with its window tests against Qt for Windows
#     (scripts/windows-programm.sh --tests, folder build-win-programm), run
#     with Qt's offscreen platform; the tests of the window calls once more
#     on a display of their own with Qt's Windows platform, where nothing
#     may skip;
#  3. the installer (scripts/windows-paket.sh) and the installed program
#     (tests/windows/installiert.py).
# Qt for Windows is built once from Debian's source package when the cache
# lacks it (25 to 40 minutes). ZW_WIN_FENSTER=0 leaves out part 2,
# ZW_WINDOWS_PROGRAMM=0 part 3.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/abhaengigkeiten.sh windows
debian=$(. /etc/os-release && echo "$VERSION_CODENAME")

# libzip, zlib and pugixml cross-built from Debian's source packages, once.
# Where the mirror does not serve their sources, Debian 13 says so in one
# line and goes on without the Windows check; Debian 12 must have them.
status=0
bibliotheken=$(scripts/windows-bibliotheken.sh) || status=$?
if [ $status -eq 3 ] && [ "$debian" != bookworm ]; then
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

fehler=0

# The whole program with its window tests. Where the mirror does not serve
# qt6-base's source, Debian 13 says so in one line; Debian 12 must have it.
fenster=0
if [ "${ZW_WIN_FENSTER:-1}" != 0 ]; then
    beginn=$SECONDS
    status=0
    scripts/windows-programm.sh --tests >build-win/fenster-bauen.log 2>&1 || status=$?
    if [ $status -eq 3 ] && [ "$debian" != bookworm ]; then
        echo "Fenstertests unter Wine übersprungen: der Debian-Spiegel liefert das Quellpaket qt6-base nicht."
    elif [ $status -ne 0 ]; then
        tail -n 60 build-win/fenster-bauen.log
        echo "Der Windows-Bau des Programms mit den Fenstertests scheitert (build-win/fenster-bauen.log)."
        fehler=1
    else
        fenster=1
        echo "Windows-Programm mit Fenstertests gebaut: $((SECONDS - beginn)) s."
    fi
fi

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX="$PWD/build-win/wine"
export WINEDEBUG=-all
# Starts that Wine had to make twice (cmake/wine-lauf.sh), reported below.
export ZW_WINE_PROTOKOLL="$PWD/build-win/wine-zweiter-versuch.log"
rm -f "$ZW_WINE_PROTOKOLL"
# No installer dialogs for Wine's .NET and HTML engines, which nothing here uses.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY ZW_NICHTS_AUSLASSEN
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Wine-Umgebung wird angelegt: $WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1 || true
fi

# One wineserver for each part of the run: otherwise each test program may
# meet a server that is just shutting down after the last one ended, and
# dies with "wine client error: recvmsg: Connection reset by peer".
# A new session of the server, on the display $1 (none when empty): Wine's
# desktop, started with the session's first program, keeps the display that
# program had for the whole session, so a run with another display needs a
# session of its own. A first program starts the session's services, which
# takes a few seconds, before any test program (and ctest's listing of the
# tests, which has a short time limit) runs.
wineserver="$(dirname "$(readlink -f "$wine")")/wineserver"
wine_sitzung() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
    "$wineserver" -p
    if [ -n "${1:-}" ]; then
        DISPLAY=$1 "$wine" cmd /c exit >/dev/null 2>&1 || true
    else
        "$wine" cmd /c exit >/dev/null 2>&1 || true
    fi
}

# The window calls need a display, without which Wine makes no windows: on a
# private Xvfb, where nothing may skip. The main window's messages from
# other programs need Qt's Windows platform, not the offscreen one.
anzeige_datei=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$anzeige_datei" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; "$wineserver" -k 2>/dev/null || true; rm -f "$anzeige_datei"' EXIT
for _ in $(seq 100); do
    [ -s "$anzeige_datei" ] && break
    sleep 0.1
done
anzeige=":$(head -n 1 "$anzeige_datei")"
wine_sitzung "$anzeige"
mit_anzeige() {
    local name=$1 log
    shift
    log="build-win/$name-anzeige.log"
    if ! DISPLAY=$anzeige ZW_NICHTS_AUSLASSEN=1 "$wine" "$@" --gtest_brief=1 >"$log" 2>&1; then
        cat "$log"
        echo "$name scheitert mit Bildschirm."
        fehler=1
    else
        echo "$name mit Bildschirm: $(grep -E 'PASSED' "$log")"
    fi
}
mit_anzeige test_windows_aufrufe build-win/bin/test_windows_aufrufe.exe
if [ $fenster -eq 1 ]; then
    mit_anzeige test_fenster build-win-programm/bin/test_fenster.exe -platform windows \
        --gtest_filter='FensterNachrichtenTest.*'
fi
kill $xvfb 2>/dev/null || true
wine_sitzung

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

if [ $fenster -eq 1 ]; then
    beginn=$SECONDS
    (cd build-win-programm && LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
        ctest --output-on-failure --timeout 300 -j "${ZW_JOBS:-2}") || fehler=1
    echo "Fenstertests unter Wine: $((SECONDS - beginn)) s."
fi
"$wineserver" -k 2>/dev/null || true
if [ -s "$ZW_WINE_PROTOKOLL" ]; then
    echo "Wine startete $(wc -l <"$ZW_WINE_PROTOKOLL") Testprogramm(e) erst im zweiten Versuch:"
    cat "$ZW_WINE_PROTOKOLL"
fi

# The installer and the installed program under Wine on a display of its
# own (a Wine folder of its own too).
if [ "${ZW_WINDOWS_PROGRAMM:-1}" = 0 ]; then
    echo "Windows-Programm und Installationsprogramm übersprungen (ZW_WINDOWS_PROGRAMM=0)."
    exit $fehler
fi
# The display of its own: Xvfb, openbox, xdotool, as the end-to-end tests.
scripts/abhaengigkeiten.sh tests windows
beginn=$SECONDS
status=0
setup=$(scripts/windows-paket.sh) || status=$?
if [ $status -eq 3 ] && [ "$debian" != bookworm ]; then
    echo "Windows-Installationsprogramm übersprungen: der Debian-Spiegel liefert ein Quellpaket für Qt oder die Bibliotheken unter Windows nicht."
elif [ $status -ne 0 ]; then
    echo "Das Windows-Installationsprogramm ließ sich nicht bauen."
    fehler=1
else
    /usr/bin/python3 tests/windows/installiert.py "$(tail -n 1 <<<"$setup")" || fehler=1
    echo "Installationsprogramm und installiertes Programm: $((SECONDS - beginn)) s."
fi
exit $fehler
