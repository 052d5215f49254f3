<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>zolix::editor::CatalogueTableModel</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Size(MB)</source>
        <translation>Dim(MB)</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoria</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imm.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
</context>
<context>
    <name>zolix::editor::TForm1</name>
    <message>
        <source>Create a new ZOL file</source>
        <translation>Crea nuovo file .ZOL</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Load a saved .ZOL file</source>
        <translation>Carica un file .ZOL</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>Save current tables in a .ZOL file</source>
        <translation>Salva il file corrente</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Edit current row</source>
        <translation>Edita la riga corrente</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Enable Music Loop in the Shell</source>
        <translation>Esegue loop della musica</translation>
    </message>
    <message>
        <source>MusicLoop</source>
        <translation>MusicLoop</translation>
    </message>
    <message>
        <source>Create all files for the CD-Shell</source>
        <translation>Crea tutti i file della Shell per il CD</translation>
    </message>
    <message>
        <source>MakeShell</source>
        <translation>CreaShell</translation>
    </message>
    <message>
        <source>Launch the on-line HELP</source>
        <translation>Visualizza l'Help on-line</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Giochi</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Utilità</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Altri</translation>
    </message>
    <message>
        <source>Sorts the current Table by Name</source>
        <translation>Ordina la tabella per nome</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordina</translation>
    </message>
    <message>
        <source>Insert all files from a directory </source>
        <translation>Inserisce una Directory</translation>
    </message>
    <message>
        <source>Ins.Dir</source>
        <translation>Ins.Dir</translation>
    </message>
    <message>
        <source>Insert a file</source>
        <translation>Aggiunge un programma</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Ins.</translation>
    </message>
    <message>
        <source>Delete current row</source>
        <translation>Cancella la riga corrente</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Canc.</translation>
    </message>
    <message>
        <source>Moves current row UP</source>
        <translation>Sposta SU</translation>
    </message>
    <message>
        <source>Moves current row DOWN</source>
        <translation>Sposta GIU'</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>On the Web...</source>
        <translation>Nel Web...</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>Nuovo...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Apri...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Salva...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>Contenuti</translation>
    </message>
    <message>
        <source>Tarvo on-line (Main Page)</source>
        <translation>Tarvo on-line (Main Page)</translation>
    </message>
    <message>
        <source>Tarvo on-line (Contact Page)</source>
        <translation>Tarvo on-line (Contact Page)</translation>
    </message>
    <message>
        <source>Tarvo ZOLIX Official Page</source>
        <translation>Tarvo ZOLIX Official Page</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Remove Images</source>
        <translation>Rimuovi immagini</translation>
    </message>
    <message>
        <source>Remove first subdir</source>
        <translation>Rimuovi prima subdirectory</translation>
    </message>
    <message>
        <source>ZOL files (*.zol)</source>
        <translation>ZOL files (*.zol)</translation>
    </message>
    <message>
        <source>Tarvo ZOLIX Maker</source>
        <translation>Tarvo ZOLIX Maker</translation>
    </message>
    <message>
        <source>%1 - Tarvo ZOLIX Maker</source>
        <translation>%1 - Tarvo ZOLIX Maker</translation>
    </message>
    <message>
        <source>Are you sure to reset?</source>
        <translation>Are you sure to reset?</translation>
    </message>
    <message>
        <source>Load ZOL file...</source>
        <translation>Carica file ZOL...</translation>
    </message>
    <message>
        <source>Save ZOL file...</source>
        <translation>Salva file ZOL...</translation>
    </message>
    <message>
        <source>File Exists: Overwrite?</source>
        <translation>File Exists: Overwrite?</translation>
    </message>
    <message>
        <source>The help file %1 cannot be found.</source>
        <translation>The help file %1 cannot be found.</translation>
    </message>
</context>
<context>
    <name>zolix::editor::Import</name>
    <message>
        <source>These files were not added, because their names hold characters that a catalogue cannot store:
%1</source>
        <translation>These files were not added, because their names hold characters that a catalogue cannot store:
%1</translation>
    </message>
