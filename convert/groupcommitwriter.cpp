#include "groupcommitwriter.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvale {

namespace {

// Up to this many files, an fdatasync of each costs less than a syncfs,
// which also writes out whatever else is waiting on that file system.
constexpr qsizetype kFewFiles = 2;

// Steps queued before an idle writing thread is woken for them.
constexpr std::size_t kWakeSteps = 16;

// Attempts at a free hidden temporary name before giving up.
constexpr int kNameAttempts = 100;

QString errorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// ".NAME.XXXXXX": hidden, and beside the file it will become. A long name
// is cut so that the temporary one stays within the length a name may have.
QByteArray hiddenName(const QString &name)
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray out = '.' + QFile::encodeName(name).left(200) + '.';
    for (int i = 0; i < 6; ++i)
        out += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return out;
}

struct ProcFdPath {
    explicit ProcFdPath(int fd) { std::snprintf(text, sizeof text, "/proc/self/fd/%d", fd); }
    char text[32];
};

} // namespace

void allowManyOpenFiles()
{
    constexpr rlim_t kMany = 65536;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    const rlim_t wanted = limit.rlim_max == RLIM_INFINITY ? kMany : std::min(limit.rlim_max, kMany);
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = wanted;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

QString WriteError::message() const
{
    // The system's reasons start with a capital ("Read-only file system");
    // inside a sentence they read better without it (acronyms keep theirs).
    QString why = reason;
    if (why.size() > 1 && why.at(0).isUpper() && why.at(1).isLower())
        why[0] = why.at(0).toLower();
    const QString where = QDir::toNativeSeparators(folder);
    if (name.isEmpty())
        return QStringLiteral("cannot write in %1: %2").arg(where, why);
    return QStringLiteral("cannot write %1 in %2: %3").arg(name, where, why);
}

GroupCommitWriter::GroupCommitWriter(const QString &folder, GroupLimits limits,
                                     Temporaries temporaries)
    : m_folder(folder), m_limits(limits), m_unnamed(temporaries == Temporaries::Unnamed)
{
    rlimit descriptors{};
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur != RLIM_INFINITY)
        m_largestGroup = qsizetype(qMax<rlim_t>(1, descriptors.rlim_cur / 4));
    m_limits.files = int(qBound(qsizetype(1), qsizetype(m_limits.files), m_largestGroup));
}

GroupCommitWriter::~GroupCommitWriter()
{
    if (m_dirFd < 0)
        return;
    hand({Step::Discard, {}, {}});
    hand({Step::Stop, {}, {}});
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_dirFd);
}

WriteError GroupCommitWriter::error(const QString &name, int code) const
{
    return {m_folder, name, errorText(code)};
}

std::optional<WriteError> GroupCommitWriter::openFolder(const QString &name)
{
    if (m_dirFd >= 0)
        return std::nullopt;
    m_dirFd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dirFd < 0)
        return error(name, errno);
    // Where the kernel does not link a descriptor itself, unnamed files get
    // their names through /proc; without it, hidden names are used.
    if (m_unnamed && ::access("/proc/self/fd", X_OK) != 0)
        m_unnamed = false;
    try {
        m_thread = std::thread([this] { writing(); });
    } catch (const std::system_error &) {
        // No thread to be had: hand() does the work itself.
    }
    return std::nullopt;
}

std::optional<WriteError> GroupCommitWriter::add(const QString &name, const QByteArray &bytes)
{
    if (auto failure = openFolder(name))
        return failure;
    if (auto failure = takeFailure())
        return failure;
    if (m_pending == 0)
        m_groupStarted.start();
    hand({Step::File, name, bytes});
    ++m_added;
    ++m_pending;
    if (m_pending >= m_limits.files || m_groupStarted.elapsed() >= m_limits.milliseconds) {
        hand({Step::EndOfGroup, {}, {}});
        m_pending = 0;
    }
    // Without a thread, a failure of this very file is known now.
    return m_thread.joinable() ? std::nullopt : takeFailure();
}

