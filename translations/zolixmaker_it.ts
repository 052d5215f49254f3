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
    <name>zolix::editor::EditorCommandLine</name>
    <message>
        <source>ZOLIX Maker lists the programs of a CD, DVD or USB medium in a catalogue (games, utilities, other) and builds the medium&apos;s folder with its autorun menu.</source>
        <translation>ZOLIX Maker elenca i programmi di un CD, DVD o supporto USB in un catalogo (giochi, utility, altro) e crea la cartella del supporto con il suo menu autorun.</translation>
    </message>
    <message>
        <source>Shows the windows in Italian (ITA works as well).</source>
        <translation>Mostra le finestre in italiano (vale anche ITA).</translation>
    </message>
    <message>
        <source>The catalogue to open; it and ita may come in either order.</source>
        <translation>Il catalogo da aprire; esso e ita possono venire in qualsiasi ordine.</translation>
    </message>
</context>
<context>
    <name>zolix::editor::FindDialog</name>
    <message>
        <source>Find</source>
        <translation>Trova</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Trova:</translation>
    </message>
    <message>
        <source>Looks in the name, path, category and notes of each row</source>
        <translation>Cerca nel nome, nel percorso, nella categoria e nelle note di ogni riga</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Trova &amp;successivo</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Chiudi</translation>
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
        <translation>Visualizza l&apos;Help on-line</translation>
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
        <translation>Sposta GIU&apos;</translation>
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
    <message>
        <source>Opening the catalogue…</source>
        <translation>Apertura del catalogo…</translation>
    </message>
    <message>
        <source>Saving the catalogue…</source>
        <translation>Salvataggio del catalogo…</translation>
    </message>
    <message>
        <source>Save changes to the new catalogue?</source>
        <translation>Salvare le modifiche al nuovo catalogo?</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Salvare le modifiche a %1?</translation>
    </message>
    <message>
        <source>%1 is not a catalogue file.</source>
        <translation>%1 non è un file catalogo.</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Ripeti</translation>
    </message>
    <message>
        <source>Cu&amp;t Rows</source>
        <translation>&amp;Taglia righe</translation>
    </message>
    <message>
        <source>&amp;Copy Rows</source>
        <translation>&amp;Copia righe</translation>
    </message>
    <message>
        <source>&amp;Paste Rows</source>
        <translation>&amp;Incolla righe</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>T&amp;rova...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Trova &amp;successivo</translation>
    </message>
    <message>
        <source>&amp;Recent Catalogues</source>
        <translation>Cataloghi &amp;recenti</translation>
    </message>
    <message>
        <source>The medium is made from the saved catalogue file. Save your changes first?</source>
        <translation>Il supporto viene creato dal file di catalogo salvato. Salvare prima le modifiche?</translation>
    </message>
    <message>
        <source>No web browser could show the manual. You can open it yourself: %1</source>
        <translation>Nessun browser ha potuto mostrare il manuale. Puoi aprirlo tu stesso: %1</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Giù</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Trascinamento</translation>
    </message>
    <message>
        <source>Cut Rows</source>
        <translation>Taglia righe</translation>
    </message>
    <message>
        <source>The clipboard holds no catalogue rows to paste.</source>
        <translation>Gli appunti non contengono righe di catalogo da incollare.</translation>
    </message>
    <message>
        <source>Paste Rows</source>
        <translation>Incolla righe</translation>
    </message>
    <message>
        <source>No row holds “%1”.</source>
        <translation>Nessuna riga contiene “%1”.</translation>
    </message>
    <message>
        <source>Row %1: the search went on from the first row.</source>
        <translation>Riga %1: la ricerca è ripartita dalla prima riga.</translation>
    </message>
    <message>
        <source>The catalogue %1 is no longer there. It has been taken off the recent catalogues.</source>
        <translation>Il catalogo %1 non esiste più. È stato tolto dai cataloghi recenti.</translation>
    </message>
