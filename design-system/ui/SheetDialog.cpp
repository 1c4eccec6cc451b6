#include "design-system/ui/SheetDialog.h"

#include "design-system/Theme.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

SheetDialog::SheetDialog(QWidget* parent) : QDialog(parent)
{
    setWindowModality(Qt::WindowModal);
#ifdef Q_OS_MACOS
    setWindowFlag(Qt::Sheet);
#endif
}

void SheetDialog::setVisible(bool visible)
{
    // Before the dialog looks for a button to make the default.
    if (visible) {
        for (QPushButton* button : findChildren<QPushButton*>())
            button->setAutoDefault(false);
        // A button the content adds once the sheet is up would become the
        // default as it takes the focus, before any event of this dialog's
        // own; watched only while the sheet shows, so hidden sheets cost
        // the application's events nothing.
        QCoreApplication::instance()->installEventFilter(this);
    } else if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
    QDialog::setVisible(visible);
}

bool SheetDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* button = qobject_cast<QPushButton*>(watched); button && button->window() == this)
            button->setAutoDefault(false);
    }
    return QDialog::eventFilter(watched, event);
}

void SheetDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Theme::border().current(), edge));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
