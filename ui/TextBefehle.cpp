/*
 * Carries out the shared text commands on the text control and search that a window passes to
 * TextBefehleAn. It also holds one item description per TextPunktArt. The commands go through
 * those stored pointers, so TextBefehleAn must have run before any command fires.
 */
#include "ui/TextBefehle.h"

#include "ui/Suchen.h"
#include "ui/TextFeld.h"

#include <array>

namespace zw {

void TextBefehle::TextBefehleAn(TextFeld& feld, Suche& suche) {
    feld_ = &feld;
    suche_ = &suche;
}

void TextBefehle::MenuBearbeitenAllesMarkierenClick() {
    feld_->setFocus();
    feld_->selectAll();
}

// The popup's select all does exactly what the menu's does.
void TextBefehle::RePopupAllesMarkierenClick() {
    MenuBearbeitenAllesMarkierenClick();
}

void TextBefehle::MenuBearbeitenKopierenClick() {
    feld_->copy();
}

void TextBefehle::MenuBearbeitenSuchenClick() {
    suche_->SuchenZeigen();
}

const TextPunktDaten& TextPunktBeschreibung(TextPunktArt art) {
    using T = TextBefehle;
    // art indexes this array, so the entries must stay in the order of TextPunktArt. Weitersuchen
    // has no command here, so TextPunkt takes the window's own. The popup items have empty
    // shortcuts, and popup copy reuses the menu's copy command.
    static const std::array<TextPunktDaten, 6> punkte = {{
        {"MenuBearbeitenSuchen", QStringLiteral("&Suchen..."), QKeySequence(Qt::CTRL | Qt::Key_F),
         &T::MenuBearbeitenSuchenClick},
        {"MenuBearbeitenWeiterSuchen", QStringLiteral("&Weitersuchen"), QKeySequence(Qt::Key_F3),
         nullptr},
        {"MenuBearbeitenAllesMarkieren", QStringLiteral("Alles &markieren"),
         QKeySequence(Qt::CTRL | Qt::Key_A), &T::MenuBearbeitenAllesMarkierenClick},
        {"MenuBearbeitenKopieren", QStringLiteral("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C),
         &T::MenuBearbeitenKopierenClick},
        {"RePopupAllesMarkieren", QStringLiteral("Alles &markieren"), QKeySequence(),
         &T::RePopupAllesMarkierenClick},
        {"RePopupKopieren", QStringLiteral("&Kopieren"), QKeySequence(),
         &T::MenuBearbeitenKopierenClick},
    }};
    return punkte[std::size_t(art)];
}

} // namespace zw
