#!/bin/sh
# Runs a Windows program under Wine for ctest and for reading the test lists:
#   cmake/wine-lauf.sh WINE PROGRAMM [ARGUMENTE...]
# The program's output goes through a file. Wine's helper processes (the
# services, the desktop, rpcss for COM), which the first program to need them
# starts and which live as long as the Wine server does, inherit the
# program's output; on a pipe, ctest would wait for them until its timeout.
#
# Once in a few thousand starts, with two running side by side, Wine ends a
# program with status 1 before it has run: no output at all, where every test
# program prints at least the name of its filter. Such a start is made once
# more; the second result counts, a line in the output says so, and with
# ZW_WINE_PROTOKOLL set it is also written to that file, so the run can
# report it. A program that fails by itself prints, or fails again.
wine=$1
shift
aus=$(mktemp) || exit 1
"$wine" "$@" >"$aus" 2>&1 </dev/null
status=$?
if [ $status -ne 0 ] && [ ! -s "$aus" ]; then
    meldung="Wine startete $(basename "$1") nicht (Status $status, keine Ausgabe); zweiter Versuch."
    [ -n "${ZW_WINE_PROTOKOLL:-}" ] && echo "$meldung $*" >>"$ZW_WINE_PROTOKOLL"
    sleep 1
    "$wine" "$@" >"$aus" 2>&1 </dev/null
    status=$?
    echo "$meldung"
fi
cat "$aus"
rm -f "$aus"
exit $status
