// The main window's file list: what goes in (drops, "Add File...", folder
// walks), what comes out (Delete, the context menu) and how it shows (the
// count in its heading, the stripes).
#include "filelistbox.h"
#include "rundialogs.h"
#include "winmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTreeWidget>
#include <QUrl>

namespace norvale::ui {

namespace {
// How often a folder walk lets the window handle its events.
constexpr qint64 kWalkRepaintMs = 20;
} // namespace

// Rows found by a folder walk go straight into the list.
class WinMain::ListSink : public FileListSink {
public:
    explicit ListSink(WinMain &window) : m_window(window) {}

    void addRow(const FileRow &row) override { m_window.AddRow(row); }
    void updatefilecount() override { m_window.updatefilecount(); }
    // The window stays responsive during a long walk and shows the count
    // growing, but is not repainted for every file: that would make the
    // walk many times slower than the files it finds.
    void yield() override
    {
        QElapsedTimer &clock = m_window.m_walkClock;
        if (clock.isValid() && clock.elapsed() < kWalkRepaintMs)
            return;
        QCoreApplication::processEvents();
        clock.start();
    }
    // A window closed during the walk ends it at once.
    bool stopped() override { return m_window.m_closing; }

private:
    WinMain &m_window;
};

QList<FileRow> WinMain::rows() const
{
    QList<FileRow> result;
    const int n = ListBox1->topLevelItemCount();
    result.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem *item = ListBox1->topLevelItem(i);
        result.append({item->text(0), item->text(1), item->text(2)});
    }
    return result;
}

void WinMain::AddRow(const FileRow &row)
{
    auto *item = new FileListItem({row.shown, row.name, row.folder});
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
                   Qt::ItemNeverHasChildren);
    ListBox1->addTopLevelItem(item);
}

void WinMain::ReadFolderItem(const QFileInfo &item)
{
    if (m_closing)
        return;
    const int before = ListBox1->topLevelItemCount();
    ListSink sink(*this);
    norvale::ReadFolderItem(item, sink);
    // What was just added comes into view.
    if (ListBox1->topLevelItemCount() > before)
        ListBox1->scrollToItem(ListBox1->topLevelItem(ListBox1->topLevelItemCount() - 1));
}

void WinMain::updatefilecount()
{
    ListBox1->headerItem()->setText(0, fileCountHeading(ListBox1->topLevelItemCount()));
}

QList<QFileInfo> WinMain::ShowFolderDialog()
{
    QList<QFileInfo> items;
    for (const QString &chosen :
         dialogs().chooseItems(this, QStringLiteral("Select a File to attach"),
                               QStringLiteral("Select File"), QStringLiteral("Select")))
        items.append(QFileInfo(chosen));
    return items;
}

void WinMain::NewAttachment()
{
    // The list a run reads stays as it is until the run has returned.
    if (running())
        return;
    for (const QFileInfo &item : ShowFolderDialog())
        ReadFolderItem(item);
}

void WinMain::DeleteItem(bool selectAfter)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<int> selected = selectedRows(ListBox1);
    if (selected.isEmpty()) {
        QApplication::restoreOverrideCursor();
        dialogs().message(this, QStringLiteral("Please select item(s) first"));
        return;
    }
    removeRows(ListBox1, selected);
    const int remaining = ListBox1->topLevelItemCount();
    if (selectAfter && remaining > 0)
        selectOnly(ListBox1, std::min(selected.constFirst(), remaining - 1));
    repaint();
    QApplication::restoreOverrideCursor();
}

void WinMain::Event_DropObject(const QMimeData *items)
{
    if (items && !running()) {
        for (const QUrl &url : items->urls()) {
            if (!url.isLocalFile())
                break;
            ReadFolderItem(QFileInfo(url.toLocalFile()));
        }
    }
    updatefilecount();
}

void WinMain::ListBox1_DropObject(const QMimeData *items, Qt::DropAction)
{
    Event_DropObject(items);
}

