// Form_Sostra as it is drawn: every control with its kind, place, size, text and tooltip,
// the menu, the look of the styled captions, and what a screen reader hears. Italian locale.

#include <QAccessible>
#include <QAction>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "Harness.hpp"
#include "Tabella.hpp"
#include "layout/Picture.hpp"
#include "layout/Shape.hpp"

using namespace sostra::ui;
using namespace sostra::ui::test;

// Each test builds its own Harness. controls, menu, looks, rulesAndResultBoxes, pictures,
// captionsFit and accessibility read the window without checking Pronta.
class TestFormSostraLayout : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { PreparaApplicazione(); }

    void controls_data();
    void controls();
    void window();
    void resizingMovesNothing();
    void menu_data();
    void menu();
    void initialState();
    void looks_data();
    void looks();
    void rulesAndResultBoxes();
    void pictures();
    void captionsFit();
    void accessibility_data();
    void accessibility();
};

void TestFormSostraLayout::controls_data() {
    // Each row's tag is the object name of the control. "in" names the group box the control sits
    // in; rows without it sit directly on the client area.
    ColonnaControlli();

    // clang-format off
    QTest::newRow("Image1") << Controllo{.kind = "sostra::ui::Picture", .place = {5, 14, 244, 32}, .text = ":/pictures/banner.svg"};
    QTest::newRow("Label9") << Controllo{.kind = "QLabel", .place = {259, 10, 98, 22}, .text = "Freeware"};
    QTest::newRow("Label10") << Controllo{.kind = "QLabel", .place = {251, 31, 116, 15}, .text = "Versione 1.0 - 03.09.00"};
    QTest::newRow("Label18") << Controllo{.kind = "QLabel", .place = {8, 46, 354, 15}, .text = "CALCOLO DI VERIFICA DI UN PILASTRO IN C.A. A SFORZO NORMALE"};
    QTest::newRow("Image2") << Controllo{.kind = "sostra::ui::Picture", .place = {387, 19, 72, 87}, .text = ":/pictures/sezione.svg"};
    // Labels 19, 20 and 21 set σ, a subscript a, and N next to the section picture; looks_data
    // gives their fonts.
    QTest::newRow("Label19") << Controllo{.kind = "QLabel", .place = {475, 39, 14, 19}, .text = "σ"};
    QTest::newRow("Label20") << Controllo{.kind = "QLabel", .place = {487, 50, 12, 12}, .text = "a"};
    QTest::newRow("Label21") << Controllo{.kind = "QLabel", .place = {475, 69, 22, 22}, .text = "N"};
    // Line1 and Line2 lie on consecutive pixel rows, as do Line3 and Line4; rulesAndResultBoxes
    // gives each pair a dark and a light line.
    QTest::newRow("Line1") << Controllo{.kind = "sostra::ui::Shape", .place = {0, 0, 514, 1}};
    QTest::newRow("Line2") << Controllo{.kind = "sostra::ui::Shape", .place = {0, 1, 514, 1}};
    QTest::newRow("Line3") << Controllo{.kind = "sostra::ui::Shape", .place = {2, 185, 514, 1}};
    QTest::newRow("Line4") << Controllo{.kind = "sostra::ui::Shape", .place = {0, 186, 514, 1}};
    QTest::newRow("Frame1") << Controllo{.kind = "QGroupBox", .place = {4, 68, 167, 108}, .text = "Dati Sezione Pilastro"};
    QTest::newRow("txtAltzSez") << Controllo{.kind = "QLineEdit", .in = "Frame1", .place = {8, 20, 63, 23}, .tooltip = "Altezza della Sezione del Pilastro in centimetri"};
    QTest::newRow("Label1") << Controllo{.kind = "QLabel", .in = "Frame1", .place = {76, 27, 56, 14}, .text = "Altezza cm"};
    QTest::newRow("txtBaseSez") << Controllo{.kind = "QLineEdit", .in = "Frame1", .place = {8, 48, 63, 23}, .tooltip = "Base della Sezione del Pilastro in centimetri"};
    QTest::newRow("Label2") << Controllo{.kind = "QLabel", .in = "Frame1", .place = {76, 54, 45, 14}, .text = "Base cm"};
    // The combo's text column holds its opening text, which is not one of its items; see
    // initialState.
    QTest::newRow("ComboRbk") << Controllo{.kind = "QComboBox", .in = "Frame1", .place = {8, 77, 64, 21}, .text = "Rbk", .tooltip = "Resistenza Caratteristica del Calcestruzzo"};
    QTest::newRow("Label3") << Controllo{.kind = "QLabel", .in = "Frame1", .place = {77, 83, 44, 14}, .text = "RBK Cls"};
    QTest::newRow("Frame2") << Controllo{.kind = "QGroupBox", .place = {174, 68, 167, 108}, .text = "Dati Armatura"};
    QTest::newRow("txtNumFer") << Controllo{.kind = "QLineEdit", .in = "Frame2", .place = {8, 20, 63, 23}, .tooltip = "Numero dei Ferri che compomgo l'Armatura"};
    QTest::newRow("Label6") << Controllo{.kind = "QLabel", .in = "Frame2", .place = {80, 27, 77, 14}, .text = "Numero Ferri"};
    QTest::newRow("txtDiaFer") << Controllo{.kind = "QLineEdit", .in = "Frame2", .place = {8, 48, 63, 23}, .tooltip = "Diametro dei Ferri d'Armatura in millimetri"};
    QTest::newRow("Label5") << Controllo{.kind = "QLabel", .in = "Frame2", .place = {78, 55, 84, 14}, .text = "Diametro Ferri mm"};
    QTest::newRow("ComboFerri") << Controllo{.kind = "QComboBox", .in = "Frame2", .place = {8, 80, 64, 21}, .text = "Tipo Fe", .tooltip = "Tipo di Ferri Utilizzati"};
    QTest::newRow("Label4") << Controllo{.kind = "QLabel", .in = "Frame2", .place = {79, 83, 57, 14}, .text = "Tipo di Ferri"};
    QTest::newRow("Frame3") << Controllo{.kind = "QGroupBox", .place = {345, 120, 167, 56}, .text = "Sforzo Normale Applicato"};
    QTest::newRow("txtSforzNorm") << Controllo{.kind = "QLineEdit", .in = "Frame3", .place = {10, 24, 63, 23}, .tooltip = "Sforzo Normale applicato al Pilastro"};
    QTest::newRow("Label7") << Controllo{.kind = "QLabel", .in = "Frame3", .place = {90, 29, 56, 14}, .text = "Tonnellate"};
    QTest::newRow("Frame5") << Controllo{.kind = "QGroupBox", .place = {5, 191, 167, 78}, .text = "Aree Sezione"};
    QTest::newRow("txtAreaFer") << Controllo{.kind = "QLineEdit", .in = "Frame5", .place = {8, 20, 63, 23}, .tooltip = "Area Totale dei Ferri"};
    QTest::newRow("Label8") << Controllo{.kind = "QLabel", .in = "Frame5", .place = {75, 27, 89, 14}, .text = "Area dei Ferri cm2"};
    QTest::newRow("txtAreaCls") << Controllo{.kind = "QLineEdit", .in = "Frame5", .place = {8, 48, 63, 23}, .tooltip = "Area del Calcestruzzo"};
    QTest::newRow("Label11") << Controllo{.kind = "QLabel", .in = "Frame5", .place = {77, 54, 66, 14}, .text = "Area Cls cm2"};
    QTest::newRow("Frame6") << Controllo{.kind = "QGroupBox", .place = {174, 191, 167, 78}, .text = "Tensione Ammissibile"};
    QTest::newRow("txtTensAmFer") << Controllo{.kind = "QLineEdit", .in = "Frame6", .place = {8, 20, 63, 23}, .tooltip = "Tensione Ammisibile nei Ferri"};
    QTest::newRow("Label13") << Controllo{.kind = "QLabel", .in = "Frame6", .place = {73, 25, 88, 14}, .text = "Tens.Ferri kg/cm2"};
    QTest::newRow("txtTensAmCls") << Controllo{.kind = "QLineEdit", .in = "Frame6", .place = {8, 48, 63, 23}, .tooltip = "Tensione Ammisibile nel Cls"};
    QTest::newRow("Label12") << Controllo{.kind = "QLabel", .in = "Frame6", .place = {73, 53, 89, 14}, .text = "Tens. Cls Kg/cm2"};
    QTest::newRow("Frame7") << Controllo{.kind = "QGroupBox", .place = {346, 191, 167, 78}, .text = "Tensione Effettiva"};
    QTest::newRow("txtTensEfFer") << Controllo{.kind = "QLineEdit", .in = "Frame7", .place = {8, 20, 63, 23}, .tooltip = "Tensione Effettiva nei Ferri"};
    QTest::newRow("Label14") << Controllo{.kind = "QLabel", .in = "Frame7", .place = {74, 24, 88, 14}, .text = "Tens.Ferri kg/cm2"};
    QTest::newRow("txtTensEfCls") << Controllo{.kind = "QLineEdit", .in = "Frame7", .place = {8, 48, 63, 23}, .tooltip = "Tensione Effettiva nel Cls"};
    QTest::newRow("Label15") << Controllo{.kind = "QLabel", .in = "Frame7", .place = {74, 52, 89, 14}, .text = "Tens. Cls Kg/cm2"};
    // Frame8 is twice as wide as the other frames because its two message boxes are 277 px wide.
    QTest::newRow("Frame8") << Controllo{.kind = "QGroupBox", .place = {3, 270, 338, 79}, .text = "Messsaggi di Verifica"};
    QTest::newRow("txtVerCls") << Controllo{.kind = "QLineEdit", .in = "Frame8", .place = {8, 20, 277, 23}, .tooltip = "Messaggio di Verifica per il Cls"};
    QTest::newRow("Label16") << Controllo{.kind = "QLabel", .in = "Frame8", .place = {303, 24, 17, 14}, .text = "Cls"};
    QTest::newRow("txtVerFer") << Controllo{.kind = "QLineEdit", .in = "Frame8", .place = {8, 49, 277, 23}, .tooltip = "Messaggio di Verifica per i Ferri"};
    QTest::newRow("Label17") << Controllo{.kind = "QLabel", .in = "Frame8", .place = {290, 53, 43, 14}, .text = "Armatura"};
    QTest::newRow("Frame4") << Controllo{.kind = "QGroupBox", .place = {345, 269, 166, 80}, .text = "Esegui"};
    // The '&' marks the Alt mnemonic; annullaEmptiesTheWindow presses Alt+A for Annulla.
    QTest::newRow("Calcola") << Controllo{.kind = "QPushButton", .in = "Frame4", .place = {10, 31, 67, 26}, .text = "&Calcola", .tooltip = "Inizia il Calcolo di Verifica del Pilastro"};
    QTest::newRow("Annulla") << Controllo{.kind = "QPushButton", .in = "Frame4", .place = {88, 31, 67, 26}, .text = "&Annulla", .tooltip = "Cancella tutti i dati inseriti"};
    // clang-format on
}

