/*
 * Builds and runs the help viewer. HilfeAnzeigen checks for the help file beside the program,
 * constructs a THilfeForm, applies the program font and shows the form modally. The constructor
 * reads the file once and keeps it either as a parsed RTF document in rtf_ or as decoded plain
 * text in text_. InhaltZeigen fills the text control from whichever one is set. For RTF,
 * DokumentEinfuegen rebuilds the formatted text from the stored document on every font change,
 * scaling each size by the program font's size over the document's body size. Menu entries are
 * enabled by content and selection, and printing lays a clone of the shown document out on printer
 * pages.
 */
#include "ui/Hilfe.h"

#include "core/MoFiles.h"
#include "platform/Fehlerbehandlung.h"
#include "platform/Pfad.h"
#include "platform/QtSchrift.h"
#include "ui/Haupt.h"
#include "ui/Layout.h"
#include "ui/Menues.h"
#include "ui/Suchen.h"
#include "ui/TextFeld.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace zw {

namespace {

// The body text of a document: the font and size that most characters have.
struct Grundschrift {
    std::u16string Name;
    double Groesse = 12;
};

// Counts characters per font name and per size over all runs and takes the one with the most.
// std::max_element returns the first maximum and a map iterates in key order, so a tie goes to the
// smaller name or size. A document without runs keeps an empty name and 12 points.
Grundschrift GrundschriftVon(const RtfDokument& dokument) {
    std::map<std::u16string, std::size_t> namen;
    std::map<double, std::size_t> groessen;
    for (const RtfAbsatz& absatz : dokument.Absaetze)
        for (const RtfLauf& lauf : absatz.Laeufe) {
            namen[lauf.Schriftname] += lauf.Text.size();
            groessen[lauf.Groesse] += lauf.Text.size();
        }
    Grundschrift grund;
    auto meiste = [](const auto& a, const auto& b) { return a.second < b.second; };
    if (!namen.empty())
        grund.Name = std::max_element(namen.begin(), namen.end(), meiste)->first;
    if (!groessen.empty())
        grund.Groesse = std::max_element(groessen.begin(), groessen.end(), meiste)->first;
    // A zero or negative size would make faktor in DokumentEinfuegen divide by zero or flip its
    // sign.
    if (grund.Groesse <= 0)
        grund.Groesse = 12;
    return grund;
}

// The document in the program font: the body text takes its face, every
// size grows or shrinks with it so headings stay larger than the text, and
// a font of its own (an example in a fixed-width face) stays. The style of
// the program font adds to the document's own.
void DokumentEinfuegen(QTextDocument& ziel, const RtfDokument& dokument, const TSchrift& schrift) {
    const Grundschrift grund = GrundschriftVon(dokument);
    // The size the controls show the program font in: a size of 0 is the
    // application's, a height in pixels as many points as it measures.
    const QFont programm = QtSchrift(schrift);
    const double punkte =
        programm.pointSizeF() > 0 ? programm.pointSizeF() : QFontInfo(programm).pointSizeF();
    // Example: program font 10 pt and body text 12 pt give faktor 10/12 ≈ 0.833, so a 16 pt
    // heading becomes 13.33 and is rounded below to 13.5.
    const double faktor = punkte / grund.Groesse;
    // A system colour stays the control's own text colour.
    const bool mitProgrammFarbe = (schrift.Farbe & 0xFF000000u) == 0;
    const QColor programmFarbe = FarbeAusWert(schrift.Farbe, QPalette());

    QTextCursor c(&ziel);
    // The edit block makes all the inserts below one undo step.
    c.beginEditBlock();
    bool erster = true;
    for (const RtfAbsatz& absatz : dokument.Absaetze) {
        // The first paragraph goes into the block an empty document already has, and each later
        // one opens a new block. So n paragraphs give n blocks with no leading empty line.
        if (!erster)
            c.insertBlock();
        erster = false;
        for (const RtfLauf& lauf : absatz.Laeufe) {
            QTextCharFormat f;
            // An unnamed run or one in the body face takes the program face. Any other face, such
            // as a fixed-width one, is kept by name.
            const bool grundFont = lauf.Schriftname.empty() || lauf.Schriftname == grund.Name;
            f.setFontFamilies(
                {QString::fromStdU16String(grundFont ? schrift.Name : lauf.Schriftname)});
            // Sizes are rounded to half points and never fall below 1. Example: 7 pt at factor 0.1
            // is 0.7, round(1.4)/2 gives 0.5, and the result is raised to 1.
            f.setFontPointSize(std::max(1.0, std::round(lauf.Groesse * faktor * 2) / 2));
            // The program font's style bits are ORed with the run's, so a run can add a style but
            // cannot switch off one the program font has.
            f.setFontWeight(lauf.Fett || (schrift.Stil & StilFett) ? QFont::Bold : QFont::Normal);
            f.setFontItalic(lauf.Kursiv || (schrift.Stil & StilKursiv));
            f.setFontUnderline(lauf.Unterstrichen || (schrift.Stil & StilUnterstrichen));
            f.setFontStrikeOut(lauf.Durchgestrichen || (schrift.Stil & StilDurchgestrichen));
            // A run's own colour wins over the program colour.
            if (lauf.HatFarbe)
                f.setForeground(QColor(QRgb(lauf.Farbe)));
            else if (mitProgrammFarbe)
                f.setForeground(programmFarbe);
            c.insertText(QString::fromStdU16String(lauf.Text), f);
        }
    }
    // A last paragraph mark leaves an empty line, as the plain text has it.
    if (dokument.LetzterAbsatzEndet && !dokument.Absaetze.empty())
        c.insertBlock();
    c.endEditBlock();
}

} // namespace

