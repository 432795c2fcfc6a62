#include "outputguard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>

namespace norvale {

namespace {

// The names a folder holds: none for a folder that does not exist yet, and
// nothing known (nullopt) for one that exists but cannot be read.
std::optional<QSet<QString>> namesIn(const QString &folder)
{
    QSet<QString> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return errno == ENOENT ? std::optional(names) : std::nullopt;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != u"." && name != u"..")
            names.insert(name);
    }
    ::closedir(dir);
    return names;
}

} // namespace

// Which names of the folder are puzzles of the list is settled here, once:
// the run then asks about its names without going to the disk, so that it
// never waits on the folder while its earlier files are being named there.
// Only a name the folder holds can be the place of a puzzle of the list, so
// a new or empty folder needs no look at the list's files at all; in a
// folder that cannot be read, each name of the list is looked up.
OutputGuard::OutputGuard(const QString &folder, const QList<FileRow> &rows) : m_folder(folder)
{
    const std::optional<QSet<QString>> present = namesIn(folder);
    if (present && present->isEmpty())
        return;
    // The files themselves, not their paths: a link or another spelling of
    // the folder names the same file. An output is renamed into place, so
    // it can take the place of a list file only under that file's own name
    // or the name of a link the list goes through.
    QSet<FileId> listed;
    QSet<QString> listedNames;
    for (const FileRow &row : rows) {
        const QString path = row.path();
        const std::optional<FileId> id = idOf(path);
        if (!id)
            continue;
        listed.insert(*id);
        const QFileInfo info(path);
        listedNames.insert(info.fileName());
        if (info.isSymLink())
            listedNames.insert(QFileInfo(info.canonicalFilePath()).fileName());
    }
    const QDir dir(folder);
    for (const QString &name : std::as_const(listedNames)) {
        if (present && !present->contains(name))
            continue;
        if (const std::optional<FileId> id = idOf(dir.filePath(name)); id && listed.contains(*id))
            m_taken.insert(name, *id);
    }
}

std::optional<OutputGuard::FileId> OutputGuard::idOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

QString OutputGuard::forbidden(const QString &name, OutputFormat format)
{
    if (const auto taken = m_taken.constFind(name); taken != m_taken.cend()) {
        return idOf(m_input) == *taken
                   ? QStringLiteral("%1 would replace the puzzle it is converted from; choose "
                                    "another folder")
                         .arg(name)
                   : QStringLiteral("%1 would replace a puzzle of the list; choose another folder")
                         .arg(name);
    }
    // CrossBow and solution files are named after the whole input name and
    // replace each other as they always have.
    if (format == OutputFormat::CrossBow)
        return {};
    const auto earlier = m_writtenFrom.constFind(name);
    if (earlier != m_writtenFrom.cend() && *earlier != m_input)
        return QStringLiteral("%1 would replace the file this run wrote from %2; not written")
            .arg(name, QDir::toNativeSeparators(*earlier));
    m_writtenFrom.insert(name, m_input);
    return {};
}

} // namespace norvale
