/*
 * Chooses one of three page forms from the model and the width, then fits the outer row, the
 * list's column and the anchor to it. formFor decides without touching a widget; apply takes its
 * result and hands the padding either to the row or to the column, so the two do not add up.
 */
#include "DozudOru/today/TodayPageLayout.h"

#include "DozudOru/root/layout/PointerAnchor.h"
#include "DozudOru/today/TodayBoardSlot.h"
#include "DozudOru/today/TodayWorldSlot.h"
#include "design-system/Theme.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QScrollArea>

#include <utility>

namespace today_page_layout {

constexpr int listPad = int(Theme::Space::l);
constexpr int narrowPad = int(Theme::Space::l + Theme::Space::xs);
constexpr int widePad = int(Theme::Space::xl);
constexpr int boardWidth = 840;

QMargins columnMargins(TodayPageLayout::Form form)
{
    using Form = TodayPageLayout::Form;
    switch (form) {
    case Form::list:
        return {listPad, 0, listPad, listPad};
    case Form::narrow:
        return {narrowPad, narrowPad, narrowPad, narrowPad};
    case Form::wide:
        // The row around the list pads it.
        break;
    }
    return {};
}

}  // namespace today_page_layout

TodayPageLayout::TodayPageLayout(QBoxLayout* row, QScrollArea* list, PointerAnchor* anchor)
    : row_(row), list_(list), anchor_(anchor)
{
    // A column narrower than the list stands in its middle.
    list_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

TodayPageLayout::Form TodayPageLayout::formFor(const TodayModel& model, int width)
{
    if (!TodayBoardSlot::shown(model))
        return Form::list;
    return TodayWorldSlot::wide(model, width) ? Form::wide : Form::narrow;
}

void TodayPageLayout::apply(Form form)
{
    using namespace today_page_layout;
    // form_ starts empty, so the first call sets the margins whatever the form.
    if (std::exchange(form_, form) == form)
        return;
    const int rowPad = form == Form::wide ? widePad : 0;
    row_->setContentsMargins(rowPad, rowPad, rowPad, rowPad);
    const QMargins margins = columnMargins(form);
    anchor_->setMargins(margins);
    // The limit includes the column's margins: with 20 on each side it is 880, which leaves 840
    // for the board; in the wide form the margins are zero and it is 840.
    list_->widget()->setMaximumWidth(form == Form::list ? QWIDGETSIZE_MAX
                                                        : boardWidth + margins.left() + margins.right());
}

int TodayPageLayout::headGap()
{
    return today_page_layout::narrowPad - int(Theme::Space::m);
}
