<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>zolix::CatalogueFile</name>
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
        <source>the file ends inside a record</source>
        <translation>il file finisce dentro un record</translation>
    </message>
    <message>
        <source>the file ends inside a record&apos;s picture size</source>
        <translation>il file finisce dentro la dimensione dell&apos;immagine di un record</translation>
    </message>
    <message>
        <source>a picture size of %1 bytes runs past the end of the file</source>
        <translation>un&apos;immagine di %1 byte va oltre la fine del file</translation>
    </message>
    <message>
        <source>the file ends inside a picture</source>
        <translation>il file finisce dentro un&apos;immagine</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossibile aprire %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a readable catalogue: %2.</source>
        <translation>%1 non è un catalogo leggibile: %2.</translation>
    </message>
    <message>
        <source>the file is too short to be a catalogue</source>
        <translation>il file è troppo corto per essere un catalogo</translation>
    </message>
    <message>
        <source>the %1 table has more rows than the editor holds. %2</source>
        <translation>la tabella %1 ha più righe di quante l&apos;editor ne possa tenere. %2</translation>
    </message>
    <message>
        <source>%1 is not a catalogue file.</source>
        <translation>%1 non è un file catalogo.</translation>
    </message>
    <message>
        <source>the file does not begin with a catalogue&apos;s signature</source>
        <translation>il file non comincia con la firma di un catalogo</translation>
    </message>
    <message>
        <source>row %1 of the %2 table: %3 (at byte %4)</source>
        <translation>riga %1 della tabella %2: %3 (al byte %4)</translation>
    </message>
    <message>
        <source>a read error at byte %1: %2</source>
        <translation>un errore di lettura al byte %1: %2</translation>
    </message>
    <message>
        <source>the file changed while it was read: it had %1 bytes, %2 could be read</source>
        <translation>il file è cambiato durante la lettura: aveva %1 byte, se ne sono potuti leggere %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2.</source>
        <translation>Impossibile leggere %1: %2.</translation>
    </message>
</context>
<context>
    <name>zolix::CatalogueTable</name>
    <message>
        <source>A table holds at most %1 programs.</source>
        <translation>Una tabella contiene al massimo %1 programmi.</translation>
    </message>
</context>
<context>
    <name>zolix::Pcx</name>
    <message>
        <source>the file is too short to be a PCX picture</source>
        <translation>il file è troppo corto per essere un&apos;immagine PCX</translation>
    </message>
    <message>
        <source>the file is not a PCX picture</source>
        <translation>il file non è un&apos;immagine PCX</translation>
    </message>
    <message>
        <source>PCX version %1 is not supported</source>
        <translation>la versione PCX %1 non è supportata</translation>
    </message>
    <message>
        <source>PCX encoding %1 is not supported</source>
        <translation>la codifica PCX %1 non è supportata</translation>
    </message>
    <message>
        <source>the PCX picture has an impossible size (%1 x %2)</source>
        <translation>l&apos;immagine PCX ha una dimensione impossibile (%1 x %2)</translation>
    </message>
    <message>
        <source>PCX pictures with %1 plane(s) of %2 bit(s) are not supported</source>
        <translation>le immagini PCX con %1 piano/i da %2 bit non sono supportate</translation>
    </message>
    <message>
        <source>the PCX line length of %1 bytes is too short for %2 pixels</source>
        <translation>la riga PCX di %1 byte è troppo corta per %2 pixel</translation>
    </message>
    <message>
        <source>the PCX picture has no 256-colour palette at its end</source>
        <translation>l&apos;immagine PCX non ha una tavolozza di 256 colori alla fine</translation>
    </message>
    <message>
        <source>the PCX picture data is too short for %1 x %2 pixels</source>
        <translation>i dati dell&apos;immagine PCX sono troppo corti per %1 x %2 pixel</translation>
    </message>
    <message>
        <source>there is not enough memory for a %1 x %2 picture</source>
        <translation>memoria insufficiente per un&apos;immagine di %1 x %2</translation>
    </message>
    <message>
        <source>the PCX picture data ends in row %1 of %2</source>
        <translation>i dati dell&apos;immagine PCX finiscono alla riga %1 di %2</translation>
    </message>
