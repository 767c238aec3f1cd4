// The pieces of text that a screen reader asks for around an offset: characters, words,
// sentences, lines and paragraphs at, before and after it. Qt 6.4 loops for ever on the word
// at the end of a text; these answers must end, and tile the text, for every offset.

#include <QtTest>
#include <limits>

#include "accessibility/TextBoundaries.hpp"

using namespace sostra::ui;

namespace {

using Boundary = QAccessible::TextBoundaryType;

enum class Verso { At, Before, After };

TextSpan Cerca(Verso verso, const QString& testo, int offset, Boundary confine) {
    switch (verso) {
        case Verso::At:
            return SpanAt(testo, offset, confine);
        case Verso::Before:
            return SpanBefore(testo, offset, confine);
        case Verso::After:
            return SpanAfter(testo, offset, confine);
    }
    return {};
}

const std::pair<Boundary, const char*> kConfini[] = {
    {QAccessible::CharBoundary, "char"},           {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"},   {QAccessible::LineBoundary, "line"},
    {QAccessible::ParagraphBoundary, "paragraph"}, {QAccessible::NoBoundary, "none"},
};

// Texts of every kind the program's boxes may hold: figures in both notations, blanks, tabs,
// line breaks of every system, scripts written right to left, combining marks, surrogate
// pairs and emoji sequences.
const QStringList kTesti{
    QString(),
    QStringLiteral("3"),
    QStringLiteral("30"),
    QStringLiteral("57,43"),
    QStringLiteral("1.500,00"),
    QStringLiteral("1,033.80"),
    QStringLiteral("  30  "),
    QStringLiteral("30 cm"),
    QStringLiteral("Rbk 250"),
    QStringLiteral("OK - Il Cls è Verificato"),
    QStringLiteral("a\tb"),
    QStringLiteral("Uno. Due! Tre?"),
    QStringLiteral("riga 1\r\nriga 2\r\n"),
    QStringLiteral("a\nb\rc\u2028d\u2029e"),
    QStringLiteral("\n\n"),
    QStringLiteral("\u05d7\u05de\u05d9\u05e9\u05d9\u05dd 250"),
    QStringLiteral("e\u0300 e\u0301"),
    QStringLiteral("30\U0001f3db\ufe0f 8\ufe0f\u20e3"),
    QStringLiteral("\U0001f468\u200d\U0001f52c"),
};

}  // namespace

class TestTextBoundaries : public QObject {
    Q_OBJECT

  private slots:
    void pieces_data();
    void pieces();
    void outsideTheText_data();
    void outsideTheText();
    void everyOffsetOfEveryText_data();
    void everyOffsetOfEveryText();
};

void TestTextBoundaries::pieces_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("confine");
    QTest::addColumn<int>("verso");
    QTest::addColumn<QString>("pezzo");
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("fine");

    const auto riga = [](const char* nome, const QString& testo, int offset, Boundary confine,
                         Verso verso, const QString& pezzo, int inizio, int fine) {
        QTest::newRow(nome) << testo << offset << int(confine) << int(verso) << pezzo << inizio
                            << fine;
    };
    const auto w = QAccessible::WordBoundary;
    const auto c = QAccessible::CharBoundary;
    const auto s = QAccessible::SentenceBoundary;
    const auto l = QAccessible::LineBoundary;
    const auto p = QAccessible::ParagraphBoundary;
    const auto n = QAccessible::NoBoundary;
    using enum Verso;

