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
<context>
    <name>zolix::shell::CatalogueLoader</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>No .ZOL files found!</source>
        <translation>Nessun file .ZOL trovato!</translation>
    </message>
    <message>
        <source>The catalogue %1 could not be read: %2</source>
        <translation>Impossibile leggere il catalogo %1: %2</translation>
    </message>
    <message>
        <source>The ZOL file has an error: contact technical support!</source>
        <translation>Il file ZOL ha un errore: contatta il supporto tecnico!</translation>
    </message>
    <message>
        <source>.ZOL File empty!</source>
        <translation>File .ZOL vuoto!</translation>
    </message>
    <message>
        <source>Tarvo ZOLIX</source>
        <translation>Tarvo ZOLIX</translation>
    </message>
    <message>
        <source>Loading the catalogue…</source>
        <translation>Caricamento del catalogo…</translation>
    </message>
</context>
<context>
    <name>zolix::shell::Installer</name>
    <message>
        <source>(and %1 more)</source>
        <translation>(e altri %1)</translation>
    </message>
    <message>
        <source>The archive %1 could not be unpacked completely.</source>
        <translation>Impossibile estrarre completamente l&apos;archivio %1.</translation>
    </message>
    <message>
        <source>These files could not be read whole and were removed:</source>
        <translation>Questi file non sono stati letti per intero e sono stati rimossi:</translation>
    </message>
    <message>
        <source>The file %1 could not be copied into the folder %2, so it cannot be started there.</source>
        <translation>Impossibile copiare il file %1 nella cartella %2: non può essere avviato da lì.</translation>
    </message>
    <message>
        <source>The program %1 could not be started:
%2</source>
        <translation>Impossibile avviare il programma %1:
%2</translation>
    </message>
    <message>
        <source>These entries of %1 were not unpacked into the folder %2, each for the reason given:</source>
        <translation>Queste voci di %1 non sono state estratte nella cartella %2, ciascuna per il motivo indicato:</translation>
    </message>
    <message>
        <source>These entries could not be written:</source>
        <translation>Non è stato possibile scrivere queste voci:</translation>
    </message>
    <message>
        <source>The unpacking of %1 was stopped before its end.</source>
        <translation>La scompattazione di %1 è stata interrotta prima della fine.</translation>
    </message>
    <message>
        <source>Files written into the folder %1: %2.</source>
        <translation>File scritti nella cartella %1: %2.</translation>
    </message>
    <message>
        <source>Do you want to open the folder %1?</source>
        <translation>Aprire la cartella %1?</translation>
    </message>
    <message>
        <source>%1 is installed in the folder %2.

Do you want to open this folder?</source>
        <translation>%1 è installato nella cartella %2.

Aprire questa cartella?</translation>
    </message>
</context>
<context>
    <name>zolix::shell::ShellCommandLine</name>
    <message>
        <source>ZOLIX Shell is the menu of a CD, DVD or USB medium: it lists the programs of the medium&apos;s catalogue and installs or runs them. The launcher ZOLIX starts it from the medium, which it finds in the environment variable ZOLIX_MEDIUM or else in its own folder.</source>
        <translation>ZOLIX Shell è il menu di un CD, DVD o supporto USB: elenca i programmi del catalogo del supporto e li installa o li avvia. Il lanciatore ZOLIX lo avvia dal supporto, che trova nella variabile d&apos;ambiente ZOLIX_MEDIUM o altrimenti nella propria cartella.</translation>
    </message>
    <message>
        <source>Shows the menu in Italian (ITA works as well).</source>
        <translation>Mostra il menu in italiano (vale anche ITA).</translation>
    </message>
</context>
<context>
    <name>zolix::shell::TForm1</name>
    <message>
        <source>Tarvo ZOLIX</source>
        <translation>Tarvo ZOLIX</translation>
    </message>
    <message>
        <source>Display main menu</source>
        <translation>Visualizza il menu</translation>
    </message>
    <message>
        <source>Minimize ZOLIX</source>
        <translation>Minimizza ZOLIX</translation>
    </message>
    <message>
        <source>Exit ZOLIX</source>
        <translation>Esce da ZOLIX</translation>
    </message>
    <message>
        <source>CD Title</source>
        <translation>Titolo del CD</translation>
    </message>
    <message>
        <source>Programs</source>
        <translation>Programmi</translation>
    </message>
    <message>
        <source>Preview Image</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Preview Image of selected Program</source>
        <translation>Immagine del programma corrente</translation>
    </message>
    <message>
        <source>Notes about the selected program</source>
        <translation>Note sul programma corrente</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Categoria:</translation>
    </message>
    <message>
        <source>HD Space:</source>
        <translation>Spazio HD:</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installa</translation>
    </message>
    <message>
        <source>Destination Folder</source>
        <translation>Destinazione</translation>
    </message>
    <message>
        <source>Choose a destination folder...</source>
        <translation>Scegli una cartella di destinazione...</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Write the CD-list to Printer/File</source>
        <translation>Lista dei programmi su stampante o file</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Infos about ZOLIX</source>
        <translation>Informazioni su ZOLIX</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Giochi</translation>
    </message>
    <message>
        <source>Games List</source>
        <translation>Lista dei Giochi</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Utilità</translation>
    </message>
    <message>
        <source>Utilities List</source>
        <translation>Lista delle Utilità</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Altri</translation>
    </message>
    <message>
        <source>Other programs List</source>
        <translation>Lista degli altri programmi</translation>
    </message>
    <message>
        <source>Programs List<byte value="xd"/>
