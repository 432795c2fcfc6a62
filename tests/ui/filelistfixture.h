#pragma once

// What the tests of the main window's file list share: a folder of a few
// files, the window with stand-in dialogs, and the list's names, selection
// and heading as the tests read them.

#include "fakedialogs.h"
#include "testsupport.h"
#include "ui/winmain.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace norvale::test {

using ui::WinMain;
using namespace Qt::StringLiterals;

inline QStringList shownNames(const WinMain &w)
{
    QStringList names;
    for (const FileRow &row : w.rows())
        names.append(row.shown);
    return names;
}

inline QList<int> selectedRows(const WinMain &w)
{
    QList<int> rows;
    for (int i = 0; i < w.ListBox1->topLevelItemCount(); ++i) {
        if (w.ListBox1->topLevelItem(i)->isSelected())
            rows.append(i);
    }
    return rows;
}

inline void select(WinMain &w, const QList<int> &rows)
{
    w.ListBox1->clearSelection();
    for (int row : rows)
        w.ListBox1->topLevelItem(row)->setSelected(true);
}

inline QString heading(const WinMain &w)
{
    return w.ListBox1->headerItem()->text(0);
}

// The files and the window of one test function: prepareFiles() in
// initTestCase(), prepare() in init(), release() in cleanup().
class FileListFixture : public QObject {
protected:
    // a.puz, b.puz, sub/c.puz, sub/d.puz, sub/.hidden
    void prepareFiles()
    {
        QVERIFY(m_files.isValid());
        QVERIFY(QDir(m_files.path()).mkdir(u"sub"_s));
        for (const char *name : {"a.puz", "b.puz", "sub/c.puz", "sub/d.puz", "sub/.hidden"})
            QVERIFY(writeFile(file(QString::fromLatin1(name)), "x"));
    }

    void prepare()
    {
        m_window = std::make_unique<WinMain>();
        m_dialogs = std::make_unique<FakeDialogs>();
        m_window->setDialogs(m_dialogs.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void release()
    {
        m_window.reset();
        m_dialogs.reset();
        QVERIFY(!QApplication::overrideCursor());
    }

    QString file(const QString &name) const { return m_files.filePath(name); }

    QTemporaryDir m_files;
    std::unique_ptr<WinMain> m_window;
    std::unique_ptr<FakeDialogs> m_dialogs;
};

} // namespace norvale::test
