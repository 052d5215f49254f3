// The editor's commands reach the real dialogs: Edit, drops and MakeShell through EditorDialogs.
#include "editor/CatalogueTableModel.h"
#include "editor/EditorDialogs.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestServices.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace zolix;

// Each slot builds a TForm1 on scripted test services and keeps an EditorDialogs alive beside it
// for the whole test. The test relies on that object to route the window's commands to the real
// dialogs.
class TestEditorWiring : public QObject
{
    Q_OBJECT

private slots:
    void editOpensTheEntryDialogOnTheActiveRow()
    {
        test::TestServices services;
        zolix::editor::TForm1 window(services.services());
        zolix::editor::EditorDialogs dialogs(window, QDir::tempPath());
        window.show();
        window.setActiveTable(TableKind::Utilities);
        // The lambda is queued before the click because IEButton2Click opens the dialog modally
        // and returns only after the lambda has pressed OK. `done` is polled afterwards to be sure
        // the lambda really ran.
        auto done = test::runWhenModal([](QWidget *w) {
            auto *name = w->findChild<QLineEdit *>(QStringLiteral("edName"));
            QVERIFY(name);
            auto *path = w->findChild<QLineEdit *>(QStringLiteral("edPath"));
            QVERIFY(path);
            name->setText(QStringLiteral("Disk Tidy"));
            path->setText(QStringLiteral("\\UTIL\\TIDY.RAR"));
            // OKbtnClick is called by name through the meta-object, the same way a button click
            // would reach it, so the dialog runs its own check before closing.
            QMetaObject::invokeMethod(w, "OKbtnClick");
        });
        window.IEButton2Click();
        QTRY_VERIFY(*done);
        // Catalogue rows count from 1 while the table model counts from 0, so catalogue row 1 is
        // model index 0. The Games check shows that only the active table was written.
        QCOMPARE(window.catalogue().table(TableKind::Utilities).cell(1, Name), QStringLiteral("Disk Tidy"));
        QCOMPARE(window.catalogue().table(TableKind::Games).cell(1, Name), QString());
        QCOMPARE(
            window.model(TableKind::Utilities)->data(window.model(TableKind::Utilities)->index(0, Name)).toString(),
            QStringLiteral("Disk Tidy"));
    }

    void dropsAppendProgramsAndArchives()
    {
        test::TestServices services;
        QTemporaryDir dir;
        // The temporary folder is registered as a volume, so a dropped file's path is stored
        // relative to it: dir/setup.exe becomes "\setup.exe".
        services.volumes.setVolume(dir.path(), dir.path(), QString(), 0);
        zolix::editor::TForm1 window(services.services());
        zolix::editor::EditorDialogs dialogs(window, QDir::tempPath());
        window.setActiveTable(TableKind::Other);
        // None of the three files exists. The text file is not appended, so the count of 3 is the
        // table's starting row plus setup.exe and game.Zip. The mixed-case ".Zip" is still taken,
        // and the size of a missing file is stored as "0".
        window.DroppedFilesDroped({dir.filePath(QStringLiteral("setup.exe")),
                                   dir.filePath(QStringLiteral("readme.txt")),
                                   dir.filePath(QStringLiteral("game.Zip"))});
        const CatalogueTable &t = window.catalogue().table(TableKind::Other);
        QCOMPARE(t.rowCount(), 3);
        QCOMPARE(t.cell(2, Name), QStringLiteral("setup.exe"));
        QCOMPARE(t.cell(2, Path), QStringLiteral("\\setup.exe"));
        QCOMPARE(t.cell(3, Name), QStringLiteral("game.Zip"));
        QCOMPARE(t.cell(3, SizeMB), QStringLiteral("0"));
    }

    void makeShellOpensTheBuilder()
    {
        test::TestServices services;
        zolix::editor::TForm1 window(services.services());
        zolix::editor::EditorDialogs dialogs(window, QDir::tempPath());
        window.show();
        auto done = test::runWhenModal([](QWidget *w) {
            // Only checks that the builder's shell field is present, then closes the builder so
            // MakeShbtnClick can return.
            QVERIFY(w->findChild<QLineEdit *>(QStringLiteral("edShell")));
            test::closeModal(w);
        });
        window.MakeShbtnClick();
        QTRY_VERIFY(*done);
    }
};

QTEST_MAIN(TestEditorWiring)
#include "tst_editorwiring.moc"
