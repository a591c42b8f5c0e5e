// The settings store: the INI store's type rules and failures, and the main
// window loading and writing its eight values through it.
#include "../Hilfen.h"
#include "SkriptDialoge.h"

#include "platform/Einstellungen.h"
#include "ui/Haupt.h"
#include "ui/Layout.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace zw;
using namespace zwtest;

namespace {

// The eight names in the order the window writes them when it saves (checked at 486). Their count
// is also the expected size of the raw file after any save.
const std::vector<QString> kAlleWerte = {"Tabelle",  "Port",      "HintColor",   "FontName",
                                         "FontSize", "FontColor", "FontCharSet", "FontStyle"};

// The values of the INI file as they stand in it, without Qt's reading.
std::map<QString, QString> Roh(const QString& pfad) {
    // Only lines of the form "Zeichenwandler\Name=Wert" inside the [Software] section count. The
    // key is the text between the prefix and the first '='; the value is everything after it. So
    // "Zeichenwandler\Port=a=b" gives Port → "a=b". Values keep the INI file's own escaping, such
    // as doubled backslashes.
    std::map<QString, QString> werte;
    const QString praefix = QStringLiteral("Zeichenwandler\\");
    // True only while the last header seen was [Software]; any other header turns it off again.
    bool abschnitt = false;
    // QSettings ends the lines of an INI file with CR LF on Windows.
    for (QString zeile : QString::fromUtf8(Lesen(pfad)).split(u'\n')) {
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        if (zeile.startsWith(u'['))
            abschnitt = zeile.trimmed() == QStringLiteral("[Software]");
        else if (abschnitt && zeile.startsWith(praefix) && zeile.contains(u'='))
            werte[zeile.mid(praefix.size()).section(u'=', 0, 0)] = zeile.section(u'=', 1);
    }
    return werte;
}

// A store in memory that keeps the order of the writes and fails at one
// value, so the window's part of the rules can be seen on its own.
class ProtokollSpeicher : public Einstellungen {
public:
    // What Lesen hands back, each QVariant with the type it was given. A missing name gives an
    // invalid QVariant.
    std::map<QString, QVariant> Werte;
    // Names of the successful writes, in call order. A write that fails is not recorded.
    std::vector<QString> Geschrieben;
    // The one name whose Schreiben returns false; every other name is written.
    QString ScheitertBei;
    // Opens minus closes, so it is 0 once every Oeffnen has had its Schliessen.
    int Offen = 0;

    bool Oeffnen() override {
        ++Offen;
        return true;
    }
    void Schliessen() override { --Offen; }

protected:
    // Returns the stored QVariant unchanged, so the base class's typed reads see the stored type
    // as it is, with no text-to-number conversion (see 215).
    QVariant Lesen(const QString& name) override {
        const auto it = Werte.find(name);
        return it == Werte.end() ? QVariant() : it->second;
    }
    // Fails before recording anything. After a failure, Geschrieben holds only the values written
    // before it.
    bool Schreiben(const QString& name, const QVariant& wert) override {
        if (name == ScheitertBei)
            return false;
        Geschrieben.push_back(name);
        Werte[name] = wert;
        return true;
    }
};

class EinstellungenTest : public testing::Test {
protected:
    // The INI file lies in a subfolder that does not exist yet, so the store itself has to create
    // it (checked at 176). abTabelle is a one-line table for cases that need a real table.
    void SetUp() override {
        ASSERT_TRUE(ordner_.isValid());
        ini = Pfad("konfiguration/zw.ini");
        abTabelle = Pfad("ab.tab");
        Schreiben(abTabelle, "97 98 a wird b\r\n");
    }
    void TearDown() override {
        // Every answer scripted into dialoge must have been used by the end of the test.
        EXPECT_TRUE(dialoge.AllesBeantwortet()) << "nicht alle Antworten wurden gebraucht";
    }

    QString Pfad(const QString& name) const { return ordner_.filePath(name); }

