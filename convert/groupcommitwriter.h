#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace norvale {

// A file that could not be written, and why: its folder, its name (empty
// when the folder itself failed) and the reason.
struct WriteError {
    QString folder;
    QString name;
    QString reason;

    // "cannot write daily.puz.txt in /media/ro: read-only file system": the
    // name first, so that a line cut at its end still says which file.
    QString message() const;
};

// When a group of files is committed: once it holds this many files, or
// this long after its first file was added. Two groups hold a descriptor
// for each of their files, so the writer takes at most a quarter of the
// descriptors the process may open for a group.
struct GroupLimits {
    int files = 256;
    int milliseconds = 100;
};

// Raises the process's soft limit of open files towards its hard limit (to
// at most 65536): a group holds a descriptor for each of its files, and
// grows while the disk is slow only as far as the limit allows. Called once
// at start, before any thread opens files.
void allowManyOpenFiles();

// Writes the output files of a run into one folder and makes them durable
// in groups, so that a run of thousands of files costs a few syncs, not one
// per file.
//
// Each file is written as an unnamed temporary file in the folder
// (O_TMPFILE; where the file system refuses it, under a hidden temporary
// name ".NAME.XXXXXX" in the same folder). When a group is full (a number
// of files, or a span of time since its first file) or commit() is called,
// the group is made durable with one syncfs() (fdatasync of each file for a
// group of very few), then every file gets its name in the order it was
// added, and the folder is synced once. A name thus appears only for a file
// that is complete and on disk.
//
// The work is spread over threads, so that the caller only composes its
// files: add() hands the bytes to a writing thread, which creates and
// writes the temporary files; a full group is made durable and named on a
// thread of its own while the next one is written. One group at a time is
// on its way, so names still come in the order the files were added; a
// group that is full while the one before is still on its way (the disk is
// slow for a moment) goes on gathering files until that one is done, rather
// than holding up the run, as far as open descriptors allow. A
// failure met on those threads is returned by the next add() or commit();
// no file added after the one that failed gets its name. Where no thread
// can be had, the work is done in add() and commit() themselves.
//
// A file that replaces an existing one of the same name is linked to a
// hidden temporary name and renamed over it, so the replacement is atomic;
// it keeps the permissions of the file it replaces, and an existing file the
// user may not write is not replaced. New files get the permissions of any
// new file (0666 less the umask). What was added but not committed is
// dropped by discard() and by the destructor: no temporary file stays
// behind under any name.
class GroupCommitWriter {
public:
    enum class Temporaries {
        Unnamed, // O_TMPFILE where the file system has it
        Hidden,  // always hidden temporary names (as on file systems without O_TMPFILE)
    };

    explicit GroupCommitWriter(const QString &folder, GroupLimits limits = {},
                               Temporaries temporaries = Temporaries::Unnamed);
    ~GroupCommitWriter();
    GroupCommitWriter(const GroupCommitWriter &) = delete;
    GroupCommitWriter &operator=(const GroupCommitWriter &) = delete;

    // Takes bytes as the file that will be called name in the folder, and
    // sends the group off when it is full. Returns an error when the folder
    // cannot be opened, or the failure of a file added earlier (then
    // nothing is pending any more, and this file is not taken).
    std::optional<WriteError> add(const QString &name, const QByteArray &bytes);

    // Waits until every file added is written, durable and named, in the
    // order they were added. On an error the files before the one that
    // failed have their names, the others are dropped.
    std::optional<WriteError> commit();

    // Drops the pending files; a group on its way is finished.
    void discard();

    // Files waiting for the next commit.
    qsizetype pending() const { return m_pending; }
    // Files taken by add() since the writer was made.
    qsizetype added() const { return m_added; }
    // Files that have their names, in the order they were added: after a
    // failure, the first named() of them are on disk and the rest are gone.
    qsizetype named() const { return m_named.load(); }

private:
    // A file written under a temporary name, waiting for its own.
    struct Pending {
        QString name;
        QByteArray tempName; // empty for an unnamed temporary file
        int fd = -1;
    };
    // What the caller hands to the writing thread, in order.
    struct Step {
        enum Kind { File, EndOfGroup, Discard, Commit, Stop } kind;
        QString name;
        QByteArray bytes;
    };

    // The caller's side.
    std::optional<WriteError> openFolder(const QString &name);
    void hand(Step step);
    bool wakeWriter();
    std::optional<WriteError> takeFailure();

    // The writing thread's side.
    void writing();
    void take(Step &step, bool dropping);
    void fail(const WriteError &error);
    void dropWritten();
    int createTemporary(const QString &name, QByteArray *tempName);
    std::optional<WriteError> writeTemporary(Pending &file, const QByteArray &bytes);
    std::optional<WriteError> sendGroup();
    std::optional<WriteError> waitForGroupOnItsWay();
    bool groupOnItsWayDone() const;

    // The naming side.
    std::optional<WriteError> finish(const QList<Pending> &group);
    qsizetype makeDurable(const QList<Pending> &group, std::optional<WriteError> *failure) const;
    std::optional<WriteError> giveName(const Pending &file);
    std::optional<WriteError> replace(const Pending &file, const QByteArray &finalName);
    bool linkToHiddenName(const Pending &file, QByteArray *tempName);
    int link(int fd, const char *name);
    void drop(const Pending &file) const;
    WriteError error(const QString &name, int code) const;

    QString m_folder;
    GroupLimits m_limits;
    // The most files a group may hold: two groups hold a descriptor for
    // each of their files, and take at most half of what the process may
    // open.
    qsizetype m_largestGroup = 4096;
    bool m_unnamed;
    bool m_linkDescriptor = true;
    int m_dirFd = -1;

    // The caller's count of files: taken, and in the group not yet sent.
    qsizetype m_added = 0;
    qsizetype m_pending = 0;
    QElapsedTimer m_groupStarted;
    qsizetype m_commitsAsked = 0;

    // Shared between the caller and the writing thread.
    std::mutex m_mutex;
    std::condition_variable m_stepWaiting; // the writing thread waits for steps
    std::condition_variable m_stepTaken;   // the caller waits for room or a commit
    std::deque<Step> m_steps;
    qsizetype m_queuedFiles = 0;
    qsizetype m_commitsDone = 0;
    std::optional<WriteError> m_failure;
    bool m_dropping = false;    // from a failure until the caller has taken it
    bool m_writerIdle = false;  // the writing thread waits for steps
    bool m_writerWoken = false; // and has been told to take them
    std::thread m_thread;

    // The writing thread's own: the files of the group being written, and
    // the group being made durable and named on another thread, if any.
    QList<Pending> m_written;
    bool m_groupDue = false; // m_written is full, but waits for the group before
    std::future<std::optional<WriteError>> m_onItsWay;
    // Counted on the thread that names a group.
    std::atomic<qsizetype> m_named = 0;
};

} // namespace norvale
