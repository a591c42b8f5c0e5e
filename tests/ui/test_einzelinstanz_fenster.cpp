// The requests of a later start reaching the main window over the real
// socket: to the front, a file to open, and the close request with and
// without unsaved changes.
#include "FensterTest.h"
#include "ModalFenster.h"

#include "platform/EineInstanz.h"
#include "ui/DateiUebergabe.h"
#include "ui/MoHintergrund.h"
#include "ui/Suchen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <future>

using namespace zw;
using namespace zwtest;
using namespace std::chrono_literals;

namespace {

// A real EineInstanz server listening on a name of its own. Its three signals are wired to the
// window as the program wires them, so requests sent over the socket reach the window's slots.
class InstanzFensterTest : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_TRUE(laufzeit_.isValid());
        // A path inside a fresh temporary folder, so each test has its own server name.
        name = laufzeit_.filePath("zw");
        instanz = std::make_unique<EineInstanz>(name);
        ASSERT_TRUE(instanz->Starten());
        ASSERT_TRUE(instanz->Lauscht());
        QObject::connect(instanz.get(), &EineInstanz::Zeigen, form.get(), &TForm1::WMZeigen);
        QObject::connect(instanz.get(), &EineInstanz::Beenden, form.get(), &TForm1::WMBeenden);
        // Open requests go through DateiUebergabe. It holds a file while a modal dialog runs (see
        // 774).
        uebergabe = std::make_unique<DateiUebergabe>(*form);
        QObject::connect(instanz.get(), &EineInstanz::Oeffnen, uebergabe.get(),
                         &DateiUebergabe::Uebernehmen);
    }

    void TearDown() override {
        // The transfer object was built on the window, so it is released before the base class's
        // TearDown.
        uebergabe.reset();
        FensterTest::TearDown();
    }

    // Sends from another thread, as another process would, while this one
    // goes on handling its events; then lets the queued request run.
    SendeErgebnis Senden(InstanzAnfrage anfrage, const QString& datei = QString()) {
        // The sending thread blocks on the socket for up to 2 s. The server lives on this thread,
        // so it can only answer while this loop keeps handling events.
        auto ergebnis = std::async(std::launch::async, [this, anfrage, datei] {
            return AnfrageSenden(name, anfrage, 2s, datei);
        });
        while (ergebnis.wait_for(0ms) != std::future_status::ready)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        // The server answers before carrying out the request. This wait lets the queued request
        // run before the test checks its effects.
        QTest::qWait(20);
        return ergebnis.get();
    }

    bool Gespeichert(const QString& wert) {
        // A separate store on the window's settings file, reading what was actually written.
        QtEinstellungen s(einstellungen->Ort());
        return s.Oeffnen() && s.WertVorhanden(wert);
    }

    QString name;
    std::unique_ptr<EineInstanz> instanz;
    std::unique_ptr<DateiUebergabe> uebergabe;

private:
    QTemporaryDir laufzeit_;
};

} // namespace

TEST_F(InstanzFensterTest, ZeigenHoltDasMinimierteFensterNachVorn) {
    QWidget fremd;
    fremd.setWindowTitle("ein anderes Programm");
    form->showMinimized();
    fremd.show();
    fremd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fremd));
    ASSERT_TRUE(form->isMinimized());

    // Accepted means the server took the request. The effects follow at 636.
    EXPECT_EQ(Senden(InstanzAnfrage::Zeigen), SendeErgebnis::Angenommen);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(dialoge.Aufrufe.empty());
}

TEST_F(InstanzFensterTest, ZeigenHoltAuchDieOffenenFensterUndDenModalenDialogZuletzt) {
    // The find dialog stays open beside the window; the colour dialog is
    // modal above both. Another program is in front when the request comes.
    form->MenuBearbeitenSuchen->setEnabled(true);
    form->MenuBearbeitenSuchen->trigger();
    QWidget* suchen = &form->DialogSuchen->Dialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(suchen));
    QWidget* aktiv = nullptr;
    // The callback runs inside the colour dialog's modal loop, so the request arrives while the
    // dialog is open.
    zwtest::BeimNaechstenModalFenster([&](QWidget* dialog) {
        QWidget fremd;
        fremd.show();
        fremd.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fremd));
        EXPECT_EQ(Senden(InstanzAnfrage::Zeigen), SendeErgebnis::Angenommen);
        // Whichever window is active after the wait is what the test checks.
        (void)QTest::qWaitForWindowActive(dialog);
        aktiv = QApplication::activeWindow();
        EXPECT_TRUE(suchen->isVisible());
        // Button2 ends the modal dialog, so the trigger at 662 returns.
        static_cast<THintergrundForm*>(dialog)->Button2->click();
    });
    form->MenuAnsHintergrund->trigger();
    // The modal dialog ends up active, so it is brought forward after the other windows.
    EXPECT_EQ(aktiv, form->HintergrundForm);
}