void TestFormSostraLayout::controls() {
    Harness h;
    // The check runs on the central widget, so every place in the table is measured from the
    // client area below the menu bar.
    ControllaControllo(*h.Finestra().centralWidget());
}

void TestFormSostraLayout::window() {
    Harness h;
    QVERIFY(h.Pronta());
    QMainWindow& window = h.Finestra();
    QCOMPARE(window.objectName(), "Form_Sostra");
    QCOMPARE(window.windowTitle(), "Sostra 2000");
    QVERIFY(!window.windowIcon().isNull());
    QWidget* client = window.centralWidget();
    // The size of the client area alone; the menu bar adds to the window's height.
    QCOMPARE(client->size(), QSize(515, 354));
    // The client area, below the menu bar, starts at 2070, 1770 twips on the screen.
    QCOMPARE(client->mapToGlobal(QPoint(0, 0)), QPoint(138, 118));
    // The client area begins right under the menu bar.
    QCOMPARE(client->y(), window.menuBar()->height());
    const Qt::WindowFlags flags = window.windowFlags();
    // Neither a fixed-size hint nor a maximum size, so the window can be resized;
    // resizingMovesNothing depends on that.
    QVERIFY(!flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // The controls as written in the table above and nothing else that takes input.
    QCOMPARE(client->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).size(), 0);
    // Calcola and Annulla, the two combos, and Frame1 to Frame8.
    QCOMPARE(window.findChildren<QPushButton*>().size(), 2);
    QCOMPARE(window.findChildren<QComboBox*>().size(), 2);
    QCOMPARE(window.findChildren<QGroupBox*>().size(), 8);
}

