#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class QEventLoop;

namespace sostra::ui {

// A window of the program as the runtime sees it: built afresh from its layout each time
// it is loaded, destroyed when unloaded. The runtime owns the window while it is loaded.
class Form {
  public:
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    bool IsLoaded() const { return !window_.isNull(); }
    QWidget* Window() const { return window_.data(); }

  protected:
    // The window and its controls as the layout describes them, with the handlers bound.
    virtual std::unique_ptr<QWidget> Build() = 0;

  private:
    friend class Runtime;
    QPointer<QWidget> window_;
    QEventLoop* modalLoop_ = nullptr;  // while shown modally
};

}  // namespace sostra::ui
