// Outputs under stress, part one: runs stopped by SIGINT, SIGTERM or
// SIGKILL at any moment, converting and printing. The cases that need
// privileges are in tst_write_privileged.cpp.

#include "writefailurecases.h"

#include <csignal>
#include <unistd.h>

using namespace norvale;
using namespace norvale::test;

namespace {

// A conversion process stopped by signalNumber after afterMs. True when the
// signal reached it while it ran.
bool stopConversion(const QStringList &args, int signalNumber, int afterMs)
{
    QProcess p;
    p.start(test::norvaleBinary(), args);
    if (!p.waitForStarted())
        return false;
    QThread::msleep(static_cast<unsigned long>(afterMs));
    ::kill(static_cast<pid_t>(p.processId()), signalNumber);
    if (!p.waitForFinished(60000))
        return false;
    if (signalNumber == SIGKILL)
        return p.exitStatus() == QProcess::CrashExit || p.exitCode() == 0;
    // A signal that comes before the program could set up its handler ends
    // it at once, before it has written anything.
    return p.exitStatus() == QProcess::CrashExit || p.exitCode() == 0 ||
           p.exitCode() == 128 + signalNumber;
}

} // namespace

// Runs that are stopped: the run ends before its next entry, and every
// output file present is complete.
class TestWriteFailures : public WriteFailureCases {
    Q_OBJECT

    // 1,000 puzzles: a conversion of 2,000 files.
    static constexpr int kMany = 1000;
    QString m_many;
    QString m_manyReference;
    // How long a whole conversion of them took, to stop others part way.
    qint64 m_manyMs = 0;

private Q_SLOTS:
    void initTestCase()
    {
        prepareInputs();
        m_many = m_work.filePath(u"many"_qs);
        m_manyReference = m_work.filePath(u"many-reference"_qs);
        QVERIFY(QDir().mkpath(m_many));
        makePuzzles(m_many, kMany);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(
            test::runProgram(test::norvaleBinary(), {u"-q"_qs, u"--convert-to"_qs, m_manyReference,
                                                     u"--generate-solutions"_qs, m_many})
                .status,
            0);
        m_manyMs = clock.elapsed();
    }

