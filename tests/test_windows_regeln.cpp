// The rules behind the Windows calls, on every system: which window title
// names the running program, the port string's trailing backslash, registry
// values as strings and integers, command lines, and the network browse
// dialog's callback driven without the dialog.
#include "platform/WindowsRegeln.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

using namespace zw;

namespace {

// The text every title case searches for. It is 20 UTF-16 units long, and the padding below is
// sized from that length.
const std::u16string kTitel = u"Zeichenwandler V1.22";

// Gives UTF-8 only for labelling failed cases. Each UTF-16 unit is encoded by itself according to
// its range: one byte below 0x80, two below 0x800, three otherwise. For example, 'ä' (0xE4)
// becomes 0xC3 0xA4 and '€' (0x20AC) becomes 0xE2 0x82 0xAC.
std::string Utf8(const std::u16string& text) {
    std::string aus;
    for (const char16_t z : text) {
        if (z < 0x80) {
            aus += char(z);
        } else if (z < 0x800) {
            // Two-byte form: the lead byte 110xxxxx carries the high bits and the continuation
            // byte 10xxxxxx carries the low six.
            aus += char(0xC0 | (z >> 6));
            aus += char(0x80 | (z & 0x3F));
        } else {
            // Three-byte form for units from 0x800 up: four bits in the lead byte and six in each
            // of the two continuation bytes.
            aus += char(0xE0 | (z >> 12));
            aus += char(0x80 | ((z >> 6) & 0x3F));
            aus += char(0x80 | (z & 0x3F));
        }
    }
    return aus;
}

// Lets expected registry data be written as a list of small ints. Each value is cast to one
// std::byte, so 0xFF stays a single byte.
std::vector<std::byte> Bytes(std::initializer_list<int> werte) {
    std::vector<std::byte> bytes;
    for (const int w : werte)
        bytes.push_back(std::byte(w));
    return bytes;
}

// One row of the title table: a label shown on failure, the candidate window title and whether it
// must match.
struct TitelFall {
    const char* name;
    std::u16string titel;
    bool passt;
};

TEST(FensterTitel, DasErsteVorkommenMussAmEndeStehen) {
    // Padding sized so that lang + kTitel is exactly TitelPuffer - 1 units, the length the case
    // names call 260. One extra leading unit pushes the end of the text out of the part that
    // counts.
    const std::u16string lang(TitelPuffer - 1 - kTitel.size(), u'a');
    // A title matches only if the first occurrence of the text ends exactly where the considered
    // part ends. The comparison is case-sensitive and needs the whole text. For this reason
    // "zweimal" fails: its first occurrence stands at the start, not at the end.
    const TitelFall faelle[] = {
        {"Hauptfenster", u"KeinName - " + kTitel, true},
        {"nur der Titel", kTitel, true},
        {"Hilfe", u"Hilfe zum " + kTitel, true},
        {"leer", u"", false},
        {"zweimal", kTitel + u" - " + kTitel, false},
        {"Dokument nach dem Programm benannt", kTitel + u".txt - " + kTitel, false},
        {"vorn", kTitel + u" - Editor", false},
        {"andere Schreibung", u"KeinName - zeichenwandler v1.22", false},
        {"nur ein Teil", u"KeinName - V1.22", false},
        {"kürzer als der Text", u"V1.22", false},
        // 260 characters take part: a title that ends with the text there
        // matches, whatever follows behind the buffer.
        {"genau 260", lang + kTitel, true},
        {"hinter 260 abgeschnitten", lang + kTitel + u" (Kopie)", true},
        {"261: das Ende fehlt", u"b" + lang + kTitel, false},
        {"zweites Vorkommen hinter 260", kTitel + lang + kTitel, false},
    };
    for (const TitelFall& fall : faelle)
        EXPECT_EQ(TitelPasst(fall.titel, kTitel), fall.passt) << fall.name;
    // The empty text is refused outright, although an empty string trivially occurs at the end of
    // any title.
    EXPECT_FALSE(TitelPasst(kTitel, u"")) << "ein leerer Text passt zu keinem Titel";
}

// Exactly one trailing backslash is removed. A doubled one leaves one behind, a forward slash is
// never touched, and both a lone backslash and the empty string give the empty string.
TEST(Netzwerkpfad, EinBackslashAmEndeFaellt) {
    const std::pair<std::u16string, std::u16string> faelle[] = {
        {u"\\\\server\\drucker\\", u"\\\\server\\drucker"},
        {u"\\\\server\\drucker", u"\\\\server\\drucker"},
        {u"\\\\server\\drucker\\\\", u"\\\\server\\drucker\\"},
        {u"C:\\", u"C:"},
        {u"\\", u""},
        {u"", u""},
        {u"LPT1", u"LPT1"},
        {u"//server/drucker/", u"//server/drucker/"},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(OhneBackslashAmEnde(ein), aus) << Utf8(ein);
}

TEST(RegistryWerte, TexteNurAusTextTypen) {
    // The encoder writes UTF-16LE plus a two-byte terminator, so "LPT2" gives 4 × 2 + 2 = 10
    // bytes.
    const std::vector<std::byte> mitEnde = RegistryTextDaten(u"LPT2");
    EXPECT_EQ(mitEnde, Bytes({'L', 0, 'P', 0, 'T', 0, '2', 0, 0, 0}));
    EXPECT_EQ(RegistryText(RegText, mitEnde), u"LPT2");
    // Written by another program: without terminator, with several, with an
    // odd last byte.
    EXPECT_EQ(RegistryText(RegText, Bytes({'L', 0, 'P', 0})), u"LP");
    // Reading stops at the first NUL unit, so "A", NUL, "B", NUL yields only "A".
    EXPECT_EQ(RegistryText(RegText, Bytes({'A', 0, 0, 0, 'B', 0, 0, 0})), u"A");
    // With three bytes only one full unit exists, so the odd byte 'B' is dropped.
    EXPECT_EQ(RegistryText(RegText, Bytes({'A', 0, 'B'})), u"A");
    // Empty data still yields a value, the empty string, unlike a refused type, which yields none.
    EXPECT_EQ(RegistryText(RegText, {}), u"");
    // The variable-holding string type is returned as stored; "%TEMP%" is not expanded.
    EXPECT_EQ(RegistryText(RegTextMitVariablen, RegistryTextDaten(u"%TEMP%")), u"%TEMP%");

    // Anything but a string is refused, whatever its bytes.
    const std::uint32_t fremde[] = {RegZahl, 0 /* REG_NONE */, 3 /* REG_BINARY */,
                                    7 /* REG_MULTI_SZ */, 11 /* REG_QWORD */};
    // The type alone decides: valid string bytes under any non-string type give no value.
    for (const std::uint32_t typ : fremde)
        EXPECT_FALSE(RegistryText(typ, mitEnde)) << "Typ " << typ;
}

TEST(RegistryWerte, TexteUeberstehenDenWegHinUndZurueck) {
    // The cases cover the empty string, characters beyond Latin-1 and one beyond the BMP, which
    // travels as a surrogate pair.
    const std::u16string texte[] = {u"", u"C:\\Programme\\Zeichenwandler\\Eng-Ger.tab",
                                    u"\\\\server\\Präger", u"Ä€\U0001F600 Arial"};
    for (const std::u16string& text : texte)
        EXPECT_EQ(RegistryText(RegText, RegistryTextDaten(text)), text) << Utf8(text);
}

TEST(RegistryWerte, ZahlenNurAusVierBytesDword) {
    // Little-endian, the colour value of the window text among them.
    EXPECT_EQ(RegistryZahl(RegZahl, Bytes({0x08, 0, 0, 0xFF})), std::int32_t(0xFF000008));
    EXPECT_EQ(RegistryZahl(RegZahl, Bytes({12, 0, 0, 0})), 12);
    // All bits set are reinterpreted as signed, giving -1 rather than 4294967295.
    EXPECT_EQ(RegistryZahl(RegZahl, Bytes({0xFF, 0xFF, 0xFF, 0xFF})), -1);

    EXPECT_FALSE(RegistryZahl(RegText, RegistryTextDaten(u"12"))) << "Text statt Zahl";
    // Four bytes of the right size are still refused because the type says string.
    EXPECT_FALSE(RegistryZahl(RegText, Bytes({12, 0, 0, 0}))) << "vier Bytes, aber Text";
    // The QWORD type is refused even though its low four bytes hold 12.
    EXPECT_FALSE(RegistryZahl(11 /* REG_QWORD */, Bytes({12, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_FALSE(RegistryZahl(3 /* REG_BINARY */, Bytes({12, 0, 0, 0})));
    // Only exactly four bytes are accepted; three and five are both refused.
    EXPECT_FALSE(RegistryZahl(RegZahl, Bytes({12, 0, 0}))) << "zu kurz";
    EXPECT_FALSE(RegistryZahl(RegZahl, Bytes({12, 0, 0, 0, 0}))) << "zu lang";

    // The round trip covers both int32 limits, so neither sign handling nor byte order may lose a
    // bit.
    for (const std::int32_t zahl : {0, 1, -1, 18, INT_MIN, INT_MAX, std::int32_t(0xFF000008)}) {
        const auto daten = RegistryZahlDaten(zahl);
        EXPECT_EQ(RegistryZahl(RegZahl, daten), zahl);
    }
}

// In these cases an argument is quoted only when it is empty or holds a space, tab or quote. An
// inner quote becomes a backslash plus quote, and backslashes are doubled only before a quote,
// including the added closing one. For example, `C:\Mit Leer\` becomes `"C:\Mit Leer\\"`, while
// `a\\b c` keeps its two backslashes.
TEST(Befehlszeile, JedesArgumentKommtUnveraendertAn) {
    const struct {
        std::vector<std::u16string> argumente;
        std::u16string zeile;
    } faelle[] = {
        {{u"ZWD.cfg"}, u"ZWD.cfg"},
        {{}, u""},
        {{u""}, u"\"\""},
        {{u"C:\\Programme\\Zeichenwandler\\History.txt"},
         u"C:\\Programme\\Zeichenwandler\\History.txt"},
        {{u"C:\\Eigene Dateien\\History.txt"}, u"\"C:\\Eigene Dateien\\History.txt\""},
        {{u"a", u"b c", u"d"}, u"a \"b c\" d"},
        {{u"Tab\there"}, u"\"Tab\there\""},
        {{u"sagt \"ja\""}, u"\"sagt \\\"ja\\\"\""},
        // Backslashes count double only before a quote, the closing one too.
        {{u"C:\\Mit Leer\\"}, u"\"C:\\Mit Leer\\\\\""},
        {{u"a\\\"b"}, u"\"a\\\\\\\"b\""},
        {{u"a\\\\b c"}, u"\"a\\\\b c\""},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Befehlszeile(fall.argumente), fall.zeile) << Utf8(fall.zeile);
}

TEST(WordPad, TitelAusDemDateinamen) {
    // The caption is the part after the last separator, of either kind, followed by the fixed
    // suffix.
    EXPECT_EQ(WordPadTitel(u"C:\\Programme\\Zeichenwandler\\History.txt"),
              u"History.txt - WordPad");
    EXPECT_EQ(WordPadTitel(u"C:/Programme/Zeichenwandler/History.txt"), u"History.txt - WordPad");
    EXPECT_EQ(WordPadTitel(u"History.txt"), u"History.txt - WordPad");
}

// The dialog as the callback sees it, recording what is done to it. Typed
// names expand against a fixed folder.
class BrowseRekorder : public BrowseFenster {
public:
    // One entry per call, prefixed with a word naming the call, so a test can compare the exact
    // order of calls as plain strings.
    std::vector<std::u16string> Schritte;

    void TitelSetzen(const std::u16string& titel) override {
        Schritte.push_back(u"Titel " + titel);
    }
    void AuswahlSetzen(const std::u16string& pfad) override {
        Schritte.push_back(u"Auswahl " + pfad);
    }
    void StatusSetzen(const std::u16string& text) override {
        Schritte.push_back(u"Status " + text);
    }
    void OrdnerSetzen(const std::u16string& ordner) override {
        Schritte.push_back(u"Ordner " + ordner);
    }
    // Expands against the fixed share, for example "praeger2" to \\server\freigabe\praeger2. It
    // records the call as well, so tests see that the expansion was asked for before the warning.
    std::u16string VollerPfad(const std::u16string& eingabe) override {
        Schritte.push_back(u"Voll " + eingabe);
        return u"\\\\server\\freigabe\\" + eingabe;
    }
    void Warnen(const std::u16string& text) override { Schritte.push_back(u"Warnung " + text); }
};

class BrowseTest : public testing::Test {
protected:
    // Sends one message with the fixture's data and recorder. A missing text stands for an item
    // that has no file-system path.
    int Melden(BrowseMeldung meldung, std::optional<std::u16string> text = std::nullopt) {
        return BrowseRueckruf(meldung, text, daten, fenster);
    }
    // Swaps the record out, so each check sees only the calls made since the previous check.
    std::vector<std::u16string> Schritte() {
        std::vector<std::u16string> s;
        s.swap(fenster.Schritte);
        return s;
    }

    // The start path and the caption. Tests check that daten.Pfad changes only where the callback
    // stores a path.
    BrowseDaten daten{u"\\\\alt\\drucker", u"Netzwerk-Anschluss"};
    BrowseRekorder fenster;
};

TEST_F(BrowseTest, BeimStartTitelAuswahlUndOrdner) {
    // The start message returns 0 and, in this order, sets the caption, selects the stored path
    // and opens its folder.
    EXPECT_EQ(Melden(BrowseMeldung::Initialisiert), 0);
    EXPECT_EQ(Schritte(),
              (std::vector<std::u16string>{u"Titel Netzwerk-Anschluss", u"Auswahl \\\\alt\\drucker",
                                           u"Ordner \\\\alt\\drucker"}));
}

TEST_F(BrowseTest, DerOrdnerFolgtDerAuswahlMitPfad) {
    // A selection with a path shows the path in the status line, moves the folder to it and stores
    // it in daten.Pfad.
    EXPECT_EQ(Melden(BrowseMeldung::AuswahlGeaendert, u"\\\\server\\praeger"), 0);
    EXPECT_EQ(Schritte(), (std::vector<std::u16string>{u"Status \\\\server\\praeger",
                                                       u"Ordner \\\\server\\praeger"}));
    EXPECT_EQ(daten.Pfad, u"\\\\server\\praeger");

    // An item without a file-system path (a computer, the network itself)
    // changes nothing.
    EXPECT_EQ(Melden(BrowseMeldung::AuswahlGeaendert), 0);
    EXPECT_TRUE(Schritte().empty());
    EXPECT_EQ(daten.Pfad, u"\\\\server\\praeger");
}

TEST_F(BrowseTest, UnbekannterNameWarntMitVollemPfadUndBleibtOffen) {
    // An unknown name returns 1, which keeps the dialog open. The name is expanded first, the
    // warning quotes the full path, and that full path is stored although it does not exist.
    EXPECT_EQ(Melden(BrowseMeldung::EingabeUngueltig, u"praeger2"), 1);
    const std::u16string voll = u"\\\\server\\freigabe\\praeger2";
    EXPECT_EQ(Schritte(), (std::vector<std::u16string>{
                              u"Voll praeger2",
                              u"Warnung Der Netzwerk-Anschluss \"" + voll +
                                  u"\" ist nicht vorhanden.\n\nStellen Sie sicher, dass der "
                                  u"Zugriff auf den Netzwerk-Anschluss möglich ist oder geben "
                                  u"Sie einen anderen Netzwerkpfad ein."}));
    EXPECT_EQ(daten.Pfad, voll);
}

TEST_F(BrowseTest, OhneEingabeKeineWarnung) {
    // An empty or missing text for invalid input, and any other message, return 0 without touching
    // the dialog or the stored path.
    EXPECT_EQ(Melden(BrowseMeldung::EingabeUngueltig, u""), 0);
    EXPECT_EQ(Melden(BrowseMeldung::EingabeUngueltig), 0);
    EXPECT_EQ(Melden(BrowseMeldung::Andere, u"egal"), 0);
    EXPECT_TRUE(Schritte().empty());
    EXPECT_EQ(daten.Pfad, u"\\\\alt\\drucker");
}

} // namespace
