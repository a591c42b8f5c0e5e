/*
 * Lets the user choose a network printer port. On Windows the shell's browse dialog does all of
 * it. Elsewhere NetzwerkpfadWaehlen lists the printers that answer within kSuchZeit and shows them
 * in a TNetzwerkForm with an editable path. Selecting an item copies the bare port name it stores
 * under Qt::UserRole into the edit. OK accepts an empty edit or text that PortAufloesen resolves;
 * other text raises a warning and keeps the dialog open. The confirmed path is returned without a
 * trailing separator, and the current directory is restored on every way out.
 */
#include "ui/NetzwerkDlg.h"

#include "platform/Pfad.h"
#include "ui/DruckDlg.h"
#include "ui/Layout.h"

#ifdef Q_OS_WIN
#include "platform/WindowsAufrufe.h"
#endif

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zw {

namespace {

// Printers that announce themselves on the network get this long to answer.
constexpr std::chrono::milliseconds kSuchZeit{1000};

// Removes at most one trailing slash or backslash and keeps a lone separator. Example: "\\srv\q\"
// becomes "\\srv\q", while "/" stays "/".
QString OhneTrennerAmEnde(QString pfad) {
    if (pfad.size() > 1 && (pfad.endsWith(u'/') || pfad.endsWith(u'\\')))
        pfad.chop(1);
    return pfad;
}

// The typed text as the warning names it: a path expanded against the
// current directory, any other string as it stands.
QString VollerName(const QString& text) {
    // Text containing "://", text without a forward slash, and absolute paths are returned
    // unchanged; "drucker" stays "drucker". Relative paths are resolved and cleaned: "a/../b"
    // becomes the current directory plus "/b".
    if (text.contains(QStringLiteral("://")) || !text.contains(u'/') || QDir::isAbsolutePath(text))
        return text;
    return QDir::cleanPath(QDir::current().absoluteFilePath(text));
}

} // namespace

TNetzwerkForm::TNetzwerkForm(QWidget* owner, Dialoge& dialoge, const QString& pfad,
                             const QString& titel, const QString& hinweis,
                             const std::vector<DruckerEintrag>& drucker)
    : TDialogFenster(owner, "NetzwerkForm", titel, Rahmen::Veraenderlich), dialoge_(dialoge) {
    LabelHinweis = Beschriftung("LabelHinweis", hinweis);
    LabelHinweis->setWordWrap(true);
    ListeDrucker = new QListWidget(this);
    ListeDrucker->setObjectName(QStringLiteral("ListeDrucker"));
    ListeDrucker->setAccessibleName(QStringLiteral("Drucker"));
    // Each item shows the name plus its description in parentheses but stores the bare name. That
    // name is what FormShow compares and what a selection copies into the edit.
    for (const DruckerEintrag& d : drucker) {
        const QString name = PortText(d.Name);
        QString text = name;
        if (!d.Beschreibung.empty())
            text += QStringLiteral(" (%1)").arg(QString::fromStdString(d.Beschreibung));
        auto* eintrag = new QListWidgetItem(text, ListeDrucker);
        eintrag->setData(Qt::UserRole, name);
    }
    LabelPfad = Beschriftung("LabelPfad", QStringLiteral("&Anschluss:"));
    EditPfad = new QLineEdit(pfad, this);
    EditPfad->setObjectName(QStringLiteral("EditPfad"));
    EditPfad->setAccessibleName(QStringLiteral("Anschluss"));
    LabelPfad->setBuddy(EditPfad);

    ButtonOk = Knopf("ButtonOk", QStringLiteral("O&K"), true);
    ButtonAbbrechen = Knopf("ButtonAbbrechen", QStringLiteral("&Abbrechen"));
    for (QPushButton* k : {ButtonOk, ButtonAbbrechen})
        k->setFixedWidth(kLayoutKnopfBreite);

    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(kLayoutAbstand);
    zeile->addWidget(LabelPfad);
    zeile->addWidget(EditPfad, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(kLayoutAbstand);
    knoepfe->addStretch(1);
    knoepfe->addWidget(ButtonOk);
    knoepfe->addWidget(ButtonAbbrechen);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(kLayoutAbstand, kLayoutAbstand, kLayoutAbstand, kLayoutAbstand);
    spalte->setSpacing(kLayoutAbstand);
    spalte->addWidget(LabelHinweis);
    spalte->addWidget(ListeDrucker, 1);
    spalte->addLayout(zeile);
    spalte->addLayout(knoepfe);

    connect(ListeDrucker, &QListWidget::itemSelectionChanged, this,
            [this] { ListeDruckerSelectionChange(); });
    // Activating an item goes through OK, so a double click is checked like a click on the button.
    connect(ListeDrucker, &QListWidget::itemActivated, this, [this] { ButtonOk->click(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TNetzwerkForm::SchriftartZuweisen(const TSchrift& schrift, std::uint32_t hintergrund) {
    SchriftartAnwenden({LabelHinweis, ListeDrucker, LabelPfad, EditPfad},
                       {ButtonOk, ButtonAbbrechen}, schrift, hintergrund);
}

void TNetzwerkForm::SchalterEinrichten() {
    // Four button widths and a list of ten lines, so that queue names and
    // their descriptions have room.
    const int zeile = ListeDrucker->fontMetrics().height();
    ListeDrucker->setMinimumHeight(10 * zeile);
    setMinimumWidth(5 * kLayoutKnopfBreite);
    adjustSize();
    FensterEinrichten();
}

void TNetzwerkForm::FormShow() {
    SchalterEinrichten();
    // The given path is preselected in the list when it is there.
    for (int i = 0; i < ListeDrucker->count(); ++i) {
        // An exact string match, so a typed variant, such as one with a trailing separator,
        // selects nothing.
        if (ListeDrucker->item(i)->data(Qt::UserRole).toString() == EditPfad->text()) {
            ListeDrucker->setCurrentRow(i);
            break;
        }
    }
    // Focus goes to the list when there is something to pick, otherwise to the edit.
    if (ListeDrucker->count() > 0)
        ListeDrucker->setFocus();
    else
        EditPfad->setFocus();
}

void TNetzwerkForm::ListeDruckerSelectionChange() {
    const QList<QListWidgetItem*> auswahl = ListeDrucker->selectedItems();
    // An empty selection leaves the edit as it is.
    if (!auswahl.isEmpty())
        EditPfad->setText(auswahl.first()->data(Qt::UserRole).toString());
}

void TNetzwerkForm::ButtonOkClick() {
    const QString text = EditPfad->text().trimmed();
    if (text.isEmpty()) {
        // Nothing chosen: the caller says so and asks again.
        FPfad.clear();
        accept();
        return;
    }
    // The scope guard restores the cursor even if resolving throws.
    std::optional<std::string> port;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto zeiger = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        port = PortAufloesen(PortBytes(text));
    }
    // On failure the dialog stays open, with the typed text selected so it can be overwritten.
    if (!port) {
        dialoge_.Warnung(
            this, QStringLiteral("Der Netzwerk-Anschluss \"%1\" ist nicht vorhanden.\n\nStellen "
                                 "Sie sicher, dass der Zugriff auf den Netzwerk-Anschluss "
                                 "möglich ist oder geben Sie einen anderen Netzwerkpfad ein.")
                      .arg(VollerName(text)));
        EditPfad->setFocus();
        EditPfad->selectAll();
        return;
    }
    // Stores the resolved port rather than the typed text.
    FPfad = OhneTrennerAmEnde(PortText(*port));
    accept();
}

bool NetzwerkpfadWaehlen(QWidget* owner, Dialoge& dialoge, QString& pfad, const QString& titel,
                         const QString& hinweis, const TSchrift& schrift,
                         std::uint32_t hintergrund) {
#ifdef Q_OS_WIN
    // The shell's own browse dialog over the network's printers; it keeps
    // the current directory itself. A typed name it cannot resolve is
    // reported like every other warning of the program.
    (void)schrift;
    (void)hintergrund;
    std::u16string gewaehlt = pfad.toStdU16String();
    // A cancel returns false with pfad unchanged, because only the local copy was passed in.
    if (!ShellNetzwerkpfadWaehlen(gewaehlt, titel.toStdU16String(), hinweis.toStdU16String(),
                                  [&](const std::u16string& warnung) {
                                      dialoge.Warnung(owner, QString::fromStdU16String(warnung));
                                  }))
        return false;
    pfad = QString::fromStdU16String(gewaehlt);
    return true;
#else
    const QString ordner = QDir::currentPath();
    // Restores the current directory on every return, including exceptions.
    const auto zurueck = qScopeGuard([&] { QDir::setCurrent(ordner); });

    std::vector<DruckerEintrag> drucker;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto zeiger = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // A wait cursor is shown while the search waits up to kSuchZeit.
        drucker = DruckerAuflisten(kSuchZeit);
    }
    TNetzwerkForm form(owner, dialoge, pfad, titel, hinweis, drucker);
    form.SchriftartZuweisen(schrift, hintergrund);
    // A cancel leaves pfad unchanged.
    if (form.exec() != QDialog::Accepted)
        return false;
    // A confirmed empty edit yields true with an empty pfad.
    pfad = OhneTrennerAmEnde(form.Pfad());
    return true;
#endif
}

} // namespace zw
