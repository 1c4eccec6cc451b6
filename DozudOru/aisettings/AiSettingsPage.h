#pragma once

#include <QtWidgets/QWidget>

#include <functional>

// A page pushed over the AI settings: a title row with Back, and the
// page's content below it. Content that has a confirming action of its own
// (a Save) gives it to the title row's trailing end, where it stays in place
// however far the content scrolls.
class AiSettingsPage : public QWidget {
    Q_OBJECT
public:
    // Content that offers the title row its trailing item.
    class Trailing {
    public:
        virtual ~Trailing() = default;
        virtual QWidget* trailingItem() = 0;
    };

    AiSettingsPage(const QString& name, const QString& title, QWidget* content, std::function<void()> back,
                   QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

private:
    QWidget* content_;
};
