#pragma once

// What the tests of outputs under stress share: generated puzzles, the
// checks that every output present is complete and that names come in list
// order, and a fixture with 60 puzzles and a whole conversion of them.

#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace norvale::test {

// n generated 21 x 21 puzzles in folder.
inline void makePuzzles(const QString &folder, int n)
{
    for (int i = 0; i < n; ++i) {
        norvale::puzwriter::PuzzleSource s;
        s.title = QStringLiteral("Puzzle %1").arg(i);
        for (int r = 0; r < 21; ++r) {
            QString row;
            for (int c = 0; c < 21; ++c)
                row += (r * 5 + c * 3 + i) % 9 == 0 ? u'.' : QChar(u'A' + (r * c + i) % 26);
            s.rows.append(row);
        }
        for (int k = 0; k < 400; ++k) {
            s.across.append(QStringLiteral("Across clue number %1 of puzzle %2").arg(k).arg(i));
            s.down.append(QStringLiteral("Down clue number %1 of puzzle %2").arg(k).arg(i));
        }
        QVERIFY(writeFile(QStringLiteral("%1/p%2.puz").arg(folder).arg(i, 3, 10, QLatin1Char('0')),
                          norvale::puzwriter::write(s)));
    }
}

// Every file in dir must equal the file of the same name in reference:
// complete, never partial, and nothing else (no temporary files).
inline void checkComplete(const QString &dir, const QString &reference)
{
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QByteArray expected = readFile(reference + u'/' + name);
        QVERIFY2(!expected.isEmpty(), qPrintable(u"unexpected file "_qs + name));
        QVERIFY2(readFile(dir + u'/' + name) == expected, qPrintable(u"partial file "_qs + name));
    }
}

// The outputs of the puzzles of makePuzzles in the order a run writes them.
inline QStringList outputOrder(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i) {
        const QString puzzle = QStringLiteral("p%1.puz").arg(i, 3, 10, QLatin1Char('0'));
        names << puzzle + u".txt"_qs << puzzle + u".sol.txt"_qs;
    }
    return names;
}

// Names are given in list order: the files present are the first ones of
// the run's order, with no gap.
inline void checkPrefix(const QString &dir, const QStringList &order)
{
    const QStringList present = QDir(dir).entryList(QDir::Files);
    const QStringList expected = order.mid(0, present.size());
    QCOMPARE(QSet<QString>(present.begin(), present.end()),
             QSet<QString>(expected.begin(), expected.end()));
}

// What the cases share: a folder of their own (other users may enter it),
// 60 puzzles and the outputs of a whole conversion of them.
class WriteFailureCases : public QObject {
protected:
    QTemporaryDir m_work;
    QString m_inputs;
    QString m_reference;

    void prepareInputs()
    {
        QFile::setPermissions(m_work.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther);
        m_inputs = m_work.filePath(u"in"_qs);
        m_reference = m_work.filePath(u"reference"_qs);
        QVERIFY(QDir().mkpath(m_inputs));
        makePuzzles(m_inputs, 60);
        const ProcessOutcome o =
            runProgram(norvaleBinary(), {u"-q"_qs, u"--convert-to"_qs, m_reference,
                                         u"--generate-solutions"_qs, m_inputs});
        QCOMPARE(o.status, 0);
    }
};

} // namespace norvale::test
