/*
 * Implements the program's main window: it loads a document into a text field, converts it with
 * the entries of a chosen table file, saves, prints and previews it, and keeps table path, printer
 * port, background and font in the settings. The flags FDateiOffenS, FKonvertiertS and
 * FTextGeaendertS, set through their Set…S methods, together with konvertierenAn_, geoeffnet_,
 * weiterSuchenAn_ and tabelleBearbeitenAn_, feed BefehleSchalten, which enables the actions; six
 * buttons mirror those actions. Status hints and focus lead the user through open, convert, save.
 * SchalterEinrichten places every control by hand from the font and the screen's work area.
 * RegistryLadenSpeichern loads the values on the first show and writes them after each change of
 * one of them and on closing.
 */
#include "ui/Haupt.h"

#include "core/Drucktext.h"
#include "core/Kodierung.h"
#include "core/Konvertierung.h"
#include "platform/BrailleEinstellungen.h"
#include "platform/Fehlerbehandlung.h"
#include "platform/Pfad.h"
#include "platform/Vordergrund.h"
#include "ui/BearbeitenDlg.h"
#include "ui/DruckDlg.h"
#include "ui/Hilfe.h"
#include "ui/Layout.h"
#include "ui/LokalDlg.h"
#include "ui/Menues.h"
#include "ui/MoHintergrund.h"
#include "ui/NetzwerkDlg.h"
#include "ui/ProgrammInfo.h"
#include "ui/SpeicherTypen.h"
#include "ui/Speicherschutz.h"
#include "ui/Suchen.h"
#include "ui/Vorschau.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zw {

namespace {

// The status hints name the key of the next step; the Set…S methods and the table commands pick
// among them.
const QString kHinweisOeffnen = QStringLiteral("Mit Strg+O können Sie eine Datei öffnen");
const QString kHinweisKonvertieren = QStringLiteral("Mit Strg+K starten Sie die Konvertierung");
const QString kHinweisSpeichern = QStringLiteral("Mit Strg+S können Sie den Text speichern");
const QString kHinweisTabelle = QStringLiteral("Mit Strg+T können Sie eine Tabellen-Datei wählen");

// FormCreate preselects index 2 in this list and in the save list, with TXT as default extension.
const QString kFilterOeffnen = DateiFilter({ArtRtf, ArtTextBrl, ArtAlle, ArtWordOdt});
// The Braille text entry writes tfText, which TextSchreiben checks for characters ANSI cannot
// hold.
const SpeicherTypen kSpeicherTypen = {
    {ArtRtf, tfRtf},
    {ArtTextBrl, tfText},
    {ArtUnicode, tfUnicode},
};
const QString kFilterTabelle = DateiFilter({ArtTabelle, ArtRtf, ArtText, ArtAlle});

QString ZahlText(std::int64_t zahl) {
    // Counts in labels and messages are grouped by ZahlGruppieren.
    return QString::fromStdString(ZahlGruppieren(zahl));
}

// A label's text is also its accessible name, so a screen reader reads what
// is shown, the file name and the count included.
void LabelSetzen(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
    // The window places its labels itself; each is as large as its text.
    label->adjustSize();
}

// A button that runs a menu command is the command's second face: it takes
// the action's state and triggers it.
void KnopfFuerAktion(QPushButton* knopf, QAction* aktion) {
    // The button starts in the action's present state and follows each later enabledChanged; a
    // click triggers the action, so button and menu run the same handler.
    knopf->setEnabled(aktion->isEnabled());
    QObject::connect(aktion, &QAction::enabledChanged, knopf, &QWidget::setEnabled);
    QObject::connect(knopf, &QPushButton::clicked, aktion, &QAction::trigger);
}

} // namespace

// Delegates with the user's settings store from BenutzerEinstellungen.
TForm1::TForm1(Dialoge& dialoge, QWidget* eltern)
    : TForm1(dialoge, BenutzerEinstellungen(), eltern) {}

TForm1::TForm1(Dialoge& dialoge, Einstellungen& einstellungen, QWidget* eltern)
    : QMainWindow(eltern), dialoge_(dialoge), einstellungen_(einstellungen) {
    // Everything is built in the constructor, so all controls, menus and dialogs exist before the
    // first show.
    FormCreate();
}

QString TForm1::ProgrammOrdner() {
    return QCoreApplication::applicationDirPath();
}

void TForm1::SteuerelementeErzeugen() {
    // The central widget has no layout: SchalterEinrichten moves and sizes each control itself.
    auto* flaeche = new QWidget(this);
    setCentralWidget(flaeche);

    RichEdit = new TextFeld(flaeche);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setAccessibleName(QStringLiteral("Text"));

    LabelTabDatei = new QLabel(flaeche);
    LabelTabDatei->setObjectName(QStringLiteral("LabelTabDatei"));
    LabelTabDatei->setToolTip(QStringLiteral("Hier können Sie die Tabellen-Datei wählen"));
    LabelTabDatei->setAccessibleDescription(LabelTabDatei->toolTip());
    LabelTabDatei->setCursor(Qt::PointingHandCursor);
    // The event filter turns a left click on this label into the table-change command.
    LabelTabDatei->installEventFilter(this);
    LabelTabEintraege = new QLabel(flaeche);
    LabelTabEintraege->setObjectName(QStringLiteral("LabelTabEintraege"));

    // The accessible name drops the & marker; each button is filtered so eventFilter can press it
    // on Return.
    auto knopf = [&](const char* name, const QString& text) {
        auto* k = new QPushButton(text, flaeche);
        k->setObjectName(QLatin1String(name));
        k->setAccessibleName(UndZeichenEntfernen(text));
        k->setAutoDefault(false);
        k->installEventFilter(this);
        return k;
    };
    ButtonOpen = knopf("ButtonOpen", QStringLiteral("Öffnen..."));
    ButtonKonvertieren = knopf("ButtonKonvertieren", QStringLiteral("Konvertieren"));
    ButtonSpeichern = knopf("ButtonSpeichern", QStringLiteral("Speichern"));
    ButtonSuchen = knopf("ButtonSuchen", QStringLiteral("Suchen..."));
    ButtonWeiterSuchen = knopf("ButtonWeiterSuchen", QStringLiteral("Weitersuchen"));
    ButtonDrucken = knopf("ButtonDrucken", QStringLiteral("Drucken..."));

    // Text on top, the two table labels, then two rows of three buttons;
    // SchalterEinrichten places them from the font.

    StatusZeile = new QStatusBar(this);
    StatusZeile->setObjectName(QStringLiteral("StatusZeile"));
    StatusZeile->setAccessibleName(QStringLiteral("Statuszeile"));
    StatusZeile->setSizeGripEnabled(false);
    statusText_ = new QLabel(StatusZeile);
    statusText_->setObjectName(QStringLiteral("StatusText"));
    statusText_->setAlignment(Qt::AlignCenter);
    StatusZeile->addWidget(statusText_, 1);
    setStatusBar(StatusZeile);

    // Open, convert, save, then the text, then search, find-next, print: the Tab key follows the
    // course of work.
    QWidget::setTabOrder(ButtonOpen, ButtonKonvertieren);
    QWidget::setTabOrder(ButtonKonvertieren, ButtonSpeichern);
    QWidget::setTabOrder(ButtonSpeichern, RichEdit);
    QWidget::setTabOrder(RichEdit, ButtonSuchen);
    QWidget::setTabOrder(ButtonSuchen, ButtonWeiterSuchen);
    QWidget::setTabOrder(ButtonWeiterSuchen, ButtonDrucken);
}

