#!/usr/bin/env python3
"""Screenshots of the installed Windows program under Wine.

    python3 tests/windows/bildschirmfotos.py SETUP.exe ORDNER [GROESSE...]

Installs the program silently into a new Wine prefix on a private X display
and, for each font size in points (default 12 and 28, set as "FontSize" in
the registry before the start), opens the sample Beispiel.txt from the
command line and takes the main window and the print dialog:
ORDNER/wine-hauptfenster-<GROESSE>pt.png and ORDNER/wine-drucken-<GROESSE>pt.png.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine import (DRUCKDIALOG, EINSTELLUNGEN, PROGRAMMTITEL, WM_BEENDEN, Fehlschlag,  # noqa: E402
                  Wine, als_regex, warten)

ORDNER = r"C:\Program Files\Zeichenwandler"
# The program draws a little after the window appears; a screenshot waits
# this long after the last thing it waited for.
RUHE = 1.5


def fotos(w, hilfe, groesse, ziel):
    w.reg_setzen(EINSTELLUNGEN, "FontSize", "REG_DWORD", groesse)
    p = w.starten([ORDNER + r"\zeichenwandler.exe", ORDNER + r"\Beispiel.txt"])
    titel = f"Beispiel.txt - {PROGRAMMTITEL}"
    fenster = warten(lambda: w.fenster("^" + als_regex(titel) + "$"), 90,
                     f"das Fenster „{titel}“")[0]
    w.xdotool("windowactivate", "--sync", fenster)
    time.sleep(RUHE)
    w.bildschirmfoto(os.path.join(ziel, f"wine-hauptfenster-{groesse}pt.png"))

    w.xdotool("key", "--clearmodifiers", "ctrl+p")
    warten(lambda: w.fenster(DRUCKDIALOG), 30, "der Dialog „Drucken“")
    time.sleep(RUHE)
    w.bildschirmfoto(os.path.join(ziel, f"wine-drucken-{groesse}pt.png"))
    w.xdotool("key", "--clearmodifiers", "Escape")
    warten(lambda: not w.fenster(DRUCKDIALOG), 30, "der Dialog „Drucken“ ist zu")

    w.ausfuehren([hilfe, "senden", PROGRAMMTITEL, str(WM_BEENDEN)])
    try:
        warten(lambda: p.poll() is not None, 30, "das Programm hat sich beendet")
    finally:
        if p.poll() is None:
            p.kill()
            p.wait()


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    setup, ziel = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    groessen = [int(g) for g in sys.argv[3:]] or [12, 28]
    os.makedirs(ziel, exist_ok=True)
    w = Wine(1600, 1200)
    try:
        hilfe = w.hilfsprogramm(
            os.path.join(os.path.dirname(os.path.abspath(__file__)), "FensterNachricht.cpp"),
            "fensternachricht.exe")
        # Wine has no Arial, the program's default font, and would draw a
        # serif face in its place; DejaVu Sans stands in for it, as on Linux.
        w.reg_setzen(r"HKCU\Software\Wine\Fonts\Replacements", "Arial", "REG_SZ",
                     "DejaVu Sans")
        w.ausfuehren([Wine.windows_pfad(setup), "/S"], frist=300)
        warten(lambda: os.path.isfile(w.unix_pfad(ORDNER + r"\zeichenwandler.exe")), 60,
               "das Programm ist installiert")
        for groesse in groessen:
            fotos(w, hilfe, groesse, ziel)
            print(f"Bildschirmfotos bei {groesse} Punkt: {ziel}/wine-*-{groesse}pt.png")
    except Fehlschlag as f:
        print(f"FEHLER: {f}", file=sys.stderr)
        return 1
    finally:
        w.beenden()
    return 0


if __name__ == "__main__":
    sys.exit(main())
