<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>zolix::medium::IsoWriter</name>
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
        <source>Size(MB) is %1, but the archive unpacks to %2 MB: the menu counts the archive&apos;s size</source>
        <translation>Size(MB) è %1, ma l&apos;archivio scompattato occupa %2 MB: il menu conta la dimensione dell&apos;archivio</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>errore: %1</translation>
    </message>
    <message>
        <source>error: %1: %2</source>
        <translation>errore: %1: %2</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>avviso: %1</translation>
    </message>
    <message>
        <source>warning: %1: %2</source>
        <translation>avviso: %1: %2</translation>
    </message>
    <message>
        <source>a part of the Windows programs is not on the medium: Windows cannot start the menu</source>
        <translation>una parte dei programmi per Windows non è sul supporto: Windows non può avviare il menu</translation>
    </message>
    <message>
        <source>the library that %1 needs is not on the medium: Windows cannot start the menu</source>
        <translation>la libreria che serve a %1 non è sul supporto: Windows non può avviare il menu</translation>
    </message>
</context>
<context>
    <name>zolix::medium::MediumWriter</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
</context>
</TS>