std::optional<WriteError> GroupCommitWriter::commit()
{
    if (m_dirFd < 0)
        return std::nullopt;
    hand({Step::Commit, {}, {}});
    m_pending = 0;
    const qsizetype asked = ++m_commitsAsked;
    {
        std::unique_lock lock(m_mutex);
        m_stepTaken.wait(lock, [&] { return m_commitsDone >= asked; });
    }
    return takeFailure();
}

void GroupCommitWriter::discard()
{
    if (m_dirFd < 0)
        return;
    hand({Step::Discard, {}, {}});
    m_pending = 0;
}

// Queues a step for the writing thread, waiting while it has two groups'
// worth of files to write, so that memory stays bounded; without a thread
// the step is taken here.
void GroupCommitWriter::hand(Step step)
{
    if (!m_thread.joinable()) {
        bool dropping = false;
        {
            const std::lock_guard lock(m_mutex);
            dropping = m_dropping;
        }
        take(step, dropping);
        return;
    }
    bool wake = false;
    {
        std::unique_lock lock(m_mutex);
        if (step.kind == Step::File) {
            const qsizetype room = 2 * qsizetype(m_limits.files);
            if (m_queuedFiles >= room && wakeWriter())
                m_stepWaiting.notify_one();
            m_stepTaken.wait(lock, [&] { return m_queuedFiles < room; });
            ++m_queuedFiles;
        }
        const bool urgent = step.kind != Step::File;
        m_steps.push_back(std::move(step));
        // An idle writing thread is woken for a few files at a time rather
        // than for each: every wake costs both threads a trip through the
        // kernel. What is not a file is taken at once.
        wake = (urgent || m_steps.size() >= kWakeSteps) && wakeWriter();
    }
    if (wake)
        m_stepWaiting.notify_one();
}

// Whether the writing thread waits for steps and has not been woken yet;
// it counts as woken from now on. Called with the mutex held.
bool GroupCommitWriter::wakeWriter()
{
    if (!m_writerIdle || m_writerWoken)
        return false;
    m_writerWoken = true;
    return true;
}

// A failure met on another thread, once: the steps still queued come after
// it and are not taken, and what is added from now on is written again.
std::optional<WriteError> GroupCommitWriter::takeFailure()
{
    const std::lock_guard lock(m_mutex);
    if (!m_failure)
        return std::nullopt;
    m_steps.clear();
    m_queuedFiles = 0;
    m_dropping = false;
    m_pending = 0;
    m_stepTaken.notify_all();
    return std::exchange(m_failure, std::nullopt);
}

// The writing thread: takes the caller's steps in order until told to stop.
void GroupCommitWriter::writing()
{
    for (;;) {
        Step step{Step::Stop, {}, {}};
        bool dropping = false;
        {
            std::unique_lock lock(m_mutex);
            if (m_steps.empty()) {
                m_writerIdle = true;
                m_stepWaiting.wait(lock, [&] { return m_writerWoken; });
                m_writerIdle = m_writerWoken = false;
            }
            step = std::move(m_steps.front());
            m_steps.pop_front();
            if (step.kind == Step::File)
                --m_queuedFiles;
            dropping = m_dropping;
        }
        m_stepTaken.notify_all();
        take(step, dropping);
        if (step.kind == Step::Stop)
            return;
    }
}

