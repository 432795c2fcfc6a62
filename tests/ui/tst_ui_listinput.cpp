// The file list's inputs as the user works them: drops on the window and
// the list, "Add File..." and its chooser.

#include "filelistfixture.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

using norvale::FileRow;
using namespace norvale::test;

namespace {

// Drags the data onto the widget as a file manager does: enter, then drop.
// True when the widget took the drop as a copy.
bool dropOn(QWidget *target, QMimeData *data)
{
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(4, 4), offered, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(4, 4), offered, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

} // namespace

class TestListInput : public FileListFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareFiles(); }
    void init() { prepare(); }
    void cleanup() { release(); }

    void drops_data()
    {
        QTest::addColumn<QString>("target");
        // Local paths below the fixture folder; "http:..." is a web address.
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        for (const QString &target : {u"window"_s, u"list"_s}) {
            auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(target + u", "_s + QString::fromLatin1(name)))
                       << target;
            };
            row("files") << QStringList{u"a.puz"_s, u"b.puz"_s} << QString()
                         << QStringList{u"a.puz"_s, u"b.puz"_s};
            row("folder, walked") << QStringList{u"sub"_s} << QString()
                                  << QStringList{u"c.puz"_s, u"d.puz"_s};
            row("file and folder") << QStringList{u"b.puz"_s, u"sub"_s} << QString()
                                   << QStringList{u"b.puz"_s, u"c.puz"_s, u"d.puz"_s};
            row("stops at a web address")
                << QStringList{u"a.puz"_s, u"http://example.org/x.puz"_s, u"b.puz"_s} << QString()
                << QStringList{u"a.puz"_s};
            row("files with text beside")
                << QStringList{u"a.puz"_s} << u"a.puz"_s << QStringList{u"a.puz"_s};
            row("text only, refused") << QStringList{} << u"a.puz"_s << QStringList{};
            row("web address first, refused")
                << QStringList{u"http://example.org/x.puz"_s, u"a.puz"_s} << QString()
                << QStringList{};
        }
    }

    void drops()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, urls);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);

        WinMain &w = *m_window;
        // Something in the list already: drops add to it.
        w.ReadFolderItem(QFileInfo(file(u"b.puz"_s)));
        const QStringList before = shownNames(w);

        QMimeData data;
        QList<QUrl> list;
        for (const QString &url : urls)
            list.append(url.startsWith(u"http:") ? QUrl(url) : QUrl::fromLocalFile(file(url)));
        if (!list.isEmpty())
            data.setUrls(list);
        if (!text.isEmpty())
            data.setText(text);

        QWidget *on = target == u"window" ? static_cast<QWidget *>(&w) : w.ListBox1->viewport();
        QCOMPARE(dropOn(on, &data), !expected.isEmpty());
        QCOMPARE(shownNames(w), before + expected);
        QCOMPARE(heading(w), norvale::fileCountHeading(before.size() + expected.size()));
        // A dropped file names itself in column 2, a folder's files by
        // their folder.
        if (!expected.isEmpty() && urls.constFirst() == u"sub") {
            QCOMPARE(w.rows().at(1), (FileRow{u"c.puz"_s, u"c.puz"_s, file(u"sub/"_s)}));
        }
    }

    void addFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("expected");

        QTest::addColumn<QStringList>("more");
        QTest::newRow("a file") << u"a.puz"_s << QStringList{u"a.puz"_s} << QStringList{};
        QTest::newRow("a folder") << u"sub"_s << QStringList{u"c.puz"_s, u"d.puz"_s}
                                  << QStringList{};
        QTest::newRow("several files")
            << u"a.puz"_s << QStringList{u"a.puz"_s, u"c.puz"_s, u"b.puz"_s}
            << QStringList{u"sub/c.puz"_s, u"b.puz"_s};
        QTest::newRow("cancelled") << QString() << QStringList{} << QStringList{};
    }

    void addFile()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, more);

        WinMain &w = *m_window;
        m_dialogs->item = chosen.isEmpty() ? QString() : file(chosen);
        for (const QString &name : more)
            m_dialogs->moreItems.append(file(name));
        w.NewAttachment();
        QCOMPARE(m_dialogs->itemTexts,
                 (QStringList{u"Select a File to attach"_s, u"Select File"_s, u"Select"_s}));
        QCOMPARE(shownNames(w), expected);
        QCOMPARE(heading(w), norvale::fileCountHeading(expected.size()));
    }

    void chooser_data()
    {
        QTest::addColumn<QString>("typed"); // typed into the name field, then Return
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("chosen");

        QTest::newRow("a file") << QString() << u"a.puz"_s << u"a.puz"_s;
        QTest::newRow("a folder") << QString() << u"sub"_s << u"sub"_s;
        QTest::newRow("typed folder opens, then a file in it")
            << u"sub/"_s << u"sub/c.puz"_s << u"sub/c.puz"_s;
    }

    // The toolkit's chooser behind "Add File...": "Select" takes a file or
    // a folder and keeps its name; a typed folder ending in "/" is opened.
    void chooser()
    {
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        QFETCH(QString, chosen);

        QString buttonText;
        QString folderAfterTyping;
        QStringList filters;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            dialog->selectNameFilter(u"All Files (*)"_s);
            dialog->setDirectory(m_files.path());
            if (!typed.isEmpty()) {
                auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
                name->setText(m_files.filePath(typed));
                QTest::keyClick(name, Qt::Key_Return);
                QTRY_VERIFY(dialog->isVisible());
                folderAfterTyping = dialog->directory().absolutePath();
            }
            dialog->selectFile(file(selected));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QPushButton *select = buttons->button(QDialogButtonBox::Open);
            QTRY_VERIFY(select->isEnabled());
            QTest::qWait(50);
            buttonText = select->text();
            select->click();
        });
        // Should the chooser not end as it ought to, it is cancelled.
        QTimer::singleShot(10000, this, [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        const QStringList result = norvale::ui::QtRunDialogs().chooseItems(
            nullptr, u"Select a File to attach"_s, u"Select File"_s, u"Select"_s);
        QCOMPARE(result, QStringList{file(chosen)});
        QCOMPARE(filters, (QStringList{u"Puzzles (*.puz *.ipuz *.jpz)"_s, u"All Files (*)"_s}));
        QCOMPARE(buttonText, u"Select"_s);
        if (!typed.isEmpty())
            QCOMPARE(folderAfterTyping, file(u"sub"_s));
    }
};

QTEST_MAIN(TestListInput)
#include "tst_ui_listinput.moc"
