// The main window driven through its commands, with its dialogs answered
// from a script.
#include "FensterTest.h"
#include "UnlesbareDatei.h"

#include "core/Tabelle.h"
#include "platform/Pfad.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>

#include <functional>

#include "core/Rtf.h"

using namespace zw;
using namespace zwtest;

namespace {

// Suffix appended to the document's file name to form the window title, for example "brief.txt" +
// Titel; the leading " - " separates the two parts, and the application display name checked at
// start is this text without it.
const QString Titel = QStringLiteral(" - Zeichenwandler V1.22");

} // namespace

// ---------------------------------------------------------------------------
// The state table, row by row.

// Each row in a fresh window.
class Zustandstabelle;
// One row of the state table: situation names the row for test output, herbei drives the window
// into that situation, and erwartet is compared as a whole with Lesen() afterwards.
struct ZustandsZeile {
    const char* situation;
    // A plain function pointer, so only lambdas without captures can serve as herbei; every lambda
    // in Zeilen reaches the window through its Zustandstabelle argument.
    void (*herbei)(Zustandstabelle&);
    Zustand erwartet;
    // Lets googletest print the situation name for a failing row instead of the bytes of the
    // struct.
    friend void PrintTo(const ZustandsZeile& z, std::ostream* os) { *os << z.situation; }
};

class Zustandstabelle : public FensterTest, public testing::WithParamInterface<ZustandsZeile> {
public:
    // The rows cover a window that was just created, opened in several table situations, converted
    // with and without replacements, and saved; the order of the rows is not significant.
    static std::vector<ZustandsZeile> Zeilen() {
        return {
            {"FensterErzeugt",
             [](Zustandstabelle&) {},
             {false, false, false, false, false, "ButtonOpen", HinweisO}},
            {"GeoeffnetTabelleMitEintraegen",
             [](Zustandstabelle& t) {
                 // The expected focus after opening depends on where the focus was before, so the
                 // row sets it before opening.
                 t.form->ButtonOpen->setFocus();
                 t.Oeffnen(t.brief);
             },
             // The open command hands the focus back to the button it came from.
             {false, true, false, true, false, "ButtonOpen", HinweisK}},
            {"GeoeffnetNachdemSpeichernDenFokusHatte",
             [](Zustandstabelle& t) {
                 // Open, convert, then answer the save question with Nein, so the second open
                 // loads the document again while the focus is still on ButtonKonvertieren from
                 // the conversion.
                 t.Oeffnen(t.brief);
                 t.Konvertieren();
                 // The answer is queued before the second Oeffnen because the save question only
                 // comes after that open's file dialog.
                 t.dialoge.Antwortet(Antwort::Nein);
                 t.Oeffnen(t.brief);
             },
             // Save is disabled again, so the focus the setter gave stays.
             {false, true, false, true, false, "ButtonKonvertieren", HinweisK}},
            {"GeoeffnetOhneTabellenDatei",
             [](Zustandstabelle& t) {
                 // Without a table file the document still opens, but the expected state has
                 // conversion off and the hint HinweisT.
                 t.OhneTabelle();
                 t.form->ButtonOpen->setFocus();
                 t.Oeffnen(t.brief);
             },
             {false, true, false, false, false, "ButtonOpen", HinweisT}},
            {"GeoeffnetTabelleOhneEintraege",
             [](Zustandstabelle& t) {
                 // Both the entries already read and the table file are emptied, so no stale entry
                 // can switch conversion on.
                 t.form->TabListe.clear();
                 t.TabelleSetzen(t.leereTabelle);
                 t.form->RichEdit->setFocus();
                 t.Oeffnen(t.brief);
             },
             {false, true, false, false, false, "RichEdit", HinweisT}},
            {"KonvertiertZeichenErsetzt",
             [](Zustandstabelle& t) {
                 t.Oeffnen(t.brief);
                 t.Konvertieren();
             },
             {true, true, true, false, true, "ButtonSpeichern", HinweisS}},
            {"KonvertiertNichtsErsetzt",
             [](Zustandstabelle& t) {
                 // No character of "Wiese" is in the fixture's table, so conversion replaces
                 // nothing and the expected state keeps saving off and returns the focus to
                 // ButtonOpen.
                 t.Oeffnen(t.Datei("ohne.txt", "Wiese\r\n"));
                 t.Konvertieren();
             },
             {true, true, false, false, false, "ButtonOpen", HinweisO}},
            {"Gespeichert",
             [](Zustandstabelle& t) {
                 t.Oeffnen(t.brief);
                 t.Konvertieren();
                 // After the save, the expected state matches the one after save-as in
                 // SpeichernUnterStartetBeimDokumentUndNimmtDenGewaehltenTyp.
                 t.Speichern();
             },
             {true, false, false, false, false, "ButtonOpen", HinweisO}},
        };
    }
};

TEST_P(Zustandstabelle, Zeile) {
    // Runs the row's steps on this fixture, then compares the whole state at once so a failure
    // shows every differing field.
    GetParam().herbei(*this);
    EXPECT_EQ(Lesen(), GetParam().erwartet);
}

// The name generator turns each situation into the test name; googletest accepts only letters,
// digits and underscores there, which every situation string keeps to.
INSTANTIATE_TEST_SUITE_P(Fenster, Zustandstabelle, testing::ValuesIn(Zustandstabelle::Zeilen()),
                         [](const auto& info) { return std::string(info.param.situation); });

TEST_F(FensterTest, StartZeigtKeinNameUndNurDieImmerVerfuegbarenBefehle) {
    // With no document the file name is "KeinName", and it also appears in the title.
    EXPECT_EQ(form->windowTitle(), "KeinName" + Titel);
    EXPECT_EQ(form->DateiStr, "KeinName");
    EXPECT_EQ(qApp->applicationDisplayName(), "Zeichenwandler V1.22");

    struct Befehl {
        QAction* aktion;
        bool an;
    };
    // Each command with the enabled state it must have right after start; the loop below checks
    // every entry.
    const Befehl befehle[] = {
        {form->MenuDateiOeffnen, true},
        {form->MenuDateiSpeichern, false},
        {form->MenuDateiSpeichernUnter, false},
        {form->MenuDateiDrucken, false},
        {form->MenuDateiBeenden, true},
        {form->MenuBearbeitenKonvertieren, false},
        {form->MenuBearbeitenSuchen, false},
        {form->MenuBearbeitenWeiterSuchen, false},
        {form->MenuBearbeitenAllesMarkieren, false},
        {form->MenuBearbeitenKopieren, false},
        {form->MenuTabelleWechseln, true},
        {form->MenuTabelleBearbeiten, true}, // the table file exists
        {form->MenuDruckerLokal, true},
        {form->MenuDruckerNetzwerk, true},
        {form->MenuAnsSchriftart, true},
        {form->MenuAnsHintergrund, true},
        {form->MenuHilfeHilfe, true},
        {form->MenuHilfeProgrammInfo, true},
        {form->MenuHilfeHomepage, true},
        {form->MenuHilfeMail, true},
        {form->MenuHilfeSpenden, true},
        {form->RePopupSchriftart, true},
        {form->RePopupKopieren, false},
        {form->RePopupAllesMarkieren, false},
    };
    for (const auto& b : befehle)
        EXPECT_EQ(b.aktion->isEnabled(), b.an) << b.aktion->objectName().toStdString();
    // Every button except ButtonOpen starts disabled, matching its menu command, which is off in
    // the table above.
    for (QPushButton* k : {form->ButtonKonvertieren, form->ButtonSpeichern, form->ButtonSuchen,
                           form->ButtonWeiterSuchen, form->ButtonDrucken})
        EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
    EXPECT_TRUE(form->ButtonOpen->isEnabled());
}

