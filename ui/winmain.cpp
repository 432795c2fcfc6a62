// The main window's run state and events: Go and Cancel, the option boxes
// enabling each other, the status line after a run, closing, drops and the
// Return key.
#include "winmain.h"

#include "rundialogs.h"
#include "windowrun.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace norvale::ui {

namespace {

QPointer<WinMain> g_winMain;

} // namespace

WinMain::WinMain(QWidget *parent) : QMainWindow(parent), m_run(std::make_unique<WindowRun>(*this))
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    connect(m_run.get(), &WindowRun::runningChanged, this, &WinMain::runningChanged);
    connect(m_run.get(), &WindowRun::reportReady, this, &WinMain::showRunSummary);
    Event_Open();
}

WinMain::~WinMain()
{
    // The list's model announces a reset while the list is destroyed, after
    // this window's own part is gone: its handlers must not be reached then.
    if (ListBox1) {
        ListBox1->model()->disconnect(this);
        ListBox1->selectionModel()->disconnect(this);
        ListBox1->disconnect(this);
    }
}

void WinMain::setDialogs(RunDialogs *dialogs)
{
    m_dialogs = dialogs;
}

RunDialogs &WinMain::dialogs()
{
    if (m_dialogs)
        return *m_dialogs;
    if (!m_qtDialogs)
        m_qtDialogs = std::make_unique<QtRunDialogs>();
    return *m_qtDialogs;
}

QString WinMain::ParsePuzzle(int p)
{
    return norvale::ParsePuzzle(rows(), p, record);
}

BatchOptions WinMain::options() const
{
    BatchOptions o;
    o.printPuzzles = CheckBox1->isChecked();
    o.printSolutions = CheckBox3->isChecked();
    o.convert = CheckBox4->isChecked();
    o.generateSolutions = CheckBox5->isChecked();
    o.formats = conversionFormats;
    o.print = printOptions;
    o.print.gridAtBottom = CheckBox2->isChecked();
    return o;
}

bool WinMain::running() const
{
    return m_run->running();
}

QString WinMain::status() const
{
    return LabStatus->text();
}

void WinMain::setStatus(const QString &text)
{
    LabStatus->setLink(false);
    LabStatus->setText(text);
    LabStatus->repaint();
}

void WinMain::setProgress(int value, int maximum)
{
    ProgressBar1->setMaximum(maximum);
    ProgressBar1->setValue(value);
    ProgressBar1->repaint();
}

void WinMain::showRunSummary()
{
    const RunOutcome &outcome = m_run->outcome();
    const int problems = m_run->problems();
    QString text;
    switch (outcome.end) {
    case RunOutcome::End::Failed:
        // Why the run stopped and what it kept; the report has the rest.
        text = stoppedMessage(outcome);
        break;
    case RunOutcome::End::Cancelled:
        text = cancelledMessage(outcome);
        break;
    case RunOutcome::End::Finished:
    case RunOutcome::End::NothingToPrint:
        text = QStringLiteral("done");
        if (problems == 0 && !m_run->report().isEmpty())
            text += QStringLiteral(", with notes");
        break;
    }
    if (outcome.end != RunOutcome::End::Failed && problems > 0)
        text += problems == 1 ? QStringLiteral(", with 1 problem")
                              : QStringLiteral(", with %1 problems").arg(problems);
    setStatus(text);
    LabStatus->setLink(!m_run->report().isEmpty());
    if (const RunReportDialog *open = m_reportDialog.data(); open && open->isVisible())
        _FileLastRunReport_Action();
}

void WinMain::cmdSend_Action()
{
    NoOfFiles = ListBox1->topLevelItemCount();
    if (NoOfFiles <= 0) {
        dialogs().message(this, QStringLiteral("No Files in List"));
        return;
    }
    // While a run is under way the button reads "Cancel".
    if (running()) {
        m_run->cancel();
        return;
    }
    // The run works on the list as it is now.
    m_run->start(rows(), options());
}

void WinMain::CheckBox1_Action()
{
    SetGUI();
}
void WinMain::CheckBox3_Action()
{
    SetGUI();
}
void WinMain::CheckBox4_Action()
{
    SetGUI();
}

void WinMain::SetGUI()
{
    CheckBox2->setEnabled(CheckBox1->isChecked());
    CheckBox5->setEnabled(CheckBox4->isChecked());
    cmdSend->setEnabled(CheckBox1->isChecked() || CheckBox3->isChecked() || CheckBox4->isChecked());
}

// Disabling the group disables the boxes in it; each box keeps the enabled
// state SetGUI gave it for when the group is enabled again.
void WinMain::EnableGUI()
{
    ListBox1->setEnabled(true);
    GroupBox1->setEnabled(true);
}

void WinMain::DisableGUI()
{
    ListBox1->setEnabled(false);
    GroupBox1->setEnabled(false);
}

void WinMain::runningChanged(bool isRunning)
{
    if (isRunning) {
        busy();
        return;
    }
    done();
    if (m_closeAfterRun) {
        m_closeAfterRun = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void WinMain::busy()
{
    DisableGUI();
    cmdSend->setText(kCancel);
    ProgressBar1->setMaximum(0);
    repaint();
}

// The status line is the run's to set when it has ended: its summary, or
// what it read before when a dialog was cancelled and no run took place.
void WinMain::done()
{
    EnableGUI();
    updatefilecount();
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(1);
    cmdSend->setText(kGo);
}

void WinMain::Event_Open()
{
    setStatus(QStringLiteral("idle"));
    setAcceptDrops(true);
    SetGUI();
}

void WinMain::Event_Close()
{
    // A folder walk ends at its next entry; the application ends with this
    // window, whatever other window is open.
    m_closing = true;
    QCoreApplication::quit();
}

// A window shown again after it was closed takes files again.
void WinMain::showEvent(QShowEvent *event)
{
    m_closing = false;
    QMainWindow::showEvent(event);
}

void WinMain::closeEvent(QCloseEvent *event)
{
    // A run under way is stopped first, when the user says so: its print
    // job is abandoned, its converted files kept, and the window closes
    // once the run has returned.
    if (running()) {
        event->ignore();
        if (m_closeAfterRun)
            return;
        if (dialogs().question(
                this, QStringLiteral("A run is under way. Stop it and close Norvale?"),
                QStringLiteral("Nothing more will be printed; the files converted so "
                               "far are kept.")) &&
            running()) {
            m_closeAfterRun = true;
            m_run->cancel();
        }
        return;
    }
    Event_Close();
    event->accept();
}

void WinMain::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter press the default button, as in a dialog, when the
    // control with the focus has no use for them.
    const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (enterKey && mods == Qt::NoModifier) {
        if (cmdSend->isEnabled() && cmdSend->isVisible())
            cmdSend->animateClick();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void WinMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (!acceptFileDrag(event))
        event->ignore();
}

void WinMain::dragMoveEvent(QDragMoveEvent *event)
{
    if (!acceptFileDrag(event))
        event->ignore();
}

void WinMain::dropEvent(QDropEvent *event)
{
    if (acceptFileDrag(event))
        Event_DropObject(event->mimeData());
    else
        event->ignore();
}

WinMain &winMain()
{
    if (!g_winMain) {
        g_winMain = new WinMain;
        g_winMain->show();
    }
    return *g_winMain;
}

WinMain *openWinMain()
{
    return g_winMain;
}

} // namespace norvale::ui
