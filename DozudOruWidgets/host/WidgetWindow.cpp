/*
 * A frameless desktop window around one widget from the provider. A left press becomes either a
 * drag, once the pointer has gone far enough, or a click that opens a link on release. Size
 * changes and finished moves are reported through changed, while adding, removing and quitting are
 * only requested, for the owner to carry out.
 */
#include "DozudOruWidgets/host/WidgetWindow.h"

#include "DozudOruWidgets/WidgetProvider.h"
#include "DozudOruWidgets/art/WidgetLinks.h"
#include "DozudOruWidgets/views/WidgetLinkTarget.h"
#include "DozudOruWidgets/timeline/ZazorWidgetLocale.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "l10n/engine/L10n.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

WidgetWindow::WidgetWindow(WidgetProvider& provider, QString kind, QString family)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::Tool),
      provider_(provider), kind_(std::move(kind))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(provider_.displayName(kind_));
    // Lets a click or the Tab key give the window focus, without which keyPressEvent gets no keys.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The signal this emits reaches nobody yet, since nothing can be connected during
    // construction.
    setFamily(family);
}

void WidgetWindow::setFamily(const QString& family)
{
    // The new widget is made before the old one goes, so a size the provider refuses leaves the
    // window as it was. In the constructor a refusal leaves it without content, and WidgetHost
    // then discards it.
    QWidget* next = provider_.createWidget(kind_, family, this);
    if (!next)
        return;
    delete content_;
    content_ = next;
    family_ = family;
    layout()->addWidget(content_);
    // The window takes the content's size, so the user cannot resize it by hand.
    setFixedSize(content_->size());
    Q_EMIT changed();
}

void WidgetWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = true;
    dragging_ = false;
    pressedAt_ = event->position().toPoint();
    // The pointer's offset from the window's corner. Grabbed at 500, 300 with the corner at 400,
    // 250 it is 100, 50; a pointer later at 520, 310 puts the corner at 420, 260.
    grabbedAt_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void WidgetWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    // The distance adds both axes, so 6 across and 5 down count as 11. Once a drag has begun, it
    // is no longer checked, and the window follows small steps too.
    if (!dragging_ && (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!dragging_) {
        dragging_ = true;
        // Where the window system moves windows itself (Wayland), let it.
        if (windowHandle() && windowHandle()->startSystemMove()) {
            // The window system has taken over, so the press is forgotten: a release that still
            // arrives must not count as a click.
            pressed_ = false;
            dragging_ = false;
            return;
        }
    }
    move(event->globalPosition().toPoint() - grabbedAt_);
}

void WidgetWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        // moveEvent stays silent during the drag, so the new place is reported once, here, and not
        // at each step.
        Q_EMIT changed();
        return;
    }
    // A part without a link of its own (and a face without any) opens the
    // program as it is.
    const std::optional<QUrl> url =
        content_ ? WidgetLinkTarget::at(content_, content_->mapFrom(this, pressedAt_)) : std::nullopt;
    // The link is looked up where the press began, not where it ended, so a slight slip still
    // opens the part that was pressed.
    WidgetLinkTarget::open(url.value_or(WidgetLinks::application()));
}

void WidgetWindow::contextMenuEvent(QContextMenuEvent* event)
{
    showMenu(event->globalPos());
}

void WidgetWindow::keyPressEvent(QKeyEvent* event)
{
    // A key press has no pointer position, so the menu opens at the window's centre.
    if (event->key() == Qt::Key_Menu)
        return showMenu(mapToGlobal(rect().center()));
    if (event->matches(QKeySequence::Quit))
        return Q_EMIT quitRequested();
    QWidget::keyPressEvent(event);
}

void WidgetWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!dragging_)
        Q_EMIT changed();
}

void WidgetWindow::showMenu(const QPoint& at)
{
    // In the language the program last wrote the snapshot in, which may
    // have changed since the host started.
    ZazorWidgetLocale::apply(WidgetSnapshot::read(WidgetShared::folder()));
    QMenu menu(this);
    // This desktop has no widget centre to pick a widget's size or add one:
    // the host's own menu stands in for it ("widgets.host.small", ".medium",
    // ".large").
    QMenu* sizes = menu.addMenu(L10n::string(QStringLiteral("widgets.host.size")));
    for (const QString& family : provider_.families(kind_)) {
        QAction* size = sizes->addAction(L10n::string(QStringLiteral("widgets.host.") + family));
        size->setCheckable(true);
        size->setChecked(family == family_);
        // The name is captured by value, because the list it comes from is gone by the time the
        // action runs.
        connect(size, &QAction::triggered, this, [this, family] { setFamily(family); });
    }
    // A kind with one size, such as habits, shows the submenu greyed out.
    sizes->setEnabled(provider_.families(kind_).size() > 1);
    QMenu* add = menu.addMenu(L10n::string(QStringLiteral("widgets.host.add")));
    for (const QString& kind : provider_.kinds())
        connect(add->addAction(provider_.displayName(kind)), &QAction::triggered, this,
                [this, kind] { Q_EMIT addRequested(kind); });
    menu.addSeparator();
    QAction* remove = menu.addAction(L10n::string(QStringLiteral("widgets.host.remove")));
    connect(remove, &QAction::triggered, this, &WidgetWindow::removeRequested);
    QAction* quit = menu.addAction(L10n::string(QStringLiteral("widgets.host.quit")));
    // This action exists only while the menu does; at other times keyPressEvent handles the same
    // keys.
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &WidgetWindow::quitRequested);
    // Blocks until the menu closes, which keeps the menu on the stack alive while it is in use.
    menu.exec(at);
}