    // The settings file with these values in the store's section.
    void Ini(const std::vector<std::pair<QString, QString>>& werte) {
        // Values are written as given, with no escaping, under the prefix the store uses.
        std::string text = "[Software]\n";
        for (const auto& [name, wert] : werte)
            text += "Zeichenwandler\\" + name.toStdString() + "=" + wert.toStdString() + "\n";
        Schreiben(ini, text);
        // Qt keeps a file it has read for the whole process and reads it again
        // only when its size or modification time has changed. The file
        // system's clock is coarse: one case's file written a few
        // milliseconds after the last one's, of the same size
        // ("FontStyle=12", then "FontStyle=16"), looked unchanged, and the
        // window got the last case's value. Each file gets a time of its own.
        QFile datei(ini);
        // Each call sets the time one more second into the future. Successive files therefore
        // differ by at least a second, whatever the clock's resolution.
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        ASSERT_TRUE(datei.setFileTime(QDateTime::currentDateTime().addSecs(++iniNummer_),
                                      QFileDevice::FileModificationTime));
    }

    // A main window on the store, shown, which loads the settings.
    TForm1& Starten(Einstellungen* speicher = nullptr) {
        // With no store given, the fixture makes its own on ini; eigener_ keeps that store alive
        // while the window uses it.
        if (!speicher) {
            eigener_ = std::make_unique<QtEinstellungen>(ini);
            speicher = eigener_.get();
        }
        // The window gets the scripted dialogs and the store. The tests check the loaded values
        // right after this returns.
        form = std::make_unique<TForm1>(dialoge, *speicher);
        form->show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }

    SkriptDialoge dialoge;
    QString ini, abTabelle;
    std::unique_ptr<TForm1> form;

private:
    QTemporaryDir ordner_;
    std::unique_ptr<QtEinstellungen> eigener_;
    int iniNummer_ = 0;
};

// In the system's own form, as other programs read it from the store.
QString TabelleBeimProgramm() {
    // The default table: Eng-Ger.tab beside the executable, with the platform's separators
    // (backslashes on Windows).
    return QDir::toNativeSeparators(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Eng-Ger.tab")));
}

} // namespace

// ---------------------------------------------------------------------------
// The store's own rules.

TEST(Einstellungen, GanzzahlenLesenSichNurAlsGanzzahlen) {
    // One input and the value AlsGanzzahl must give; nullopt means it refuses the input.
    struct Fall {
        QVariant wert;
        std::optional<std::int32_t> zahl;
    } faelle[] = {
        {QVariant(12), 12},
        {QVariant(QStringLiteral("12")), 12},
        {QVariant(QStringLiteral(" -1 ")), -1},
        // A colour written as the signed and as the unsigned value of its bits.
        {QVariant(QStringLiteral("-16777208")), std::int32_t(0xFF000008u)},
        {QVariant(QStringLiteral("4278190088")), std::int32_t(0xFF000008u)},
        {QVariant(qint64(4294967295LL)), -1},
        {QVariant(QStringLiteral("4294967296")), std::nullopt},
        {QVariant(QStringLiteral("-2147483649")), std::nullopt},
        {QVariant(QStringLiteral("abc")), std::nullopt},
        {QVariant(QStringLiteral("12abc")), std::nullopt},
        {QVariant(QStringLiteral("0x10")), std::nullopt},
        {QVariant(QString()), std::nullopt},
        {QVariant(QStringList{"1", "2"}), std::nullopt},
        {QVariant(QByteArray("12")), std::nullopt},
        {QVariant(), std::nullopt},
    };
    // The cases show the accepted range: texts and numbers from -2^31 to 2^32-1. Values above
    // 2^31-1 wrap into the signed range, so 4278190088 (0xFF000008) becomes -16777208, and
    // 4294967295 becomes -1. 4294967296 and -2147483649 lie outside the range. Surrounding spaces
    // are allowed. Trailing letters, hex, empty text, lists, byte arrays and invalid values are
    // refused.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert.toString().toStdString());
        EXPECT_EQ(AlsGanzzahl(f.wert), f.zahl);
    }
}

