#pragma once

#include "ZazorKit/figures/LookPreset.h"
#include "api/client/ZazorClient.h"
#include "api/records/Look.h"
#include "api/records/LookOwner.h"
#include "api/records/LookSlot.h"

#include <QCoro/QCoroTask>
#include <QtGui/QImage>
#include <QtCore/QRectF>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

// The look of a space or circle for one slot: its uploaded picture when the
// look has one for the slot (a thumbnail falls back on the banner), filling
// the widget and cropped to it; the drawn look while there is none, while it
// loads and after a failed load. Pictures come from the shared picture cache
// or, once per picture id, from the service.
class QPainter;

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

    // The same look where no widget stands for it (the rows a list's
    // delegate paints): the picture id a look shows in a slot, none for the
    // drawn look; the look painted into a rectangle, its picture when the
    // shared cache holds it, else the drawn look; and the picture brought
    // into the cache, `ready` called once it is there (a picture already on
    // its way is not asked for twice).
    static std::optional<QString> imageKeyOf(const std::optional<Look>& look, LookSlot slot);
    static void paint(QPainter& painter, const QRectF& rect, const std::optional<Look>& look,
                      const std::optional<QString>& spaceKind, LookSlot slot, double radius);
    static void fetch(const ZazorClient& client, const LookOwner& owner, const std::optional<Look>& look, LookSlot slot,
                      QObject* context, std::function<void()> ready);

Q_SIGNALS:
    void imageChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static void paintPicture(QPainter& painter, const QRectF& rect, const std::optional<QImage>& image,
                             LookPreset preset, LookSlot slot, double radius);
    // The decoded picture of a look's slot, from the account's folder of
    // looks or the service; none when it cannot be had.
    static QCoro::Task<std::optional<QImage>> download(ZazorClient client, LookOwner owner, LookSlot shown,
                                                       QString key);

protected:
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