void TestFormSostraLayout::resizingMovesNothing() {
    Harness h;
    QVERIFY(h.Pronta());
    QWidget* annulla = h.Trova("Annulla");
    QWidget* line3 = h.Trova("Line3");
    // The position is taken relative to the window so that any shift of the client area would show
    // too.
    const QPoint before = annulla->mapTo(&h.Finestra(), QPoint(0, 0));
    const QRect rule = line3->geometry();

    h.Finestra().resize(900, 700);
    // The new size reaches the central widget through events, hence the polling before comparing.
    QTRY_COMPARE(h.Finestra().centralWidget()->width(), 900);
    QCOMPARE(annulla->mapTo(&h.Finestra(), QPoint(0, 0)), before);
    QCOMPARE(line3->geometry(), rule);
    // Growing the window neither moves nor stretches the controls: no layout repositions them.
    QCOMPARE(annulla->size(), QSize(67, 26));

    // Shrinking below 515 px must not move them either; controls that no longer fit are simply cut
    // off.
    h.Finestra().resize(200, 150);
    QTRY_COMPARE(h.Finestra().centralWidget()->width(), 200);
    QCOMPARE(annulla->mapTo(&h.Finestra(), QPoint(0, 0)), before);
}

void TestFormSostraLayout::menu_data() {
    // The tag is the object name of the menu or action. An empty inMenu marks a menu on the bar
    // itself.
    QTest::addColumn<QString>("inMenu");  // empty: on the menu bar
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");

    QTest::newRow("Menu_File") << ""
                               << "&File" << QKeySequence();
    QTest::newRow("Menu_Anteprima") << "Menu_File"
                                    << "Anteprima relazione…" << QKeySequence();
    QTest::newRow("Menu_Stampa") << "Menu_File"
                                 << "Stampa relazione…" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("Menu_EsportaPdf")
        << "Menu_File"
        << "Esporta relazione in PDF…" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QTest::newRow("Menu_Esci") << "Menu_File"
                               << "Esci" << QKeySequence(Qt::CTRL | Qt::Key_E);
    QTest::newRow("Menu_Progetto") << ""
                                   << "&Progetto" << QKeySequence();
    QTest::newRow("Menu_NumFerNec") << "Menu_Progetto"
                                    << "Numero di ferri necessario…" << QKeySequence();
    QTest::newRow("Menu_AltzSezNec") << "Menu_Progetto"
                                     << "Altezza di sezione necessaria…" << QKeySequence();
    QTest::newRow("Menu_Aiuto") << ""
                                << "&Help" << QKeySequence();
    QTest::newRow("Menu_GuidaMin") << "Menu_Aiuto"
                                   << "Guida Minima" << QKeySequence(Qt::Key_F1);
    QTest::newRow("Menu_Info") << "Menu_Aiuto"
                               << "Informazioni" << QKeySequence(Qt::Key_F2);
    QTest::newRow("Menu_Condizioni") << "Menu_Aiuto"
                                     << "Condizioni per l'Utilizzo" << QKeySequence(Qt::Key_F3);
}

