#pragma once
// The messages other programs post to the main window's own handle on
// Windows: a second start asks it to come to the front (WM_ZEIGEN), an
// updater asks it to close (WM_BEENDEN). They arrive as the same two signals
// as the requests over the local socket (EineInstanz), so the window answers
// both alike.
//
// Qt adds the program's name to the title the system shows of every other
// window ("Drucken - Zeichenwandler V1.22"), so a second start that looks
// for the top window whose title ends with it finds an open dialog before
// the main window. A dialog whose own title does not end with the program's
// name would not have been found without that addition: for it the message
// is the main window's. A window whose own title ends that way (the help
// viewer: "Hilfe zum Zeichenwandler V1.22") leaves the message alone.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <windows.h>

namespace zw {

class FensterNachrichten : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Listens for the window's messages as long as the object lives.
    // `titel` is the end of the title that outside programs look for.
    FensterNachrichten(QWidget* fenster, const QString& titel, QObject* eltern = nullptr);
    ~FensterNachrichten() override;

    bool nativeEventFilter(const QByteArray& typ, void* nachricht, qintptr* ergebnis) override;

signals:
    void Zeigen();
    void Beenden();

private:
    // Whether a message to this handle is meant for the main window.
    bool FuerDasHauptfenster(HWND ziel) const;

    QPointer<QWidget> fenster_;
    QString titel_;
};

} // namespace zw
