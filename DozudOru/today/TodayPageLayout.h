#pragma once

#include <optional>

class PointerAnchor;
class QBoxLayout;
class QScrollArea;
class TodayModel;

// How Today's page stands. The list keeps its own margins, as wide as the
// screen. The world board is one column padded 20 on all sides, the world
// card or the header row standing 20 above the board; from 980 points wide,
// with the world on Today, a row padded 24 on all sides and spaced 24 holds
// the card beside the board's scrolled column. The board's column is at
// most 840 wide, centred in the width its list has. The board's sections
// keep the column's own spacing in every form.
class TodayPageLayout {
public:
    enum class Form { list, narrow, wide };

    // `row` holds the world card's side and `list`, whose widget is the
    // column that `anchor` follows.
    TodayPageLayout(QBoxLayout* row, QScrollArea* list, PointerAnchor* anchor);

    static Form formFor(const TodayModel& model, int width);
    // Only a change of form touches the layouts.
    void apply(Form form);
    // What the world card or the header row keeps below it, beyond the
    // column's spacing, in the narrow form.
    static int headGap();

private:
    QBoxLayout* row_;
    QScrollArea* list_;
    PointerAnchor* anchor_;
    std::optional<Form> form_;
};