</context>
<context>
    <name>zolix::editor::TForm2</name>
    <message>
        <source>Add/Edit Program</source>
        <translation>Aggiungi/Edita programma</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoria</translation>
    </message>
    <message>
        <source>Size (MB)</source>
        <translation>Dim.(MB)</translation>
    </message>
    <message>
        <source>Preview Image (200x140)</source>
        <translation>Immagine (200x140)</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Select the program file</source>
        <translation>Sceglie il programma</translation>
    </message>
    <message>
        <source>Load an image for current program</source>
        <translation>Sceglie l&apos;immagine</translation>
    </message>
    <message>
        <source>Delete current image</source>
        <translation>Rimuove l&apos;immagine</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Pathname must exists!</source>
        <translation>Pathname non inserito</translation>
    </message>
    <message>
        <source>Pathname must start with &quot;\&quot;</source>
        <translation>Pathname deve cominciare con il carattere &quot;\&quot;</translation>
    </message>
    <message>
        <source>Enter a valid Integer Size!</source>
        <translation>Inserire un numero valido!</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Gioco</translation>
    </message>
    <message>
        <source>Utility</source>
        <translation>Utilità</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>The help file %1 cannot be found.</source>
        <translation>The help file %1 cannot be found.</translation>
    </message>
    <message>
        <source>The picture was not loaded (%1).</source>
        <translation>The picture was not loaded (%1).</translation>
    </message>
    <message>
        <source>Programs &amp; ZIP Files (*.exe *.com *.zip *.rar)</source>
        <translation>Programs &amp; ZIP Files (*.exe *.com *.zip *.rar)</translation>
    </message>
    <message>
        <source>Image Files (BMP,GIF,JPG,PCX) (*.bmp *.gif *.jpg *.jpeg *.pcx)</source>
        <translation>Image Files (BMP,GIF,JPG,PCX) (*.bmp *.gif *.jpg *.jpeg *.pcx)</translation>
    </message>
</context>
<context>
    <name>zolix::editor::TForm3</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>zolix::editor::TForm4</name>
    <message>
        <source>Add Directory</source>
        <translation>Aggiungi Directory</translation>
    </message>
    <message>
        <source>Select Directory:</source>
        <translation>Scegli Directory</translation>
    </message>
    <message>
        <source>Import files:</source>
        <translation>Importa files:</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fatto</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>zolix::editor::TForm6</name>
    <message>
        <source>Create CD-R Shell</source>
        <translation>Crea CD-R Shell</translation>
    </message>
    <message>
        <source>Select your .ZOL file:</source>
        <translation>Scegli il file .ZOL:</translation>
    </message>
    <message>
        <source>Select the program file</source>
        <translation>Select the program file</translation>
    </message>
    <message>
        <source>Select destination folder:</source>
        <translation>Scegli cartella di destinazione:</translation>
    </message>
    <message>
        <source>Set options:</source>
        <translation>Scegli le opzioni:</translation>
    </message>
    <message>
        <source>&amp;CD subdirectory for ZOLIX Shell files:</source>
        <translation>SubDirectory per i file della Shell:</translation>
    </message>
    <message>
        <source>Use Icon for CD:</source>
        <translation>Usa questa icona per il CD-R:</translation>
    </message>
    <message>
        <source>Use WAV file:</source>
        <translation>Usa file WAV:</translation>
    </message>
    <message>
        <source>Use Default image:</source>
        <translation>Usa Immagine di default:</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crea</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Please Specify a .ZOL file!</source>
        <translation>Specificare un file .ZOL!</translation>
    </message>
    <message>
        <source>Please select a destination folder!</source>
        <translation>Scegliere una cartella di destinazione!</translation>
    </message>
    <message>
        <source>All files created in:</source>
        <translation>Tutti i file sono stati creati nella cartella:</translation>
    </message>
    <message>
        <source>Not copied: %1</source>
        <translation>Non copiato: %1</translation>
    </message>
    <message>
        <source>Open .ZOL file...</source>
        <translation>Apri file .ZOL...</translation>
    </message>
    <message>
        <source>Open icon...</source>
        <translation>Apri icona...</translation>
    </message>
    <message>
        <source>Open wave...</source>
        <translation>Apri WAV...</translation>
    </message>
    <message>
        <source>Open Image...</source>
        <translation>Apri Immagine...</translation>
    </message>
</context>
<context>
    <name>MediumBuilder</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
</context>
<context>
    <name>CatalogueFile</name>
    <message>
        <source>row %1 of the %2 table: %3 (at byte %4)</source>
        <translation>riga %1 della tabella %2: %3 (al byte %4)</translation>
    </message>
</context>
<context>
    <name>zolix::PreviewImage</name>
    <message>
        <source>the picture claims %1x%2 pixels, more than the %3x%3 a catalogue picture may have</source>
        <translation>l'immagine dichiara %1x%2 pixel, più dei %3x%3 consentiti a un'immagine del catalogo</translation>
    </message>
    <message>
        <source>the picture claims %1x%2 pixels, which need %3 bytes, but only %4 follow its header</source>
        <translation>l'immagine dichiara %1x%2 pixel, che richiedono %3 byte, ma solo %4 seguono la sua intestazione</translation>
    </message>
</context>
</TS>
