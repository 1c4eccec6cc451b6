#pragma once

#include "design-system/ui/SheetHost.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>

#include <functional>

// Content shown as a sheet on a window of its own, the way screens present
// it, so that a test can close it as the user would.
class ShownSheet {
public:
    explicit ShownSheet(const SheetHost::Builder& build) : anchor_(new QWidget(&window_)), host_(anchor_)
    {
        window_.resize(700, 500);
        window_.show();
        host_.present(QStringLiteral("sheet"), build);
        QCoreApplication::processEvents();
    }

    QDialog* dialog() const { return host_.dialog(); }
    bool isPresented() const { return host_.isPresented(); }

    template <class T = QWidget> T* find(const QString& name) const
    {
        return dialog() ? dialog()->findChild<T*>(name) : nullptr;
    }
    // Clicks the sheet's button of that name; false when there is none.
    bool click(const QString& name) const
    {
        auto* button = find<QAbstractButton>(name);
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    void pressEscape() const
    {
        if (dialog())
            QTest::keyClick(dialog(), Qt::Key_Escape);
    }

private:
    QWidget window_;
    QWidget* anchor_;
    SheetHost host_;
};
