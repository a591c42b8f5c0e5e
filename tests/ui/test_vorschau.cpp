// The braille preview window, alone and from the main window, and the
// embosser's settings it keeps.
#include "FensterTest.h"
#include "ModalFenster.h"

#include "core/Drucktext.h"
#include "platform/BrailleEinstellungen.h"
#include "ui/DruckDlg.h"
#include "ui/Vorschau.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace zw;
using zwtest::FensterTest;

namespace {

// Shows the preview with no parent and waits until it is active, so the focus and key checks see a
// real window. It uses EXPECT because ASSERT needs a void function.
std::unique_ptr<TVorschauForm> Zeigen(const std::string& bytes, const BrailleEinstellung& e) {
    auto form = std::make_unique<TVorschauForm>(nullptr, bytes, e);
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

// Turns dot patterns into characters of the Unicode braille block, which starts at U+2800. For
// example {1, 3} gives U+2801 U+2803.
QString Zellen(std::initializer_list<int> zellen) {
    QString s;
    for (int z : zellen)
        s += QChar(0x2800 + z);
    return s;
}

} // namespace

TEST(Vorschau, SeitenMitUeberschriftZeilenUmbrochen) {
    ZW_BRAUCHT_ZELLEN();
    // The settings are code, cells per line and lines per page. "abcdefg" wraps into rows of 3, 3
    // and 1 cells; two rows fill a page, and each form feed ends a page. That makes three pages,
    // each with a heading and a blank line between pages, and no empty page after the last form
    // feed.
    auto form = Zeigen("abcdefg\r\nhi\fj\f", {"us6", 3, 2});
    EXPECT_EQ(form->windowTitle(), "Braille-Vorschau");
    EXPECT_EQ(form->TextVorschau->toPlainText(), "Seite 1 von 3\n" + Zellen({1, 3, 9}) + "\n" +
                                                     Zellen({25, 17, 11}) + "\n\nSeite 2 von 3\n" +
                                                     Zellen({27}) + "\n" + Zellen({19, 10}) +
                                                     "\n\nSeite 3 von 3\n" + Zellen({26}));
    // Holds the block number of each heading. A heading, two rows and a blank line take four
    // blocks, so the headings stand at 0, 4 and 8.
    EXPECT_EQ(form->SeitenZeilen(), (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(form->LabelOhneZelle->text(), "Jedes Byte hat eine Zelle im Code.");
    // The text has the focus and is read by a screen reader under its name.
    EXPECT_EQ(QApplication::focusWidget(), form->TextVorschau);
    EXPECT_EQ(form->TextVorschau->accessibleName(), "Braille-Vorschau");
    // The buddies let each label's mnemonic move the focus to its field.
    EXPECT_EQ(form->LabelCode->buddy(), form->ComboCode);
    EXPECT_EQ(form->LabelZeichen->buddy(), form->EditZeichen);
    EXPECT_EQ(form->LabelZeilen->buddy(), form->EditZeilen);
}

// 500 one-row lines at 10 lines per page give 50 pages. The closing form feed adds no empty page.
TEST(Vorschau, BildAbUndAufBlaetternSeitenweise) {
    ZW_BRAUCHT_ZELLEN();
    std::string bytes;
    for (int i = 0; i < 500; ++i)
        bytes += "Zeile\r\n";
    bytes += '\f';
    auto form = Zeigen(bytes, {"us6", 40, 10});
    EXPECT_EQ(form->LabelSeite->text(), "Seite 1 von 50");
    QTest::keyClick(form->TextVorschau, Qt::Key_PageDown);
    EXPECT_EQ(form->AktuelleSeite(), 2);
    // Page Down puts the caret on the next page's heading block and updates the label.
    EXPECT_EQ(form->TextVorschau->textCursor().blockNumber(), form->SeitenZeilen()[1]);
    EXPECT_EQ(form->LabelSeite->text(), "Seite 2 von 50");
    QTest::keyClick(form->TextVorschau, Qt::Key_PageDown);
    EXPECT_EQ(form->AktuelleSeite(), 3);
    QTest::keyClick(form->TextVorschau, Qt::Key_PageUp);
    EXPECT_EQ(form->LabelSeite->text(), "Seite 2 von 50");
    // The heading stands at the top of the view.
    EXPECT_EQ(form->TextVorschau->verticalScrollBar()->value(), form->SeitenZeilen()[1]);
    // From within a page, up goes to the page before.
    QTest::keyClick(form->TextVorschau, Qt::Key_Down);
    // After Down the caret is inside page 2, and Page Up goes to page 1's heading, not to the top
    // of page 2.
    QTest::keyClick(form->TextVorschau, Qt::Key_PageUp);
    EXPECT_EQ(form->AktuelleSeite(), 1);
    // On the first page Page Up stays put.
    QTest::keyClick(form->TextVorschau, Qt::Key_PageUp);
    EXPECT_EQ(form->AktuelleSeite(), 1);
}

TEST(Vorschau, CodeWechselnUndBytesOhneZelle) {
    ZW_BRAUCHT_ZELLEN();
    // For the two bytes with no cell, the expected cells are their 8-dot cells from the switch
    // below, cut to dots 1-6 by & 0x3F.
    auto form = Zeigen("aA\xe4\x80\f", {"us6", 40, 25});
    // 6 dots: a and A alike, ä and byte 128 without a cell, marked.
    EXPECT_TRUE(
        form->TextVorschau->toPlainText().endsWith(Zellen({1, 1, 0xAF & 0x3F, 0x88 & 0x3F})));
    // The bytes are listed in ascending order, each with its count.
    EXPECT_EQ(form->LabelOhneZelle->text(),
              "2 Bytes haben keine Zelle im Code und sind markiert: Byte 128 (Zeichen 128) 1-mal, "
              "Byte 228 (ä) 1-mal");
    // Each marked byte adds one extra selection.
    EXPECT_EQ(form->TextVorschau->extraSelections().size(), 2);
    // Index 1 is us8: every byte gets its own cell, and the marks go away.
    form->ComboCode->setCurrentIndex(1);
    EXPECT_TRUE(form->TextVorschau->toPlainText().endsWith(Zellen({1, 0x41, 0xAF, 0x88})));
    EXPECT_TRUE(form->TextVorschau->extraSelections().isEmpty());
    EXPECT_EQ(form->Einstellung().Code, "us8");
    // Two cells per line rewraps at once: the four cells become two rows.
    form->EditZeichen->setValue(2);
    EXPECT_EQ(form->TextVorschau->toPlainText(),
              "Seite 1 von 1\n" + Zellen({1, 0x41}) + "\n" + Zellen({0xAF, 0x88}));
}

// The colour 0x00FFFF turns into yellow, QColor(255, 255, 0), so the low byte is read as red. The
// font reaches the text, the label and the button.
TEST(Vorschau, FolgtSchriftUndHintergrund) {
    ZW_BRAUCHT_ZELLEN();
    TVorschauForm form(nullptr, "abc\f", {});
    TSchrift schrift;
    schrift.Name = u"DejaVu Sans";
    schrift.Groesse = 28;
    form.SchriftartZuweisen(schrift, 0x00FFFF);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.TextVorschau->font().pointSize(), 28);
    EXPECT_EQ(form.LabelOhneZelle->font().pointSize(), 28);
    EXPECT_EQ(form.ButtonSchliessen->font().pointSize(), 28);
    EXPECT_EQ(form.TextVorschau->palette().color(QPalette::Base), QColor(255, 255, 0));
    // Nothing leaves the window at a large size.
    for (QWidget* w :
         {static_cast<QWidget*>(form.ComboCode), static_cast<QWidget*>(form.EditZeilen),
          static_cast<QWidget*>(form.ButtonSchliessen)})
        EXPECT_TRUE(form.rect().contains(w->geometry())) << w->objectName().toStdString();
}

// ---------------------------------------------------------------------------
// From the main window.

class VorschauHaupt : public FensterTest {};

TEST_F(VorschauHaupt, AusDemDateimenueBehaeltDieEinstellungen) {
    ZW_BRAUCHT_ZELLEN();
    // The preview is only enabled once a file is open.
    EXPECT_FALSE(form->MenuDateiVorschau->isEnabled());
    Oeffnen(Datei("vier.txt", "aA\r\n\r\n"));
    EXPECT_TRUE(form->MenuDateiVorschau->isEnabled());
    EXPECT_EQ(form->MenuDateiVorschau->text(), "Braille-&Vorschau...");
    QString gezeigt;
    // Runs while the preview is open as a modal window. It records the text, sets code index 2 and
    // both sizes, and leaves with Escape, yet the settings must still be stored.
    zwtest::BeimNaechstenModalFenster([&](QWidget* w) {
        auto* v = qobject_cast<TVorschauForm*>(w);
        ASSERT_NE(v, nullptr);
        gezeigt = v->TextVorschau->toPlainText();
        v->ComboCode->setCurrentIndex(2);
        v->EditZeichen->setValue(32);
        v->EditZeilen->setValue(27);
        QTest::keyClick(v, Qt::Key_Escape);
    });
    form->MenuDateiVorschau->trigger();
    // The print text: trimmed, with its form feed.
    EXPECT_EQ(gezeigt, "Seite 1 von 1\n" + Zellen({1, 1}));
    // Read back from the stored settings after the window has closed: index 2 has stored de8.
    const BrailleEinstellung b = BrailleLaden(*einstellungen);
    EXPECT_EQ(b.Code, "de8");
    EXPECT_EQ(b.Zeichen, 32);
    EXPECT_EQ(b.Zeilen, 27);

    // The print dialog takes them for its page range and its check.
    form->DruckerPortStr = QStringLiteral("LPT1");
    form->DruckerPortS = true;
    BrailleEinstellung imDialog;
    // The print dialog's Braille() must report what the preview stored.
    zwtest::BeimNaechstenModalFenster([&](QWidget* w) {
        auto* d = qobject_cast<TDruckenForm*>(w);
        ASSERT_NE(d, nullptr);
        imDialog = d->Braille();
        d->reject();
    });
    form->MenuDateiDrucken->trigger();
    EXPECT_EQ(imDialog.Code, "de8");
    EXPECT_EQ(imDialog.Zeilen, 27);
}

#ifdef ZW_OHNE_LOUIS
// Without liblouis the codes have no cells: the preview ends with the reason
// through the general error handler, and the window goes on.
TEST_F(VorschauHaupt, OhneZellenNenntDieVorschauDenGrund) {
    Oeffnen(Datei("vier.txt", "aA\r\n"));
    ASSERT_TRUE(form->MenuDateiVorschau->isEnabled());
    form->MenuDateiVorschau->trigger();
    // Only the fixed error text appears; no modal window stays open, and the main window stays
    // shown.
    EXPECT_EQ(dialoge.Texte(zwtest::Art::Fehler),
              std::vector<QString>{"Die Zellen des Codes \"us6\" sind in dieser Ausgabe nicht "
                                   "verfügbar (ohne liblouis gebaut)."});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form->isVisible());
}
#endif

// A fresh file gives the defaults us6, 40 and 25. Each value is checked on its own: an unknown
// code and zero cells fall back to their defaults, while 30 lines is kept.
TEST(BrailleEinstellungen, FehlendeUndUngueltigeWerteGebenDieVorgaben) {
    QTemporaryDir ordner;
    QtEinstellungen reg(ordner.filePath(QStringLiteral("zw.ini")));
    const BrailleEinstellung leer = BrailleLaden(reg);
    EXPECT_EQ(leer.Code, "us6");
    EXPECT_EQ(leer.Zeichen, 40);
    EXPECT_EQ(leer.Zeilen, 25);
    // The file must be opened to write and closed before it is loaded again.
    ASSERT_TRUE(reg.Oeffnen());
    reg.StringSchreiben(kWertBrailleCode, QStringLiteral("klingonisch"));
    reg.IntegerSchreiben(kWertBrailleZeichen, 0);
    reg.IntegerSchreiben(kWertBrailleZeilen, 30);
    reg.Schliessen();
    const BrailleEinstellung b = BrailleLaden(reg);
    EXPECT_EQ(b.Code, "us6");
    EXPECT_EQ(b.Zeichen, 40);
    EXPECT_EQ(b.Zeilen, 30);
}
