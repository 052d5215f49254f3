// Model rules: rows carry their pictures through every operation; bounds; sort; text codec.
#include "catalogue/Catalogue.h"
#include "catalogue/TextCodec.h"

#include <QTest>

using namespace zolix;

namespace {

// The image is preview-sized and filled with one colour, so the pixel at (0, 0) tells which
// picture a row holds.
QImage solid(QRgb c)
{
    QImage img(PreviewImage::Width, PreviewImage::Height, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Fills a table with named rows; rows listed in `withPicture` get a picture of their own colour.
void fill(Catalogue &cat, TableKind kind, const QStringList &names, const QList<int> &withPicture)
{
    CatalogueTable &t = cat.table(kind);
    QList<ProgramEntry> rows;
    for (const QString &n : names) {
        ProgramEntry e;
        e.setCell(Name, n);
        rows.append(e);
    }
    // Replace the blank first row.
    QVERIFY(t.appendRows(rows));
    // Rows are numbered from 1. After the blank row is removed, the named rows sit at 1 to n in
    // list order.
    cat.removeRow(kind, 1);
    // Row r gets red value r × 20, so rows stay distinguishable; row 3, for example, gets qRgb(60,
    // 0, 0).
    for (int r : withPicture)
        cat.attachPicture(kind, r, PreviewImage::fromImage(solid(qRgb(r * 20, 0, 0))));
}

// The helper returns 0 for a row without a picture. An RGB32 pixel always has alpha 255, so 0
// never equals a real colour.
QRgb pictureColour(const Catalogue &cat, TableKind kind, int row)
{
    const QImage img = cat.picture(kind, row).image();
    return img.isNull() ? 0 : img.pixel(0, 0);
}

} // namespace

class TestModel : public QObject
{
    Q_OBJECT

private slots:
    // A new catalogue has one blank row per table, with size "0" and slot -1. A row past the end,
    // such as 2000, also gives -1 rather than failing. The music loop starts on and the picture
    // list starts empty.
    void startState()
    {
        Catalogue cat;
        for (TableKind k : AllTableKinds) {
            QCOMPARE(cat.table(k).rowCount(), 1);
            QCOMPARE(cat.table(k).cell(1, SizeMB), QStringLiteral("0"));
            QCOMPARE(cat.table(k).slot(1), -1);
            QCOMPARE(cat.table(k).slot(2000), -1);
        }
        QVERIFY(cat.musicLoop());
        QCOMPARE(cat.images().count(), 0);
    }

    void insertMovesPicturesWithRows()
    {
        Catalogue cat;
        fill(cat, TableKind::Games, {"a", "b"}, {1, 2});
        const QRgb c1 = pictureColour(cat, TableKind::Games, 1), c2 = pictureColour(cat, TableKind::Games, 2);
        // Inserting at 1 pushes both rows down, and each row's picture must follow it.
        QVERIFY(cat.table(TableKind::Games).insertBlankRow(1));
        const CatalogueTable &t = cat.table(TableKind::Games);
        QCOMPARE(t.rowCount(), 3);
        QCOMPARE(t.cell(1, SizeMB), QStringLiteral("0"));
        QCOMPARE(t.cell(1, Image), QString());
        QCOMPARE(t.slot(1), -1);
        QCOMPARE(t.cell(2, Name), QStringLiteral("a"));
        QCOMPARE(pictureColour(cat, TableKind::Games, 2), c1);
        QCOMPARE(pictureColour(cat, TableKind::Games, 3), c2);
        // The Image cell reads "X" for a row with a picture and is empty for a row without one.
        QCOMPARE(t.cell(3, Image), QStringLiteral("X"));
    }

    // Removing a row empties that row's entry in the picture list instead of deleting it, so the
    // slot numbers held by the other rows stay valid.
    void removeReleasesInPlaceAndKeepsOthers()
    {
        Catalogue cat;
        fill(cat, TableKind::Games, {"a", "b", "c"}, {1, 2, 3});
        const QRgb c3 = pictureColour(cat, TableKind::Games, 3);
        const int released = cat.table(TableKind::Games).slot(2);
        cat.removeRow(TableKind::Games, 2);
        QCOMPARE(cat.images().count(), 3); // never removed one by one
        QVERIFY(cat.images().at(released).isEmpty());
        QCOMPARE(cat.table(TableKind::Games).rowCount(), 2);
        QCOMPARE(cat.table(TableKind::Games).cell(2, Name), QStringLiteral("c"));
        QCOMPARE(pictureColour(cat, TableKind::Games, 2), c3);
        // After the removal there is no row 3, and slot reports -1 for it.
        QCOMPARE(cat.table(TableKind::Games).slot(3), -1);
        // A new picture appends; the emptied entry is not reused.
        cat.attachPicture(TableKind::Games, 1, PreviewImage::fromImage(solid(qRgb(1, 2, 3))));
        QVERIFY(cat.table(TableKind::Games).slot(1) != released);
    }

    // releasePicture empties the row's Image cell and its entry while the list keeps three
    // entries, so row 3's picture stays where it was.
    void releasePictureOfMiddleRow()
    {
        Catalogue cat;
        fill(cat, TableKind::Utilities, {"a", "b", "c"}, {1, 2, 3});
        const QRgb c3 = pictureColour(cat, TableKind::Utilities, 3);
        cat.releasePicture(TableKind::Utilities, 2);
        QCOMPARE(cat.images().count(), 3);
        QCOMPARE(cat.table(TableKind::Utilities).cell(2, Image), QString());
        QCOMPARE(pictureColour(cat, TableKind::Utilities, 3), c3);
    }

    // A table's last row is reset to a blank row with size "0" and no picture, so the table keeps
    // one row.
    void removeOnlyRowBlanksIt()
    {
        Catalogue cat;
        fill(cat, TableKind::Other, {"solo"}, {1});
        cat.table(TableKind::Other).setCell(1, Notes, QStringLiteral("n"));
        cat.removeRow(TableKind::Other, 1);
        const CatalogueTable &t = cat.table(TableKind::Other);
        QCOMPARE(t.rowCount(), 1);
        QCOMPARE(t.cell(1, Name), QString());
        QCOMPARE(t.cell(1, Notes), QString());
        QCOMPARE(t.cell(1, SizeMB), QStringLiteral("0"));
        QCOMPARE(t.slot(1), -1);
    }

    // Attaching a picture to a row that already has one overwrites its entry in place instead of
    // appending.
    void replacingAPictureKeepsItsIndex()
    {
        Catalogue cat;
        fill(cat, TableKind::Games, {"a"}, {1});
        const int slot = cat.table(TableKind::Games).slot(1);
        cat.attachPicture(TableKind::Games, 1, PreviewImage::fromImage(solid(qRgb(9, 9, 9))));
        QCOMPARE(cat.table(TableKind::Games).slot(1), slot);
        QCOMPARE(cat.images().count(), 1);
    }

    // images() is one list for the whole catalogue. So removing, inserting and swapping rows in
    // Other must not move the entries that Games rows point at.
    void operationsTouchOnlyTheirTable()
    {
        Catalogue cat;
        fill(cat, TableKind::Games, {"g1", "g2"}, {1, 2});
        fill(cat, TableKind::Other, {"o1", "o2"}, {1, 2});
        const QRgb g1 = pictureColour(cat, TableKind::Games, 1), g2 = pictureColour(cat, TableKind::Games, 2);
        cat.removeRow(TableKind::Other, 1);
        QVERIFY(cat.table(TableKind::Other).insertBlankRow(1).ok());
        cat.table(TableKind::Other).swapRows(1, 2);
        QCOMPARE(pictureColour(cat, TableKind::Games, 1), g1);
        QCOMPARE(pictureColour(cat, TableKind::Games, 2), g2);
    }

    // Rows 3 and 5 are the two "a" rows, each with a picture. Names compare as Windows-1252 bytes,
    // so the empty name comes first and capitals precede small letters. Equal names keep their
    // order, which the notes and pictures of the two "a" rows show.
    void sortIsBytewiseAndStable()
    {
        Catalogue cat;
        fill(cat, TableKind::Games, {"b", "B", "a", "", "a", QString::fromUtf8("é"), "Z"}, {3, 5});
        cat.table(TableKind::Games).setCell(3, Notes, QStringLiteral("first a"));
        const QRgb firstA = pictureColour(cat, TableKind::Games, 3), secondA = pictureColour(cat, TableKind::Games, 5);
        cat.table(TableKind::Games).bubbleSort();
        const CatalogueTable &t = cat.table(TableKind::Games);
        QStringList order;
        for (int r = 1; r <= t.rowCount(); ++r)
            order << t.cell(r, Name);
        // é is byte 233 in 1252, after every ASCII letter.
        QCOMPARE(order, (QStringList{"", "B", "Z", "a", "a", "b", QString::fromUtf8("é")}));
        // The first "a" lands at row 4 and the second at row 5.
        QCOMPARE(t.cell(4, Notes), QStringLiteral("first a"));
        QCOMPARE(pictureColour(cat, TableKind::Games, 4), firstA);
        QCOMPARE(pictureColour(cat, TableKind::Games, 5), secondA);
    }

    void boundRefusesWholeBatch()
    {
        Catalogue cat;
        CatalogueTable &t = cat.table(TableKind::Games);
        // 1999 rows plus the starting blank row make exactly 2000, the limit. Any further single
        // row is then refused with the message checked below.
        QVERIFY(t.appendRows(QList<ProgramEntry>(1999)));
        QCOMPARE(t.rowCount(), 2000);
        const Status inserted = t.insertBlankRow(1);
        QCOMPARE(inserted.kind(), ErrorKind::Refused);
        QCOMPARE(inserted.message(), QStringLiteral("A table holds at most 2000 programs."));
        QCOMPARE(t.appendRow(ProgramEntry()).kind(), ErrorKind::Refused);
        QCOMPARE(t.rowCount(), 2000);

        Catalogue other;
        // 2000 rows on top of the blank row would make 2001, so the whole batch is refused.
        QCOMPARE(other.table(TableKind::Games).appendRows(QList<ProgramEntry>(2000)).kind(), ErrorKind::Refused);
        QCOMPARE(other.table(TableKind::Games).rowCount(), 1); // nothing half-added

        // CatalogueTable::Unbounded lifts the limit, so 2500 rows fit.
        Catalogue shell(CatalogueTable::Unbounded);
        QVERIFY(shell.table(TableKind::Games).appendRows(QList<ProgramEntry>(2500)));
    }

    // clear(false) empties the picture list and leaves the size cell empty, while clear(true) sets
    // it to "0". The music loop setting survives clearing.
    void clearEmptiesPicturesAndKeepsMusic()
    {
        Catalogue cat;
        fill(cat, TableKind::Games, {"a"}, {1});
        cat.setMusicLoop(false);
        cat.clear(false);
        QCOMPARE(cat.images().count(), 0);
        QCOMPARE(cat.table(TableKind::Games).cell(1, SizeMB), QString());
        QVERIFY(!cat.musicLoop());
        cat.clear(true);
        QCOMPARE(cat.table(TableKind::Games).cell(1, SizeMB), QStringLiteral("0"));
    }

    // Every byte decodes to exactly one character and encodes back to itself. 0x80 becomes the
    // euro sign, and 0x81, which Windows-1252 leaves undefined, maps to U+0081.
    void cp1252RoundTripsEveryByte()
    {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString text = TextCodec::fromCp1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text.at(0x81), QChar(0x81));
        QCOMPARE(text.at(0x80), QChar(0x20AC));
        bool ok = false;
        QCOMPARE(TextCodec::toCp1252(text, &ok), all);
        QVERIFY(ok);
    }

    // The bytes where Windows-1252 leaves Latin-1, both ways, and characters it cannot hold.
    void cp1252KnownAnswers_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("codePoint");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("low quote") << 0x82 << 0x201A;
        QTest::newRow("ellipsis") << 0x85 << 0x2026;
        QTest::newRow("per mille") << 0x89 << 0x2030;
        QTest::newRow("S caron") << 0x8A << 0x0160;
        QTest::newRow("OE") << 0x8C << 0x0152;
        QTest::newRow("undefined 8D") << 0x8D << 0x008D;
        QTest::newRow("undefined 90") << 0x90 << 0x0090;
        QTest::newRow("left quote") << 0x91 << 0x2018;
        QTest::newRow("em dash") << 0x97 << 0x2014;
        QTest::newRow("trade mark") << 0x99 << 0x2122;
        QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
        QTest::newRow("no-break space") << 0xA0 << 0x00A0;
        QTest::newRow("a grave") << 0xE0 << 0x00E0;
        // A byte of -1 marks a character that toCp1252 must refuse. U+0080 and U+009F are refused
        // because those bytes decode to other characters, so they could not round-trip.
        QTest::newRow("not a C1 control") << -1 << 0x0080;
        QTest::newRow("not C1 9F") << -1 << 0x009F;
        QTest::newRow("line separator") << -1 << 0x2028;
        QTest::newRow("Greek omega") << -1 << 0x03A9;
    }

