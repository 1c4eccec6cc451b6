#pragma once

#include "ZazorKit/routes/AppTab.h"
#include "ZazorKit/routes/Route.h"
#include "ZazorKit/tasks/SmartList.h"
#include "api/records/AuthUser.h"
#include "api/records/Item.h"
#include "api/records/Space.h"
#include "design-system/ui/Screen.h"
#include "store/ItemChange.h"
#include "store/ItemListCounts.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QPointer>

#include <memory>
#include <optional>

class AppData;
class Session;
class AppPreferences;
class AppRouter;
class MacSidebarRow;
class MacViewport;
class QLabel;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
template <class R> class NavigationStack;

// The main window's content for a signed-in user or the guest workspace: a
// sidebar (search, the main tabs, the messenger inbox, the profile, the six
// smart lists and the islands, lists and islands with their counts) beside
// the screen of what is selected. The sidebar keeps no navigation of its
// own: the selected row is computed from the router on every read, and
// choosing a row writes the router. Below 760 points of width only the
// screen shows; the toggle button shows or hides the sidebar by hand.
class MacNavigation : public Screen {
    Q_OBJECT
public:
    // What a selectable row stands for.
    struct Destination {
        enum class Kind { tab, list, island };
        Kind kind = Kind::tab;
        AppTab tab = AppTab::today;
        SmartList list = SmartList::all;
        QString islandId;

        static Destination ofTab(AppTab tab) { return {Kind::tab, tab, SmartList::all, {}}; }
        static Destination ofList(SmartList list) { return {Kind::list, AppTab::today, list, {}}; }
        static Destination ofIsland(QString id) { return {Kind::island, AppTab::today, SmartList::all, std::move(id)}; }
        bool operator==(const Destination& other) const;
    };

    // `session` is the window's, handed to the first screen the detail
    // shows (the saved tab and path of the last run come back at once).
    MacNavigation(AuthUser user, AppData& data, AppPreferences& preferences, Session* session = nullptr,
                  QWidget* parent = nullptr);
    ~MacNavigation() override;

    // ---- Rules ----
    // The destination the router shows.
    static Destination selection(const AppRouter& router, const QList<Space>& islands);
    // Writes the router for a chosen row; nothing for none or for the current
    // one.
    static void choose(AppRouter& router, const Destination& current, const std::optional<Destination>& chosen);
    static QList<AppTab> presentedTabs(const QList<AppTab>& visible, AppTab selected, bool talkEnabled,
                                       bool financeEnabled);
    static QString islandSymbol(const Space& space);
    // The islands stack's own path for root `root`, or its write into the
    // router's islands path (dropped when it no longer starts with `root`
    // or another tab is selected).
    static QList<Route> stackPath(const QList<Route>& spacesPath, const Route& root);
    static void writeStackPath(AppRouter& router, const Route& root, const QList<Route>& path);

    Destination selection() const;
    bool sidebarVisible() const { return sidebarVisible_; }
    const QList<Space>& islands() const { return islands_; }
    QWidget* detail() const;

    static constexpr int narrowWidth = 760;

Q_SIGNALS:
    // A screen asked for the sign-in sheet (the guest's chat list).
    void signInRequested();

protected:
    void appear() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildSidebar();
    void refreshTexts();
    void refreshRows();
    // Tab and a screen reader walk the rows in their order on screen.
    void orderSidebar();
    // Widens the sidebar to its longest row, within its bounds.
    void fitSidebar();
    void setSidebarWidth(int width);
    void refreshDetail();
    // Reads the islands and counts again, each unless its stream ended;
    // false when a read failed.
    bool reloadStreams();
    // Moves the counts by the changed rows' columns (reads nothing).
    void followItems(const ItemChanges& changes);
    void setSidebarVisible(bool visible);
    MacSidebarRow* addRow(QVBoxLayout* layout, const QString& objectName, const QString& title, const QString& symbol);
    QLabel* addHeader(QVBoxLayout* layout, const QString& objectName, const QString& title);
    QWidget* makeStack(QWidget* root, AppTab tab, const std::optional<Route>& islandRoot);

    AuthUser user_;
    QPointer<Session> session_;
    AppData& data_;
    AppPreferences& preferences_;
    AppRouter& router_;
    QList<Space> islands_;
    // None until counted (or when the store could not count).
    std::optional<ItemListCounts> counts_;
    // A stream whose read failed, stopped until the next appearance.
    bool spacesEnded_ = false;
    bool countsEnded_ = false;
    bool sidebarVisible_ = true;
    std::optional<bool> narrow_;

    QSplitter* split_ = nullptr;
    QWidget* sidebar_ = nullptr;
    // The user dragged the sidebar's edge: its width is theirs.
    bool sidebarSized_ = false;
    // The islands and counts as the construction read them whole, with
    // nothing written since.
    bool readFresh_ = false;
    QVBoxLayout* sidebarRows_ = nullptr;
    QVBoxLayout* tabRows_ = nullptr;
    QVBoxLayout* islandRows_ = nullptr;
    QLabel* islandsHeader_ = nullptr;
    QHash<AppTab, MacSidebarRow*> tabRowsByTab_;
    QMap<SmartList, MacSidebarRow*> listRows_;
    QHash<QString, MacSidebarRow*> islandRowsById_;
    QToolButton* toggle_ = nullptr;
    MacViewport* viewport_ = nullptr;
    QString detailKey_;
    std::shared_ptr<NavigationStack<Route>> stack_;
    std::optional<Route> stackRoot_;
};

inline size_t qHash(const MacNavigation::Destination& destination, size_t seed = 0) noexcept
{
    return qHash(QStringLiteral("%1|%2|%3|%4")
                     .arg(int(destination.kind))
                     .arg(destination.tab.rawValue(), destination.list.rawValue(), destination.islandId),
                 seed);
}
