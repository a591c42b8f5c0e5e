#pragma once
// The commands that every window showing a text has under the same names:
// select all (menu and popup), copy and find. They are the text control's
// own operations; the window ties its menu items to them. Their items look
// the same in every window (caption, access key, shortcut), so they are
// described here once.

#include "ui/Menues.h"

namespace zw {

class Suche;
class TextFeld;

class TextBefehle {
public:
    // The focus to the text and the whole text selected.
    void MenuBearbeitenAllesMarkierenClick();
    void RePopupAllesMarkierenClick();
    void MenuBearbeitenKopierenClick();
    void MenuBearbeitenSuchenClick();

protected:
    // The window's text control and its search, once both exist.
    void TextBefehleAn(TextFeld& feld, Suche& suche);
    ~TextBefehle() = default;

private:
    TextFeld* feld_ = nullptr;
    Suche* suche_ = nullptr;
};

// The items of the text commands. Find next is every window's own command
// (it also depends on the window's search state), so its item takes the
// window's name and command; the popup's items have no shortcut.
enum class TextPunktArt {
    Suchen,
    WeiterSuchen,
    AllesMarkieren,
    Kopieren,
    PopupAllesMarkieren,
    PopupKopieren
};

struct TextPunktDaten {
    const char* Name;
    QString Text;
    QKeySequence Kuerzel;
    void (TextBefehle::*Befehl)();
};
const TextPunktDaten& TextPunktBeschreibung(TextPunktArt art);

template <class Fenster>
MenuPunkt<Fenster> TextPunkt(TextPunktArt art, QAction*& aktion, const char* name = nullptr,
                             void (Fenster::*befehl)() = nullptr) {
    const TextPunktDaten& d = TextPunktBeschreibung(art);
    return {&aktion, name ? name : d.Name, d.Text, d.Kuerzel,
            befehl ? befehl : static_cast<void (Fenster::*)()>(d.Befehl)};
}

} // namespace zw
