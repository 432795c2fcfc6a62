#pragma once

#include "convert/convert.h"
#include "filelist/filelist.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace norvale {

// The names a conversion pass may not write in its folder: a file of the
// run's list (converting a.puz to .puz into its own folder would put the
// new file in place of the puzzle it is read from), and a .puz or .ipuz
// file the pass has already written from another input (daily.jpz and
// daily.ipuz both give daily.puz). Other files of those names are replaced.
class OutputGuard {
public:
    OutputGuard(const QString &folder, const QList<FileRow> &rows);

    // The input whose outputs are asked about next.
    void setInput(const QString &path) { m_input = path; }

    // Why name may not be written, or an empty text; a name it allows is
    // taken as written from the current input.
    QString forbidden(const QString &name, OutputFormat format);

    // A conversion observer that asks the guard about names.
    class Teller : public ConversionObserver {
    public:
        explicit Teller(OutputGuard &guard) : m_guard(guard) {}
        QString forbidden(const QString &name, OutputFormat format) override
        {
            return m_guard.forbidden(name, format);
        }

    private:
        OutputGuard &m_guard;
    };

private:
    struct FileId {
        quint64 device = 0;
        quint64 inode = 0;
        friend bool operator==(const FileId &, const FileId &) = default;
    };
    friend size_t qHash(const FileId &id, size_t seed)
    {
        return qHashMulti(seed, id.device, id.inode);
    }
    static std::optional<FileId> idOf(const QString &path);

    QString m_folder;
    // The names of the folder that are puzzles of the list, with the file
    // each is.
    QHash<QString, FileId> m_taken;
    QString m_input;
    QHash<QString, QString> m_writtenFrom; // .puz/.ipuz name -> input path
};

} // namespace norvale
