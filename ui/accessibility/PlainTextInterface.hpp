#pragma once

#include <QAccessibleTextInterface>
#include <QString>
#include <utility>

namespace sostra::ui {

// The questions of a text interface that depend on the text alone, answered for a plain text:
// its length, a part of it, the piece of text at, before or after an offset (which Qt 6.4 can
// loop on for ever), and the runs of attributes. A plain text is one run from its start to its end;
// Qt's line edit reports runs of no length, and a screen reader then drops the last character it
// reads.
class PlainTextInterface : public QAccessibleTextInterface {
  public:
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  protected:
    // A range from a screen reader, held to a text of `length` characters and put in order.
    static std::pair<int, int> Range(int startOffset, int endOffset, int length);
    // The whole text as the screen reader may read it, one character per offset.
    virtual QString PlainText() const = 0;
};

}  // namespace sostra::ui