TEST_F(EinstellungenTest, SpeicherLegtOrdnerUndDateiAnUndSchreibtGanzzahlenAlsZahlen) {
    // QtEinstellungen on a path whose folder is missing.
    QtEinstellungen speicher(ini);
    ASSERT_TRUE(speicher.Oeffnen());
    EXPECT_TRUE(QFileInfo(ini).isFile());
    // A fresh file has no values. StringLesen of a missing value gives an empty string rather than
    // throwing.
    EXPECT_FALSE(speicher.WertVorhanden("FontSize"));
    EXPECT_EQ(speicher.StringLesen("Tabelle"), QString());
    speicher.IntegerSchreiben("FontColor", std::int32_t(0xFF000008u));
    speicher.IntegerSchreiben("FontSize", 12);
    // The comma must survive the round trip as one string. An unquoted "a, b" typed into the file
    // comes back as a list (see 195).
    speicher.StringSchreiben("Tabelle", "/ein, zwei/ab.tab");
    // Closing writes the file, so Roh sees the values.
    speicher.Schliessen();

    const auto roh = Roh(ini);
    // The colour is stored in signed form: 0xFF000008 minus 2^32 is -16777208.
    EXPECT_EQ(roh.at("FontColor"), "-16777208");
    EXPECT_EQ(roh.at("FontSize"), "12");

    QtEinstellungen wieder(ini);
    ASSERT_TRUE(wieder.Oeffnen());
    EXPECT_EQ(wieder.IntegerLesen("FontColor"), std::int32_t(0xFF000008u));
    EXPECT_EQ(wieder.StringLesen("Tabelle"), "/ein, zwei/ab.tab");
}

TEST_F(EinstellungenTest, FalscheTypenMeldenDenNamen) {
    // Qt's INI reading turns "a, b" into a string list, and "gross" is no number. Each failure
    // names its value.
    Ini({{"Tabelle", "a, b"}, {"FontSize", "gross"}});
    QtEinstellungen speicher(ini);
    ASSERT_TRUE(speicher.Oeffnen());
    try {
        speicher.StringLesen("Tabelle");
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const EinstellungsFehler& f) {
        EXPECT_STREQ(f.what(), "Ungültiger Datentyp für 'Tabelle'");
    }
    try {
        speicher.IntegerLesen("FontSize");
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const EinstellungsFehler& f) {
        EXPECT_STREQ(f.what(), "Ungültiger Datentyp für 'FontSize'");
    }
}

// Where the store keeps types (the registry), a number written as text is a
// string, and a value of a third type is neither.
TEST(Einstellungen, EinSpeicherMitTypenNimmtTextNichtAlsZahl) {
    // A typed store holds a number written as text as a QString, so IntegerLesen refuses "12". A
    // QByteArray counts as present but is neither a string nor a number.
    ProtokollSpeicher speicher;
    speicher.Werte = {{"Tabelle", QStringLiteral("a.tab")},
                      {"FontColor", 7},
                      {"FontSize", QStringLiteral("12")},
                      {"Port", 5},
                      {"FontStyle", QByteArray("\x01\x00", 2)}};
    EXPECT_EQ(speicher.StringLesen("Tabelle"), "a.tab");
    EXPECT_EQ(speicher.IntegerLesen("FontColor"), 7);
    EXPECT_TRUE(speicher.WertVorhanden("FontStyle"));
    // Returns the exception text, or "keine Ausnahme", so a missing exception shows up as a
    // readable mismatch.
    const auto meldung = [](const std::function<void()>& lesen) {
        try {
            lesen();
        } catch (const EinstellungsFehler& f) {
            return std::string(f.what());
        }
        return std::string("keine Ausnahme");
    };
    EXPECT_EQ(meldung([&] { speicher.IntegerLesen("FontSize"); }),
              "Ungültiger Datentyp für 'FontSize'");
    EXPECT_EQ(meldung([&] { speicher.StringLesen("Port"); }), "Ungültiger Datentyp für 'Port'");
    EXPECT_EQ(meldung([&] { speicher.IntegerLesen("FontStyle"); }),
              "Ungültiger Datentyp für 'FontStyle'");
    EXPECT_EQ(meldung([&] { speicher.StringLesen("FontStyle"); }),
              "Ungültiger Datentyp für 'FontStyle'");
    EXPECT_EQ(meldung([&] { speicher.IntegerLesen("FontCharSet"); }),
              "Ungültiger Datentyp für 'FontCharSet'")
        << "eine fehlende Zahl";
}

