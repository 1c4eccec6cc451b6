#pragma once

#include <QtWidgets/QWidget>

// A route's message instead of its screen ("This is no longer here…"): muted
// text, wrapped, centred on the background.
class RouteMessage : public QWidget {
    Q_OBJECT
public:
    explicit RouteMessage(const QString& text, QWidget* parent = nullptr);
};
