#pragma once

#include <QtWidgets/QWidget>

// What a widget shows with no snapshot: the awake mascot and a hint to sign
// in; the same in every size.
class SignedOutView : public QWidget {
    Q_OBJECT
public:
    explicit SignedOutView(const QColor& text, QWidget* parent = nullptr);
};
