#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <openssl/evp.h>

#include <memory>

// The digest module: OpenSSL's SHA-256 of a file, loaded at the first model
// file proven, so that a start maps none of libcrypto. OpenSSL uses the
// processor's SHA instructions where it has them: several times faster than
// a portable digest over gigabytes.
namespace openssl_digest {

struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace openssl_digest

// Fills `hex` with the lower-case SHA-256 of the file at `path` and returns
// 0; else 1 when the file cannot be opened, 2 when it cannot be read, 3 when
// the digest is not there.
extern "C" Q_DECL_EXPORT int zazor_sha256_file(const QString& path, QString& hex)
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 1;
    const std::unique_ptr<EVP_MD_CTX, openssl_digest::ContextDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return 3;
    constexpr qint64 chunkBytes = 4 * 1024 * 1024;
    QByteArray chunk(chunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = input.read(chunk.data(), chunkBytes);
        if (read < 0)
            return 2;
        if (read == 0)
            break;
        if (EVP_DigestUpdate(context.get(), chunk.constData(), size_t(read)) != 1)
            return 3;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return 3;
    hex = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
    return 0;
}