TEST_F(FensterTest, JederKnopfIstDasGesichtSeinesMenuebefehls) {
    // A button is switched with its menu command and runs it through the
    // command, so the two can never disagree.
    struct Paar {
        QPushButton* knopf;
        QAction* aktion;
    };
    const Paar paare[] = {
        {form->ButtonOpen, form->MenuDateiOeffnen},
        {form->ButtonKonvertieren, form->MenuBearbeitenKonvertieren},
        {form->ButtonSpeichern, form->MenuDateiSpeichern},
        {form->ButtonSuchen, form->MenuBearbeitenSuchen},
        {form->ButtonWeiterSuchen, form->MenuBearbeitenWeiterSuchen},
        {form->ButtonDrucken, form->MenuDateiDrucken},
    };
    for (const Paar& p : paare) {
        SCOPED_TRACE(p.knopf->objectName().toStdString());
        // The enabled state is restored at the end of the loop so later pairs and the fixture's
        // teardown see the window as it was.
        const bool vorher = p.aktion->isEnabled();
        // Both directions are set, so a button that stays enabled whatever its action does fails
        // at the false step.
        for (bool an : {true, false}) {
            p.aktion->setEnabled(an);
            EXPECT_EQ(p.knopf->isEnabled(), an);
        }
        // The action must be enabled for the click to reach it at all.
        p.aktion->setEnabled(true);
        int ausgeloest = 0;
        const auto verbindung =
            QObject::connect(p.aktion, &QAction::triggered, [&ausgeloest] { ++ausgeloest; });
        // Only the trigger is looked at, not what the command does.
        QObject::disconnect(p.aktion, &QAction::triggered, form.get(), nullptr);
        p.knopf->click();
        // Exactly one trigger per click; two would mean the button is connected to the action
        // twice.
        EXPECT_EQ(ausgeloest, 1);
        // Removes the counter before the next pair, whose lambda would otherwise capture a counter
        // that has gone out of scope.
        QObject::disconnect(verbindung);
        p.aktion->setEnabled(vorher);
    }
}

TEST_F(FensterTest, StartLiestDieTabelleNebenDemProgramm) {
    // A new window reads its table when it is first shown.
    SkriptDialoge andere;
    // A second window with its own script, so only calls made by this window end up in
    // andere.Aufrufe.
    TForm1 neu(andere);
    // Nothing is read before show(), since the file name is still empty here.
    EXPECT_TRUE(neu.TabDateiStr.isEmpty());
    neu.show();
    // Waits until the window is exposed so the reading triggered by showing has run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&neu));
    // The expected path is the program folder joined with the table's name, written with the
    // platform's separators.
    EXPECT_EQ(neu.TabDateiStr,
              QDir::toNativeSeparators(
                  QDir(QCoreApplication::applicationDirPath()).filePath("Eng-Ger.tab")));
    ASSERT_TRUE(neu.TabDateiS) << "data/Eng-Ger.tab liegt nicht neben dem Programm";
    TTabListe erwartet;
    // Reads the same file independently and requires the window to hold the same entries.
    TabDateiAuswerten(AlsPfad(neu.TabDateiStr), erwartet);
    EXPECT_EQ(neu.TabListe, erwartet);
    EXPECT_FALSE(erwartet.empty());
    EXPECT_EQ(neu.LabelTabDatei->text(), "Tabellen-Datei: Eng-Ger.tab");
    EXPECT_EQ(neu.LabelTabEintraege->text(),
              "Tabellen-Einträge: " + QString::number(erwartet.size()));
    EXPECT_TRUE(neu.MenuTabelleBearbeiten->isEnabled());
    // Reading the table at start records no dialog call of any kind.
    EXPECT_TRUE(andere.Aufrufe.empty());
}

// ---------------------------------------------------------------------------
// Open.

TEST_F(FensterTest, OeffnenZeigtDenTextUndSchaltetDieBefehle) {
    Oeffnen(brief);
    ASSERT_EQ(dialoge.Arten(), std::vector<Art>{Art::Datei}); // nothing to save: no question
    EXPECT_EQ(dialoge.Aufrufe[0].dialog.Titel, "Öffnen");
    // The open dialog preselects filter entry 2 and appends "TXT" when no extension is typed.
    EXPECT_EQ(dialoge.Aufrufe[0].dialog.FilterIndex, 2);
    EXPECT_EQ(dialoge.Aufrufe[0].dialog.StandardEndung, "TXT");
    EXPECT_TRUE(dialoge.Aufrufe[0].dialog.Ordner.isEmpty()); // KeinName has no folder
    // Text() keeps the CRLF line end exactly as it is in the file.
    EXPECT_EQ(Text(), u"Haus am See\r\n");
    EXPECT_EQ(form->DateiStr, brief);
    EXPECT_EQ(form->windowTitle(), "brief.txt" + Titel);
    EXPECT_EQ(form->FileType, tfText);
    // The save filter is chosen at opening from the file's type; a plain text gives entry 2.
    EXPECT_EQ(form->DialogSpeichern.FilterIndex, 2);
    for (QAction* a : {form->MenuDateiDrucken, form->MenuBearbeitenSuchen,
                       form->MenuBearbeitenAllesMarkieren, form->RePopupAllesMarkieren})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(form->ButtonDrucken->isEnabled());
    EXPECT_TRUE(form->ButtonSuchen->isEnabled());
    EXPECT_FALSE(form->ButtonWeiterSuchen->isEnabled()); // the search switches it

    // The next open starts in the document's folder with no file name.
    dialoge.DateiBricht();
    form->MenuDateiOeffnen->trigger();
    // Compared as QDir so that differing separators or a trailing slash do not count; Pfad("") is
    // the folder holding the test files.
    EXPECT_EQ(QDir(dialoge.Aufrufe.back().dialog.Ordner), QDir(Pfad("")));
    EXPECT_TRUE(dialoge.Aufrufe.back().dialog.DateiName.isEmpty());
}

TEST_F(FensterTest, OeffnenAbgebrochenFragtNichtsUndAendertNichts) {
    Oeffnen(brief);
    Konvertieren();
    // State and text are saved first, and the call list is cleared so that Arten() shows only the
    // calls made by the cancelled open.
    const Zustand vorher = Lesen();
    const auto text = Text();
    dialoge.Vergessen();

    dialoge.DateiBricht();
    form->MenuDateiOeffnen->trigger();
    // Only the file dialog appears, although there are unsaved changes: the save question comes
    // after the dialog, so a cancelled dialog never reaches it.
    EXPECT_EQ(dialoge.Arten(), std::vector<Art>{Art::Datei});
    EXPECT_EQ(Lesen(), vorher);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(form->DateiStr, brief);
}

// Each case pairs a file's bytes with the type the window detects and the save filter entry it
// then selects: entry 2 for ANSI and UTF-8 text, entry 3 for Unicode.
TEST_F(FensterTest, DieTypenDesGeoeffnetenDokumentsWaehlenDenSpeicherFilter) {
    struct Fall {
        const char* name;
        std::string bytes;
        TTextFileType typ;
        int index;
    } faelle[] = {
        {"ansi.txt", "Wiese\r\n", tfText, 2},
        {"utf8.txt", "\xEF\xBB\xBFWiese\r\n", tfText, 2}, // no UTF-8 entry: saved as ANSI
        {"utf16.txt", std::string("\xFF\xFEW\0i\0", 6), tfUnicode, 3},
        {"alt16.txt", std::string("\xFF\xFE\0\0", 4), tfUnicode, 3},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Oeffnen(Datei(f.name, f.bytes));
        EXPECT_EQ(form->FileType, f.typ);
        EXPECT_EQ(form->DialogSpeichern.FilterIndex, f.index);
        // The title is the file's name followed by Titel.
        EXPECT_EQ(form->windowTitle(), f.name + Titel);
    }
}

// Each answer in a fresh window.
struct SpeicherFall {
    // antwort is queued for the save question; altGeschrieben says whether the old file receives
    // the converted text, and neuGeladen says whether the new document replaces the old one in the
    // window.
    const char* name;
    Antwort antwort;
    bool altGeschrieben;
    bool neuGeladen;
    friend void PrintTo(const SpeicherFall& f, std::ostream* os) { *os << f.name; }
};