[Doubleclick] or [Enter] to Install</source>
        <translation>Lista programmi<byte value="xd"/>[DoppioClick] o [Invio] installa</translation>
    </message>
    <message>
        <source>Install / UnZip current program<byte value="xd"/>
         (if led is green!)</source>
        <translation>Installa il programma corrente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizza</translation>
    </message>
    <message>
        <source>List...</source>
        <translation>Lista...</translation>
    </message>
    <message>
        <source>In the Web</source>
        <translation>Nel Web...</translation>
    </message>
    <message>
        <source>Tarvo HomePage</source>
        <translation>Tarvo HomePage</translation>
    </message>
    <message>
        <source>Tarvo Contact Page</source>
        <translation>Tarvo Contact Page</translation>
    </message>
    <message>
        <source>ZOLIX HomePage</source>
        <translation>ZOLIX HomePage</translation>
    </message>
    <message>
        <source>Send m@il to technical support...</source>
        <translation>Send m@il to technical support...</translation>
    </message>
    <message>
        <source>not on this medium</source>
        <translation>non presente su questo supporto</translation>
    </message>
    <message>
        <source>Program search: type a name in the list</source>
        <translation>Ricerca dei programmi: digitare un nome nell&apos;elenco</translation>
    </message>
    <message>
        <source>%1 (unpacks to %2 MB)</source>
        <translation>%1 (scompattato: %2 MB)</translation>
    </message>
    <message>
        <source>The catalogue gives %1 MB, but the archive unpacks to %2 MB. The lamp and Install count the larger size.</source>
        <translation>Il catalogo indica %1 MB, ma l&apos;archivio scompattato occupa %2 MB. La spia e Installa contano la dimensione maggiore.</translation>
    </message>
    <message>
        <source>Programs whose name holds &quot;%1&quot;. Escape shows them all again.</source>
        <translation>Programmi il cui nome contiene &quot;%1&quot;. Esc li mostra di nuovo tutti.</translation>
    </message>
    <message>
        <source>No program name holds &quot;%1&quot;. Escape shows them all again.</source>
        <translation>Nessun nome di programma contiene &quot;%1&quot;. Esc li mostra di nuovo tutti.</translation>
    </message>
    <message>
        <source>%1 (unpacks to %2 KB)</source>
        <translation>%1 (scompattato: %2 KB)</translation>
    </message>
    <message>
        <source>The catalogue gives %1 MB, but the archive unpacks to %2 KB. The lamp and Install count the larger size.</source>
        <translation>Il catalogo indica %1 MB, ma l&apos;archivio scompattato occupa %2 KB. La spia e Installa contano la dimensione maggiore.</translation>
    </message>
</context>
<context>
    <name>zolix::shell::TForm2</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ZOLIX Shell</source>
        <translation>ZOLIX Shell</translation>
    </message>
    <message>
        <source>v1.3a</source>
        <translation>v1.3a</translation>
    </message>
    <message>
        <source>ZOLIX Shell
Version 1.3a
Released December 2026

The catalogue files (.zol) that this menu shows are made with the catalogue editor ZOLIXMaker.

I file di catalogo (.zol) mostrati da questo menu si creano con l&apos;editor di cataloghi ZOLIXMaker.

Contact
%1
%2

Thank you for using ZOLIX!</source>
        <translation>ZOLIX Shell
Version 1.3a
Released December 2026

The catalogue files (.zol) that this menu shows are made with the catalogue editor ZOLIXMaker.

I file di catalogo (.zol) mostrati da questo menu si creano con l&apos;editor di cataloghi ZOLIXMaker.

Contact
%1
%2

Thank you for using ZOLIX!</translation>
    </message>
</context>
<context>
    <name>zolix::shell::TForm3</name>
    <message>
        <source>STOP!</source>
        <translation>STOP!</translation>
    </message>
    <message>
        <source>WAIT</source>
        <translation>WAIT</translation>
    </message>
    <message>
        <source>Writing %1</source>
        <translation>Scrittura di %1</translation>
    </message>
</context>
<context>
    <name>zolix::shell::TForm4</name>
    <message>
        <source>CD List</source>
        <translation>CD List</translation>
    </message>
    <message>
        <source>Select Output...</source>
        <translation>Scelta output:</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Stampante</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Please specify an output file!</source>
        <translation>Specificare un nome di file valido!</translation>
    </message>
    <message>
        <source>The list could not be written to %1: %2</source>
        <translation>Impossibile scrivere la lista in %1: %2</translation>
    </message>
    <message>
        <source>No printer is installed: the list cannot be printed.</source>
        <translation>Nessuna stampante installata: impossibile stampare la lista.</translation>
    </message>
    <message>
        <source>The list could not be printed.</source>
        <translation>Impossibile stampare la lista.</translation>
    </message>
    <message>
        <source>Save list as...</source>
        <translation>Salva la lista come...</translation>
    </message>
</context>
<context>
    <name>zolix::shell::TForm5</name>
    <message>
        <source>Run program</source>
        <translation>Esegui programma</translation>
    </message>
    <message>
        <source>Select folder to run:</source>
        <translation>Scegli cartella per lanciare:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Show Installed Files</source>
        <translation>Mostra i file installati</translation>
    </message>
    <message>
        <source>Opens the folder the program was installed in, in the file manager</source>
        <translation>Apre nel gestore dei file la cartella in cui è stato installato il programma</translation>
    </message>
</context>
</TS>