TEST_F(EinstellungenTest, UnerreichbarerOderUnlesbarerSpeicherOeffnetNicht) {
    // A folder that cannot be made, because a file has its name.
    Schreiben(Pfad("datei"), "kein Ordner");
    // The parent "datei" is a file, so the folder cannot be made. Oeffnen fails and leaves the
    // file as it was.
    QtEinstellungen ohneOrdner(Pfad("datei/zw.ini"));
    EXPECT_FALSE(ohneOrdner.Oeffnen());
    EXPECT_EQ(Lesen(Pfad("datei")), "kein Ordner");

    // A file in the way that is no INI file stays as it is.
    Schreiben(ini, "[[[\n=\n");
    // A file Qt cannot parse: opening fails every time and never overwrites it.
    QtEinstellungen kaputt(ini);
    EXPECT_FALSE(kaputt.Oeffnen());
    EXPECT_FALSE(kaputt.Oeffnen()) << "auch nicht beim zweiten Mal";
    EXPECT_EQ(Lesen(ini), "[[[\n=\n");
    // Mended while the program runs, it is read again.
    Schreiben(ini, "[Software]\nZeichenwandler\\Port=LPT2\n");
    // The same object opens once the file is valid, so a failed Oeffnen does not stick; each call
    // reads the file again.
    ASSERT_TRUE(kaputt.Oeffnen());
    EXPECT_EQ(kaputt.StringLesen("Port"), "LPT2");
}

TEST_F(EinstellungenTest, SchreibfehlerNenntDenWert) {
    QtEinstellungen speicher(ini);
    ASSERT_TRUE(speicher.Oeffnen());
    // The folder goes away under the open store and a file takes its place.
    ASSERT_TRUE(QDir(QFileInfo(ini).absolutePath()).removeRecursively());
    // A file now holds the folder's path, so the store cannot recreate the folder when it writes.
    Schreiben(QFileInfo(ini).absolutePath(), "kein Ordner");
    try {
        speicher.StringSchreiben("Tabelle", "x");
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const EinstellungsFehler& f) {
        EXPECT_STREQ(f.what(), "Fehler beim Setzen der Daten für 'Tabelle'");
    }
}

// ---------------------------------------------------------------------------
// The main window and its settings.

