// The main window's help menu: what the files beside the program switch, the
// hand-over file for the updater, the information box, and the requests
// handed to the desktop.
#include "FensterTest.h"
#include "ModalFenster.h"
#include "SkriptShell.h"

#include "ui/Hilfe.h"
#include "ui/ProgrammInfo.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>

using namespace zw;
using namespace zwtest;

namespace {

// Fixture that gives each test an empty program folder and an empty temp folder and sets the main
// window's Desktop to a scripted shell. The tests then read every request the help menu makes from
// shell.Anfragen.
class HilfeMenueTest : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        // Both QTemporaryDir members create their folders while the fixture is constructed. The
        // ASSERTs end SetUp if either folder could not be made, so no test runs with a missing
        // folder.
        ASSERT_TRUE(programm_.isValid());
        ASSERT_TRUE(temp_.isValid());
        // Only the path is set; no file is written there. The tests need its folder, and the
        // hand-over file's third line repeats this path.
        shell.Programm = programm_.filePath(QStringLiteral("zeichenwandler"));
        // Temp keeps a trailing slash. The error test below sets "fehlt/" the same way and expects
        // "fehlt/ZWD.cfg", so the file name is appended to it directly.
        shell.Temp = temp_.path() + u'/';
        // This must come after FensterTest::SetUp, because that is where form is created.
        form->Desktop = &shell;
    }

    QString ImProgramm(const QString& name) const { return programm_.filePath(name); }
    QString ImTemp(const QString& name) const { return temp_.filePath(name); }
    // The content defaults to "x" because the menu tests only care whether a file exists, not what
    // it holds.
    void Anlegen(const QString& pfad, const std::string& bytes = "x") const {
        Schreiben(pfad, bytes);
    }
    // Emitting aboutToShow runs the menu's refresh without popping the menu up. History and Update
    // pick up the current files only here, so the tests call it after each file change.
    void MenueOeffnen() { emit form->MenuHilfe->aboutToShow(); }

    SkriptShell shell;

private:
    QTemporaryDir programm_;
    QTemporaryDir temp_;
};

} // namespace

TEST_F(HilfeMenueTest, DateienNebenDemProgrammSchaltenDieBefehle) {
    // Each case says which of History.txt and the updater exists beside the program.
    struct Fall {
        bool history, updater;
    };
    // The no-files case comes last as well as first. After all four combinations, History must be
    // disabled and Update hidden again, which shows the refresh also takes state away and not only
    // adds it.
    for (const Fall f : {Fall{false, false}, Fall{true, false}, Fall{false, true}, Fall{true, true},
                         Fall{false, false}}) {
        SCOPED_TRACE(testing::Message() << "History " << f.history << ", Updater " << f.updater);
        // Both files are removed at the start of each round so a file from the previous case
        // cannot carry over. QFile::remove just returns false when there is nothing to remove.
        QFile::remove(ImProgramm("History.txt"));
        QFile::remove(ImProgramm(UpdaterName));
        if (f.history)
            Anlegen(ImProgramm("History.txt"));
        if (f.updater)
            Anlegen(ImProgramm(UpdaterName));
        MenueOeffnen();
        // The two entries react differently. History stays visible and is only disabled, while
        // Update is shown or hidden as a whole.
        EXPECT_EQ(form->MenuHilfeHistory->isEnabled(), f.history);
        EXPECT_TRUE(form->MenuHilfeHistory->isVisible());
        EXPECT_EQ(form->MenuHilfeUpdate->isVisible(), f.updater);
        // The other five entries do not depend on any file and stay enabled and visible in every
        // case.
        for (QAction* a : {form->MenuHilfeHilfe, form->MenuHilfeProgrammInfo,
                           form->MenuHilfeHomepage, form->MenuHilfeMail, form->MenuHilfeSpenden})
            EXPECT_TRUE(a->isEnabled() && a->isVisible()) << a->objectName().toStdString();
    }
    // A folder of that name is no file.
    QDir().mkpath(ImProgramm("History.txt"));
    MenueOeffnen();
    EXPECT_FALSE(form->MenuHilfeHistory->isEnabled());
}

