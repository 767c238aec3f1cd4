#include "runtime/SaveFileDialog.hpp"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace sostra::ui {

QString SaveFileDialog::ChosenFile() const {
    return typed_.isEmpty() ? selectedFiles().value(0) : typed_;
}

QString SaveFileDialog::TypedPath() const {
    // The name field of Qt's own dialog; a platform's native dialog has none, and reads names
    // itself.
    const auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (field == nullptr || !field->text().contains(u'"')) {
        return {};
    }
    const QString typed = field->text();
    const QDir folder = directory();
    QString path = folder.absoluteFilePath(typed);
    // "~/" stands for the home folder, as Qt takes it in a name without quotes.
    if (typed.startsWith(QStringLiteral("~/")) && !QFileInfo::exists(path)) {
        path = QDir::home().absoluteFilePath(typed.mid(2));
    }
    const QFileInfo file(path);
    if (!file.isDir() && !file.fileName().contains(u'.') && !defaultSuffix().isEmpty()) {
        path += u'.' + defaultSuffix();
    }
    return path;
}

void SaveFileDialog::accept() {
    const QString path = TypedPath();
    if (path.isEmpty()) {
        QFileDialog::accept();
        return;
    }
    const QFileInfo file(path);
    if (file.isDir()) {
        setDirectory(path);
        findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->clear();
        return;
    }
    // The question Qt asks, in its words, before a file is replaced.
    if (file.exists() && !testOption(DontConfirmOverwrite) &&
        QMessageBox::warning(
            this, windowTitle(),
            QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(file.fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    typed_ = path;
    done(Accepted);  // as QDialog::accept(), past the reading of names in QFileDialog::accept()
}

}  // namespace sostra::ui
