// The help window: its design and the help text.

#include "winhelp.h"

#include "anchors.h"
#include "markup.h"
#include "ui/shell/menubar.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QStringList>
#include <QTextBrowser>
#include <QTextCursor>

namespace norvale::ui {

namespace {

// A read-only field whose web addresses are links in the palette's link
// colour; a click opens them in the desktop's browser, never in the field.
class StyledTextField : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void changeEvent(QEvent *event) override
    {
        QTextBrowser::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            markLinks(*document(), palette().link());
    }
};

} // namespace

QTextEdit *newStyledTextField(QWidget *parent, const QString &name)
{
    auto *field = new StyledTextField(parent);
    field->setObjectName(name);
    field->setOpenExternalLinks(true);
    field->setReadOnly(true);
    field->setAcceptRichText(false);
    field->setTabChangesFocus(true);
    field->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    field->setLineWrapMode(QTextEdit::WidgetWidth);
    // A little air between the border and the text.
    field->document()->setDocumentMargin(6);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont font = QApplication::font();
    font.setPointSize(12);
    font.setBold(false);
    font.setItalic(false);
    field->setFont(font);
    return field;
}

void renderFieldMarkup(QTextEdit &field, bool resolveEntities)
{
    renderMarkup(*field.document(), resolveEntities);
    markLinks(*field.document(), field.palette().link());
    field.setTextCursor(QTextCursor(field.document()));
    field.verticalScrollBar()->setValue(0);
}

WinHelp::WinHelp(QWidget *parent) : QMainWindow(parent)
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    EditField1_Open();
}

