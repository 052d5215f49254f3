<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>zolix::install::Destination</name>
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
</TS>
