// Outputs under stress, part two: outputs that cannot be written (a full
// disk, a read-only folder, a folder or file the user may not write) and a
// file system without unnamed files. Each case runs alone where the system
// allows it, and is skipped where it does not.

#include "writefailurecases.h"

#include <QStandardPaths>

#include <cstdio>
#include <unistd.h>

using namespace norvale;
using namespace norvale::test;

namespace {

bool canRunAs(const QString &binary)
{
    return QStandardPaths::findExecutable(u"setpriv"_qs).size() && getuid() == 0 &&
           test::runProgram(u"setpriv"_qs, {u"--reuid=65534"_qs, u"--regid=65534"_qs,
                                            u"--clear-groups"_qs, binary, u"--version"_qs})
                   .status == 0;
}

} // namespace

// Outputs that cannot be written: the disk is full, the user may not write
// them, the file system has no unnamed files. These cases need root, a mount
// namespace of their own or FUSE; main() runs each alone, where the system
// allows it.
class TestPrivilegedWriteFailures : public WriteFailureCases {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareInputs(); }

    // A destination that fills up: a 64 KiB file system of its own.
    void diskFull_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("size");
        QTest::newRow("conversion") << u"--convert-to \"$1\" --generate-solutions"_qs << u"64k"_qs;
        QTest::newRow("pdf") << u"--print-puzzles --pdf \"$1/week.pdf\""_qs << u"64k"_qs;
        // Room for more than 64 files: the disk fills after many files of
        // the run were written, and those before the one that failed keep
        // their names, in order.
        QTest::newRow("conversion, many files first")
            << u"--convert-to \"$1\" --generate-solutions"_qs << u"512k"_qs;
    }

    void diskFull()
    {
        QFETCH(QString, options);
        QFETCH(QString, size);
        QTemporaryDir scratch;
        const QString mountPoint = scratch.filePath(u"small"_qs);
        const QString copy = scratch.filePath(u"small-copy"_qs);
        QVERIFY(QDir().mkpath(mountPoint));
        // The tmpfs lives in a mount namespace of its own; its content is
        // copied out before the namespace ends.
        const QString script = u"mount -t tmpfs -o size="_qs + size +
                               u" norvale-test \"$1\" || exit 100; \"$2\" -q "_qs + options +
                               u" \"$3\"; s=$?; cp -a \"$1\" \"$4\"; exit $s"_qs;
        const test::ProcessOutcome o =
            test::runProgram(u"unshare"_qs, {u"-m"_qs, u"sh"_qs, u"-c"_qs, script, u"sh"_qs,
                                             mountPoint, test::norvaleBinary(), m_inputs, copy});
        QVERIFY2(o.status != 100, "the tmpfs could not be mounted");
        QCOMPARE(o.status, 3);
        checkComplete(copy, m_reference);
        if (options.contains(u"pdf"_qs)) {
            QVERIFY2(QDir(copy).isEmpty(), qPrintable(o.err)); // no partial PDF
        } else {
            QVERIFY2(o.err.contains(u"cannot write "_qs) &&
                         o.err.contains(u" in "_qs + mountPoint + u": no space left"_qs),
                     qPrintable(o.err));
            QVERIFY(!QDir(copy).isEmpty());
            checkPrefix(copy, outputOrder(60));
            if (size != u"64k")
                QVERIFY(QDir(copy).entryList(QDir::Files).size() > 64);
        }
    }

    // A destination on a read-only file system (a read-only bind mount):
    // the run stops at its first file and says so, with what it kept.
    void readOnlyFolder()
    {
        QTemporaryDir scratch;
        const QString folder = scratch.filePath(u"ro"_qs);
        QVERIFY(QDir().mkpath(folder));
        const QString script = u"mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" "
                               "|| exit 100; \"$2\" -q --convert-to \"$1\" --generate-solutions "
                               "\"$3\""_qs;
        const test::ProcessOutcome o =
            test::runProgram(u"unshare"_qs, {u"-m"_qs, u"sh"_qs, u"-c"_qs, script, u"sh"_qs, folder,
                                             test::norvaleBinary(), m_inputs});
        QVERIFY2(o.status != 100, "the read-only bind mount could not be made");
        QCOMPARE(o.status, 3);
        const QString expected = u"norvale: stopped: cannot write p000.puz.txt in "_qs + folder +
                                 u": read-only file system; 0 of 60 converted\n"_qs;
        QCOMPARE(o.err, expected);
        QVERIFY(QDir(folder).isEmpty());
    }

    // A destination the user may not write, and an input the user may not read.
    void permissions()
    {
        const QString locked = m_work.filePath(u"locked"_qs);
        QVERIFY(QDir().mkpath(locked)); // owned by root, 0755
        const QString secret = m_inputs + u"/zz-secret.puz"_qs;
        QVERIFY(test::writeFile(secret, puzwriter::write(test::tinySource())));
        QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QStringList asNobody = {u"--reuid=65534"_qs,
                                      u"--regid=65534"_qs,
                                      u"--clear-groups"_qs,
                                      test::norvaleBinary(),
                                      u"-q"_qs,
                                      u"--convert-to"_qs};

        test::ProcessOutcome o =
            test::runProgram(u"setpriv"_qs, asNobody + QStringList{locked, secret});
        QCOMPARE(o.status, 1); // the unreadable entry is skipped, nothing to write
        QVERIFY2(
            o.err.contains(u"zz-secret.puz: not a readable puzzle: the file cannot be opened"_qs),
            qPrintable(o.err));

        o = test::runProgram(u"setpriv"_qs,
                             asNobody + QStringList{locked, m_inputs + u"/p000.puz"_qs});
        QCOMPARE(o.status, 3);
        QVERIFY2(o.err.contains(u"cannot write p000.puz.txt in "_qs + locked +
                                u": permission denied"_qs),
                 qPrintable(o.err));
        QVERIFY(QDir(locked).isEmpty());
        QCOMPARE(QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QFile::remove(secret);

        // A folder the user may write, holding an output of that name the
        // user may not write: it is not replaced, and nothing else is left.
        const QString shared = m_work.filePath(u"shared"_qs);
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther));
        const QString theirs = shared + u"/p000.puz.txt"_qs;
        QVERIFY(test::writeFile(theirs, "not yours")); // owned by root, 0644
        o = test::runProgram(u"setpriv"_qs,
                             asNobody + QStringList{shared, m_inputs + u"/p000.puz"_qs});
        QCOMPARE(o.status, 3);
        QVERIFY2(o.err.contains(u"cannot write p000.puz.txt in "_qs + shared +
                                u": the existing file is not writable"_qs),
                 qPrintable(o.err));
        QCOMPARE(test::readFile(theirs), QByteArray("not yours"));
        QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{u"p000.puz.txt"_qs});
    }

    // A file system without O_TMPFILE (a FUSE mount of bindfs): the outputs
    // are written under hidden temporary names and renamed; an existing file
    // is replaced and keeps its permissions; no temporary file stays.
    void withoutUnnamedFiles()
    {
        QTemporaryDir scratch;
        const QString backing = scratch.filePath(u"backing"_qs);
        const QString mountPoint = scratch.filePath(u"fuse"_qs);
        QVERIFY(QDir().mkpath(backing) && QDir().mkpath(mountPoint));
        const QString old = backing + u"/p001.puz.txt"_qs;
        QVERIFY(test::writeFile(old, "the file of an earlier run, longer than the new one"));
        QVERIFY(QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // bindfs serves the mount from this namespace until it is unmounted.
        const QString script =
            u"bindfs -f \"$1\" \"$2\" & fs=$!; n=0; "
            "until mountpoint -q \"$2\"; do n=$((n+1)); "
            "if [ $n -gt 200 ]; then kill $fs; wait $fs; exit 100; fi; sleep 0.05; done; "
            "\"$3\" -q --convert-to \"$2\" --generate-solutions \"$4\"; s=$?; "
            "umount \"$2\"; wait $fs; exit $s"_qs;
        const test::ProcessOutcome o =
            test::runProgram(u"unshare"_qs, {u"-m"_qs, u"sh"_qs, u"-c"_qs, script, u"sh"_qs,
                                             backing, mountPoint, test::norvaleBinary(), m_inputs});
        QVERIFY2(o.status != 100, "bindfs could not mount");
        QCOMPARE(o.status, 0);
        checkComplete(backing, m_reference);
        QCOMPARE(QDir(backing).entryList(QDir::Files | QDir::Hidden).size(), 120);
        QCOMPARE(QFile::permissions(old) & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser);
    }
};

