/*
 * Handles the layout, Escape key and showing shared by full-screen text windows, and lets a font
 * dialog change the program font only on OK.
 */
#include "ui/TextFenster.h"

#include "platform/Vordergrund.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace zw {

void TTextFenster::SchalterEinrichten() {
    if (!BildschirmGross(this))
        return;
    rahmenWache_.Merken();
    FensterEinrichten();
}

void TTextFenster::FensterEinrichten() {
    DialogMittig(this);
}

void TTextFenster::keyPressEvent(QKeyEvent* ereignis) {
    // Only a plain Escape is swallowed, so QDialog never rejects on it; Escape with a modifier
    // passes on.
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
        ereignis->accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void TTextFenster::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    GroessenBefehlEntfernen(this);
    // Spontaneous show events come from the window system, as when the window is restored after
    // minimising; only the program's own showing runs Gezeigt.
    if (!ereignis->spontaneous())
        Gezeigt();
}

bool ProgrammSchriftWaehlen(const std::function<bool(TSchrift&)>& dialog, TSchrift& schrift) {
    TSchrift neu = schrift;
    // The dialog works on a copy, so a cancelled dialog leaves schrift untouched.
    if (!dialog(neu))
        return false;
    schrift = neu;
    return true;
}

} // namespace zw
