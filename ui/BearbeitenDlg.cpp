/*
 * Implements the table editor window: a plain-text field with a menu bar, a context menu and a
 * status line that shows the code of the character at the caret. The constructor builds the
 * controls and menus, connects the field's text and selection signals to RichEditChange and
 * RichEditSelectionChange, which switch the commands, and then loads tabDatei as an unchanged
 * text. Saving runs through Speichern, SpeichernUnter and Gespeichert, which share FTabDatei,
 * FileType and geladen_, the record of what was loaded. New, Open and closing first pass
 * FrageUndSpeichern, so a changed text is offered for saving before it is dropped.
 */
#include "ui/BearbeitenDlg.h"

#include "platform/Fehlerbehandlung.h"
#include "platform/Pfad.h"
#include "ui/EditFeld.h"
#include "ui/Hilfe.h"
#include "ui/Layout.h"
#include "ui/Menues.h"
#include "ui/SpeicherTypen.h"
#include "ui/Suchen.h"
#include "ui/TabPruefenDlg.h"

#include "core/Tabelle.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace zw {

// MenuTabelleNeuClick puts this text in as the whole new table; each of its lines starts with the
// semicolon that the text itself names as the comment mark.
const std::u16string TabellenVorlage =
    u"; Kommentarzeilen beginnen mit Semikolon (;)\r\n"
    u"; Die Dezimal-Werte müssen mindestens durch ein Leerzeichen voneinander getrennt sein\r\n"
    u"; Beispiel (Normalerweise ohne Semikolon):\r\n"
    u"; 097 065 Ersetzt \"a\" durch \"A\"\r\n"
    u"; Such-Dez., Ersetz-Dez., Kommentartext\r\n";

namespace {

// The open dialog's filter list. The constructor preselects index 1 here, and kStandardEndung
// serves as the default extension of both dialogs.
const QString kFilterOeffnen = DateiFilter({ArtTabelle, ArtRtf, ArtText, ArtAlle, ArtWordOdt});
// A table saved as "Tabelle" is ANSI text like one saved as "Textdokument";
// the entry a loaded table preselects follows its extension.
const SpeicherTypen kSpeicherTypen = {
    {ArtTabelle, tfText},
    {ArtRtf, tfRtf},
    {ArtText, tfText},
    {ArtUnicode, tfUnicode},
};
// Given to both file dialogs as their StandardEndung.
const QString kStandardEndung = QStringLiteral("TAB");

// A null pointer from mimeData counts as no text, so paste stays disabled rather than
// dereferencing it.
bool ZwischenablageHatText() {
    const QMimeData* daten = QGuiApplication::clipboard()->mimeData();
    return daten && daten->hasText();
}

} // namespace

