#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class ZazorButton;

// A calm placeholder for a place that has nothing to show: a symbol on a
// soft disc, a title and a line of explanation, centred, with an optional
// button under them. Screens and sheets this build does not hold show one.
class EmptyStateView : public QWidget {
    Q_OBJECT
public:
    EmptyStateView(const QString& symbol, const QString& title, const QString& message, QWidget* parent = nullptr);

    // A button under the text; its object name is `objectName`.
    ZazorButton* addAction(const QString& objectName, const QString& text, std::function<void()> perform);

    QString symbol() const { return symbol_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* messageLabel() const { return message_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Badge;
    QString symbol_;
    QLabel* title_;
    QLabel* message_;
    QWidget* actions_;
};
