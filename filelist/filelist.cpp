#include "filelist.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QSet>

namespace norvale {

QString fileCountHeading(qsizetype rows)
{
    return rows == 1 ? QStringLiteral("1 File") : QStringLiteral("%1 Files").arg(rows);
}

int compareShownNames(const QString &a, const QString &b)
{
    static const QCollator collator = [] {
        // Qt's collator compares code points in the C locale (LANG unset,
        // or C.UTF-8) and knows no numbers there; the rules every language
        // shares serve instead.
        const QLocale system = QLocale::system();
        QCollator names(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
        names.setCaseSensitivity(Qt::CaseInsensitive);
        names.setNumericMode(true);
        return names;
    }();
    return collator.compare(a, b);
}

namespace {

class Walker {
public:
    explicit Walker(FileListSink &sink) : m_sink(sink) {}

    // A single item is listed whatever it is (a missing file too, as a drop
    // names it); only a folder is walked instead.
    void add(const QFileInfo &item)
    {
        if (item.isDir()) {
            walkFolder(item);
        } else if (!item.fileName().startsWith(u'.')) {
            m_sink.addRow({item.fileName(), QString(), item.absoluteFilePath()});
        }
        m_sink.updatefilecount();
    }

private:
    void walkFolder(const QFileInfo &folder)
    {
        const QString canonical = folder.canonicalFilePath();
        if (canonical.isEmpty() || m_ancestors.contains(canonical))
            return;
        m_ancestors.insert(canonical);

        QString folderPath = folder.absoluteFilePath();
        if (!folderPath.endsWith(u'/'))
            folderPath += u'/';
        const QDir dir(folderPath);
        const QFileInfoList entries = dir.entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            m_sink.yield();
            if (m_sink.stopped())
                break;
            // Inside a folder only files and folders count: a dangling
            // link, a pipe or a device is passed over.
            if (entry.isDir()) {
                walkFolder(entry);
                m_sink.updatefilecount();
            } else if (entry.isFile() && !entry.fileName().startsWith(u'.')) {
                m_sink.addRow({entry.fileName(), entry.fileName(), folderPath});
            }
        }
        m_ancestors.remove(canonical);
    }

    FileListSink &m_sink;
    QSet<QString> m_ancestors;
};

} // namespace

void ReadFolderItem(const QFileInfo &item, FileListSink &sink)
{
    Walker(sink).add(item);
}

} // namespace norvale