    void cp1252KnownAnswers()
    {
        QFETCH(int, byte);
        QFETCH(int, codePoint);
        // A trailing x follows each character, so even a refused character must leave two bytes.
        // This shows it is replaced by one byte and not dropped.
        const QString text = QString(QChar(char16_t(codePoint))) + QStringLiteral("x");
        bool ok = false;
        const QByteArray bytes = TextCodec::toCp1252(text, &ok);
        QCOMPARE(ok, byte >= 0);
        QCOMPARE(bytes.size(), 2);
        QCOMPARE(bytes.at(1), 'x');
        if (byte < 0)
            return;
        // The first byte is checked against the table, and decoding it back must give the same
        // text.
        QCOMPARE(int(static_cast<unsigned char>(bytes.at(0))), byte);
        QByteArray in;
        in.append(char(byte)).append('x');
        QCOMPARE(TextCodec::fromCp1252(in), text);
    }

    // firstRefused gives the first character that Windows-1252 cannot hold, and refusalMessage
    // names both the field and that character.
    void refusedCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refused");
        QTest::newRow("plain") << QStringLiteral("Racer 2000") << QString();
        QTest::newRow("euro is 1252") << QString::fromUtf8("5 €") << QString();
        QTest::newRow("terminator") << QString::fromUtf8("CAFÈ") << QString::fromUtf8("È");
        QTest::newRow("outside 1252") << QString::fromUtf8("日本") << QString::fromUtf8("日");
        // For a character beyond 16 bits, the first UTF-16 unit, the high surrogate 0xD83D, is
        // what gets reported.
        QTest::newRow("emoji") << QString::fromUtf8("a😀") << QString(QChar(0xD83D));
    }

    void refusedCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, refused);
        const auto c = TextCodec::firstRefused(text);
        // An empty result from firstRefused means that nothing was refused.
        QCOMPARE(c ? QString(*c) : QString(), refused);
        const QString msg = TextCodec::refusalMessage(text, QStringLiteral("Name"));
        QCOMPARE(msg.isEmpty(), refused.isEmpty());
        if (!refused.isEmpty()) {
            QVERIFY(msg.contains(QStringLiteral("Name")));
            QVERIFY(msg.contains(refused));
        }
    }
};

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
