// The file list as the user edits it: the Delete keys, the contextual
// click and its menu's commands, and the row stripes. What comes into the
// list is in tst_ui_listinput.cpp.

#include "filelistfixture.h"

#include <QAction>
#include <QMenu>

using norvale::FileRow;
using namespace norvale::test;

class TestFileList : public FileListFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareFiles(); }
    void init() { prepare(); }
    void cleanup() { release(); }

    void deleteKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("remaining");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::addColumn<QString>("message");

        const int del = Qt::Key_Delete;
        const int back = Qt::Key_Backspace;
        QTest::newRow("Delete, one row")
            << del << 5 << QList<int>{1} << QList<int>{0, 2, 3, 4} << QList<int>{1} << QString();
        QTest::newRow("Backspace, rows apart")
            << back << 5 << QList<int>{1, 3} << QList<int>{0, 2, 4} << QList<int>{1} << QString();
        QTest::newRow("block up to the end")
            << del << 5 << QList<int>{3, 4} << QList<int>{0, 1, 2} << QList<int>{2} << QString();
        QTest::newRow("every row")
            << back << 5 << QList<int>{0, 1, 2, 3, 4} << QList<int>{} << QList<int>{} << QString();
        QTest::newRow("nothing selected") << del << 5 << QList<int>{} << QList<int>{0, 1, 2, 3, 4}
                                          << QList<int>{} << u"Please select item(s) first"_s;
        // Too many blocks to remove one by one: the list is sorted out at once.
        QList<int> odd, even;
        for (int i = 0; i < 100; ++i)
            (i % 2 ? odd : even).append(i);
        QTest::newRow("every other row of 100")
            << del << 100 << odd << even << QList<int>{1} << QString();
    }

    void deleteKeys()
    {
        QFETCH(int, key);
        QFETCH(int, rows);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, remaining);
        QFETCH(QList<int>, selectedAfter);
        QFETCH(QString, message);

        WinMain &w = *m_window;
        fillNumbered(rows);
        select(w, selected);
        w.ListBox1->setFocus();
        QTest::keyClick(w.ListBox1, Qt::Key(key));

        QStringList expected;
        for (int n : remaining)
            expected.append(QString::number(n));
        QCOMPARE(shownNames(w), expected);
        QCOMPARE(selectedRows(w), selectedAfter);
        QCOMPARE(heading(w), norvale::fileCountHeading(remaining.size()));
        QCOMPARE(m_dialogs->messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(m_dialogs->messages.at(0).text, message);
    }

    void contextualClick_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("clicked"); // -1: the empty space below the rows
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::addColumn<QString>("menu");

        const QString rows = u"Sort List,-,Delete Item,-,Clear List"_s;
        const QString space = u"Add File...,-,Sort List,-,Clear List"_s;
        QTest::newRow("nothing selected") << QList<int>{} << 2 << QList<int>{2} << rows;
        QTest::newRow("another row selected") << QList<int>{0} << 2 << QList<int>{2} << rows;
        QTest::newRow("the selected row") << QList<int>{2} << 2 << QList<int>{2} << rows;
        QTest::newRow("several rows stay") << QList<int>{0, 1} << 3 << QList<int>{0, 1} << rows;
        QTest::newRow("below the rows") << QList<int>{1} << -1 << QList<int>{1} << space;
    }

    void contextualClick()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, clicked);
        QFETCH(QList<int>, selectedAfter);
        QFETCH(QString, menu);

        WinMain &w = *m_window;
        fillNumbered(4);
        select(w, selected);
        QTreeWidget *list = w.ListBox1;
        const QRect last = list->visualItemRect(list->topLevelItem(3));
        const QPoint at = clicked >= 0
                              ? list->visualItemRect(list->topLevelItem(clicked)).center()
                              : QPoint(last.center().x(), last.bottom() + 2 * last.height());
        QVERIFY(list->viewport()->rect().contains(at));
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);

        QCOMPARE(selectedRows(w), selectedAfter);
        QMenu *shown = clicked >= 0 ? w.ContextualMenu1 : w.EmptySpaceMenu;
        QTRY_VERIFY(shown->isVisible());
        QStringList entries;
        for (const QAction *action : shown->actions())
            entries.append(action->isSeparator() ? u"-"_s : action->text());
        QCOMPARE(entries.join(u','), menu);
        shown->close();
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
        QCOMPARE(shownNames(w), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s}));
    }

    void contextCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("remaining"); // of the rows of sortRows()
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::addColumn<QString>("message");

        QTest::newRow("Delete Item") << u"Delete Item"_s << QList<int>{1} << QList<int>{0, 2, 3, 4}
                                     << QList<int>{} << QString();
        // The row that moves up into the deleted one's place is deselected.
        QTest::newRow("Delete Item, three selected")
            << u"Delete Item"_s << QList<int>{1, 2, 3} << QList<int>{0, 2, 3, 4} << QList<int>{2}
            << QString();
        QTest::newRow("Delete Item, the last row")
            << u"Delete Item"_s << QList<int>{4} << QList<int>{0, 1, 2, 3} << QList<int>{}
            << QString();
        QTest::newRow("Delete Item, nothing selected")
            << u"Delete Item"_s << QList<int>{} << QList<int>{0, 1, 2, 3, 4} << QList<int>{}
            << u"Please select item first"_s;
        QTest::newRow("Clear List")
            << u"Clear List"_s << QList<int>{2} << QList<int>{} << QList<int>{} << QString();
        // By the shown name alone, letter case aside and numbers by value;
        // the two a.puz end up side by side, each with its own folder, in
        // the order they had.
        QTest::newRow("Sort List") << u"Sort List"_s << QList<int>{0} << QList<int>{1, 3, 2, 4, 0}
                                   << QList<int>{4} << QString();
        // The chooser's file comes last; the rows stay as they were.
        QTest::newRow("Add File...") << u"Add File..."_s << QList<int>{2}
                                     << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{2} << QString();
    }

    void contextCommands()
    {
        QFETCH(QString, command);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, remaining);
        QFETCH(QList<int>, selectedAfter);
        QFETCH(QString, message);

        WinMain &w = *m_window;
        QList<FileRow> original = sortRows();
        for (const FileRow &row : original)
            w.AddRow(row);
        select(w, selected);
        m_dialogs->item = file(u"a.puz"_s);
        original.append({u"a.puz"_s, QString(), file(u"a.puz"_s)});

        QAction *chosen = nullptr;
        for (QAction *action : w.ContextualMenu1->actions() + w.EmptySpaceMenu->actions()) {
            if (action->text() == command)
                chosen = action;
        }
        QVERIFY(chosen);
        chosen->trigger();

        QList<FileRow> expected;
        for (int n : remaining)
            expected.append(original.at(n));
        QCOMPARE(w.rows(), expected);
        QCOMPARE(selectedRows(w), selectedAfter);
        QCOMPARE(heading(w), norvale::fileCountHeading(remaining.size()));
        QCOMPARE(m_dialogs->messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(m_dialogs->messages.at(0).text, message);
    }

    // Even rows are striped in the palette's alternate row colour, whatever
    // rows a deletion or a sort moved there.
    void stripes_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("alternate");
        QTest::newRow("light") << QColor(255, 255, 255) << QColor(237, 243, 254);
        QTest::newRow("dark") << QColor(30, 30, 30) << QColor(52, 52, 56);
    }

    void stripes()
    {
        QFETCH(QColor, base);
        QFETCH(QColor, alternate);
        WinMain &w = *m_window;
        QPalette colours = w.palette();
        colours.setColor(QPalette::Base, base);
        colours.setColor(QPalette::AlternateBase, alternate);
        w.setPalette(colours);
        for (const QString &name : {u"4"_s, u"3"_s, u"2"_s, u"1"_s, u"0"_s})
            w.AddRow({name, QString(), u"/puzzles/"_s + name});
        QCOMPARE(stripedRows(), (QList<bool>{true, false, true, false, true}));

        select(w, {0});
        w.DeleteItem(false);
        QCOMPARE(shownNames(w), (QStringList{u"3"_s, u"2"_s, u"1"_s, u"0"_s}));
        QCOMPARE(stripedRows(), (QList<bool>{true, false, true, false}));

        w.ContextualMenu1_Action(u"Sort List"_s);
        QCOMPARE(shownNames(w), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(stripedRows(), (QList<bool>{true, false, true, false}));
    }

private:
    void fillNumbered(int n)
    {
        for (int i = 0; i < n; ++i)
            m_window->AddRow({QString::number(i), QString(), u"/puzzles/"_s + QString::number(i)});
    }

    static QList<FileRow> sortRows()
    {
        return {{u"c10.puz"_s, u"c10.puz"_s, u"/x/"_s},
                {u"a.puz"_s, QString(), u"/y/a.puz"_s},
                {u"B.puz"_s, u"B.puz"_s, u"/z/"_s},
                {u"a.puz"_s, u"a.puz"_s, u"/w/"_s},
                {u"c9.puz"_s, u"c9.puz"_s, u"/v/"_s}};
    }

    // Whether each row shows the alternate row colour at its right end, away
    // from the text; the other rows must show the list's base colour.
    QList<bool> stripedRows() const
    {
        QTreeWidget *list = m_window->ListBox1;
        list->clearSelection();
        const QImage shot = list->viewport()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QRgb stripe = list->palette().color(QPalette::AlternateBase).rgb();
        const QRgb base = list->palette().color(QPalette::Base).rgb();
        QList<bool> striped;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QRect cell = list->visualItemRect(list->topLevelItem(i));
            const QPoint at(cell.right() - 8, cell.center().y());
            const QRgb shown = shot.pixel((QPointF(at) * ratio).toPoint());
            if (shown != stripe && shown != base)
                return {};
            striped.append(shown == stripe);
        }
        return striped;
    }
};

QTEST_MAIN(TestFileList)
#include "tst_ui_filelist.moc"