void TestFormSostraLayout::menu() {
    QFETCH(QString, inMenu);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);

    Harness h;
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    if (inMenu.isEmpty()) {
        // Menus on the bar are found under the menu bar object.
        auto* menu = h.Finestra().menuBar()->findChild<QMenu*>(name);
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), caption);
        // Being a child is not enough: the menu's action must be among the bar's actions, or it
        // would never be shown there.
        QVERIFY(h.Finestra().menuBar()->actions().contains(menu->menuAction()));
        return;
    }
    // The action may be anywhere in the window but must be listed among the actions of the menu
    // named in the row.
    auto* menu = h.Finestra().findChild<QMenu*>(inMenu);
    auto* action = h.Finestra().findChild<QAction*>(name);
    QVERIFY(action != nullptr);
    QVERIFY(menu->actions().contains(action));
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    // Every command starts enabled, visible and uncheckable.
    QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
}

void TestFormSostraLayout::initialState() {
    Harness h;
    QVERIFY(h.Pronta());
    QCOMPARE(h.Focus(), "txtAltzSez");
    for (const char* box : {"txtAltzSez", "txtBaseSez", "txtNumFer", "txtDiaFer", "txtSforzNorm"}) {
        QCOMPARE(h.Testo(box), "");
        // The five inputs start empty and editable, while the eight result boxes below are
        // read-only.
        QVERIFY(!h.Trova<QLineEdit>(box)->isReadOnly());
    }
    QCOMPARE(TestiRisultati(h), QStringList(8, QString()));
    for (const QString& name : kRisultati) {
        QVERIFY(h.Trova<QLineEdit>(name.toUtf8().constData())->isReadOnly());
    }

    auto* rbk = h.Trova<QComboBox>("ComboRbk");
    auto* ferri = h.Trova<QComboBox>("ComboFerri");
    QCOMPARE(rbk->currentText(), "Rbk");
    // The combo shows "Rbk" with index -1: a text that is none of the six items, so no item counts
    // as chosen.
    QCOMPARE(rbk->currentIndex(), -1);
    QCOMPARE(ferri->currentText(), "Tipo Fe");
    QCOMPARE(ferri->currentIndex(), -1);
    QStringList rbkItems;
    QStringList ferriItems;
    for (int i = 0; i < rbk->count(); ++i) {
        rbkItems << rbk->itemText(i);
    }
    for (int i = 0; i < ferri->count(); ++i) {
        ferriItems << ferri->itemText(i);
    }
    QCOMPARE(rbkItems,
             QStringList({"Rbk 150", "Rbk 200", "Rbk 250", "Rbk 300", "Rbk 400", "Rbk 500"}));
    QCOMPARE(ferriItems,
             QStringList({"Feb22K", "Feb32K", "Feb38K", "Feb44K", "Feb38K Con", "Feb44K Con"}));
}

