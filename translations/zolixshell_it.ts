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
        <source>No temporary folder could be made in %1: %2</source>
        <translation>Impossibile creare una cartella temporanea in %1: %2</translation>
    </message>
    <message>
        <source>The catalogue %1 could not be copied to the temporary folder %2.</source>
        <translation>Impossibile copiare il catalogo %1 nella cartella temporanea %2.</translation>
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
    <name>zolix::shell::Installer</name>
    <message>
        <source>(and %1 more)</source>
        <translation>(e altri %1)</translation>
    </message>
    <message>
        <source>These entries of %1 were not unpacked, because they would have been written outside the folder %2:</source>
        <translation>Queste voci di %1 non sono state estratte, perché sarebbero state scritte fuori dalla cartella %2:</translation>
    </message>
    <message>
        <source>The archive %1 could not be unpacked completely.</source>
        <translation>Impossibile estrarre completamente l'archivio %1.</translation>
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
        <source>The file %1 could not be copied into the folder %2. The file of that name already in the folder is started instead.</source>
        <translation>Impossibile copiare il file %1 nella cartella %2. Viene avviato il file con lo stesso nome già presente nella cartella.</translation>
    </message>
    <message>
        <source>The program %1 could not be started:
%2</source>
        <translation>Impossibile avviare il programma %1:
%2</translation>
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
</context>
</TS>