class SpeicherfrageBeimOeffnen : public FensterTest,
                                 public testing::WithParamInterface<SpeicherFall> {};

TEST_P(SpeicherfrageBeimOeffnen, KommtNachDemDialogUndNenntDasAlteDokument) {
    const SpeicherFall& f = GetParam();
    const QString alt = Datei("alt.txt", "Haus\r\n");
    const QString neu = Datei("neu.txt", "Neu\r\n");
    Oeffnen(alt);
    // The fixture's table turns the one 'a' into 'b', which the assertion below confirms before
    // anything depends on it.
    Konvertieren();
    ASSERT_EQ(Text(), u"Hbus\r\n");
    dialoge.Vergessen();

    // Queued before the open; the confirmation that follows the file dialog takes it.
    dialoge.Antwortet(f.antwort);
    Oeffnen(neu);
    // The file dialog comes first and the question second, so the question only appears once a new
    // file has been chosen.
    ASSERT_EQ(dialoge.Arten(), (std::vector<Art>{Art::Datei, Art::Bestaetigung}));
    // The question names the old document by its file name in quotes, not by its full path.
    EXPECT_EQ(dialoge.Aufrufe[1].text, "Änderungen in \"alt.txt\" speichern?");
    // zwtest::Lesen reads the file's bytes from disk, unlike the fixture's Lesen(), which reads
    // the window's state.
    EXPECT_EQ(zwtest::Lesen(alt), f.altGeschrieben ? "Hbus\r\n" : "Haus\r\n");
    EXPECT_EQ(Text(), f.neuGeladen ? u"Neu\r\n" : u"Hbus\r\n");
    EXPECT_EQ(form->DateiStr, f.neuGeladen ? neu : alt);
    // Loading the new document clears the changed flag; with Abbrechen it stays set because the
    // old text is still shown.
    EXPECT_EQ(form->TextGeaendertS(), !f.neuGeladen);
    if (f.neuGeladen) {
        // The old save button cannot take the focus back.
        EXPECT_FALSE(form->ButtonSpeichern->isEnabled());
        // The focus goes to ButtonKonvertieren, since the newly loaded document has conversion
        // available.
        EXPECT_EQ(Fokus(), "ButtonKonvertieren");
    } else {
        EXPECT_EQ(Fokus(), "ButtonSpeichern");
    }
}

