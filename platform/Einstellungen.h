#pragma once
// The per-user settings store: one key with named string and integer
// values. On Windows it is the registry key
// HKEY_CURRENT_USER\Software\Zeichenwandler (RegistryEinstellungen); elsewhere an INI file in
// the user's configuration folder whose section is the same key path, with the same value names.

#include "core/Schrift.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

class QSettings;

namespace zw {

// A value of the wrong type or a failing write. The text is the German
// message the general error handler shows.
class EinstellungsFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Ungültiger Datentyp für 'NAME'"
EinstellungsFehler UngueltigerDatentyp(const QString& name);
// "Fehler beim Setzen der Daten für 'NAME'"
EinstellungsFehler SetzenFehler(const QString& name);

// How a stored value reads as an integer: a 32-bit number, also written as
// the unsigned value of the same bits (a colour such as 0xFF000008 reads
// back as 4278190088 or as -16777208). Anything else is not an integer.
std::optional<std::int32_t> AlsGanzzahl(const QVariant& wert);

// The type rule (a string is a string, an integer an integer; what else is
// stored is refused with the German message) stands here once; each store
// only reads and writes a value as it keeps it.
class Einstellungen {
public:
    virtual ~Einstellungen() = default;

    // Opens the key, creating it when it does not exist. False when it can
    // be neither opened nor created for reading and writing; then nothing
    // is read or written.
    virtual bool Oeffnen() = 0;
    virtual void Schliessen() = 0;

    bool WertVorhanden(const QString& name);
    // An absent value reads as empty. Throws UngueltigerDatentyp when the
    // value is no string.
    QString StringLesen(const QString& name);
    // Throws UngueltigerDatentyp when the value is absent or no integer.
    std::int32_t IntegerLesen(const QString& name);
    // Throw SetzenFehler when the value cannot be written.
    void StringSchreiben(const QString& name, const QString& wert);
    void IntegerSchreiben(const QString& name, std::int32_t wert);

protected:
    // The value as the store keeps it: a QString, an integer, or anything
    // else for a value of another type; invalid when there is none (or the
    // key is not open).
    virtual QVariant Lesen(const QString& name) = 0;
    // A QString or an int. False when it cannot be written.
    virtual bool Schreiben(const QString& name, const QVariant& wert) = 0;
    // Whether a string may stand for an integer: in a file without types it
    // must, where types are kept it must not.
    virtual bool TextStehtFuerZahl() const { return false; }
};

// The store as an INI file through QSettings: the user's own where there is
// no registry, and on every system a store that is not the user's.
class QtEinstellungen : public Einstellungen {
public:
    // The file in the user's configuration folder.
    QtEinstellungen();
    // An INI file at this path.
    explicit QtEinstellungen(const QString& iniDatei);
    ~QtEinstellungen() override;

    // The file the store uses.
    QString Ort() const;

    bool Oeffnen() override;
    void Schliessen() override;

protected:
    QVariant Lesen(const QString& name) override;
    bool Schreiben(const QString& name, const QVariant& wert) override;
    bool TextStehtFuerZahl() const override { return true; }

private:
    QString iniDatei_;
    std::unique_ptr<QSettings> settings_;
};

// The user's own store, one for the whole program: the registry key on
// Windows, the INI file elsewhere.
Einstellungen& BenutzerEinstellungen();

// The key path, also the INI file's section.
inline const QString EinstellungsSchluessel = QStringLiteral("Software/Zeichenwandler");

// The program's own settings: the table, the port, the background and the
// font. The window keeps them in its fields; these are references to them.
struct ProgrammWerte {
    QString& Tabelle;
    QString& Port;
    int& HintergrundNr;
    TSchrift& Schrift;
};

// One stored value: its name, its type in the store and how it maps to the
// program's value. A string value also takes its default when it is empty.
struct EinstellungsWert {
    enum class Art { Text, Zahl };
    QString Name;
    Art Typ;
    QVariant (*Vorgabe)();
    QVariant (*Holen)(const ProgrammWerte&);
    void (*Setzen)(ProgrammWerte&, const QVariant&);
};

// The eight values in the order they are written.
std::span<const EinstellungsWert> ProgrammEinstellungen();

// The default table: "Eng-Ger.tab" in the program's folder.
QString StandardTabelle();

// Reads every value into werte, the background last, since taking it lays
// the window out with the font read before. False when the store cannot be
// opened; then nothing changes. A value of the wrong type throws, and what
// comes after it keeps its state.
bool ProgrammWerteLaden(Einstellungen& einstellungen, ProgrammWerte werte);
// Writes all eight values; nothing when the store cannot be opened. A
// failing write throws, and what comes after it is not written.
void ProgrammWerteSpeichern(Einstellungen& einstellungen, ProgrammWerte werte);

} // namespace zw