TEST_F(InstanzFensterTest, ZeigenOhneModalenDialogEndetBeimLetztenEigenenFenster) {
    form->MenuBearbeitenSuchen->setEnabled(true);
    form->MenuBearbeitenSuchen->trigger();
    QWidget* suchen = &form->DialogSuchen->Dialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(suchen));
    QWidget fremd;
    fremd.show();
    fremd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fremd));
    EXPECT_EQ(Senden(InstanzAnfrage::Zeigen), SendeErgebnis::Angenommen);
    // The main window first, then what it owns: the find dialog ends in
    // front. The hidden colour dialog stays hidden.
    EXPECT_TRUE(QTest::qWaitForWindowActive(suchen));
    EXPECT_FALSE(form->HintergrundForm->isVisible());
}

TEST_F(InstanzFensterTest, BeendenOhneAenderungenSchliesst) {
    // Without changes, the close request closes the window at once, and the settings are written.
    EXPECT_EQ(Senden(InstanzAnfrage::Beenden), SendeErgebnis::Angenommen);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->IsClosing);
    EXPECT_TRUE(dialoge.Aufrufe.empty());
    EXPECT_TRUE(Gespeichert("Tabelle"));
}

TEST_F(InstanzFensterTest, BeendenMitAenderungenFragtUndAbbrechenLaesstEsLaufen) {
    Oeffnen(brief);
    Konvertieren();
    ASSERT_TRUE(form->TextGeaendertS());
    dialoge.Vergessen();

    // The scripted answer to the save question the request will raise.
    dialoge.Antwortet(Antwort::Abbrechen);
    // The sender has its answer before the user has given one.
    EXPECT_EQ(Senden(InstanzAnfrage::Beenden), SendeErgebnis::Angenommen);
    EXPECT_EQ(dialoge.Texte(Art::Bestaetigung),
              std::vector<QString>{"Änderungen in \"brief.txt\" speichern?"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->IsClosing);
    EXPECT_TRUE(Gespeichert("Tabelle")) << "die Einstellungen werden trotzdem geschrieben";

    // No discards the changes: the window closes and the letter on disk stays unchanged.
    dialoge.Antwortet(Antwort::Nein);
    EXPECT_EQ(Senden(InstanzAnfrage::Beenden), SendeErgebnis::Angenommen);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(zwtest::Lesen(brief), "Haus am See\r\n");
}

TEST_F(InstanzFensterTest, UnbekannteAnfrageBleibtOhneFolgen) {
    // A raw socket sends a line that is no known request, to see the server's answer directly.
    auto antwort = std::async(std::launch::async, [this] {
        QLocalSocket s;
        s.connectToServer(name);
        if (!s.waitForConnected(2000))
            return QByteArray("keine Verbindung");
        s.write("loeschen\n");
        s.waitForBytesWritten(2000);
        // Waits until a full line has arrived, or 2 s pass with no data.
        while (!s.canReadLine() && s.waitForReadyRead(2000)) {
        }
        return s.readLine();
    });
    while (antwort.wait_for(0ms) != std::future_status::ready)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // The server answers "unbekannt" and carries out nothing.
    EXPECT_EQ(antwort.get(), "unbekannt\n");
    QTest::qWait(20);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialoge.Aufrufe.empty());
}