THilfeForm::THilfeForm(QWidget* owner, Dialoge& dialoge, TSchrift& programmSchrift,
                       std::uint32_t hintergrund, const QString& hilfeDateiOderText)
    : TTextFenster(owner), dialoge_(dialoge), programmSchrift_(programmSchrift),
      hintergrund_(hintergrund) {
    setObjectName(QStringLiteral("HilfeForm"));
    setWindowTitle(QStringLiteral("Hilfe"));

    RichEdit = new TextFeld(this);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setAccessibleName(QStringLiteral("Hilfetext"));
    // Creates MainMenu1 and fills the action members that the layout below and the enable calls
    // further down use, so it has to run before them.
    MenuErzeugen();

    auto* lage = new QVBoxLayout(this);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->setSpacing(0);
    lage->setMenuBar(MainMenu1);
    lage->addWidget(RichEdit);

    FDruckenTitel = QStringLiteral("Drucke Hilfe");
    FHilfeDatei = hilfeDateiOderText;
    // A string that is not an existing file loads nothing. Both rtf_ and text_ stay empty, and the
    // viewer shows empty text.
    if (QFileInfo(FHilfeDatei).isFile()) {
        const std::string bytes = DateiLesen(AlsPfad(FHilfeDatei));
        // The type is judged from the file's first bytes, not from its extension. Only RTF is
        // parsed; every other type is decoded to plain text.
        const TTextFileType typ = TypAusAnfang(bytes);
        if (typ == tfRtf)
            rtf_ = RtfLesen(bytes);
        else
            text_ = DokumentDekodieren(bytes, typ, AlsPfad(FHilfeDatei)).Text;
    }
    // At this point the font is not yet applied. HilfeAnzeigen calls SchriftartZuweisen
    // afterwards, and that lays RTF out again in the program font.
    InhaltZeigen();

    // "Search again" stays off until the Suche callback enables it, and copying stays off until
    // RichEditSelectionChange sees a selection.
    MenuBearbeitenWeitersuchen->setEnabled(false);
    MenuBearbeitenKopieren->setEnabled(false);
    RePopupKopieren->setEnabled(false);

    // Resets the copy count to 1 before each dialog, so a count from an earlier job is not offered
    // again.
    DialogDrucken = [this](QPrinter& drucker) {
        drucker.setCopyCount(1);
        QPrintDialog dialog(&drucker, this);
        return dialog.exec() == QDialog::Accepted;
    };
    FontDialog1 = [this](TSchrift& schrift) { return dialoge_.SchriftWaehlen(this, schrift); };

    // Works on the text field directly; its callback enables "search again" once a search has run.
    DialogSuchen = new Suche(
        this, *RichEdit, dialoge_, [this] { MenuBearbeitenWeitersuchen->setEnabled(true); },
        MerkActiveControl);
    TextBefehleAn(*RichEdit, *DialogSuchen);

    connect(RichEdit, &QPlainTextEdit::selectionChanged, this,
            [this] { Ausfuehren(this, dialoge_, &THilfeForm::RichEditSelectionChange); });
    RichEdit->KontextmenueSetzen(RePopup);
}

