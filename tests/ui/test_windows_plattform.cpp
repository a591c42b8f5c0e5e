// What only the Windows build of the program has, against the real system
// (under Wine): the settings in the registry with their value types, the
// messages other programs post to the main window's handle, the window found
// by the end of its title, and the system menu without its size command.
#include "FensterTest.h"
#include "ModalFenster.h"

#include "platform/FensterNachrichten.h"
#include "platform/RegistryEinstellungen.h"
#include "platform/WindowsAufrufe.h"
#include "ui/MoHintergrund.h"

#include <QApplication>
#include <QTest>

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace zw;
using namespace zwtest;

namespace {

const wchar_t* W(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

HWND Handle(QWidget* fenster) {
    return reinterpret_cast<HWND>(fenster->winId());
}

class RegistryEinstellungenTest : public testing::Test {
protected:
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, W(pfad.toStdU16String())); }

    // The type and, for a DWORD, the value as the registry itself has them.
    DWORD Typ(const QString& name, DWORD* zahl = nullptr) {
        DWORD typ = 0;
        std::vector<BYTE> daten(4096);
        DWORD groesse = DWORD(daten.size());
        if (RegGetValueW(HKEY_CURRENT_USER, W(pfad.toStdU16String()), W(name.toStdU16String()),
                         RRF_RT_ANY | RRF_NOEXPAND, &typ, daten.data(), &groesse) != ERROR_SUCCESS)
            return DWORD(-1);
        if (zahl && typ == REG_DWORD)
            std::memcpy(zahl, daten.data(), 4);
        return typ;
    }
    void TextSetzen(const QString& name, const QString& text) {
        const std::u16string t = text.toStdU16String();
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, W(pfad.toStdU16String()),
                                  W(name.toStdU16String()), REG_SZ, W(t),
                                  DWORD((t.size() + 1) * 2)),
                  ERROR_SUCCESS);
    }
    void ZahlSetzen(const QString& name, DWORD zahl) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, W(pfad.toStdU16String()),
                                  W(name.toStdU16String()), REG_DWORD, &zahl, sizeof zahl),
                  ERROR_SUCCESS);
    }

    const QString pfad = QStringLiteral("Software\\Zeichenwandler-Test-%1-%2")
                             .arg(GetCurrentProcessId())
                             .arg(GetTickCount());
    QString tabelle = QStringLiteral("C:\\Tabellen\\Eng-Ger.tab");
    QString port = QStringLiteral("\\\\server\\präger");
    int hintergrund = 18;
    TSchrift schrift{u"Courier New", 20, 0x000000FFu, 161, StilFett | StilUnterstrichen};
    ProgrammWerte werte{tabelle, port, hintergrund, schrift};
};

TEST_F(RegistryEinstellungenTest, DasProgrammNimmtDenSchluesselDesBenutzers) {
    auto* registry = dynamic_cast<RegistryEinstellungen*>(&BenutzerEinstellungen());
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->Ort(), "HKEY_CURRENT_USER\\Software\\Zeichenwandler");
}

TEST_F(RegistryEinstellungenTest, TexteAlsRegSzZahlenAlsDword) {
    RegistryEinstellungen speicher(pfad);
    ProgrammWerteSpeichern(speicher, werte);

    for (const char* name : {"Tabelle", "Port", "FontName"})
        EXPECT_EQ(Typ(QString::fromLatin1(name)), DWORD(REG_SZ)) << name;
    const std::pair<const char*, DWORD> zahlen[] = {{"HintColor", 18},
                                                    {"FontSize", 20},
                                                    {"FontColor", 0xFF},
                                                    {"FontCharSet", 161},
                                                    {"FontStyle", 6}};
    for (const auto& [name, erwartet] : zahlen) {
        DWORD zahl = 0;
        EXPECT_EQ(Typ(QString::fromLatin1(name), &zahl), DWORD(REG_DWORD)) << name;
        EXPECT_EQ(zahl, erwartet) << name;
    }

    QString t, p;
    int h = 0;
    TSchrift s;
    ASSERT_TRUE(ProgrammWerteLaden(speicher, ProgrammWerte{t, p, h, s}));
    EXPECT_EQ(t, tabelle);
    EXPECT_EQ(p, port);
    EXPECT_EQ(h, 18);
    EXPECT_EQ(s, schrift);
}

TEST_F(RegistryEinstellungenTest, DieFarbeDesFenstertextsBleibtIhrBitmuster) {
    RegistryEinstellungen speicher(pfad);
    schrift.Farbe = FarbeFensterText;
    ProgrammWerteSpeichern(speicher, werte);
    DWORD zahl = 0;
    EXPECT_EQ(Typ(QStringLiteral("FontColor"), &zahl), DWORD(REG_DWORD));
    EXPECT_EQ(zahl, 0xFF000008u);
    TSchrift s;
    s.Farbe = 0;
    QString t, p;
    int h = 0;
    ASSERT_TRUE(ProgrammWerteLaden(speicher, ProgrammWerte{t, p, h, s}));
    EXPECT_EQ(s.Farbe, FarbeFensterText);
}

