#pragma once

#include "api/records/Space.h"

#include "design-system/ui/RoundedFill.h"

class QPushButton;

// The bar over an open room of the spaces map: back to the map, and the
// island's name, which opens the island.
class WorldRoomBar : public RoundedFill {
    Q_OBJECT
public:
    explicit WorldRoomBar(QWidget* parent = nullptr);

    void setSpace(const Space& space);
    QPushButton* back() const { return back_; }
    QPushButton* open() const { return open_; }

Q_SIGNALS:
    void backRequested();
    void openRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QPushButton* back_;
    QPushButton* open_;
    std::optional<Space> space_;
};
