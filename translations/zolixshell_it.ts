<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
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
        <source>The program %1 could not be started:
%2</source>
        <translation>Impossibile avviare il programma %1:
%2</translation>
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
    <message>
        <source>The archive %1 could not be unpacked completely.
%2</source>
        <translation>Impossibile estrarre completamente l&apos;archivio %1.
%2</translation>
    </message>
    <message>
        <source>These entries of %1 were not unpacked into the folder %2, each for the reason given:
%3</source>
        <translation>Queste voci di %1 non sono state estratte nella cartella %2, ciascuna per il motivo indicato:
%3</translation>
    </message>
    <message>
        <source>These entries could not be written:
%1</source>
        <translation>Non è stato possibile scrivere queste voci:
%1</translation>
    </message>
    <message>
        <source>These files could not be read whole and were removed:
%1</source>
        <translation>Questi file non sono stati letti per intero e sono stati rimossi:
%1</translation>
    </message>
    <message>
        <source>The file %1 could not be copied into the folder %2: %3. It cannot be started there.</source>
        <translation>Impossibile copiare il file %1 nella cartella %2: %3. Non può essere avviato da lì.</translation>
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
