#include "DozudOru/app/AppData.h"
#include "DozudOru/root/RouteDestination.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/settings/StatusSheet.h"
#include "DozudOru/today/TodayView.h"
#include "ZazorKit/figures/Avatar.h"
#include "design-system/ui/SheetHost.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtGui/QPainter>
#include <QtWidgets/QDialog>
#include <QtWidgets/QVBoxLayout>

namespace navigation_screens {

// A window with a sheet up, drawn as the user sees the two together: the
// window dimmed under its scrim and the sheet's shadow, the sheet on top.
// The sheet is a window of its own, which a grab of the main window leaves
// out.
class SheetOverWindow : public QWidget {
public:
    SheetOverWindow(QWidget* content, SheetHost::Builder sheet, QSize size) : window_(new QWidget)
    {
        window_->setAttribute(Qt::WA_DontShowOnScreen);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        window_->resize(size);
        window_->show();
        host_ = new SheetHost(content);
        host_->present(QStringLiteral("sheet"), std::move(sheet));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, window_->grab());
        if (QDialog* dialog = host_->dialog()) {
            const QPoint at = window_->mapFromGlobal(dialog->mapToGlobal(QPoint()));
            painter.drawPixmap(at, dialog->grab());
        }
    }

private:
    std::unique_ptr<QWidget> window_;
    SheetHost* host_ = nullptr;
};

const bool registered = [] {
    // A pushed screen: its back button beside the profile button.
    Gallery::add({QStringLiteral("navigation-pushed"), {QStringLiteral("list")}, QSize(720, 560),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      auto* page = new RouteDestination(Route::smart(QStringLiteral("planned")), workspace.data());
                      page->setBack([] {});
                      return page;
                  }});
    Gallery::add({QStringLiteral("navigation-sheet"), {QStringLiteral("status")}, QSize(900, 760),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      AppData& data = workspace.data();
                      return new SheetOverWindow(
                          new TodayView(data),
                          [&data] {
                              return NativeLayout::sheetFrame(new StatusSheet(data.client(), Avatar::standard(),
                                                                              data.store().spaces(), {}));
                          },
                          QSize(900, 760));
                  }});
    return true;
}();

} // namespace navigation_screens