TEST_F(HilfeMenueTest, AktualisierungSchreibtFuenfZeilenUndStartetDenAuffrischer) {
    form->ProgrammSchrift.Name = u"Arial";
    form->ProgrammSchrift.Groesse = 12;
    // A read-only file of an earlier run is replaced.
    Anlegen(ImTemp("ZWD.cfg"), "alt");
    // The leftover file is readable by its owner only. The expected content below has no trace of
    // "alt", so the writer must replace a file it could not open for writing.
    QFile(ImTemp("ZWD.cfg")).setPermissions(QFileDevice::ReadOwner);
    // A file is opened first so the window title holds a file name, which the hand-over file
    // repeats as its second line.
    Oeffnen(Datei("Grüße.txt", "Text\r\n"));
    ASSERT_EQ(dialoge.Texte(Art::Fehler), std::vector<QString>{});
    ASSERT_EQ(form->windowTitle(), "Grüße.txt - Zeichenwandler V1.22");
    form->MenuHilfeUpdate->trigger();

    // Five CRLF-terminated lines are expected: the program title, the window title, the program
    // path in native form passed through QFile::encodeName, the name ZWD, and the font as size
    // then name, "12 Arial" from the values set above.
    EXPECT_EQ(zwtest::Lesen(ImTemp("ZWD.cfg")),
              "Zeichenwandler V1.22\r\n"
              "Gr\xFC\xDF"
              "e.txt - Zeichenwandler V1.22\r\n" +
                  QFile::encodeName(QDir::toNativeSeparators(shell.Programm)).toStdString() +
                  "\r\n"
                  "ZWD\r\n"
                  "12 Arial\r\n");
    // There is exactly one request: start the updater beside the program under its native path.
    // Its only argument is the bare name ZWD.cfg, not the full temp path.
    EXPECT_EQ(shell.Anfragen,
              (std::vector<ShellAnfrage>{{ShellAnfrage::Programm,
                                          QDir::toNativeSeparators(ImProgramm(UpdaterName)),
                                          {QStringLiteral("ZWD.cfg")}}}));
    EXPECT_EQ(dialoge.Texte(Art::Fehler), std::vector<QString>{});
}

TEST_F(HilfeMenueTest, AktualisierungOhneSchreibbareDateiMeldetDenFehler) {
    // The folder "fehlt" is never created, so saving ZWD.cfg inside it fails.
    shell.Temp = ImTemp("fehlt/");
    form->MenuHilfeUpdate->trigger();
    // The message quotes the path as Temp plus the file name, with forward slashes, unlike the
    // native path used in the start request.
    EXPECT_EQ(dialoge.Texte(Art::Fehler),
              std::vector<QString>{QStringLiteral("Es ist ein Fehler beim Aktualisieren "
                                                  "aufgetreten!\nDie Datei \"%1\" konnte nicht "
                                                  "gespeichert werden.")
                                       .arg(ImTemp("fehlt/ZWD.cfg"))});
    EXPECT_TRUE(shell.Anfragen.empty()) << "kein Start ohne die Datei";
}

// Only the first two lines and the last line are fixed. The lines between may change as long as
// the text contains both the mail address and the home page.
TEST_F(HilfeMenueTest, ProgrammInfoBeginntMitTitelUndZweck) {
    form->MenuHilfeProgrammInfo->trigger();
    const auto texte = dialoge.Texte(Art::Information);
    ASSERT_EQ(texte.size(), 1u);
    const QStringList zeilen = texte[0].split(u'\n');
    ASSERT_GE(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0], QStringLiteral("Zeichenwandler V1.22"));
    EXPECT_EQ(zeilen[1], QStringLiteral("Umwandlung von bestimmten Zeichen eines Textes."));
    EXPECT_EQ(zeilen.last(), QStringLiteral("Erstellt mit C++ und Qt"));
    EXPECT_TRUE(texte[0].contains(MailAdresse()));
    EXPECT_TRUE(texte[0].contains(HomepageAdresse()));
    EXPECT_TRUE(shell.Anfragen.empty());
}

// The three entries are triggered in a fixed order so the requests can be read by index: 0 is the
// home page, 1 the donation page, 2 the mail.
TEST_F(HilfeMenueTest, WebUndMailGehenAnDenDesktop) {
    form->MenuHilfeHomepage->trigger();
    form->MenuHilfeSpenden->trigger();
    form->MenuHilfeMail->trigger();
    ASSERT_EQ(shell.Anfragen.size(), 3u);
    for (const ShellAnfrage& a : shell.Anfragen) {
        EXPECT_EQ(a.art, ShellAnfrage::Adresse);
        EXPECT_TRUE(a.argumente.isEmpty());
    }
    EXPECT_EQ(shell.Anfragen[0].ziel, HomepageAdresse());
    // The donation page lies on the same site, beside the home page.
    const QUrl heim(HomepageAdresse()), spenden(shell.Anfragen[1].ziel);
    // Host and file name are compared rather than the whole string, so this holds for whatever
    // home page a build sets. The exact rule is in the next test.
    EXPECT_EQ(spenden.host(), heim.host());
    EXPECT_EQ(spenden.fileName(), QStringLiteral("spenden.htm"));
    // The subject is the program title, and its space is expected as it stands, not
    // percent-encoded.
    EXPECT_EQ(shell.Anfragen[2].ziel, QStringLiteral("mailto:") + MailAdresse() +
                                          QStringLiteral("?subject=Zeichenwandler V1.22"));
}

