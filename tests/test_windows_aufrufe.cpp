// The Windows calls behind the platform layer without Qt, against the real
// system (under Wine): finding a window by the end of its title and posting
// to it, bringing a minimised window back, the single-instance mutex, the
// registry key with its value types, and command lines as a program's C
// runtime splits them.
#include "Hilfen.h"
#include "platform/WindowsAufrufe.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

using namespace zw;

namespace {

std::u16string U(const wchar_t* text) {
    return reinterpret_cast<const char16_t*>(text);
}
const wchar_t* W(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// A title part no other window of the machine has.
std::u16string Eindeutig(const char16_t* art) {
    return std::u16string(art) + u" Test " + U(std::to_wstring(GetCurrentProcessId()).c_str()) +
           u"-" + U(std::to_wstring(GetTickCount()).c_str());
}

// Top-level windows of the test, with a procedure that notes the two
// messages the program takes from outside.
class Fenster {
public:
    static inline std::vector<std::pair<HWND, UINT>> Empfangen;

    explicit Fenster(const std::u16string& titel, const wchar_t* klasse = L"ZwTestFenster") {
        WNDCLASSW k{};
        k.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WmZeigen || m == WmBeenden)
                Empfangen.emplace_back(h, m);
            return DefWindowProcW(h, m, w, l);
        };
        k.hInstance = GetModuleHandleW(nullptr);
        k.lpszClassName = klasse;
        // A second registration of the class fails and changes nothing.
        RegisterClassW(&k);
        handle = CreateWindowExW(0, klasse, W(titel), WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~Fenster() { DestroyWindow(handle); }
    Fenster(const Fenster&) = delete;
    Fenster& operator=(const Fenster&) = delete;

    HWND handle;
};

void NachrichtenAbarbeiten() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Wine makes windows only on a display; scripts/windows-pruefen.sh runs this
// program once more under a display of its own, where nothing may skip.
class MitFenstern : public testing::Test {
protected:
    void SetUp() override {
        if (!Fenster(u"Probe").handle)
            ZW_OHNE("ohne Bildschirm (DISPLAY) legt Wine keine Fenster an");
    }
};
using FensterSuche = MitFenstern;
using Vordergrund = MitFenstern;

TEST_F(FensterSuche, FindetDasObersteFensterDessenTitelMitDemTextEndet) {
    const std::u16string programm = Eindeutig(u"Programm");
    EXPECT_EQ(FensterSuchen(programm), nullptr) << "noch kein Fenster";

    Fenster haupt(u"KeinName - " + programm);
    ASSERT_NE(haupt.handle, nullptr);
    // Windows above it whose titles only contain the text are passed over.
    Fenster zweimal(programm + u".txt - " + programm);
    Fenster vorn(programm + u" - Editor");
    Fenster leer(u"");
    for (const Fenster* f : {&zweimal, &vorn, &leer})
        SetWindowPos(f->handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(FensterSuchen(programm), haupt.handle);

    // Of two that match, the one higher in Z order.
    Fenster hilfe(u"Hilfe zum " + programm);
    SetWindowPos(hilfe.handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(FensterSuchen(programm), hilfe.handle);
    SetWindowPos(haupt.handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(FensterSuchen(programm), haupt.handle);
}

TEST_F(FensterSuche, NachrichtGehtOhneWartenAnDasGefundeneFenster) {
    const std::u16string programm = Eindeutig(u"Programm");
    Fenster::Empfangen.clear();
    EXPECT_FALSE(AnFensterSenden(programm, WmBeenden)) << "kein Fenster, nichts gesendet";

    Fenster haupt(u"KeinName - " + programm);
    Fenster anderes(Eindeutig(u"Anderes"));
    EXPECT_TRUE(AnFensterSenden(programm, WmBeenden));
    EXPECT_TRUE(AnFensterSenden(programm, WmZeigen));
    EXPECT_TRUE(Fenster::Empfangen.empty()) << "gepostet, nicht gesendet";
    NachrichtenAbarbeiten();
    EXPECT_EQ(Fenster::Empfangen,
              (std::vector<std::pair<HWND, UINT>>{{haupt.handle, 0x464}, {haupt.handle, 0x4C8}}));
}

TEST_F(Vordergrund, StelltEinMinimiertesFensterWiederHer) {
    Fenster fenster(Eindeutig(u"Vorn"));
    ShowWindow(fenster.handle, SW_SHOWMINIMIZED);
    NachrichtenAbarbeiten();
    ASSERT_TRUE(IsIconic(fenster.handle));
    // Whether the system grants the foreground is its choice; restored it is.
    FensterNachVorn(fenster.handle);
    NachrichtenAbarbeiten();
    EXPECT_FALSE(IsIconic(fenster.handle));
    EXPECT_TRUE(IsWindowVisible(fenster.handle));
}

TEST_F(Vordergrund, GroessenBefehlVerschwindetAusDemSystemmenue) {
    Fenster fenster(Eindeutig(u"Menü"));
    HMENU menue = GetSystemMenu(fenster.handle, FALSE);
    ASSERT_NE(menue, nullptr);
    ASSERT_NE(GetMenuState(menue, SC_SIZE, MF_BYCOMMAND), UINT(-1));
    const int vorher = GetMenuItemCount(menue);
    GroessenBefehlEntfernen(fenster.handle);
    EXPECT_EQ(GetMenuState(menue, SC_SIZE, MF_BYCOMMAND), UINT(-1));
    EXPECT_EQ(GetMenuItemCount(menue), vorher - 1) << "nur dieser Eintrag";
    EXPECT_NE(GetMenuState(menue, SC_CLOSE, MF_BYCOMMAND), UINT(-1));
}

TEST_F(Vordergrund, WordPadMitDerDateiKommtNachVornStattEinesZweiten) {
    Fenster wordpad(u"History.txt - WordPad", L"WordPadClass");
    ShowWindow(wordpad.handle, SW_SHOWMINIMIZED);
    NachrichtenAbarbeiten();
    // Found by class and title, or the test would start a real WordPad.
    ASSERT_EQ(FindWindowW(L"WordPadClass", L"History.txt - WordPad"), wordpad.handle);
    EXPECT_TRUE(InWordPadZeigen(nullptr, u"C:\\Programme\\Zeichenwandler\\History.txt"));
    NachrichtenAbarbeiten();
    EXPECT_FALSE(IsIconic(wordpad.handle));
}

TEST(InstanzMutex, DerZweiteMitDemNamenIstEinZweiterStart) {
    const std::u16string name = Eindeutig(u"Mutex");
    auto erster = std::make_unique<InstanzMutex>(name);
    EXPECT_FALSE(erster->LaeuftSchon());
    {
        const InstanzMutex zweiter(name);
        EXPECT_TRUE(zweiter.LaeuftSchon());
    }
    // Once the first has ended its handle, the name is free again.
    erster.reset();
    EXPECT_FALSE(InstanzMutex(name).LaeuftSchon());
}

class RegistryTest : public testing::Test {
protected:
    void TearDown() override {
        schluessel.Schliessen();
        RegDeleteTreeW(HKEY_CURRENT_USER, W(pfad));
    }

    // The type of a value as the registry itself reports it.
    DWORD Typ(const wchar_t* name) {
        DWORD typ = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, W(pfad), name, RRF_RT_ANY | RRF_NOEXPAND, &typ, nullptr,
                         nullptr) != ERROR_SUCCESS)
            return DWORD(-1);
        return typ;
    }

    const std::u16string pfad = u"Software\\" + Eindeutig(u"Zeichenwandler");
    RegistrySchluessel schluessel;
};

TEST_F(RegistryTest, SchreibtTexteAlsRegSzUndZahlenAlsDword) {
    ASSERT_TRUE(schluessel.Oeffnen(pfad)) << "der Schlüssel wird angelegt";
    EXPECT_FALSE(schluessel.Lesen(u"Port")) << "neu und leer";
    ASSERT_TRUE(schluessel.Schreiben(u"Port", RegText, RegistryTextDaten(u"\\\\server\\präger")));
    ASSERT_TRUE(schluessel.Schreiben(u"FontColor", RegZahl, RegistryZahlDaten(-16777208)));
    EXPECT_EQ(Typ(L"Port"), DWORD(REG_SZ));
    EXPECT_EQ(Typ(L"FontColor"), DWORD(REG_DWORD));
    DWORD farbe = 0;
    DWORD groesse = sizeof farbe;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, W(pfad), L"FontColor", RRF_RT_REG_DWORD, nullptr,
                           &farbe, &groesse),
              ERROR_SUCCESS);
    EXPECT_EQ(farbe, 0xFF000008u);

    // Read back in a new opening, as the next start would.
    schluessel.Schliessen();
    ASSERT_TRUE(schluessel.Oeffnen(pfad));
    const auto port = schluessel.Lesen(u"Port");
    ASSERT_TRUE(port);
    EXPECT_EQ(RegistryText(port->Typ, port->Daten), u"\\\\server\\präger");
    EXPECT_FALSE(RegistryZahl(port->Typ, port->Daten)) << "ein Text ist keine Zahl";
    const auto farbeGelesen = schluessel.Lesen(u"FontColor");
    ASSERT_TRUE(farbeGelesen);
    EXPECT_EQ(RegistryZahl(farbeGelesen->Typ, farbeGelesen->Daten), -16777208);
    EXPECT_FALSE(RegistryText(farbeGelesen->Typ, farbeGelesen->Daten));
}

TEST_F(RegistryTest, LiestWasAndereGeschriebenHaben) {
    ASSERT_TRUE(schluessel.Oeffnen(pfad));
    // A long string, larger than a first guess of its size would be, and a
    // string without its terminator.
    const std::wstring lang(5000, L'x');
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, W(pfad), L"Tabelle", REG_SZ, lang.c_str(),
                              DWORD((lang.size() + 1) * 2)),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, W(pfad), L"FontName", REG_SZ, L"Arial", 10),
              ERROR_SUCCESS);
    const auto tabelle = schluessel.Lesen(u"Tabelle");
    ASSERT_TRUE(tabelle);
    EXPECT_EQ(RegistryText(tabelle->Typ, tabelle->Daten), U(lang.c_str()));
    const auto name = schluessel.Lesen(u"FontName");
    ASSERT_TRUE(name);
    EXPECT_EQ(RegistryText(name->Typ, name->Daten), u"Arial");
}

