// The small pure rules of the core: room for a size, entry checks, the first folder of a path,
// the cursor after a row command; and the announcements a table makes of its changes.
#include "catalogue/Catalogue.h"
#include "catalogue/CursorMove.h"
#include "catalogue/EntryCheck.h"
#include "catalogue/MediumLayout.h"
#include "catalogue/MediumPath.h"
#include "tests/support/EntryRules.h"

#include <QTest>

using namespace zolix;


namespace {

// Builds an entry with only the Name cell set, so the tests can follow rows by name alone.
ProgramEntry named(const QString &name)
{
    ProgramEntry e;
    e.setCell(Name, name);
    return e;
}

// Collects the Name cell of each row in table order, counting rows from 1 up to rowCount
// inclusive.
QStringList names(const CatalogueTable &t)
{
    QStringList out;
    for (int r = 1; r <= t.rowCount(); ++r)
        out.append(t.cell(r, Name));
    return out;
}

// Writes down every announcement as one line, with the row count the table had when it was
// made, so that "before" and "after" can be told apart.
class Recorder : public CatalogueTable::Observer
{
public:
    // One line per announcement, in the order received; tests compare the whole list, so both the
    // about-to and the done half of each pair must appear.
    QStringList lines;

    void rowsAboutToBeInserted(int first, int last) override
    {
        add(QStringLiteral("insert %1-%2").arg(first).arg(last));
    }
    void rowsInserted() override { add(QStringLiteral("inserted")); }
    void rowsAboutToBeRemoved(int first, int last) override
    {
        add(QStringLiteral("remove %1-%2").arg(first).arg(last));
    }
    void rowsRemoved() override { add(QStringLiteral("removed")); }
    void rowAboutToMove(int from, int before) override
    {
        add(QStringLiteral("move %1 above %2").arg(from).arg(before));
    }
    void rowMoved() override { add(QStringLiteral("moved")); }
    void rowsAboutToBeReordered() override { add(QStringLiteral("reorder")); }
    void rowsReordered() override { add(QStringLiteral("reordered")); }
    void aboutToReset() override { add(QStringLiteral("reset")); }
    void resetDone() override { add(QStringLiteral("reset done")); }
    void rowsChanged(int first, int last) override { add(QStringLiteral("changed %1-%2").arg(first).arg(last)); }

private:
    // Appends the announcement with the observed table's row count at that moment, or -1 when
    // nothing is observed; a removal from three rows logs "remove 2-2 [3 rows]" and then "removed
    // [2 rows]", so the count shows which side of the change each call falls on.
    void add(const QString &what)
    {
        lines.append(QStringLiteral("%1 [%2 rows]").arg(what).arg(observed() ? observed()->rowCount() : -1));
    }
};

} // namespace

class TestRules : public QObject
{
    Q_OBJECT

private slots:
    // The rows pin the boundary: a size of N MB needs more than N megabytes free, so 5 MB with
    // exactly 5 MB free is refused, 6 MB passes, and one byte under 6 MB does not. Free space of
    // -1 refuses size 0, a negative size with -1 free is accepted when writable, and a read-only
    // medium is refused in every row.
    void room_data()
    {
        QTest::addColumn<qint64>("sizeMB");
        QTest::addColumn<qint64>("freeBytes");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("room");

        // Megabyte is the binary unit, and the rows below rely on it being 1,048,576 bytes.
        const qint64 mb = MediumLayout::Megabyte;
        QTest::newRow("exactly the size") << qint64(5) << 5 * mb << true << false;
        QTest::newRow("one megabyte more") << qint64(5) << 6 * mb << true << true;
        QTest::newRow("one byte short") << qint64(5) << 6 * mb - 1 << true << false;
        QTest::newRow("a megabyte is 1,048,576 bytes") << qint64(0) << qint64(1048576) << true << true;
        QTest::newRow("one byte under a megabyte") << qint64(0) << qint64(1048575) << true << false;
        QTest::newRow("size 0, one megabyte") << qint64(0) << mb << true << true;
        QTest::newRow("cannot be asked") << qint64(0) << qint64(-1) << true << false;
        QTest::newRow("negative size, cannot be asked") << qint64(-1) << qint64(-1) << true << true;
        // 5001 MB is past 2^32 bytes, so any 32-bit step inside hasRoom would break this row.
        QTest::newRow("beyond 32 bits") << qint64(5000) << 5001 * mb << true << true;
        QTest::newRow("read-only, plenty free") << qint64(1) << 1000 * mb << false << false;
        QTest::newRow("read-only, size 0") << qint64(0) << 10 * mb << false << false;
        QTest::newRow("read-only, negative size") << qint64(-1) << qint64(-1) << false << false;
    }
    void room()
    {
        QFETCH(qint64, sizeMB);
        QFETCH(qint64, freeBytes);
        QFETCH(bool, writable);
        QFETCH(bool, room);
        QCOMPARE(MediumLayout::hasRoom(sizeMB, freeBytes, writable), room);
    }

