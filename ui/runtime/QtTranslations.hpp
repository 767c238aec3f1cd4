#pragma once

#include <QTranslator>

namespace sostra::ui {

// Qt's own Italian texts, for as long as one of Qt's dialogs (file, print, preview) is open:
// the program speaks only Italian, whatever the locale. Installed only around those dialogs,
// so that nothing else Qt writes changes. Without Debian's Qt translations the dialogs stay
// in English.
class QtTranslations {
  public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

  private:
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace sostra::ui
