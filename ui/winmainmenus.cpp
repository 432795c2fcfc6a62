// The main window's menu commands: which entries it takes while it is in
// front, when they are enabled, and what each does.
#include "conversionoptionsdialog.h"
#include "printoptionsdialog.h"
#include "runreportdialog.h"
#include "ui/shell/menubar.h"
#include "ui/shell/miscutilities.h"
#include "windowrun.h"
#include "winmain.h"

#include <QAction>
#include <QCheckBox>
#include <QTreeWidget>

namespace norvale::ui {

void WinMain::AddMenuHandlers()
{
    MenuBar &bar = MenuBar1();
    bar.AddMenuHandler(this, QStringLiteral("FileNewAttachment"),
                       [this] { _FileNewAttachment_Action(); });
    bar.AddMenuHandler(this, QStringLiteral("FileCloseWindow"),
                       [this] { _filecloseWindow_Action(); });
    bar.AddMenuHandler(this, QStringLiteral("EditSelectAll"), [this] { _EditSelectAll_Action(); });
    bar.AddMenuHandler(this, QStringLiteral("FilePrintPreview"),
                       [this] { _FilePrintPreview_Action(); });
    bar.AddMenuHandler(this, QStringLiteral("FilePrintOptions"),
                       [this] { _FilePrintOptions_Action(); });
    bar.AddMenuHandler(this, QStringLiteral("FileConversionOptions"),
                       [this] { _FileConversionOptions_Action(); });
    bar.AddMenuHandler(this, QStringLiteral("FileLastRunReport"),
                       [this] { _FileLastRunReport_Action(); });
    bar.SetEnableMenuItems(this, [this] { Event_EnableMenuItems(); });
}

void WinMain::Event_EnableMenuItems()
{
    const MenuBar &bar = MenuBar1();
    // Files come into the list only while no run reads it.
    bar.FileNewAttachment()->setEnabled(!running());
    bar.EditSelectAll()->setEnabled(true);
    bar.FileCloseWindow()->setEnabled(true);
    bar.FilePrintPreview()->setEnabled(previewAvailable());
    bar.FilePrintOptions()->setEnabled(!running());
    bar.FileConversionOptions()->setEnabled(!running());
    bar.FileLastRunReport()->setEnabled(m_run->hasReport() && !running());
}

// The preview shows what Go would print: something in the list, a printing
// pass ticked, and no run under way.
bool WinMain::previewAvailable() const
{
    return ListBox1->topLevelItemCount() > 0 && options().prints() && !running();
}

void WinMain::_FileNewAttachment_Action()
{
    NewAttachment();
}

void WinMain::_filecloseWindow_Action()
{
    close();
}

void WinMain::_FilePrintPreview_Action()
{
    if (previewAvailable())
        m_run->preview(rows(), options());
}

void WinMain::_FilePrintOptions_Action()
{
    if (running())
        return;
    PrintOptionsDialog dialog(printOptions, this);
    if (dialog.exec() == QDialog::Accepted)
        printOptions = dialog.options();
}

void WinMain::_FileConversionOptions_Action()
{
    if (running())
        return;
    ConversionOptionsDialog dialog(conversionFormats, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    conversionFormats = dialog.formats();
    CheckBox4->setText(conversionCaption(conversionFormats));
}

void WinMain::_FileLastRunReport_Action()
{
    if (!m_run->hasReport())
        return;
    if (!m_reportDialog)
        m_reportDialog = new RunReportDialog(this);
    QString summary = LabStatus->text();
    summary[0] = summary.at(0).toUpper();
    m_reportDialog->setReport(summary + u'.', m_run->report());
    m_reportDialog->show();
    m_reportDialog->raise();
    m_reportDialog->activateWindow();
}

void WinMain::_EditSelectAll_Action()
{
    MiscUtilities::SelectAll(ListBox1);
}

} // namespace norvale::ui
