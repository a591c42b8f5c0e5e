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

protected:
    QVariant Lesen(const QString& name) override;
    bool Schreiben(const QString& name, const QVariant& wert) override;

private:
    QString pfad_;
    std::unique_ptr<RegistrySchluessel> schluessel_;
};

} // namespace zw