TEST_F(HilfeMenueTest, SpendenseiteLiegtImOrdnerDerHomepage) {
    // The address rule itself, for the forms a build may set.
    struct Fall {
        QString heim, spenden;
    };
    for (const Fall& f :
         {Fall{"https://a.example/", "https://a.example/spenden.htm"},
          Fall{"https://a.example/zw/", "https://a.example/zw/spenden.htm"},
          Fall{"https://a.example/zw/index.htm", "https://a.example/zw/spenden.htm"}})
        EXPECT_EQ(QUrl(f.heim).resolved(QUrl(QStringLiteral("spenden.htm"))).toString(), f.spenden);
    // The build's own addresses must follow the same rule.
    EXPECT_EQ(SpendenAdresse(),
              QUrl(HomepageAdresse()).resolved(QUrl(QStringLiteral("spenden.htm"))).toString());
}

TEST_F(HilfeMenueTest, AenderungenOeffnenDieHistoryImTextbetrachter) {
    Anlegen(ImProgramm("History.txt"));
    // The menu refresh runs before the trigger, as it would before a user could reach the entry,
    // so History has been enabled by the file just created.
    MenueOeffnen();
    form->MenuHilfeHistory->trigger();
    // History is handed over as a file request with a native path and no arguments.
    EXPECT_EQ(shell.Anfragen,
              (std::vector<ShellAnfrage>{
                  {ShellAnfrage::Datei, QDir::toNativeSeparators(ImProgramm("History.txt")), {}}}));
}

TEST_F(HilfeMenueTest, HilfeOhneDateiMeldetDenPfad) {
    // F1 is pressed on the main window itself. With no ZWD.hlp beside the program, an information
    // box names the native path it looked for.
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_EQ(dialoge.Texte(Art::Information),
              std::vector<QString>{QStringLiteral("Die Hilfe-Datei \"%1\" existiert nicht!")
                                       .arg(QDir::toNativeSeparators(ImProgramm("ZWD.hlp")))});
    // No help window is left behind as a child of the main window.
    EXPECT_TRUE(form->findChildren<THilfeForm*>().isEmpty());
}

TEST_F(HilfeMenueTest, SchriftAusDerHilfeGiltDanachImHauptfenster) {
    // A minimal RTF document, which the help window must report as formatted text.
    Anlegen(ImProgramm("ZWD.hlp"), "{\\rtf1 {\\b Hilfe}\\par}");
    bool gesehen = false;
    // The callback is registered before the trigger because the help window is modal. gesehen
    // confirms that it actually ran.
    BeimNaechstenModalFenster([&](QWidget* w) {
        auto* h = qobject_cast<THilfeForm*>(w);
        ASSERT_NE(h, nullptr);
        gesehen = true;
        EXPECT_EQ(h->parentWidget(), form.get());
        EXPECT_TRUE(h->Formatiert());
        // The font dialog is replaced by a function that fills in the font and returns true as if
        // the user had confirmed, so no real dialog opens.
        h->FontDialog1 = [](TSchrift& s) {
            s.Name = u"DejaVu Serif";
            s.Groesse = 19;
            return true;
        };
        h->MenuSchriftartWechseln->trigger();
        // Closing the window ends the modal run so that the trigger call returns.
        h->close();
    });
    form->MenuHilfeHilfe->trigger();
    EXPECT_TRUE(gesehen);
    // The font chosen in the help window becomes the program font and is applied to RichEdit
    // straight away.
    EXPECT_EQ(form->ProgrammSchrift.Name, u"DejaVu Serif");
    EXPECT_EQ(form->ProgrammSchrift.Groesse, 19);
    EXPECT_EQ(form->RichEdit->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(form->RichEdit->font().pointSize(), 19);
}
