#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QVBoxLayout;

// The web addresses written in a short text (a title, a step), each as a
// link that opens in the browser. Shows nothing for a text without links.
class ItemLinks : public QWidget {
    Q_OBJECT
public:
    explicit ItemLinks(QWidget* parent = nullptr);

    // Rebuilds the links only when the text's addresses changed.
    void setText(const QString& text);
    QStringList addresses() const { return addresses_; }

private:
    QWidget* makeLink(const QString& address);

    QVBoxLayout* layout_;
    QStringList addresses_;
};