</context>
<context>
    <name>zolix::PictureFile</name>
    <message>
        <source>the file is empty</source>
        <translation>il file è vuoto</translation>
    </message>
    <message>
        <source>this system has no reader for %1 pictures</source>
        <translation>questo sistema non sa leggere le immagini %1</translation>
    </message>
    <message>
        <source>the file is not a %1 picture</source>
        <translation>il file non è un&apos;immagine %1</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossibile leggere %1: %2</translation>
    </message>
</context>
<context>
    <name>zolix::PreviewImage</name>
    <message>
        <source>the picture claims %1x%2 pixels, more than the %3x%3 a catalogue picture may have</source>
        <translation>l&apos;immagine dichiara %1x%2 pixel, più dei %3x%3 consentiti a un&apos;immagine del catalogo</translation>
    </message>
    <message>
        <source>the picture claims %1x%2 pixels, which need %3 bytes, but only %4 follow its header</source>
        <translation>l&apos;immagine dichiara %1x%2 pixel, che richiedono %3 byte, ma solo %4 seguono la sua intestazione</translation>
    </message>
</context>
<context>
    <name>zolix::ShellReader</name>
    <message>
        <source>%1 (at byte %2)</source>
        <translation>%1 (al byte %2)</translation>
    </message>
    <message>
        <source>the file ends inside a record</source>
        <translation>il file finisce dentro un record</translation>
    </message>
    <message>
        <source>the file ends inside a record&apos;s picture size</source>
        <translation>il file finisce dentro la dimensione dell&apos;immagine di un record</translation>
    </message>
    <message>
        <source>a picture size of %1 bytes runs past the end of the file</source>
        <translation>un&apos;immagine di %1 byte va oltre la fine del file</translation>
    </message>
    <message>
        <source>the file ends inside a picture</source>
        <translation>il file finisce dentro un&apos;immagine</translation>
    </message>
    <message>
        <source>a read error at byte %1: %2</source>
        <translation>un errore di lettura al byte %1: %2</translation>
    </message>
    <message>
        <source>the file changed while it was read: it had %1 bytes, %2 could be read</source>
        <translation>il file è cambiato durante la lettura: aveva %1 byte, se ne sono potuti leggere %2</translation>
    </message>
</context>
<context>
    <name>zolix::TFileCrypt</name>
    <message>
        <source>Cannot process file without a password.</source>
        <translation>Impossibile elaborare il file senza una password.</translation>
    </message>
    <message>
        <source>The filename must be supplied.</source>
        <translation>Occorre indicare il nome del file.</translation>
    </message>
    <message>
        <source> does not exist.</source>
        <translation> non esiste.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossibile aprire %1: %2</translation>
    </message>
    <message>
        <source>Read error: </source>
        <translation>Errore di lettura: </translation>
    </message>
    <message>
        <source>Seek error: </source>
        <translation>Errore di posizionamento: </translation>
    </message>
    <message>
        <source>error: </source>
        <translation>errore: </translation>
    </message>
</context>
<context>
    <name>zolix::TextCodec</name>
    <message>
        <source>The field &quot;%1&quot; holds the character &quot;%2&quot; (U+%3), which a catalogue cannot store.</source>
        <translation>Il campo &quot;%1&quot; contiene il carattere &quot;%2&quot; (U+%3), che un catalogo non può memorizzare.</translation>
    </message>
</context>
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
        <source>All files created in:</source>
        <translation>Tutti i file sono stati creati nella cartella:</translation>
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
        <source>Not all files were created in:</source>
        <translation>Non tutti i file sono stati creati nella cartella:</translation>
    </message>
    <message>
        <source>Please select a destination folder other than the editor&apos;s own folder:</source>
        <translation>Scegliere una cartella di destinazione diversa da quella dell&apos;editor:</translation>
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
</context>
<context>
    <name>zolix::install::Destination</name>
    <message>
        <source>no space left on the disk</source>
        <translation>spazio esaurito sul disco</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>il disco è di sola lettura</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permesso negato</translation>
    </message>
    <message>
        <source>the name is longer than this system allows</source>
        <translation>il nome è più lungo di quanto questo sistema consenta</translation>
    </message>
    <message>
        <source>the folder %1 in its path is a link</source>
        <translation>la cartella %1 nel suo percorso è un collegamento</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 è un file, non una cartella</translation>
    </message>
    <message>
        <source>cannot make the folder %1: %2</source>
        <translation>impossibile creare la cartella %1: %2</translation>
    </message>
    <message>
        <source>a folder of that name is in the way</source>
        <translation>c&apos;è già una cartella con quel nome</translation>
    </message>
    <message>
        <source>the link leads outside the destination</source>
        <translation>il collegamento porta fuori dalla destinazione</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 manca</translation>
    </message>
    <message>
        <source>the link names something other than a file</source>
        <translation>il collegamento indica qualcosa che non è un file</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the link leads through more than %1 links (a loop or a fan of links)</source>
        <translation>il collegamento passa per più di %1 collegamenti (un ciclo o un ventaglio di collegamenti)</translation>
    </message>
