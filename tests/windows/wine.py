"""A fresh Wine of its own for the checks of the Windows program.

A private X display with a window manager (tests/e2e/umgebung.py), a new
WINEPREFIX in a temporary folder, the Windows registry through Wine's `reg`,
windows found through xdotool, and waits that poll a condition until a time
limit instead of sleeping for a fixed time.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from umgebung import Umgebung  # noqa: E402

WINE_ORDNER = "/usr/lib/wine"
PROGRAMMTITEL = "Zeichenwandler V1.22"
EINSTELLUNGEN = r"HKCU\Software\Zeichenwandler"
# The message that asks the program to close as Datei > Beenden does.
WM_BEENDEN = 0x464
MINGW = "x86_64-w64-mingw32-g++-posix"


def als_regex(text):
    """The text as a regular expression for xdotool's --name that matches
    only itself."""
    return "".join("\\" + z if z in ".^$*+?()[]{}|\\" else z for z in text)


# Qt on Windows puts the application's name after a dialog's own title.
DRUCKDIALOG = f"^Drucken( - {als_regex(PROGRAMMTITEL)})?$"


class Fehlschlag(Exception):
    """A check that did not hold: what was expected and what was seen."""


def warten(bedingung, frist, was, schritt=0.2):
    """Polls until `bedingung()` gives a true value and returns it; after
    `frist` seconds it fails, naming `was` it waited for (a text, or a
    callable that gives it then, to tell what it saw at the end)."""
    ende = time.monotonic() + frist
    while True:
        wert = bedingung()
        if wert:
            return wert
        if time.monotonic() >= ende:
            raise Fehlschlag(f"nach {frist} s noch nicht: {was() if callable(was) else was}")
        time.sleep(schritt)


def _programm(name):
    pfad = shutil.which(name)
    if pfad:
        return pfad
    pfad = os.path.join(WINE_ORDNER, name)
    if os.access(pfad, os.X_OK):
        return pfad
    raise Fehlschlag(f"{name} fehlt (scripts/abhaengigkeiten.sh windows installiert Wine)")


class Wine:
    """A desktop and a Wine prefix, both new; `beenden` removes both."""

    def __init__(self, breite=1280, hoehe=1024):
        self.wine = _programm("wine64")
        self.wineserver = os.path.join(os.path.dirname(os.path.realpath(self.wine)),
                                       "wineserver")
        if not os.access(self.wineserver, os.X_OK):
            self.wineserver = _programm("wineserver")
        self.desktop = Umgebung(breite, hoehe)
        self.ordner = tempfile.mkdtemp(prefix="zw-wine-")
        self.umgebung = dict(os.environ)
        self.umgebung.update({
            "WINEPREFIX": os.path.join(self.ordner, "prefix"),
            "WINEDEBUG": "-all",
            # No installer dialogs for Wine's .NET and HTML engines.
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
            # Wine takes the ANSI code page from the locale's name:
            # Windows-1252, as on a German Windows.
            "LC_ALL": "de_DE.UTF-8",
        })
        self.protokoll = open(os.path.join(self.ordner, "wine.log"), "wb")
        self.prozesse = []
        try:
            self.ausfuehren(["wineboot", "--init"], frist=180)
            # One server for the whole run, so a program that starts just as
            # the last one ended does not meet a server on its way out.
            subprocess.run([self.wineserver, "-w"], env=self.umgebung, timeout=120)
            subprocess.run([self.wineserver, "-p"], env=self.umgebung, timeout=60)
        except BaseException:
            self.beenden()
            raise

    # --- programs --------------------------------------------------------

    def ausfuehren(self, befehl, frist=60, pruefen=True):
        """Runs a Windows program to its end; returns (exit code, output)."""
        try:
            r = subprocess.run([self.wine] + befehl, env=self.umgebung, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=self.protokoll, timeout=frist)
        except subprocess.TimeoutExpired:
            raise Fehlschlag(f"{befehl[0]} endet nicht innerhalb von {frist} s")
        ausgabe = r.stdout.decode("utf-8", "replace")
        if pruefen and r.returncode != 0:
            raise Fehlschlag(f"{' '.join(befehl)} endet mit {r.returncode}: {ausgabe.strip()}")
        return r.returncode, ausgabe

    def starten(self, befehl):
        """Starts a Windows program and leaves it running."""
        p = subprocess.Popen([self.wine] + befehl, env=self.umgebung, stdin=subprocess.DEVNULL,
                             stdout=self.protokoll, stderr=self.protokoll)
        self.prozesse.append(p)
        return p

    def unix_pfad(self, windows_pfad):
        """C:\\... lies in the prefix's drive_c, Z:\\ is the root."""
        laufwerk, rest = windows_pfad[0].upper(), windows_pfad[3:].replace("\\", "/")
        if laufwerk == "C":
            return os.path.join(self.umgebung["WINEPREFIX"], "drive_c", rest)
        if laufwerk == "Z":
            return "/" + rest
        raise ValueError(windows_pfad)

    @staticmethod
    def windows_pfad(unix_pfad):
        return "Z:" + os.path.abspath(unix_pfad).replace("/", "\\")

    def hilfsprogramm(self, quelle, name):
        """Builds a small Windows program from one C++ source, with MinGW."""
        ziel = os.path.join(self.ordner, name)
        r = subprocess.run([MINGW, "-std=c++20", "-O2", "-municode", "-static", "-o", ziel,
                            quelle], capture_output=True, text=True)
        if r.returncode != 0:
            raise Fehlschlag(f"{os.path.basename(quelle)} lässt sich nicht bauen:\n{r.stderr}")
        return ziel

    # --- registry --------------------------------------------------------

    def reg_lesen(self, schluessel):
        """The values of a key: name -> (type, text as reg prints it), or
        None when the key does not exist."""
        code, ausgabe = self.ausfuehren(["reg", "query", schluessel], pruefen=False)
        if code != 0:
            return None
        werte = {}
        for zeile in ausgabe.splitlines():
            m = re.match(r"^ {4}(.*?) {4}(REG_[A-Z_]+) {4}(.*)$", zeile)
            if m:
                werte[m.group(1)] = (m.group(2), m.group(3))
        return werte

    def reg_setzen(self, schluessel, name, typ, wert):
        self.ausfuehren(["reg", "add", schluessel, "/v", name, "/t", typ, "/d", str(wert), "/f"])

    # --- windows on the X display -----------------------------------------

    @staticmethod
    def fenster(titel_regex, sichtbar=True):
        """X windows whose name matches, as xdotool finds them."""
        befehl = ["xdotool", "search"] + (["--onlyvisible"] if sichtbar else []) + \
            ["--name", titel_regex]
        r = subprocess.run(befehl, capture_output=True, text=True)
        return [int(w) for w in r.stdout.split()]

    @staticmethod
    def fenstername(fenster):
        r = subprocess.run(["xdotool", "getwindowname", str(fenster)], capture_output=True,
                           text=True)
        return r.stdout.rstrip("\n")

    @staticmethod
    def fensterzustand(fenster):
        """ICCCM state the window manager gave the window: Normal, Iconic,
        Withdrawn, or "" when it has none."""
        r = subprocess.run(["xprop", "-id", str(fenster), "WM_STATE"], capture_output=True,
                           text=True)
        m = re.search(r"window state: (\w+)", r.stdout)
        return m.group(1) if m else ""

    @staticmethod
    def aktives_fenster():
        r = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
        return int(r.stdout) if r.returncode == 0 and r.stdout.strip() else 0

    @staticmethod
    def xdotool(*argumente):
        subprocess.run(["xdotool"] + [str(a) for a in argumente], check=True)

    def bildschirmfoto(self, pfad):
        self.desktop.bildschirmfoto(pfad)

    def beenden(self):
        for p in self.prozesse:
            if p.poll() is None:
                p.kill()
                p.wait()
        if os.path.isdir(self.umgebung["WINEPREFIX"]):
            subprocess.run([self.wineserver, "-k"], env=self.umgebung, stderr=subprocess.DEVNULL)
        self.protokoll.close()
        self.desktop.beenden()
        if os.environ.get("ZW_WINE_BEHALTEN"):
            print(f"Wine-Umgebung bleibt: {self.ordner}")
        else:
            shutil.rmtree(self.ordner, ignore_errors=True)
