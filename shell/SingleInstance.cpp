#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace zolix::shell {

namespace {

// How long a start waits for the first shell to answer: a shell that does not answer in this
// time is hung or gone, and the new start goes on by itself.
constexpr int AnswerMs = 2000;
const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");

} // namespace

SingleInstance::SingleInstance(const QString &mediumFolder, QObject *parent)
    : QObject(parent)
    , m_key(keyFor(mediumFolder))
{}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::keyFor(const QString &mediumFolder)
{
    QString folder = QFileInfo(mediumFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QDir(mediumFolder).absolutePath());
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    const QByteArray medium = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString name = QStringLiteral("zolixshell-%1-%2").arg(user, QString::fromLatin1(medium));
#ifdef Q_OS_UNIX
    // In the user's own runtime folder where there is one: the temporary folder is the shell's
    // to leave as it found it, and a killed shell leaves its name behind.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
#endif
    return name;
}

bool SingleInstance::claim()
{
    {
        QLocalSocket first;
        first.connectToServer(m_key);
        if (first.waitForConnected(AnswerMs)) {
            first.write(RaiseRequest);
            first.waitForBytesWritten(AnswerMs);
            // The first shell closes the connection once it has read the request.
            first.waitForDisconnected(AnswerMs);
            return false;
        }
    }
    m_server = new QLocalServer(this);
    // Only this user may ask.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_key)) {
        // The name of a shell that was killed stays behind: nobody answered on it.
        QLocalServer::removeServer(m_key);
        if (!m_server->listen(m_key))
            return true; // no single-instance guard, but the shell still starts
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *later = m_server->nextPendingConnection()) {
            connect(later, &QLocalSocket::readyRead, this, [this, later] {
                if (later->readAll().contains(RaiseRequest.trimmed()))
                    emit raiseRequested();
                later->disconnectFromServer();
            });
            connect(later, &QLocalSocket::disconnected, later, &QObject::deleteLater);
        }
    });
    return true;
}

} // namespace zolix::shell
