#pragma once
// A window that shows a text over the whole screen, as the help viewer and
// the table editor do: the text commands every such window has, its size and
// place, and Escape does not close it (Alt+F4 and the menu do).

#include "core/Schrift.h"
#include "ui/Layout.h"
#include "ui/TextBefehle.h"

#include <QDialog>

#include <functional>

namespace zw {

class TTextFenster : public QDialog, public TextBefehle {
    Q_OBJECT
public:
    // With its frame as large as the screen, the text filling it below the
    // menu; laid out again when the frame comes after the first layout, so
    // the foot of the window stays on screen.
    void SchalterEinrichten();
    void FensterEinrichten();

protected:
    using QDialog::QDialog;
    void keyPressEvent(QKeyEvent* ereignis) override;
    // Its frame is fixed, so the system menu offers no size command; each
    // time the program shows it, the window's own opening runs (Gezeigt),
    // not when the window system shows it again after minimising.
    void showEvent(QShowEvent* ereignis) override;
    virtual void Gezeigt() = 0;

private:
    RahmenWache rahmenWache_{this, [this] { SchalterEinrichten(); }};
};

// The font command of these windows: the font dialog works on a copy of the
// program font, which takes the choice only on OK. True when it did.
bool ProgrammSchriftWaehlen(const std::function<bool(TSchrift&)>& dialog, TSchrift& schrift);

} // namespace zw
