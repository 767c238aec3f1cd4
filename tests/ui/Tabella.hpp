#pragma once

// The one table checker of the window tests. Each window's test lists its controls in a
// table that reads like the window's layout table: one row per control, named by the
// control's objectName, with the fields that the test states. ControllaControllo() checks the
// current row against the window as it is shown, the same way for every window.

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QFontInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QMetaType>
#include <QRect>
#include <QString>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <optional>
#include <utility>

#include "layout/Picture.hpp"
#include "layout/Shape.hpp"
#include "layout/TextBox.hpp"
#include "runtime/Runtime.hpp"

namespace sostra::ui::test {

// One control as a window's table expects it. A field left out is not checked, except the
// text and the tooltip, which are then empty.
struct Controllo {
    QString kind{};                 // the class, as its meta-object names it
    QString in{};                   // the frame that holds it; empty: the client area
    QRect place{};                  // logical pixels, in its container
    QString text{};                 // what it shows (see Mostrato)
    QString tooltip{};              // empty: none
    std::optional<QString> font{};  // as Carattere writes it
    std::optional<QColor> front{};  // text, or a shape's outline; invalid: the platform's
    std::optional<QColor> back{};   // background, or a shape's fill; invalid: the platform's
    std::optional<bool> centred{};  // text boxes: centred rather than left-aligned
    std::optional<bool> border{};   // text boxes: with the sunken border
    std::optional<bool> tabStop{};  // text boxes: reached with Tab, not only by a click
};

}  // namespace sostra::ui::test

Q_DECLARE_METATYPE(sostra::ui::test::Controllo)

namespace sostra::ui::test {

template <typename T = QWidget>
T* In(const QWidget& window, const char* nome) {
    return window.findChild<T*>(QString::fromUtf8(nome));
}

// A font as the tables give it: "face size bold italic", the face as Qt resolved it.
inline QString Carattere(const QWidget& control) {
    const QFontInfo info(control.font());
    QString testo = QStringLiteral("%1 %2px").arg(info.family()).arg(info.pixelSize());
    if (info.bold()) {
        testo += QLatin1String(" bold");
    }
    if (info.italic()) {
        testo += QLatin1String(" italic");
    }
    return testo;
}

// What a control shows: a frame its caption, a picture its resource, a shape nothing, the
// rest their text as the runtime reads it.
inline QString Mostrato(const QWidget& control) {
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
        return frame->title();
    }
    if (const auto* picture = qobject_cast<const Picture*>(&control)) {
        return picture->Resource();
    }
    return Runtime::ReadText(control);
}

// The colours in front and behind, as the kind of control paints them; a shape's outline
// and fill. An invalid colour stands for "the platform's own".
inline std::pair<QColor, QColor> Colori(const QWidget& control) {
    if (const auto* shape = qobject_cast<const Shape*>(&control)) {
        const Shape::Look& look = shape->GetLook();
        return {look.outline.value_or(QColor()), look.fill.value_or(QColor())};
    }
    if (qobject_cast<const Picture*>(&control) != nullptr) {
        return {};
    }
    QPalette::ColorRole davanti = QPalette::WindowText;
    QPalette::ColorRole dietro = QPalette::Window;
    if (qobject_cast<const QTextEdit*>(&control) != nullptr ||
        qobject_cast<const QListWidget*>(&control) != nullptr) {
        davanti = QPalette::Text;
        dietro = QPalette::Base;
    } else if (qobject_cast<const QAbstractButton*>(&control) != nullptr) {
        davanti = QPalette::ButtonText;
        dietro = QPalette::Button;
    }
    const QPalette& propria = control.palette();
    const QPalette piattaforma = QApplication::palette();
    const auto colore = [&](QPalette::ColorRole role) {
        const QColor c = propria.color(role);
        return c == piattaforma.color(role) ? QColor() : c;
    };
    return {colore(davanti), colore(dietro)};
}

// The table's single column; each row is QTest::newRow(name) << Controllo{...}.
inline void ColonnaControlli() {
    QTest::addColumn<Controllo>("controllo");
}

// Checks the current row: `client` is where the controls that no frame holds lie (the
// window, or a main window's central widget).
inline void ControllaControllo(const QWidget& client) {
    QFETCH(Controllo, controllo);
    const QWidget& window = *client.window();
    const char* nome = QTest::currentDataTag();
    QWidget* control = In(window, nome);
    QVERIFY2(control != nullptr, nome);
    QCOMPARE(QString::fromUtf8(control->metaObject()->className()), controllo.kind);
    const QWidget* contenitore =
        controllo.in.isEmpty() ? &client : In(window, controllo.in.toUtf8().constData());
    QVERIFY(contenitore != nullptr);
    QCOMPARE(control->parentWidget(), contenitore);
    QCOMPARE(control->geometry(), controllo.place);
    QCOMPARE(Mostrato(*control), controllo.text);
    QCOMPARE(control->toolTip(), controllo.tooltip);
    if (controllo.font) {
        QCOMPARE(Carattere(*control), *controllo.font);
    }
    if (controllo.front) {
        QCOMPARE(Colori(*control).first, *controllo.front);
    }
    if (controllo.back) {
        QCOMPARE(Colori(*control).second, *controllo.back);
    }
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
    if (auto* box = qobject_cast<TextBox*>(control)) {
        QVERIFY(box->isReadOnly());
        if (controllo.centred) {
            const Qt::Alignment allineamento = box->document()->defaultTextOption().alignment();
            QCOMPARE(allineamento.testFlag(Qt::AlignHCenter), *controllo.centred);
        }
        if (controllo.border) {
            QCOMPARE(box->frameShape() != QFrame::NoFrame, *controllo.border);
        }
        if (controllo.tabStop) {
            QCOMPARE(box->focusPolicy() != Qt::ClickFocus, *controllo.tabStop);
        }
    }
}

}  // namespace sostra::ui::test
