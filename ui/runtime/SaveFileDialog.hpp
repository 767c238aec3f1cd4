#pragma once

#include <QFileDialog>

namespace sostra::ui {

// Qt's save dialog, taking what is typed in its name field as one name, double quotes and all.
// Qt's own reads text with a double quote as a list of quoted names, "a" "b", and would save
// `a "c" x.pdf` as `c.pdf`; on Linux a double quote is a character of a name like any other.
class SaveFileDialog final : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    // The file chosen or typed, with the default suffix added to a name that has none.
    [[nodiscard]] QString ChosenFile() const;

  protected:
    void accept() override;

  private:
    // The typed name as a path, or an empty text where Qt reads the name itself.
    [[nodiscard]] QString TypedPath() const;

    QString typed_;  // the typed name accepted here rather than by Qt
};

}  // namespace sostra::ui