void TestFormSostraLayout::looks_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // A default-constructed QColor is invalid; looks() then expects the application palette's
    // window text colour.
    QTest::addColumn<QColor>("colour");  // invalid: the platform's

    const QColor platform;
    const QColor brown(117, 103, 68);
    const QColor grey(128, 128, 128);
    // clang-format off
    QTest::newRow("Label9") << "Liberation Sans" << 21 << true << true << brown;
    QTest::newRow("Label10") << "Liberation Sans Narrow" << 11 << false << false << brown;
    QTest::newRow("Label18") << "Liberation Sans Narrow" << 11 << false << false << brown;
    QTest::newRow("Label19") << "Liberation Serif" << 19 << true << false << grey;
    QTest::newRow("Label20") << "Liberation Sans Narrow" << 11 << false << false << grey;
    QTest::newRow("Label21") << "Liberation Serif" << 24 << true << false << grey;
    QTest::newRow("Label1") << "Liberation Sans Narrow" << 11 << false << false << platform;
    QTest::newRow("Frame8") << "Liberation Sans Narrow" << 11 << false << false << platform;
    QTest::newRow("txtVerFer") << "Liberation Sans Narrow" << 11 << false << false << platform;
    QTest::newRow("Calcola") << "Liberation Sans Narrow" << 11 << false << false << platform;
    // clang-format on
}

void TestFormSostraLayout::looks() {
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);

    Harness h;
    QWidget* control = h.Trova(QTest::currentDataTag());
    // QFontInfo describes the font actually matched, so a Liberation family missing from the
    // system fails here instead of passing by its requested name.
    const QFontInfo font(control->font());
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    const QColor expected =
        colour.isValid() ? colour : QApplication::palette().windowText().color();
    // The colour is read in each control's own foreground role, whether it is a label, a line
    // edit, a group box or a button.
    QCOMPARE(control->palette().color(control->foregroundRole()), expected);
}

