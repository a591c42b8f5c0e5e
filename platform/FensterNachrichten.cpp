#include "platform/FensterNachrichten.h"

#include "platform/WindowsAufrufe.h"

#include <QCoreApplication>

namespace zw {

FensterNachrichten::FensterNachrichten(QWidget* fenster, QObject* eltern)
    : QObject(eltern), fenster_(fenster) {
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
    // The handle as it is now: Qt may have made the window anew.
    const auto eigenes = reinterpret_cast<HWND>(fenster_->internalWinId());
    if (!eigenes || msg->hwnd != eigenes)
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

} // namespace zw
