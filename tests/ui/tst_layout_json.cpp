// The layout JSON that the build writes for the page, read with Qt's own JSON parser and set
// against the windows that the desktop builds from the same tables: every control with the
// contract's fields, its container, place, text, entries, tooltip, colours and tab order, every
// menu entry with its caption and shortcut, pictures that exist, and the fixed texts.

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "Tabella.hpp"
#include "forms/FormCondizioniLayout.hpp"
#include "forms/FormGuidaMinLayout.hpp"
#include "forms/FormInformazioniLayout.hpp"
#include "forms/FormSostraLayout.hpp"
#include "layout/BuildLayout.hpp"

using namespace sostra::ui;
using namespace sostra::ui::test;

namespace {

// Reads and parses the layout JSON once, on the first call, and keeps it in a function-local
// static that every test shares. A file that cannot be opened, or that does not parse, stops the
// whole run with qFatal instead of failing a single row, since no test could go on without it.
const QJsonObject& Documento() {
    static const QJsonObject documento = [] {
        QFile file(QString::fromUtf8(SOSTRA_LAYOUT_JSON));
        if (!file.open(QIODevice::ReadOnly)) {
            qFatal("cannot read %s", qPrintable(file.fileName()));
        }
        QJsonParseError errore{};
        const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &errore);
        if (errore.error != QJsonParseError::NoError) {
            qFatal("layout.json does not parse: %s", qPrintable(errore.errorString()));
        }
        // A document whose top level is an array gives an empty object here, so every later lookup
        // comes back undefined and the tests fail at their first check.
        return json.object();
    }();
    return documento;
}

// Maps a window name to the table its window is built from. Any name not matched above, including
// a misspelled one, falls through to the main window's table.
const Layout& Tabella(const QString& finestra) {
    if (finestra == QLatin1String("Form_GuidaMin")) {
        return LayoutFormGuidaMin();
    }
    if (finestra == QLatin1String("Form_Informazioni")) {
        return LayoutFormInformazioni();
    }
    if (finestra == QLatin1String("Form_Condizioni")) {
        return LayoutFormCondizioni();
    }
    return LayoutFormSostra();
}

// The kinds that the builder gives the focus to.
bool PrendeIlFuoco(const QString& kind) {
    // Kinds missing from this set, such as Label, Frame, Line or Picture, are left out of the
    // expected tab order even when their JSON marks them as tab stops.
    static const QSet<QString> kTipi{"InputText", "ResultText", "Combo",
                                     "Button",    "TextBox",    "ListBox"};
    return kTipi.contains(kind);
}

// A JSON null stands for no text, so it is compared as an empty string against the widget's
// tooltip or caption.
QString Testo(const QJsonValue& valore) {
    return valore.isNull() ? QString() : valore.toString();
}

// A string QColor cannot parse gives an invalid colour, which never equals the valid colour of a
// built widget.
QColor Colore(const QJsonValue& valore) {
    return QColor::fromString(valore.toString());
}

// Pictures are looked up on disk under the build's pictures directory, not in the compiled
// resources.
bool EsisteLaFigura(const QString& nome) {
    return QFileInfo::exists(QString::fromUtf8(SOSTRA_PICTURES_DIR) + u'/' + nome);
}

// The place the builder gives a control of this kind, line width and place in twips.
QRect Posto(const QJsonObject& controllo) {
    // Rebuilds a spec from only kind, place and line width, so Geometry sees nothing else. Every
    // kind but Line is passed as Label, which makes one rule cover all other kinds. Missing place
    // fields read as 0.
    const QJsonObject posto = controllo["place"].toObject();
    ControlSpec spec;
    spec.kind = controllo["kind"].toString() == QLatin1String("Line") ? Kind::Line : Kind::Label;
    spec.place = {posto["left"].toInt(), posto["top"].toInt(), posto["width"].toInt(),
                  posto["height"].toInt()};
    spec.lineWidth = controllo["lineWidth"].toInt();
    return Geometry(spec);
}

