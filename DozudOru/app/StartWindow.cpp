/*
 * Builds a 960 by 640 main window whose central widget is a centred label with the program's name,
 * bold and 2.5 times the label's default size: 10 points become 25.
 */
#include "DozudOru/app/StartWindow.h"

#include <QtWidgets/QLabel>

StartWindow::StartWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("startWindow"));
    setWindowTitle(programName());
    auto* title = new QLabel(programName(), this);
    title->setObjectName(QStringLiteral("programName"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 2.5);
    font.setBold(true);
    title->setFont(font);
    setCentralWidget(title);
    resize(960, 640);
}

QString StartWindow::programName()
{
    return QStringLiteral("Zazor");
}