</context>
<context>
    <name>zolix::install::EntryPath</name>
    <message>
        <source>the name is empty</source>
        <translation>il nome è vuoto</translation>
    </message>
    <message>
        <source>absolute path</source>
        <translation>percorso assoluto</translation>
    </message>
    <message>
        <source>drive letter</source>
        <translation>lettera di unità</translation>
    </message>
    <message>
        <source>refers to a parent folder (..)</source>
        <translation>rimanda a una cartella superiore (..)</translation>
    </message>
    <message>
        <source>the link target is empty</source>
        <translation>la destinazione del collegamento è vuota</translation>
    </message>
    <message>
        <source>the link points to an absolute path</source>
        <translation>il collegamento punta a un percorso assoluto</translation>
    </message>
    <message>
        <source>the link leads outside the destination</source>
        <translation>il collegamento porta fuori dalla destinazione</translation>
    </message>
</context>
<context>
    <name>zolix::install::Extractor</name>
    <message>
        <source>unknown error</source>
        <translation>errore sconosciuto</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossibile aprire %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: a damaged header stops the reading (%2)</source>
        <translation>Impossibile leggere %1: un&apos;intestazione danneggiata ferma la lettura (%2)</translation>
    </message>
    <message>
        <source>%1 is damaged: an entry header cannot be read (%2)</source>
        <translation>%1 è danneggiato: non si può leggere l&apos;intestazione di una voce (%2)</translation>
    </message>
    <message>
        <source>Cannot read %1: it is encrypted and no password is known (%2)</source>
        <translation>Impossibile leggere %1: è cifrato e non si conosce la password (%2)</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossibile leggere %1: %2</translation>
    </message>
    <message>
        <source>not a file, folder or link</source>
        <translation>non è un file, una cartella o un collegamento</translation>
    </message>
    <message>
        <source>the link names the destination itself</source>
        <translation>il collegamento indica la destinazione stessa</translation>
    </message>
    <message>
        <source>Cannot unpack %1 from %2: it is encrypted and no password is known</source>
        <translation>Impossibile estrarre %1 da %2: è cifrato e non si conosce la password</translation>
    </message>
    <message>
        <source>Cannot write %1 from %2: %3</source>
        <translation>Impossibile scrivere %1 da %2: %3</translation>
    </message>
    <message>
        <source>Cannot unpack %1 from %2: only %3 of %4 bytes could be read (the archive is truncated or damaged)</source>
        <translation>Impossibile estrarre %1 da %2: si sono potuti leggere solo %3 di %4 byte (l&apos;archivio è troncato o danneggiato)</translation>
    </message>
    <message>
        <source>Cannot unpack %1 from %2: the data is damaged or encrypted (%3)</source>
        <translation>Impossibile estrarre %1 da %2: i dati sono danneggiati o cifrati (%3)</translation>
    </message>
    <message>
        <source>entry %1</source>
        <translation>voce %1</translation>
    </message>
    <message>
        <source>the name is not valid UTF-8 text</source>
        <translation>il nome non è testo UTF-8 valido</translation>
    </message>
    <message>
        <source>an earlier entry of the archive has the same name</source>
        <translation>una voce precedente dell&apos;archivio ha lo stesso nome</translation>
    </message>
    <message>
        <source>the link target is not valid UTF-8 text</source>
        <translation>la destinazione del collegamento non è testo UTF-8 valido</translation>
    </message>
    <message>
        <source>Cannot write into the folder %1: %2</source>
        <translation>Impossibile scrivere nella cartella %1: %2</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 è un file, non una cartella</translation>
    </message>
    <message>
        <source>Cannot make a link of %1: %2</source>
        <translation>Impossibile creare un collegamento di %1: %2</translation>
    </message>
    <message>
        <source>it is a Windows junction, which always leads to an absolute path</source>
        <translation>è una giunzione di Windows, che porta sempre a un percorso assoluto</translation>
    </message>
    <message>
        <source>it is a copy of another entry, which cannot be unpacked here</source>
        <translation>è una copia di un&apos;altra voce, che qui non si può estrarre</translation>
    </message>
    <message>
        <source>Cannot create the folder %1: %2</source>
        <translation>Impossibile creare la cartella %1: %2</translation>
    </message>