// Widgets that are neither a combo nor a list give an empty list, which matches a JSON "items"
// that is null or empty, since both read as an empty array.
QStringList Voci(const QWidget& control) {
    QStringList voci;
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        for (int i = 0; i < combo->count(); ++i) {
            voci << combo->itemText(i);
        }
    } else if (const auto* lista = qobject_cast<const QListWidget*>(&control)) {
        for (int i = 0; i < lista->count(); ++i) {
            voci << lista->item(i)->text();
        }
    }
    return voci;
}

// The colours in front and behind as the builder sets them for a kind: the palette's roles for
// text and ground, a shape's outline and fill.
std::pair<QColor, QColor> Colori(const QString& kind, const QWidget& control) {
    // A shape with no outline or fill set yields an invalid colour. The caller compares these only
    // when the JSON gives a colour.
    if (const auto* shape = qobject_cast<const Shape*>(&control)) {
        return {shape->GetLook().outline.value_or(QColor()),
                shape->GetLook().fill.value_or(QColor())};
    }
    const QPalette& p = control.palette();
    if (kind == QLatin1String("Button")) {
        return {p.color(QPalette::ButtonText), p.color(QPalette::Button)};
    }
    if (kind == QLatin1String("Label") || kind == QLatin1String("Frame")) {
        return {p.color(QPalette::WindowText), p.color(QPalette::Window)};
    }
    // Every other kind, such as input and result fields, uses the palette's text and base roles.
    return {p.color(QPalette::Text), p.color(QPalette::Base)};
}

}  // namespace

class TestLayoutJson : public QObject {
    Q_OBJECT

  private slots:
    void controlsAreTheBuiltOnes_data();
    void controlsAreTheBuiltOnes();
    void tabOrderIsTheBuiltOne_data();
    void tabOrderIsTheBuiltOne();
    void menuIsTheBuiltOne();
    void fixedTexts();
};

void TestLayoutJson::controlsAreTheBuiltOnes_data() {
    QTest::addColumn<QString>("finestra");
    for (const char* finestra :
         {"Form_Sostra", "Form_GuidaMin", "Form_Informazioni", "Form_Condizioni"}) {
        QTest::newRow(finestra) << QString::fromLatin1(finestra);
    }
}

