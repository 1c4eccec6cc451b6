#include "DozudOru/guests/GuestsAlert.h"

#include "design-system/Theme.h"
#include "l10n/generated/Common.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace GuestsAlert {

namespace {

// Keeps the alert centred over its window for as long as it is open. An
// alert raised while its sheet is still being placed (a link checked as the
// sheet opens fails at once offline) would otherwise stay where the sheet
// first stood, half off the sheet.
class Centring : public QObject {
public:
    Centring(QMessageBox* box, QWidget* window) : QObject(box), box_(box), window_(window)
    {
        window->installEventFilter(this);
    }
    void centre()
    {
        if (!window_)
            return;
        box_->adjustSize();
        QRect frame = box_->frameGeometry();
        frame.moveCenter(window_->frameGeometry().center());
        box_->move(frame.topLeft());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
            centre();
        return false;
    }

private:
    QMessageBox* box_;
    QPointer<QWidget> window_;
};

// The alert's edge, drawn over it along its border as a sheet's is: a
// window without a frame (a desktop without a window manager gives none)
// stands apart from the sheet and the rows it lies over.
class Edge : public QWidget {
public:
    explicit Edge(QMessageBox* box) : QWidget(box)
    {
        setObjectName(QStringLiteral("alert.edge"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        box->installEventFilter(this);
        setGeometry(box->rect());
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            setGeometry(static_cast<QWidget*>(watched)->rect());
            raise();
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Theme::border().current(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

}  // namespace

QMessageBox* show(QWidget* anchor, const QString& objectName, const QString& title, const QString& message,
                  std::function<void()> closed, Button button)
{
    auto* box = new QMessageBox(anchor);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setText(title);
    box->setInformativeText(message);
    // On the plate of its own window colour, inside its edge.
    box->setAutoFillBackground(true);
    new Edge(box);
    QPushButton* ok = button == Button::standardOk ? box->addButton(QMessageBox::Ok)
                                                   : box->addButton(L10n::Common::gotIt(), QMessageBox::RejectRole);
    ok->setObjectName(objectName + QStringLiteral(".ok"));
    // The one button is pressed by Return, and Escape closes the alert by
    // it: neither reaches the sheet under the alert.
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    // A message box takes the least width its words wrap into: a line of
    // about forty letters reads better than a column of a few words.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(box->fontMetrics().averageCharWidth() * 40, 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)](int) {
        if (closed)
            closed();
    });
    auto* centring = new Centring(box, anchor->window());
    const auto present = [box, centring] {
        box->open();
        centring->centre();
    };
    // An alert raised while its sheet is still opening (a link checked as
    // the sheet shows fails at once offline) opens once the sheet is up:
    // opened before, it would sit under the sheet's own modality, and the
    // sheet would take its keys (Escape closing the sheet, Return missing
    // the alert's button).
    const QWindow* window = anchor->window()->windowHandle();
    if (window && window->isVisible())
        present();
    else
        QTimer::singleShot(0, box, present);
    return box;
}

}  // namespace GuestsAlert