TEST_F(RegistryEinstellungenTest, EinWertDesAnderenTypsHaeltDasLadenAn) {
    TextSetzen(QStringLiteral("Tabelle"), QStringLiteral("C:\\neu.tab"));
    TextSetzen(QStringLiteral("FontName"), QStringLiteral("Verdana"));
    TextSetzen(QStringLiteral("FontSize"), QStringLiteral("14"));
    ZahlSetzen(QStringLiteral("FontColor"), 0x00FF00);
    RegistryEinstellungen speicher(pfad);
    try {
        ProgrammWerteLaden(speicher, werte);
        ADD_FAILURE() << "ein Text, wo eine Zahl hingehört, muss scheitern";
    } catch (const EinstellungsFehler& fehler) {
        EXPECT_EQ(QString::fromUtf8(fehler.what()), "Ungültiger Datentyp für 'FontSize'");
    }
    // What comes before it is read, what comes after it keeps its state.
    EXPECT_EQ(tabelle, "C:\\neu.tab");
    EXPECT_EQ(schrift.Name, u"Verdana");
    EXPECT_EQ(schrift.Groesse, 20);
    EXPECT_EQ(schrift.Farbe, 0xFFu);
    EXPECT_EQ(hintergrund, 18);

    // A number where a string belongs.
    RegDeleteTreeW(HKEY_CURRENT_USER, W(pfad.toStdU16String()));
    ZahlSetzen(QStringLiteral("Port"), 1);
    try {
        ProgrammWerteLaden(speicher, werte);
        ADD_FAILURE() << "eine Zahl, wo ein Text hingehört, muss scheitern";
    } catch (const EinstellungsFehler& fehler) {
        EXPECT_EQ(QString::fromUtf8(fehler.what()), "Ungültiger Datentyp für 'Port'");
    }
}

TEST_F(RegistryEinstellungenTest, OhneSchluesselAendertSichNichts) {
    // Key names are at most 255 characters long: this key cannot exist.
    RegistryEinstellungen speicher(pfad + u'\\' + QString(300, u'k'));
    EXPECT_FALSE(speicher.Oeffnen());
    const QString vorher = tabelle;
    EXPECT_FALSE(ProgrammWerteLaden(speicher, werte));
    EXPECT_EQ(tabelle, vorher);
    EXPECT_EQ(hintergrund, 18);
    EXPECT_NO_THROW(ProgrammWerteSpeichern(speicher, werte)) << "schreibt nichts, meldet nichts";
    EXPECT_EQ(Typ(QStringLiteral("Tabelle")), DWORD(-1));
}

// The main window with the messages of other programs as the program wires
// them.
class FensterNachrichtenTest : public FensterTest {
protected:
    void SetUp() override {
        // The offscreen platform has no window handles of the system.
        if (QGuiApplication::platformName() != QLatin1String("windows"))
            ZW_OHNE("die Fensternachrichten brauchen Qts Windows-Plattform "
                    "(QT_QPA_PLATFORM=windows)");
        FensterTest::SetUp();
        nachrichten = std::make_unique<FensterNachrichten>(form.get(), ProgrammTitel);
        QObject::connect(nachrichten.get(), &FensterNachrichten::Zeigen, form.get(),
                         &TForm1::WMZeigen);
        QObject::connect(nachrichten.get(), &FensterNachrichten::Beenden, form.get(),
                         &TForm1::WMBeenden);
    }
    void TearDown() override {
        if (!nachrichten)
            return;
        nachrichten.reset();
        FensterTest::TearDown();
    }

    // Posted as another process does, then handled by the event loop.
    void Posten(QWidget* fenster, UINT nachricht) {
        ASSERT_TRUE(PostMessageW(Handle(fenster), nachricht, 0, 0));
        QTest::qWait(100);
    }

    // Minimised as the user does it. The window manager under Wine finishes
    // on its own time, after the system already calls the window iconic.
    void Minimieren() {
        form->showMinimized();
        EXPECT_TRUE(QTest::qWaitFor([&] { return IsIconic(Handle(form.get())) != FALSE; }));
        QTest::qWait(500);
    }

    std::unique_ptr<FensterNachrichten> nachrichten;
};

TEST_F(FensterNachrichtenTest, BeendenOhneAenderungenSchliesst) {
    Posten(form.get(), WmBeenden);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->IsClosing);
    EXPECT_TRUE(dialoge.Aufrufe.empty());
}