</context>
<context>
    <name>zolix::medium::IsoWriter</name>
    <message>
        <source>unknown error</source>
        <translation>errore sconosciuto</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 non è una cartella</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>Writing the image was cancelled.</source>
        <translation>La scrittura dell&apos;immagine è stata annullata.</translation>
    </message>
    <message>
        <source>Cannot write the image %1: %2</source>
        <translation>Impossibile scrivere l&apos;immagine %1: %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossibile leggere %1: %2</translation>
    </message>
    <message>
        <source>the file is gone</source>
        <translation>il file non c&apos;è più</translation>
    </message>
    <message>
        <source>cannot read the link %1</source>
        <translation>impossibile leggere il collegamento %1</translation>
    </message>
    <message>
        <source>the file became shorter</source>
        <translation>il file è diventato più corto</translation>
    </message>
    <message>
        <source>the image has no Joliet volume descriptor</source>
        <translation>l&apos;immagine non ha un descrittore di volume Joliet</translation>
    </message>
    <message>
        <source>The label &quot;%1&quot; has %2 characters; a disc&apos;s label holds at most %3.</source>
        <translation>L&apos;etichetta &quot;%1&quot; ha %2 caratteri; l&apos;etichetta di un disco ne contiene al massimo %3.</translation>
    </message>
    <message>
        <source>The label may not hold control characters such as tabs or line breaks.</source>
        <translation>L&apos;etichetta non può contenere caratteri di controllo come tabulazioni o a capo.</translation>
    </message>
    <message>
        <source>The label may not hold the character %1: a disc&apos;s Joliet name cannot hold it.</source>
        <translation>L&apos;etichetta non può contenere il carattere %1: il nome Joliet di un disco non può contenerlo.</translation>
    </message>
    <message>
        <source>%1 is 4 GiB or larger: the image is ISO 9660 level 3, where such a file spans several extents. Linux, Windows and macOS read it; some older systems do not.</source>
        <translation>%1 è di 4 GiB o più: l&apos;immagine è ISO 9660 di livello 3, in cui un file simile occupa più estensioni. Linux, Windows e macOS la leggono; alcuni sistemi più vecchi no.</translation>
    </message>
    <message>
        <source>The Joliet name of %1 is cut to %2 characters: Windows shows it shorter, Linux reads the whole name from Rock Ridge.</source>
        <translation>Il nome Joliet di %1 è tagliato a %2 caratteri: Windows lo mostra più corto, Linux legge il nome intero da Rock Ridge.</translation>
    </message>
    <message>
        <source>The Joliet volume name holds the label&apos;s first %1 characters, &quot;%2&quot;; Linux shows the rest from the plain ISO 9660 name &quot;%3&quot;.</source>
        <translation>Il nome di volume Joliet contiene i primi %1 caratteri dell&apos;etichetta, &quot;%2&quot;; Linux mostra il resto dal nome ISO 9660 semplice &quot;%3&quot;.</translation>
    </message>
</context>
<context>
    <name>zolix::medium::MediumBuilder</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>The CD subdirectory %1 is not a folder of the medium: it may not name a drive or lead above the medium&apos;s root with &quot;..&quot;.</source>
        <translation>La sottocartella del CD %1 non è una cartella del supporto: non può indicare un&apos;unità né risalire oltre la radice del supporto con &quot;..&quot;.</translation>
    </message>
