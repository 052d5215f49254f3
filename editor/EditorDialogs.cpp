/*
 * Creates the entry, import and medium dialogs as children of the main window. It then installs
 * hooks on the window so that its edit, folder-import, drop and medium commands open them. Folder
 * imports and drops both end in importAndReport.
 */
#include "editor/EditorDialogs.h"

#include "editor/Import.h"

namespace zolix::editor {

EditorDialogs::EditorDialogs(TForm1 &window, const QString &editorFolder)
    : m_window(window)
    , m_form2(new TForm2(window.services(), &window))
    , m_form4(new TForm4(window.services(), &window))
    , m_form6(new TForm6(window.services(), editorFolder, &window))
{
    m_form2->setHelpFile(window.helpFile());
    window.setEditRowHook(
        [this](zolix::TableKind kind, int row) { return m_form2->editRow(m_window.catalogue(), kind, row); });
    window.setInsDirHook([this] {
        if (m_form4->run())
            importAndReport(m_form4->filesToImport());
    });
    // The window already hands the names over in the order they are to be appended.
    window.setDropHook([this](const QStringList &names) { importAndReport(acceptedDrops(names)); });
    window.setMakeShellHook([this] { m_form6->run(m_window.currentFile()); });
    m_form6->setSettings(window.settings());
}

void EditorDialogs::importAndReport(const QStringList &files)
{
    QString message;
    // importFiles appends to the active table and fills message only when something needs
    // reporting.
    importFiles(m_window.catalogue(), m_window.activeTable(), files, m_window.services().volumes, &message);
    if (!message.isEmpty())
        m_window.services().dialogs.warning(&m_window, QString(), message);
}

} // namespace zolix::editor