TEST_F(EinstellungenTest, ErsterStartNimmtDieVorgabenUndSchreibtErstBeimSchliessen) {
    // On first start the file exists but holds none of the values. The window runs on its
    // in-memory defaults: the table beside the program, port LPT1, Arial 12 in FarbeFensterText,
    // and background number 1, whose colour is white.
    TForm1& f = Starten();
    EXPECT_TRUE(QFileInfo(ini).isFile()) << "der Schlüssel wird angelegt";
    EXPECT_TRUE(Roh(ini).empty());
    EXPECT_EQ(f.TabDateiStr, TabelleBeimProgramm());
    EXPECT_EQ(f.DruckerPortStr, "LPT1");
    EXPECT_TRUE(f.DruckerPortS);
    EXPECT_EQ(f.ProgrammSchrift, (TSchrift{u"Arial", 12, FarbeFensterText, 0, 0}));
    EXPECT_EQ(f.HintergrundNr(), 1);
    EXPECT_EQ(f.SchriftHintergrundFarbe, 0xFFFFFFu);
    EXPECT_EQ(f.RichEdit->font().pointSize(), 12);
    EXPECT_TRUE(dialoge.Aufrufe.empty());

    // Quitting writes all eight values. The default colour FarbeFensterText is written as
    // -16777208, the signed form of 0xFF000008.
    f.MenuDateiBeenden->trigger();
    EXPECT_FALSE(f.isVisible());
    // The file as it stands: an INI file doubles a backslash.
    const std::map<QString, QString> erwartet = {
        {"Tabelle", TabelleBeimProgramm().replace(u'\\', QStringLiteral("\\\\"))},
        {"Port", "LPT1"},
        {"HintColor", "1"},
        {"FontName", "Arial"},
        {"FontSize", "12"},
        {"FontColor", "-16777208"},
        {"FontCharSet", "0"},
        {"FontStyle", "0"},
    };
    EXPECT_EQ(Roh(ini), erwartet);
}

