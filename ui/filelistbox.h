#pragma once

// The file list's own widget (FileListBox), its rows (FileListItem), the
// delegate that paints their backgrounds, what the list hands to its window
// (FileListHandlers), and the helpers for selections and the rows' menu.

#include "filelist/filelist.h"

#include <QList>
#include <QStyledItemDelegate>
#include <QTreeWidget>

class QDropEvent;
class QMimeData;
class QPainter;

// The file list's own widgets: the list that takes dropped files and hands
// its keys and presses to the main window, the painting of its rows'
// backgrounds, and the selection helpers the window's handlers use.
namespace norvale::ui {

// What the list hands to the window it belongs to: its keys, its presses,
// the files dropped on it and the painting of its cells' backgrounds.
class FileListHandlers {
public:
    virtual ~FileListHandlers() = default;
    // A key typed in the list; true when handled.
    virtual bool ListBox1_KeyDown(int key) = 0;
    // The Menu key or Shift+F10.
    virtual void ListBox1_ContextKey() = 0;
    // A press on a cell (position in the list's viewport); true when handled.
    virtual bool ListBox1_CellClick(int row, int column, QPoint at, bool contextual) = 0;
    // A contextual click below the rows (position in the list's viewport).
    virtual void ListBox1_EmptySpaceClick(QPoint at) = 0;
    // Files and folders dropped from outside.
    virtual void ListBox1_DropObject(const QMimeData *items, Qt::DropAction action) = 0;
    // Paints a cell's background before the list draws the selection and
    // the text.
    virtual void ListBox1_CellBackgroundPaint(QPainter &g, const QStyleOptionViewItem &cell,
                                              int row, int column) = 0;
};

// Whether a drag carries files and folders: its first item is a local file.
bool carriesFileItems(const QMimeData *items);

// Takes a drag of files as a copy; false when it carries none.
bool acceptFileDrag(QDropEvent *event);

// The file list: files and folders dragged in from outside, the keys and
// the presses on cells go to the window's handlers. Rows dragged within the
// list are moved by the list itself, whole, hidden columns included.
class FileListBox : public QTreeWidget {
public:
    FileListBox(FileListHandlers &window, QWidget *parent);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    FileListHandlers &m_window;
};

// A row of the file list. Rows sort by their shown names as people read
// them: letter case aside, numbers by value ("puzzle9" before "puzzle10").
class FileListItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override;
};

// Lets the window paint each cell's background before the list draws the
// selection and the text.
class CellBackgroundDelegate : public QStyledItemDelegate {
public:
    CellBackgroundDelegate(FileListHandlers &window, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    FileListHandlers *m_window;
};

// The rows with a selected cell, top to bottom.
QList<int> selectedRows(const QTreeWidget *list);

// Removes the rows (top to bottom, each once) from the list and deletes them.
void removeRows(QTreeWidget *list, const QList<int> &rows);

// Makes the row the only selected one and the current one.
void selectOnly(QTreeWidget *list, int row);

// Where the top left corner of a row's menu of the given size goes, all in
// screen coordinates: just below the row, from x on; above the row when the
// screen has no room below it, and moved left as far as the screen's right
// edge asks.
QPoint rowMenuPlace(const QRect &row, int x, QSize menu, const QRect &screen);

} // namespace norvale::ui