</context>
<context>
    <name>zolix::editor::TForm2</name>
    <message>
        <source>Add/Edit Program</source>
        <translation>Aggiungi/Edita programma</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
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
        <source>Image Files (BMP,GIF,JPG,PCX,PNG) (*.bmp *.gif *.jpg *.jpeg *.pcx *.png)</source>
        <translation>Image Files (BMP,GIF,JPG,PCX,PNG) (*.bmp *.gif *.jpg *.jpeg *.pcx *.png)</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Nome</translation>
    </message>
    <message>
        <source>&amp;Size (MB)</source>
        <translation>&amp;Dim.(MB)</translation>
    </message>
    <message>
        <source>&amp;Category</source>
        <translation>&amp;Categoria</translation>
    </message>
    <message>
        <source>Preview &amp;Image (200x140)</source>
        <translation>&amp;Immagine (200x140)</translation>
    </message>
    <message>
        <source>No&amp;tes</source>
        <translation>No&amp;te</translation>
    </message>
    <message>
        <source>No web browser could show the manual. You can open it yourself: %1</source>
        <translation>Nessun browser ha potuto mostrare il manuale. Puoi aprirlo tu stesso: %1</translation>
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
        <source>Import files:</source>
        <translation>Importa files:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Select &amp;Directory:</source>
        <translation>Scegli &amp;Directory</translation>
    </message>
    <message>
        <source>D&amp;one</source>
        <translation>F&amp;atto</translation>
    </message>
