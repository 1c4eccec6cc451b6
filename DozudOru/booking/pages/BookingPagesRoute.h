#pragma once

#include <QtCore/QString>

#include <functional>

class AppData;
class QWidget;
class Session;

// Where the booking pages are reached: the bookings route shows my
// bookings, the main window's booking link shows the public booking page.
namespace BookingPagesRoute {

void install();
// The public booking page of a link's token in the sheet frame; `onMine`
// closes it and shows my bookings, `dismiss` closes it.
QWidget* publicPage(Session& session, AppData& data, const QString& token, std::function<void()> onMine,
                    std::function<void()> dismiss);

}  // namespace BookingPagesRoute
