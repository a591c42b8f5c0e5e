#!/usr/bin/env python3
"""The Windows installer and the installed program, under Wine.

    python3 tests/windows/installiert.py build-win-programm/Zeichenwandler-1.22-Setup.exe

On a private X display with a new Wine prefix: installs silently into a
folder of its own, checks the installed files, the start-menu entry and the
entry under Apps & Features; runs the installed tool; starts the installed
program and checks its caption; starts it a second time (the second process
ends, the minimised window comes back to the front, no second window);
asks it to close with WM_BEENDEN from another program; reads its settings
from the registry; prints to a file named as the port; and uninstalls
silently. Every step says what it checks; a step that fails says what it
expected and what it saw, the run goes on with the steps that do not need
it, and the exit code is 1.
"""

import argparse
import os
import shutil
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine import (DRUCKDIALOG, EINSTELLUNGEN, PROGRAMMTITEL, WM_BEENDEN, Fehlschlag,  # noqa: E402
                  Wine, als_regex, warten)

HIER = os.path.dirname(os.path.abspath(__file__))
DATEN = os.path.join(HIER, "..", "..", "data")
QT_UEBERSETZUNG = "/usr/share/qt6/translations/qtbase_de.qm"

ORDNER = r"C:\Test Ordner\Zeichenwandler"
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zeichenwandler"
STARTMENUE = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Zeichenwandler.lnk"

# What the program folder must hold; the data files are the ones in data/.
PROGRAMMDATEIEN = [
    "zeichenwandler.exe", "zeichenwandler-cli.exe", "Deinstallieren.exe",
    "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "Qt6PrintSupport.dll", "Qt6Network.dll",
    "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll",
    r"platforms\qwindows.dll", "qt.conf",
]
DATENDATEIEN = ["Eng-Ger.tab", "ZWD.hlp", "History.txt", "Beispiel.txt"]

# The settings a first run writes when it closes: type and value as reg
# prints them.
VORGABEN = {
    "Tabelle": ("REG_SZ", ORDNER + r"\Eng-Ger.tab"),
    "Port": ("REG_SZ", "LPT1"),
    "FontName": ("REG_SZ", "Arial"),
    "FontSize": ("REG_DWORD", "0xc"),
    "HintColor": ("REG_DWORD", "0x1"),
    "FontColor": ("REG_DWORD", "0xff000008"),
    "FontCharSet": ("REG_DWORD", "0x0"),
    "FontStyle": ("REG_DWORD", "0x0"),
}

# A letter in Windows-1252 with trailing blanks and blank lines: the print
# text ends after "Gruß", with CR LF line ends and one form feed; ä and ß go
# out as their single bytes.
BRIEF = "Liebe Leserin,\r\n  ein Brief mit ä.\r\nGruß  \r\n\r\n \t \r\n\r\n".encode("cp1252")
DRUCK_ERWARTET = "Liebe Leserin,\r\n  ein Brief mit ä.\r\nGruß\f".encode("cp1252")