</context>
<context>
    <name>zolix::medium::MediumCheck</name>
    <message>
        <source>error</source>
        <translation>errore</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>avviso</translation>
    </message>
    <message>
        <source>No problems found.</source>
        <translation>Nessun problema trovato.</translation>
    </message>
    <message>
        <source>Errors: %1, warnings: %2.</source>
        <translation>Errori: %1, avvisi: %2.</translation>
    </message>
    <message>
        <source>the launcher is not on the medium</source>
        <translation>il programma di avvio non è sul supporto</translation>
    </message>
    <message>
        <source>the shell is not on the medium</source>
        <translation>la shell non è sul supporto</translation>
    </message>
    <message>
        <source>the runtime folder with the shell&apos;s libraries is not on the medium</source>
        <translation>la cartella runtime con le librerie della shell non è sul supporto</translation>
    </message>
    <message>
        <source>the start script is not on the medium: Linux desktops cannot start the menu</source>
        <translation>lo script di avvio non è sul supporto: i desktop Linux non possono avviare il menu</translation>
    </message>
    <message>
        <source>no catalogue is on the medium</source>
        <translation>nessun catalogo è sul supporto</translation>
    </message>
    <message>
        <source>the catalogue cannot be read: %1</source>
        <translation>il catalogo non si può leggere: %1</translation>
    </message>
    <message>
        <source>the file is not a catalogue the shell can read</source>
        <translation>il file non è un catalogo che la shell sappia leggere</translation>
    </message>
    <message>
        <source>the catalogue is damaged: %1</source>
        <translation>il catalogo è danneggiato: %1</translation>
    </message>
    <message>
        <source>the catalogue holds no program: the shell stops at once</source>
        <translation>il catalogo non contiene programmi: la shell si ferma subito</translation>
    </message>
    <message>
        <source>the row names no archive or program</source>
        <translation>la riga non indica alcun archivio o programma</translation>
    </message>
    <message>
        <source>the archive is not on the medium</source>
        <translation>l&apos;archivio non è sul supporto</translation>
    </message>
    <message>
        <source>the program is not on the medium</source>
        <translation>il programma non è sul supporto</translation>
    </message>
    <message>
        <source>the run file %1 is not beside the archive</source>
        <translation>il file da eseguire %1 non è accanto all&apos;archivio</translation>
    </message>
    <message>
        <source>the archive cannot be read: %1</source>
        <translation>l&apos;archivio non si può leggere: %1</translation>
    </message>
    <message>
        <source>the archive is encrypted: the menu has no password to unpack it</source>
        <translation>l&apos;archivio è cifrato: il menu non ha la password per scompattarlo</translation>
    </message>
    <message>
        <source>Size(MB) is %1, more than twice the %2 MB the archive unpacks to</source>
        <translation>Size(MB) è %1, più del doppio dei %2 MB dell&apos;archivio scompattato</translation>
    </message>
    <message>
        <source>the name has %1 characters; a Joliet image holds at most %2</source>
        <translation>il nome ha %1 caratteri; un&apos;immagine Joliet ne contiene al massimo %2</translation>
    </message>
    <message>
        <source>%1 and %2 differ only in letter case: Windows and Joliet images keep only one</source>
        <translation>%1 e %2 differiscono solo per maiuscole e minuscole: Windows e le immagini Joliet ne tengono uno solo</translation>
    </message>
    <message>
        <source>the medium takes %1 MB, more than a single-layer DVD holds (4.7 GB)</source>
        <translation>il supporto occupa %1 MB, più di quanto contenga un DVD a singolo strato (4,7 GB)</translation>
    </message>
    <message>
        <source>the medium takes %1 MB, more than a CD holds (700 MB)</source>
        <translation>il supporto occupa %1 MB, più di quanto contenga un CD (700 MB)</translation>
    </message>
    <message>
        <source>a part of the Windows programs is not on the medium: Windows cannot start the menu</source>
        <translation>una parte dei programmi per Windows non è sul supporto: Windows non può avviare il menu</translation>
    </message>
    <message>
        <source>the library that %1 needs is not on the medium: Windows cannot start the menu</source>
        <translation>la libreria che serve a %1 non è sul supporto: Windows non può avviare il menu</translation>
    </message>
    <message>
        <source>Size(MB) is %1, but the archive unpacks to %2 MB: the menu counts the archive&apos;s size</source>
        <translation>Size(MB) è %1, ma l&apos;archivio scompattato occupa %2 MB: il menu conta la dimensione dell&apos;archivio</translation>
    </message>
</context>
<context>
    <name>zolix::medium::MediumWriter</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>Cannot open the folder %1: %2</source>
        <translation>Impossibile aprire la cartella %1: %2</translation>
    </message>
</context>
<context>
    <name>zolix::platform::Dialogs</name>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazione</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
</context>
</TS>
