// A Programs double for tests: records each start; pretends, really runs, or fails.
#pragma once

#include "platform/Programs.h"
#include "platform/QtPrograms.h"

#include <QList>
#include <functional>

namespace zolix::test {

class RecordingPrograms : public platform::Programs
{
public:
    struct Run {
        QString exe;
        QString workingDir;
    };
    // A program started to run on its own (startDetached).
    struct Start {
        QString program;
        QStringList arguments;
        QString workingDir;
    };

    enum class Mode {
        Pretend,   // records and returns true without starting anything (the default)
        RunReally, // starts the program through QtPrograms and waits for it
        Fail       // records and returns false with the scripted error text
    };

    void setMode(Mode mode) { m_mode = mode; }
    // Switches to Mode::Fail with this text as the system's message.
    void setFailure(const QString &errorText)
    {
        m_mode = Mode::Fail;
        m_failure = errorText;
    }
    // Called for every start, before it is pretended, run or failed: lets a test look at
    // the windows while "the program runs" or make the files a program would make.
    void setOnRun(std::function<void(const Run &)> onRun) { m_onRun = std::move(onRun); }

    const QList<Run> &runs() const { return m_runs; }
    const QList<Start> &starts() const { return m_starts; }
    // The exit code of the last real run (-1 when none).
    int lastExitCode() const { return m_real.lastExitCode(); }

    Status runAndWait(const QString &exe, const QString &workingDir) override
    {
        m_runs.append({exe, workingDir});
        if (m_onRun)
            m_onRun(m_runs.constLast());
        switch (m_mode) {
        case Mode::Pretend: return {};
        case Mode::RunReally: return m_real.runAndWait(exe, workingDir);
        case Mode::Fail: break;
        }
        return {ErrorKind::Failed, m_failure};
    }

    // Recorded like runAndWait; RunReally starts the program for real and does not wait.
    Status startDetached(const QString &program, const QStringList &arguments, const QString &workingDir) override
    {
        m_starts.append({program, arguments, workingDir});
        switch (m_mode) {
        case Mode::Pretend: return {};
        case Mode::RunReally: return m_real.startDetached(program, arguments, workingDir);
        case Mode::Fail: break;
        }
        return {ErrorKind::Failed, m_failure};
    }

private:
    Mode m_mode = Mode::Pretend;
    QString m_failure = QStringLiteral("The system cannot find the file specified.");
    std::function<void(const Run &)> m_onRun;
    QList<Run> m_runs;
    QList<Start> m_starts;
    platform::QtPrograms m_real;
};

} // namespace zolix::test