// The actions must exist before the connections below, because loading the file already emits
// textChanged, which runs RichEditChange and touches them.
TTabBearbeitenForm::TTabBearbeitenForm(QWidget* owner, Dialoge& dialoge,
                                       const QString& programmOrdner, TSchrift& programmSchrift,
                                       std::uint32_t hintergrund, const QString& tabDatei)
    : TTextFenster(owner), dialoge_(dialoge), programmOrdner_(programmOrdner),
      programmSchrift_(programmSchrift), hintergrund_(hintergrund) {
    setObjectName(QStringLiteral("TabBearbeitenForm"));

    RichEdit = new EditFeld(this);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setAccessibleName(QStringLiteral("Tabelle"));
    MenuErzeugen();

    StatusZeile = new QStatusBar(this);
    StatusZeile->setObjectName(QStringLiteral("StatusZeile"));
    StatusZeile->setSizeGripEnabled(false);
    StatusZeile->setAccessibleName(QStringLiteral("Zeichen an der Schreibmarke"));
    LabelZeichen = new QLabel(StatusZeile);
    LabelZeichen->setObjectName(QStringLiteral("LabelZeichen"));
    StatusZeile->addWidget(LabelZeichen, 1);

    // Menu bar, text and status line are stacked with no margins or spacing; setMenuBar puts the
    // menu bar above the layout's widgets.
    auto* lage = new QVBoxLayout(this);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->setSpacing(0);
    lage->setMenuBar(MainMenu1);
    lage->addWidget(RichEdit);
    lage->addWidget(StatusZeile);

    // Every change of the text and of the selection switches the commands,
    // the loading below included.
    connect(RichEdit, &QPlainTextEdit::textChanged, this,
            [this] { Ausfuehren(this, dialoge_, &TTabBearbeitenForm::RichEditChange); });
    // Undo and modification state change without a textChanged in every case, so each gets its own
    // connection to the same switching.
    connect(RichEdit, &QPlainTextEdit::modificationChanged, this,
            [this] { Ausfuehren(this, dialoge_, &TTabBearbeitenForm::RichEditChange); });
    connect(RichEdit, &QPlainTextEdit::undoAvailable, this,
            [this] { Ausfuehren(this, dialoge_, &TTabBearbeitenForm::RichEditChange); });
    connect(RichEdit, &QPlainTextEdit::selectionChanged, this,
            [this] { Ausfuehren(this, dialoge_, &TTabBearbeitenForm::RichEditSelectionChange); });
    connect(RichEdit, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { Ausfuehren(this, dialoge_, &TTabBearbeitenForm::RichEditSelectionChange); });
    // The label's accessible name is set together with its text, so a screen reader announces the
    // same words the label shows.
    const auto zeichenZeigen = [this] {
        const QString text = ZeichenAnzeige();
        LabelZeichen->setText(text);
        LabelZeichen->setAccessibleName(text);
    };
    connect(RichEdit, &QPlainTextEdit::cursorPositionChanged, this, zeichenZeigen);
    // Also on text changes: a forward delete keeps the caret's position but changes the character
    // under it.
    connect(RichEdit, &QPlainTextEdit::textChanged, this, zeichenZeigen);

    // The caption is built from FTabDatei, so the path has to be stored before CaptionAnzeigen.
    FTabDatei = tabDatei;
    CaptionAnzeigen();
    // Find-next stays off until the search object's callback enables it after a search; delete
    // waits for a selection.
    MenuBearbeitenWeiterSuchen->setEnabled(false);
    MenuBearbeitenLoeschen->setEnabled(false);

    // The type is stored before a failure, as the loader does.
    FileType = DateiTypErmitteln(AlsPfad(FTabDatei));
    // If DokumentLaden throws, the exception leaves the constructor with FileType taken from the
    // extension and no text loaded.
    const Dokument dokument = DokumentLaden(AlsPfad(FTabDatei));
    FileType = dokument.Typ;
    // geladen_ is what Speichern, ErsetzenErlaubt and NulMelden later consult about this file.
    geladen_ = Geladen::Aus(FTabDatei, dokument);
    RichEdit->TextSetzen(dokument.Text);

    // A freshly loaded text counts as unchanged and has no selection, so save, copy and cut are
    // switched off here explicitly after the signals of loading have run.
    RichEdit->GeaendertSetzen(false);
    MenuTabelleSpeichern->setEnabled(false);
    MenuBearbeitenKopieren->setEnabled(false);
    RePopupKopieren->setEnabled(false);
    RePopupAusschneiden->setEnabled(false);
    MenuBearbeitenAusschneiden->setEnabled(false);

    DialogOeffnen.Art = DateiDialogArt::Oeffnen;
    DialogOeffnen.Titel = QStringLiteral("Öffnen");
    DialogOeffnen.Filter = kFilterOeffnen;
    DialogOeffnen.FilterIndex = 1;
    DialogOeffnen.StandardEndung = kStandardEndung;
    DialogSpeichern.Art = DateiDialogArt::Speichern;
    DialogSpeichern.Titel = QStringLiteral("Speichern unter");
    // Built from kSpeicherTypen, so a dialog index maps to a file type through TypZu and back
    // through IndexZu.
    DialogSpeichern.Filter = kSpeicherTypen.Filter();
    DialogSpeichern.FilterIndex = 1;
    DialogSpeichern.StandardEndung = kStandardEndung;

    // The default chooser for RePopupSchriftartClick, which calls it through
    // ProgrammSchriftWaehlen; it edits the font passed to it.
    FontDialog1 = [this](TSchrift& schrift) { return dialoge_.SchriftWaehlen(this, schrift); };
    // The callback enables find-next once a search has run; MerkActiveControl is the same member
    // the file and font commands hand to FokusBereich.
    DialogSuchen = new Suche(
        this, *RichEdit, dialoge_, [this] { MenuBearbeitenWeiterSuchen->setEnabled(true); },
        MerkActiveControl);
    TextBefehleAn(*RichEdit, *DialogSuchen);

    RichEdit->KontextmenueSetzen(RePopup);
}