// "Close Window" (Ctrl+W) and Escape close the help window.
void WinHelp::AddMenuHandlers()
{
    MenuBar1().AddMenuHandler(this, QStringLiteral("FileCloseWindow"), [this] { close(); });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void WinHelp::Layout()
{
    setObjectName(QStringLiteral("winHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMenuBar(MenuBar1().createMenuBarWidget(this));
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);
    // The content area's layout gives the window its minimum below the bar.
    setMaximumSize(32000, 32000);
}

void WinHelp::CreateControls()
{
    QWidget *content = centralWidget();
    auto *layout = new AnchorLayout(kContentSize, kMinimumSize, content);
    EditField1 = newStyledTextField(content, QStringLiteral("EditField1"));
    // The field's border lies just outside the content area on every side.
    layout->addWidget(EditField1, QRect(-2, -2, 402, 402),
                      Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    EditField1->setPlainText(helpText());
    // Open with the content area at its design size below the bar.
    resize(this->layout()->totalSizeHint());
}

void WinHelp::EditField1_Open()
{
    renderFieldMarkup(*EditField1, true);
}

// The help page. Each element is one line (a paragraph on screen); a
// paragraph about a new feature goes with the section that names it.
QString WinHelp::helpText()
{
    const QStringList lines = {
        QStringLiteral("<font size=\"14\"><b>Norvale - Help</b></font>"),
        QString(),
        QStringLiteral("<i>Norvale</i> batch prints crossword puzzles in AcrossLite format "
                       "(https://www.litsoft.com/) and in the ipuz and jpz formats on paper so "
                       "that they can be solved with pencil or pen. It also converts puzzles to "
                       "CrossBow (http://www.crossbow.org/) format for Palm Handhelds, and to the "
                       ".puz and .ipuz files that today's solving apps open."),
        QString(),
        QStringLiteral("<b>The File List</b>"),
        QStringLiteral("Drag puzzle files or folders containing puzzle files into the file list "
                       "in the upper part of the application window, or choose File &gt; Add "
                       "File... (Ctrl+N), which takes several files, or a folder, at once. "
                       "Folders are searched with all their subfolders; files whose names begin "
                       "with a dot are left out. The heading of the list counts its files."),
        QStringLiteral("Puzzles are printed and converted in the order of the list: drag rows up "
                       "or down to reorder them. Edit &gt; Select All (Ctrl+A) selects every row; "
                       "Delete or Backspace removes the selected rows."),
        QStringLiteral("A right-click on a row (or the Menu key, or Shift+F10) offers Sort List, "
                       "Delete Item (the first selected row) and Clear List; a right-click on the "
                       "empty space below the rows offers Add File..., Sort List and Clear List. "
                       "Sort List orders the rows by file name, whatever the letter case, with "
                       "numbers in names by their value: puzzle9 comes before puzzle10."),
        QString(),
        QStringLiteral("<b>Printing and Converting Puzzles</b>"),
        QStringLiteral("Use the checkboxes to select your options and press \"Go\" (or Return). "
                       "When converting, Norvale asks for a destination folder; when printing, "
                       "for the page setup and the printer (the print dialog can also print into "
                       "a PDF file). The status line and the progress bar show how far the run "
                       "has come."),
        QStringLiteral("While a run is under way, \"Go\" reads \"Cancel\": pressing it stops the "
                       "run before the next puzzle. Nothing of it is printed and no PDF file is "
                       "made (an earlier PDF file of that name stays as it was); files already "
                       "converted are kept, and no file is ever left half written. The status "
                       "line says what was kept. Closing the window during a run asks first, "
                       "then stops the run the same way."),
        QStringLiteral("A PDF file is written under a temporary name beside it and takes its "
                       "name only when it is complete. The print dialog asks before it replaces "
                       "an existing file."),
        QString(),
        QStringLiteral("The following options are available for printing and converting:"),
        QString(),
        QStringLiteral("<i>Print Puzzles</i>"),
        QStringLiteral("Prints the crosswords, one crossword per page. The grid is printed on "
                       "top and the clues beside and below it, as large as the page allows (up "
                       "to 11 points, or to the smallest clue size when that is larger), with the "
                       "copyright and the file name at the foot. "
                       "Nothing comes nearer the edge of the paper than half an inch."),
        QString(),
        QStringLiteral("<i>Grid at bottom of Page</i>"),
        QStringLiteral("Some people prefer the clues to be printed on top and the grid to be "
                       "printed at the bottom. Checking this box will print the puzzles in "
                       "that format."),
        QString(),
        QStringLiteral("<i>Print Solutions</i>"),
        QStringLiteral("When checked, prints the solution to the crosswords, 6 solutions per "
                       "page."),
        QString(),
        QStringLiteral("<i>Convert to CrossBow Format</i>"),
        QStringLiteral("When checked, converts the puzzles to CrossBow Format. When this option "
                       "is selected, a dialog to select a destination folder for the CrossBow "
                       "formatted puzzles will appear after pressing \"Go\". Each puzzle gives a "
                       "file of its own name with .txt added. File &gt; Conversion Options... "
                       "chooses other formats; the box then names them, for example \"Convert "
                       "to .puz and .ipuz\"."),
        QString(),
        QStringLiteral("<i>Generate Solutions</i>"),
        QStringLiteral("When checked, generates solutions in plain text format, which can be "
                       "transferred to a Palm handheld to be read in Palm's Notepad, whatever "
                       "formats the conversion writes."),
        QString(),
        QStringLiteral("<b>Print Preview and Print Options</b>"),
        QStringLiteral("File &gt; Print Preview... (Ctrl+Shift+P) shows the pages \"Go\" would "
                       "print with the list and the options as they are, and can print them from "
                       "there."),
        QStringLiteral("File &gt; Print Options... sets two things for printing, kept until "
                       "Norvale is closed:"),
        QStringLiteral("<i>Smallest clue size</i> (4 to 24 points; 6 at first): Norvale sets the "
                       "clues as large as the page allows. A puzzle whose clues cannot be set at "
                       "least this large on one page prints its grid on one page and its clues "
                       "on the next."),
        QStringLiteral(
            "<i>Black squares</i> (20 to 100 percent): 100 prints the black squares "
            "black; a lighter grey saves ink. Shaded squares are lightened with them, so "
            "they stay plainly lighter than the black squares."),
        QString(),
        QStringLiteral("<b>Conversion Options</b>"),
        QStringLiteral("File &gt; Conversion Options... chooses what \"Convert\" writes, kept "
                       "until Norvale is closed: CrossBow text files (at first), Across Lite .puz "
                       "files, ipuz files, or several. A .puz or .ipuz file takes the puzzle "
                       "file's base name: daily.jpz gives daily.puz. A puzzle of the list is "
                       "never replaced: converting a.puz to .puz into its own folder writes "
                       "nothing for it and says so."),
        QStringLiteral("Each file keeps what its format can hold, and the run report names the "
                       "rest, one line per file: a .puz file has no shading, extra clue lists or "
                       "numbering of the file's own, writes typographic marks plainly (or becomes "
                       "version 2.0 with UTF-8 texts for letters Latin-1 lacks) and cuts clues "
                       "over 500 bytes; a CrossBow file has no circles, shading, notes or extra "
                       "clue lists. Both write omitted squares as black ones. A barred grid has "
                       "no .puz form. An .ipuz file holds all of it but a locked solution that "
                       "no key opens."),
        QString(),
        QStringLiteral("<b>Puzzle Files</b>"),
        QStringLiteral("Norvale reads AcrossLite files (.puz), ipuz files (.ipuz) and jpz files "
                       "(.jpz, also zipped). Whether a file is a puzzle is found out when it is "
                       "read, whatever its name."),
        QStringLiteral("Circled and shaded squares, the bars of a barred grid, rebus squares "
                       "(several letters in one square), linked clues, the grid's numbers, the "
                       "words each clue covers, clue labels such as \"F-7\" and further clue "
                       "lists are printed as the file gives them; the solution sheet and the "
                       "solution file show a rebus square's whole answer. Squares the file "
                       "leaves out of the puzzle are left blank, without lines of their own. A "
                       "barred grid has no CrossBow form: no CrossBow file is written for it."),
        QStringLiteral("A locked solution is unlocked when Norvale finds its key. When it does "
                       "not, the solution sheet says \"Solution locked\"; a file that carries no "
                       "solution at all says \"No solution\". No solution file is written for "
                       "either."),
        QString(),
        QStringLiteral("<b>The Run Report</b>"),
        QStringLiteral("When a run has left something out (a file that is not a puzzle, a locked "
                       "solution), the status line says how many problems there were, for "
                       "example \"done, with 2 problems\". Click it (or choose File &gt; Last "
                       "Run Report...) to read every one of them, and why; the Copy button "
                       "copies them. The report also names the puzzles whose clues took pages "
                       "of their own."),
        QStringLiteral("A file that cannot be written (a folder you may not write, a full disk) "
                       "stops the run there, and the later files are not tried: a message, the "
                       "status line and the first line of the report say which file, why, and "
                       "how many puzzles were converted, for example \"stopped: cannot write "
                       "daily.puz.txt in /media/ro: read-only file system; 2 of 5 converted\". A "
                       "status too long for its line ends in "
                       "\"...\"; point at it to read it whole."),
        QString(),
        QStringLiteral("<b>The Command Line</b>"),
        QStringLiteral("<i>norvale FILE ...</i> opens the window with the files and folders in "
                       "its list. With any of the options below Norvale runs the same passes "
                       "without a window, also on a computer without a display, and reports on "
                       "the terminal; <i>norvale --help</i> lists every option."),
        QStringLiteral("<i>--print-puzzles</i>, <i>--grid-at-bottom</i>, <i>--print-solutions</i>, "
                       "<i>--convert-to DIR</i>, <i>--generate-solutions</i>: the options of the "
                       "window; the conversion writes into the folder DIR. <i>--format LIST</i> "
                       "chooses its formats, as Conversion Options does: crossbow, puz, ipuz, "
                       "comma-separated."),
        QStringLiteral("<i>--pdf FILE</i> prints into the PDF file FILE, <i>--printer NAME</i> on "
                       "the printer NAME, and <i>--page-size SIZE</i> chooses the paper (A4, "
                       "Letter, Legal, ...)."),
        QStringLiteral("<i>--min-clue-size PT</i> and <i>--grey-squares PERCENT</i> are the print "
                       "options; <i>--quiet</i> shows no progress."),
        QStringLiteral("The exit status is 0 when all went well, 1 when something was left out, "
                       "2 for a mistake in the command, and 3 when an output could not be "
                       "written."),
        QString(),
        QStringLiteral("Ctrl+W or Escape closes this window."),
    };
    return lines.join(u'\r');
}

WinHelp &winHelp()
{
    static QPointer<WinHelp> window;
    if (!window)
        window = new WinHelp;
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}

} // namespace norvale::ui