    // What a program needs: the larger of the catalogue's figure and its archive's, whole
    // megabytes rounded up, then weighed against the free space as the lamp does.
    void neededRoom_data()
    {
        QTest::addColumn<qint64>("catalogueMB");
        QTest::addColumn<qint64>("archiveBytes"); // -1: the archive's size is not known
        QTest::addColumn<qint64>("neededMB");
        QTest::addColumn<qint64>("freeBytes");
        QTest::addColumn<bool>("room");

        const qint64 mb = MediumLayout::Megabyte;
        // Worked example: a catalogue figure of 2 MB with an archive of 2 MB plus one byte rounds
        // to 3 MB, which needs more than 3 MB free, hence false at 3 MB and true at 4 MB.
        QTest::newRow("archive unknown: the catalogue alone") << qint64(2) << qint64(-1) << qint64(2) << 3 * mb << true;
        QTest::newRow("catalogue 0, 3 MB archive, 2 MB free") << qint64(0) << 3 * mb << qint64(3) << 2 * mb << false;
        QTest::newRow("catalogue too small by a byte") << qint64(2) << 2 * mb + 1 << qint64(3) << 3 * mb << false;
        QTest::newRow("catalogue too small, room for the archive")
            << qint64(2) << 2 * mb + 1 << qint64(3) << 4 * mb << true;
        QTest::newRow("catalogue larger than the archive") << qint64(50) << 3 * mb << qint64(50) << 20 * mb << false;
        QTest::newRow("archive of exactly a megabyte") << qint64(0) << mb << qint64(1) << 2 * mb << true;
        QTest::newRow("empty archive") << qint64(0) << qint64(0) << qint64(0) << mb << true;
        // 25776 bytes rounds up to 1 MB, and exactly 1 MB free is not more than that, so the row
        // is refused.
        QTest::newRow("small RAR, 1 MB free") << qint64(0) << qint64(25776) << qint64(1) << mb << false;
        QTest::newRow("beyond 32 bits") << qint64(1) << 5000 * mb << qint64(5000) << 5001 * mb << true;
    }
    void neededRoom()
    {
        QFETCH(qint64, catalogueMB);
        QFETCH(qint64, archiveBytes);
        QFETCH(qint64, neededMB);
        QFETCH(qint64, freeBytes);
        QFETCH(bool, room);
        // A negative archiveBytes in the table becomes an empty optional, the form neededMB takes
        // for an archive of unknown size.
        const std::optional<qint64> archive = archiveBytes < 0 ? std::nullopt : std::optional<qint64>(archiveBytes);
        QCOMPARE(MediumLayout::neededMB(catalogueMB, archive), neededMB);
        // The figure from neededMB goes straight into hasRoom on a writable medium, so each row
        // checks the rounding and the final answer together.
        QCOMPARE(MediumLayout::hasRoom(MediumLayout::neededMB(catalogueMB, archive), freeBytes, true), room);
    }

