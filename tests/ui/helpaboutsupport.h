#pragma once

// What the tests of the help window and the About box share: how a styled
// run is shown, counting and closing their windows, and the checks of a
// menu bar above the content and of a text field shown from its top.

#include "ui/aboutwindow.h"
#include "ui/markup.h"
#include "ui/shell/menubar.h"
#include "ui/shell/miscutilities.h"
#include "ui/winhelp.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace norvale::ui {
// How QCOMPARE shows a run that differs.
inline char *toString(const StyledRun &run)
{
    const QString text = QStringLiteral("line %1 \"%2\" %3 pt%4%5")
                             .arg(run.line)
                             .arg(run.text.left(20))
                             .arg(run.size)
                             .arg(run.bold ? QStringLiteral(" bold") : QString())
                             .arg(run.italic ? QStringLiteral(" italic") : QString());
    return qstrdup(text.toUtf8().constData());
}
} // namespace norvale::ui

namespace norvale::test {

template <typename Window> int countWindows()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<Window *>(w) != nullptr ? 1 : 0;
    return n;
}

// Closes a window that deletes itself on close and lets the deletion happen.
inline void closeAndDelete(QWidget *window)
{
    if (!window)
        return;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The field scrolled down with some text selected, as a reader leaves it.
inline void scrollAndSelect(QTextEdit *field)
{
    field->verticalScrollBar()->setValue(field->verticalScrollBar()->maximum());
    QTextCursor cursor(field->document());
    cursor.setPosition(3);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
}

// Every fragment of the document with the properties its character format
// sets (font sizes, weights and the like), one text a fragment.
inline QStringList fragments(const QTextDocument &doc)
{
    QStringList all;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QMap<int, QVariant> properties = it.fragment().charFormat().properties();
            QStringList set;
            for (auto p = properties.cbegin(); p != properties.cend(); ++p)
                set.append(u"%1=%2"_s.arg(p.key(), 0, 16).arg(p.value().toString()));
            all.append(it.fragment().text().left(12) + u": "_s + set.join(u", "_s));
        }
    }
    return all;
}

// The window shows the shared menus in its own visible bar, right above the
// content area.
inline void verifyMenuBarAbove(QMainWindow &window)
{
    QMenuBar *bar = window.menuBar();
    QVERIFY(bar->isVisible());
    const MenuBar &shared = MenuBar1();
    const QList<QAction *> menus = {shared.FileMenu(), shared.EditMenu(), shared.HelpMenu()};
    QCOMPARE(bar->actions(), menus);
    QCOMPARE(bar->geometry(), QRect(0, 0, window.width(), bar->height()));
    QVERIFY(bar->height() > 0);
    QCOMPARE(window.centralWidget()->geometry(),
             QRect(0, bar->height(), window.width(), window.height() - bar->height()));
}

inline void verifyFromTop(QTextEdit *field)
{
    QCOMPARE(field->verticalScrollBar()->value(), 0);
    QVERIFY(!field->textCursor().hasSelection());
    QCOMPARE(field->textCursor().position(), 0);
}

// Closes the help and About windows left open, and forgets the select-all
// targets: what each test function leaves for the next.
inline void closeSideWindows()
{
    // Closing a window deletes its own popups, which are top-level too.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ui::WinHelp *>(w) || qobject_cast<ui::AboutWindow *>(w))
            windows.append(w);
    }
    for (const QPointer<QWidget> &w : windows)
        closeAndDelete(w);
    MiscUtilities::CurrentEditField = nullptr;
    MiscUtilities::CurrentListBox = nullptr;
}

} // namespace norvale::test
