#pragma once

#include <QAccessible>
#include <QString>

namespace sostra::ui {

// A piece of a text between two offsets, as a screen reader asks for it: the character,
// word, sentence, line or paragraph at, before or after an offset.
struct TextSpan {
    int start = -1;
    int end = -1;

    bool operator==(const TextSpan&) const = default;
};

// The answers of an accessible text interface, for any text and any offset from 0 to its
// length (-1 stands for the length). Each search moves strictly towards one end of the
// text, so it always ends: Qt 6.4's own version loops for ever when asked for the word at
// the end of a text. Where there is nothing to give (before the first piece, after the
// last, or a character at the end) the span is empty and sits at that end; an offset
// outside the text gives {-1, -1}.
TextSpan SpanAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextSpan SpanBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextSpan SpanAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

// The text of a span, or an empty text for an empty or invalid one.
QString TextOf(const QString& text, TextSpan span);

}  // namespace sostra::ui