// Abbrechen keeps both the old text and the old file, Ja writes the old file and then loads the
// new one, and Nein loads the new one without writing.
INSTANTIATE_TEST_SUITE_P(Fenster, SpeicherfrageBeimOeffnen,
                         testing::Values(SpeicherFall{"Abbrechen", Antwort::Abbrechen, false,
                                                      false},
                                         SpeicherFall{"Ja", Antwort::Ja, true, true},
                                         SpeicherFall{"Nein", Antwort::Nein, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FensterTest, LeeresDokument) {
    // With an empty file, printing, searching and converting are offered, but select-all is not,
    // since there is nothing to select.
    Oeffnen(Datei("leer.txt", ""));
    EXPECT_TRUE(form->ButtonDrucken->isEnabled());
    EXPECT_TRUE(form->ButtonSuchen->isEnabled());
    EXPECT_FALSE(form->MenuBearbeitenAllesMarkieren->isEnabled());
    EXPECT_FALSE(form->RePopupAllesMarkieren->isEnabled());
    EXPECT_TRUE(form->ButtonKonvertieren->isEnabled());
    dialoge.Vergessen();

    Konvertieren();
    // Converting empty text still reports, with the count 0.
    EXPECT_EQ(dialoge.Texte(Art::Information), std::vector<QString>{"0 Zeichen wurden ersetzt"});
    EXPECT_TRUE(Text().empty());
    // The same state as the KonvertiertNichtsErsetzt row: nothing was replaced, so there is
    // nothing to save.
    EXPECT_EQ(Lesen(), (Zustand{true, true, false, false, false, "ButtonOpen", HinweisO}));

    // Select-all follows the last opened text.
    Oeffnen(brief);
    EXPECT_TRUE(form->MenuBearbeitenAllesMarkieren->isEnabled());
    // Opening the empty file again switches select-all back off, so its state is set on every open
    // and not only switched on once.
    Oeffnen(Datei("leer.txt", ""));
    EXPECT_FALSE(form->MenuBearbeitenAllesMarkieren->isEnabled());
}

// ---------------------------------------------------------------------------
// Conversion.

TEST_F(FensterTest, KonvertierungErsetztMeldetUndSchreibtDenTextZurueck) {
    // Four replacements in all: the three 'a' characters and the byte after the second "B", which
    // the fixture's table turns into '{'.
    Oeffnen(Datei("viel.txt", "Haus am Bach, B\xE4r\r\n"));
    dialoge.Vergessen();
    form->MenuBearbeitenKonvertieren->trigger();
    EXPECT_EQ(Text(), u"Hbus bm Bbch, B{r\r\n");
    EXPECT_EQ(dialoge.Texte(Art::Information), std::vector<QString>{"4 Zeichen wurden ersetzt"});
    // Screen updates of the text control must be on again once the command has finished.
    EXPECT_TRUE(form->RichEdit->updatesEnabled());
    // Converted: the command stays off until a document is opened.
    EXPECT_FALSE(form->ButtonKonvertieren->isEnabled());
    // The command is now disabled, and QAction::trigger() does nothing on a disabled action, so no
    // second report appears.
    form->MenuBearbeitenKonvertieren->trigger();
    EXPECT_EQ(dialoge.Texte(Art::Information).size(), 1u);
}

TEST_F(FensterTest, GrosseZahlenWerdenGruppiert) {
    std::string zeilen;
    // 1234 lines, each a pair such as "1000 2000", give 1234 entries; the count is shown with a
    // dot as the thousands separator.
    for (int i = 0; i < 1234; ++i)
        zeilen += std::to_string(1000 + i) + " " + std::to_string(2000 + i) + "\r\n";
    TabelleSetzen(Datei("gross.tab", zeilen));
    EXPECT_EQ(form->LabelTabEintraege->text(), "Tabellen-Einträge: 1.234");

    TabelleSetzen(abTabelle);
    // 2000 'a' characters, each replaced, followed by a line end that stays; the report groups the
    // count as "2.000".
    Oeffnen(Datei("as.txt", std::string(2000, 'a') + "\r\n"));
    dialoge.Vergessen();
    Konvertieren();
    EXPECT_EQ(dialoge.Texte(Art::Information),
              std::vector<QString>{"2.000 Zeichen wurden ersetzt"});
}

// ---------------------------------------------------------------------------
// Table.

TEST_F(FensterTest, TabellenLabelsUndGeloeschteTabellenDatei) {
    // The fixture's table file ab.tab has two entries.
    EXPECT_EQ(form->LabelTabDatei->text(), "Tabellen-Datei: ab.tab");
    EXPECT_EQ(form->LabelTabEintraege->text(), "Tabellen-Einträge: 2");
    EXPECT_TRUE(form->MenuTabelleBearbeiten->isEnabled());

    QFile::remove(abTabelle);
    // The table is read again directly after the file was deleted, without going through the
    // change command.
    form->TabListeEinlesen();
    EXPECT_FALSE(form->TabDateiS);
    EXPECT_EQ(form->LabelTabDatei->text(), "Tabellen-Datei: (Keine ausgewählt!)");
    // The entries read before stay, and so does their count.
    EXPECT_EQ(form->TabListe.size(), 2u);
    EXPECT_EQ(form->LabelTabEintraege->text(), "Tabellen-Einträge: 2");
    // The edit command follows whether the file exists, not whether entries exist.
    EXPECT_FALSE(form->MenuTabelleBearbeiten->isEnabled());
    // A table that is not there offers no conversion, entries or not.
    Oeffnen(brief);
    EXPECT_FALSE(form->ButtonKonvertieren->isEnabled());
    // Without a table file the hint is HinweisT, the same as for an empty table.
    EXPECT_EQ(form->StatusHinweis(), HinweisT);

    // OhneTabelle also empties the entries, so here the count drops to 0.
    OhneTabelle();
    EXPECT_EQ(form->LabelTabEintraege->text(), "Tabellen-Einträge: 0");
}

TEST_F(FensterTest, TabellenWechselMeldetUndStartetImOrdnerDerTabelle) {
    const QString andere = Datei("andere.tab", "97 99\r\n");
    // TabelleWechseln answers the file dialog with the given path; an information message follows
    // on success.
    TabelleWechseln(andere);
    ASSERT_EQ(dialoge.Arten(), (std::vector<Art>{Art::Datei, Art::Information}));
    const DateiDialog& d = dialoge.Aufrufe[0].dialog;
    EXPECT_EQ(d.Titel, "Tabelle wechseln");
    // The table dialog preselects filter entry 1, appends "TAB", and starts in the current table's
    // folder with its name filled in.
    EXPECT_EQ(d.FilterIndex, 1);
    EXPECT_EQ(d.StandardEndung, "TAB");
    EXPECT_EQ(QDir(d.Ordner), QDir(Pfad("")));
    EXPECT_EQ(d.DateiName, "ab.tab");
    // The success message is an information dialog, recorded after the file dialog.
    EXPECT_EQ(dialoge.Aufrufe[1].text, "Die Tabellen-Datei wurde geändert");
    EXPECT_EQ(form->TabDateiStr, andere);
    EXPECT_EQ(form->LabelTabDatei->text(), "Tabellen-Datei: andere.tab");
    EXPECT_EQ(form->LabelTabEintraege->text(), "Tabellen-Einträge: 1");

    // Without a table file the dialog starts where the user left it.
    QFile::remove(andere);
    // The table is read again after its file was removed, so the window holds a name that no
    // longer exists.
    form->TabListeEinlesen();
    dialoge.Vergessen();
    dialoge.DateiBricht();
    form->MenuTabelleWechseln->trigger();
    // The missing table's full path is passed to the dialog as its file name.
    EXPECT_EQ(dialoge.Aufrufe[0].dialog.DateiName, andere);
    // A cancelled change shows no information message.
    EXPECT_EQ(dialoge.Arten(), std::vector<Art>{Art::Datei});
}

TEST_F(FensterTest, KlickAufDasTabellenLabelWechseltDieTabelle) {
    // The label's tooltip tells that it can be clicked.
    EXPECT_EQ(form->LabelTabDatei->toolTip(), "Hier können Sie die Tabellen-Datei wählen");
    dialoge.DateiBricht();
    QTest::mouseClick(form->LabelTabDatei, Qt::LeftButton);
    ASSERT_EQ(dialoge.Arten(), std::vector<Art>{Art::Datei});
    // For a file dialog call the recorded text is the dialog's title, the same one the menu
    // command uses.
    EXPECT_EQ(dialoge.Aufrufe[0].text, "Tabelle wechseln");
}

TEST_F(FensterTest, TabellenWechselSchaltetDieKonvertierung) {
    // No usable table at opening; a table with entries switches it on.
    OhneTabelle();
    Oeffnen(brief);
    ASSERT_FALSE(form->ButtonKonvertieren->isEnabled());
    // Focus is placed on ButtonOpen before the dialog so the test can check that the change hands
    // it back there.
    form->ButtonOpen->setFocus();
    TabelleWechseln(abTabelle);
    EXPECT_TRUE(form->ButtonKonvertieren->isEnabled());
    EXPECT_TRUE(form->MenuBearbeitenKonvertieren->isEnabled());
    EXPECT_EQ(form->StatusHinweis(), HinweisK);
    EXPECT_EQ(Fokus(), "ButtonOpen"); // had the focus before the dialog

    // A table without valid lines switches it off again.
    form->ButtonKonvertieren->setFocus();
    // Clears earlier calls so only this change's messages are compared.
    dialoge.Vergessen();
    TabelleWechseln(leereTabelle);
    // First the change is reported, then a second information says no valid line was found.
    EXPECT_EQ(dialoge.Texte(Art::Information),
              (std::vector<QString>{"Die Tabellen-Datei wurde geändert",
                                    "Kein gültiger Tabelleneintrag gefunden!"}));
    EXPECT_FALSE(form->ButtonKonvertieren->isEnabled());
    EXPECT_FALSE(form->MenuBearbeitenKonvertieren->isEnabled());
    EXPECT_EQ(form->StatusHinweis(), HinweisT);
    // ButtonKonvertieren, which had the focus, is now disabled, and the focus is expected on
    // ButtonOpen.
    EXPECT_EQ(Fokus(), "ButtonOpen");
}

TEST_F(FensterTest, NachNichtsErsetztSchaltetEineAndereTabelleDieKonvertierungWiederAn) {
    Oeffnen(Datei("wiese.txt", "Wiese\r\n"));
    Konvertieren();
    // Nothing in "Wiese" matched, so the command is off after conversion, although the text is
    // unchanged.
    ASSERT_FALSE(form->ButtonKonvertieren->isEnabled());
    // Each table line pairs a character code with its replacement; with this line the two 'e'
    // characters of "Wiese" become 'E'.
    TabelleWechseln(Datei("e.tab", "101 69\r\n"));
    ASSERT_TRUE(form->ButtonKonvertieren->isEnabled());
    // Switching the table enables the command again but leaves the window marked as converted.
    EXPECT_TRUE(form->KonvertiertS());
    Konvertieren();
    EXPECT_EQ(Text(), u"WiEsE\r\n");
    // Only now does the text count as changed, because this time characters were replaced.
    EXPECT_TRUE(form->TextGeaendertS());
}

TEST_F(FensterTest, UngespeicherteKonvertierungBleibtBeimTabellenWechselAus) {
    // Converting twice would convert the converted text: with unsaved
    // changes a new table does not offer the conversion again.
    Oeffnen(brief);
    Konvertieren();
    ASSERT_TRUE(form->ButtonSpeichern->isEnabled());
    // Saving is still pending here, and that is why conversion stays off.
    TabelleWechseln(Datei("e.tab", "101 69\r\n"));
    EXPECT_FALSE(form->ButtonKonvertieren->isEnabled());
    EXPECT_FALSE(form->MenuBearbeitenKonvertieren->isEnabled());
    // The hint still points to saving.
    EXPECT_EQ(form->StatusHinweis(), HinweisS);
}

TEST_F(FensterTest, NachDemSpeichernBleibtDieKonvertierungAusAuchNachTabellenWechsel) {
    Oeffnen(brief);
    Konvertieren();
    Speichern();
    EXPECT_EQ(zwtest::Lesen(brief), "Hbus bm See\r\n"); // to the path it came from
    TabelleWechseln(Datei("e.tab", "101 69\r\n"));
    EXPECT_FALSE(form->ButtonKonvertieren->isEnabled());
    // The hint after saving is HinweisO, even though a new table is present.
    EXPECT_EQ(form->StatusHinweis(), HinweisO);
    // Until a document is opened.
    Oeffnen(brief);
    // Opening the document again is what switches conversion back on.
    EXPECT_TRUE(form->ButtonKonvertieren->isEnabled());
}

// ---------------------------------------------------------------------------
// Save and save as.

TEST_F(FensterTest, Utf8DokumentWirdAlsAnsiUndDannAlsUnicodeGespeichert) {
    const std::string utf8 = "\xEF\xBB\xBFHaus \xC3\xBC\r\n"; // "Haus ü"
    const QString dok = Datei("utf8.txt", utf8);
    Oeffnen(dok);
    Konvertieren();
    // A plain save of a document loaded from UTF-8 writes ANSI, because it took save filter entry
    // 2.
    Speichern();
    EXPECT_EQ(zwtest::Lesen(dok), "Hbus \xFC\r\n"); // ANSI, no mark

    // Save as Unicode writes UTF-16, and that document's next plain save
    // keeps the type.
    Datei("utf8.txt", utf8);
    Oeffnen(dok);
    Konvertieren();
    const QString unicode = Pfad("unicode.txt");
    // Answers the save-as dialog with the path and filter entry 3, which writes Unicode.
    SpeichernUnter(unicode, 3);
    // Two leading bytes plus eight characters at two bytes each make the 18 bytes; the explicit
    // length keeps the zero bytes.
    EXPECT_EQ(zwtest::Lesen(unicode), std::string("\xFF\xFEH\0b\0u\0s\0 \0\xFC\0\r\0\n\0", 18));
    EXPECT_EQ(form->DateiStr, unicode);
    EXPECT_EQ(form->windowTitle(), "unicode.txt" + Titel);
    EXPECT_EQ(form->FileType, tfUnicode);
    EXPECT_EQ(form->DialogSpeichern.FilterIndex, 3);

    // The new table turns 'b' into 'c', so the saved text below differs from the first save and
    // shows that the plain save kept the Unicode type.
    TabelleWechseln(Datei("bc.tab", "98 99\r\n"));
    Oeffnen(unicode);
    Konvertieren();
    Speichern();
    EXPECT_EQ(zwtest::Lesen(unicode), std::string("\xFF\xFEH\0c\0u\0s\0 \0\xFC\0\r\0\n\0", 18));
}

TEST_F(FensterTest, SpeichernUnterStartetBeimDokumentUndNimmtDenGewaehltenTyp) {
    Oeffnen(brief);
    Konvertieren();
    const QString ziel = Pfad("brief16.txt");
    SpeichernUnter(ziel, 3);
    // The save-as dialog starts in the document's folder with its name and with entry 2 from the
    // type at opening, even though entry 3 is then chosen.
    const DateiDialog& d = dialoge.Aufrufe.back().dialog;
    EXPECT_EQ(d.Titel, "Speichern unter");
    EXPECT_EQ(d.Art, DateiDialogArt::Speichern);
    EXPECT_EQ(QDir(d.Ordner), QDir(Pfad("")));
    EXPECT_EQ(d.DateiName, "brief.txt");
    EXPECT_EQ(d.FilterIndex, 2);
    TTextFileType typ;
    std::u16string text;
    // Loads the written file back and checks its detected type and text instead of comparing raw
    // bytes.
    TextDateiLaden(AlsPfad(ziel), typ, text);
    EXPECT_EQ(typ, tfUnicode);
    EXPECT_EQ(text, u"Hbus bm See\r\n");
    // The source document stays unchanged after save-as.
    EXPECT_EQ(zwtest::Lesen(brief), "Haus am See\r\n");
    // After save-as, the state matches the Gespeichert row of the state table.
    EXPECT_EQ(Lesen(), (Zustand{true, false, false, false, false, "ButtonOpen", HinweisO}));
}

TEST_F(FensterTest, RtfDokumentWirdAlsRtfGeoeffnetUndGespeichert) {
    const QString rtf = Datei("doku.rtf", "{\\rtf1\\ansi Haus\\par}");
    Oeffnen(rtf);
    EXPECT_EQ(form->FileType, tfRtf);
    EXPECT_EQ(form->DialogSpeichern.FilterIndex, 1);
    // The RTF paragraph mark appears in the text as a CRLF line end.
    EXPECT_EQ(Text(), u"Haus\r\n");
    Konvertieren();
    Speichern();
    // The saved file is detected as RTF again, and reading it back gives the converted text.
    EXPECT_EQ(DateiTypErmitteln(AlsPfad(rtf)), tfRtf);
    TTextFileType typ;
    std::u16string text;
    TextDateiLaden(AlsPfad(rtf), typ, text);
    EXPECT_EQ(text, u"Hbus\r\n");

    // A bare text saved as rich text.
    Oeffnen(brief);
    Konvertieren();
    // Filter entry 1 writes RTF, even for a document that was opened as plain text.
    SpeichernUnter(Pfad("brief.rtf"), 1);
    EXPECT_EQ(DateiTypErmitteln(AlsPfad(Pfad("brief.rtf"))), tfRtf);
}

TEST_F(FensterTest, SpeichernUnterAbgebrochenAendertNichts) {
    Oeffnen(brief);
    Konvertieren();
    const Zustand vorher = Lesen();
    // The save-as dialog is cancelled.
    dialoge.DateiBricht();
    form->MenuDateiSpeichernUnter->trigger();
    EXPECT_EQ(Lesen(), vorher);
    EXPECT_EQ(form->DateiStr, brief);
    // Nothing was written to the document's file.
    EXPECT_EQ(zwtest::Lesen(brief), "Haus am See\r\n");
}

// Braille characters have no place in the ANSI code page.
class AnsiVerlust : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        // Two table lines replace 'a' and 's' with characters outside the ANSI code page; in "Haus
        // am See" that gives three such characters, the two a's and one s, since "See" starts with
        // an uppercase S.
        TabelleSetzen(Datei("braille.tab", "97 10241 a\r\n115 10254 s\r\n"));
        Oeffnen(brief);
        Konvertieren();
        ASSERT_EQ(Text(), u"H\u2801u\u280E \u2801m See\r\n");
        dialoge.Vergessen();
    }
    // The expected loss question, with the count of three from SetUp.
    const QString frage = QStringLiteral("3 Zeichen können im Textdokument nicht dargestellt "
                                         "werden und werden durch \"?\" ersetzt. Trotzdem "
                                         "speichern?");
};

