// The text control: CR LF outside, one position per line end inside.
#include "../Hilfen.h"
#include "ui/EditFeld.h"
#include "ui/TextFeld.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using zw::TextFeld;

// Each case goes in through TextSetzen. Text() gives every line end as CR LF, and PositionsText()
// gives it as a single CR. A lone CR, a lone LF and a CR LF each count as one line end. So "\n\r"
// is two line ends, and "x\r\r\ny" has two between x and y: a lone CR, then a CR LF.
TEST(TextFeld, ZeilenendenWerdenCrLfUndZaehlenAlsEinePosition) {
    struct Fall {
        std::u16string ein, aus, positionen;
    } faelle[] = {
        {u"", u"", u""},
        {u"a\r\nb\r\n", u"a\r\nb\r\n", u"a\rb\r"},
        {u"a\rb\nc", u"a\r\nb\r\nc", u"a\rb\rc"},
        {u"\r\n\r\n", u"\r\n\r\n", u"\r\r"},
        {u"x\r\r\ny\n\r", u"x\r\n\r\ny\r\n\r\n", u"x\r\ry\r\r"},
        // Characters the document could take for its own stay as they are.
        {u"a\u00A0b\tc\u2028d\r\n", u"a\u00A0b\tc\u2028d\r\n", u"a\u00A0b\tc\u2028d\r"},
        {u"\u2801\u280E\r\n", u"\u2801\u280E\r\n", u"\u2801\u280E\r"},
    };
    // One control serves every case, so each TextSetzen must replace all state left by the case
    // before it.
    TextFeld feld;
    for (const auto& f : faelle) {
        feld.TextSetzen(f.ein);
        EXPECT_EQ(feld.Text(), f.aus);
        EXPECT_EQ(feld.PositionsText(), f.positionen);
        // Laenge counts positions, not UTF-16 units: "a\r\nb\r\n" gives 4, not 6.
        EXPECT_EQ(feld.Laenge(), qsizetype(f.positionen.size()));
        EXPECT_EQ(feld.IstLeer(), f.ein.empty());
        // Setting text leaves no selection, even where the case before had text.
        EXPECT_EQ(feld.AuswahlLaenge(), 0);
    }
}

TEST(TextFeld, MarkierenZaehltDasZeilenendeAlsEinZeichen) {
    TextFeld feld;
    feld.TextSetzen(u"eins\r\nzwei\r\n");
    // Positions: e 0, i 1, n 2, s 3, line end 4, z 5. Start 3 with length 3 covers s, the line end
    // and z, and the selected text gives the line end back as its two units.
    feld.Markieren(3, 3); // "s", the line end, "z"
    EXPECT_EQ(feld.AuswahlStart(), 3);
    EXPECT_EQ(feld.AuswahlLaenge(), 3);
    EXPECT_EQ(feld.AusgewaehlterText(), u"s\r\nz");

    // Beyond the end the selection stops at the end.
    feld.Markieren(8, 100);
    // The text has 10 positions (zwei at 5-8, the last line end at 9). From 8 a length of 100 is
    // cut to the end, so the selection is "i" and the final line end.
    EXPECT_EQ(feld.AuswahlStart(), 8);
    EXPECT_EQ(feld.AusgewaehlterText(), u"i\r\n");
    // A negative start is taken as 0, so the two positions are "ei" from "eins".
    feld.Markieren(-5, 2);
    EXPECT_EQ(feld.AusgewaehlterText(), u"ei");

    // New text also puts the caret back at position 0.
    feld.TextSetzen(u"neu\r\n");
    EXPECT_EQ(feld.AuswahlLaenge(), 0);
    EXPECT_EQ(feld.textCursor().position(), 0);
}

// Two TextSetzen calls leave no undo step, and the control stays read-only while still selectable
// by keyboard.
TEST(TextFeld, NurLesbarOhneRueckgaengig) {
    TextFeld feld;
    feld.TextSetzen(u"eins\r\n");
    feld.TextSetzen(u"zwei\r\n");
    EXPECT_TRUE(feld.isReadOnly());
    EXPECT_FALSE(feld.document()->isUndoAvailable());
    EXPECT_TRUE(feld.textInteractionFlags() & Qt::TextSelectableByKeyboard);
}

// The clipboard is cleared first, so a stale text cannot pass. The no-break space must arrive
// unchanged, and the expected text comes from zwtest::Zwischenablage.
TEST(TextFeld, ZwischenablageBekommtDieZeichenWieSieStehen) {
    TextFeld feld;
    feld.TextSetzen(u"a\u00A0b\r\nc\r\n");
    feld.selectAll();
    QGuiApplication::clipboard()->clear();
    feld.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              zwtest::Zwischenablage(QStringLiteral("a\u00A0b\nc\n")));
}