// One step of the caller's. While dropping (a failure not yet taken by the
// caller), files are not written and groups not sent: they all come after
// the file that failed.
void GroupCommitWriter::take(Step &step, bool dropping)
{
    switch (step.kind) {
    case Step::File: {
        if (dropping)
            return;
        Pending file{step.name, {}, -1};
        if (auto failure = writeTemporary(file, std::exchange(step.bytes, {}))) {
            // The files before this one are kept: they are finished now,
            // unless one of them fails first.
            std::optional<WriteError> earlier = waitForGroupOnItsWay();
            if (!earlier && !m_written.isEmpty())
                earlier = finish(std::exchange(m_written, {}));
            fail(earlier ? *earlier : *failure);
        } else {
            m_written.append(file);
            if (m_groupDue && (groupOnItsWayDone() || m_written.size() >= m_largestGroup)) {
                if (auto unsent = sendGroup())
                    fail(*unsent);
            }
        }
        return;
    }
    case Step::EndOfGroup:
        if (dropping || m_written.isEmpty())
            return;
        // While the group before is still being made durable (the disk is
        // slow for a moment), this one goes on gathering files rather than
        // waiting: it is sent once that one is done, or when it holds as
        // many files as descriptors allow.
        if (!groupOnItsWayDone() && m_written.size() < m_largestGroup) {
            m_groupDue = true;
            return;
        }
        if (auto failure = sendGroup())
            fail(*failure);
        return;
    case Step::Discard:
        dropWritten();
        return;
    case Step::Commit: {
        if (!dropping) {
            std::optional<WriteError> failure = waitForGroupOnItsWay();
            m_groupDue = false;
            if (!failure && !m_written.isEmpty())
                failure = finish(std::exchange(m_written, {}));
            if (failure)
                fail(*failure);
        }
        const std::lock_guard lock(m_mutex);
        ++m_commitsDone;
        m_stepTaken.notify_all();
        return;
    }
    case Step::Stop:
        waitForGroupOnItsWay();
        dropWritten();
        return;
    }
}

// Records a failure for the caller. A group sent off before it is finished
// first: its files come first, and so does its failure. The files written
// since, which come after the one that failed, are dropped.
void GroupCommitWriter::fail(const WriteError &error)
{
    const std::optional<WriteError> earlier = waitForGroupOnItsWay();
    dropWritten();
    const std::lock_guard lock(m_mutex);
    m_failure = earlier ? *earlier : error;
    m_dropping = true;
}

void GroupCommitWriter::dropWritten()
{
    for (const Pending &file : std::as_const(m_written))
        drop(file);
    m_written.clear();
    m_groupDue = false;
}

