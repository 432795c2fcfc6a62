#include "runbatch.h"

#include "norvale_version.h"

namespace norvale {

RunOutcome runBatch(const QList<FileRow> &rows, const BatchOptions &options,
                    const QString &destination, Puzzle &record, BatchObserver &observer,
                    const PrintJobOpener &openJob)
{
    RunOutcome outcome;
    outcome.printing = options.prints();
    outcome.converting = options.convert;
    outcome.entries = int(rows.size());

    // The job is named for what it will hold; a list without a readable
    // puzzle starts none, so no empty page and no empty PDF come out.
    std::unique_ptr<PrintJob> job;
    if (options.prints()) {
        const PrintJobContents contents = surveyPrintJob(rows, observer);
        if (contents.cancelled) {
            outcome.end = RunOutcome::End::Cancelled;
            return outcome;
        }
        if (contents.puzzles == 0) {
            outcome.end = RunOutcome::End::NothingToPrint;
            return outcome;
        }
        const PrintJobName name{
            contents.documentTitle(),
            QStringLiteral("Norvale %1").arg(QString::fromLatin1(version::Text))};
        job = openJob(name, &outcome.failure);
        if (!job) {
            outcome.end = RunOutcome::End::Failed;
            return outcome;
        }
    }

    BatchRun run(rows, options, record, observer);
    run.setDestination(destination);
    if (job)
        run.setPrintTarget(&job->surface(), job->page());
    const BatchResult result = run.run();
    outcome.converted = result.converted;

    if (result.failure || result.cancelled) {
        if (job)
            job->abandon();
        outcome.end = result.failure ? RunOutcome::End::Failed : RunOutcome::End::Cancelled;
        outcome.failure = result.failure.value_or(QString());
        return outcome;
    }
    if (job && result.printed == 0) {
        // The files changed since the job was named: still no empty job.
        job->abandon();
        outcome.end = RunOutcome::End::NothingToPrint;
        return outcome;
    }
    if (job && !job->finish(&outcome.failure)) {
        outcome.end = RunOutcome::End::Failed;
        return outcome;
    }
    outcome.printed = result.printed;
    return outcome;
}

QString cancelledMessage(const RunOutcome &outcome)
{
    QStringList kept;
    if (outcome.printing)
        kept.append(QStringLiteral("nothing was printed"));
    if (outcome.converting) {
        if (outcome.converted == 0)
            kept.append(QStringLiteral("nothing was converted"));
        else if (outcome.converted == 1)
            kept.append(QStringLiteral("the files of the 1 puzzle converted are kept"));
        else
            kept.append(QStringLiteral("the files of the %1 puzzles converted are kept")
                            .arg(outcome.converted));
    }
    return QStringLiteral("cancelled: ") + kept.join(QStringLiteral("; "));
}

QString stoppedMessage(const RunOutcome &outcome)
{
    // A failed run abandons its print job whatever pass it was in; the
    // entries after the one that failed were never tried.
    QStringList parts{QStringLiteral("stopped: ") + outcome.failure};
    if (outcome.printing)
        parts.append(QStringLiteral("nothing was printed"));
    if (outcome.converting)
        parts.append(
            QStringLiteral("%1 of %2 converted").arg(outcome.converted).arg(outcome.entries));
    return parts.join(QStringLiteral("; "));
}

} // namespace norvale
