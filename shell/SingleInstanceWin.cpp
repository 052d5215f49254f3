// One shell per user and medium on Windows, where Qt's local sockets are not built: a named
// mutex says a shell holds the medium, a named event asks it to come forward.
#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QWinEventNotifier>

#include <string>

#include <windows.h>

namespace zolix::shell {

namespace {

// Kernel object names: in the session's own namespace, so that other users' shells never meet.
std::wstring kernelName(const QString &key, const wchar_t *kind)
{
    return L"Local\\" + key.toStdWString() + kind;
}

} // namespace

SingleInstance::SingleInstance(const QString &mediumFolder, QObject *parent)
    : QObject(parent)
    , m_key(keyFor(mediumFolder))
{}

SingleInstance::~SingleInstance()
{
    delete m_notifier;
    if (m_event)
        CloseHandle(m_event);
    if (m_mutex)
        CloseHandle(m_mutex);
}

QString SingleInstance::keyFor(const QString &mediumFolder)
{
    QString folder = QFileInfo(mediumFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QDir(mediumFolder).absolutePath());
    // D:\ and d:\ are one medium.
    folder = folder.toLower();
    const QString user = qEnvironmentVariable("USERNAME");
    const QByteArray medium = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // Kernel object names may not hold a back-slash; user names may hold nearly anything else.
    const QByteArray userHash = QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    return QStringLiteral("zolixshell-%1-%2").arg(QString::fromLatin1(userHash), QString::fromLatin1(medium));
}

bool SingleInstance::claim()
{
    const std::wstring eventName = kernelName(m_key, L"-raise");
    m_mutex = CreateMutexW(nullptr, FALSE, kernelName(m_key, L"-held").c_str());
    if (m_mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(m_mutex);
        m_mutex = nullptr;
        if (HANDLE first = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName.c_str())) {
            // Windows lets a program come forward only when the one in front allows it.
            AllowSetForegroundWindow(ASFW_ANY);
            SetEvent(first);
            CloseHandle(first);
            return false;
        }
        // The first shell is ending or not yet listening: this one goes on by itself.
        return true;
    }
    if (!m_mutex)
        return true; // no single-instance guard, but the shell still starts
    m_event = CreateEventW(nullptr, FALSE, FALSE, eventName.c_str());
    if (!m_event)
        return true;
    m_notifier = new QWinEventNotifier(m_event);
    connect(m_notifier, &QWinEventNotifier::activated, this, [this] { emit raiseRequested(); });
    return true;
}

} // namespace zolix::shell
