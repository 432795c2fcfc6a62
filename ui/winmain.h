#pragma once

// WinMain, the main window: its controls and their handlers. Its code is
// in winmain.cpp (the run state, Go, the window's events), winmaincontrols.cpp
// (the controls and their places), winmainmenus.cpp (the menu commands) and
// winmainlist.cpp (the file list). Builds on batch/, print/, filelist/,
// puzzle/ and the shared menu bar of ui/shell/.

#include "batch/batch.h"
#include "filelist/filelist.h"
#include "filelistbox.h"
#include "printoptionsdialog.h"
#include "puzzle/puzzle.h"
#include "runhost.h"
#include "runreportdialog.h"
#include "statuslabel.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMimeData;
class QPainter;
class QPrinter;
class QProgressBar;
class QPushButton;
class QStyleOptionViewItem;
class QTreeWidget;

namespace norvale::ui {

class AnchorLayout;
class RunDialogs;

class WindowRun;

// The main window: the file list, the options, the status line, the
// progress bar and "Go". It reads its controls and hands the list to a
// WindowRun, which shows in it what the run reports.
class WinMain : public QMainWindow, public RunHost, public FileListHandlers {
    Q_OBJECT
public:
    // Applies the window's design (Layout), creates its controls
    // (CreateControls) and prepares it (Event_Open). The window is not shown.
    explicit WinMain(QWidget *parent = nullptr);
    ~WinMain() override;

    // The dialogs and message boxes of a run; the toolkit's own unless a
    // replacement is set (not owned; nullptr restores the toolkit's).
    void setDialogs(RunDialogs *dialogs);
    RunDialogs &dialogs() override;

    // The design size of the content area, and its minimum.
    static constexpr QSize kContentSize{340, 453};
    static constexpr QSize kMinimumContentSize{340, 440};

    // Controls, in creation order.
    QTreeWidget *ListBox1 = nullptr;
    QPushButton *cmdSend = nullptr;
    StatusLabel *LabStatus = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QMenu *ContextualMenu1 = nullptr;
    // The menu of the empty space below the rows.
    QMenu *EmptySpaceMenu = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QCheckBox *CheckBox5 = nullptr;

    // Working fields.
    int NoOfFiles = 0;
    // Where conversions write; empty while none has been chosen.
    QString destination;
    // The printer settings, kept from run to run once a run has printed.
    std::unique_ptr<QPrinter> ps;
    // The puzzle that was read last.
    Puzzle record;

    // The file list's rows, top to bottom.
    QList<FileRow> rows() const;
    void AddRow(const FileRow &row);
    // Adds a file, or every file of a folder, as a drop does.
    void ReadFolderItem(const QFileInfo &item);
    // Shows the row count in the list's heading.
    void updatefilecount();

    // The file chooser of "Add File...", through dialogs(): files or a
    // folder, or none when the user cancelled.
    QList<QFileInfo> ShowFolderDialog();
    // "Add File...": adds what the chooser gives.
    void NewAttachment();
    // Removes the selected rows with the busy cursor; then, when
    // selectAfter is set and rows remain, selects the row now at the lowest
    // removed position (the last row when that is past the end). With no
    // selection it only says "Please select item(s) first".
    void DeleteItem(bool selectAfter);

    // Drops on the window and on the list: every dragged local file or
    // folder is added, up to the first item that is none.
    void Event_DropObject(const QMimeData *items);
    void ListBox1_DropObject(const QMimeData *items, Qt::DropAction action) override;
    // Backspace and Delete remove the selected rows. True when handled.
    bool ListBox1_KeyDown(int key) override;
    // The Menu key or Shift+F10 on the list: the context menu opens just
    // below the current row when it is selected, else below the first
    // selected row; with none selected, the menu of the empty space opens
    // at the list's top left corner.
    void ListBox1_ContextKey() override;
    // A press on a cell (row, column, position in the list's viewport). A
    // contextual click fixes the selection and opens the context menu just
    // below the clicked row, at the pointer's column; true when handled.
    bool ListBox1_CellClick(int row, int column, QPoint at, bool contextual) override;
    // A contextual click below the rows (position in the list's viewport):
    // the menu with Add File..., Sort List and Clear List.
    void ListBox1_EmptySpaceClick(QPoint at) override;
    // Stripes the even rows in the list's alternate row colour (of the
    // cell's palette, so it follows the desktop's theme). The list paints
    // the selection and the text over it.
    void ListBox1_CellBackgroundPaint(QPainter &g, const QStyleOptionViewItem &cell, int row,
                                      int column) override;
    void ListBox1_Change();
    void ListBox1_Open();
    void ContextualMenu1_Open();
    // Runs the command of that text of either context menu.
    void ContextualMenu1_Action(const QString &item);

