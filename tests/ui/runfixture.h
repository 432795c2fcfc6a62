#pragma once

// What the tests of runs from the main window share: a folder of small
// puzzles, the window with stand-in dialogs, a record of the status line as
// it was shown, and the checks of a window after a run.

#include "fakedialogs.h"
#include "testsupport.h"
#include "ui/winmain.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace norvale::test {

using ui::WinMain;
using namespace Qt::StringLiterals;

// Records the status line each time it is painted with a new text, so a
// text that was set but never shown goes unseen.
class StatusWatch : public QObject {
public:
    explicit StatusWatch(QLabel *label) : m_label(label) { label->installEventFilter(this); }

    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint &&
            (shown.isEmpty() || shown.constLast() != m_label->text()))
            shown.append(m_label->text());
        return false;
    }

private:
    QLabel *m_label;
};

inline int pdfPages(const QString &path)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    const QString text = QString::fromLatin1(readFile(path));
    int count = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

inline QStringList statuses(const QString &prefix, const QStringList &names)
{
    QStringList out;
    for (const QString &name : names)
        out.append(prefix + name + QStringLiteral("..."));
    return out;
}

inline QStringList names(const QString &pattern, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(pattern.arg(i));
    return out;
}

// The folders, the window and its dialogs of one test function; prepare()
// in init(), release() in cleanup().
class RunFixture : public QObject {
protected:
    // A folder with seven small puzzles and a file that is none, an empty
    // output folder, and the window with stand-in dialogs that answer
    // into them.
    void prepare()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("in")));
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("out")));
        for (int i = 1; i <= 7; ++i) {
            puzwriter::PuzzleSource source = tinySource();
            source.title = QStringLiteral("Tiny %1").arg(i);
            QVERIFY(writeFile(in(QStringLiteral("p%1.puz").arg(i)), puzwriter::write(source)));
        }
        QVERIFY(writeFile(in(QStringLiteral("junk.txt")), "not a puzzle\n"));

        m_window = std::make_unique<WinMain>();
        m_dialogs = std::make_unique<FakeDialogs>();
        m_dialogs->folder = out();
        m_dialogs->pdf = pdf();
        m_window->setDialogs(m_dialogs.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_status = std::make_unique<StatusWatch>(m_window->LabStatus);
    }
    void release()
    {
        m_status.reset();
        m_window.reset();
        m_dialogs.reset();
        m_dir.reset();
    }

    QString in(const QString &name) const { return m_dir->filePath(QStringLiteral("in/") + name); }
    QString out() const { return m_dir->filePath(QStringLiteral("out")); }
    QString pdf() const { return m_dir->filePath(QStringLiteral("run.pdf")); }

    void tick(const QString &boxes)
    {
        QCheckBox *all[] = {m_window->CheckBox1, m_window->CheckBox2, m_window->CheckBox3,
                            m_window->CheckBox4, m_window->CheckBox5};
        for (int n = 1; n <= 5; ++n)
            all[n - 1]->setChecked(boxes.contains(QChar(u'0' + n)));
    }

    // The window after a run: idle, nothing lost, the status line as given.
    void expectIdle(int rows, const QString &status)
    {
        WinMain &w = *m_window;
        QVERIFY(!w.running());
        QCOMPARE(w.cmdSend->text(), QStringLiteral("Go"));
        QCOMPARE(w.LabStatus->text(), status);
        QCOMPARE(w.ProgressBar1->value(), 0);
        QCOMPARE(w.ProgressBar1->maximum(), 1);
        QVERIFY(w.ListBox1->isEnabled());
        QVERIFY(w.GroupBox1->isEnabled());
        QCOMPARE(w.ListBox1->topLevelItemCount(), rows);
        QCOMPARE(w.ListBox1->headerItem()->text(0), norvale::fileCountHeading(rows));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WinMain> m_window;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<StatusWatch> m_status;
};

} // namespace norvale::test