// Each case starts a fresh window on a file holding only the given values. Every other value is
// absent and takes its default.
TEST_F(EinstellungenTest, JederWertUndSeineSonderfaelle) {
    struct Fall {
        const char* name;
        std::vector<std::pair<QString, QString>> werte;
        std::function<void(TForm1&)> pruefen;
    };
    const std::vector<Fall> faelle = {
        {"HintColor 19",
         {{"HintColor", "19"}},
         [](TForm1& f) {
             // 19 and -1 both fall back to number 0 (black), while 18 is kept (0x000080). So 18 is
             // the highest number accepted.
             EXPECT_EQ(f.HintergrundNr(), 0);
             EXPECT_EQ(f.SchriftHintergrundFarbe, 0x000000u);
         }},
        {"HintColor -1", {{"HintColor", "-1"}}, [](TForm1& f) { EXPECT_EQ(f.HintergrundNr(), 0); }},
        {"HintColor 18",
         {{"HintColor", "18"}},
         [](TForm1& f) {
             EXPECT_EQ(f.HintergrundNr(), 18);
             EXPECT_EQ(f.SchriftHintergrundFarbe, 0x000080u);
         }},
        {"FontStyle 3",
         {{"FontStyle", "3"}},
         [](TForm1& f) {
             // Flags 1 and 2 are italic and bold. 12 combines the underline and strikeout flags.
             // 16 and -1 are refused as a whole and give 0: -1 is not masked down to 15.
             EXPECT_EQ(f.ProgrammSchrift.Stil, StilKursiv | StilFett);
             EXPECT_TRUE(f.RichEdit->font().italic());
             EXPECT_TRUE(f.RichEdit->font().bold());
         }},
        {"FontStyle 1",
         {{"FontStyle", "1"}},
         [](TForm1& f) { EXPECT_EQ(f.ProgrammSchrift.Stil, StilKursiv); }},
        {"FontStyle 2",
         {{"FontStyle", "2"}},
         [](TForm1& f) { EXPECT_EQ(f.ProgrammSchrift.Stil, StilFett); }},
        {"FontStyle 12",
         {{"FontStyle", "12"}},
         [](TForm1& f) {
             EXPECT_EQ(f.ProgrammSchrift.Stil, StilUnterstrichen | StilDurchgestrichen);
             // The style reaches the label too, not only the editor.
             EXPECT_TRUE(f.LabelTabDatei->font().underline());
             EXPECT_TRUE(f.LabelTabDatei->font().strikeOut());
         }},
        {"FontStyle 16",
         {{"FontStyle", "16"}},
         [](TForm1& f) { EXPECT_EQ(f.ProgrammSchrift.Stil, 0); }},
        {"FontStyle -1",
         {{"FontStyle", "-1"}},
         [](TForm1& f) { EXPECT_EQ(f.ProgrammSchrift.Stil, 0); }},
        {"FontName leer",
         {{"FontName", ""}},
         [](TForm1& f) { EXPECT_EQ(f.ProgrammSchrift.Name, u"Arial"); }},
        {"FontName",
         {{"FontName", "Courier New"}},
         [](TForm1& f) {
             EXPECT_EQ(f.ProgrammSchrift.Name, u"Courier New");
             EXPECT_EQ(f.RichEdit->font().family(), "Courier New");
         }},
        {"Port leer",
         {{"Port", ""}},
         [](TForm1& f) {
             EXPECT_EQ(f.DruckerPortStr, "LPT1");
             EXPECT_TRUE(f.DruckerPortS);
         }},
        {"Port",
         {{"Port", "socket://drucker:9100"}},
         [](TForm1& f) { EXPECT_EQ(f.DruckerPortStr, "socket://drucker:9100"); }},
        {"Tabelle leer",
         {{"Tabelle", ""}},
         [](TForm1& f) { EXPECT_EQ(f.TabDateiStr, TabelleBeimProgramm()); }},
        {"FontColor vorzeichenbehaftet",
         {{"FontColor", "-16777208"}},
         [](TForm1& f) { EXPECT_EQ(f.ProgrammSchrift.Farbe, 0xFF000008u); }},
        {"FontColor vorzeichenlos",
         {{"FontColor", "4278190088"}},
         [](TForm1& f) { EXPECT_EQ(f.ProgrammSchrift.Farbe, 0xFF000008u); }},
        {"FontColor rot",
         {{"FontColor", "255"}},
         [](TForm1& f) {
             // 255 in the low byte shows as red, QColor(255, 0, 0), so the stored colour keeps red
             // lowest.
             EXPECT_EQ(f.ProgrammSchrift.Farbe, 0x0000FFu);
             EXPECT_EQ(f.RichEdit->palette().color(QPalette::Text), QColor(255, 0, 0));
         }},
        {"FontCharSet",
         {{"FontCharSet", "2"}},
         [](TForm1& f) { EXPECT_EQ(f.ProgrammSchrift.Zeichensatz, 2); }},
        {"FontSize",
         {{"FontSize", "28"}},
         [](TForm1& f) {
             // The font size also sizes the buttons: their height is the font's line height plus
             // 12.
             EXPECT_EQ(f.ProgrammSchrift.Groesse, 28);
             EXPECT_EQ(f.ButtonOpen->height(), SchriftHoehe(f.ButtonOpen->font()) + 12);
             EXPECT_EQ(f.ButtonOpen->font().pointSize(), 28);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The old window goes before the file changes, so each case loads its own file into a new
        // window.
        form.reset();
        Ini(fall.werte);
        fall.pruefen(Starten());
        // None of these values, in or out of range, raises a dialog.
        EXPECT_TRUE(dialoge.Aufrufe.empty());
    }
}

TEST_F(EinstellungenTest, FalscherTypBeendetDasLadenMitSeinemFehler) {
    // Each value in its place in the order of loading: what comes before it
    // is loaded, what comes after keeps its state, the table is not read.
    struct Fall {
        // name and wert are the value made invalid. The flags say which of the first three values
        // were loaded before the error.
        QString name;
        QString wert;
        bool tabelle, port, schriftName;
    } faelle[] = {
        {"Tabelle", "a, b", false, false, false},
        {"Port", "LPT1, LPT2", true, false, false},
        {"FontName", "Arial, Courier", true, true, false},
        {"FontSize", "gross", true, true, true},
        {"FontColor", "rot", true, true, true},
        {"FontCharSet", "0x01", true, true, true},
        {"FontStyle", "fett", true, true, true},
        {"HintColor", "2.5", true, true, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name.toStdString());
        form.reset();
        // Clears the calls recorded by the previous case, so 439 sees only this case's messages.
        dialoge.Vergessen();
        std::vector<std::pair<QString, QString>> werte = {
            {"Tabelle", abTabelle}, {"Port", "LPT3"},     {"FontName", "Courier New"},
            {"FontSize", "20"},     {"FontColor", "255"}, {"FontCharSet", "2"},
            {"FontStyle", "2"},     {"HintColor", "2"},
        };
        // Only the case's own value is replaced by its invalid form; all others are valid.
        for (auto& [name, wert] : werte)
            if (name == fall.name)
                wert = fall.wert;
        Ini(werte);
        TForm1& f = Starten();
        // Exactly one error message, naming the invalid value.
        EXPECT_EQ(dialoge.Texte(Art::Fehler),
                  std::vector<QString>{"Ungültiger Datentyp für '" + fall.name + "'"});
        EXPECT_EQ(f.TabDateiStr, fall.tabelle ? abTabelle : QString());
        // An unreached port stays empty rather than LPT1, so the LPT1 default comes from loading,
        // not from the window's construction.
        EXPECT_EQ(f.DruckerPortStr, fall.port ? "LPT3" : "");
        EXPECT_EQ(f.ProgrammSchrift.Name, fall.schriftName ? u"Courier New" : u"Arial");
        // The background is set last; it was not reached.
        EXPECT_EQ(f.HintergrundNr(), 1);
        // Loading stopped before the table file was read, so no table is active.
        EXPECT_FALSE(f.TabDateiS);
        EXPECT_TRUE(f.TabListe.empty());
        EXPECT_EQ(f.LabelTabDatei->text(), "Tabellen-Datei: (Keine ausgewählt!)");
    }
}

TEST_F(EinstellungenTest, UnerreichbarerSpeicherLaedtUndSchreibtNichtsOhneMeldung) {
    // As at 247: the store's folder cannot exist.
    Schreiben(Pfad("datei"), "kein Ordner");
    QtEinstellungen speicher(Pfad("datei/zw.ini"));
    TForm1& f = Starten(&speicher);
    // Nothing is loaded and no message appears. The port stays empty and the font keeps its design
    // size of 8.
    EXPECT_TRUE(f.DruckerPortStr.isEmpty());
    EXPECT_FALSE(f.DruckerPortS);
    EXPECT_EQ(f.ProgrammSchrift.Groesse, 8) << "die Schrift des Entwurfs bleibt";
    EXPECT_EQ(f.HintergrundNr(), 1);
    // The table is read all the same: there is none.
    EXPECT_TRUE(f.TabDateiStr.isEmpty());
    EXPECT_FALSE(f.TabDateiS);
    // Quitting with an unusable store closes without a message, and nothing is written.
    f.MenuDateiBeenden->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(dialoge.Aufrufe.empty());
    EXPECT_EQ(Lesen(Pfad("datei")), "kein Ordner");
}

TEST_F(EinstellungenTest, KaputteDateiBleibtUnberuehrt) {
    // A section that is never closed: Qt reads the port but reports the file
    // as broken, so nothing of it counts and nothing is written over it.
    const std::string kaputt = "[Software]\nZeichenwandler\\Port=LPT2\n[[[\n";
    Schreiben(ini, kaputt);
    // Starting on a broken file also clears the port read from it and shows no message.
    TForm1& f = Starten();
    EXPECT_TRUE(f.DruckerPortStr.isEmpty());
    f.MenuDateiBeenden->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(dialoge.Aufrufe.empty());
    // The file stays byte for byte as it was, even after quitting.
    EXPECT_EQ(Lesen(ini), kaputt);
}

// The in-memory store records each write, so the order and the type of each value can be checked.
TEST_F(EinstellungenTest, SpeichernSchreibtAlleAchtInIhrerReihenfolgeUndTypen) {
    ProtokollSpeicher speicher;
    TForm1& f = Starten(&speicher);
    f.MenuDateiBeenden->trigger();
    EXPECT_EQ(speicher.Geschrieben, kAlleWerte);
    // Saving closes the store after opening it.
    EXPECT_EQ(speicher.Offen, 0) << "jedes Öffnen wird geschlossen";
    for (const char* name : {"Tabelle", "Port", "FontName"})
        EXPECT_EQ(speicher.Werte[name].typeId(), QMetaType::QString) << name;
    for (const char* name : {"HintColor", "FontSize", "FontColor", "FontCharSet", "FontStyle"})
        EXPECT_EQ(speicher.Werte[name].typeId(), QMetaType::Int) << name;
}

// The write of HintColor, third in order, fails.
TEST_F(EinstellungenTest, SchreibfehlerBeendetDasSpeichernUndDasSchliessen) {
    ProtokollSpeicher speicher;
    speicher.ScheitertBei = "HintColor";
    TForm1& f = Starten(&speicher);
    f.MenuDateiBeenden->trigger();
    EXPECT_EQ(dialoge.Texte(Art::Fehler),
              std::vector<QString>{"Fehler beim Setzen der Daten für 'HintColor'"});
    // Saving stops at the failure: only the two values before HintColor are written. The store is
    // still closed, and the window stays open with IsClosing false.
    EXPECT_EQ(speicher.Geschrieben, (std::vector<QString>{"Tabelle", "Port"}));
    EXPECT_EQ(speicher.Offen, 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.IsClosing);

    // With the failure removed, the next quit writes everything and closes.
    speicher.ScheitertBei.clear();
    dialoge.Vergessen();
    f.MenuDateiBeenden->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(dialoge.Aufrufe.empty());
}

TEST_F(EinstellungenTest, AbbrechenBeimSchliessenSchreibtTrotzdemAlles) {
    const QString brief = Pfad("brief.txt");
    Schreiben(brief, "Haus am See\r\n");
    // Only these two values are given; the other six take their defaults.
    Ini({{"Tabelle", abTabelle}, {"HintColor", "5"}});
    TForm1& f = Starten();
    // Opening the letter and converting it leaves unsaved changes, so quitting asks about them.
    dialoge.DateiWaehlt(brief);
    f.MenuDateiOeffnen->trigger();
    f.ButtonKonvertieren->click();
    ASSERT_TRUE(f.TextGeaendertS());
    // Cancel on that question keeps the window open.
    dialoge.Antwortet(Antwort::Abbrechen);
    f.MenuDateiBeenden->trigger();
    EXPECT_TRUE(f.isVisible());
    // The settings were written before the question, so all eight are in the file with the loaded
    // values. abTabelle has forward slashes only, so its raw form equals the path.
    const auto roh = Roh(ini);
    EXPECT_EQ(roh.size(), kAlleWerte.size());
    EXPECT_EQ(roh.at("Tabelle"), abTabelle);
    EXPECT_EQ(roh.at("HintColor"), "5");
}

TEST_F(EinstellungenTest, FehlendeTabelleWirdUnveraendertZurueckgeschrieben) {
    const QString fehlt = Pfad("geloescht.tab");
    // A table path whose file does not exist.
    Ini({{"Tabelle", fehlt}});
    TForm1& f = Starten();
    // The missing path is kept as it is, not replaced by the default, and no table is active.
    EXPECT_EQ(f.TabDateiStr, fehlt);
    EXPECT_FALSE(f.TabDateiS);
    EXPECT_EQ(f.LabelTabDatei->text(), "Tabellen-Datei: (Keine ausgewählt!)");
    f.MenuDateiBeenden->trigger();
    // The same path is written back unchanged.
    EXPECT_EQ(Roh(ini).at("Tabelle"), fehlt);
}

TEST_F(EinstellungenTest, TabellenWechselSpeichertSofort) {
    TForm1& f = Starten();
    dialoge.DateiWaehlt(abTabelle);
    // Choosing another table writes the settings at once, all eight, without quitting.
    f.MenuTabelleWechseln->trigger();
    EXPECT_EQ(Roh(ini).at("Tabelle"), abTabelle);
    EXPECT_EQ(Roh(ini).size(), kAlleWerte.size());
}