    // The word at the end of a field: where Qt's own answer never came.
    riga("word at the end of 30", "30", 2, w, At, "30", 0, 2);
    riga("word at the end of 100", "100", 3, w, At, "100", 0, 3);
    riga("word at the start of 30", "30", 0, w, At, "30", 0, 2);
    riga("word after the end of 30", "30", 2, w, After, "", 2, 2);
    riga("word before the end of 30", "30", 2, w, Before, "", 0, 0);
    riga("word at the length, as -1", "30", -1, w, At, "30", 0, 2);
    riga("a decimal comma stays in its word", "57,43", 5, w, At, "57,43", 0, 5);
    riga("thousands and decimals in one word", "1.500,00", 3, w, At, "1.500,00", 0, 8);
    riga("the word of a number and a unit", "30 cm", 1, w, At, "30", 0, 2);
    riga("the blank between two words", "30 cm", 2, w, At, " ", 2, 3);
    riga("the last word at the end", "30 cm", 5, w, At, "cm", 3, 5);
    riga("the word before the unit", "30 cm", 3, w, Before, " ", 2, 3);
    riga("the word after the number", "30 cm", 0, w, After, " ", 2, 3);
    riga("trailing blanks at the end", "  30  ", 6, w, At, "  ", 4, 6);
    riga("leading blanks", "  30  ", 0, w, At, "  ", 0, 2);
    riga("a word in Hebrew", "\u05d7\u05de\u05d9 250", 1, w, At, "\u05d7\u05de\u05d9", 0, 3);
    riga("word of an empty text", "", 0, w, At, "", 0, 0);
    // Characters are what the eye sees as one: a base and its marks, a surrogate pair, an
    // emoji with its variation selector.
    riga("no character at the end", "30", 2, c, At, "", 2, 2);
    riga("the last character, before the end", "30", 2, c, Before, "0", 1, 2);
    riga("the first character", "30", 0, c, At, "3", 0, 1);
    riga("the character after the first", "30", 0, c, After, "0", 1, 2);
    riga("nothing after the last character", "30", 1, c, After, "", 2, 2);
    riga("nothing before the first character", "30", 0, c, Before, "", 0, 0);
    riga("a base with its combining mark", "e\u0300x", 0, c, At, "e\u0300", 0, 2);
    riga("the middle of a combining sequence", "e\u0300x", 1, c, At, "e\u0300", 0, 2);
    riga("an emoji with its selector", "30\U0001f3db\ufe0f", 2, c, At, "\U0001f3db\ufe0f", 2, 5);
    riga("the middle of a surrogate pair", "30\U0001f3db\ufe0f", 3, c, At, "\U0001f3db\ufe0f", 2,
         5);
    riga("character of an empty text", "", 0, c, At, "", 0, 0);
    // Sentences.
    riga("the first sentence", "Uno. Due.", 0, s, At, "Uno. ", 0, 5);
    riga("the last sentence at the end", "Uno. Due.", 9, s, At, "Due.", 5, 9);
    riga("the sentence before", "Uno. Due.", 6, s, Before, "Uno. ", 0, 5);
    // Lines end with their break; CR LF is one break.
    riga("a line with its CR LF", "ab\r\ncd", 0, l, At, "ab\r\n", 0, 4);
    riga("the LF of a CR LF", "ab\r\ncd", 3, l, At, "ab\r\n", 0, 4);
    riga("the second line", "ab\r\ncd", 4, l, At, "cd", 4, 6);
    riga("the last line at the end", "ab\r\ncd", 6, l, At, "cd", 4, 6);
    riga("the line before", "ab\r\ncd", 5, l, Before, "ab\r\n", 0, 4);
    riga("the line after", "ab\r\ncd", 1, l, After, "cd", 4, 6);
    riga("no line after the last", "ab\r\ncd", 4, l, After, "", 6, 6);
    riga("an empty last line", "ab\n", 3, l, At, "", 3, 3);
    riga("the line before an empty last line", "ab\n", 3, l, Before, "ab\n", 0, 3);
    riga("a lone CR ends a line", "a\rb", 0, l, At, "a\r", 0, 2);
    riga("a Unicode line separator", "a\u2028b", 2, l, At, "b", 2, 3);
    riga("one line of a field", "Rbk 250", 7, l, At, "Rbk 250", 0, 7);
    riga("a paragraph is a line", "ab\r\ncd", 5, p, At, "cd", 4, 6);
    // No boundary: the whole text.
    riga("the whole text", "Rbk 250", 3, n, At, "Rbk 250", 0, 7);
    riga("nothing before the whole text", "Rbk 250", 3, n, Before, "", 0, 0);
    riga("nothing after the whole text", "Rbk 250", 3, n, After, "", 7, 7);
}

