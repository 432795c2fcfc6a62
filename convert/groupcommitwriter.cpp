// The caller's side of the group writer and its writing thread: files are
// queued, written as temporary files and sent off in groups. How a file is
// written, made durable and named is in groupcommitfiles.cpp.
#include "groupcommitwriter.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace norvale {

namespace {

// Steps queued before an idle writing thread is woken for them.
constexpr std::size_t kWakeSteps = 16;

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

} // namespace norvale
