#pragma once

class QStackedWidget;
class QWidget;

// The pages a route that looks its record up shows in its stack.
namespace RoutePages {

// While the record is not found: the missing message once the lookup has
// searched, a spinner before.
QWidget* notFound(bool searched);

// Makes `page` the stack's only page; the pages it replaces are deleted
// later, once the event loop comes back.
void showOnly(QStackedWidget& pages, QWidget* page);

}  // namespace RoutePages