</context>
<context>
    <name>zolix::editor::TForm6</name>
    <message>
        <source>Create CD-R Shell</source>
        <translation>Crea CD-R Shell</translation>
    </message>
    <message>
        <source>Select the program file</source>
        <translation>Select the program file</translation>
    </message>
    <message>
        <source>Set options:</source>
        <translation>Scegli le opzioni:</translation>
    </message>
    <message>
        <source>&amp;CD subdirectory for ZOLIX Shell files:</source>
        <translation>&amp;SubDirectory per i file della Shell:</translation>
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
        <source>Not copied: %1</source>
        <translation>Non copiato: %1</translation>
    </message>
    <message>
        <source>The runtime for Linux adds %1 MB.</source>
        <translation>Il runtime per Linux aggiunge %1 MB.</translation>
    </message>
    <message>
        <source>No runtime for Linux beside the editor: the medium starts only on PCs that have Qt 6.</source>
        <translation>Nessun runtime per Linux accanto all&apos;editor: il supporto si avvia solo sui PC che hanno Qt 6.</translation>
    </message>
    <message>
        <source>This medium starts automatically on Linux only.</source>
        <translation>Questo supporto si avvia automaticamente solo su Linux.</translation>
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
    <message>
        <source>Check the medium, test its menu, write its disc image:</source>
        <translation>Controlla il supporto, prova il menu, scrivi l&apos;immagine del disco:</translation>
    </message>
    <message>
        <source>Check the medium in the destination folder</source>
        <translation>Controlla il supporto nella cartella di destinazione</translation>
    </message>
    <message>
        <source>Start the menu from the medium, as the desktop does</source>
        <translation>Avvia il menu dal supporto, come fa il desktop</translation>
    </message>
    <message>
        <source>Write the medium into a disc image for burning</source>
        <translation>Scrivi il supporto in un&apos;immagine del disco da masterizzare</translation>
    </message>
    <message>
        <source>There is no autorun.sh in %1. Create the medium there first.</source>
        <translation>In %1 non c&apos;è autorun.sh. Crea prima il supporto in quella cartella.</translation>
    </message>
    <message>
        <source>The menu could not be started: %1</source>
        <translation>Impossibile avviare il menu: %1</translation>
    </message>
    <message>
        <source>Create ISO image...</source>
        <translation>Crea immagine ISO...</translation>
    </message>
    <message>
        <source>ISO images (*.iso)</source>
        <translation>Immagini ISO (*.iso)</translation>
    </message>
    <message>
        <source>File Exists: Overwrite?</source>
        <translation>File Exists: Overwrite?</translation>
    </message>
    <message>
        <source>The image was not written: nothing was left behind.</source>
        <translation>L&apos;immagine non è stata scritta: non è rimasto nulla.</translation>
    </message>
    <message>
        <source>The image %1 is written (%2 MB, label %3).</source>
        <translation>L&apos;immagine %1 è stata scritta (%2 MB, etichetta %3).</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>A link stood at %1 and was replaced by the medium&apos;s own file; what it led to is untouched.</source>
        <translation>In %1 c&apos;era un collegamento: è stato sostituito dal file del supporto; ciò a cui portava non è stato toccato.</translation>
    </message>
    <message>
        <source>Select your .&amp;ZOL file:</source>
        <translation>Scegli il file .&amp;ZOL:</translation>
    </message>
    <message>
        <source>Select &amp;destination folder:</source>
        <translation>Scegli cartella di &amp;destinazione:</translation>
    </message>
    <message>
        <source>Use Ic&amp;on for CD:</source>
        <translation>Usa questa ic&amp;ona per il CD-R:</translation>
    </message>
    <message>
        <source>Use &amp;WAV file:</source>
        <translation>Usa file &amp;WAV:</translation>
    </message>
    <message>
        <source>Use Default i&amp;mage:</source>
        <translation>Usa i&amp;mmagine di default:</translation>
    </message>
    <message>
        <source>Chec&amp;k</source>
        <translation>Contro&amp;lla</translation>
    </message>
    <message>
        <source>&amp;Test menu</source>
        <translation>&amp;Prova il menu</translation>
    </message>
    <message>
        <source>&amp;Volume label:</source>
        <translation>&amp;Etichetta del volume:</translation>
    </message>
    <message>
        <source>The name the disc shows when it is put in (at most 32 characters)</source>
        <translation>Il nome che il disco mostra quando viene inserito (al massimo 32 caratteri)</translation>
    </message>
    <message>
        <source>Create ISO ima&amp;ge…</source>
        <translation>Cre&amp;a immagine ISO…</translation>
    </message>
    <message>
        <source>C&amp;reate</source>
        <translation>C&amp;rea</translation>
    </message>
    <message>
        <source>No disc burner was found on this PC. The folder that holds the image opens now: burn %1 with a burning program as a disc image, or copy the medium&apos;s folder to a USB stick.</source>
        <translation>Su questo PC non è stato trovato alcun programma di masterizzazione. Ora si apre la cartella che contiene l&apos;immagine: masterizza %1 come immagine disco con un programma di masterizzazione, oppure copia la cartella del supporto su una chiavetta USB.</translation>
    </message>
    <message>
        <source>No disc burner was found on this PC, and the folder %1 could not be shown. Burn %2 with a burning program as a disc image, or copy the medium&apos;s folder to a USB stick.</source>
        <translation>Su questo PC non è stato trovato alcun programma di masterizzazione, e non è stato possibile mostrare la cartella %1. Masterizza %2 come immagine disco con un programma di masterizzazione, oppure copia la cartella del supporto su una chiavetta USB.</translation>
    </message>
    <message>
        <source>Burn the image with:</source>
        <translation>Masterizza l&apos;immagine con:</translation>
    </message>
    <message>
        <source>Burn the disc</source>
        <translation>Masterizza il disco</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>Non è stato possibile avviare %1: %2</translation>
    </message>
    <message>
        <source>The check found errors on this medium: a disc made from it may not work. Write the image anyway?</source>
        <translation>Il controllo ha trovato errori in questo supporto: un disco creato da esso potrebbe non funzionare. Scrivere comunque l&apos;immagine?</translation>
    </message>
    <message>
        <source>Please select a destination folder other than the editor&apos;s own folder:<byte value="xd"/>%1</source>
        <translation>Scegliere una cartella di destinazione diversa da quella dell&apos;editor:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>All files created in:<byte value="xd"/>%1</source>
        <translation>Tutti i file sono stati creati nella cartella:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Not all files were created in:<byte value="xd"/>%1</source>
        <translation>Non tutti i file sono stati creati nella cartella:<byte value="xd"/>%1</translation>
    </message>
</context>
</TS>
