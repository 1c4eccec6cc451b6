#pragma once

#include "ZazorKit/figures/LookPreset.h"
#include "api/client/ZazorClient.h"
#include "api/records/Look.h"
#include "api/records/LookOwner.h"
#include "api/records/LookSlot.h"

#include <QCoro/QCoroTask>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

// The look of a space or circle for one slot: its uploaded picture when the
// look has one for the slot (a thumbnail falls back on the banner), filling
// the widget and cropped to it; the drawn look while there is none, while it
// loads and after a failed load. Pictures come from the shared picture cache
// or, once per picture id, from the service.
class LookImageView : public QWidget {
    Q_OBJECT
public:
    using ClientSource = std::function<ZazorClient()>;

    LookImageView(ClientSource client, LookOwner owner, std::optional<Look> look, std::optional<QString> spaceKind,
                  LookSlot slot, QWidget* parent = nullptr);
    ~LookImageView() override;

    void setLook(const std::optional<Look>& look);
    // Rounded corners, and a ring drawn inside the edge over the picture.
    void setCorner(double radius, double ring = 0, std::optional<QColor> ringColor = std::nullopt);
    const std::optional<Look>& look() const { return look_; }
    // The picture id the view stands for, none for the drawn look.
    std::optional<QString> imageKey() const;
    LookPreset preset() const;
    const std::optional<QImage>& image() const { return image_; }
    int requests() const { return requests_; }

    // Loads the picture of the current key (when shown and when the key
    // changes).
    QCoro::Task<> load();

Q_SIGNALS:
    void imageChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ClientSource client_;
    LookOwner owner_;
    std::optional<Look> look_;
    std::optional<QString> spaceKind_;
    LookSlot slot_;
    std::optional<QImage> image_;
    double radius_ = 0;
    double ring_ = 0;
    std::optional<QColor> ringColor_;
    quint64 generation_ = 0;
    int requests_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
