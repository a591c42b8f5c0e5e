/*
 * Maps the settings store onto a registry key under HKEY_CURRENT_USER through RegistrySchluessel,
 * which holds the open handle between Oeffnen and Schliessen. Lesen turns the stored type and
 * bytes into a QString, an int, or, for any other type, a QByteArray; a QByteArray's type is
 * neither QString nor an integer type, so StringLesen and IntegerLesen throw UngueltigerDatentyp
 * for it.
 */
#include "platform/RegistryEinstellungen.h"

#include "platform/WindowsAufrufe.h"

#include <QByteArray>

namespace zw {

RegistryEinstellungen::RegistryEinstellungen(const QString& pfad)
    : pfad_(pfad), schluessel_(std::make_unique<RegistrySchluessel>()) {}

RegistryEinstellungen::~RegistryEinstellungen() = default;

QString RegistryEinstellungen::Ort() const {
    return QStringLiteral("HKEY_CURRENT_USER\\") + pfad_;
}

bool RegistryEinstellungen::Oeffnen() {
    return schluessel_->Oeffnen(pfad_.toStdU16String());
}

void RegistryEinstellungen::Schliessen() {
    schluessel_->Schliessen();
}

QVariant RegistryEinstellungen::Lesen(const QString& name) {
    // An absent value and a key that is not open both give nullopt here, which reads as invalid,
    // so WertVorhanden is false for both.
    const auto wert = schluessel_->Lesen(name.toStdU16String());
    if (!wert)
        return QVariant();
    if (const auto text = RegistryText(wert->Typ, wert->Daten))
        return QString::fromStdU16String(*text);
    if (const auto zahl = RegistryZahl(wert->Typ, wert->Daten))
        return int(*zahl);
    // Of another type: there, but neither a string nor an integer.
    return QByteArray(reinterpret_cast<const char*>(wert->Daten.data()),
                      qsizetype(wert->Daten.size()));
}

bool RegistryEinstellungen::Schreiben(const QString& name, const QVariant& wert) {
    const std::u16string wertName = name.toStdU16String();
    if (wert.typeId() == QMetaType::QString)
        return schluessel_->Schreiben(wertName, RegText,
                                      RegistryTextDaten(wert.toString().toStdU16String()));
    // Every variant that is not a QString goes out as an integer; the base class only ever passes
    // a QString or an int.
    return schluessel_->Schreiben(wertName, RegZahl, RegistryZahlDaten(wert.toInt()));
}

} // namespace zw