// Each entry gives the field that receives the new action, its object name, its text with the &
// mnemonic, the shortcut and the handler; an empty {} entry divides groups.
void TTabBearbeitenForm::MenuErzeugen() {
    using T = TTabBearbeitenForm;
    MainMenu1 = MenuLeisteAnlegen(this);
    const auto taste = [](QKeyCombination kombination) { return QKeySequence(kombination); };
    const QKeySequence ohne;

    MenuTabelle = MenuAnlegen<T>(
        this, dialoge_, MainMenu1, "MenuTabelle", QStringLiteral("&Tabelle"),
        {{&MenuTabelleNeu, "MenuTabelleNeu", QStringLiteral("&Neu"), taste(Qt::CTRL | Qt::Key_N),
          &T::MenuTabelleNeuClick},
         {&MenuTabelleOeffnen, "MenuTabelleOeffnen", QStringLiteral("Ö&ffnen..."),
          taste(Qt::CTRL | Qt::Key_O), &T::MenuTabelleOeffnenClick},
         {&MenuTabelleSpeichern, "MenuTabelleSpeichern", QStringLiteral("&Speichern"),
          taste(Qt::CTRL | Qt::Key_S), &T::MenuTabelleSpeichernClick},
         {&MenuTabelleSpeichernUnter, "MenuTabelleSpeichernUnter",
          QStringLiteral("Speichern &unter..."), taste(Qt::CTRL | Qt::Key_U),
          &T::MenuTabelleSpeichernUnterClick},
         {},
         {&MenuTabellePruefen, "MenuTabellePruefen", QStringLiteral("Tabelle &prüfen"),
          taste(Qt::Key_F7), &T::MenuTabellePruefenClick},
         {},
         {&MenuTabelleBeenden, "MenuTabelleBeenden", QStringLiteral("S&chließen"),
          taste(Qt::ALT | Qt::Key_F4), &T::MenuTabelleBeendenClick}});

    // Search, find-next, select-all and copy come from TextPunkt presets; find-next gets
    // MenuBearbeitenWeiterSuchenClick as its handler.
    MenuBearbeiten = MenuAnlegen<T>(
        this, dialoge_, MainMenu1, "MenuBearbeiten", QStringLiteral("&Bearbeiten"),
        {TextPunkt<T>(TextPunktArt::Suchen, MenuBearbeitenSuchen),
         TextPunkt<T>(TextPunktArt::WeiterSuchen, MenuBearbeitenWeiterSuchen, nullptr,
                      &T::MenuBearbeitenWeiterSuchenClick),
         {},
         {&MenuBearbeitenRueckgaengig, "MenuBearbeitenRueckgaengig", QStringLiteral("&Rückgängig"),
          taste(Qt::CTRL | Qt::Key_Z), &T::MenuBearbeitenRueckgaengigClick},
         {},
         TextPunkt<T>(TextPunktArt::AllesMarkieren, MenuBearbeitenAllesMarkieren),
         TextPunkt<T>(TextPunktArt::Kopieren, MenuBearbeitenKopieren),
         {&MenuBearbeitenAusschneiden, "MenuBearbeitenAusschneiden",
          QStringLiteral("&Ausschneiden"), taste(Qt::CTRL | Qt::Key_X),
          &T::MenuBearbeitenAusschneidenClick},
         {&MenuBearbeitenEinfuegen, "MenuBearbeitenEinfuegen", QStringLiteral("&Einfügen"),
          taste(Qt::CTRL | Qt::Key_V), &T::MenuBearbeitenEinfuegenClick},
         {&MenuBearbeitenLoeschen, "MenuBearbeitenLoeschen", QStringLiteral("&Löschen"), ohne,
          &T::MenuBearbeitenLoeschenClick}});

    MenuHilfe = MenuAnlegen<T>(this, dialoge_, MainMenu1, "MenuHilfe", QStringLiteral("&Hilfe"),
                               {{&MenuHilfeHilfe, "MenuHilfeHilfe", QStringLiteral("&Hilfe..."),
                                 taste(Qt::Key_F1), &T::MenuHilfeHilfeClick}});

    RePopup = new QMenu(this);
    RePopup->setObjectName(QStringLiteral("RePopup"));
    RePopup->setAccessibleName(QStringLiteral("Kontextmenü der Tabelle"));
    // The context menu's cut and paste reuse the Bearbeiten menu's handlers, but they are separate
    // actions, so RichEditSelectionChange and EinfuegenSchalten switch both.
    PunkteAnlegen<T>(this, dialoge_, RePopup,
                     {{&RePopupSchriftart, "RePopupSchriftart", QStringLiteral("&Schriftart..."),
                       ohne, &T::RePopupSchriftartClick},
                      {},
                      TextPunkt<T>(TextPunktArt::PopupKopieren, RePopupKopieren),
                      {&RePopupAusschneiden, "RePopupAusschneiden", QStringLiteral("&Ausschneiden"),
                       ohne, &T::MenuBearbeitenAusschneidenClick},
                      {&RePopupEinfuegen, "RePopupEinfuegen", QStringLiteral("&Einfügen"), ohne,
                       &T::MenuBearbeitenEinfuegenClick},
                      {},
                      TextPunkt<T>(TextPunktArt::PopupAllesMarkieren, RePopupAllesMarkieren)});
}

