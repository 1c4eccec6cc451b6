#include "DozudOru/itemcard/CardConfirmation.h"

#include "design-system/ZazorButtonRole.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace CardConfirmation {

QMessageBox* ask(QWidget* anchor, const QString& objectName, const QString& title, const QString& message,
                 const QString& action, std::function<void()> confirm, const QString& cancel, Action kind)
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
    const bool destructive = kind == Action::destructive;
    QPushButton* button =
        box->addButton(action, destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    button->setObjectName(objectName + QStringLiteral(".confirm"));
    if (destructive)
        ZazorButtonRoles::set(button, ZazorButtonRole::destructive);
    QObject::connect(button, &QPushButton::clicked, box, [confirm = std::move(confirm)] { confirm(); });
    // Left to itself the box would make the destructive button the default,
    // and Return would press it: what the box asks about takes a click.
    box->setDefaultButton(QMessageBox::Cancel);
    // A message box takes the least width its words wrap into: a line of
    // about forty letters reads better than a column of a few words.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(box->fontMetrics().averageCharWidth() * 40, 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box->open();
    return box;
}

}  // namespace CardConfirmation
