#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

// One picture of a screen family: each state in a row, and across it the
// light and the dark appearance in each language, scaled down, with the
// names of the rows and columns written beside them.
class ContactSheet {
public:
    ContactSheet(QStringList states, QStringList columns);

    void add(const QString& state, const QString& column, const QImage& shot);
    QImage compose() const;

private:
    struct Shot {
        int row;
        int column;
        QImage image;
    };

    QStringList states_;
    QStringList columns_;
    QList<Shot> shots_;
};
