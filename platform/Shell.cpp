/*
 * Implements the desktop through Qt and chooses the platform's shell once per process in
 * StandardShell. ProgrammOrdner is derived in the base class from whatever ProgrammDatei the
 * concrete shell reports.
 */
#include "platform/Shell.h"

#ifdef Q_OS_WIN
#include "platform/WindowsShell.h"
#endif

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace zw {

QString Shell::ProgrammOrdner() const {
    return QFileInfo(ProgrammDatei()).absolutePath();
}

bool QtShell::AdresseOeffnen(const QString& adresse) {
    // Tolerant: a mail subject with a space is an address users write.
    return QDesktopServices::openUrl(QUrl(adresse, QUrl::TolerantMode));
}

bool QtShell::DateiAnzeigen(const QString& datei) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
}

bool QtShell::ProgrammStarten(const QString& programm, const QStringList& argumente) {
    return QProcess::startDetached(programm, argumente);
}

QString QtShell::ProgrammDatei() const {
    return QCoreApplication::applicationFilePath();
}

// The '/' is added before the conversion so it too becomes the native separator: on Windows
// "C:/Temp" turns into "C:\Temp\".
QString QtShell::TempPfad() const {
    return QDir::toNativeSeparators(QDir::tempPath() + u'/');
}

Shell& StandardShell() {
#ifdef Q_OS_WIN
    static WindowsShell shell;
#else
    static QtShell shell;
#endif
    return shell;
}

} // namespace zw
