// Start of the program: the application with its general error handler,
// one instance per user, Qt's German texts, and the main window as the only
// window created at start.
#include "platform/EineInstanz.h"
#include "platform/Fehlerbehandlung.h"
#include "platform/QtDialoge.h"
#include "platform/Uebersetzung.h"
#include "ui/DateiUebergabe.h"
#include "ui/Haupt.h"

#ifdef Q_OS_WIN
#include "platform/FensterNachrichten.h"
#include "platform/WindowsAufrufe.h"
#endif

#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kFrist = 250ms;

} // namespace

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
    // The shell's browse dialog needs COM on this thread, as an apartment of
    // its own, for the whole run.
    const zw::ComWohnung com;
#endif
    zw::Anwendung anwendung(argc, argv);

    // A file named on the command line ("Öffnen mit") is opened at start; a
    // later start hands it over to the running instance, which comes to the
    // front and opens it, and ends without showing anything.
    const QString datei = zw::StartDatei(QCoreApplication::arguments().mid(1));
    zw::EineInstanz instanz(zw::InstanzName(zw::ProgrammTitel));
#ifdef Q_OS_WIN
    // On Windows the mutex named after the program decides, as outside
    // programs expect, and a later start asks the running window to come to
    // the front with WM_ZEIGEN. A file, though, only the socket can carry:
    // with one, the later start hands it over there (the running instance
    // comes to the front as it takes it) and falls back to WM_ZEIGEN only
    // when the socket does not take it. The socket of the first instance
    // also serves the command-line tool's close request. The mutex is held
    // until the event loop has ended.
    const zw::InstanzMutex mutex(zw::ProgrammTitel.toStdU16String());
    if (mutex.LaeuftSchon()) {
        if (datei.isEmpty() || zw::AnfrageSenden(instanz.Name(), zw::InstanzAnfrage::Oeffnen,
                                                 kFrist, datei) != zw::SendeErgebnis::Angenommen)
            zw::AnFensterSenden(zw::ProgrammTitel.toStdU16String(), zw::WmZeigen);
        return 0;
    }
    instanz.Lauschen();
#else
    if (!instanz.Starten(kFrist, datei))
        return 0;
#endif

    zw::QtUebersetzungLaden(anwendung);
    zw::QtDialoge dialoge;
    anwendung.DialogeSetzen(&dialoge);
    zw::TForm1 form(dialoge);
    QObject::connect(&instanz, &zw::EineInstanz::Zeigen, &form, &zw::TForm1::WMZeigen);
    QObject::connect(&instanz, &zw::EineInstanz::Beenden, &form, &zw::TForm1::WMBeenden);
#ifdef Q_OS_WIN
    // The same two requests as window messages to the main window's handle.
    zw::FensterNachrichten nachrichten(&form, zw::ProgrammTitel);
    QObject::connect(&nachrichten, &zw::FensterNachrichten::Zeigen, &form, &zw::TForm1::WMZeigen);
    QObject::connect(&nachrichten, &zw::FensterNachrichten::Beenden, &form, &zw::TForm1::WMBeenden);
#endif
    zw::DateiUebergabe uebergabe(form);
    QObject::connect(&instanz, &zw::EineInstanz::Oeffnen, &uebergabe,
                     &zw::DateiUebergabe::Uebernehmen);
    form.show();
    uebergabe.Vormerken(datei);
    return anwendung.exec();
}
