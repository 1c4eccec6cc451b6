#include "DozudOru/guests/GuestsAlert.h"

#include "l10n/generated/Common.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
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

}  // namespace

QMessageBox* show(QWidget* anchor, const QString& objectName, const QString& title, const QString& message,
                  std::function<void()> closed)
{
    auto* box = new QMessageBox(anchor);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setText(title);
    box->setInformativeText(message);
    QPushButton* ok = box->addButton(L10n::Common::gotIt(), QMessageBox::RejectRole);
    ok->setObjectName(objectName + QStringLiteral(".ok"));
    QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)](int) {
        if (closed)
            closed();
    });
    auto* centring = new Centring(box, anchor->window());
    box->open();
    centring->centre();
    return box;
}

}  // namespace GuestsAlert
