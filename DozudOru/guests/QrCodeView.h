#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <optional>

// A QR code of a text, drawn with hard module edges: one pixel a module in
// the image, scaled up without smoothing to fit the view, its aspect kept
// and centred. The code is made by libqrencode at correction level M, in
// a module of its own loaded at the first code.
class QrCodeView : public QWidget {
    Q_OBJECT
public:
    // The code's bytes as a black-on-white image with the standard quiet
    // zone of four modules; none when the text cannot be encoded.
    static std::optional<QImage> image(const QByteArray& bytes);

    explicit QrCodeView(QImage image, QWidget* parent = nullptr);

    const QImage& code() const { return image_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};