    // The menu commands this window takes while it is in front.
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    void _FileNewAttachment_Action();
    void _filecloseWindow_Action();
    void _EditSelectAll_Action();
    void _FilePrintPreview_Action();
    // File > Print Options...: the dialog on the window's print options,
    // which take what it shows when it is confirmed.
    void _FilePrintOptions_Action();
    // File > Conversion Options...: the formats the conversion writes; the
    // conversion box's caption names them.
    void _FileConversionOptions_Action();
    // Whether File > Print Preview... has something to show now.
    bool previewAvailable() const;

    // The print options Go and the preview use; set by File > Print
    // Options..., kept for as long as the window is open.
    PrintOptions printOptions;
    // The formats Go converts to; set by File > Conversion Options..., kept
    // for as long as the window is open.
    OutputFormats conversionFormats;

    // The run that Go starts and the preview uses.
    WindowRun &run() { return *m_run; }

    // Reads the row at 1-based position p into the record. Returns the file's
    // name, or an empty text (the record untouched) when it is not a
    // readable puzzle.
    QString ParsePuzzle(int p);

    // The option boxes and the print options as a run reads them.
    BatchOptions options() const;

    // True from the start of a run (or the preview) until it has returned,
    // also while a cancelled run is still winding down: what WindowRun says.
    bool running() const;

    // File > Last Run Report...: the report of the last run, in a window of
    // its own (also reached by a click on the status line after a run that
    // reported something).
    void _FileLastRunReport_Action();
    RunReportDialog *reportDialog() const { return m_reportDialog; }

    // What a run works with (RunHost): this window as the parent of its
    // dialogs, the destination, ps and record fields, the status line and
    // the progress bar, repainted at once.
    QWidget *dialogParent() override { return this; }
    QString &runDestination() override { return destination; }
    std::unique_ptr<QPrinter> &printerSettings() override { return ps; }
    Puzzle &runRecord() override { return record; }
    QString status() const override;
    void setStatus(const QString &text) override;
    void setProgress(int value, int maximum) override;

public Q_SLOTS:
    void cmdSend_Action();
    void CheckBox1_Action();
    void CheckBox3_Action();
    void CheckBox4_Action();

    void SetGUI();
    void EnableGUI();
    void DisableGUI();
    void busy();
    void done();
    // The status line after a run: "done", "done, with N problems" (a link
    // to the report), or what a cancelled run kept.
    void showRunSummary();

    void Event_Open();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    class ListSink;

    // The button's two captions: idle and while a run is under way.
    static inline const QString kGo = QStringLiteral("Go");
    static inline const QString kCancel = QStringLiteral("Cancel");

    void Layout();
    void CreateControls();
    // How many times its design size the window is drawn for its fonts.
    qreal designScale() const;
    // Opens the context menu of a row (x: the pointer's column in the
    // list's viewport, none for a key).
    void openRowMenu(int row, std::optional<int> x);
    void _CreateControls0();
    // Follows WindowRun: the controls a run must not touch are disabled
    // while it is under way, and Go reads "Cancel".
    void runningChanged(bool running);

    AnchorLayout *m_layout = nullptr;
    RunDialogs *m_dialogs = nullptr;
    std::unique_ptr<RunDialogs> m_qtDialogs;
    std::unique_ptr<WindowRun> m_run;
    QElapsedTimer m_walkClock;
    // Set once the window is closing: a folder walk under way ends.
    bool m_closing = false;
    // The window was closed during a run: it closes when the run has
    // returned.
    bool m_closeAfterRun = false;
    QPointer<RunReportDialog> m_reportDialog;
};

// The single main window, created (and shown) on first use.
WinMain &winMain();
// The main window when there is one, without creating it.
WinMain *openWinMain();

} // namespace norvale::ui