void TTabBearbeitenForm::CaptionAnzeigen() {
    // Only the file-name part of FTabDatei is shown before the fixed title.
    setWindowTitle(QStringLiteral("%1 - Tabelle bearbeiten").arg(DateiName(FTabDatei)));
}

Antwort TTabBearbeitenForm::SpeichernTest() {
    // Passes the modified flag, so an unchanged text gives Keine without asking.
    return AenderungenFragen(dialoge_, this, RichEdit->Geaendert(), FTabDatei);
}

bool TTabBearbeitenForm::FrageUndSpeichern() {
    // WeiterNachFrage decides from the answer whether to go on and calls Speichern for the save
    // answer; New, Open and closing stop when this is false.
    return WeiterNachFrage(SpeichernTest(), [this] { return Speichern(); });
}

// An unchanged text returns true at once and writes nothing, so an untouched file is never
// rewritten.
bool TTabBearbeitenForm::Speichern() {
    if (!RichEdit->Geaendert())
        return true;
    // The text of a Word or OpenDocument file never goes back over it.
    if (geladen_.DokumentQuelle(FTabDatei))
        return SpeichernUnter(TextNameFuer(FTabDatei));
    // The check is made against geladen_, the record of the file last loaded or written.
    if (!ErsetzenErlaubt(dialoge_, this, geladen_, FTabDatei))
        return false;
    TextDateiSpeichern(AlsPfad(FTabDatei), RichEdit->Text(), FileType, &programmSchrift_);
    // Only after a successful write: if TextDateiSpeichern throws, the text stays marked as
    // changed.
    Gespeichert();
    return true;
}

void TTabBearbeitenForm::Gespeichert() {
    // Tells geladen_ that FTabDatei has been written, then clears the modified flag and disables
    // Speichern until the next edit.
    geladen_.Geschrieben(FTabDatei);
    RichEdit->GeaendertSetzen(false);
    MenuTabelleSpeichern->setEnabled(false);
}

void TTabBearbeitenForm::SetSaveFileType() {
    // Must run after the save dialog has returned, so FileType follows the entry the user chose.
    FileType = kSpeicherTypen.TypZu(DialogSpeichern.FilterIndex);
}