int GroupCommitWriter::createTemporary(const QString &name, QByteArray *tempName)
{
    if (m_unnamed) {
        const int fd = ::openat(m_dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        // A file system without O_TMPFILE says so in one of these ways;
        // anything else (no room, no permission) is the answer for a named
        // file too.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return -1;
        m_unnamed = false;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray candidate = hiddenName(name);
        const int fd = ::openat(m_dirFd, candidate.constData(),
                                O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *tempName = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// The bytes in a temporary file of the folder.
std::optional<WriteError> GroupCommitWriter::writeTemporary(Pending &file, const QByteArray &bytes)
{
    file.fd = createTemporary(file.name, &file.tempName);
    if (file.fd < 0)
        return error(file.name, errno);
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(file.fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : EIO;
            drop(file);
            return error(file.name, code);
        }
        data += n;
        left -= n;
    }
    return std::nullopt;
}

// A full group is made durable and named on a thread of its own while the
// next files are written, so that the wait for the disk does not hold up
// the run. One group at a time is on its way: names still come in the
// order the files were added.
std::optional<WriteError> GroupCommitWriter::sendGroup()
{
    if (auto failure = waitForGroupOnItsWay())
        return failure;
    m_groupDue = false;
    const QList<Pending> group = std::exchange(m_written, {});
    try {
        m_onItsWay = std::async(std::launch::async, [this, group] { return finish(group); });
        return std::nullopt;
    } catch (const std::system_error &) {
        // No thread to be had: the group is finished here.
        return finish(group);
    }
}

std::optional<WriteError> GroupCommitWriter::waitForGroupOnItsWay()
{
    return m_onItsWay.valid() ? m_onItsWay.get() : std::nullopt;
}

bool GroupCommitWriter::groupOnItsWayDone() const
{
    return !m_onItsWay.valid() ||
           m_onItsWay.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The files of a group on disk: returns how many, in order, are known to be.
qsizetype GroupCommitWriter::makeDurable(const QList<Pending> &group,
                                         std::optional<WriteError> *failure) const
{
    if (group.size() > kFewFiles && ::syncfs(m_dirFd) == 0)
        return group.size();
    // A failed syncfs may stem from any file of that file system; the
    // group's own files say whether one of them is affected, and which.
    for (qsizetype i = 0; i < group.size(); ++i) {
        if (::fdatasync(group.at(i).fd) != 0) {
            *failure = error(group.at(i).name, errno);
            return i;
        }
    }
    return group.size();
}

// Makes the group durable, names its files in order and syncs the folder.
// On an error the files after the one that failed are dropped.
std::optional<WriteError> GroupCommitWriter::finish(const QList<Pending> &group)
{
    std::optional<WriteError> failure;
    const qsizetype durable = makeDurable(group, &failure);
    qsizetype named = 0;
    for (; named < durable; ++named) {
        if (auto problem = giveName(group.at(named))) {
            failure = problem;
            break;
        }
        ::close(group.at(named).fd);
        ++m_named;
    }
    for (qsizetype i = named; i < group.size(); ++i)
        drop(group.at(i));
    // The names themselves on disk.
    if (named > 0 && ::fsync(m_dirFd) != 0 && !failure)
        failure = WriteError{m_folder, {}, errorText(errno)};
    return failure;
}

void GroupCommitWriter::drop(const Pending &file) const
{
    ::close(file.fd);
    if (!file.tempName.isEmpty())
        ::unlinkat(m_dirFd, file.tempName.constData(), 0);
}

// Gives the unnamed file fd the name in the folder. Linking the descriptor
// itself (AT_EMPTY_PATH) spares the walk through /proc; kernels before 6.10
// allow it only to a process with CAP_DAC_READ_SEARCH.
int GroupCommitWriter::link(int fd, const char *name)
{
    if (m_linkDescriptor) {
        if (::linkat(fd, "", m_dirFd, name, AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT && errno != EPERM)
            return -1;
        m_linkDescriptor = false;
    }
    return ::linkat(AT_FDCWD, ProcFdPath(fd).text, m_dirFd, name, AT_SYMLINK_FOLLOW);
}

std::optional<WriteError> GroupCommitWriter::giveName(const Pending &file)
{
    const QByteArray finalName = QFile::encodeName(file.name);
    if (file.tempName.isEmpty()) {
        // A free name: the unnamed file is linked to it in one step.
        if (link(file.fd, finalName.constData()) == 0)
            return std::nullopt;
        if (errno != EEXIST)
            return error(file.name, errno);
    }
    return replace(file, finalName);
}

// Renames the file's hidden name over finalName, which may exist. A file
// that is replaced keeps its permissions; one the user may not write, or a
// folder, is left alone.
std::optional<WriteError> GroupCommitWriter::replace(const Pending &file,
                                                     const QByteArray &finalName)
{
    struct stat existing {};
    if (::fstatat(m_dirFd, finalName.constData(), &existing, 0) == 0) {
        if (S_ISDIR(existing.st_mode))
            return error(file.name, EISDIR);
        if (::faccessat(m_dirFd, finalName.constData(), W_OK, 0) != 0 && errno == EACCES)
            return WriteError{m_folder, file.name,
                              QStringLiteral("the existing file is not writable")};
        // A mode that differs is put on disk before the rename, so that a
        // crash cannot show the new file with wider permissions.
        struct stat own {};
        const mode_t wanted = existing.st_mode & 0777;
        if (::fstat(file.fd, &own) == 0 && (own.st_mode & 0777) != wanted &&
            (::fchmod(file.fd, wanted) != 0 || ::fsync(file.fd) != 0))
            return error(file.name, errno);
    }
    QByteArray tempName = file.tempName;
    if (tempName.isEmpty() && !linkToHiddenName(file, &tempName))
        return error(file.name, errno);
    if (::renameat(m_dirFd, tempName.constData(), m_dirFd, finalName.constData()) == 0)
        return std::nullopt;
    const int code = errno;
    // An unnamed file's hidden link goes now; a hidden file's own name
    // goes when the file is dropped.
    if (file.tempName.isEmpty())
        ::unlinkat(m_dirFd, tempName.constData(), 0);
    return error(file.name, code);
}

bool GroupCommitWriter::linkToHiddenName(const Pending &file, QByteArray *tempName)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray candidate = hiddenName(file.name);
        if (link(file.fd, candidate.constData()) == 0) {
            *tempName = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

} // namespace norvale
