#include "layout/BuildLayout.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "layout/EtchedFrame.hpp"
#include "layout/Fonts.hpp"
#include "layout/Picture.hpp"
#include "layout/Shape.hpp"
#include "layout/TextBox.hpp"
#include "layout/WindowIcon.hpp"

// Outside any namespace, as Qt's resource initialiser must be: a resource file compiled
// into a static library is linked in only when something calls for it.
static void LoadPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace sostra::ui {

int Pixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

namespace {

bool TakesFocus(Kind kind) {
    switch (kind) {
        case Kind::InputText:
        case Kind::ResultText:
        case Kind::Combo:
        case Kind::Button:
        case Kind::TextBox:
        case Kind::ListBox:
            return true;
        default:
            return false;
    }
}

// Labels, pictures, lines and shapes are drawn beneath the controls that take input.
bool DrawnBeneath(Kind kind) {
    return kind == Kind::Label || kind == Kind::Picture || kind == Kind::Line ||
           kind == Kind::Shape;
}

Qt::Alignment HorizontalAlignment(Align align) {
    switch (align) {
        case Align::Centre:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

QString Text(const char* text) {
    return text == nullptr ? QString() : QString::fromUtf8(text);
}

QColor ToQColor(Colour colour) {
    return {colour.r, colour.g, colour.b};
}

std::optional<QColor> ToQColor(const std::optional<Colour>& colour) {
    if (!colour) {
        return std::nullopt;
    }
    return ToQColor(*colour);
}

QPalette::ColorRole ToRole(PlatformColour colour) {
    switch (colour) {
        case PlatformColour::Light:
            return QPalette::Light;
        case PlatformColour::Midlight:
            return QPalette::Midlight;
        case PlatformColour::Mid:
            return QPalette::Mid;
        case PlatformColour::Dark:
            return QPalette::Dark;
        case PlatformColour::Shadow:
            return QPalette::Shadow;
        case PlatformColour::None:
            break;
    }
    return QPalette::NoRole;
}

QStringList Items(std::span<const std::string_view> items) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string_view item : items) {
        list << QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
    }
    return list;
}

void SetColour(QWidget& widget, QPalette::ColorRole role, Colour colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, ToQColor(colour));
    widget.setPalette(palette);
}

}  // namespace

QRect Geometry(const ControlSpec& spec) {
    const Place& p = spec.place;
    const int x = Pixels(p.left);
    const int y = Pixels(p.top);
    if (spec.kind != Kind::Line) {
        return {x, y, Pixels(p.width), Pixels(p.height)};
    }
    // A line's place is its two end points; its thickness is its pen.
    const int length = p.height == 0 ? Pixels(p.left + p.width) - x : Pixels(p.top + p.height) - y;
    return p.height == 0 ? QRect(x, y, length, spec.lineWidth)
                         : QRect(x, y, spec.lineWidth, length);
}

namespace {

QWidget* MakeShape(const ControlSpec& spec, QWidget* parent) {
    Shape::Look look;
    look.outline = ToQColor(spec.foreground);
    look.outlineRole = ToRole(spec.colorRole);
    look.outlineWidth = spec.lineWidth;
    if (spec.kind == Kind::Line) {
        // All outline: a line fills its rectangle.
        look.outlineWidth = INT_MAX;
    } else {
        look.fill = ToQColor(spec.background);
    }
    return new Shape(look, parent);
}

QWidget* MakeLineEdit(const ControlSpec& spec, QWidget* parent) {
    auto* edit = new QLineEdit(Text(spec.text), parent);
    edit->setMaxLength(INT_MAX);
    edit->setFrame(spec.border);
    edit->setAlignment(HorizontalAlignment(spec.align) | Qt::AlignVCenter);
    // Read-only yet selectable and copyable: the program alone writes a result.
    edit->setReadOnly(spec.kind == Kind::ResultText);
    return edit;
}

QWidget* MakeCombo(const ControlSpec& spec, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Like the text boxes, the field takes a text of any length: Qt's default stops at 32767.
    combo->lineEdit()->setMaxLength(INT_MAX);
    // The field keeps exactly what is typed: no completion, no change of case, and Enter
    // never turns the typed text into a new entry of the list.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(Items(spec.items));
    // The prompt is not an entry: nothing is chosen while it shows.
    combo->setCurrentIndex(-1);
    combo->setEditText(Text(spec.text));
    return combo;
}

QWidget* MakeTextBox(const ControlSpec& spec, QWidget* parent) {
    auto* box = new TextBox(parent);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QTextEdit::WidgetWidth);
    if (!spec.border) {
        box->setFrameShape(QFrame::NoFrame);
        // A borderless box reads as a label: its text starts at its edge, as a label's
        // would, and a one-line box of the label's height is not cut by the margin.
        box->document()->setDocumentMargin(1);
    }
    box->SetAlignment(HorizontalAlignment(spec.align));
    box->SetText(Text(spec.text));
    return box;
}

