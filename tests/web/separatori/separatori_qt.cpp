// Prints, as JSON, the decimal and group separators that Qt's locale data gives for each
// language named on the command line: what the desktop window reads and writes numbers with.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QJsonObject lingue;
    const QStringList argomenti = QCoreApplication::arguments().mid(1);
    for (const QString& lingua : argomenti) {
        const QLocale locale(lingua);
        lingue.insert(lingua, QJsonObject{{"decimale", locale.decimalPoint()},
                                          {"migliaia", locale.groupSeparator()}});
    }
    const QByteArray testo = QJsonDocument(lingue).toJson(QJsonDocument::Compact);
    std::fwrite(testo.constData(), 1, static_cast<size_t>(testo.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