void TForm1::MenuErzeugen() {
    using T = TForm1;
    menuBar()->setAccessibleName(QStringLiteral("Hauptmenü"));
    QMenuBar* const leiste = menuBar();
    const auto taste = [](QKeyCombination kombination) { return QKeySequence(kombination); };
    const QKeySequence ohne;

    // Each entry gives the field for the action, object name, text with mnemonic, shortcut and
    // handler; an empty {} divides groups.
    MenuDatei =
        MenuAnlegen<T>(this, dialoge_, leiste, "MenuDatei", QStringLiteral("&Datei"),
                       {{&MenuDateiOeffnen, "MenuDateiOeffnen", QStringLiteral("Ö&ffnen..."),
                         taste(Qt::CTRL | Qt::Key_O), &T::MenuDateiOeffnenClick},
                        {&MenuDateiSpeichern, "MenuDateiSpeichern", QStringLiteral("&Speichern"),
                         taste(Qt::CTRL | Qt::Key_S), &T::MenuDateiSpeichernClick},
                        {&MenuDateiSpeichernUnter, "MenuDateiSpeichernUnter",
                         QStringLiteral("Speichern &unter..."), taste(Qt::CTRL | Qt::Key_U),
                         &T::MenuDateiSpeichernUnterClick},
                        {},
                        {&MenuDateiDrucken, "MenuDateiDrucken", QStringLiteral("&Drucken..."),
                         taste(Qt::CTRL | Qt::Key_P), &T::MenuDateiDruckenClick},
                        {&MenuDateiVorschau, "MenuDateiVorschau",
                         QStringLiteral("Braille-&Vorschau..."), ohne, &T::MenuDateiVorschauClick},
                        {},
                        {&MenuDateiBeenden, "MenuDateiBeenden", QStringLiteral("&Beenden"),
                         taste(Qt::ALT | Qt::Key_F4), &T::MenuDateiBeendenClick}});

    MenuBearbeiten =
        MenuAnlegen<T>(this, dialoge_, leiste, "MenuBearbeiten", QStringLiteral("&Bearbeiten"),
                       {{&MenuBearbeitenKonvertieren, "MenuBearbeitenKonvertieren",
                         QStringLiteral("&Konvertierung starten"), taste(Qt::CTRL | Qt::Key_K),
                         &T::MenuBearbeitenKonvertierenClick},
                        {},
                        TextPunkt<T>(TextPunktArt::Suchen, MenuBearbeitenSuchen),
                        TextPunkt<T>(TextPunktArt::WeiterSuchen, MenuBearbeitenWeiterSuchen,
                                     nullptr, &T::MenuBearbeitenWeiterSuchenClick),
                        {},
                        TextPunkt<T>(TextPunktArt::AllesMarkieren, MenuBearbeitenAllesMarkieren),
                        TextPunkt<T>(TextPunktArt::Kopieren, MenuBearbeitenKopieren)});

    MenuTabelle = MenuAnlegen<T>(
        this, dialoge_, leiste, "MenuTabelle", QStringLiteral("&Tabelle"),
        {{&MenuTabelleWechseln, "MenuTabelleWechseln", QStringLiteral("&Wechseln..."),
          taste(Qt::CTRL | Qt::Key_T), &T::MenuTabelleWechselnClick},
         {&MenuTabelleBearbeiten, "MenuTabelleBearbeiten", QStringLiteral("&Bearbeiten"),
          taste(Qt::CTRL | Qt::Key_B), &T::MenuTabelleBearbeitenClick}});

    MenuDrucker = MenuAnlegen<T>(
        this, dialoge_, leiste, "MenuDrucker", QStringLiteral("Dr&ucker"),
        {{&MenuDruckerLokal, "MenuDruckerLokal", QStringLiteral("&Lokal..."),
          taste(Qt::CTRL | Qt::Key_L), &T::MenuDruckerLokalClick},
         {&MenuDruckerNetzwerk, "MenuDruckerNetzwerk", QStringLiteral("&Netzwerk..."),
          taste(Qt::CTRL | Qt::Key_N), &T::MenuDruckerNetzwerkClick}});

    MenuAnsicht = MenuAnlegen<T>(
        this, dialoge_, leiste, "MenuAnsicht", QStringLiteral("&Ansicht"),
        {{&MenuAnsSchriftart, "MenuAnsSchriftart", QStringLiteral("Schriftart..."), ohne,
          &T::MenuAnsSchriftartClick},
         {&MenuAnsHintergrund, "MenuAnsHintergrund", QStringLiteral("Schrift&hintergrund..."), ohne,
          &T::MenuAnsHintergrundClick}});

    MenuHilfe = MenuAnlegen<T>(
        this, dialoge_, leiste, "MenuHilfe", QStringLiteral("&Hilfe"),
        {{&MenuHilfeHilfe, "MenuHilfeHilfe", QStringLiteral("&Hilfe"), taste(Qt::Key_F1),
          &T::MenuHilfeHilfeClick},
         {&MenuHilfeProgrammInfo, "MenuHilfeProgrammInfo", QStringLiteral("Programm-&Info"), ohne,
          &T::MenuHilfeProgrammInfoClick},
         {&MenuHilfeHomepage, "MenuHilfeHomepage", QStringLiteral("Programm-Home&page..."), ohne,
          &T::MenuHilfeHomepageClick},
         {&MenuHilfeUpdate, "MenuHilfeUpdate", QStringLiteral("Programm-&Aktualisierung..."), ohne,
          &T::MenuHilfeUpdateClick},
         {&MenuHilfeHistory, "MenuHilfeHistory", QStringLiteral("Programm-&Änderungen..."), ohne,
          &T::MenuHilfeHistoryClick},
         {&MenuHilfeMail, "MenuHilfeMail", QStringLiteral("&Mail an den Programmierer..."), ohne,
          &T::MenuHilfeMailClick},
         {&MenuHilfeSpenden, "MenuHilfeSpenden", QStringLiteral("&Spenden..."), ohne,
          &T::MenuHilfeSpendenClick}});
    // Each time the help menu opens, MenuHilfeClick checks the program folder for the history and
    // updater files.
    connect(MenuHilfe, &QMenu::aboutToShow, this,
            [this] { Ausfuehren(this, dialoge_, &T::MenuHilfeClick); });

    RePopup = new QMenu(this);
    RePopup->setObjectName(QStringLiteral("RePopup"));
    RePopup->setAccessibleName(QStringLiteral("Kontextmenü des Textes"));
    PunkteAnlegen<T>(this, dialoge_, RePopup,
                     {{&RePopupSchriftart, "RePopupSchriftart", QStringLiteral("&Schriftart..."),
                       ohne, &T::RePopupSchriftartClick},
                      TextPunkt<T>(TextPunktArt::PopupKopieren, RePopupKopieren),
                      TextPunkt<T>(TextPunktArt::PopupAllesMarkieren, RePopupAllesMarkieren)});
}