TEST_F(AnsiVerlust, NeinSchreibtNichtsUndSpeichernUnterUnicodeBleibt) {
    const Zustand vorher = Lesen();
    dialoge.Antwortet(Antwort::Nein);
    // With Nein on the loss question the file is not written and the window state stays as it was.
    Speichern();
    EXPECT_EQ(dialoge.Texte(Art::JaNein), std::vector<QString>{frage});
    EXPECT_EQ(zwtest::Lesen(brief), "Haus am See\r\n");
    EXPECT_EQ(Lesen(), vorher);
    EXPECT_EQ(form->FileType, tfText);

    // Saving as Unicode to the same path asks nothing, because UTF-16 can hold every character.
    SpeichernUnter(brief, 3);
    EXPECT_EQ(dialoge.Texte(Art::JaNein).size(), 1u); // no loss, no question
    // Only the first six bytes are compared.
    EXPECT_EQ(zwtest::Lesen(brief).substr(0, 6), std::string("\xFF\xFEH\0\x01\x28", 6));
    EXPECT_FALSE(form->TextGeaendertS());
}

TEST_F(AnsiVerlust, JaSchreibtFragezeichen) {
    dialoge.Antwortet(Antwort::Ja);
    Speichern();
    // Each of the three characters that cannot be represented is written as '?'.
    EXPECT_EQ(zwtest::Lesen(brief), "H?u? ?m See\r\n");
    EXPECT_FALSE(form->TextGeaendertS());
}

TEST_F(AnsiVerlust, NeinImSpeichernUnterLaesstNameTypUndDateiWieVorher) {
    const QString ziel = Pfad("ziel.txt");
    dialoge.Antwortet(Antwort::Nein);
    // Filter entry 2 writes ANSI, so the loss question comes up and gets Nein.
    SpeichernUnter(ziel, 2);
    // No file is created, and name, title and filter entry are unchanged: save-as takes them over
    // only when the write goes ahead.
    EXPECT_FALSE(QFile::exists(ziel));
    EXPECT_EQ(form->DateiStr, brief);
    EXPECT_EQ(form->windowTitle(), "brief.txt" + Titel);
    EXPECT_EQ(form->DialogSpeichern.FilterIndex, 2);
    EXPECT_TRUE(form->TextGeaendertS());

    // Also when the user picked the ANSI entry over the loaded Unicode one.
    form->DialogSpeichern.FilterIndex = 3;
    // The window is set to look as if a Unicode document had been loaded.
    form->FileType = tfUnicode;
    dialoge.Antwortet(Antwort::Nein);
    SpeichernUnter(ziel, 2);
    EXPECT_FALSE(QFile::exists(ziel));
    // Refusing the loss keeps the loaded entry and type, not the ANSI entry chosen in the dialog.
    EXPECT_EQ(form->DialogSpeichern.FilterIndex, 3);
    EXPECT_EQ(form->FileType, tfUnicode);
}

