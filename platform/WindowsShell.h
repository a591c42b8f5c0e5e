#pragma once
// The desktop on Windows: the shell's "open" (ShellExecuteW) for web and
// mail addresses and programs, WordPad for a text file.

#include "platform/Shell.h"

namespace zw {

class WindowsShell : public QtShell {
public:
    bool AdresseOeffnen(const QString& adresse) override;
    // In WordPad; a WordPad window that shows the file already comes to
    // the front instead.
    bool DateiAnzeigen(const QString& datei) override;
    bool ProgrammStarten(const QString& programm, const QStringList& argumente) override;
};

} // namespace zw
