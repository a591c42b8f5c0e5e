#pragma once
// The settings store on Windows: the registry key of the current user,
// through the registry API. Strings are REG_SZ, integers REG_DWORD; a value
// of the other type is refused with the store's German message.

#include "platform/Einstellungen.h"

#include <memory>

namespace zw {

class RegistrySchluessel;

class RegistryEinstellungen : public Einstellungen {
public:
    // The key's path under HKEY_CURRENT_USER, with backslashes; the
    // program's own by default, another one for a store that is not the
    // user's.
    explicit RegistryEinstellungen(
        const QString& pfad = QString(EinstellungsSchluessel).replace(u'/', u'\\'));
    ~RegistryEinstellungen() override;

    // "HKEY_CURRENT_USER\" and the key's path.
    QString Ort() const;

    bool Oeffnen() override;
    void Schliessen() override;
    bool WertVorhanden(const QString& name) override;
    QString StringLesen(const QString& name) override;
    std::int32_t IntegerLesen(const QString& name) override;
    void StringSchreiben(const QString& name, const QString& wert) override;
    void IntegerSchreiben(const QString& name, std::int32_t wert) override;

private:
    QString pfad_;
    std::unique_ptr<RegistrySchluessel> schluessel_;
};

} // namespace zw