TEST_F(AnsiVerlust, NeinInDerFrageBeimSchliessenHaeltDasFensterOffen) {
    dialoge.Antwortet(Antwort::Ja);   // save changes?
    dialoge.Antwortet(Antwort::Nein); // lose characters?
    // QWidget::close() returns false when the close was refused.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(dialoge.Arten(), (std::vector<Art>{Art::Bestaetigung, Art::JaNein}));
    EXPECT_TRUE(form->isVisible());
    // IsClosing is not left set after a refused close.
    EXPECT_FALSE(form->IsClosing);
    EXPECT_EQ(zwtest::Lesen(brief), "Haus am See\r\n");
    EXPECT_TRUE(form->TextGeaendertS());
}

TEST_F(AnsiVerlust, NeinInDerFrageBeimOeffnenBehaeltDenAltenText) {
    dialoge.Antwortet(Antwort::Ja);
    dialoge.Antwortet(Antwort::Nein);
    // Ja starts the save, Nein refuses the loss, and the open stops before the new file is loaded.
    Oeffnen(Datei("neu.txt", "Neu\r\n"));
    EXPECT_EQ(Text(), u"H\u2801u\u280E \u2801m See\r\n");
    EXPECT_EQ(form->DateiStr, brief);
    EXPECT_TRUE(form->TextGeaendertS());
}

// ---------------------------------------------------------------------------
// Failures: the general error handler shows the file layer's text, the
// command ends, and the window goes on.