// ZeichnenAus turns updates off while it lives and back on when it leaves scope.
TEST(TextFeld, ZeichnenAusGiltBisZumEndeAuchNachEinerAusnahme) {
    TextFeld feld;
    {
        const TextFeld::ZeichnenAus aus(feld);
        EXPECT_FALSE(feld.updatesEnabled());
    }
    EXPECT_TRUE(feld.updatesEnabled());
    try {
        const TextFeld::ZeichnenAus aus(feld);
        // The throw leaves the scope by unwinding, so only the guard's destructor can turn updates
        // back on.
        throw std::runtime_error("mitten im Konvertieren");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(feld.updatesEnabled());
}

namespace {

// A shown control with many lines whose context menu is the window's own,
// as the windows set it up, and a spy on its request.
struct Kontextmenue {
    // 200 lines make the view scroll. With CustomContextMenu the control emits
    // customContextMenuRequested, which the spy reads. The window must be active for the key
    // clicks to reach it.
    explicit Kontextmenue(std::unique_ptr<TextFeld> f) : feld(std::move(f)) {
        std::u16string text;
        for (int i = 0; i < 200; ++i)
            text += u"Zeile mit etwas Text\r\n";
        feld->TextSetzen(text);
        feld->setContextMenuPolicy(Qt::CustomContextMenu);
        feld->resize(300, 200);
        feld->show();
        feld->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(feld.get()));
        // The spy is made after setup, so it counts only the requests the test's keys cause.
        anfragen = std::make_unique<QSignalSpy>(feld.get(), &QWidget::customContextMenuRequested);
    }
    // Gives the point of the last request, or a null QPoint when there was none.
    QPoint Punkt() const { return anfragen->empty() ? QPoint() : anfragen->back()[0].toPoint(); }

    std::unique_ptr<TextFeld> feld;
    std::unique_ptr<QSignalSpy> anfragen;
};

// Pairs a trace name with a factory, so each test runs for TextFeld and for EditFeld, both held as
// TextFeld.
struct Art {
    const char* name;
    std::function<std::unique_ptr<TextFeld>()> machen;
};
const Art kArten[] = {
    {"TextFeld", [] { return std::make_unique<TextFeld>(); }},
    {"EditFeld", [] { return std::make_unique<zw::EditFeld>(); }},
};

} // namespace

TEST(TextFeld, UmschaltF10OeffnetDasKontextmenueAmKursor) {
    for (const Art& art : kArten) {
        SCOPED_TRACE(art.name);
        Kontextmenue k(art.machen());
        // Each line takes 21 positions, 20 characters and a line end, so the first CR at or after
        // 50 is at 62. The caret goes to 63, the start of the fourth line, with no selection.
        k.feld->Markieren(k.feld->PositionsText().find(u'\r', 50) + 1, 0); // a line further down
        const QRect kursor = k.feld->cursorRect();
        // The caret lies below the top, so a request at the viewport's origin would not pass.
        ASSERT_GT(kursor.top(), 0);

        QTest::keyClick(k.feld.get(), Qt::Key_F10);
        // F10 alone must not ask for the menu.
        EXPECT_EQ(k.anfragen->count(), 0);

        QTest::keyClick(k.feld.get(), Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_EQ(k.anfragen->count(), 1);
        // In viewport coordinates, as a right click reports it.
        EXPECT_TRUE(kursor.adjusted(-2, -2, 2, 2).contains(k.Punkt()))
            << k.Punkt().x() << "," << k.Punkt().y();
        // 200 lines of 22 units each, 20 characters plus CR LF, make 4400; any change to that size
        // means the key was inserted.
        EXPECT_EQ(k.feld->Text().size(), 200u * 22u) << "the key must not reach the text";
    }
}

// The caret stays at 0 while the view is scrolled to the end, so its rectangle is outside the
// viewport. The request must then land inside the viewport and must not scroll the view back.
TEST(TextFeld, UmschaltF10BeiKursorAusserSichtOeffnetImFeld) {
    for (const Art& art : kArten) {
        SCOPED_TRACE(art.name);
        Kontextmenue k(art.machen());
        // The caret at the start, the view scrolled to the end.
        k.feld->verticalScrollBar()->setValue(k.feld->verticalScrollBar()->maximum());
        ASSERT_FALSE(k.feld->viewport()->rect().intersects(k.feld->cursorRect()));

        QTest::keyClick(k.feld.get(), Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_EQ(k.anfragen->count(), 1);
        EXPECT_TRUE(k.feld->viewport()->rect().contains(k.Punkt()))
            << k.Punkt().x() << "," << k.Punkt().y();
        EXPECT_EQ(k.feld->verticalScrollBar()->value(), k.feld->verticalScrollBar()->maximum());
    }
}