void TTabBearbeitenForm::SetSaveFilterIndex() {
    // No entry saves UTF-8: such a table is written back as ANSI text.
    DialogSpeichern.FilterIndex = kSpeicherTypen.IndexZu(FileType, FTabDatei);
}

void TTabBearbeitenForm::SchriftartZuweisen() {
    // The same font and background as the main window; the window is then laid out again for the
    // font's size.
    SchriftUndHintergrundZuweisen(RichEdit, programmSchrift_, hintergrund_);
    SchalterEinrichten();
}

void TTabBearbeitenForm::EinfuegenSchalten() {
    const bool text = ZwischenablageHatText();
    // The menu and the context menu have separate paste actions, and both are switched.
    MenuBearbeitenEinfuegen->setEnabled(text);
    RePopupEinfuegen->setEnabled(text);
}

// Undo, paste and the save type are set when the window is shown; the constructor only switches
// off what a fresh load rules out.
void TTabBearbeitenForm::FormShow() {
    SchalterEinrichten();
    MenuBearbeitenRueckgaengig->setEnabled(RichEdit->KannRueckgaengig());
    EinfuegenSchalten();
    SetSaveFilterIndex();
}

void TTabBearbeitenForm::Gezeigt() {
    // Runs through Ausfuehren like the signal handlers, so an error here is handled the same way.
    Ausfuehren(this, dialoge_, &TTabBearbeitenForm::FormShow);
}

bool TTabBearbeitenForm::FormCloseQuery() {
    // Yes: a failed save leaves this by its error, and the window stays.
    return FrageUndSpeichern();
}

// schliessen stays false when the query throws or the user cancels; the event is then ignored and
// the window stays open.
void TTabBearbeitenForm::closeEvent(QCloseEvent* ereignis) {
    bool schliessen = false;
    BefehlAusfuehren(dialoge_, this, [&] { schliessen = FormCloseQuery(); });
    if (schliessen)
        QDialog::closeEvent(ereignis);
    else
        ereignis->ignore();
}

void TTabBearbeitenForm::RichEditChange() {
    // Undo follows the field; select-all and search need some text; Speichern follows the modified
    // flag, so undoing back to the saved state disables it again.
    MenuBearbeitenRueckgaengig->setEnabled(RichEdit->KannRueckgaengig());
    const bool text = !RichEdit->IstLeer();
    MenuBearbeitenAllesMarkieren->setEnabled(text);
    RePopupAllesMarkieren->setEnabled(text);
    MenuBearbeitenSuchen->setEnabled(text);
    MenuTabelleSpeichern->setEnabled(RichEdit->Geaendert());
}

void TTabBearbeitenForm::RichEditSelectionChange() {
    const bool auswahl = RichEdit->textCursor().hasSelection();
    MenuBearbeitenLoeschen->setEnabled(auswahl);
    MenuBearbeitenKopieren->setEnabled(auswahl);
    RePopupKopieren->setEnabled(auswahl);
    MenuBearbeitenAusschneiden->setEnabled(auswahl);
    RePopupAusschneiden->setEnabled(auswahl);
    // Paste is checked again because a cut both fills the clipboard and removes the selection.
    EinfuegenSchalten();
}

void TTabBearbeitenForm::MenuTabelleNeuClick() {
    // Stops when the user cancels or declines; after that the text is replaced without another
    // question.
    if (!FrageUndSpeichern())
        return;
    // The new name NoName.tab lies in the current table's folder, so a later save goes there
    // unless another name is chosen.
    FTabDatei =
        QDir::toNativeSeparators(QDir(Ordner(FTabDatei)).filePath(QStringLiteral("NoName.tab")));
    CaptionAnzeigen();
    RichEdit->TextSetzen(TabellenVorlage);
    // The template counts as unchanged, so closing right after New asks nothing.
    RichEdit->GeaendertSetzen(false);
    // The caret goes after the comment lines, where the first entry is typed.
    RichEdit->moveCursor(QTextCursor::End);
    MenuTabelleSpeichern->setEnabled(false);
}

