#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/Space.h"

#include <QtWidgets/QWidget>

#include <functional>

class IslandThumbView;
class LookImageView;

// The header picture of an island's screen, clipped to a rounded band at
// the height the screen asks for: with the pixel world the island as the
// world draws it, standing still; otherwise the space's look for the
// banner. Controls laid over it go in its top trailing corner.
class SpaceBanner : public QWidget {
    Q_OBJECT
public:
    using ClientSource = std::function<ZazorClient()>;

    explicit SpaceBanner(ClientSource client, QWidget* parent = nullptr);

    void setSpace(const Space& space, bool pixelIsland);
    // The control over the top trailing corner (owned by the banner).
    void setCornerControl(QWidget* control);

    // The picture shown: the island's or the look's; the other is none.
    IslandThumbView* island() const { return island_; }
    LookImageView* look() const { return look_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCorner();
    void clipPicture();

    ClientSource client_;
    Space space_;
    IslandThumbView* island_ = nullptr;
    LookImageView* look_ = nullptr;
    QWidget* corner_ = nullptr;
};
