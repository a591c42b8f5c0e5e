/*
 * Raises the program's windows. FensterNachVorn hands the work to the Windows handle version when
 * Qt runs on its Windows platform, and otherwise restores, raises and activates through Qt.
 * FormulareNachVorn walks the owner's child windows depth first through Eigene, then raises the
 * active modal widget.
 */
#include "platform/Vordergrund.h"

#include <QApplication>
#include <QWidget>

#ifdef Q_OS_WIN
#include "platform/WindowsAufrufe.h"
#endif

namespace zw {

namespace {

void Eigene(QWidget* owner) {
    // children() keeps creation order. A hidden window is skipped together with all it owns,
    // because the recursion happens only after the visibility check.
    for (QObject* kind : owner->children()) {
        auto* fenster = qobject_cast<QWidget*>(kind);
        if (!fenster || !fenster->isWindow() || !fenster->isVisible())
            continue;
        FensterNachVorn(fenster);
        Eigene(fenster);
    }
}

#ifdef Q_OS_WIN
HWND Handle(QWidget* fenster) {
    // winId() gives the widget a native handle if it has none yet.
    return reinterpret_cast<HWND>(fenster->winId());
}
#endif

} // namespace

bool FensterNachVorn(QWidget* fenster) {
#ifdef Q_OS_WIN
    // Only Qt's Windows platform makes system windows; on another (offscreen,
    // a remote display) the handle names none.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return FensterNachVorn(Handle(fenster));
#endif
    if (fenster->isMinimized())
        fenster->setWindowState((fenster->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    fenster->raise();
    fenster->activateWindow();
    return fenster->isActiveWindow();
}

void FormulareNachVorn(QWidget* owner) {
    Eigene(owner);
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        FensterNachVorn(modal);
}

void GroessenBefehlEntfernen(QWidget* fenster) {
#ifdef Q_OS_WIN
    GroessenBefehlEntfernen(Handle(fenster));
#else
    (void)fenster;
#endif
}

} // namespace zw