TEST_F(RegistryTest, EinSchluesselDenEsNichtGebenKannOeffnetSichNicht) {
    // Key names are at most 255 characters long.
    EXPECT_FALSE(schluessel.Oeffnen(pfad + u"\\" + std::u16string(300, u'k')));
    EXPECT_FALSE(schluessel.Offen());
    EXPECT_FALSE(schluessel.Lesen(u"Port"));
    EXPECT_FALSE(schluessel.Schreiben(u"Port", RegText, RegistryTextDaten(u"LPT1")));
}

TEST(Befehlszeile, DieLaufzeitEinesProgrammsTeiltSieWiederAuf) {
    const std::vector<std::vector<std::u16string>> faelle = {
        {u"ZWD.cfg"},
        {u"C:\\Eigene Dateien\\History.txt"},
        {u"", u"zwei Wörter", u"drei"},
        {u"sagt \"ja\"", u"C:\\Mit Leer\\", u"a\\\"b", u"a\\\\b c", u"\\\\server\\d r"},
    };
    for (const auto& argumente : faelle) {
        const std::u16string zeile = u"programm.exe " + Befehlszeile(argumente);
        int anzahl = 0;
        LPWSTR* geteilt = CommandLineToArgvW(W(zeile), &anzahl);
        ASSERT_NE(geteilt, nullptr);
        std::vector<std::u16string> zurueck;
        for (int i = 1; i < anzahl; ++i)
            zurueck.push_back(U(geteilt[i]));
        LocalFree(geteilt);
        EXPECT_EQ(zurueck, argumente);
    }
}

} // namespace