void TestTextBoundaries::pieces() {
    QFETCH(QString, testo);
    QFETCH(int, offset);
    QFETCH(int, confine);
    QFETCH(int, verso);
    QFETCH(QString, pezzo);
    QFETCH(int, inizio);
    QFETCH(int, fine);

    const TextSpan trovato = Cerca(Verso(verso), testo, offset, Boundary(confine));
    QCOMPARE(trovato.start, inizio);
    QCOMPARE(trovato.end, fine);
    QCOMPARE(TextOf(testo, trovato), pezzo);
}

void TestTextBoundaries::outsideTheText_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("offset");

    QTest::newRow("past the end") << "30" << 3;
    QTest::newRow("far past the end") << "30" << 1000000;
    QTest::newRow("before the start") << "30" << -3;
    QTest::newRow("the smallest int") << "30" << std::numeric_limits<int>::min();
    QTest::newRow("past the end of nothing") << "" << 1;
}

// An offset outside the text is refused with {-1, -1}, whatever the piece and the direction.
void TestTextBoundaries::outsideTheText() {
    QFETCH(QString, testo);
    QFETCH(int, offset);

    for (const auto& [confine, nome] : kConfini) {
        for (Verso verso : {Verso::At, Verso::Before, Verso::After}) {
            const TextSpan trovato = Cerca(verso, testo, offset, confine);
            QVERIFY2(trovato == TextSpan{}, nome);
            QVERIFY(TextOf(testo, trovato).isEmpty());
        }
    }
}

void TestTextBoundaries::everyOffsetOfEveryText_data() {
    QTest::addColumn<QString>("testo");
    for (const QString& testo : kTesti) {
        QTest::newRow(qPrintable(testo.isEmpty() ? QStringLiteral("(empty)") : testo)) << testo;
    }
}

// For every offset from 0 to the length: each answer lies in the text; the piece at an offset
// holds it; the pieces before and after touch it; and walking the pieces from the start covers
// the text exactly once, in at most one step per character.
void TestTextBoundaries::everyOffsetOfEveryText() {
    QFETCH(QString, testo);
    const auto lunghezza = static_cast<int>(testo.size());

    for (const auto& [confine, nome] : kConfini) {
        const QByteArray dove = QByteArray(nome) + " in " + testo.toUtf8();
        for (int offset = 0; offset <= lunghezza; ++offset) {
            const TextSpan at = SpanAt(testo, offset, confine);
            const TextSpan before = SpanBefore(testo, offset, confine);
            const TextSpan after = SpanAfter(testo, offset, confine);
            for (const TextSpan& span : {at, before, after}) {
                QVERIFY2(0 <= span.start && span.start <= span.end && span.end <= lunghezza,
                         dove.constData());
            }
            if (offset < lunghezza) {
                QVERIFY2(at.start <= offset && offset < at.end, dove.constData());
            }
            QVERIFY2(before.end <= at.start || before.start == before.end, dove.constData());
            QVERIFY2(after.start >= at.end || after.start == after.end, dove.constData());
        }
        if (confine == QAccessible::NoBoundary) {
            continue;
        }
        QString ricomposto;
        int passi = 0;
        for (int offset = 0; offset < lunghezza; ++passi) {
            const TextSpan at = SpanAt(testo, offset, confine);
            QCOMPARE(at.start, offset);
            ricomposto += TextOf(testo, at);
            offset = at.end;
            QVERIFY2(passi <= lunghezza, dove.constData());
        }
        QCOMPARE(ricomposto, testo);
    }
}

QTEST_GUILESS_MAIN(TestTextBoundaries)
#include "tst_text_boundaries.moc"