void TestFormSostraLayout::rulesAndResultBoxes() {
    Harness h;
    const auto look = [&](const char* line) { return h.Trova<Shape>(line)->GetLook(); };
    // Line1 dark over Line2 light, and Line3 dark over Line4 white, draw two etched double rules.
    // Line4's colour is fixed rather than taken from a palette role.
    QCOMPARE(look("Line1").outlineRole, QPalette::Dark);
    QCOMPARE(look("Line2").outlineRole, QPalette::Light);
    QCOMPARE(look("Line3").outlineRole, QPalette::Dark);
    QCOMPARE(look("Line4").outline, QColor(255, 255, 255));
    for (const QString& name : kRisultati) {
        auto* box = h.Trova<QLineEdit>(name.toUtf8().constData());
        // The result boxes have a grey background with a frame, while the inputs keep the
        // application's base colour, as checked below.
        QCOMPARE(box->palette().color(QPalette::Base), QColor(224, 224, 224));
        QVERIFY(box->hasFrame());
    }
    QCOMPARE(h.Trova<QLineEdit>("txtAltzSez")->palette().color(QPalette::Base),
             QApplication::palette().base().color());
}

void TestFormSostraLayout::pictures() {
    Harness h;
    for (const char* name : {"Image1", "Image2"}) {
        QVERIFY2(h.Trova<Picture>(name)->IsValid(), name);
    }
    // The same hand over both buttons, pointing with its fingertip.
    for (const char* name : {"Calcola", "Annulla"}) {
        const QCursor cursor = h.Trova(name)->cursor();
        // A bitmap cursor with its hot spot at 12, 1, so a click lands where the fingertip is
        // drawn.
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), QPoint(12, 1));
        QCOMPARE(cursor.pixmap().deviceIndependentSize(), QSizeF(32, 32));
        const QImage image = cursor.pixmap().toImage();
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);  // a transparent ground
    }
    // Drawn at a density of 2 the banner has twice the pixels, not a blown-up copy.
    auto* banner = h.Trova<Picture>("Image1");
    // Rendering into a pixmap twice the widget's size at ratio 2 turns the 244 by 32 banner into
    // 488 by 64 pixels.
    QPixmap dense(banner->size() * 2);
    dense.setDevicePixelRatio(2);
    dense.fill(Qt::transparent);
    banner->render(&dense);
    QCOMPARE(dense.size(), QSize(488, 64));
    const QImage image = dense.toImage();
    int unlikeNeighbours = 0;
    // Each even pixel is compared with its right neighbour. A copy doubled from the 1x image would
    // make every such pair equal, so one unequal pair shows the banner was drawn at full density.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            unlikeNeighbours += image.pixel(x, y) != image.pixel(x + 1, y) ? 1 : 0;
        }
    }
    QVERIFY(unlikeNeighbours > 0);
}

void TestFormSostraLayout::captionsFit() {
    Harness h;
    for (const QLabel* label : h.Finestra().findChildren<QLabel*>()) {
        // The text's advance in the label's own font must fit the label's width.
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(width <= label->width(), qPrintable(QStringLiteral("%1: %2 px in %3 px")
                                                         .arg(label->objectName())
                                                         .arg(width)
                                                         .arg(label->width())));
        // Without word wrap, a caption that is too wide would be cut off instead of taking a
        // second line.
        QVERIFY(!label->wordWrap());
    }
}

