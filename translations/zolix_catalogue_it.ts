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
    <name>zolix::Status</name>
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
</context>
<context>
    <name>zolix::TextCodec</name>
    <message>
        <source>The field &quot;%1&quot; holds the character &quot;%2&quot; (U+%3), which a catalogue cannot store.</source>
        <translation>Il campo &quot;%1&quot; contiene il carattere &quot;%2&quot; (U+%3), che un catalogo non può memorizzare.</translation>
    </message>
</context>
</TS>
