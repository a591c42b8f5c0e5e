/*
 * Lists a table check's findings, one line each, with the table row of each finding stored in its
 * item. Zur Zeile, a double click or Enter in the list accepts, and Zeile then gives the row of
 * the current item. SchalterEinrichten places everything by hand. The list is as wide as its
 * longest finding and 3 to 15 lines high, with the buttons below it, and width and height are held
 * within the screen. FormShow runs that layout and puts the focus on the list.
 */
#include "ui/TabPruefenDlg.h"

#include "ui/Layout.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace zw {

namespace {

// Lines of findings the list shows at once; more scroll.
constexpr int kSichtbareZeilen = 15;

} // namespace

TTabPruefenForm::TTabPruefenForm(QWidget* owner, const std::vector<TabBefund>& befunde)
    : TDialogFenster(owner, "TabPruefenForm", QStringLiteral("Tabelle prüfen")) {
    const std::size_t n = befunde.size();
    // Singular and plural texts differ; "&" makes A the access key, and the buddy below sends it
    // to the list.
    LabelBefunde =
        Beschriftung("LabelBefunde", n == 1 ? QStringLiteral("1 &Auffälligkeit:")
                                            : QStringLiteral("%1 &Auffälligkeiten:").arg(n));
    ListBefunde = new QListWidget(this);
    ListBefunde->setObjectName(QStringLiteral("ListBefunde"));
    LabelBefunde->setBuddy(ListBefunde);
    ListBefunde->setAccessibleName(QStringLiteral("Auffälligkeiten"));
    for (const TabBefund& b : befunde) {
        auto* eintrag = new QListWidgetItem(QString::fromStdString(BefundZeile(b)), ListBefunde);
        // The finding's row goes in as qulonglong under UserRole; Zeile reads it back from there.
        eintrag->setData(Qt::UserRole, qulonglong(b.Zeile));
    }
    // The first finding is preselected so Zur Zeile has a target at once. With no findings there
    // is no current item, and Zeile gives 0.
    ListBefunde->setCurrentRow(0);

    ButtonZeile = Knopf("ButtonZeile", QStringLiteral("Zur &Zeile"), true);
    ButtonSchliessen = Knopf("ButtonSchliessen", QStringLiteral("S&chließen"));
    setTabOrder(ListBefunde, ButtonZeile);
    setTabOrder(ButtonZeile, ButtonSchliessen);

    connect(ButtonZeile, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    // A double click, or Enter where the list takes it itself.
    connect(ListBefunde, &QListWidget::itemActivated, this, &QDialog::accept);
}

// 0 when no item is current, as with an empty list.
std::size_t TTabPruefenForm::Zeile() const {
    const QListWidgetItem* eintrag = ListBefunde->currentItem();
    return eintrag ? std::size_t(eintrag->data(Qt::UserRole).toULongLong()) : 0;
}

void TTabPruefenForm::SchriftartZuweisen(const TSchrift& schrift, std::uint32_t hintergrund) {
    SchriftartAnwenden({LabelBefunde, ListBefunde}, {ButtonZeile, ButtonSchliessen}, schrift,
                       hintergrund);
}

void TTabPruefenForm::SchalterEinrichten() {
    const int rand = kLayoutAbstand;
    for (QPushButton* k : {ButtonZeile, ButtonSchliessen})
        k->resize(kLayoutKnopfBreite, SteuerelementHoehe(k->font(), k));
    LabelBefunde->adjustSize();
    LabelBefunde->move(rand, rand);

    // As wide as the longest finding, but not wider than the screen.
    const QFont schrift = ListBefunde->font();
    // At least wide enough for both buttons side by side with margins around and between them.
    int breite = 2 * kLayoutKnopfBreite + 3 * rand;
    for (int i = 0; i < ListBefunde->count(); ++i)
        breite = qMax(breite, TextBreite(schrift, ListBefunde->item(i)->text()) + 2 * rand +
                                  ListBefunde->verticalScrollBar()->sizeHint().width());
    // The count is held between 3 and kSichtbareZeilen: 1 finding still gets 3 lines, and 40
    // findings get 15.
    const int zeilen = qMin(kSichtbareZeilen, qMax(ListBefunde->count(), 3));
    const int listeOben = LabelBefunde->y() + LabelBefunde->height() + rand / 2;
    int hoehe = zeilen * SchriftHoehe(schrift) + 2 * ListBefunde->frameWidth() + 4;
    if (const QScreen* bildschirm = screen()) {
        // At a very large font the list gets fewer lines, so the buttons
        // stay on the screen; the frame counts as it is known.
        const QRect platz = bildschirm->availableGeometry();
        const QSize rahmen = FensterRahmen(this);
        breite = qMin(breite, platz.width() - 2 * rand - rahmen.width());
        // rest is the screen height left for the list once the frame, the list's top, two margins
        // and the button row are taken off. The list keeps at least two lines even if that runs
        // past the screen.
        const int rest =
            platz.height() - rahmen.height() - listeOben - 2 * rand - ButtonZeile->height();
        hoehe = qMin(hoehe, qMax(rest, 2 * SchriftHoehe(schrift)));
    }
    ListBefunde->setGeometry(rand, listeOben, breite, hoehe);

    // The buttons follow the list's final height, after any cut for the screen.
    const int knopfOben = ListBefunde->y() + ListBefunde->height() + rand;
    ButtonZeile->move(rand, knopfOben);
    ButtonSchliessen->move(2 * rand + ButtonZeile->width(), knopfOben);
    // The window is fixed to the list's width plus margins, down to the buttons' bottom edge plus
    // one margin.
    setFixedSize(breite + 2 * rand, knopfOben + ButtonZeile->height() + rand);
    FensterEinrichten();
}

void TTabPruefenForm::FormShow() {
    SchalterEinrichten();
    ListBefunde->setFocus();
}

} // namespace zw
