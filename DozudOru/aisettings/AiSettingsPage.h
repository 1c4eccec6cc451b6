#pragma once

#include <QtWidgets/QWidget>

#include <functional>

// A page pushed over the AI settings: a title row with Back, and the
// page's content below it.
class AiSettingsPage : public QWidget {
    Q_OBJECT
public:
    AiSettingsPage(const QString& name, const QString& title, QWidget* content, std::function<void()> back,
                   QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

private:
    QWidget* content_;
};
