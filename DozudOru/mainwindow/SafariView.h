#pragma once

#include <QtCore/QUrl>

#include <optional>
#include <QtWidgets/QWidget>

// A web page of the service shown read-only in the application, at least
// 500 × 480 points: the legal page view for any address.
class SafariView : public QWidget {
    Q_OBJECT
public:
    // `base`: the service's base address; the application's own when none.
    explicit SafariView(QUrl url, std::optional<QUrl> base = std::nullopt, QWidget* parent = nullptr);
};