    // SIGINT or SIGTERM at any moment: the run stops before its next entry
    // and every file it leaves is complete.
    void signals_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<int>("afterMs");
        for (int ms : {5, 40, 120, 300}) {
            QTest::addRow("SIGINT after %d ms", ms) << SIGINT << ms;
            QTest::addRow("SIGTERM after %d ms", ms) << SIGTERM << ms;
        }
    }

    void signals()
    {
        QFETCH(int, signalNumber);
        QFETCH(int, afterMs);
        QTemporaryDir out;
        QProcess p;
        p.start(test::norvaleBinary(), {u"-q"_qs, u"--convert-to"_qs, out.path(),
                                        u"--generate-solutions"_qs, m_inputs, m_inputs, m_inputs});
        QVERIFY(p.waitForStarted());
        QThread::msleep(static_cast<unsigned long>(afterMs));
        ::kill(static_cast<pid_t>(p.processId()), signalNumber);
        QVERIFY(p.waitForFinished(60000));
        // A signal that comes before the program could set up its handler
        // ends it at once, before it has written anything.
        if (p.exitStatus() == QProcess::CrashExit)
            QVERIFY(QDir(out.path()).isEmpty());
        else
            QVERIFY2(p.exitCode() == 0 || p.exitCode() == 128 + signalNumber,
                     qPrintable(QString::number(p.exitCode())));
        checkComplete(out.path(), m_reference);
    }

    // A conversion of 2,000 files stopped at several moments. After SIGINT
    // or SIGTERM the files complete so far are committed; after SIGKILL,
    // every file under its name is complete. Either way the names present
    // are the first ones of the list order, and no temporary file is left:
    // into a new folder, an unnamed temporary file vanishes with the process.
    void stopManyFiles_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<int>("percent"); // of the time a whole run takes
        for (int percent : {10, 40, 80}) {
            QTest::addRow("SIGINT at %d%%", percent) << SIGINT << percent;
            QTest::addRow("SIGTERM at %d%%", percent) << SIGTERM << percent;
        }
        for (int percent : {2, 10, 25, 40, 55, 70, 85, 95})
            QTest::addRow("SIGKILL at %d%%", percent) << SIGKILL << percent;
    }

    void stopManyFiles()
    {
        QFETCH(int, signalNumber);
        QFETCH(int, percent);
        QTemporaryDir out;
        QVERIFY(stopConversion(
            {u"-q"_qs, u"--convert-to"_qs, out.path(), u"--generate-solutions"_qs, m_many},
            signalNumber, int(m_manyMs * percent / 100)));
        checkComplete(out.path(), m_manyReference);
        checkPrefix(out.path(), outputOrder(kMany));
    }

    // SIGKILL while existing files are replaced: each name holds the old
    // file or the whole new one, never a mixture or a part. A replacement is
    // linked to a hidden name and renamed over the old file; a kill between
    // the two leaves that hidden name, with the complete new file under it.
    void killWhileReplacing_data()
    {
        QTest::addColumn<int>("percent"); // of the time a whole run takes
        for (int percent : {10, 30, 50, 70, 90})
            QTest::addRow("at %d%%", percent) << percent;
    }

    void killWhileReplacing()
    {
        QFETCH(int, percent);
        QTemporaryDir out;
        const QStringList order = outputOrder(kMany);
        for (const QString &name : order)
            QVERIFY(test::writeFile(out.filePath(name), "the file of an earlier run\r\n"));
        QVERIFY(stopConversion(
            {u"-q"_qs, u"--convert-to"_qs, out.path(), u"--generate-solutions"_qs, m_many}, SIGKILL,
            int(m_manyMs * percent / 100)));
        int replaced = 0;
        for (const QString &name : order) {
            const QByteArray now = test::readFile(out.filePath(name));
            if (now == test::readFile(m_manyReference + u'/' + name))
                ++replaced;
            else
                QVERIFY2(now == "the file of an earlier run\r\n", qPrintable(name));
        }
        // Replaced in list order: the new files are the first ones.
        for (int i = 0; i < order.size(); ++i) {
            const bool isNew = test::readFile(out.filePath(order.at(i))) ==
                               test::readFile(m_manyReference + u'/' + order.at(i));
            QVERIFY2(isNew == (i < replaced), qPrintable(order.at(i)));
        }
        const QStringList hidden = QDir(out.path())
                                       .entryList(QDir::Files | QDir::Hidden)
                                       .filter(QRegularExpression(u"^\\."_qs));
        QVERIFY2(hidden.size() <= 1, qPrintable(hidden.join(u", "_qs)));
        for (const QString &temp : hidden) {
            const QString name = temp.mid(1).section(u'.', 0, -2);
            QVERIFY2(order.contains(name), qPrintable(temp));
            QCOMPARE(test::readFile(out.filePath(temp)),
                     test::readFile(m_manyReference + u'/' + name));
        }
    }

    // A print job stopped halfway leaves no PDF at all, and no partial one.
    void stoppedPdf()
    {
        QTemporaryDir out;
        const QString pdf = out.filePath(u"week.pdf"_qs);
        QProcess p;
        p.start(test::norvaleBinary(), {u"-q"_qs, u"--print-puzzles"_qs, u"--print-solutions"_qs,
                                        u"--pdf"_qs, pdf, m_inputs, m_inputs});
        QVERIFY(p.waitForStarted());
        QThread::msleep(400);
        ::kill(static_cast<pid_t>(p.processId()), SIGINT);
        QVERIFY(p.waitForFinished(60000));
        if (p.exitCode() == 0) {
            QVERIFY(QFile::exists(pdf)); // finished before the signal: a whole PDF
        } else {
            QCOMPARE(p.exitCode(), 128 + SIGINT);
            QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }
};

QTEST_GUILESS_MAIN(TestWriteFailures)
#include "tst_write_failures.moc"