void TForm1::FormCreate() {
    SteuerelementeErzeugen();
    MenuErzeugen();

    // resizeEvent tests this flag, so it must be false before the window can be resized.
    IsClosing = false;
    // The background colour dialog lives as long as the window; until the
    // settings are read the background is its second entry, white.
    HintergrundForm = new THintergrundForm(this, kLayoutAbstand);
    HintergrundForm->SetHintergrundNr(1);
    SchriftHintergrundFarbe = HintergrundForm->HintergrundFarbe();
    // The font the window is designed with, until the settings give the
    // user's own.
    ProgrammSchrift = TSchrift{};
    ProgrammSchrift.Groesse = 8;
    // The three Set…S calls run in this order: SetKonvertiertS(false) turns convert on, and
    // SetDateiOffenS(false) turns it off again, so the window starts with nothing to convert.
    QGuiApplication::setApplicationDisplayName(ProgrammTitel);
    StatusHinweisSetzen(kHinweisOeffnen);
    SetKonvertiertS(false);
    SetDateiOffenS(false);
    SetTextGeaendertS(false);
    // MenuDateiOeffnenClick compares with KeinName to leave the open dialog's folder empty.
    DateiStr = KeinName;
    CaptionAnzeigen();
    TabListe.clear();

    DialogTabOeffnen.Art = DateiDialogArt::Oeffnen;
    DialogTabOeffnen.Titel = QStringLiteral("Tabelle wechseln");
    DialogTabOeffnen.Filter = kFilterTabelle;
    DialogTabOeffnen.FilterIndex = 1;
    DialogTabOeffnen.StandardEndung = QStringLiteral("TAB");
    DialogOeffnen.Art = DateiDialogArt::Oeffnen;
    DialogOeffnen.Titel = QStringLiteral("Öffnen");
    DialogOeffnen.Filter = kFilterOeffnen;
    // Index 2 here and in the save dialog matches the TXT default extension until
    // SetSaveFilterIndex follows a loaded file.
    DialogOeffnen.FilterIndex = 2;
    DialogOeffnen.StandardEndung = QStringLiteral("TXT");
    DialogSpeichern.Art = DateiDialogArt::Speichern;
    DialogSpeichern.Titel = QStringLiteral("Speichern unter");
    DialogSpeichern.Filter = kSpeicherTypen.Filter();
    DialogSpeichern.FilterIndex = 2;
    DialogSpeichern.StandardEndung = QStringLiteral("TXT");

    // The labels start as "no table"; TabListeEinlesen replaces both once a table path is known.
    LabelSetzen(LabelTabDatei, QStringLiteral("Tabellen-Datei: (Keine ausgewählt!)"));
    LabelSetzen(LabelTabEintraege, QStringLiteral("Tabellen-Einträge: 0"));

    DialogSuchen = new Suche(
        this, *RichEdit, dialoge_,
        [this] {
            // The first search run makes find-next available for good.
            weiterSuchenAn_ = true;
            BefehleSchalten();
        },
        MerkActiveControl);
    TextBefehleAn(*RichEdit, *DialogSuchen);
    // The buttons are bound after the actions exist and take their state from them.
    KnopfFuerAktion(ButtonOpen, MenuDateiOeffnen);
    KnopfFuerAktion(ButtonKonvertieren, MenuBearbeitenKonvertieren);
    KnopfFuerAktion(ButtonSpeichern, MenuDateiSpeichern);
    KnopfFuerAktion(ButtonSuchen, MenuBearbeitenSuchen);
    KnopfFuerAktion(ButtonWeiterSuchen, MenuBearbeitenWeiterSuchen);
    KnopfFuerAktion(ButtonDrucken, MenuDateiDrucken);
    // Copy depends on the selection, so every selection change recomputes the commands.
    connect(RichEdit, &QPlainTextEdit::selectionChanged, this,
            [this] { Ausfuehren(this, dialoge_, &TForm1::RichEditSelectionChange); });
    RichEdit->KontextmenueSetzen(RePopup);

    // Laid out once with the designed font, so the window is whole also when
    // the settings cannot be read; loading them lays it out again.
    SchriftartZuweisen();
    FensterEinrichten();
    // With nothing open, the first step is opening a file.
    ButtonOpen->setFocus();
}

void TForm1::FormShow() {
    // Loading the settings also lays the window out again for the loaded font and background.
    RegistryLadenSpeichern(true);
}

