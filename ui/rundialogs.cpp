// The toolkit's dialogs for a run and the file list: the folder and file
// choosers, page setup, print, and message boxes that fit the screen.

#include "rundialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace norvale::ui {

QString QtRunDialogs::chooseFolder(QWidget *parent, const QString &prompt, const QString &title,
                                   const QString &action, const QString &start)
{
    QFileDialog dialog(parent, title, start.isEmpty() ? QDir::homePath() : start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Qt's own dialog, because a desktop's native one has no place for the
    // prompt.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, prompt);
    dialog.setLabelText(QFileDialog::Accept, action);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

namespace {

// A file chooser that takes a folder too: "Select" with a folder selected
// chooses the folder; a double click, or a typed path that ends in a
// separator, opens it.
class FileOrFolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    QLineEdit *nameField() const { return findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); }

    void accept() override
    {
        const QLineEdit *typed = nameField();
        if (typed && (typed->text().endsWith(u'/') || typed->text().endsWith(QDir::separator()))) {
            QFileDialog::accept();
            return;
        }
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && QFileInfo(chosen.constFirst()).isDir())
            QDialog::accept();
        else
            QFileDialog::accept();
    }
};

} // namespace

QStringList puzzleFileFilters()
{
    return {QStringLiteral("Puzzles (*.puz *.ipuz *.jpz)"), QStringLiteral("All Files (*)")};
}

QStringList QtRunDialogs::chooseItems(QWidget *parent, const QString &prompt, const QString &title,
                                      const QString &action)
{
    FileOrFolderDialog dialog(parent, title, QDir::homePath());
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(puzzleFileFilters());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, prompt);
    dialog.setLabelText(QFileDialog::Accept, action);
    // Qt names the button "Open" while a folder is selected; here it
    // selects the folder, so it keeps its own name.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        auto keepName = [buttons, action] {
            if (QPushButton *accept = buttons->button(QDialogButtonBox::Open))
                accept->setText(action);
        };
        QObject::connect(&dialog, &QFileDialog::currentChanged, buttons, keepName,
                         Qt::QueuedConnection);
        if (QLineEdit *typed = dialog.nameField())
            QObject::connect(typed, &QLineEdit::textChanged, buttons, keepName,
                             Qt::QueuedConnection);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

namespace {

QtMessageHandler g_nextHandler = nullptr;

void withoutNonNativeNote(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(u"QPageSetupDialog: Cannot be used on non-native"))
        return;
    g_nextHandler(type, context, text);
}

} // namespace

bool QtRunDialogs::pageSetup(QWidget *parent, QPrinter &printer)
{
    // Qt's page setup dialog serves a printer that writes a PDF as well as
    // a print queue (it offers the page sizes and margins), yet notes on
    // stderr each time it is made for one that it "cannot be used on
    // non-native printers": every time on a system without printers, and
    // after "Print to File". That note is untrue here and is left out.
    g_nextHandler = qInstallMessageHandler(withoutNonNativeNote);
    QPageSetupDialog dialog(&printer, parent);
    qInstallMessageHandler(g_nextHandler);
    return dialog.exec() == QDialog::Accepted;
}

bool QtRunDialogs::print(QPrinter &printer)
{
    QPrintDialog dialog(&printer, nullptr);
    // Qt's dialog offers a file in the home folder named for the document
    // on every run; the PDF chosen last (kept in the printer settings) is
    // what the user wants again.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
            file->setText(QDir::toNativeSeparators(printer.outputFileName()));
    }
    return dialog.exec() == QDialog::Accepted;
}

namespace {

// The text with a place to break a line after each path separator and, in a
// word longer than a line should be, after every few of its characters
// (zero-width spaces): a box's text only wraps between words, so a long
// path would otherwise make the box wider than the screen.
QString breakable(const QString &text)
{
    constexpr int kLongWord = 32;
    constexpr int kPiece = 16;
    const QChar zeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / kPiece);
    int run = 0;
    for (const QChar c : text) {
        out.append(c);
        if (c.isSpace()) {
            run = 0;
            continue;
        }
        ++run;
        if (c == u'/' || c == u'\\' || (run >= kLongWord && run % kPiece == 0))
            out.append(zeroWidthSpace);
    }
    return out;
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &text,
                                            const QString &detail)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QStringLiteral("Norvale"));
    // The fixed texts tell the user what to do; a detail says what failed.
    box->setIcon(detail.isEmpty() ? QMessageBox::Information : QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setText(breakable(text));
    // What failed is shown at once, under the main text.
    box->setInformativeText(breakable(detail));
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

void QtRunDialogs::message(QWidget *parent, const QString &text, const QString &detail)
{
    makeMessageBox(parent, text, detail)->exec();
}

bool QtRunDialogs::question(QWidget *parent, const QString &text, const QString &detail)
{
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Norvale"));
    box.setIcon(QMessageBox::Question);
    box.setText(text);
    box.setInformativeText(detail);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace norvale::ui