void TTabBearbeitenForm::MenuTabelleOeffnenClick() {
    // The dialog starts in the current table's folder with no file name preset.
    DialogOeffnen.Ordner = Ordner(FTabDatei);
    DialogOeffnen.DateiName.clear();
    const FokusBereich fokus(MerkActiveControl, RichEdit);
    if (!dialoge_.DateiWaehlen(this, DialogOeffnen))
        return;
    // Asked only now, when it is clear that another file is to be read.
    if (!FrageUndSpeichern())
        return;

    // Read first: a file that cannot be read leaves text, changes and path
    // as they were, so a later save never writes the old text over it.
    const QString pfad = DialogOeffnen.DateiName;
    const Dokument dokument = DokumentLaden(AlsPfad(pfad));
    // Only after a successful read do path, record, text and type change together.
    FTabDatei = pfad;
    geladen_ = Geladen::Aus(pfad, dokument);
    RichEdit->TextSetzen(dokument.Text);
    FileType = dokument.Typ;
    // Needs both FTabDatei and FileType, so it follows both assignments.
    SetSaveFilterIndex();
    CaptionAnzeigen();
    RichEdit->GeaendertSetzen(false);
    MenuTabelleSpeichern->setEnabled(false);
    // Reads geladen_, so it can only run once the new record has been stored.
    NulMelden(dialoge_, this, geladen_);
}

void TTabBearbeitenForm::MenuTabelleSpeichernClick() {
    // The result is not used: a refusal leaves the text marked as changed and Speichern enabled.
    Speichern();
}

void TTabBearbeitenForm::MenuTabelleSpeichernUnterClick() {
    // The current path is the suggestion, so the dialog opens on the table's own name.
    SpeichernUnter(FTabDatei);
}

bool TTabBearbeitenForm::SpeichernUnter(const QString& vorschlag) {
    // Speichern passes TextNameFuer's name here for a Word or OpenDocument source, so the text is
    // offered beside the document.
    DialogSpeichern.AnDatei(vorschlag);
    const FokusBereich fokus(MerkActiveControl, RichEdit);
    if (!dialoge_.DateiWaehlen(this, DialogSpeichern))
        return false;
    // Checked against the chosen name before FTabDatei changes, so a refusal leaves the editor on
    // its old file.
    if (!ErsetzenErlaubt(dialoge_, this, geladen_, DialogSpeichern.DateiName))
        return false;
    FTabDatei = DialogSpeichern.DateiName;
    // The type comes from the filter entry chosen in the dialog, not from the loaded file.
    SetSaveFileType();
    // Written whether changed or not: the user asked for this file.
    TextDateiSpeichern(AlsPfad(FTabDatei), RichEdit->Text(), FileType, &programmSchrift_);
    CaptionAnzeigen();
    Gespeichert();
    return true;
}

// Checks the current text in the editor, saved or not.
void TTabBearbeitenForm::MenuTabellePruefenClick() {
    const FokusBereich fokus(MerkActiveControl, RichEdit);
    const std::u16string text = RichEdit->Text();
    const std::vector<TabBefund> befunde = TabTextPruefen(text);
    if (befunde.empty()) {
        // With no findings the text is read with TabTextAuswerten only to count its entries for
        // the message.
        const std::size_t n = TabTextAuswerten(text).size();
        // n == 1 picks the singular wording; 3 entries give "Die Tabelle hat 3 Einträge und keine
        // Auffälligkeiten."
        dialoge_.Information(this, n == 1 ? QStringLiteral("Die Tabelle hat 1 Eintrag und keine "
                                                           "Auffälligkeiten.")
                                          : QStringLiteral("Die Tabelle hat %1 Einträge und keine "
                                                           "Auffälligkeiten.")
                                                .arg(n));
        return;
    }
    // The findings window shows the program font and background; a result line of 0 selects
    // nothing.
    TTabPruefenForm form(this, befunde);
    form.SchriftartZuweisen(programmSchrift_, hintergrund_);
    if (form.exec() == QDialog::Accepted && form.Zeile() > 0)
        ZeileMarkieren(form.Zeile());
}