void THilfeForm::MenuErzeugen() {
    using T = THilfeForm;
    MainMenu1 = MenuLeisteAnlegen(this);

    MenuHilfe =
        MenuAnlegen<T>(this, dialoge_, MainMenu1, "MenuHilfe", QStringLiteral("&Hilfe"),
                       {{&MenuHilfeDrucken, "MenuHilfeDrucken", QStringLiteral("&Drucken..."),
                         QKeySequence(Qt::CTRL | Qt::Key_P), &T::MenuHilfeDruckenClick},
                        {},
                        {&MenuHilfeBeenden, "MenuHilfeBeenden", QStringLiteral("S&chließen"),
                         QKeySequence(Qt::ALT | Qt::Key_F4), &T::MenuHilfeBeendenClick}});

    MenuBearbeiten = MenuAnlegen<T>(
        this, dialoge_, MainMenu1, "MenuBearbeiten", QStringLiteral("&Bearbeiten"),
        {TextPunkt<T>(TextPunktArt::Suchen, MenuBearbeitenSuchen),
         TextPunkt<T>(TextPunktArt::WeiterSuchen, MenuBearbeitenWeitersuchen,
                      "MenuBearbeitenWeitersuchen", &T::MenuBearbeitenWeitersuchenClick),
         {},
         TextPunkt<T>(TextPunktArt::Kopieren, MenuBearbeitenKopieren),
         TextPunkt<T>(TextPunktArt::AllesMarkieren, MenuBearbeitenAllesMarkieren)});

    MenuSchriftart =
        MenuAnlegen<T>(this, dialoge_, MainMenu1, "MenuSchriftart", QStringLiteral("&Schriftart"),
                       {{&MenuSchriftartWechseln,
                         "MenuSchriftartWechseln",
                         QStringLiteral("&Wechseln..."),
                         {},
                         &T::MenuSchriftartWechselnClick}});

    RePopup = new QMenu(this);
    RePopup->setObjectName(QStringLiteral("RePopup"));
    RePopup->setAccessibleName(QStringLiteral("Kontextmenü der Hilfe"));
    // The context menu's font and print entries call the same handlers as the menu bar's entries.
    PunkteAnlegen<T>(this, dialoge_, RePopup,
                     {{&RePopupSchriftart,
                       "RePopupSchriftart",
                       QStringLiteral("&Schriftart..."),
                       {},
                       &T::MenuSchriftartWechselnClick},
                      {&RePopupDrucken,
                       "RePopupDrucken",
                       QStringLiteral("&Drucken..."),
                       {},
                       &T::MenuHilfeDruckenClick},
                      TextPunkt<T>(TextPunktArt::PopupKopieren, RePopupKopieren),
                      TextPunkt<T>(TextPunktArt::PopupAllesMarkieren, RePopupAllesMarkieren)});
}

// Plain text is set as it stands. RTF is rebuilt from rtf_ because its character formats carry
// explicit faces and sizes that the widget font would not override.
void THilfeForm::InhaltZeigen() {
    if (!rtf_) {
        RichEdit->TextSetzen(text_);
        return;
    }
    // The font command lays the same document out again; what the user had
    // selected stays selected.
    const qsizetype start = RichEdit->AuswahlStart();
    const qsizetype laenge = RichEdit->AuswahlLaenge();
    // A cursor at position 0 with nothing selected counts as no selection. A bare cursor further
    // in is restored as an empty selection at its place. The offsets stay valid because the
    // rebuild inserts the same characters with only their formats changed.
    const bool auswahl = laenge > 0 || start > 0;
    RichEdit->clear();
    DokumentEinfuegen(*RichEdit->document(), *rtf_, programmSchrift_);
    if (auswahl)
        RichEdit->Markieren(start, laenge);
    else
        RichEdit->moveCursor(QTextCursor::Start);
}

// The widget font and palette come first, so plain text and unformatted runs pick them up. RTF is
// then rebuilt with the new font.
void THilfeForm::SchriftartZuweisen() {
    SchriftUndHintergrundZuweisen(RichEdit, programmSchrift_, hintergrund_);
    if (rtf_)
        InhaltZeigen();
    SchalterEinrichten();
}

void THilfeForm::FormShow() {
    SchalterEinrichten();
    // The text does not change while the viewer is open.
    const bool text = !RichEdit->IstLeer();
    MenuHilfeDrucken->setEnabled(text);
    RePopupDrucken->setEnabled(text);
    MenuBearbeitenSuchen->setEnabled(text);
    MenuBearbeitenAllesMarkieren->setEnabled(text);
    RePopupAllesMarkieren->setEnabled(text);
}

void THilfeForm::Gezeigt() {
    Ausfuehren(this, dialoge_, &THilfeForm::FormShow);
}

void THilfeForm::RichEditSelectionChange() {
    const bool auswahl = RichEdit->textCursor().hasSelection();
    MenuBearbeitenKopieren->setEnabled(auswahl);
    RePopupKopieren->setEnabled(auswahl);
}

