#include "DozudOru/itemcard/CardConfirmation.h"

#include "design-system/ZazorButtonRole.h"

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace CardConfirmation {

QMessageBox* ask(QWidget* anchor, const QString& objectName, const QString& title, const QString& message,
                 const QString& action, std::function<void()> confirm, const QString& cancel)
{
    // The question is the box's own text, under no stock icon, and the
    // message explains it; the window title repeats it for the desktop.
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, title, QMessageBox::Cancel, anchor);
    box->setInformativeText(message);
    if (!cancel.isEmpty())
        box->button(QMessageBox::Cancel)->setText(cancel);
    box->button(QMessageBox::Cancel)->setObjectName(objectName + QStringLiteral(".cancel"));
    box->setObjectName(objectName);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* destructive = box->addButton(action, QMessageBox::DestructiveRole);
    destructive->setObjectName(objectName + QStringLiteral(".confirm"));
    ZazorButtonRoles::set(destructive, ZazorButtonRole::destructive);
    QObject::connect(destructive, &QPushButton::clicked, box, [confirm = std::move(confirm)] { confirm(); });
    // Left to itself the box would make the destructive button the default,
    // and Return would press it: what cannot be undone takes a click.
    box->setDefaultButton(QMessageBox::Cancel);
    box->open();
    return box;
}

}  // namespace CardConfirmation