TEST_F(FensterNachrichtenTest, BeendenFragtWieDateiBeendenUndAbbrechenLaesstEsLaufen) {
    Oeffnen(brief);
    Konvertieren();
    ASSERT_TRUE(form->TextGeaendertS());
    dialoge.Vergessen();

    dialoge.Antwortet(Antwort::Abbrechen);
    Posten(form.get(), WmBeenden);
    EXPECT_EQ(dialoge.Texte(Art::Bestaetigung),
              std::vector<QString>{"Änderungen in \"brief.txt\" speichern?"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->IsClosing);

    dialoge.Antwortet(Antwort::Nein);
    Posten(form.get(), WmBeenden);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FensterNachrichtenTest, ZeigenStelltDasMinimierteFensterWiederHer) {
    Minimieren();
    Posten(form.get(), WmZeigen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isMinimized(); }));
    EXPECT_FALSE(IsIconic(Handle(form.get())));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialoge.Aufrufe.empty());
}

TEST_F(FensterNachrichtenTest, ZeigenWirktAuchWaehrendEinModalerDialogOffenIst) {
    // The colour dialog is modal above the minimised window when the
    // message comes: the window comes back, and the dialog ends in front.
    bool wiederHergestellt = false;
    QWidget* aktiv = nullptr;
    BeimNaechstenModalFenster([&](QWidget* dialog) {
        Minimieren();
        Posten(form.get(), WmZeigen);
        wiederHergestellt = QTest::qWaitFor([&] { return !IsIconic(Handle(form.get())); });
        (void)QTest::qWaitForWindowActive(dialog);
        aktiv = QApplication::activeWindow();
        static_cast<THintergrundForm*>(dialog)->Button2->click();
    });
    form->MenuAnsHintergrund->trigger();
    EXPECT_TRUE(wiederHergestellt);
    EXPECT_EQ(aktiv, form->HintergrundForm);
}

TEST_F(FensterNachrichtenTest, EinDialogGibtSieDemHauptfensterWeiter) {
    // Qt shows the dialog's title with the program's name after it, so a
    // second start finds the open dialog first. Its own title does not end
    // with the program's name: the message is the main window's.
    bool gefunden = false;
    bool wiederHergestellt = false;
    QWidget* aktiv = nullptr;
    BeimNaechstenModalFenster([&](QWidget* dialog) {
        SetWindowPos(Handle(dialog), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        gefunden = FensterSuchen(ProgrammTitel.toStdU16String()) == Handle(dialog);
        Minimieren();
        Posten(dialog, WmZeigen);
        wiederHergestellt = QTest::qWaitFor([&] { return !IsIconic(Handle(form.get())); });
        (void)QTest::qWaitForWindowActive(dialog);
        aktiv = QApplication::activeWindow();
        static_cast<THintergrundForm*>(dialog)->Button2->click();
    });
    form->MenuAnsHintergrund->trigger();
    EXPECT_TRUE(gefunden) << "der Dialog liegt oben, sein Titel endet mit dem Programmnamen";
    EXPECT_TRUE(wiederHergestellt);
    EXPECT_EQ(aktiv, form->HintergrundForm);
}

TEST_F(FensterNachrichtenTest, NurDasHauptfensterNimmtSie) {
    // The help viewer's title ends with the program's title too, and it
    // stands above the main window: a second start finds it first, and it
    // ignores what it is sent.
    QWidget hilfe;
    hilfe.setWindowTitle(QStringLiteral("Hilfe zum ") + ProgrammTitel);
    hilfe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hilfe));
    SetWindowPos(Handle(&hilfe), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(FensterSuchen(ProgrammTitel.toStdU16String()), Handle(&hilfe));

    Minimieren();
    Posten(&hilfe, WmBeenden);
    Posten(&hilfe, WmZeigen);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->IsClosing);
    EXPECT_TRUE(IsIconic(Handle(form.get()))) << "nichts kommt nach vorn";
    EXPECT_TRUE(hilfe.isVisible());
}

TEST_F(FensterNachrichtenTest, FensterSuchenFindetDasHauptfenster) {
    SetWindowPos(Handle(form.get()), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(FensterSuchen(ProgrammTitel.toStdU16String()), Handle(form.get()));
    EXPECT_EQ(form->windowTitle(), "KeinName - " + ProgrammTitel);
}

TEST_F(FensterNachrichtenTest, DasSystemmenueHatKeinenGroessenBefehl) {
    HMENU menue = GetSystemMenu(Handle(form.get()), FALSE);
    ASSERT_NE(menue, nullptr);
    EXPECT_EQ(GetMenuState(menue, SC_SIZE, MF_BYCOMMAND), UINT(-1));
    EXPECT_NE(GetMenuState(menue, SC_CLOSE, MF_BYCOMMAND), UINT(-1));
}

} // namespace
