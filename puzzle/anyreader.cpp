#include "anyreader.h"

#include "ipuzreader.h"
#include "jpzreader.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvale {

PuzzleFormat puzzleFormat(QByteArrayView bytes)
{
    if (bytes.size() >= 13 && bytes.sliced(2, 11) == QByteArrayView("ACROSS&DOWN"))
        return PuzzleFormat::Puz;
    QByteArrayView rest = bytes;
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    qsizetype start = 0;
    while (start < rest.size() && (rest[start] == ' ' || rest[start] == '\t' ||
                                   rest[start] == '\r' || rest[start] == '\n'))
        ++start;
    rest = rest.sliced(start);
    if (rest.startsWith('{') || rest.startsWith("ipuz("))
        return PuzzleFormat::Ipuz;
    if (rest.startsWith('<'))
        return PuzzleFormat::Xml;
    if (rest.startsWith("PK\x03\x04"))
        return PuzzleFormat::Zip;
    return PuzzleFormat::Puz;
}

ReadResult readAnyPuzzle(QByteArrayView bytes, const QString &fileName)
{
    switch (puzzleFormat(bytes)) {
    case PuzzleFormat::Ipuz:
        return readIpuz(bytes, fileName);
    case PuzzleFormat::Xml:
        return readJpz(bytes, fileName);
    case PuzzleFormat::Zip:
        return readZippedJpz(bytes, fileName);
    case PuzzleFormat::Puz:
        break;
    }
    return readPuzzle(bytes, fileName);
}

ReadResult readPuzzleFile(const QString &path)
{
    ReadResult result;
    const auto errorText = [](int code) { return QString::fromLocal8Bit(std::strerror(code)); };
    const QByteArray encoded = QFile::encodeName(path);
    // One stat answers whether the file exists, is a regular file and how
    // large it is; devices are thus never opened.
    struct stat st {};
    if (::stat(encoded.constData(), &st) != 0) {
        result.error = QStringLiteral("the file does not exist");
        return result;
    }
    if (S_ISDIR(st.st_mode)) {
        result.error = QStringLiteral("it is a folder");
        return result;
    }
    // Pipes and devices could block or never end; a puzzle is a plain file.
    if (!S_ISREG(st.st_mode)) {
        result.error = QStringLiteral("it is not a regular file");
        return result;
    }
    if (st.st_size > kMaxPuzzleFileSize) {
        result.error =
            QStringLiteral("the file is too large to be a puzzle (%1 bytes)").arg(st.st_size);
        return result;
    }
    // O_NONBLOCK: should a FIFO have taken the file's place since the stat,
    // the open does not wait for a writer, and the read ends at once.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = QStringLiteral("the file cannot be opened: %1").arg(errorText(errno));
        return result;
    }
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    // Read to the end, which may come before or after the size just seen
    // when the file changes meanwhile: one byte more than the size is asked
    // for, so that one read does for a file that stayed as it was, and one
    // byte past the limit tells a file that grew too large.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > kMaxPuzzleFileSize) {
                result.error = QStringLiteral("the file is too large to be a puzzle");
                return result;
            }
            bytes.resize(qMin<qsizetype>(2 * bytes.size(), kMaxPuzzleFileSize + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.error = QStringLiteral("the file cannot be read: %1").arg(errorText(errno));
            return result;
        }
        if (n == 0)
            break;
        filled += n;
        // A regular file that gives less than was asked for has ended: no
        // second read to learn it.
        if (filled < bytes.size())
            break;
    }
    bytes.truncate(filled);
    return readAnyPuzzle(bytes, QFileInfo(path).fileName());
}

} // namespace norvale