QWidget* MakeListBox(const ControlSpec& spec, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->addItems(Items(spec.items));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    list->setWordWrap(false);
    return list;
}

QWidget* MakeWidget(const ControlSpec& spec, QWidget* parent) {
    switch (spec.kind) {
        case Kind::Frame:
            if (spec.text == nullptr) {
                return new EtchedFrame(parent);
            }
            return new QGroupBox(Text(spec.text), parent);
        case Kind::Label: {
            auto* label = new QLabel(Text(spec.text), parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(HorizontalAlignment(spec.align) | Qt::AlignTop);
            return label;
        }
        case Kind::InputText:
        case Kind::ResultText:
            return MakeLineEdit(spec, parent);
        case Kind::Combo:
            return MakeCombo(spec, parent);
        case Kind::Button: {
            auto* button = new QPushButton(Text(spec.text), parent);
            button->setAutoDefault(false);
            button->setDefault(spec.isDefault);
            return button;
        }
        case Kind::Picture:
            return new Picture(Text(spec.text), parent);
        case Kind::Line:
        case Kind::Shape:
            return MakeShape(spec, parent);
        case Kind::TextBox:
            return MakeTextBox(spec, parent);
        case Kind::ListBox:
            return MakeListBox(spec, parent);
    }
    return new QWidget(parent);
}

// The palette roles behind and in front of a kind's text.
QPalette::ColorRole BackgroundRole(Kind kind) {
    switch (kind) {
        case Kind::InputText:
        case Kind::ResultText:
        case Kind::Combo:
        case Kind::TextBox:
        case Kind::ListBox:
            return QPalette::Base;
        case Kind::Button:
            return QPalette::Button;
        default:
            return QPalette::Window;
    }
}

QPalette::ColorRole ForegroundRole(Kind kind) {
    switch (kind) {
        case Kind::InputText:
        case Kind::ResultText:
        case Kind::Combo:
        case Kind::TextBox:
        case Kind::ListBox:
            return QPalette::Text;
        case Kind::Button:
            return QPalette::ButtonText;
        default:
            return QPalette::WindowText;
    }
}

void ApplyLook(const ControlSpec& spec, QWidget& widget) {
    widget.setObjectName(QString::fromUtf8(spec.name));
    widget.setGeometry(Geometry(spec));
    if (spec.tooltip != nullptr) {
        widget.setToolTip(QString::fromUtf8(spec.tooltip));
    }
    if (spec.accessibleName != nullptr) {
        widget.setAccessibleName(QString::fromUtf8(spec.accessibleName));
    }
    if (spec.font) {
        widget.setFont(FontFor(*spec.font));
    }
    if (spec.kind == Kind::Line || spec.kind == Kind::Shape) {
        return;  // their colours are their look, not their palette
    }
    if (spec.foreground) {
        SetColour(widget, ForegroundRole(spec.kind), *spec.foreground);
    }
    if (spec.background) {
        SetColour(widget, BackgroundRole(spec.kind), *spec.background);
        // Otherwise labels and frames show what lies behind them: the button face of the
        // window or of their frame, which some styles tint.
        if (spec.kind == Kind::Frame || spec.kind == Kind::Label) {
            widget.setAutoFillBackground(true);
        }
    }
    if (spec.pointer) {
        widget.setCursor(PointerFrom(*spec.pointer, widget));
    }
    if (TakesFocus(spec.kind) && !spec.tabStop) {
        widget.setFocusPolicy(Qt::ClickFocus);
    }
}

void BuildMenu(QMenuBar& bar, std::span<const MenuSpec> menu) {
    std::map<std::string, QMenu*> menus;
    for (const MenuSpec& entry : menu) {
        if (entry.parent == nullptr) {
            QMenu* drop = bar.addMenu(QString::fromUtf8(entry.caption));
            drop->setObjectName(QString::fromUtf8(entry.name));
            menus[entry.name] = drop;
            continue;
        }
        if (entry.caption == nullptr) {
            menus.at(entry.parent)->addSeparator();
            continue;
        }
        QAction* action = menus.at(entry.parent)->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QString::fromUtf8(entry.name));
        if (entry.shortcut != nullptr) {
            action->setShortcut(QKeySequence::fromString(QString::fromUtf8(entry.shortcut),
                                                         QKeySequence::PortableText));
        }
    }
}

