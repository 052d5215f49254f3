// The editor's dialogs, created once beside the main window and wired to its commands.
#pragma once

#include "editor/EntryDialog.h"
#include "editor/ImportDialog.h"
#include "editor/MainWindow.h"
#include "editor/ShellBuilderDialog.h"

namespace zolix::editor {

// Owns TForm2 (entry), TForm4 (import) and TForm6 (medium builder) for the window's life, so
// what the user entered in them persists between uses, and connects Edit, Ins.Dir, drops and
// MakeShell to them. Create it before the window is first shown, so that the language switch
// of the command line reaches every dialog.
class EditorDialogs
{
public:
    EditorDialogs(TForm1 &window, const QString &editorFolder);

    TForm2 &entryDialog() { return *m_form2; }
    TForm4 &importDialog() { return *m_form4; }
    TForm6 &shellBuilder() { return *m_form6; }

private:
    void importAndReport(const QStringList &files);

    TForm1 &m_window;
    TForm2 *m_form2;
    TForm4 *m_form4;
    TForm6 *m_form6;
};

} // namespace zolix::editor
