// What a start of the program does before any window opens: without a
// display, the window is refused with one line that names the batch
// options, while the batch itself runs; Qt's own options are taken by Qt.
#include "testsupport.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("refused");

        QTest::newRow("a file") << QStringList{u"$FILE"_s} << 2 << true;
        QTest::newRow("nothing") << QStringList{} << 2 << true;
        QTest::newRow("the batch runs")
            << QStringList{u"--convert-to"_s, u"$OUT"_s, u"$FILE"_s} << 0 << false;
        QTest::newRow("help") << QStringList{u"--help"_s} << 0 << false;
        // Qt's own options are Qt's: the batch runs with them, and the
        // window is refused for want of a display, not for an unknown option.
        QTest::newRow("Qt's options, the batch runs")
            << QStringList{u"-style"_s,       u"Fusion"_s, u"-platform"_s, u"offscreen"_s,
                           u"--convert-to"_s, u"$OUT"_s,   u"$FILE"_s}
            << 0 << false;
        QTest::newRow("Qt's options, version")
            << QStringList{u"-style"_s, u"Fusion"_s, u"--version"_s} << 0 << false;
        QTest::newRow("Qt's options, a file")
            << QStringList{u"-style"_s, u"Fusion"_s, u"$FILE"_s} << 2 << true;
    }

    void withoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(bool, refused);

        QTemporaryDir dir;
        const QString file = dir.filePath(u"tiny.puz"_s);
        QVERIFY(
            norvale::test::writeFile(file, norvale::puzwriter::write(norvale::test::tinySource())));
        arguments.replaceInStrings(u"$FILE"_s, file);
        arguments.replaceInStrings(u"$OUT"_s, dir.filePath(u"out"_s));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            env.remove(name);

        const norvale::test::ProcessOutcome o =
            norvale::test::runProgram(norvale::test::norvaleBinary(), arguments, env);
        QCOMPARE(o.status, status);
        if (refused) {
            QCOMPARE(o.err.count(u'\n'), 1);
            for (const QString &option : {u"--print-puzzles"_s, u"--convert-to"_s, u"--pdf"_s})
                QVERIFY2(o.err.contains(option), qPrintable(o.err));
            QVERIFY2(o.err.contains(u"display"_s), qPrintable(o.err));
        }
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
