#include "accessibility/TextBoundaries.hpp"

#include <QTextBoundaryFinder>

namespace sostra::ui {

namespace {

using Boundary = QAccessible::TextBoundaryType;

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The line that holds offset `p` (0 <= p < length), with its line break: CR LF is one break.
TextSpan LineAround(const QString& text, int p) {
    const auto length = static_cast<int>(text.size());
    if (p > 0 && text[p] == u'\n' && text[p - 1] == u'\r') {
        --p;
    }
    int start = p;
    while (start > 0 && !IsLineBreak(text[start - 1])) {
        --start;
    }
    int end = p;
    while (end < length && !IsLineBreak(text[end])) {
        ++end;
    }
    if (end < length) {
        const bool crlf = text[end] == u'\r' && end + 1 < length && text[end + 1] == u'\n';
        end += crlf ? 2 : 1;
    }
    return {start, end};
}

// Words are what lies between two boundaries that start or end an item: a word, or the run of
// blanks and punctuation beside it. Every boundary of characters and sentences counts.
bool Counts(const QTextBoundaryFinder& finder) {
    if (finder.type() != QTextBoundaryFinder::Word) {
        return true;
    }
    return (finder.boundaryReasons() &
            (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
}

// The character, word or sentence that holds offset `p` (0 <= p < length). Both searches move
// one boundary at a time towards an end of the text and stop there.
TextSpan PieceAround(const QString& text, int p, QTextBoundaryFinder::BoundaryType type) {
    const auto length = static_cast<int>(text.size());
    QTextBoundaryFinder finder(type, text);

    int start = 0;
    finder.setPosition(p);
    if (finder.isAtBoundary() && Counts(finder)) {
        start = p;
    } else {
        for (qsizetype q = finder.toPreviousBoundary(); q > 0; q = finder.toPreviousBoundary()) {
            if (Counts(finder)) {
                start = static_cast<int>(q);
                break;
            }
        }
    }

    int end = length;
    finder.setPosition(p);
    for (qsizetype q = finder.toNextBoundary(); q > p && q < length; q = finder.toNextBoundary()) {
        if (Counts(finder)) {
            end = static_cast<int>(q);
            break;
        }
    }
    return {start, end};
}

TextSpan Around(const QString& text, int p, Boundary boundary) {
    switch (boundary) {
        case QAccessible::CharBoundary:
            return PieceAround(text, p, QTextBoundaryFinder::Grapheme);
        case QAccessible::WordBoundary:
            return PieceAround(text, p, QTextBoundaryFinder::Word);
        case QAccessible::SentenceBoundary:
            return PieceAround(text, p, QTextBoundaryFinder::Sentence);
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
            return LineAround(text, p);
        case QAccessible::NoBoundary:
            break;
    }
    return {0, static_cast<int>(text.size())};
}

// -1 stands for the length; anything else outside the text is refused with -1.
int Offset(const QString& text, int offset) {
    const auto length = static_cast<int>(text.size());
    if (offset == -1) {
        return length;
    }
    return offset >= 0 && offset <= length ? offset : -1;
}

}  // namespace

TextSpan SpanAt(const QString& text, int offset, Boundary boundary) {
    const int p = Offset(text, offset);
    const auto length = static_cast<int>(text.size());
    if (p < 0) {
        return {};
    }
    if (p < length) {
        return Around(text, p, boundary);
    }
    // At the end there is no character; a text that ends with a line break ends on an empty
    // line; otherwise the last word, sentence or line is the one the caret stands at.
    const bool emptyLastLine =
        (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) &&
        length > 0 && IsLineBreak(text[length - 1]);
    if (length == 0 || boundary == QAccessible::CharBoundary || emptyLastLine) {
        return {length, length};
    }
    return Around(text, length - 1, boundary);
}

TextSpan SpanBefore(const QString& text, int offset, Boundary boundary) {
    const TextSpan at = SpanAt(text, offset, boundary);
    if (at.start < 0) {
        return at;
    }
    if (at.start == 0 || boundary == QAccessible::NoBoundary) {
        return {0, 0};
    }
    return Around(text, at.start - 1, boundary);
}

TextSpan SpanAfter(const QString& text, int offset, Boundary boundary) {
    const TextSpan at = SpanAt(text, offset, boundary);
    const auto length = static_cast<int>(text.size());
    if (at.start < 0) {
        return at;
    }
    if (at.end >= length || boundary == QAccessible::NoBoundary) {
        return {length, length};
    }
    return Around(text, at.end, boundary);
}

QString TextOf(const QString& text, TextSpan span) {
    if (span.start < 0 || span.end <= span.start) {
        return {};
    }
    return text.mid(span.start, span.end - span.start);
}

}  // namespace sostra::ui