void TestFormSostraLayout::accessibility_data() {
    QTest::addColumn<QString>("name");
    // For most controls the name is the caption; the verification boxes get longer names than
    // their "Cls" and "Armatura" captions, and the buttons have no caption.
    QTest::addColumn<QString>("label");  // the caption that labels it; empty: none
    QTest::addColumn<QString>("description");

    // clang-format off
    QTest::newRow("txtAltzSez") << "Altezza cm" << "Altezza cm" << "Altezza della Sezione del Pilastro in centimetri";
    QTest::newRow("txtBaseSez") << "Base cm" << "Base cm" << "Base della Sezione del Pilastro in centimetri";
    QTest::newRow("ComboRbk") << "RBK Cls" << "RBK Cls" << "Resistenza Caratteristica del Calcestruzzo";
    QTest::newRow("txtNumFer") << "Numero Ferri" << "Numero Ferri" << "Numero dei Ferri che compomgo l'Armatura";
    QTest::newRow("txtDiaFer") << "Diametro Ferri mm" << "Diametro Ferri mm" << "Diametro dei Ferri d'Armatura in millimetri";
    QTest::newRow("ComboFerri") << "Tipo di Ferri" << "Tipo di Ferri" << "Tipo di Ferri Utilizzati";
    QTest::newRow("txtSforzNorm") << "Tonnellate" << "Tonnellate" << "Sforzo Normale applicato al Pilastro";
    QTest::newRow("txtAreaFer") << "Area dei Ferri cm2" << "Area dei Ferri cm2" << "Area Totale dei Ferri";
    QTest::newRow("txtAreaCls") << "Area Cls cm2" << "Area Cls cm2" << "Area del Calcestruzzo";
    QTest::newRow("txtTensAmFer") << "Tens.Ferri kg/cm2" << "Tens.Ferri kg/cm2" << "Tensione Ammisibile nei Ferri";
    QTest::newRow("txtTensAmCls") << "Tens. Cls Kg/cm2" << "Tens. Cls Kg/cm2" << "Tensione Ammisibile nel Cls";
    QTest::newRow("txtTensEfFer") << "Tens.Ferri kg/cm2" << "Tens.Ferri kg/cm2" << "Tensione Effettiva nei Ferri";
    QTest::newRow("txtTensEfCls") << "Tens. Cls Kg/cm2" << "Tens. Cls Kg/cm2" << "Tensione Effettiva nel Cls";
    QTest::newRow("txtVerCls") << "Verifica del Cls" << "Cls" << "Messaggio di Verifica per il Cls";
    QTest::newRow("txtVerFer") << "Verifica dell'Armatura" << "Armatura" << "Messaggio di Verifica per i Ferri";
    QTest::newRow("Calcola") << "Calcola" << "" << "Inizia il Calcolo di Verifica del Pilastro";
    QTest::newRow("Annulla") << "Annulla" << "" << "Cancella tutti i dati inseriti";
    // clang-format on
}

void TestFormSostraLayout::accessibility() {
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, description);

    Harness h;
    QWidget* control = h.Trova(QTest::currentDataTag());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face != nullptr);
    // Combo boxes are checked through their edit field, where the focus of a screen reader goes.
    if (const auto* combo = qobject_cast<QComboBox*>(control)) {
        // On Linux Qt reads a combo box's text as its name and lets the caption speak
        // through the "labelled by" relation; the name is kept for other platforms. The
        // edit field, where a screen reader's focus goes, speaks the caption and the tooltip.
        QCOMPARE(control->accessibleName(), name);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(combo->lineEdit());
        QVERIFY(field != nullptr);
        QCOMPARE(field->text(QAccessible::Name), name);
        QCOMPARE(field->text(QAccessible::Description), description);
    } else {
        QCOMPARE(face->text(QAccessible::Name), name);
    }
    // The tooltip, since no control sets a description of its own.
    QCOMPARE(face->text(QAccessible::Description), description);

    QStringList captions;  // its frame's title labels it too, and is not a QLabel
    // Only QLabel captions are collected; the group box title is also reported as a label but is
    // not counted.
    for (const auto& [other, relation] : face->relations(QAccessible::Label)) {
        if (const auto* caption = qobject_cast<QLabel*>(other->object())) {
            captions << caption->text();
        }
    }
    // An empty label column expects no caption at all, not an empty one.
    QCOMPARE(captions, label.isEmpty() ? QStringList() : QStringList{label});
}

QTEST_MAIN(TestFormSostraLayout)
#include "tst_form_sostra_layout.moc"
