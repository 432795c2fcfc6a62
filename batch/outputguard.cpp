#include "outputguard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace norvale {

OutputGuard::OutputGuard(const QString &folder, const QList<FileRow> &rows) : m_folder(folder)
{
    // The files themselves, not their paths: a link or another spelling of
    // the folder names the same file. An output is renamed into place, so
    // it can take the place of a list file only under that file's own name
    // or the name of a link the list goes through.
    for (const FileRow &row : rows) {
        const QString path = row.path();
        const std::optional<FileId> id = idOf(path);
        if (!id)
            continue;
        m_listed.insert(*id);
        const QFileInfo info(path);
        m_listedNames.insert(info.fileName());
        if (info.isSymLink())
            m_listedNames.insert(QFileInfo(info.canonicalFilePath()).fileName());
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
    if (const std::optional<FileId> id =
            m_listedNames.contains(name) ? idOf(QDir(m_folder).filePath(name)) : std::nullopt;
        id && m_listed.contains(*id)) {
        return idOf(m_input) == id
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
