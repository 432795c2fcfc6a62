// Deleting selected rows from the window's list, as the Delete key does:
// a list of 2 x N rows with N of them selected (one block, every other row,
// or the whole list of N), timed against a floor measured in the same run:
// a bare QTreeWidget of the same rows, shown the same way, losing the same
// number of rows with clear().
//   delete_bench [N]   (default 5000)

#include "ui/winmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

using norvale::ui::WinMain;

namespace {

constexpr int kRepeats = 5;

QString name(int i)
{
    return QStringLiteral("puzzle%1.puz").arg(i);
}

// The best of kRepeats runs of work, in milliseconds, each after a fresh set-up.
double best(const std::function<void()> &setUp, const std::function<void()> &work)
{
    double fastest = 1e300;
    for (int r = 0; r < kRepeats; ++r) {
        setUp();
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        work();
        QApplication::processEvents();
        fastest = std::min(fastest, double(clock.nsecsElapsed()) / 1e6);
    }
    return fastest;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;

    // The floor: n rows of a bare list go.
    QTreeWidget bare;
    bare.resize(340, 200);
    bare.show();
    const double floor = best(
        [&] {
            bare.clear();
            for (int i = 0; i < n; ++i)
                bare.addTopLevelItem(new QTreeWidgetItem({name(i)}));
        },
        [&] { bare.clear(); });

    WinMain window;
    window.show();
    struct Case {
        const char *what;
        int rows;
        std::function<bool(int)> selected;
    };
    const Case cases[] = {
        {"a block of n in 2n rows", 2 * n, [n](int i) { return i >= n / 2 && i < n / 2 + n; }},
        {"every other row of 2n", 2 * n, [](int i) { return i % 2 == 1; }},
        {"all n rows", n, [](int) { return true; }},
    };
    std::printf("floor: %d rows of a bare QTreeWidget cleared in %.1f ms\n", n, floor);
    bool correct = true;
    for (const Case &c : cases) {
        int remaining = 0;
        const double ms = best(
            [&] {
                window.ListBox1->clear();
                for (int i = 0; i < c.rows; ++i)
                    window.AddRow({name(i), name(i), QStringLiteral("/puzzles/")});
                for (int i = 0; i < c.rows; ++i) {
                    if (c.selected(i))
                        window.ListBox1->topLevelItem(i)->setSelected(true);
                }
            },
            [&] {
                window.DeleteItem(true);
                remaining = window.ListBox1->topLevelItemCount();
            });
        std::printf("%-24s: %d rows deleted in %7.1f ms (%.1f x floor), %d left\n", c.what, n, ms,
                    ms / floor, remaining);
        correct = correct && remaining == c.rows - n;
    }
    return correct ? 0 : 1;
}
