#include "cli/Schliessen.h"

#include "core/Programm.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include "platform/WindowsAufrufe.h"
#endif

#ifdef ZW_MIT_EINZELINSTANZ
#include "platform/EineInstanz.h"

#include <QCoreApplication>
#endif

namespace zw::cli {

#if defined(ZW_MIT_EINZELINSTANZ) || defined(_WIN32)

namespace {

void Gebeten() {
    // Whether it closes is up to the user: it asks about unsaved changes.
    std::fputs("Der laufende Zeichenwandler wurde gebeten, sich zu beenden.\n", stdout);
}

int KeinesLaeuft() {
    std::fputs("Es läuft kein Zeichenwandler.\n", stderr);
    return KeinProgramm;
}

#ifdef _WIN32
// What an outside updater does: WM_BEENDEN posted to the first window whose
// title ends with the program's title.
bool FensterNachrichtSenden() {
    const std::string titel = ProgrammTitelText;
    return AnFensterSenden(std::u16string(titel.begin(), titel.end()), WmBeenden);
}
#endif

} // namespace

#endif

#ifdef ZW_MIT_EINZELINSTANZ

int Schliessen() {
#ifdef _WIN32
    if (FensterNachrichtSenden()) {
        Gebeten();
        return 0;
    }
#endif
    // No window found (or a program without one): the running instance's
    // socket.
    using namespace std::chrono_literals;
    int argc = 1;
    char name[] = "zeichenwandler-cli";
    char* argv[] = {name, nullptr};
    const QCoreApplication anwendung(argc, argv);
    switch (AnfrageSenden(InstanzName(QString::fromUtf8(ProgrammTitelText)),
                          InstanzAnfrage::Beenden, 2s)) {
    case SendeErgebnis::Angenommen:
        Gebeten();
        return 0;
    case SendeErgebnis::KeineInstanz:
        return KeinesLaeuft();
    case SendeErgebnis::KeineAntwort:
    case SendeErgebnis::Unbekannt: // not a Zeichenwandler that knows the request
        break;
    }
    std::fputs("Der laufende Zeichenwandler antwortet nicht.\n", stderr);
    return KeineAntwort;
}

#elif defined(_WIN32)

// Without Qt only the window message is there.
int Schliessen() {
    if (FensterNachrichtSenden()) {
        Gebeten();
        return 0;
    }
    return KeinesLaeuft();
}

#else

int Schliessen() {
    std::fputs("Dieser Befehl fehlt in einem Build ohne Qt.\n", stderr);
    return 2;
}

#endif

} // namespace zw::cli