void LinkLabels(std::span<const ControlSpec> controls,
                const std::map<std::string, QWidget*>& made) {
    for (const ControlSpec& spec : controls) {
        if (spec.kind != Kind::Label || spec.buddy == nullptr) {
            continue;
        }
        auto* label = qobject_cast<QLabel*>(made.at(spec.name));
        QWidget* named = made.at(spec.buddy);
        label->setBuddy(named);
        // A screen reader reads the caption beside a box as its name.
        if (named->accessibleName().isEmpty()) {
            named->setAccessibleName(label->text());
        }
    }
}

// On Linux, Qt names a combo box after the text it shows, as AT-SPI readers expect of a combo
// (they announce a change of its value as a change of its name), and gives its caption by the
// labelled-by relation of its label. The edit field inside, where the caret and a screen
// reader's focus go, would have no name at all: it carries the combo's caption and tooltip.
void NameComboFields(std::span<const ControlSpec> controls,
                     const std::map<std::string, QWidget*>& made) {
    for (const ControlSpec& spec : controls) {
        if (spec.kind != Kind::Combo) {
            continue;
        }
        const auto* combo = qobject_cast<QComboBox*>(made.at(spec.name));
        combo->lineEdit()->setAccessibleName(combo->accessibleName());
        combo->lineEdit()->setAccessibleDescription(combo->toolTip());
    }
}

// Tab stops in the order of their tab indices; Qt closes the cycle by itself.
QWidget* OrderTabs(std::span<const ControlSpec> controls,
                   const std::map<std::string, QWidget*>& made) {
    std::vector<std::pair<int, QWidget*>> stops;
    for (const ControlSpec& spec : controls) {
        if (TakesFocus(spec.kind) && spec.tabStop) {
            stops.emplace_back(spec.tabIndex, made.at(spec.name));
        }
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
    }
    return stops.empty() ? nullptr : stops.front().second;
}

}  // namespace

std::unique_ptr<QWidget> BuildLayout(const Layout& layout) {
    LoadPictures();
    const WindowSpec& spec = layout.window;

    std::unique_ptr<QWidget> window;
    QWidget* client = nullptr;
    int menuHeight = 0;
    if (!layout.menu.empty()) {
        auto main = std::make_unique<QMainWindow>();
        client = new QWidget(main.get());
        main->setCentralWidget(client);
        BuildMenu(*main->menuBar(), layout.menu);
        window = std::move(main);
    } else {
        Qt::WindowFlags flags = Qt::Window;
        if (!spec.minMaxButtons) {
            flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        window = std::make_unique<QWidget>(nullptr, flags);
        client = window.get();
    }
    window->setObjectName(QString::fromUtf8(spec.name));
    window->setWindowTitle(QString::fromUtf8(spec.title));
    if (spec.icon != nullptr) {
        window->setWindowIcon(WindowIcon(QString::fromUtf8(spec.icon)));
    }
    window->setFont(DefaultFont());

    std::map<std::string, QWidget*> made;
    for (const ControlSpec& control : layout.controls) {
        QWidget* parent = control.parent == nullptr ? client : made.at(control.parent);
        QWidget* widget = MakeWidget(control, parent);
        ApplyLook(control, *widget);
        made[control.name] = widget;
    }
    // Lowering in reverse keeps their order among themselves, beneath all the rest.
    for (auto it = layout.controls.rbegin(); it != layout.controls.rend(); ++it) {
        if (DrawnBeneath(it->kind)) {
            made.at(it->name)->lower();
        }
    }
    LinkLabels(layout.controls, made);
    NameComboFields(layout.controls, made);
    if (QWidget* first = OrderTabs(layout.controls, made)) {
        first->setFocus();
    }

    if (auto* main = qobject_cast<QMainWindow*>(window.get())) {
        menuHeight = main->menuBar()->sizeHint().height();
    }
    const QSize size(Pixels(spec.clientWidth), Pixels(spec.clientHeight) + menuHeight);
    if (spec.clientPlace) {
        // Placed by its client area: the menu bar stands above it.
        window->setGeometry(Pixels(spec.clientPlace->x), Pixels(spec.clientPlace->y) - menuHeight,
                            size.width(), size.height());
    } else if (!spec.minMaxButtons) {
        // A window without minimise and maximise buttons keeps its size: window managers
        // then offer no maximise either.
        window->setFixedSize(size);
    } else {
        window->resize(size);
    }
    return window;
}

}  // namespace sostra::ui
