#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <qrencode.h>

#include <memory>

// The QR module: libqrencode's modules of a text, loaded when the first
// code is drawn, so that a start maps none of its library.
// It fills `dark` (width × width, row by row, 1 for a dark module)
// and returns the width; 0 when the text cannot be encoded.
extern "C" Q_DECL_EXPORT int zazor_qr_modules(const QByteArray& bytes, QByteArray& dark)
{
    // The link's UTF-8 bytes as they are, in byte mode, at correction level M.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code || code->width <= 0)
        return 0;
    const int width = code->width;
    dark = QByteArray(qsizetype(width) * width, Qt::Uninitialized);
    // The lowest bit of each module says whether it is dark.
    for (qsizetype i = 0; i < dark.size(); ++i)
        dark[i] = char(code->data[i] & 1);
    return width;
}
