#pragma once

#include <QtWidgets/QWidget>

class QVBoxLayout;

// Puts content on a card: 16 points of padding on every side, the surface
// colour behind, continuous corners of the card radius and a one-point
// border in the border colour. A card around nothing is a 32-point square.
class ZazorCard : public QWidget {
    Q_OBJECT
public:
    explicit ZazorCard(QWidget* content = nullptr, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    // Replaces the content; the card takes ownership and deletes the old one.
    void setContent(QWidget* content);
    // A smaller card (a row of a form): its own padding and corner radius.
    void setShape(int padding, double radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    double radius_;
};

// Wraps content in a card.
ZazorCard* zazorCard(QWidget* content);
