#include "batch/outputguard.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace norvale;

// The guard settles, when the pass starts, which names of the folder are
// puzzles of the list, and answers from that.
class TestOutputGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A puzzle of the list, in the folder itself or reached through a link
    // from elsewhere, is never replaced; a new folder forbids nothing but a
    // second .puz of the same name.
    void forbidden()
    {
        QTemporaryDir folder, elsewhere, fresh;
        QVERIFY(test::writeFile(folder.filePath(u"x.puz"_qs), "puzzle"));
        QVERIFY(test::writeFile(folder.filePath(u"a.puz"_qs), "puzzle"));
        QVERIFY(test::writeFile(folder.filePath(u"other.puz"_qs), "not in the list"));
        QVERIFY(QFile::link(folder.filePath(u"x.puz"_qs), elsewhere.filePath(u"y.jpz"_qs)));
        const QList<FileRow> rows = {{u"y.jpz"_qs, u"y.jpz"_qs, elsewhere.path() + u'/'},
                                     {u"a.puz"_qs, u"a.puz"_qs, folder.path() + u'/'}};

        OutputGuard guard(folder.path(), rows);
        guard.setInput(folder.filePath(u"a.puz"_qs));
        QCOMPARE(guard.forbidden(u"a.puz"_qs, OutputFormat::Puz),
                 u"a.puz would replace the puzzle it is converted from; choose another folder"_qs);
        QCOMPARE(guard.forbidden(u"x.puz"_qs, OutputFormat::Puz),
                 u"x.puz would replace a puzzle of the list; choose another folder"_qs);
        QCOMPARE(guard.forbidden(u"other.puz"_qs, OutputFormat::Puz), QString());

        OutputGuard intoNew(fresh.filePath(u"made-by-the-run"_qs), rows);
        intoNew.setInput(elsewhere.filePath(u"y.jpz"_qs));
        QCOMPARE(intoNew.forbidden(u"y.puz"_qs, OutputFormat::Puz), QString());
        intoNew.setInput(folder.filePath(u"a.puz"_qs));
        QVERIFY(intoNew.forbidden(u"y.puz"_qs, OutputFormat::Puz)
                    .contains(u"would replace the file this run wrote from"_qs));
    }
};

QTEST_GUILESS_MAIN(TestOutputGuard)
#include "tst_outputguard.moc"