TEST_F(InstanzFensterTest, OeffnenHoltNachVornUndOeffnetDieDatei) {
    QWidget fremd;
    form->showMinimized();
    fremd.show();
    fremd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fremd));

    // The file is opened as if through the open command, with no file dialog.
    EXPECT_EQ(Senden(InstanzAnfrage::Oeffnen, brief), SendeErgebnis::Angenommen);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Through the open command: type, state and caption as after its dialog.
    EXPECT_EQ(form->DateiStr, brief);
    EXPECT_EQ(form->windowTitle(), "brief.txt - " + ProgrammTitel);
    EXPECT_EQ(Text(), u"Haus am See\r\n");
    EXPECT_EQ(form->FileType, tfText);
    EXPECT_TRUE(form->DateiOffenS());
    EXPECT_FALSE(form->TextGeaendertS());
    EXPECT_TRUE(dialoge.Aufrufe.empty()) << "kein Dateidialog";
}

TEST_F(InstanzFensterTest, OeffnenFragtNachUngespeichertenAenderungen) {
    Oeffnen(brief);
    Konvertieren();
    ASSERT_TRUE(form->TextGeaendertS());
    const std::u16string konvertiert = Text();
    dialoge.Vergessen();
    const QString zweiter = Datei("zweiter.txt", "Boot\r\n");

    // Cancel on the save question keeps the converted text and ignores the new file.
    dialoge.Antwortet(Antwort::Abbrechen);
    EXPECT_EQ(Senden(InstanzAnfrage::Oeffnen, zweiter), SendeErgebnis::Angenommen);
    EXPECT_EQ(dialoge.Texte(Art::Bestaetigung),
              std::vector<QString>{"Änderungen in \"brief.txt\" speichern?"});
    EXPECT_EQ(form->DateiStr, brief) << "Abbrechen behält den Text";
    EXPECT_EQ(Text(), konvertiert);

    dialoge.Vergessen();
    // No opens the second file and leaves the letter on disk unchanged.
    dialoge.Antwortet(Antwort::Nein);
    EXPECT_EQ(Senden(InstanzAnfrage::Oeffnen, zweiter), SendeErgebnis::Angenommen);
    EXPECT_EQ(form->DateiStr, zweiter);
    EXPECT_EQ(Text(), u"Boot\r\n");
    EXPECT_EQ(zwtest::Lesen(brief), "Haus am See\r\n");
}

TEST_F(InstanzFensterTest, OeffnenWartetBisDerModaleDialogZuIst) {
    bool waehrendDesDialogs = true;
    zwtest::BeimNaechstenModalFenster([&](QWidget* dialog) {
        // Sent while the modal colour dialog is open. The file waits in the transfer object
        // instead of being opened.
        EXPECT_EQ(Senden(InstanzAnfrage::Oeffnen, brief), SendeErgebnis::Angenommen);
        QTest::qWait(300);
        waehrendDesDialogs = form->DateiStr == KeinName;
        EXPECT_EQ(uebergabe->Wartend(), brief);
        static_cast<THintergrundForm*>(dialog)->Button2->click();
    });
    form->MenuAnsHintergrund->trigger();
    EXPECT_TRUE(waehrendDesDialogs) << "nichts wird unter dem Dialog geöffnet";
    // Polls, because the waiting file is opened later from the event loop, after the dialog
    // closes.
    QTRY_COMPARE(form->DateiStr, brief);
    EXPECT_TRUE(uebergabe->Wartend().isEmpty());
}

TEST_F(InstanzFensterTest, EineFehlendeDateiGehtAnDieFehlerbehandlung) {
    const QString fehlt = QDir(QFileInfo(brief).absolutePath()).filePath("fehlt.txt");
    // The request itself is accepted; the missing file only shows up later as the open error.
    EXPECT_EQ(Senden(InstanzAnfrage::Oeffnen, fehlt), SendeErgebnis::Angenommen);
    const std::vector<QString> fehler = dialoge.Texte(Art::Fehler);
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_TRUE(fehler[0].startsWith("Datei " + QDir::toNativeSeparators(fehlt) +
                                     " kann nicht geöffnet werden."))
        << fehler[0].toStdString();
    // The window stays on no file after the error.
    EXPECT_EQ(form->DateiStr, KeinName);
    EXPECT_TRUE(form->isVisible());
}

// A full path begins with a drive on Windows, with a slash elsewhere.
const QString Wurzel =
#ifdef _WIN32
    QStringLiteral("C:");