TEST_F(FensterTest, UnlesbaresDokumentLaesstAllesWieVorher) {
    Oeffnen(brief);
    Konvertieren();
    form->RichEdit->setFocus();
    const Zustand vorher = Lesen();
    const QString titel = form->windowTitle();
    dialoge.Vergessen();

    // The file is made unreadable for the test's lifetime; the assertion stops the test where the
    // environment cannot lock it, and Grund() gives the reason text, which may be empty.
    const UnlesbareDatei gesperrt(Datei("gesperrt.txt", "x"));
    ASSERT_TRUE(gesperrt.Gesperrt());
    struct Fall {
        const char* name;
        QString pfad;
        QString grund;
    } faelle[] = {
        {"verschwunden", Pfad("weg.txt"), "Das System kann die angegebene Datei nicht finden."},
        {"unlesbar", gesperrt.Pfad(), gesperrt.Grund()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        dialoge.Vergessen();
        // The save question still comes before the file is read, so it is answered with Nein each
        // time.
        dialoge.Antwortet(Antwort::Nein);
        Oeffnen(f.pfad);
        // The order is file dialog, save question, then the error from the failed read.
        ASSERT_EQ(dialoge.Arten(), (std::vector<Art>{Art::Datei, Art::Bestaetigung, Art::Fehler}));
        // The error starts with the path in platform separators, without quotes, and the reason
        // follows after " werden. ".
        EXPECT_TRUE(dialoge.Aufrufe[2].text.startsWith("Datei " + QDir::toNativeSeparators(f.pfad) +
                                                       " kann nicht geöffnet werden."))
            << dialoge.Aufrufe[2].text.toStdString();
        // The end of the message is only checked when a reason is known.
        if (!f.grund.isEmpty()) {
            EXPECT_TRUE(dialoge.Aufrufe[2].text.endsWith(" werden. " + f.grund))
                << dialoge.Aufrufe[2].text.toStdString();
        }
        EXPECT_EQ(Text(), u"Hbus bm See\r\n");
        EXPECT_EQ(form->DateiStr, brief);
        EXPECT_EQ(form->windowTitle(), titel);
        EXPECT_EQ(form->FileType, tfText);
        // The focus comes back to where it was, also after the error.
        EXPECT_EQ(Lesen(), vorher);
    }
}

TEST_F(FensterTest, UnbeschreibbaresZielLaesstDieFlaggen) {
    Oeffnen(brief);
    Konvertieren();
    const Zustand vorher = Lesen();
    // A folder that is a file cannot hold anything, not even for root.
    const QString ziel = Datei("kein-ordner", "x") + "/neu.txt";

    // Save-as into a path below a plain file, which no write can succeed on.
    SpeichernUnter(ziel, 2);
    ASSERT_EQ(dialoge.Texte(Art::Fehler).size(), 1u);
    // Unlike the open error, this message puts the path in quotes.
    EXPECT_TRUE(dialoge.Texte(Art::Fehler)[0].startsWith(
        "Datei \"" + QDir::toNativeSeparators(ziel) + "\" kann nicht erstellt werden."))
        << dialoge.Texte(Art::Fehler)[0].toStdString();
    EXPECT_EQ(Lesen(), vorher);
    // The name is already the new one, so a plain save retries it.
    EXPECT_EQ(form->DateiStr, ziel);
    EXPECT_EQ(form->windowTitle(), "neu.txt" + Titel);

    // A plain save retries the same path and fails again, which shows up as a second error with
    // the state unchanged.
    Speichern();
    EXPECT_EQ(dialoge.Texte(Art::Fehler).size(), 2u);
    EXPECT_EQ(Lesen(), vorher);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FensterTest, UnlesbareTabelleBeendetDenWechsel) {
    const UnlesbareDatei unlesbar(Datei("gesperrt.tab", "97 98\r\n"));
    ASSERT_TRUE(unlesbar.Gesperrt());
    const QString gesperrt = unlesbar.Pfad();
    TabelleWechseln(gesperrt);
    // The failed read is reported as an error, and no success information follows.
    ASSERT_EQ(dialoge.Arten(), (std::vector<Art>{Art::Datei, Art::Fehler}));
    EXPECT_TRUE(dialoge.Aufrufe[1].text.contains("kann nicht geöffnet werden"));
    // The label names the new file; entries, count and the edit command stay.
    EXPECT_EQ(form->LabelTabDatei->text(), "Tabellen-Datei: " + QFileInfo(gesperrt).fileName());
    EXPECT_EQ(form->TabListe.size(), 2u);
    // Entries and count still come from ab.tab.
    EXPECT_EQ(form->LabelTabEintraege->text(), "Tabellen-Einträge: 2");
}

// ---------------------------------------------------------------------------
// Closing.

// Each case in a fresh window.
struct SchliessFall {
    // geaendert converts before closing, antwort is queued unless it is Keine, zu says whether the
    // window closes, and geschrieben says whether brief then holds the converted text.
    const char* name;
    bool geaendert;
    Antwort antwort;
    bool zu;
    bool geschrieben;
    friend void PrintTo(const SchliessFall& f, std::ostream* os) { *os << f.name; }
};

class SchliessenFrage : public FensterTest, public testing::WithParamInterface<SchliessFall> {};

TEST_P(SchliessenFrage, NurBeiAenderungen) {
    const SchliessFall& f = GetParam();
    Oeffnen(brief);
    if (f.geaendert)
        Konvertieren();
    dialoge.Vergessen();
    // Keine queues nothing, since no question is expected without changes.
    if (f.antwort != Antwort::Keine)
        dialoge.Antwortet(f.antwort);
    form->MenuDateiBeenden->trigger();
    // The save question is asked only when the text was changed.
    EXPECT_EQ(dialoge.Texte(Art::Bestaetigung).size(), f.geaendert ? 1u : 0u);
    EXPECT_EQ(form->isVisible(), !f.zu);
    EXPECT_EQ(form->IsClosing, f.zu);
    EXPECT_EQ(zwtest::Lesen(brief), f.geschrieben ? "Hbus bm See\r\n" : "Haus am See\r\n");
}

// Four cases: unchanged closes without asking, Abbrechen keeps the window open, Nein closes
// without writing, and Ja writes and then closes.
INSTANTIATE_TEST_SUITE_P(
    Fenster, SchliessenFrage,
    testing::Values(SchliessFall{"OhneAenderungen", false, Antwort::Keine, true, false},
                    SchliessFall{"Abbrechen", true, Antwort::Abbrechen, false, false},
                    SchliessFall{"Nein", true, Antwort::Nein, true, false},
                    SchliessFall{"Ja", true, Antwort::Ja, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FensterTest, MisslingtDasSpeichernBeimSchliessenBleibtDasFensterOffen) {
    const QString dok = Datei("dok.txt", "Haus\r\n");
    Oeffnen(dok);
    Konvertieren();
    // By the time it is saved, a folder has taken the document's place.
    ASSERT_TRUE(QFile::remove(dok));
    // A folder now stands where the document was, so writing it fails.
    ASSERT_TRUE(QDir().mkdir(dok));
    dialoge.Vergessen();
    dialoge.Antwortet(Antwort::Ja);
    // The failed save refuses the close.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(dialoge.Arten(), (std::vector<Art>{Art::Bestaetigung, Art::Fehler}));
    EXPECT_TRUE(dialoge.Aufrufe[1].text.contains("kann nicht erstellt werden"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->IsClosing);
    EXPECT_TRUE(form->TextGeaendertS());
    // Changed flag and save button stay on, so the save can be tried again.
    EXPECT_TRUE(form->ButtonSpeichern->isEnabled());
}

// ---------------------------------------------------------------------------
// Text commands, keyboard, names.

TEST_F(FensterTest, AllesMarkierenUndKopieren) {
    // An ANSI file with a no-break space, which must reach the clipboard as it is.
    Oeffnen(Datei("zwei.txt", "eins\r\nzwei\xA0"
                              "drei\r\n"));
    // Copy stays off until there is a selection.
    EXPECT_FALSE(form->MenuBearbeitenKopieren->isEnabled());
    form->MenuBearbeitenAllesMarkieren->trigger();
    EXPECT_EQ(Fokus(), "RichEdit");
    EXPECT_EQ(form->RichEdit->AuswahlStart(), 0);
    // Select-all selects from 0 to the full length of the text.
    EXPECT_EQ(form->RichEdit->AuswahlLaenge(), form->RichEdit->Laenge());
    EXPECT_TRUE(form->MenuBearbeitenKopieren->isEnabled());
    EXPECT_TRUE(form->RePopupKopieren->isEnabled());

    QGuiApplication::clipboard()->clear();
    form->RePopupKopieren->trigger();
    // Compared with the clipboard form of the expected text, in which each line ends in "\n" and
    // the no-break space is U+00A0.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              Zwischenablage(QStringLiteral("eins\nzwei\u00A0drei\n")));

    // Markieren(2, 0) leaves an empty selection at position 2, which switches copy off in both
    // menus.
    form->RichEdit->Markieren(2, 0);
    EXPECT_FALSE(form->MenuBearbeitenKopieren->isEnabled());
    EXPECT_FALSE(form->RePopupKopieren->isEnabled());

    form->RePopupAllesMarkieren->trigger();
    // The popup's select-all selects the whole text as well.
    EXPECT_EQ(form->RichEdit->AuswahlLaenge(), form->RichEdit->Laenge());
}

TEST_F(FensterTest, KontextmenueMitTastaturUndMaus) {
    // From the keyboard (Shift+F10 or the Menu key) the menu opens at the
    // caret with its first available entry selected, so the arrow keys start
    // there and a screen reader speaks it; a right click selects nothing.
    Oeffnen(brief);
    struct Fall {
        const char* wie;
        // std::function, because the lambdas capture the fixture by reference.
        std::function<void()> oeffnen;
        bool eintragGewaehlt;
    } faelle[] = {
        {"Umschalt+F10", [&] { QTest::keyClick(form->RichEdit, Qt::Key_F10, Qt::ShiftModifier); },
         true},
        {"Menütaste",
         [&] {
             // What the window system sends the focused control for the key.
             QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                 form->RichEdit->mapToGlobal(QPoint(1, 1)));
             // sendEvent delivers the keyboard context menu event to the text control at once,
             // before the check below.
             QApplication::sendEvent(form->RichEdit, &e);
         },
         true},
        {"rechte Maustaste",
         [&] {
             const QPoint punkt(40, 30);
             QContextMenuEvent e(QContextMenuEvent::Mouse, punkt,
                                 form->RichEdit->viewport()->mapToGlobal(punkt));
             // A mouse context menu event goes to the viewport, where the text control's mouse
             // input arrives.
             QApplication::sendEvent(form->RichEdit->viewport(), &e);
         },
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        // Each case starts with the focus on the text and the menu closed, which the previous
        // case's Escape must have left behind.
        form->RichEdit->setFocus();
        ASSERT_FALSE(form->RePopup->isVisible());
        f.oeffnen();
        ASSERT_TRUE(form->RePopup->isVisible());
        // With a keyboard request the active entry is RePopupSchriftart; after a right click no
        // entry is active.
        EXPECT_EQ(form->RePopup->activeAction(),
                  f.eintragGewaehlt ? form->RePopupSchriftart : nullptr);
        if (f.eintragGewaehlt) {
            const QPoint caret =
                form->RichEdit->viewport()->mapToGlobal(form->RichEdit->cursorRect().center());
            // At the caret, which is at the start of the text; the menu keeps
            // to the screen.
            const int links = form->RePopup->screen()->availableGeometry().left();
            // The menu's x is the caret's x but no further left than the screen's usable left
            // edge; y is the caret's y.
            EXPECT_EQ(form->RePopup->pos(), QPoint(qMax(caret.x(), links), caret.y()));
        }
        // Escape closes it and the text has the focus again.
        QTest::keyClick(form->RePopup, Qt::Key_Escape);
        // Escape must close the menu before the next case opens it.
        EXPECT_FALSE(form->RePopup->isVisible());
        EXPECT_EQ(Fokus(), "RichEdit");
    }
}

TEST_F(FensterTest, DerKursMitDerTastatur) {
    // Ctrl+O, Return on the conversion button, Ctrl+S: the shortcuts the
    // status hints name.
    form->ButtonKonvertieren->setFocus(); // disabled: the focus stays on Öffnen
    // DateiWaehlt queues this path for the next file dialog, which Ctrl+O opens.
    dialoge.DateiWaehlt(brief);
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(form->DateiStr, brief);
    EXPECT_EQ(form->StatusHinweis(), HinweisK);
    form->ButtonKonvertieren->setFocus();
    // Return goes to the focused widget, here ButtonKonvertieren, which runs the conversion.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Text(), u"Hbus bm See\r\n");
    // After conversion the focus is on ButtonSpeichern, and after Ctrl+S it moves to ButtonOpen.
    EXPECT_EQ(Fokus(), "ButtonSpeichern");
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(zwtest::Lesen(brief), "Hbus bm See\r\n");
    EXPECT_EQ(Fokus(), "ButtonOpen");

    dialoge.DateiBricht();
    // Ctrl+T opens the table dialog, which is cancelled.
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(dialoge.Aufrufe.back().text, "Tabelle wechseln");
}

TEST_F(FensterTest, TabReihenfolge) {
    const QList<QWidget*> erwartet = {
        form->ButtonOpen,   form->ButtonKonvertieren, form->ButtonSpeichern, form->RichEdit,
        form->ButtonSuchen, form->ButtonWeiterSuchen, form->ButtonDrucken};
    QList<QWidget*> kette;
    QWidget* w = form->ButtonOpen;
    // Walks the focus chain from ButtonOpen and keeps only the expected widgets, so other widgets
    // in between are skipped and only their relative order counts; it stops when the chain is back
    // at ButtonOpen or all seven have been found.
    do {
        if (erwartet.contains(w))
            kette << w;
        w = w->nextInFocusChain();
    } while (w != form->ButtonOpen && kette.size() < erwartet.size());
    EXPECT_EQ(kette, erwartet);
    // Labels and the status line never take the focus.
    for (QWidget* l :
         {static_cast<QWidget*>(form->LabelTabDatei),
          static_cast<QWidget*>(form->LabelTabEintraege), static_cast<QWidget*>(form->StatusZeile)})
        EXPECT_EQ(l->focusPolicy(), Qt::NoFocus) << l->objectName().toStdString();
}

TEST_F(FensterTest, MenuesMitBeschriftungenUndKuerzeln) {
    struct Eintrag {
        QAction* aktion;
        const char* text;
        const char* kuerzel;
    } eintraege[] = {
        {form->MenuDateiOeffnen, "Ö&ffnen...", "Ctrl+O"},
        {form->MenuDateiSpeichern, "&Speichern", "Ctrl+S"},
        {form->MenuDateiSpeichernUnter, "Speichern &unter...", "Ctrl+U"},
        {form->MenuDateiDrucken, "&Drucken...", "Ctrl+P"},
        {form->MenuDateiBeenden, "&Beenden", "Alt+F4"},
        {form->MenuBearbeitenKonvertieren, "&Konvertierung starten", "Ctrl+K"},
        {form->MenuBearbeitenSuchen, "&Suchen...", "Ctrl+F"},
        {form->MenuBearbeitenWeiterSuchen, "&Weitersuchen", "F3"},
        {form->MenuBearbeitenAllesMarkieren, "Alles &markieren", "Ctrl+A"},
        {form->MenuBearbeitenKopieren, "&Kopieren", "Ctrl+C"},
        {form->MenuTabelleWechseln, "&Wechseln...", "Ctrl+T"},
        {form->MenuTabelleBearbeiten, "&Bearbeiten", "Ctrl+B"},
        {form->MenuDruckerLokal, "&Lokal...", "Ctrl+L"},
        {form->MenuDruckerNetzwerk, "&Netzwerk...", "Ctrl+N"},
        {form->MenuAnsSchriftart, "Schriftart...", ""},
        {form->MenuAnsHintergrund, "Schrift&hintergrund...", ""},
        {form->MenuHilfeHilfe, "&Hilfe", "F1"},
        {form->MenuHilfeProgrammInfo, "Programm-&Info", ""},
        {form->MenuHilfeHomepage, "Programm-Home&page...", ""},
        {form->MenuHilfeUpdate, "Programm-&Aktualisierung...", ""},
        {form->MenuHilfeHistory, "Programm-&Änderungen...", ""},
        {form->MenuHilfeMail, "&Mail an den Programmierer...", ""},
        {form->MenuHilfeSpenden, "&Spenden...", ""},
        {form->RePopupSchriftart, "&Schriftart...", ""},
        {form->RePopupKopieren, "&Kopieren", ""},
        {form->RePopupAllesMarkieren, "Alles &markieren", ""},
    };
    for (const auto& e : eintraege) {
        // The caption includes its '&' access key; PortableText gives shortcuts like "Ctrl+O", and
        // an empty string means no shortcut.
        EXPECT_EQ(e.aktion->text(), QString::fromUtf8(e.text));
        EXPECT_EQ(e.aktion->shortcut().toString(QKeySequence::PortableText),
                  QString::fromUtf8(e.kuerzel))
            << e.text;
    }
    QStringList menues;
    for (QAction* a : form->menuBar()->actions())
        menues << a->text();
    // The menu bar's menus in their order, with their access keys.
    EXPECT_EQ(menues,
              (QStringList{"&Datei", "&Bearbeiten", "&Tabelle", "Dr&ucker", "&Ansicht", "&Hilfe"}));
    // Seven actions, the same seven as the Hilfe entries above, so the menu holds no separators;
    // the help command comes first.
    EXPECT_EQ(form->MenuHilfe->actions().size(), 7);
    EXPECT_EQ(form->MenuHilfe->actions().first(), form->MenuHilfeHilfe);
}

TEST_F(FensterTest, KnoepfeUndStatusZeile) {
    struct Knopf {
        QPushButton* knopf;
        const char* text;
    } knoepfe[] = {
        {form->ButtonOpen, "Öffnen..."},
        {form->ButtonKonvertieren, "Konvertieren"},
        {form->ButtonSpeichern, "Speichern"},
        {form->ButtonSuchen, "Suchen..."},
        {form->ButtonWeiterSuchen, "Weitersuchen"},
        {form->ButtonDrucken, "Drucken..."},
    };
    for (const auto& k : knoepfe)
        EXPECT_EQ(k.knopf->text(), QString::fromUtf8(k.text));
    // No size grip, a read-only text, and no undo.
    EXPECT_FALSE(form->StatusZeile->isSizeGripEnabled());
    EXPECT_TRUE(form->RichEdit->isReadOnly());
    EXPECT_FALSE(form->RichEdit->isUndoRedoEnabled());
}

TEST_F(FensterTest, HilfeMenueFolgtDenDateienNebenDemProgramm) {
    // The build puts History.txt beside the test program, but no updater.
    ASSERT_TRUE(QFile::exists(QDir(TForm1::ProgrammOrdner()).filePath("History.txt")));
    // Emitting aboutToShow makes the menu update its entries without opening it; History is
    // enabled because its file exists, and the update entry is hidden because no updater exists.
    emit form->MenuHilfe->aboutToShow();
    EXPECT_TRUE(form->MenuHilfeHistory->isEnabled());
    EXPECT_FALSE(form->MenuHilfeUpdate->isVisible());
}

TEST_F(FensterTest, JedesSteuerelementHatEinenZugaenglichenNamen) {
    Oeffnen(brief); // labels and hint with their real texts
    QList<QWidget*> steuerelemente;
    // Collects every descendant widget of the listed kinds that does not belong to a dialog.
    for (QWidget* w : form->findChildren<QWidget*>())
        if (qobject_cast<QDialog*>(w->window())) // dialogs owned by the window test their own
            continue;
        else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                 qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QMenu*>(w) ||
                 qobject_cast<QMenuBar*>(w) || qobject_cast<QStatusBar*>(w))
            steuerelemente << w;
    // At least 19 controls are required, so an empty search cannot pass the loop below unnoticed.
    EXPECT_GE(steuerelemente.size(), 19);
    for (QWidget* w : steuerelemente) {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(zugang);
        // The failure message names the widget's class, its object name and its parent's class.
        EXPECT_FALSE(w->accessibleName().isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString() << " in "
            << (w->parentWidget() ? w->parentWidget()->metaObject()->className() : "");
        // The name reported through the accessibility interface must not be empty either.
        EXPECT_FALSE(zugang->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();
    }
    // The labels' accessible names follow their changing text.
    EXPECT_EQ(form->LabelTabDatei->accessibleName(), form->LabelTabDatei->text());
    EXPECT_EQ(form->LabelTabEintraege->accessibleName(), form->LabelTabEintraege->text());

    // Menu items are named by their captions without the access key.
    for (QMenu* m : form->findChildren<QMenu*>()) {
        if (m->actions().isEmpty()) // the menu bar's overflow, filled when needed
            continue;
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(m);
        ASSERT_TRUE(menu);
        int eintraege = 0;
        // Walks the menu's accessible children and skips separators.
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface* kind = menu->child(i);
            if (kind->role() == QAccessible::Separator)
                continue;
            ++eintraege;
            EXPECT_FALSE(kind->text(QAccessible::Name).isEmpty()) << m->objectName().toStdString();
            // Names must not contain the '&' of the access key.
            EXPECT_FALSE(kind->text(QAccessible::Name).contains(u'&'));
        }
        // Every menu with actions has at least one named entry.
        EXPECT_GT(eintraege, 0) << m->objectName().toStdString();
    }
}
