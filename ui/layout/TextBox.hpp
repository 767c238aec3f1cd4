#pragma once

#include <QString>
#include <QTextEdit>

namespace sostra::ui {

// A read-only multi-line text box that keeps its text exactly as written. QTextDocument
// turns every line break into a paragraph and forgets whether it was CR LF, so the box
// shows the text line by line and hands back the text it was given, breaks and all.
class TextBox final : public QTextEdit {
    Q_OBJECT
  public:
    explicit TextBox(QWidget* parent);

    QString Text() const { return text_; }
    // Shows `text` from its first line, nothing selected, in the box's alignment.
    void SetText(const QString& text);
    void SetAlignment(Qt::Alignment alignment);

  private:
    QString text_;
};

}  // namespace sostra::ui
