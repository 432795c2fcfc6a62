// A jpz file inside a ZIP archive: its puzzle entry found and inflated
// within limits, then read as a jpz file.
#include "jpzreader.h"

#include "anyreader.h"
#include "gridparts.h"

#include <zip.h>

#include <memory>

namespace norvale {

namespace {

// libzip's archive, closed without writing anything back.
struct ArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

bool hasPuzzleName(const char *name)
{
    const QString n = QString::fromUtf8(name);
    return n.endsWith(u".xml", Qt::CaseInsensitive) || n.endsWith(u".jpz", Qt::CaseInsensitive);
}

// The bytes of the archive's puzzle entry.
QByteArray puzzleEntry(QByteArrayView bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        throw Refusal{u"the ZIP archive cannot be read"_qs};
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        zip_source_free(source);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw Refusal{QStringLiteral("the ZIP archive cannot be read: %1").arg(reason)};
    }
    zip_error_fini(&error);

    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    if (entries > kMaxZipEntries)
        throw Refusal{QStringLiteral("the ZIP archive holds %1 entries, more than a puzzle's %2")
                          .arg(entries)
                          .arg(kMaxZipEntries)};
    zip_int64_t chosen = entries == 1 ? 0 : -1;
    for (zip_int64_t i = 0; chosen < 0 && i < entries; ++i) {
        const char *name = zip_get_name(archive.get(), zip_uint64_t(i), 0);
        if (name && hasPuzzleName(name))
            chosen = i;
    }
    if (chosen < 0)
        throw Refusal{u"the ZIP archive holds no puzzle"_qs};

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), zip_uint64_t(chosen), 0, &stat) != 0)
        throw Refusal{u"the ZIP archive's entry cannot be read"_qs};
    const QString entryName = QString::fromUtf8(stat.name ? stat.name : "");
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(kMaxZipEntryBytes))
        throw Refusal{QStringLiteral("the ZIP entry \"%1\" is too large to be a puzzle (%2 bytes)")
                          .arg(entryName)
                          .arg(stat.size)};

    std::unique_ptr<zip_file_t, EntryCloser> file(
        zip_fopen_index(archive.get(), zip_uint64_t(chosen), 0));
    if (!file)
        throw Refusal{QStringLiteral("the ZIP entry \"%1\" cannot be read: %2")
                          .arg(entryName, QString::fromUtf8(zip_strerror(archive.get())))};
    // The declared size may lie: reading stops one chunk past the limit.
    QByteArray out;
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk, sizeof chunk);
        if (n < 0)
            throw Refusal{QStringLiteral("the ZIP entry \"%1\" cannot be read: %2")
                              .arg(entryName, QString::fromUtf8(zip_file_strerror(file.get())))};
        if (n == 0)
            break;
        out.append(chunk, qsizetype(n));
        if (out.size() > kMaxZipEntryBytes)
            throw Refusal{
                QStringLiteral("the ZIP entry \"%1\" is too large to be a puzzle").arg(entryName)};
    }
    return out;
}

} // namespace

ReadResult readZippedJpz(QByteArrayView bytes, const QString &fileName)
{
    ReadResult result;
    QByteArray entry;
    try {
        entry = puzzleEntry(bytes);
    } catch (const Refusal &refusal) {
        result.error = refusal.reason;
        return result;
    }
    if (puzzleFormat(entry) != PuzzleFormat::Xml) {
        result.error = u"the ZIP archive holds no puzzle: its entry is not XML"_qs;
        return result;
    }
    return readJpz(entry, fileName);
}

} // namespace norvale