void TForm1::showEvent(QShowEvent* ereignis) {
    QMainWindow::showEvent(ereignis);
    // The window has its handle now; the frame is fixed, so its system menu
    // offers no size command.
    GroessenBefehlEntfernen(this);
    // The menu bar makes its button and menu for the menus that do not fit
    // once it has been laid out.
    for (QToolButton* knopf : menuBar()->findChildren<QToolButton*>())
        knopf->setAccessibleName(QStringLiteral("Weitere Menüs"));
    for (QMenu* m : menuBar()->findChildren<QMenu*>())
        if (m->accessibleName().isEmpty())
            m->setAccessibleName(QStringLiteral("Weitere Menüs"));
    // gezeigt_ makes the settings load only once; spontaneous show events, which come from the
    // window system, are skipped.
    if (!gezeigt_ && !ereignis->spontaneous()) {
        gezeigt_ = true;
        Ausfuehren(this, dialoge_, &TForm1::FormShow);
        // Placed once more now that the window has its frame.
        FensterEinrichten();
    }
}

void TForm1::RegistryLadenSpeichern(bool LadenS) {
    // Loading fills hintergrund, the table path, the port and the font through werte; saving
    // writes their present values.
    int hintergrund = HintergrundNr();
    const ProgrammWerte werte{TabDateiStr, DruckerPortStr, hintergrund, ProgrammSchrift};
    if (!LadenS) {
        ProgrammWerteSpeichern(einstellungen_, werte);
        return;
    }
    {
        // A port read before a broken value still counts as chosen.
        const auto port = qScopeGuard([this] { DruckerPortS = !DruckerPortStr.isEmpty(); });
        // The background, and with it the loaded font, is applied only when loading reports
        // success.
        if (ProgrammWerteLaden(einstellungen_, werte))
            // Shows the loaded font too: the window is laid out for it here.
            SetHintergrundNr(hintergrund);
    }
    // Reads the table named by the loaded path, also when loading reported false.
    TabListeEinlesen();
}

int TForm1::HintergrundNr() const {
    return HintergrundForm->HintergrundNr();
}

void TForm1::SetHintergrundNr(int nr) {
    HintergrundForm->SetHintergrundNr(nr);
    // The colour comes back from the dialog's list for the number, then font and layout are
    // applied again.
    SchriftHintergrundFarbe = HintergrundForm->HintergrundFarbe();
    SchriftartZuweisen();
}

void TForm1::SchriftartZuweisen() {
    // The status bar keeps its own font.
    SchriftartAnwenden({LabelTabDatei, LabelTabEintraege, RichEdit},
                       {ButtonOpen, ButtonKonvertieren, ButtonSpeichern, ButtonSuchen,
                        ButtonWeiterSuchen, ButtonDrucken},
                       ProgrammSchrift, SchriftHintergrundFarbe);
    SchalterEinrichten();
}

void TForm1::SchalterEinrichten() {
    // Moves and resizes below cause resize events; layoutLaeuft_ makes resizeEvent skip them, and
    // the rollback resets it on any exit.
    const QScopedValueRollback<bool> laeuft(layoutLaeuft_, true);
    const int rand = kLayoutAbstand;

    const int statusHoehe = SteuerelementHoehe(StatusZeile->font(), StatusZeile);
    StatusZeile->setFixedHeight(statusHoehe);
    for (QPushButton* k : {ButtonOpen, ButtonKonvertieren, ButtonSpeichern, ButtonSuchen,
                           ButtonWeiterSuchen, ButtonDrucken})
        k->resize(kLayoutKnopfBreite, SteuerelementHoehe(k->font(), k));

    // Three columns of buttons with a button's width before, between and
    // after them.
    const int suchenLinks = ButtonSuchen->width();
    const int weiterLinks = 2 * suchenLinks + ButtonWeiterSuchen->width();
    const int druckenLinks = weiterLinks + ButtonWeiterSuchen->width() + suchenLinks;
    const int breite = suchenLinks + druckenLinks + ButtonDrucken->width();

    // The window is as high as the work area. The controls sit in the area
    // between the menu bar and the status bar, which Qt's main window lays
    // out itself, so its menu bar height is reckoned here the same way.
    const QRect flaeche = Arbeitsflaeche();
    // The frame height is subtracted so that window and frame together fill the work area's
    // height.
    const int rahmenHoehe = rahmenWache_.Merken().height();
    const int hoehe = flaeche.height() - rahmenHoehe;
    int menueHoehe = 0;
    // A native menu bar lies outside the window and takes none of its height.
    if (!menuBar()->isNativeMenuBar()) {
        // Asked for the width the window is about to get; a result below 0 means no
        // height-for-width, so the size hint is used.
        menueHoehe = menuBar()->heightForWidth(qMax(breite, menuBar()->minimumWidth()));
        if (menueHoehe < 0)
            menueHoehe = menuBar()->sizeHint().height();
    }
    // Top of the status bar in the central area's coordinates: with hoehe 1000, menu 20 and status
    // 22 it is 958.
    const int statusOben = hoehe - menueHoehe - statusHoehe;

    // The find row sits just above the status bar, the open row above it, in the same three
    // columns.
    ButtonSuchen->move(suchenLinks, statusOben - rand - ButtonSuchen->height());
    ButtonWeiterSuchen->move(weiterLinks, ButtonSuchen->y());
    ButtonDrucken->move(druckenLinks, ButtonSuchen->y());
    ButtonOpen->move(ButtonSuchen->x(), ButtonSuchen->y() - ButtonOpen->height() - rand);
    ButtonKonvertieren->move(ButtonWeiterSuchen->x(), ButtonOpen->y());
    ButtonSpeichern->move(ButtonDrucken->x(), ButtonOpen->y());

    LabelTabEintraege->adjustSize();
    LabelTabDatei->adjustSize();
    // The entry count sits above the open row, the table path above that.
    LabelTabEintraege->move(rand, ButtonOpen->y() - rand - LabelTabEintraege->height());
    LabelTabDatei->move(LabelTabEintraege->x(),
                        LabelTabEintraege->y() - rand - LabelTabDatei->height());
    // The text takes the rest from the top down to the labels; qMax keeps its height from going
    // negative on a small screen.
    RichEdit->setGeometry(rand, rand, breite - 2 * rand, qMax(0, LabelTabDatei->y() - rand - rand));

    // Height fixed to the work area's, width free: a drag to another width
    // is laid out at once and so snaps back.
    setMinimumHeight(hoehe);
    setMaximumHeight(hoehe);
    layoutGroesse_ = QSize(breite, hoehe);
    resize(layoutGroesse_);
}

