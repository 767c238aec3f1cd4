// The separators that the program hands to the core come from the user's locale. This
// program runs once per locale, each time with LANG and LC_ALL set to one of the rows.

#include <QtTest>

#include "runtime/Locale.hpp"

class TestLocale : public QObject {
    Q_OBJECT

  private slots:
    void systemSeparators_data() {
        QTest::addColumn<QString>("decimale");
        QTest::addColumn<QString>("migliaia");
        QTest::newRow("it_IT.UTF-8") << ","
                                     << ".";
        QTest::newRow("en_US.UTF-8") << "."
                                     << ",";
    }

    void systemSeparators() {
        QFETCH(QString, decimale);
        QFETCH(QString, migliaia);
        if (qEnvironmentVariable("LANG") != QLatin1String(QTest::currentDataTag())) {
            QSKIP("runs in the other locale");
        }
        const sostra::Separatori separatori = sostra::ui::SystemSeparators();
        QCOMPARE(QString::fromStdString(separatori.decimale), decimale);
        QCOMPARE(QString::fromStdString(separatori.migliaia), migliaia);
    }
};

QTEST_MAIN(TestLocale)
#include "tst_locale.moc"
