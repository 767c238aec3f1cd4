/*
 * Supplies the parts of Qt's text interface that need only the string from PlainText: slices,
 * counts, boundary lookups and a single attribute run. Each call reads PlainText afresh, so
 * answers follow the current text. Boundary lookups go through Answer, which runs SpanAt,
 * SpanBefore or SpanAfter and writes the span found back through the out-pointers.
 */
#include "accessibility/PlainTextInterface.hpp"

#include <algorithm>

#include "accessibility/TextBoundaries.hpp"

namespace sostra::ui {

namespace {

using Search = TextSpan (*)(const QString&, int, QAccessible::TextBoundaryType);

QString Answer(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
               Search search, int* startOffset, int* endOffset) {
    // The search picks the span; its ends are returned to the caller as well as the text inside
    // it.
    const TextSpan span = search(text, offset, boundary);
    *startOffset = span.start;
    *endOffset = span.end;
    return TextOf(text, span);
}

}  // namespace

std::pair<int, int> PlainTextInterface::Range(int startOffset, int endOffset, int length) {
    const int start = std::clamp(startOffset, 0, length);
    const int end = std::clamp(endOffset, 0, length);
    // Both ends are clamped into 0 to length and then ordered, e.g. length 5 with (7, -1) gives
    // (0, 5).
    return {std::min(start, end), std::max(start, end)};
}

QString PlainTextInterface::text(int startOffset, int endOffset) const {
    const QString whole = PlainText();
    const auto [start, end] = Range(startOffset, endOffset, static_cast<int>(whole.size()));
    // With clamped bounds the slice never runs past the string; an equal start and end gives an
    // empty string.
    return whole.mid(start, end - start);
}

int PlainTextInterface::characterCount() const {
    return static_cast<int>(PlainText().size());
}

QString PlainTextInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int* startOffset, int* endOffset) const {
    // -2 stands for the caret.
    return Answer(PlainText(), offset == -2 ? cursorPosition() : offset, boundary, SpanAt,
                  startOffset, endOffset);
}

QString PlainTextInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int* startOffset, int* endOffset) const {
    // Same caret rule as textAtOffset.
    return Answer(PlainText(), offset == -2 ? cursorPosition() : offset, boundary, SpanBefore,
                  startOffset, endOffset);
}

QString PlainTextInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                            int* startOffset, int* endOffset) const {
    return Answer(PlainText(), offset == -2 ? cursorPosition() : offset, boundary, SpanAfter,
                  startOffset, endOffset);
}

QString PlainTextInterface::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = static_cast<int>(PlainText().size());
    return {};
}

}  // namespace sostra::ui