class Lauf:
    def __init__(self, setup):
        self.setup = setup
        self.fehler = []
        self.erster = None
        self.bestanden = 0
        self.w = Wine()
        self.ordner = self.w.unix_pfad(ORDNER)
        self.hilfe = self.w.hilfsprogramm(os.path.join(HIER, "FensterNachricht.cpp"),
                                          "fensternachricht.exe")

    def schritt(self, text, tun, lassen=()):
        """Runs one step; afterwards every program still running is ended,
        but those that `lassen` names (a callable, as they may start in
        the step)."""
        print(f"▶ {text}", flush=True)
        try:
            tun()
        except Fehlschlag as f:
            self.fehler.append(f"{text}: {f}")
            print(f"  FEHLER: {f}", flush=True)
            return False
        except Exception:
            self.fehler.append(f"{text}: unerwartet")
            traceback.print_exc()
            return False
        finally:
            # A program a step left running must not meet the next one.
            bleiben = lassen() if callable(lassen) else lassen
            for p in self.w.prozesse:
                if p.poll() is None and p not in bleiben:
                    p.kill()
                    p.wait()
        self.bestanden += 1
        print("  ok", flush=True)
        return True

    # --- helpers ------------------------------------------------------------

    def programm(self, *argumente):
        return self.w.starten([ORDNER + r"\zeichenwandler.exe"] + list(argumente))

    def hauptfenster(self, titel, p):
        """The one visible window with this caption, once the program shows it."""
        def da():
            if p.poll() is not None:
                raise Fehlschlag(f"das Programm hat sich beendet (Code {p.returncode}), "
                                 f"ohne ein Fenster „{titel}“ zu zeigen")
            return self.w.fenster("^" + als_regex(titel) + "$")
        fenster = warten(da, 90, f"ein Fenster „{titel}“")
        if len(fenster) != 1:
            raise Fehlschlag(f"{len(fenster)} Fenster „{titel}“ statt einem")
        return fenster[0]

    def senden(self, nachricht):
        code, ausgabe = self.w.ausfuehren([self.hilfe, "senden", PROGRAMMTITEL, str(nachricht)],
                                          pruefen=False)
        if code != 0:
            raise Fehlschlag(f"Fensternachricht {nachricht:#x} ging an kein Fenster, dessen "
                             f"Titel auf „{PROGRAMMTITEL}“ endet (Code {code})")
        return ausgabe.strip()

    def fensterzahl(self):
        """Visible top-level windows whose title ends with the program's
        title, as Windows counts them."""
        _, ausgabe = self.w.ausfuehren([self.hilfe, "zaehlen", PROGRAMMTITEL])
        return int(ausgabe)

    def beenden_bitten(self, p, titel):
        gesehen = self.senden(WM_BEENDEN)
        if gesehen != titel:
            raise Fehlschlag(f"WM_BEENDEN ging an „{gesehen}“ statt an „{titel}“")
        try:
            warten(lambda: p.poll() is not None, 30, "das Programm hat sich beendet")
        except Fehlschlag:
            offen = [self.w.fenstername(f) for f in self.w.fenster(".")]
            raise Fehlschlag("das Programm läuft 30 s nach WM_BEENDEN noch; offene Fenster: " +
                             ", ".join(f"„{n}“" for n in offen if n))

    # --- the steps ------------------------------------------------------------

    def installieren(self):
        # As at a command prompt: /D= takes the rest of the line, spaces and
        # all, unquoted, which only the command line as a whole can carry.
        kopie = os.path.join(self.w.ordner, "Zeichenwandler-Setup.exe")
        shutil.copy(self.setup, kopie)
        code, _ = self.w.ausfuehren(
            ["cmd", "/c", f"{Wine.windows_pfad(kopie)} /S /D={ORDNER}"], frist=300,
            pruefen=False)
        if code != 0:
            raise Fehlschlag(f"das Installationsprogramm endet mit {code} statt 0")
        warten(lambda: os.path.isfile(os.path.join(self.ordner, "Deinstallieren.exe")), 60,
               f"{ORDNER}\\Deinstallieren.exe ist da")

    def dateien_pruefen(self):
        fehlend = [d for d in PROGRAMMDATEIEN + DATENDATEIEN + [r"translations\qtbase_de.qm"]
                   if not os.path.isfile(os.path.join(self.ordner, d.replace("\\", "/")))]
        if fehlend:
            raise Fehlschlag(f"in {ORDNER} fehlen: {', '.join(fehlend)}")
        vergleiche = [(os.path.join(DATEN, d), d) for d in DATENDATEIEN]
        vergleiche.append((QT_UEBERSETZUNG, "translations/qtbase_de.qm"))
        for quelle, installiert in vergleiche:
            with open(quelle, "rb") as a, open(os.path.join(self.ordner, installiert), "rb") as b:
                if a.read() != b.read():
                    raise Fehlschlag(f"{installiert} ist nicht die Datei {quelle}")
        if not os.path.isfile(self.w.unix_pfad(STARTMENUE)):
            raise Fehlschlag(f"kein Eintrag im Startmenü ({STARTMENUE})")
        werte = self.w.reg_lesen(UNINSTALL)
        if werte is None:
            raise Fehlschlag(f"kein Eintrag unter Apps & Features ({UNINSTALL})")
        erwartet = {
            "DisplayName": ("REG_SZ", "Zeichenwandler 1.22"),
            "DisplayVersion": ("REG_SZ", "1.22"),
            "InstallLocation": ("REG_SZ", ORDNER),
            "UninstallString": ("REG_SZ", f'"{ORDNER}\\Deinstallieren.exe"'),
            "QuietUninstallString": ("REG_SZ", f'"{ORDNER}\\Deinstallieren.exe" /S'),
        }
        falsch = {n: werte.get(n) for n, w in erwartet.items() if werte.get(n) != w}
        if falsch:
            raise Fehlschlag(f"Apps & Features: erwartet {erwartet}, gesehen {falsch}")

    def werkzeug(self):
        # Without --tabelle the tool takes Eng-Ger.tab beside itself.
        code, ausgabe = self.w.ausfuehren(
            [ORDNER + r"\zeichenwandler-cli.exe", "konvertieren", ORDNER + r"\Beispiel.txt",
             r"C:\beispiel-konvertiert.txt"], pruefen=False)
        letzte = ausgabe.strip().splitlines()[-1] if ausgabe.strip() else ""
        if code != 0 or not letzte.endswith("Zeichen wurden ersetzt") or letzte.startswith("0 "):
            raise Fehlschlag(f"zeichenwandler-cli konvertieren: Code {code}, letzte Zeile "
                             f"„{letzte}“; erwartet Code 0 und „N Zeichen wurden ersetzt“, N > 0")

    def start_und_titel(self):
        p = self.programm()
        self.fenster = self.hauptfenster(f"KeinName - {PROGRAMMTITEL}", p)
        self.erster = p

    def zweiter_start(self):
        self.w.xdotool("windowminimize", self.fenster)
        warten(lambda: self.w.fensterzustand(self.fenster) == "Iconic", 15,
               "das Hauptfenster ist minimiert")
        beginn = time.monotonic()
        zweiter = self.programm()
        try:
            warten(lambda: zweiter.poll() is not None, 20, "der zweite Start hat sich beendet")
        except Fehlschlag:
            raise Fehlschlag(f"der zweite Start läuft nach 20 s noch; sichtbare Fenster "
                             f"„…{PROGRAMMTITEL}“: {self.fensterzahl()}")
        print(f"  der zweite Start endete nach {time.monotonic() - beginn:.1f} s", flush=True)
        if self.erster.poll() is not None:
            raise Fehlschlag(f"das laufende Programm hat sich mit dem zweiten Start beendet "
                             f"(Code {self.erster.returncode})")
        warten(lambda: self.w.fensterzustand(self.fenster) == "Normal", 15,
               lambda: f"das Hauptfenster ist wiederhergestellt (Zustand: "
               f"{self.w.fensterzustand(self.fenster)})")
        warten(lambda: self.w.aktives_fenster() == self.fenster, 15,
               lambda: f"das Hauptfenster ist das aktive Fenster (aktiv ist "
               f"„{self.w.fenstername(self.w.aktives_fenster())}“)")
        # A second window would have had the time the second start took.
        x_fenster = self.w.fenster(als_regex(PROGRAMMTITEL) + "$")
        windows_fenster = self.fensterzahl()
        if x_fenster != [self.fenster] or windows_fenster != 1:
            raise Fehlschlag(f"ein Hauptfenster erwartet; X zeigt {len(x_fenster)}, "
                             f"Windows zählt {windows_fenster}")

    def installieren_waehrend_es_laeuft(self):
        # The installer cannot replace a running program's files; silent, it
        # gives up with exit code 2 and leaves the folder as it is.
        exe = os.path.join(self.ordner, "zeichenwandler.exe")
        vorher = os.stat(exe).st_mtime_ns
        kopie = os.path.join(self.w.ordner, "Zeichenwandler-Setup.exe")
        code, _ = self.w.ausfuehren(
            ["cmd", "/c", f"{Wine.windows_pfad(kopie)} /S /D={ORDNER}"], frist=300,
            pruefen=False)
        if code != 2:
            raise Fehlschlag(f"das Installationsprogramm endet bei laufendem Programm mit "
                             f"{code} statt 2")
        if os.stat(exe).st_mtime_ns != vorher:
            raise Fehlschlag("das Installationsprogramm hat zeichenwandler.exe ersetzt, "
                             "während es lief")

    def beenden(self):
        self.beenden_bitten(self.erster, f"KeinName - {PROGRAMMTITEL}")

    def einstellungen(self):
        werte = self.w.reg_lesen(EINSTELLUNGEN)
        if werte is None:
            raise Fehlschlag(f"der Schlüssel {EINSTELLUNGEN} fehlt")
        falsch = [f"{n}: erwartet {t} {w}, gesehen " +
                  (" ".join(werte[n]) if n in werte else "nichts")
                  for n, (t, w) in VORGABEN.items() if werte.get(n) != (t, w)]
        if falsch:
            raise Fehlschlag("; ".join(falsch))

    def drucken(self):
        # A file as the port: it must exist, as a port does, and each copy is
        # appended to it.
        os.makedirs(self.w.unix_pfad("C:\\Druck"), exist_ok=True)
        ausgabe = self.w.unix_pfad(r"C:\Druck\ausgabe.prn")
        open(ausgabe, "wb").close()
        with open(self.w.unix_pfad(r"C:\Druck\brief.txt"), "wb") as f:
            f.write(BRIEF)
        self.w.reg_setzen(EINSTELLUNGEN, "Port", "REG_SZ", r"C:\Druck\ausgabe.prn")

        p = self.programm(r"C:\Druck\brief.txt")
        fenster = self.hauptfenster(f"brief.txt - {PROGRAMMTITEL}", p)
        self.w.xdotool("windowactivate", "--sync", fenster)
        self.w.xdotool("key", "--clearmodifiers", "ctrl+p")
        dialog = warten(lambda: self.w.fenster(DRUCKDIALOG), 30, "der Dialog „Drucken“")[0]
        self.w.xdotool("windowactivate", "--sync", dialog)
        self.w.xdotool("key", "--clearmodifiers", "Return")

        def gedruckt():
            with open(ausgabe, "rb") as f:
                return f.read() == DRUCK_ERWARTET
        try:
            warten(gedruckt, 30, "der Text ist gedruckt")
        except Fehlschlag:
            with open(ausgabe, "rb") as f:
                raise Fehlschlag(f"in C:\\Druck\\ausgabe.prn erwartet {DRUCK_ERWARTET!r}, "
                                 f"gesehen {f.read()!r}")
        warten(lambda: not self.w.fenster(DRUCKDIALOG), 30, "der Dialog „Drucken“ ist zu")
        self.beenden_bitten(p, f"brief.txt - {PROGRAMMTITEL}")
        port = (self.w.reg_lesen(EINSTELLUNGEN) or {}).get("Port")
        if port != ("REG_SZ", r"C:\Druck\ausgabe.prn"):
            raise Fehlschlag(f"Port nach dem Schließen: erwartet C:\\Druck\\ausgabe.prn, "
                             f"gesehen {port}")

    def deinstallieren(self):
        # The uninstaller copies itself away and returns at once; its copy
        # removes the folder.
        self.w.ausfuehren([ORDNER + r"\Deinstallieren.exe", "/S"], frist=120)
        warten(lambda: not os.path.exists(self.ordner), 60,
               lambda: f"{ORDNER} ist entfernt (noch da: {_inhalt(self.ordner)})")
        if os.path.exists(self.w.unix_pfad(STARTMENUE)):
            raise Fehlschlag("der Eintrag im Startmenü ist noch da")
        if self.w.reg_lesen(UNINSTALL) is not None:
            raise Fehlschlag("der Eintrag unter Apps & Features ist noch da")
        # The user's settings stay for a later installation.
        if self.w.reg_lesen(EINSTELLUNGEN) is None:
            raise Fehlschlag(f"die Einstellungen ({EINSTELLUNGEN}) sind mit entfernt worden")

    def ausfuehren(self):
        if not self.schritt(f"still installieren nach {ORDNER}", self.installieren):
            return
        self.schritt("Programmordner, Startmenü und Apps & Features", self.dateien_pruefen)
        self.schritt("das installierte zeichenwandler-cli findet seine Tabelle", self.werkzeug)
        # The first program runs from its start up to WM_BEENDEN.
        erster = lambda: [self.erster]  # noqa: E731
        if self.schritt(f"Start: Titel „KeinName - {PROGRAMMTITEL}“", self.start_und_titel,
                        erster):
            self.schritt("zweiter Start: endet, das minimierte Fenster kommt nach vorn",
                         self.zweiter_start, erster)
            self.schritt("Installieren, während das Programm läuft, bricht ab (Code 2)",
                         self.installieren_waehrend_es_laeuft, erster)
            self.schritt("WM_BEENDEN von einem anderen Programm schließt es ohne Frage",
                         self.beenden)
            self.schritt(f"Einstellungen in {EINSTELLUNGEN}", self.einstellungen)
        self.schritt("Drucken auf eine Datei als Anschluss (Strg+P, Enter)", self.drucken)
        self.schritt("still deinstallieren", self.deinstallieren)

    def beenden_alles(self):
        self.w.beenden()


def _inhalt(ordner):
    dateien = []
    for wurzel, _, namen in os.walk(ordner):
        dateien += [os.path.relpath(os.path.join(wurzel, n), ordner) for n in namen]
    return ", ".join(sorted(dateien)) or "leer"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("setup", help="Zeichenwandler-VERSION-Setup.exe")
    args = parser.parse_args()
    if not os.path.isfile(args.setup):
        print(f"Kein Installationsprogramm: {args.setup}", file=sys.stderr)
        return 2
    lauf = Lauf(os.path.abspath(args.setup))
    try:
        lauf.ausfuehren()
    finally:
        lauf.beenden_alles()
    if lauf.fehler:
        print(f"Installiertes Programm unter Wine: {len(lauf.fehler)} Schritt(e) gescheitert:")
        for f in lauf.fehler:
            print(f"  - {f}")
        return 1
    print(f"Installiertes Programm unter Wine: alle {lauf.bestanden} Schritte bestanden.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