    void megabytesFor_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("megabytes");
        // Rounding is upward to whole megabytes: one byte counts as 1 MB and a megabyte plus one
        // byte as 2, while zero and negative byte counts give 0.
        QTest::newRow("none") << qint64(0) << qint64(0);
        QTest::newRow("one byte") << qint64(1) << qint64(1);
        QTest::newRow("a megabyte") << MediumLayout::Megabyte << qint64(1);
        QTest::newRow("a byte more") << MediumLayout::Megabyte + 1 << qint64(2);
        QTest::newRow("negative") << qint64(-5) << qint64(0);
    }
    void megabytesFor()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, megabytes);
        QCOMPARE(MediumLayout::megabytesFor(bytes), megabytes);
    }

    void sizeOfCell_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<qint64>("size");
        // A cell counts only if its trimmed text is a whole number, sign allowed; empty text,
        // words and decimals all give 0, and a value past 32 bits is kept whole.
        QTest::newRow("number") << "12" << qint64(12);
        QTest::newRow("spaces around") << " 5 " << qint64(5);
        QTest::newRow("negative") << "-1" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("words") << "big" << qint64(0);
        QTest::newRow("decimal") << "1.5" << qint64(0);
        QTest::newRow("beyond 32 bits") << "5000000000" << qint64(5000000000);
    }
    void sizeOfCell()
    {
        QFETCH(QString, cell);
        QFETCH(qint64, size);
        QCOMPARE(MediumLayout::sizeOfCell(cell), size);
    }

    void entryCheck_data()
    {
        QTest::addColumn<zolix::test::EntryRuleRow>("rule");
        // The rows come from the shared EntryRules support table, one data row per rule, tagged
        // with the rule's own tag.
        for (const zolix::test::EntryRuleRow &rule : zolix::test::entryRuleRows())
            QTest::newRow(rule.tag) << rule;
    }
    void entryCheck()
    {
        QFETCH(zolix::test::EntryRuleRow, rule);
        // check gives an empty optional when the typed entry is accepted, otherwise the problem
        // found and the column it was found in.
        const std::optional<EntryCheck::Refusal> got = EntryCheck::check(rule.typed());
        QCOMPARE(got.has_value(), rule.refusal.has_value());
        if (rule.refusal) {
            // The enums are compared as ints, so QCOMPARE needs no printing support for them.
            QCOMPARE(int(got->problem), int(rule.refusal->problem));
            QCOMPARE(int(got->column), int(rule.refusal->column));
        } else {
            // An accepted row also fixes the text its typed size is stored as.
            QCOMPARE(EntryCheck::storedSize(rule.size), rule.stored);
        }
    }

    void storedSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Stored text is the plain integer: leading zeros, surrounding spaces and a plus sign are
        // dropped, while a minus sign stays.
        QTest::newRow("plain") << "12"
                               << "12";
        QTest::newRow("leading zero") << "007"
                                      << "7";
        QTest::newRow("spaces") << " 5 "
                                << "5";
        QTest::newRow("plus sign") << "+3"
                                   << "3";
        QTest::newRow("negative") << "-2"
                                  << "-2";
    }
    void storedSize()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(EntryCheck::storedSize(typed), stored);
    }

    void withoutFirstFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The first back-slash-delimited folder is dropped, with or without a leading back-slash,
        // and the result keeps a leading back-slash. A root file, a lone back-slash and empty text
        // come back unchanged, and so does "\GAMES\", where nothing follows the folder.
        QTest::newRow("two levels") << "\\GAMES\\RACER\\RACER.ZIP"
                                    << "\\RACER\\RACER.ZIP";
        QTest::newRow("no leading back-slash") << "GAMES\\RACER.ZIP"
                                               << "\\RACER.ZIP";
        QTest::newRow("root file") << "\\RACER.ZIP"
                                   << "\\RACER.ZIP";
        QTest::newRow("trailing back-slash only") << "\\GAMES\\"
                                                  << "\\GAMES\\";
        QTest::newRow("single back-slash") << "\\"
                                           << "\\";
        QTest::newRow("empty") << ""
                               << "";
        // Two leading back-slashes read as an empty first folder, which leaves "\X".
        QTest::newRow("network-style double back-slash") << "\\\\X"
                                                         << "\\X";
        QTest::newRow("second character") << "A\\B"
                                          << "\\B";
    }
    void withoutFirstFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(MediumPath::withoutFirstFolder(path), expected);
    }

    void cursor_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rows"); // rows in the table after the command (Delete) or before it
        QTest::addColumn<int>("expected");
        QTest::newRow("insert at the top") << "insert" << 1 << 5 << 1;
        QTest::newRow("insert in the middle") << "insert" << 3 << 5 << 3;
        // For delete, rows is the count left afterwards: deleting row 5 leaves 4 rows, so the
        // cursor falls back to 4, while a deleted middle row keeps its number.
        QTest::newRow("delete in the middle") << "delete" << 3 << 4 << 3;
        QTest::newRow("delete the last row") << "delete" << 5 << 4 << 4;
        // Deleting the only row still leaves row 1 to stand on, since the table keeps one blank
        // row (see deleteTheOnlyRowBlanksIt).
        QTest::newRow("delete the only row") << "delete" << 1 << 1 << 1;
        // Up and down stop at the ends, up at row 1 and down at the row count, so the cursor never
        // leaves the table.
        QTest::newRow("up from the middle") << "up" << 3 << 5 << 2;
        QTest::newRow("up at the top") << "up" << 1 << 5 << 1;
        QTest::newRow("down from the middle") << "down" << 3 << 5 << 4;
        QTest::newRow("down at the bottom") << "down" << 5 << 5 << 5;
        QTest::newRow("down in a one-row table") << "down" << 1 << 1 << 1;
    }
    void cursor()
    {
        QFETCH(QString, command);
        QFETCH(int, row);
        QFETCH(int, rows);
        QFETCH(int, expected);
        int got = -1;
        // Any command other than insert, delete or up falls through to down.
        if (command == "insert")
            got = CursorMove::afterInsert(row);
        else if (command == "delete")
            got = CursorMove::afterDelete(row, rows);
        else if (command == "up")
            got = CursorMove::afterUp(row);
        else
            got = CursorMove::afterDown(row, rows);
        QCOMPARE(got, expected);
    }

    void announcements_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("namesAfter");

        // Each row lists the announcements in order with the row count seen at each one, starting
        // from the table A, B, C. Inserting at 2 announces "insert 2-2" while 3 rows exist and
        // "inserted" once there are 4.
        QTest::newRow("insert a blank row")
            << "insert" << QStringList{"insert 2-2 [3 rows]", "inserted [4 rows]"} << QStringList{"A", "", "B", "C"};
        QTest::newRow("append rows") << "append" << QStringList{"insert 4-5 [3 rows]", "inserted [5 rows]"}
                                     << QStringList{"A", "B", "C", "D", "E"};
        // Appending an empty list still succeeds but announces nothing.
        QTest::newRow("append nothing") << "append none" << QStringList{} << QStringList{"A", "B", "C"};
        // Swapping neighbours is announced as one move of the lower row above the upper, in either
        // argument order: "swap 2 1" and "swap 2 3" both move the later row.
        QTest::newRow("row up") << "swap 2 1" << QStringList{"move 2 above 1 [3 rows]", "moved [3 rows]"}
                                << QStringList{"B", "A", "C"};
        QTest::newRow("row down") << "swap 2 3" << QStringList{"move 3 above 2 [3 rows]", "moved [3 rows]"}
                                  << QStringList{"A", "C", "B"};
        // Swapping rows that are not neighbours, and sorting, are announced as a reorder with no
        // row range; the sort announces even though A, B, C is already in order.
        QTest::newRow("far exchange") << "swap 1 3" << QStringList{"reorder [3 rows]", "reordered [3 rows]"}
                                      << QStringList{"C", "B", "A"};
        QTest::newRow("sort") << "sort" << QStringList{"reorder [3 rows]", "reordered [3 rows]"}
                              << QStringList{"A", "B", "C"};
        QTest::newRow("delete") << "delete 2" << QStringList{"remove 2-2 [3 rows]", "removed [2 rows]"}
                                << QStringList{"A", "C"};
        // A cell edit or an attached picture announces a change to that one row only, with the
        // count unchanged.
        QTest::newRow("set a cell") << "cell 3" << QStringList{"changed 3-3 [3 rows]"} << QStringList{"A", "B", "Z"};
        QTest::newRow("attach a picture")
            << "picture 1" << QStringList{"changed 1-1 [3 rows]"} << QStringList{"A", "B", "C"};
        // Clear and assign both go through a reset and end with one row, blank after clear and
        // holding "Other" after assign.
        QTest::newRow("clear") << "clear" << QStringList{"reset [3 rows]", "reset done [1 rows]"} << QStringList{""};
        QTest::newRow("assign another catalogue")
            << "assign" << QStringList{"reset [3 rows]", "reset done [1 rows]"} << QStringList{"Other"};
        // Reading first empties the table to 0 rows under a reset, then ensureOneRow inserts a
        // blank row 1, giving four announcements in all.
        QTest::newRow("read into it") << "read"
                                      << QStringList{"reset [3 rows]", "reset done [0 rows]", "insert 1-1 [0 rows]",
                                                     "inserted [1 rows]"}
                                      << QStringList{""};
    }
    void announcements()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, namesAfter);

        Catalogue cat;
        CatalogueTable &t = cat.table(TableKind::Games);
        // A fresh catalogue's table already holds one blank row, so after appending C and A the
        // rows are blank, C, A; naming row 1 B and the two swaps leave A, B, C. All of this runs
        // before the recorder observes, so none of it is logged.
        QVERIFY(t.appendRows({named("C"), named("A")}));
        t.setCell(1, Name, QStringLiteral("B"));
        t.swapRows(1, 3); // A, C, B
        t.swapRows(2, 3); // A, B, C
        QCOMPARE(names(t), (QStringList{"A", "B", "C"}));

        Recorder recorder;
        // Observing starts only now, so the recorder sees just the operation under test.
        recorder.observe(&t);
        // Operations that take rows carry them after spaces, as in "swap 1 3", so split yields the
        // command followed by its numbers.
        const QStringList parts = operation.split(' ');
        if (operation == "insert") {
            QVERIFY(t.insertBlankRow(2));
        } else if (operation == "append") {
            QVERIFY(t.appendRows({named("D"), named("E")}));
        } else if (operation == "append none") {
            QVERIFY(t.appendRows({}));
        } else if (parts.first() == "swap") {
            t.swapRows(parts.at(1).toInt(), parts.at(2).toInt());
        } else if (operation == "sort") {
            t.bubbleSort();
        } else if (parts.first() == "delete") {
            // Deletes and pictures go through the catalogue rather than the table, yet must still
            // reach the table's observer.
            cat.removeRow(TableKind::Games, parts.at(1).toInt());
        } else if (parts.first() == "cell") {
            t.setCell(parts.at(1).toInt(), Name, QStringLiteral("Z"));
        } else if (parts.first() == "picture") {
            QImage image(PreviewImage::Width, PreviewImage::Height, QImage::Format_RGB32);
            image.fill(Qt::red);
            cat.attachPicture(TableKind::Games, parts.at(1).toInt(), PreviewImage::fromImage(image));
        } else if (operation == "clear") {
            cat.clear(false);
        } else if (operation == "assign") {
            // other is a fresh catalogue whose single blank row is renamed, so the assignment
            // replaces A, B, C with that one row.
            Catalogue other;
            other.table(TableKind::Games).setCell(1, Name, QStringLiteral("Other"));
            cat = other;
        } else if (operation == "read") {
            cat.emptyForReading();
            cat.ensureOneRow();
        } else {
            QFAIL("unknown operation");
        }
        QCOMPARE(recorder.lines, expected);
        QCOMPARE(names(t), namesAfter);
        // Only the observed table speaks: the other tables' rows were left alone or have no observer.
        QCOMPARE(recorder.observed(), &t);
    }

    // Removing the last remaining row keeps the row count at 1 and empties its cells, so it is
    // announced as a change to row 1, not as a removal.
    void deleteTheOnlyRowBlanksIt()
    {
        Catalogue cat;
        CatalogueTable &t = cat.table(TableKind::Other);
        t.setCell(1, Name, QStringLiteral("Only"));
        Recorder recorder;
        recorder.observe(&t);
        cat.removeRow(TableKind::Other, 1);
        QCOMPARE(recorder.lines, QStringList{"changed 1-1 [1 rows]"});
        QCOMPARE(t.rowCount(), 1);
        QCOMPARE(t.cell(1, Name), QString());
    }

    // Copies and moves of a catalogue start without the original's observer: edits to the copy and
    // to the moved-to catalogue log nothing, while an edit to the original still logs one change.
    void copiesTakeNoObservers()
    {
        Catalogue cat;
        Recorder recorder;
        recorder.observe(&cat.table(TableKind::Games));
        Catalogue copy = cat;
        copy.table(TableKind::Games).setCell(1, Name, QStringLiteral("X"));
        Catalogue moved = std::move(copy);
        moved.table(TableKind::Games).setCell(1, Name, QStringLiteral("Y"));
        QVERIFY(recorder.lines.isEmpty());
        cat.table(TableKind::Games).setCell(1, Name, QStringLiteral("Z"));
        QCOMPARE(recorder.lines, QStringList{"changed 1-1 [1 rows]"});
    }

    // The link between recorder and table is cleared from either side: destroying the table sets
    // observed() back to null, and destroying the recorder takes it off the table.
    void observerAndTableUnlinkWhicheverEndsFirst()
    {
        Recorder outlives;
        {
            CatalogueTable t;
            outlives.observe(&t);
            QCOMPARE(outlives.observed(), &t);
        }
        QCOMPARE(outlives.observed(), nullptr);

        CatalogueTable t;
        {
            Recorder shortLived;
            shortLived.observe(&t);
        }
        // The gone observer is no longer told anything (a dangling one would crash here).
        Recorder second;
        second.observe(&t);
        QVERIFY(t.insertBlankRow(1));
        // One blank insert gives two lines, the about-to and the done.
        QCOMPARE(second.lines.size(), 2);
        // Observing null detaches, so the next insert leaves the count at 2.
        second.observe(nullptr);
        QVERIFY(t.insertBlankRow(1));
        QCOMPARE(second.lines.size(), 2);
    }
};

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