bool WinMain::ListBox1_KeyDown(int key)
{
    if (key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return false;
    DeleteItem(true);
    updatefilecount();
    return true;
}

void WinMain::ListBox1_ContextKey()
{
    const QList<int> selected = selectedRows(ListBox1);
    if (selected.isEmpty()) {
        ListBox1_EmptySpaceClick(QPoint(0, 0));
        return;
    }
    QTreeWidgetItem *current = ListBox1->currentItem();
    const int row = current && current->isSelected() ? ListBox1->indexOfTopLevelItem(current)
                                                     : selected.constFirst();
    openRowMenu(row, std::nullopt);
}

// The menu opens just below the row, so that it hides neither the row nor
// the pointer; at the pointer's column for a click, at the row's start for
// a key.
void WinMain::openRowMenu(int row, std::optional<int> x)
{
    const QTreeWidgetItem *item = ListBox1->topLevelItem(row);
    ListBox1->scrollToItem(item);
    const QRect shown = ListBox1->visualItemRect(item);
    const QWidget *viewport = ListBox1->viewport();
    const QRect onScreen(viewport->mapToGlobal(shown.topLeft()), shown.size());
    const int left = x ? viewport->mapToGlobal(QPoint(*x, 0)).x() : onScreen.left();
    ContextualMenu1->popup(rowMenuPlace(onScreen, left, ContextualMenu1->sizeHint(),
                                        ListBox1->screen()->availableGeometry()));
}

void WinMain::ListBox1_EmptySpaceClick(QPoint at)
{
    EmptySpaceMenu->popup(ListBox1->viewport()->mapToGlobal(at));
}

bool WinMain::ListBox1_CellClick(int row, int, QPoint at, bool contextual)
{
    if (!contextual)
        return false;
    // A single selection follows the click; a larger one is what the
    // command is meant for and stays.
    if (selectedRows(ListBox1).size() <= 1) {
        selectOnly(ListBox1, row);
        ListBox1->viewport()->update();
    }
    openRowMenu(row, at.x());
    return true;
}

void WinMain::ListBox1_CellBackgroundPaint(QPainter &g, const QStyleOptionViewItem &cell, int row,
                                           int)
{
    if (row % 2 == 0)
        g.fillRect(cell.rect, cell.palette.brush(QPalette::AlternateBase));
}

void WinMain::ListBox1_Change()
{
    updatefilecount();
}

void WinMain::ListBox1_Open()
{
    // Files and folders from outside; rows of the list itself.
    ListBox1->setAcceptDrops(true);
    ListBox1->viewport()->setAcceptDrops(true);
}

namespace {
// Fills a menu from its items separated by ",", "-" making a separator.
void fillMenu(QMenu *menu, const QString &items)
{
    for (const QString &item : items.split(u',')) {
        if (item == u"-")
            menu->addSeparator();
        else
            menu->addAction(item);
    }
}
} // namespace

void WinMain::ContextualMenu1_Open()
{
    fillMenu(ContextualMenu1, QStringLiteral("Sort List,-,Delete Item,-,Clear List"));
    fillMenu(EmptySpaceMenu, QStringLiteral("Add File...,-,Sort List,-,Clear List"));
}

void WinMain::ContextualMenu1_Action(const QString &item)
{
    if (item == u"Delete Item") {
        const QList<int> selected = selectedRows(ListBox1);
        if (selected.isEmpty()) {
            dialogs().message(this, QStringLiteral("Please select item first"));
            return;
        }
        // Only the topmost selected row goes; the others stay selected.
        const int row = selected.constFirst();
        delete ListBox1->takeTopLevelItem(row);
        if (QTreeWidgetItem *next = ListBox1->topLevelItem(row))
            next->setSelected(false);
    } else if (item == u"Clear List") {
        ListBox1->clear();
    } else if (item == u"Sort List") {
        // By the shown names, as FileListItem compares them.
        ListBox1->sortItems(0, Qt::AscendingOrder);
    } else if (item == u"Add File...") {
        NewAttachment();
    }
}

} // namespace norvale::ui
