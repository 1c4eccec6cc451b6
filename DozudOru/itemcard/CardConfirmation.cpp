#include "DozudOru/itemcard/CardConfirmation.h"

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace CardConfirmation {

QMessageBox* ask(QWidget* anchor, const QString& objectName, const QString& title, const QString& message,
                 const QString& action, std::function<void()> confirm, const QString& cancel)
{
    auto* box = new QMessageBox(QMessageBox::Question, title, message, QMessageBox::Cancel, anchor);
    if (!cancel.isEmpty())
        box->button(QMessageBox::Cancel)->setText(cancel);
    box->setObjectName(objectName);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* destructive = box->addButton(action, QMessageBox::DestructiveRole);
    destructive->setObjectName(objectName + QStringLiteral(".confirm"));
    QObject::connect(destructive, &QPushButton::clicked, box, [confirm = std::move(confirm)] { confirm(); });
    // Left to itself the box would make the destructive button the default,
    // and Return would press it: what cannot be undone takes a click.
    box->setDefaultButton(QMessageBox::Cancel);
    box->open();
    return box;
}

}  // namespace CardConfirmation
