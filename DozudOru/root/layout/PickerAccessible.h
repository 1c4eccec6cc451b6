#pragma once

#include <QtWidgets/QAccessibleWidget>

class QComboBox;

// What a screen reader hears of a picker (a combo box that is not
// editable): its name is the name it was given or its label's, and its
// value the current choice. Qt's own picker on Linux reads the current
// choice as its name too, so "Home" alone, without saying what it picks.
// Its popup list stays its one child; "show menu" and "press" open it.
class PickerAccessible : public QAccessibleWidget {
public:
    explicit PickerAccessible(QComboBox* picker);

    QString text(QAccessible::Text text) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes `picker` read so, also when it was read before; the pickers'
    // style calls it for each picker.
    static void adopt(QComboBox* picker);

private:
    // Makes every picker made from now on read so.
    static void install();
    QComboBox* picker() const;
};
