#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QAbstractButton>

// A label button laid over a pixel scene: its text (after an optional
// symbol) on a rounded fill of a fixed scene colour, which reads on any
// picture behind it; the owner chooses its colours as its state changes.
class ScenePill : public QAbstractButton {
    Q_OBJECT
public:
    ScenePill(const QString& text, QFont font, QSize padding, double radius, QWidget* parent = nullptr);

    void setColors(const QColor& fill, const QColor& text);
    void setSymbol(const QString& symbol) { symbol_ = symbol; updateGeometry(); }
    void setLabel(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font_;
    QSize padding_;
    double radius_;
    QColor fill_;
    QColor text_;
    QString symbol_;
};