QRect TForm1::Arbeitsflaeche() const {
    const QScreen* bildschirm = screen();
    if (!bildschirm)
        bildschirm = QGuiApplication::primaryScreen();
    // Without any screen a 1024 by 768 area is assumed.
    return bildschirm ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TForm1::FensterEinrichten() {
    const QRect flaeche = Arbeitsflaeche();
    // A maximized window is only moved to the work area's corner.
    if (isMaximized()) {
        move(flaeche.topLeft());
        return;
    }
    const QSize aussen = size() + FensterRahmen(this);
    // Centred with its frame: a 700 by 1040 window in a 1920 by 1040 area at 0,0 goes to 610,0.
    move((flaeche.width() - aussen.width()) / 2 + flaeche.left(),
         (flaeche.height() - aussen.height()) / 2 + flaeche.top());
}

void TForm1::resizeEvent(QResizeEvent* ereignis) {
    QMainWindow::resizeEvent(ereignis);
    // Skipped while closing, while hidden, and for resizes caused by the layout itself.
    if (IsClosing || !isVisible() || layoutLaeuft_)
        return;
    // The window's own size coming back from the window system.
    if (ereignis->size() == layoutGroesse_) {
        fremdeGroesse_ = QSize();
        return;
    }
    // A window system that holds on to a size it imposed is not fought.
    if (ereignis->size() == fremdeGroesse_)
        return;
    // The new size is remembered so that, if the window system sends it again, the layout does not
    // fight it.
    fremdeGroesse_ = ereignis->size();
    SchriftartZuweisen();
    FensterEinrichten();
}

void TForm1::MenuAnsHintergrundClick() {
    // The dialog shows in the program font and current background.
    HintergrundForm->SchriftartZuweisen(ProgrammSchrift, SchriftHintergrundFarbe);
    if (HintergrundForm->exec() != QDialog::Accepted)
        return;
    SetHintergrundNr(HintergrundForm->HintergrundNr());
    RegistryLadenSpeichern(false);
}

void TForm1::MenuAnsSchriftartClick() {
    // The focus is remembered before the dialog and handed back through FokusBereich.
    const FokusBereich fokus(MerkActiveControl, focusWidget());
    // The dialog edits the program font itself.
    if (!dialoge_.SchriftWaehlen(this, ProgrammSchrift))
        return;
    // Applies the unchanged background again, which through SchriftartZuweisen shows the new font
    // and lays the window out.
    SetHintergrundNr(HintergrundNr());
    RegistryLadenSpeichern(false);
}

void TForm1::RePopupSchriftartClick() {
    // The context menu's entry runs the same command as the view menu's.
    MenuAnsSchriftartClick();
}

void TForm1::WMZeigen() {
    FensterNachVorn(this);
    FormulareNachVorn(this);
}

void TForm1::WMBeenden() {
    // Triggering the menu action goes through close() and so through the save question.
    MenuDateiBeenden->trigger();
}

QString TForm1::StatusHinweis() const {
    return statusText_->text();
}

void TForm1::StatusHinweisSetzen(const QString& text) {
    statusText_->setText(text);
    statusText_->setAccessibleName(text);
}

void TForm1::BefehleSchalten() {
    // Every action is set from the flags each time, so a call in any state gives the same result
    // for the same flags.
    MenuBearbeitenKonvertieren->setEnabled(konvertierenAn_);
    // Save-as is also off for an unchanged text, so SpeichernUnter is only reached with changes to
    // write.
    for (QAction* speichern : {MenuDateiSpeichern, MenuDateiSpeichernUnter})
        speichern->setEnabled(FTextGeaendertS);
    // Print and find stay available once a document has been opened;
    // select-all follows whether the last opened text is empty.
    for (QAction* befehl : {MenuDateiDrucken, MenuDateiVorschau, MenuBearbeitenSuchen})
        befehl->setEnabled(geoeffnet_);
    for (QAction* alles : {MenuBearbeitenAllesMarkieren, RePopupAllesMarkieren})
        alles->setEnabled(geoeffnet_ && !geoeffnetLeer_);
    MenuBearbeitenWeiterSuchen->setEnabled(weiterSuchenAn_);
    // Copy follows the selection in the text field, in the menu and the context menu alike.
    const bool auswahl = RichEdit->textCursor().hasSelection();
    for (QAction* kopieren : {MenuBearbeitenKopieren, RePopupKopieren})
        kopieren->setEnabled(auswahl);
    MenuTabelleBearbeiten->setEnabled(tabelleBearbeitenAn_);
}

void TForm1::KonvertierenAnbieten(bool an) {
    // Stored first, because BefehleSchalten reads it.
    konvertierenAn_ = an;
    BefehleSchalten();
}

void TForm1::SetKonvertiertS(bool wert) {
    FKonvertiertS = wert;
    // A converted text offers no convert, an unconverted one offers it; SetDateiOffenS can
    // override this.
    KonvertierenAnbieten(!wert);
    // After a conversion that replaced nothing the next step is opening; when it replaced text,
    // SetTextGeaendertS has already pointed to saving and nothing changes here.
    if (wert && !FTextGeaendertS) {
        ButtonOpen->setFocus();
        StatusHinweisSetzen(kHinweisOeffnen);
    }
}

void TForm1::SetDateiOffenS(bool wert) {
    FDateiOffenS = wert;
    // geoeffnet_ never goes back to false, so print and find stay available after saving.
    geoeffnet_ = geoeffnet_ || wert;
    // Convert needs an open file, an existing table file and at least one entry.
    if (wert && TabDateiS && !TabListe.empty()) {
        StatusHinweisSetzen(kHinweisKonvertieren);
        KonvertierenAnbieten(true);
        ButtonKonvertieren->setFocus();
    } else {
        KonvertierenAnbieten(false);
    }
}

void TForm1::SetTextGeaendertS(bool wert) {
    FTextGeaendertS = wert;
    BefehleSchalten();
    // A changed text leads to saving; an unchanged, converted text leads back to opening.
    if (wert) {
        ButtonSpeichern->setFocus();
        StatusHinweisSetzen(kHinweisSpeichern);
    } else if (FKonvertiertS) {
        ButtonOpen->setFocus();
        StatusHinweisSetzen(kHinweisOeffnen);
    }
}

void TForm1::CaptionAnzeigen() {
    // Shows the file name part of DateiStr before the program title.
    setWindowTitle(QStringLiteral("%1 - %2").arg(DateiName(DateiStr), ProgrammTitel));
}

Antwort TForm1::SpeichernTest() {
    // Passes the changed flag, so an unchanged text gives an answer without a question.
    return AenderungenFragen(dialoge_, this, FTextGeaendertS, DateiStr);
}

void TForm1::SetSaveFileType() {
    // Must run after the save dialog has returned, as TextSchreiben does.
    FileType = kSpeicherTypen.TypZu(DialogSpeichern.FilterIndex);
}

void TForm1::SetSaveFilterIndex() {
    // The file name lets entries with the same type be told apart by extension.
    DialogSpeichern.FilterIndex = kSpeicherTypen.IndexZu(FileType, DateiStr);
}

bool TForm1::Speichern() {
    // An unchanged text returns true at once, so opening or closing never rewrites a file.
    if (!FTextGeaendertS)
        return true;
    // The text of a Word or OpenDocument file never goes back over it: it is
    // offered as a text file beside it.
    if (geladen_.DokumentQuelle(DateiStr))
        return SpeichernUnter(TextNameFuer(DateiStr));
    // Otherwise the text goes back to DateiStr in the present save type.
    return TextSchreiben();
}

// Also reached from SpeichernUnter, after DateiStr has been set to the chosen name.
bool TForm1::TextSchreiben() {
    if (!FTextGeaendertS)
        return true;
    if (!ErsetzenErlaubt(dialoge_, this, geladen_, DateiStr))
        return false;
    // Kept so a declined save leaves FileType as the loaded type.
    const TTextFileType vorher = FileType;
    // For a plain save the index is the one SetSaveFilterIndex chose when the file was loaded.
    SetSaveFileType();
    const std::u16string text = RichEdit->Text();
    if (FileType == tfText) {
        // An ANSI file writes "?" for what the code page lacks; after a
        // conversion to Braille characters that would be most of the text.
        const std::size_t verloren = AnsiNichtDarstellbar(text);
        // Any answer but yes, including a closed question, cancels before anything is written; 5
        // lost characters give "5 Zeichen können im Textdokument nicht dargestellt werden …".
        if (verloren > 0 &&
            dialoge_.JaNein(this, QStringLiteral("%1 Zeichen können im Textdokument nicht "
                                                 "dargestellt werden und werden durch \"?\" "
                                                 "ersetzt. Trotzdem speichern?")
                                      .arg(ZahlText(std::int64_t(verloren)))) != Antwort::Ja) {
            FileType = vorher;
            return false;
        }
    }
    // Written with the program font, the same one the window shows.
    TextDateiSpeichern(AlsPfad(DateiStr), text, FileType, &ProgrammSchrift);
    geladen_.Geschrieben(DateiStr);
    // After saving the course starts again: the text is unchanged, no file counts as open, and
    // convert is off.
    ButtonOpen->setFocus();
    SetTextGeaendertS(false);
    SetDateiOffenS(false);
    return true;
}

void TForm1::MenuDateiOeffnenClick() {
    // With no file yet the folder is left empty and the dialog picks its own.
    DialogOeffnen.Ordner = DateiStr == KeinName ? QString() : Ordner(DateiStr);
    DialogOeffnen.DateiName.clear();
    const FokusBereich fokus(MerkActiveControl, focusWidget());

    // Loads only when the dialog is confirmed with a file.
    if (dialoge_.DateiWaehlen(this, DialogOeffnen))
        DateiLaden(DialogOeffnen.DateiName);
}

bool TForm1::DateiLaden(const QString& pfad) {
    // A declined loss keeps the old text, so it can still be saved in
    // another type.
    if (!WeiterNachFrage(SpeichernTest(), [this] { return Speichern(); }))
        return false;

    // If this throws, text, flags and DateiStr stay as they were.
    const Dokument dokument = DokumentLaden(AlsPfad(pfad));
    RichEdit->TextSetzen(dokument.Text);
    // Select-all is offered only when the opened text had content.
    geoeffnetLeer_ = dokument.Text.empty();
    FileType = dokument.Typ;
    geladen_ = Geladen::Aus(pfad, dokument);
    // Needs both FileType and the new record; DateiStr is still the old path here.
    SetSaveFilterIndex();

    // Order matters: SetKonvertiertS(false) offers convert, SetTextGeaendertS(false) recomputes
    // the commands, and SetDateiOffenS(true) settles convert by the table.
    SetKonvertiertS(false);
    SetTextGeaendertS(false);
    SetDateiOffenS(true);
    // Set after the flag calls, just before the caption that shows it.
    DateiStr = pfad;
    CaptionAnzeigen();

    // Without a usable table, SetDateiOffenS sets no hint, so the table hint is set here.
    if (!TabDateiS || TabListe.empty())
        StatusHinweisSetzen(kHinweisTabelle);
    // Reads the new record, so it runs after geladen_ has been replaced.
    NulMelden(dialoge_, this, geladen_);
    return true;
}

void TForm1::DateiOeffnen(const QString& pfad) {
    // The same error handling and focus handling as a menu command, for a path given from outside
    // the open dialog.
    BefehlAusfuehren(dialoge_, this, [this, &pfad] {
        const FokusBereich fokus(MerkActiveControl, focusWidget());
        DateiLaden(pfad);
    });
}

void TForm1::MenuDateiSpeichernClick() {
    // The result is not used: a refusal leaves the text changed.
    Speichern();
}

void TForm1::MenuDateiSpeichernUnterClick() {
    // The current name is the dialog's suggestion.
    SpeichernUnter(DateiStr);
}

bool TForm1::SpeichernUnter(const QString& vorschlag) {
    DialogSpeichern.AnDatei(vorschlag);
    const FokusBereich fokus(MerkActiveControl, focusWidget());

    // Kept before the dialog, which can change the index, so a declined write can put it back.
    const int alterIndex = DialogSpeichern.FilterIndex;
    if (!dialoge_.DateiWaehlen(this, DialogSpeichern))
        return false;
    const QString alterName = DateiStr;
    // TextSchreiben writes to DateiStr, so the new name is set first and the caption shows it.
    DateiStr = DialogSpeichern.DateiName;
    CaptionAnzeigen();
    if (!TextSchreiben()) {
        // Declined before anything was written: as if the dialog had been
        // cancelled.
        DateiStr = alterName;
        DialogSpeichern.FilterIndex = alterIndex;
        CaptionAnzeigen();
        return false;
    }
    return true;
}

void TForm1::MenuDateiBeendenClick() {
    close();
}

void TForm1::MenuTabelleWechselnClick() {
    // With a usable table the dialog opens on it; otherwise on its last place.
    if (TabDateiS)
        DialogTabOeffnen.AnDatei(TabDateiStr);
    const FokusBereich fokus(MerkActiveControl, focusWidget());

    if (!dialoge_.DateiWaehlen(this, DialogTabOeffnen))
        return;
    // The new path is taken, read and stored at once, before the user is told.
    TabDateiStr = DialogTabOeffnen.DateiName;
    TabListeEinlesen();
    RegistryLadenSpeichern(false);
    dialoge_.Information(this, QStringLiteral("Die Tabellen-Datei wurde geändert"));

    // TabEintraegeVorhanden shows its own message for a table without entries.
    if (!TabEintraegeVorhanden()) {
        // An open file that could be converted loses the offer, and the course goes back to
        // choosing a table.
        if (FDateiOffenS && konvertierenAn_) {
            KonvertierenAnbieten(false);
            ButtonOpen->setFocus();
            StatusHinweisSetzen(kHinweisTabelle);
        }
    } else if (FDateiOffenS && !konvertierenAn_ && !FTextGeaendertS) {
        // KonvertiertS stays: a text the last table left unchanged can be
        // converted again with this one.
        KonvertierenAnbieten(true);
        ButtonKonvertieren->setFocus();
        StatusHinweisSetzen(kHinweisKonvertieren);
    }
}

void TForm1::RichEditSelectionChange() {
    BefehleSchalten();
}

void TForm1::MenuBearbeitenWeiterSuchenClick() {
    DialogSuchen->SuchLauf();
}

// The settings are written even when the close is cancelled.
bool TForm1::FormCloseQuery() {
    // A declined loss keeps the window open with the text unsaved.
    const bool schliessen = WeiterNachFrage(SpeichernTest(), [this] { return Speichern(); });
    RegistryLadenSpeichern(false);
    return schliessen;
}

void TForm1::FormClose() {
    IsClosing = true;
}

void TForm1::closeEvent(QCloseEvent* ereignis) {
    // Ignored first, so an exception in the query leaves the window open.
    ereignis->ignore();
    bool schliessen = false;
    BefehlAusfuehren(dialoge_, this, [&] { schliessen = FormCloseQuery(); });
    if (schliessen) {
        // IsClosing is set before accepting, so resize events during closing are skipped.
        FormClose();
        ereignis->accept();
    }
}

void TForm1::MenuBearbeitenKonvertierenClick() {
    RichEdit->setFocus();
    // The hint is painted at once, because the conversion runs before the event loop can paint.
    StatusHinweisSetzen(QStringLiteral("Es wird konvertiert ..."));
    StatusZeile->repaint();
    std::int64_t anzahl = 0;
    {
        // ohneZeichnen lives only for the conversion block and ends before the message box.
        const TextFeld::ZeichnenAus ohneZeichnen(*RichEdit);
        KonvertierErgebnis ergebnis = TextKonvertieren(RichEdit->Text(), TabListe);
        anzahl = ergebnis.Anzahl;
        // The text is only replaced when something matched, so a conversion without hits leaves
        // the text and its changed state alone.
        if (anzahl > 0)
            RichEdit->TextSetzen(ergebnis.Text);
        SetTextGeaendertS(anzahl > 0);
    }
    dialoge_.Information(this, QString::fromStdString(KonvertierungsMeldung(anzahl)));
    // Last, so convert is switched off after the flags of the result are set.
    SetKonvertiertS(true);
}

void TForm1::TabListeEinlesen() {
    // False both for a missing path and for a folder.
    TabDateiS = QFileInfo(TabDateiStr).isFile();
    LabelSetzen(LabelTabDatei,
                QStringLiteral("Tabellen-Datei: ") +
                    (TabDateiS ? DateiName(TabDateiStr) : QStringLiteral("(Keine ausgewählt!)")));
    if (TabDateiS)
        TabDateiAuswerten(AlsPfad(TabDateiStr), TabListe);
    LabelSetzen(LabelTabEintraege,
                QStringLiteral("Tabellen-Einträge: ") + ZahlText(std::int64_t(TabListe.size())));
    // The table can only be edited when its file exists.
    tabelleBearbeitenAn_ = TabDateiS;
    BefehleSchalten();
}

bool TForm1::TabEintraegeVorhanden() {
    // Shows the message and returns the result, so callers decide only what else to do.
    if (TabListe.empty())
        dialoge_.Information(this, QStringLiteral("Kein gültiger Tabelleneintrag gefunden!"));
    return !TabListe.empty();
}

void TForm1::MenuHilfeClick() {
    const QDir ordner(Desktop->ProgrammOrdner());
    // The history command stays visible but is disabled when History.txt is missing; the update
    // command is hidden without the updater file.
    MenuHilfeHistory->setEnabled(
        QFileInfo(ordner.filePath(QStringLiteral("History.txt"))).isFile());
    MenuHilfeUpdate->setVisible(QFileInfo(ordner.filePath(UpdaterName)).isFile());
}

void TForm1::MenuTabelleBearbeitenClick() {
    {
        TTabBearbeitenForm form(this, dialoge_, Desktop->ProgrammOrdner(), ProgrammSchrift,
                                SchriftHintergrundFarbe, TabDateiStr);
        // The editor takes the program font before it is shown.
        form.SchriftartZuweisen();
        form.exec();
        // The font may have been changed in the editor.
        SchriftartZuweisen();
    }
    // The editor may have written this very file; its own paths stay its own.
    TabListeEinlesen();
    // Warns when the table now has no entries.
    TabEintraegeVorhanden();
}

void TForm1::MenuHilfeHilfeClick() {
    HilfeAnzeigen(this, dialoge_, Desktop->ProgrammOrdner(), ProgrammSchrift,
                  SchriftHintergrundFarbe);
    // The font may have been changed in the viewer.
    SchriftartZuweisen();
}

void TForm1::MenuHilfeProgrammInfoClick() {
    dialoge_.Information(this, ProgrammInfoText());
}

void TForm1::MenuHilfeHomepageClick() {
    // Each link command hands its address to the desktop layer.
    Desktop->AdresseOeffnen(HomepageAdresse());
}

void TForm1::MenuHilfeSpendenClick() {
    Desktop->AdresseOeffnen(SpendenAdresse());
}

void TForm1::MenuHilfeMailClick() {
    Desktop->AdresseOeffnen(MailAufruf());
}

void TForm1::MenuHilfeUpdateClick() {
    // The updater gets the program font for any window it shows.
    UpdateUebergeben(*Desktop, dialoge_, this, ProgrammSchrift);
}

void TForm1::MenuHilfeHistoryClick() {
    // The file shown is History.txt in the program folder, the one MenuHilfeClick checked for.
    Desktop->DateiAnzeigen(QDir::toNativeSeparators(
        QDir(Desktop->ProgrammOrdner()).filePath(QStringLiteral("History.txt"))));
}

bool TForm1::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Only a left-button release inside the label counts, so a press dragged off the label does
    // nothing.
    if (objekt == LabelTabDatei && ereignis->type() == QEvent::MouseButtonRelease) {
        auto* maus = static_cast<QMouseEvent*>(ereignis);
        if (maus->button() == Qt::LeftButton &&
            LabelTabDatei->rect().contains(maus->position().toPoint())) {
            Ausfuehren(this, dialoge_, &TForm1::MenuTabelleWechselnClick);
            return true;
        }
    }
    // Return on a focused button presses it, so the course open, convert,
    // save runs from the keyboard with the focus the state rules set.
    if (ereignis->type() == QEvent::KeyPress) {
        // Return and keypad Enter without modifiers press any filtered button; the event is
        // consumed, so nothing else sees it.
        auto* knopf = qobject_cast<QPushButton*>(objekt);
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (knopf && (taste == Qt::Key_Return || taste == Qt::Key_Enter) &&
            static_cast<QKeyEvent*>(ereignis)->modifiers() == Qt::NoModifier) {
            knopf->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

void TForm1::MenuDateiDruckenClick() {
    const FokusBereich fokus(MerkActiveControl, focusWidget());
    // Without a chosen port the user is pointed to the printer menu and nothing is printed.
    if (!DruckerPortS) {
        dialoge_.Information(this, QStringLiteral("Es wurde noch kein Drucker gewählt!\nKlicken "
                                                  "Sie auf den Menüpunkt \"Drucker\", um einen "
                                                  "Druckeranschluss zu wählen."));
        return;
    }
    const std::u16string text = RichEdit->Text();
    // getrimmt views text, which lives until the method ends, longer than the form; text of blanks
    // only counts as empty.
    const std::u16string_view getrimmt = RechtsGetrimmt(text);
    if (getrimmt.empty()) {
        dialoge_.Information(this, QStringLiteral("Kein Text zum Drucken vorhanden"));
        return;
    }
    TDruckenForm form(this, dialoge_, DruckerPortStr, getrimmt, BrailleLaden(einstellungen_));
    form.SchriftartZuweisen(ProgrammSchrift, SchriftHintergrundFarbe);
    // An unconverted text gives the form the number of replacements the table would make.
    if (!FKonvertiertS)
        form.SetNichtKonvertiert(TextKonvertieren(text, TabListe).Anzahl);
    // The form reports each change of the Braille settings, and each is written at once.
    form.BrailleGeaendert = [this](const BrailleEinstellung& b) {
        BrailleSpeichern(einstellungen_, b);
    };
    form.exec();
}

void TForm1::MenuDateiVorschauClick() {
    const FokusBereich fokus(MerkActiveControl, focusWidget());
    const std::u16string text = RichEdit->Text();
    const BrailleEinstellung vorher = BrailleLaden(einstellungen_);
    // The preview gets the print bytes of the trimmed text and the stored Braille settings.
    TVorschauForm form(this, DruckBytes(DruckTextBilden(RechtsGetrimmt(text))), vorher);
    form.SchriftartZuweisen(ProgrammSchrift, SchriftHintergrundFarbe);
    form.exec();
    const BrailleEinstellung neu = form.Einstellung();
    // The settings are written only when the preview changed them.
    if (neu != vorher)
        BrailleSpeichern(einstellungen_, neu);
}

void TForm1::MenuDruckerLokalClick() {
    const FokusBereich fokus(MerkActiveControl, focusWidget());
    TLptWechselnForm form(this, DruckerPortStr);
    form.SchriftartZuweisen(ProgrammSchrift, SchriftHintergrundFarbe);
    // A cancelled dialog leaves port and settings unchanged.
    if (form.exec() != QDialog::Accepted)
        return;
    DruckerPortS = true;
    DruckerPortStr = form.DruckerPortStr();
    RegistryLadenSpeichern(false);
}

void TForm1::MenuDruckerNetzwerkClick() {
    const FokusBereich fokus(MerkActiveControl, focusWidget());
    QString pfad;
    // Repeats until the user cancels or picks a non-empty path; an empty pick is reported and
    // asked again.
    for (;;) {
        if (!NetzwerkpfadWaehlen(this, dialoge_, pfad, QStringLiteral("Netzwerk-Anschluss"),
                                 QStringLiteral("Wählen Sie einen Anschluss für die druckausgabe "
                                                "aus der Baumansicht oder geben Sie den "
                                                "Netzwerkpfad ein"),
                                 ProgrammSchrift, SchriftHintergrundFarbe))
            return;
        if (!pfad.isEmpty())
            break;
        dialoge_.Information(this, QStringLiteral("Dieser Drucker kann nicht ausgewählt werden"));
    }
    // The port is stored and written before the user is told it changed.
    DruckerPortStr = pfad;
    DruckerPortS = true;
    RegistryLadenSpeichern(false);
    dialoge_.Information(this, QStringLiteral("Der Drucker-Anschluss wurde geändert"));
}

} // namespace zw