namespace {

// Whether a shell script runs to success in a mount namespace of its own.
bool runsUnshared(const QString &script, const QStringList &args)
{
    return test::runProgram(u"unshare"_qs,
                            QStringList{u"-m"_qs, u"sh"_qs, u"-c"_qs, script, u"sh"_qs} + args)
               .status == 0;
}

// What a privileged case needs that this system does not give (a plain
// chroot, most containers, a user without root); empty when it has it all.
QString lacking(const QString &testCase)
{
    if (getuid() != 0)
        return u"needs root"_qs;
    if (testCase == u"permissions")
        return canRunAs(test::norvaleBinary()) ? QString()
                                               : u"cannot run a program as another user"_qs;
    QTemporaryDir scratch;
    const QString a = scratch.filePath(u"a"_qs);
    const QString b = scratch.filePath(u"b"_qs);
    if (!QDir().mkpath(a) || !QDir().mkpath(b))
        return u"no temporary folder"_qs;
    if (QStandardPaths::findExecutable(u"unshare"_qs).isEmpty() || !runsUnshared(u"true"_qs, {}))
        return u"cannot make a mount namespace of its own (unshare -m)"_qs;
    if (testCase == u"diskFull")
        return runsUnshared(u"mount -t tmpfs -o size=64k norvale-probe \"$1\" && umount \"$1\""_qs,
                            {a})
                   ? QString()
                   : u"cannot mount a tmpfs"_qs;
    if (testCase == u"readOnlyFolder")
        return runsUnshared(u"mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\""_qs,
                            {a})
                   ? QString()
                   : u"cannot make a read-only bind mount"_qs;
    if (testCase == u"withoutUnnamedFiles")
        return !QStandardPaths::findExecutable(u"bindfs"_qs).isEmpty() &&
                       runsUnshared(u"bindfs \"$1\" \"$2\" && umount \"$2\""_qs, {a, b})
                   ? QString()
                   : u"cannot mount a FUSE file system (bindfs)"_qs;
    return {};
}

// ctest's SKIP_RETURN_CODE for these tests.
constexpr int kSkipped = 77;

} // namespace

// "tst_write_privileged CASE" runs one case, or says what the system lacks
// for it and exits with kSkipped, which ctest reports as a skipped test.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CASE\n", argv[0]);
        return 2;
    }
    const QString missing = lacking(QString::fromLocal8Bit(argv[1]));
    if (!missing.isEmpty()) {
        std::printf("SKIP: %s: %s\n", argv[1], qPrintable(missing));
        return kSkipped;
    }
    TestPrivilegedWriteFailures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_write_privileged.moc"
