#!/usr/bin/env bash
# Builds the whole program and the tool for Windows against Qt cross-built
# from Debian's source package (scripts/windows-qt.sh, built once into a
# cache folder) and puts Qt's libraries, its plugins, its German texts and
# the MinGW runtime beside them, so the program starts under Wine and the
# folder is what the installer installs (scripts/windows-paket.sh):
#
#   scripts/windows-programm.sh           # -> build-win-programm/bin/zeichenwandler.exe
#   scripts/windows-programm.sh --tests   # also the window tests (test_fenster.exe)
#
# Started under Wine with DISPLAY set: wine64 build-win-programm/bin/zeichenwandler.exe
# The window tests run with ctest in the build folder (scripts/windows-pruefen.sh
# does it under Wine with Qt's offscreen platform).
#
# The folder is configured with the tests either way (the core's and the
# tool's tests are left out: they run in build-win), so both calls share one
# configuration; without --tests only the program and the tool are built.
set -euo pipefail
cd "$(dirname "$0")/.."

mit_tests=0
case "${1:-}" in
--tests) mit_tests=1 ;;
"") ;;
*)
    echo "Aufruf: $0 [--tests]" >&2
    exit 2
    ;;
esac

qt=$(scripts/windows-qt.sh | tail -n 1)
bibliotheken=$(scripts/windows-bibliotheken.sh | tail -n 1)
bau="${ZW_WIN_PROGRAMM_BUILD:-build-win-programm}"

mkdir -p "$bau"
# Test discovery runs the test programs when ctest starts (PRE_TEST), through
# Wine and with the libraries below beside them, not right after the build.
# Optimised as Debian builds (-O2): at -O3 GCC 12 warns falsely inside
# std::string (-Wrestrict), which ZW_WERROR would make an error.
cmake -S . -B "$bau" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DZW_TESTS=ON -DZW_KERNTESTS=OFF -DZW_BENCH=OFF \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
    -DZW_WERROR="${ZW_WERROR:-OFF}" \
    -DZW_WIN_BIBLIOTHEKEN="$bibliotheken" >"$bau/konfigurieren.log" 2>&1 || {
    tail -n 40 "$bau/konfigurieren.log"
    exit 1
}
if [ $mit_tests -eq 1 ]; then
    cmake --build "$bau" --parallel "${ZW_JOBS:-2}"
else
    cmake --build "$bau" --parallel "${ZW_JOBS:-2}" --target zeichenwandler zeichenwandler-cli
fi

# Qt is built as DLLs; they, the platform plugins and the runtime of the
# posix flavour of MinGW's GCC go beside the programs. Qt takes the folder of
# a program with Qt6Core.dll beside it as its prefix, so its German
# translation goes into translations/ there; without it Qt's own dialogs (the
# file and font dialogs) would speak English.
ziel="$bau/bin"
module=(Core Gui Widgets PrintSupport Network)
plugins=(qwindows)
if [ $mit_tests -eq 1 ]; then
    module+=(Test)
    plugins+=(qoffscreen)
fi
for modul in "${module[@]}"; do
    cp -u "$qt/bin/Qt6$modul.dll" "$ziel/"
done
mkdir -p "$ziel/platforms"
for plugin in "${plugins[@]}"; do
    cp -u "$qt/plugins/platforms/$plugin.dll" "$ziel/platforms/"
done
# The native look of Windows 10 and 11, where Qt built it.
if [ -d "$qt/plugins/styles" ]; then
    mkdir -p "$ziel/styles"
    cp -u "$qt/plugins/styles/"*.dll "$ziel/styles/"
fi
# Qt looks for its plugins and translations below a prefix it takes from
# qt.conf beside the program, and without one from where Qt6Core.dll lies
# (the folder above it), which for a program folder is nowhere. qt.conf
# points both into the program folder; Qt's German texts (buttons of its
# dialogs, the text fields' context menus) come from Debian's
# qt6-translations-l10n, the same version as Qt.
cp -u data/windows/qt.conf "$ziel/"
mkdir -p "$ziel/translations"
cp -u /usr/share/qt6/translations/qtbase_de.qm "$ziel/translations/"
gcc_ordner=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    cp -u "$gcc_ordner/$dll" "$ziel/"
done
cp -u /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$ziel/"
echo "$ziel/zeichenwandler.exe"
