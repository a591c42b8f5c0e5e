#include "platform/RegistryEinstellungen.h"

#include "platform/WindowsAufrufe.h"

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

bool RegistryEinstellungen::WertVorhanden(const QString& name) {
    return schluessel_->Lesen(name.toStdU16String()).has_value();
}

QString RegistryEinstellungen::StringLesen(const QString& name) {
    const auto wert = schluessel_->Lesen(name.toStdU16String());
    if (!wert)
        return QString();
    const std::optional<std::u16string> text = RegistryText(wert->Typ, wert->Daten);
    if (!text)
        throw UngueltigerDatentyp(name);
    return QString::fromStdU16String(*text);
}

std::int32_t RegistryEinstellungen::IntegerLesen(const QString& name) {
    const auto wert = schluessel_->Lesen(name.toStdU16String());
    const std::optional<std::int32_t> zahl =
        wert ? RegistryZahl(wert->Typ, wert->Daten) : std::nullopt;
    if (!zahl)
        throw UngueltigerDatentyp(name);
    return *zahl;
}

void RegistryEinstellungen::StringSchreiben(const QString& name, const QString& wert) {
    if (!schluessel_->Schreiben(name.toStdU16String(), RegText,
                                RegistryTextDaten(wert.toStdU16String())))
        throw SetzenFehler(name);
}

void RegistryEinstellungen::IntegerSchreiben(const QString& name, std::int32_t wert) {
    if (!schluessel_->Schreiben(name.toStdU16String(), RegZahl, RegistryZahlDaten(wert)))
        throw SetzenFehler(name);
}

} // namespace zw
