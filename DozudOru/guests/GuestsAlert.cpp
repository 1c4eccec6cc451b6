#include "DozudOru/guests/GuestsAlert.h"

#include "l10n/generated/Common.h"

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace GuestsAlert {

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
    box->open();
    return box;
}

}  // namespace GuestsAlert
