#include "platform/FensterNachrichten.h"

#include "platform/WindowsAufrufe.h"
#include "platform/WindowsRegeln.h"

#include <QCoreApplication>
#include <QWidget>

namespace zw {

FensterNachrichten::FensterNachrichten(QWidget* fenster, const QString& titel, QObject* eltern)
    : QObject(eltern), fenster_(fenster), titel_(titel) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FensterNachrichten::~FensterNachrichten() {
    if (QCoreApplication* anwendung = QCoreApplication::instance())
        anwendung->removeNativeEventFilter(this);
}

bool FensterNachrichten::nativeEventFilter(const QByteArray& typ, void* nachricht,
                                           qintptr* ergebnis) {
    if (typ != "windows_generic_MSG" || !fenster_)
        return false;
    const auto* msg = static_cast<const MSG*>(nachricht);
    if (msg->message != WmZeigen && msg->message != WmBeenden)
        return false;
    if (!FuerDasHauptfenster(msg->hwnd))
        return false;
    // Acted on from the event loop, not from inside the window system's
    // dispatch: closing asks the save question in a loop of its own.
    const bool zeigen = msg->message == WmZeigen;
    QMetaObject::invokeMethod(
        this,
        [this, zeigen] {
            if (zeigen)
                emit Zeigen();
            else
                emit Beenden();
        },
        Qt::QueuedConnection);
    if (ergebnis)
        *ergebnis = 0;
    return true;
}

bool FensterNachrichten::FuerDasHauptfenster(HWND ziel) const {
    // The handle as it is now: Qt may have made the window anew.
    const auto eigenes = reinterpret_cast<HWND>(fenster_->internalWinId());
    if (!ziel)
        return false;
    if (ziel == eigenes)
        return true;
    const QWidget* anderes = QWidget::find(reinterpret_cast<WId>(ziel));
    return anderes && anderes->isWindow() &&
           !TitelPasst(anderes->windowTitle().toStdU16String(), titel_.toStdU16String());
}

} // namespace zw