void TestLayoutJson::controlsAreTheBuiltOnes() {
    QFETCH(QString, finestra);
    // Chained lookups return undefined for a window missing from the JSON, so the object comes out
    // empty and the next line reports the window by name.
    const QJsonObject json = Documento()["windows"][finestra].toObject();
    QVERIFY2(!json.isEmpty(), qPrintable(finestra));
    const std::unique_ptr<QWidget> costruita = BuildLayout(Tabella(finestra));
    const QJsonObject window = json["window"].toObject();
    QCOMPARE(window["name"].toString(), costruita->objectName());
    QCOMPARE(window["title"].toString(), costruita->windowTitle());
    QVERIFY(EsisteLaFigura(window["icon"].toString()));
    const auto* principale = qobject_cast<QMainWindow*>(costruita.get());
    // Controls whose JSON parent is null must sit directly in this client area: the central widget
    // of a main window, otherwise the window itself.
    const QWidget* client = principale != nullptr ? principale->centralWidget() : costruita.get();

    // With the key count checked below, each control must carry exactly these twenty fields, no
    // more and no fewer.
    static const QStringList kCampi{
        "name",   "kind",    "parent",    "place",      "tabIndex",   "tabStop",       "text",
        "items",  "tooltip", "font",      "foreground", "background", "colorRole",     "lineWidth",
        "border", "align",   "isDefault", "pointer",    "buddy",      "accessibleName"};
    const QJsonArray controlli = json["controls"].toArray();
    QCOMPARE(controlli.size(), static_cast<qsizetype>(Tabella(finestra).controls.size()));
    for (const auto& valore : controlli) {
        const QJsonObject c = valore.toObject();
        const QString nome = c["name"].toString();
        QCOMPARE(c.keys().size(), kCampi.size());
        for (const QString& campo : kCampi) {
            QVERIFY2(c.contains(campo), qPrintable(nome + u' ' + campo));
        }
        // Looks the control up by the name the JSON gives, so a JSON control with no built
        // counterpart fails here.
        const QWidget* control = In(*costruita, nome.toUtf8().constData());
        QVERIFY2(control != nullptr, qPrintable(nome));
        const QWidget* contenitore =
            c["parent"].isNull() ? client : In(*costruita, Testo(c["parent"]).toUtf8().constData());
        QCOMPARE(control->parentWidget(), contenitore);
        QCOMPARE(control->geometry(), Posto(c));
        QCOMPARE(control->toolTip(), Testo(c["tooltip"]));
        const QString kind = c["kind"].toString();
        // For a picture the "text" field holds the file name. For example, "x.svg" must match the
        // resource ":/pictures/x.svg" and also exist on disk.
        if (kind == QLatin1String("Picture")) {
            QCOMPARE(qobject_cast<const Picture*>(control)->Resource(),
                     QStringLiteral(":/pictures/") + c["text"].toString());
            QVERIFY2(EsisteLaFigura(c["text"].toString()), qPrintable(nome));
        } else if (kind != QLatin1String("ListBox")) {
            QCOMPARE(Mostrato(*control), Testo(c["text"]));
        }
        QStringList voci;
        for (const auto& voce : c["items"].toArray()) {
            voci << voce.toString();
        }
        QCOMPARE(voci, Voci(*control));
        const auto [davanti, dietro] = Colori(kind, *control);
        if (!c["foreground"].isNull()) {
            QCOMPARE(davanti, Colore(c["foreground"]));
        }
        if (!c["background"].isNull()) {
            QCOMPARE(dietro, Colore(c["background"]));
        }
        // The outline role is compared by its enum key name, so QPalette::WindowText must appear
        // as "WindowText". NoRole corresponds to a null "colorRole".
        if (const auto* shape = qobject_cast<const Shape*>(control)) {
            const QPalette::ColorRole ruolo = shape->GetLook().outlineRole;
            const QString atteso = c["colorRole"].isNull() ? QString() : c["colorRole"].toString();
            QCOMPARE(ruolo == QPalette::NoRole
                         ? QString()
                         : QString::fromLatin1(
                               QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(ruolo)),
                     atteso);
        }
        if (!c["pointer"].isNull()) {
            QVERIFY(EsisteLaFigura(c["pointer"]["picture"].toString()));
        }
    }
}

// Runs over the same four windows as the control test.
void TestLayoutJson::tabOrderIsTheBuiltOne_data() {
    controlsAreTheBuiltOnes_data();
}

