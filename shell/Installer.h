// The shell's install command: unpacks or starts the selected entry, then offers its run file.
#pragma once

#include "install/ArchiveKind.h"
#include "install/ExtractObserver.h"
#include "install/ExtractResult.h"

#include <QObject>
#include <QString>

namespace zolix::shell {

class TForm1;
class TForm3;
class TForm5;

// Lives as long as the main window (its child) and owns the progress and run dialogs, created
// once so that each install finds them as the last one left them.
class Installer : public QObject
{
    Q_OBJECT

public:
    explicit Installer(TForm1 &form);
    ~Installer() override;

    TForm3 &progressDialog() { return *m_progress; }
    TForm5 &runDialog() { return *m_run; }

    // InstallbtnClick past its gate (the main window checks the lamp, the button and the menu
    // item): the selected entry's archive is unpacked into the destination, or its program is
    // started; then the folder tree is read again and the run file, when there is one, offered.
    void install();

    // One operation per kind, each taking the archive path and returning when its work is
    // over. DoExec returns false when the program could not be started (the user has been
    // told why); the install command then ends.
    void DoUnzip(const QString &archive);
    void DoUnRAR(const QString &archive);
    bool DoExec(const QString &archive);

    // Once the user has picked a folder in the run dialog: copies the run file there (replacing
    // a file of that name) and starts the copy with that folder as its working folder, waiting
    // for it; when the folder already holds the run file itself, that file is started. A copy
    // that fails is reported and nothing is started.
    void copyAndStart(const QString &runFile, const QString &folder);

    // The one box after an unpacking that did not end whole: what was stopped, refused or failed
    // with the names, how many files were written and where, and the offer to open that folder.
    static QString summaryOf(const install::ExtractResult &result, const QString &archive, const QString &folder);
    // What the last unpacking did.
    const install::ExtractResult &lastResult() const { return m_lastResult; }
    // Also told every event of each unpacking, on its worker, as it happens (a caller that must
    // act at an exact point of the work); null for none. It must outlive the installs.
    void setUnpackObserver(install::ExtractObserver *observer) { m_unpackObserver = observer; }
    // Whether the last unpacking wrote the whole program (nothing stopped, refused or failed).
    bool lastWasWhole() const { return m_whole; }
    // The folder the last unpacking wrote into, native separators; empty before any.
    const QString &installedFolder() const { return m_installedFolder; }

private:
    void unpack(install::ArchiveKind kind, const QString &archive);
    void summarise(const install::ExtractResult &result, const QString &archive, const QString &folder);
    // Offers to open the folder of a program installed whole that has no run file.
    void offerFolder(const QString &folder);
    void openFolder(const QString &folder);
    void rereadDestination();
    void offerRunFile(const QString &runFile);
    bool start(const QString &exe, const QString &workingDir);

    TForm1 &m_form;
    TForm3 *m_progress = nullptr;
    TForm5 *m_run = nullptr;
    bool m_whole = false;
    QString m_installedFolder;
    install::ExtractResult m_lastResult;
    install::ExtractObserver *m_unpackObserver = nullptr;
};

// Gives the main window its install command: creates the installer and its dialogs as the
// window's children, sets the install hook and registers the run dialog's retranslation.
// Returns the installer (owned by the window).
Installer *installInstaller(TForm1 &form);

} // namespace zolix::shell