// Works on a clone, so binding the layout to the printer leaves the on-screen layout untouched.
void THilfeForm::Drucken(QPrinter& drucker) const {
    drucker.setDocName(FDruckenTitel);
    // A copy laid out for the printer: its fonts measured on the printer,
    // its pages the printable area, no margin of its own.
    std::unique_ptr<QTextDocument> kopie(RichEdit->document()->clone());
    kopie->setDocumentMargin(0);
    QAbstractTextDocumentLayout* layout = kopie->documentLayout();
    // Fonts are measured at the printer's resolution, so line breaks match the paper.
    layout->setPaintDevice(&drucker);

    QPainter maler;
    if (!maler.begin(&drucker))
        throw std::runtime_error(
            "Der Druckauftrag \"Drucke Hilfe\" konnte nicht gestartet werden.");
    // The page is the printer's printable area in device pixels; setPageSize splits the clone into
    // pages of that height.
    const QSizeF seite(drucker.width(), drucker.height());
    kopie->setPageSize(seite);
    const int seiten = kopie->pageCount();
    int erste = 1;
    int letzte = seiten;
    // Clamps the chosen range to the document. Example: 5 pages with a range of 3–9 print 3 to 5.
    // A toPage of 0 means up to the end, and a fromPage past the end prints nothing.
    if (drucker.printRange() == QPrinter::PageRange) {
        erste = qMax(1, drucker.fromPage());
        letzte = qMin(seiten, drucker.toPage() > 0 ? drucker.toPage() : seiten);
    }
    // Copies that the printer does not make itself are printed in the job.
    const int kopien = drucker.supportsMultipleCopies() ? 1 : qMax(1, drucker.copyCount());
    // newPage goes between consecutive pages, across copies too, never before the first one.
    bool neueSeite = false;
    for (int k = 0; k < kopien; ++k)
        for (int s = erste; s <= letzte; ++s) {
            if (neueSeite)
                drucker.newPage();
            neueSeite = true;
            // Page s is the strip starting at (s−1)·height. Example: with 1000-pixel pages, page 2
            // covers y 1000–2000 and is shifted up by 1000 to draw at the sheet's top.
            const QRectF ausschnitt(0, (s - 1) * seite.height(), seite.width(), seite.height());
            maler.save();
            maler.translate(0, -ausschnitt.top());
            maler.setClipRect(ausschnitt);
            QAbstractTextDocumentLayout::PaintContext zusammenhang;
            zusammenhang.clip = ausschnitt;
            // Black on paper, whatever colour the screen shows text in.
            zusammenhang.palette.setColor(QPalette::Text, Qt::black);
            layout->draw(&maler, zusammenhang);
            maler.restore();
        }
    maler.end();
}

void THilfeForm::MenuHilfeDruckenClick() {
    const FokusBereich fokus(MerkActiveControl, focusWidget());
    // A cancelled dialog returns without starting a job.
    QPrinter drucker(QPrinter::HighResolution);
    if (!DialogDrucken(drucker))
        return;
    Drucken(drucker);
}

void THilfeForm::MenuHilfeBeendenClick() {
    close();
}

void THilfeForm::MenuSchriftartWechselnClick() {
    const FokusBereich fokus(MerkActiveControl, focusWidget());
    // The font is applied only when the dialog is confirmed. programmSchrift_ refers to the
    // program-wide font, so the change outlives the viewer.
    if (ProgrammSchriftWaehlen(FontDialog1, programmSchrift_))
        SchriftartZuweisen();
}

void THilfeForm::MenuBearbeitenWeitersuchenClick() {
    DialogSuchen->SuchLauf();
}

void HilfeAnzeigen(QWidget* aufrufer, Dialoge& dialoge, const QString& programmOrdner,
                   TSchrift& programmSchrift, std::uint32_t hintergrund) {
    // The path is converted to native separators, so the message names it in the platform's form.
    const QString pfad = QDir::toNativeSeparators(QDir(programmOrdner).filePath(HilfeDateiName));
    if (!QFileInfo(pfad).isFile()) {
        dialoge.Information(aufrufer,
                            QStringLiteral("Die Hilfe-Datei \"%1\" existiert nicht!").arg(pfad));
        return;
    }
    // The form lives on the stack. The font is applied after construction and before exec, which
    // returns once the viewer is closed.
    THilfeForm form(aufrufer, dialoge, programmSchrift, hintergrund, pfad);
    form.SchriftartZuweisen();
    form.setWindowTitle(QStringLiteral("Hilfe zum ") + ProgrammTitel);
    form.exec();
}

} // namespace zw
