#pragma once
// The messages other programs post to the main window's own handle on
// Windows: a second start asks it to come to the front (WM_ZEIGEN), an
// updater asks it to close (WM_BEENDEN). They arrive as the same two signals
// as the requests over the local socket (EineInstanz), so the window answers
// both alike. Messages to any other window, the help viewer's among them,
// whose title ends the same way, are left alone.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace zw {

class FensterNachrichten : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Listens for the window's messages as long as the object lives.
    explicit FensterNachrichten(QWidget* fenster, QObject* eltern = nullptr);
    ~FensterNachrichten() override;

    bool nativeEventFilter(const QByteArray& typ, void* nachricht, qintptr* ergebnis) override;

signals:
    void Zeigen();
    void Beenden();

private:
    QPointer<QWidget> fenster_;
};

} // namespace zw
