#include "platform/WindowsShell.h"

#include "platform/WindowsAufrufe.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <vector>

namespace zw {

namespace {

// The shell's requests belong to the window the command came from, the main
// window for the help menu: a message the shell shows sits over it.
HWND Besitzer() {
    QWidget* fenster = QApplication::activeWindow();
    return fenster ? reinterpret_cast<HWND>(fenster->winId()) : nullptr;
}

} // namespace

bool WindowsShell::AdresseOeffnen(const QString& adresse) {
    return ShellAusfuehren(Besitzer(), adresse.toStdU16String(), u"");
}

bool WindowsShell::DateiAnzeigen(const QString& datei) {
    return InWordPadZeigen(Besitzer(), QDir::toNativeSeparators(datei).toStdU16String());
}

bool WindowsShell::ProgrammStarten(const QString& programm, const QStringList& argumente) {
    std::vector<std::u16string> liste;
    for (const QString& argument : argumente)
        liste.push_back(argument.toStdU16String());
    return ShellAusfuehren(Besitzer(), QDir::toNativeSeparators(programm).toStdU16String(),
                           Befehlszeile(liste));
}

} // namespace zw
