// Starting the window: the display check, Qt's options, the running
// instance, and the documents given.

#include "gui.h"

#include "app.h"
#include "cli.h"
#include "instance.h"

#include "ui/winmain.h"

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace norvale::app {

namespace {

// Whether the window has a screen to go on. Where X11 or Wayland would serve
// it, without either (and without a platform chosen by hand, in the
// environment or with Qt's -platform option) Qt could only abort.
bool haveDisplay(int argc, char **argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0)
            return true;
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}

} // namespace

int runWindow(int &argc, char **argv)
{
    if (!haveDisplay(argc, argv)) {
        std::fputs("norvale: the window needs a display; without one, print with --print-puzzles "
                   "(or --print-solutions) and --pdf FILE, or convert with --convert-to DIR "
                   "(see norvale --help)\n",
                   stderr);
        return cli::ExitUsage;
    }
    // The application object takes Qt's own options from the arguments.
    App app(argc, argv);
    // What is left is Norvale's. An option the window does not take (an
    // unknown one, or one of the batch command's given with Qt's) goes to
    // the command line, which runs it or says what is wrong.
    const QStringList arguments = App::arguments();
    if (!cli::isWindowCommand(arguments)) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return cli::run(arguments, out, err, false);
    }
    // The desktop starts Norvale with the documents to open as arguments.
    const QStringList documents = cli::fileArguments(arguments);

    // With a Norvale of this user already running, that one takes the
    // documents (or only comes to the front) and this start ends.
    const QString name = instanceName();
    const Forwarded forwarded = forwardToRunningInstance(name, documents);
    if (forwarded == Forwarded::Taken)
        return 0;
    InstanceServer server;
    // One that holds the socket without answering keeps it, and later starts
    // still try it first. Without the socket, they open windows of their own.
    if (forwarded == Forwarded::NoInstance)
        server.listen(name);
    QObject::connect(&server, &InstanceServer::openRequested, &app, &App::OpenDocuments);

    app._ApplicationAddMenuHandlers();
    app.Event_Open();
    ui::WinMain &window = app._MakeDefaultView();
    for (const QString &path : documents) {
        // The window may be closed while a long folder is walked; the
        // application has ended then.
        if (!window.isVisible())
            break;
        app.Event_OpenDocument(QFileInfo(path));
    }
    window.updatefilecount();
    const int status = window.isVisible() ? App::exec() : 0;
    delete ui::openWinMain();
    return status;
}

} // namespace norvale::app
