// One shell per user and medium: a second start hands over to the first, which comes forward.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QWinEventNotifier;

namespace zolix::shell {

// The first shell of a user on a medium listens under a name made of the user and the medium's
// folder; a later start finds it there, asks it to come forward and ends. Two shells on one
// medium would each answer the keys meant for the other, and each start its own run files.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &mediumFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The name both starts agree on, for one user and one medium folder (a socket in the
    // user's runtime folder where there is one).
    static QString keyFor(const QString &mediumFolder);

    // True when no other shell holds the medium: this one listens from now on. False when one
    // does: it has been asked to come forward, and this start should end.
    bool claim();

signals:
    // A later start asked this shell to come forward.
    void raiseRequested();

private:
    QString m_key;
#ifdef Q_OS_WIN
    // A named mutex the first shell holds, and a named event later starts set.
    void *m_mutex = nullptr;
    void *m_event = nullptr;
    QWinEventNotifier *m_notifier = nullptr;
#else
    QLocalServer *m_server = nullptr;
#endif
};

} // namespace zolix::shell