// The tab stops in the order of their indices are the order in which Tab goes round the window.
void TestLayoutJson::tabOrderIsTheBuiltOne() {
    QFETCH(QString, finestra);
    const QJsonArray controlli = Documento()["windows"][finestra]["controls"].toArray();
    QList<std::pair<int, QString>> fermate;
    for (const auto& valore : controlli) {
        const QJsonObject c = valore.toObject();
        if (PrendeIlFuoco(c["kind"].toString()) && c["tabStop"].toBool()) {
            fermate.append({c["tabIndex"].toInt(), c["name"].toString()});
        }
    }
    // The sort is stable, so stops that share an index keep their JSON order. For example, A, B
    // and C with indices 2, 0 and 2 give B, A, C.
    std::stable_sort(fermate.begin(), fermate.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList attese;
    for (const auto& fermata : fermate) {
        attese << fermata.second;
    }
    // An empty list ends the test here, before front() is called below.
    QVERIFY(!attese.isEmpty());

    const std::unique_ptr<QWidget> costruita = BuildLayout(Tabella(finestra));
    const QSet<QString> nomi(attese.begin(), attese.end());
    QStringList giro;
    // Walks the focus chain from the lowest-index stop and records each expected name the first
    // time it is met, skipping every other widget. The cap of 1000 steps ends a chain that cycles
    // without reaching every stop; the shorter list then fails the comparison.
    QWidget* w = In(*costruita, attese.front().toUtf8().constData());
    for (int passi = 0; passi < 1000 && giro.size() < attese.size(); ++passi) {
        if (nomi.contains(w->objectName()) && !giro.contains(w->objectName())) {
            giro << w->objectName();
        }
        w = w->nextInFocusChain();
    }
    QCOMPARE(giro, attese);
}

void TestLayoutJson::menuIsTheBuiltOne() {
    const std::unique_ptr<QWidget> costruita = BuildLayout(LayoutFormSostra());
    const QJsonArray menu = Documento()["windows"]["Form_Sostra"]["menu"].toArray();
    QVERIFY(!menu.isEmpty());
    // Entries with a null caption are separators. Only their total is compared at the end, not
    // their positions.
    qsizetype separatori = 0;
    for (const auto& valore : menu) {
        const QJsonObject voce = valore.toObject();
        // Every entry, separators included, must have exactly four keys.
        QCOMPARE(voce.keys().size(), 4);
        if (voce["caption"].isNull()) {
            ++separatori;
            continue;
        }
        const QByteArray nome = voce["name"].toString().toUtf8();
        // An entry with a null parent is a top-level drop-down menu, found as a QMenu by its name.
        if (voce["parent"].isNull()) {
            const auto* tendina = costruita->findChild<QMenu*>(nome);
            QVERIFY2(tendina != nullptr, nome);
            QCOMPARE(tendina->title(), voce["caption"].toString());
            continue;
        }
        const auto* azione = costruita->findChild<QAction*>(nome);
        QVERIFY2(azione != nullptr, nome);
        QCOMPARE(azione->text(), voce["caption"].toString());
        // The shortcut is parsed in portable form, such as "Ctrl+S". A null shortcut gives an
        // empty sequence, which matches an action that has none.
        QCOMPARE(azione->shortcut(),
                 QKeySequence::fromString(Testo(voce["shortcut"]), QKeySequence::PortableText));
        QCOMPARE(qobject_cast<QMenu*>(azione->parent())->objectName(), voce["parent"].toString());
    }
    qsizetype costruiti = 0;
    // Counts separators in every built menu, submenus included, so their total must equal the
    // JSON's.
    for (const QMenu* tendina : costruita->findChildren<QMenu*>()) {
        const QList<QAction*> azioni = tendina->actions();
        costruiti += std::count_if(azioni.begin(), azioni.end(),
                                   [](const QAction* a) { return a->isSeparator(); });
    }
    QCOMPARE(separatori, costruiti);
}

void TestLayoutJson::fixedTexts() {
    const QJsonObject testi = Documento()["testi"].toObject();
    QCOMPARE(testi["titolo"].toString(), QStringLiteral("Sostra 2000"));
    // The doubled apostrophes are part of the expected text, not an escape.
    QCOMPARE(testi["domandaNonAccetto"].toString(),
             QStringLiteral("Selezionando ''Non Accetto'' il programma verrà terminato... "
                            "Continuare ?"));
    QCOMPARE(testi["titoloProgettoFerri"].toString(), QStringLiteral("Numero di ferri necessario"));
    QCOMPARE(testi["titoloProgettoAltezza"].toString(),
             QStringLiteral("Altezza di sezione necessaria"));
    // Beyond the four texts checked by value, every entry under "testi" must be a non-empty
    // string.
    for (auto it = testi.begin(); it != testi.end(); ++it) {
        QVERIFY2(it.value().isString() && !it.value().toString().isEmpty(), qPrintable(it.key()));
    }
}

QTEST_MAIN(TestLayoutJson)
#include "tst_layout_json.moc"