void TTabBearbeitenForm::ZeileMarkieren(std::size_t zeile) {
    const QTextBlock block = RichEdit->document()->findBlockByNumber(int(zeile) - 1);
    if (!block.isValid())
        return;
    // The cursor starts at the line's beginning and extends to its end, which selects the line
    // without its line break.
    QTextCursor c(block);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    RichEdit->setTextCursor(c);
    RichEdit->ensureCursorVisible();
}

QString TTabBearbeitenForm::ZeichenAnzeige() const {
    const QTextCursor c = RichEdit->textCursor();
    const QTextBlock block = c.block();
    // The caret's offset inside its line: at position 17 in a block starting at 12, spalte is 5
    // and is shown as "Spalte 6".
    const int spalte = c.position() - block.position();
    const QString ort =
        QStringLiteral("Zeile %1, Spalte %2").arg(block.blockNumber() + 1).arg(spalte + 1);
    const QString zeile = block.text();
    // Past the last character of the line the caret sits on a line end, or on the text's end when
    // no block follows.
    if (spalte >= zeile.size())
        return (block.next().isValid() ? QStringLiteral("Zeilenende, ")
                                       : QStringLiteral("Textende, ")) +
               ort;
    const char16_t z = zeile[spalte].unicode();
    // A character beyond 16 bits: a table writes its two halves one by one.
    if (QChar::isHighSurrogate(z) && spalte + 1 < zeile.size() &&
        QChar::isLowSurrogate(zeile[spalte + 1].unicode()))
        return QStringLiteral("Zeichen „%1“ aus den Codes %2 und %3, ")
                   .arg(zeile.mid(spalte, 2))
                   .arg(int(z))
                   .arg(int(zeile[spalte + 1].unicode())) +
               ort;
    // Space and tab get a word because they show nothing in quotes; control codes, 0x7F to 0x9F
    // and lone surrogates get only their number; "ä" gives "Zeichen 228 „ä“, Zeile 1, Spalte 1".
    QString name;
    if (z == u' ')
        name = QStringLiteral(" (Leerzeichen)");
    else if (z == u'\t')
        name = QStringLiteral(" (Tabulator)");
    else if (z >= 0x20 && !(z >= 0x7F && z < 0xA0) && !QChar::isSurrogate(z))
        name = QStringLiteral(" „%1“").arg(QChar(z));
    return QStringLiteral("Zeichen %1%2, ").arg(int(z)).arg(name) + ort;
}

void TTabBearbeitenForm::MenuTabelleBeendenClick() {
    // close() sends a close event, so closeEvent's save question applies to this command too.
    close();
}

void TTabBearbeitenForm::MenuBearbeitenRueckgaengigClick() {
    RichEdit->undo();
}

void TTabBearbeitenForm::MenuBearbeitenAusschneidenClick() {
    RichEdit->cut();
}

void TTabBearbeitenForm::MenuBearbeitenEinfuegenClick() {
    RichEdit->paste();
}

void TTabBearbeitenForm::MenuBearbeitenLoeschenClick() {
    // Unlike cut, this removes the selection without touching the clipboard; the edited cursor is
    // set back on the field.
    QTextCursor c = RichEdit->textCursor();
    c.removeSelectedText();
    RichEdit->setTextCursor(c);
}

void TTabBearbeitenForm::MenuBearbeitenWeiterSuchenClick() {
    // Repeats the search through the same Suche object that the search command uses.
    DialogSuchen->SuchLauf();
}

void TTabBearbeitenForm::RePopupSchriftartClick() {
    const FokusBereich fokus(MerkActiveControl, RichEdit);
    // The font changes only when the dialog is confirmed.
    if (ProgrammSchriftWaehlen(FontDialog1, programmSchrift_))
        SchriftartZuweisen();
}

void TTabBearbeitenForm::MenuHilfeHilfeClick() {
    HilfeAnzeigen(this, dialoge_, programmOrdner_, programmSchrift_, hintergrund_);
    // The font may have been changed in the viewer.
    SchriftartZuweisen();
}

} // namespace zw