#else
    // Empty elsewhere, so "/tmp/…" is already a full path.
    QString();
#endif

// Any name travels in one ASCII line, and only a full path is taken.
TEST(InstanzProtokoll, DateiZeile) {
    // Names with spaces, non-ASCII letters, newlines, percent signs, backslashes and semicolons.
    // The last name checks that an embedded newline cannot become a second "beenden" request.
    for (const QString& pfad :
         {Wurzel + "/tmp/brief.txt", Wurzel + "/tmp/mit Leerzeichen/Grüße €.rtf",
          Wurzel + "/tmp/zeilen\nende%25 und \\ und ;", Wurzel + "/ok\nbeenden"}) {
        const QByteArray zeile = AnfrageZeile(InstanzAnfrage::Oeffnen, pfad);
        EXPECT_TRUE(zeile.startsWith("oeffnen ")) << zeile.toStdString();
        EXPECT_EQ(zeile.count('\n'), 1) << zeile.toStdString();
        EXPECT_TRUE(zeile.endsWith('\n'));
        // Every byte of the line is ASCII.
        for (char c : zeile)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80);
        InstanzAnfrage anfrage = InstanzAnfrage::Zeigen;
        QString gelesen;
        ASSERT_TRUE(AnfrageLesen(zeile, anfrage, gelesen)) << zeile.toStdString();
        EXPECT_EQ(anfrage, InstanzAnfrage::Oeffnen);
        EXPECT_EQ(gelesen, pfad);
    }
    InstanzAnfrage anfrage;
    QString datei;
    // A relative path and an empty path are both refused.
    EXPECT_FALSE(AnfrageLesen("oeffnen brief.txt\n", anfrage, datei)) << "kein voller Pfad";
    EXPECT_FALSE(AnfrageLesen("oeffnen\n", anfrage, datei));
    EXPECT_FALSE(AnfrageLesen("oeffnen \n", anfrage, datei));
    EXPECT_TRUE(AnfrageLesen("zeigen\n", anfrage, datei));
    EXPECT_EQ(anfrage, InstanzAnfrage::Zeigen);
    EXPECT_TRUE(AnfrageLesen("beenden\n", anfrage, datei));
    EXPECT_EQ(anfrage, InstanzAnfrage::Beenden);
    EXPECT_EQ(AnfrageZeile(InstanzAnfrage::Zeigen), "zeigen\n");
    EXPECT_EQ(AnfrageZeile(InstanzAnfrage::Beenden), "beenden\n");
}

TEST(StartDatei, Befehlszeile) {
    // A relative name is taken from the folder the start was made in.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ordner.path()));
    // Restores the working folder on every way out, including a failed ASSERT.
    const auto zurueck = qScopeGuard([&] { QDir::setCurrent(vorher); });
    // The current folder as QDir reports it after the change; relative names are expected to
    // resolve against it.
    const QString hier = QDir::currentPath();
    struct Fall {
        QStringList argumente;
        QString datei;
    } faelle[] = {
        {{}, QString()},
        {{QStringLiteral("-x")}, QString()},
        {{Wurzel + "/tmp/a.txt"}, Wurzel + "/tmp/a.txt"},
        {{QStringLiteral("b.txt")}, hier + QStringLiteral("/b.txt")},
        {{QStringLiteral("--irgendwas"), Wurzel + "/tmp/a.txt", Wurzel + "/tmp/b"},
         Wurzel + "/tmp/a.txt"},
        {{QStringLiteral("--"), QStringLiteral("-minus.txt")},
         hier + QStringLiteral("/-minus.txt")},
        {{"file://" + QString(Wurzel.isEmpty() ? "" : "/") + Wurzel + "/tmp/Gr%C3%BC%C3%9Fe.txt"},
         Wurzel + "/tmp/Grüße.txt"},
    };
    // Options before the name are skipped, and "--" makes the next argument a name even if it
    // starts with '-'. Only the first name counts. A file URL is decoded from percent-encoded
    // UTF-8, giving Grüße.txt. The result uses native separators.
    for (const Fall& f : faelle)
        EXPECT_EQ(StartDatei(f.argumente), QDir::toNativeSeparators(f.datei))
            << f.argumente.join(' ').toStdString();
}
