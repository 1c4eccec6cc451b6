#pragma once

class AppData;
class ItemDetailView;
class Session;
struct Item;

// How the item card is opened: a new card model for the item, the
// application state and the session's client (the application state's
// when there is no session), shown by a new card screen.
namespace ItemCardRoute {

ItemDetailView* open(const Item& item, AppData& data, Session* session);
// Makes the item route show the card.
void install();

}  // namespace ItemCardRoute
