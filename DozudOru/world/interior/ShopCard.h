#pragma once

#include "DozudOru/islands/PressButton.h"
#include "ZazorKit/world/WorldShop.h"

#include <QtGui/QImage>

#include <functional>
#include <optional>

// One card of the island editor: a pixel thumbnail on the sky colour with a
// rounded edge (a thick primary border when selected, a hairline
// otherwise), the price capsule at its top right for an option on sale or
// coming soon, and up to two lines of title under it; an option coming soon
// is dimmed and its title says so. The thumbnail is made when the card is
// first painted, so a long row composes only the cards that come into view.
class ShopCard : public PressButton {
    Q_OBJECT
public:
    using Maker = std::function<QImage()>;

    // `thumbWidth` 0: as wide as the card (a grid cell). `inset` keeps the
    // picture off the thumbnail's edge (decor sprites).
    ShopCard(double cropWidth, double cropHeight, int thumbWidth, int inset, QWidget* parent = nullptr);

    // A new stamp makes the thumbnail again on the next paint.
    void setThumbnail(const QString& stamp, Maker maker);
    void setState(bool selected, const WorldShop::Option& option, const QString& title);
    bool isSelected() const { return selected_; }
    const WorldShop::Option& option() const { return option_; }
    // The title as shown, with the "soon" ending.
    QString shownTitle() const;
    QString badge() const;
    const QImage& thumbnail() const { return image_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return thumbWidth_ == 0; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int thumbHeight(int width) const;
    // The picture's place: the card's shape, under its title.
    QRectF thumbRect() const;
    int titleHeight() const;
    int decorWidth() const;

    double cropWidth_;
    double cropHeight_;
    int thumbWidth_;
    int inset_;
    QString stamp_;
    QString madeStamp_;
    Maker maker_;
    QImage image_;
    bool selected_ = false;
    WorldShop::Option option_;
    QString title_;
};
