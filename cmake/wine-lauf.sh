#!/bin/sh
# Runs a Windows program under Wine for ctest and for reading the test lists:
#   cmake/wine-lauf.sh WINE PROGRAMM [ARGUMENTE...]
# The program's output goes through a file. Wine's helper processes (the
# services, the desktop, rpcss for COM), which the first program to need them
# starts and which live as long as the Wine server does, inherit the
# program's output; on a pipe, ctest would wait for them until its timeout.
wine=$1
shift
aus=$(mktemp) || exit 1
"$wine" "$@" >"$aus" 2>&1 </dev/null
status=$?
cat "$aus"
rm -f "$aus"
exit $status
