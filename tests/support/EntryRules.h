// The rule table of the entry check: what a typed row holds and what the check says of it, shared by the check's test and the entry dialog's.
#pragma once

#include "catalogue/EntryCheck.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace zolix::test {

// One case of the entry check: tag names the case, the six text cells hold exactly what typed()
// writes into the entry, and refusal and stored are the expected outcome. In every row below, a
// row with a refusal has an empty stored value, and a row without one has the size as the check
// should store it.
struct EntryRuleRow {
    // Each tag points at a string literal in entryRuleRows, so the pointer stays valid for the
    // whole run.
    const char *tag;
    QString name;
    QString path;
    QString size;
    QString category;
    QString notes;
    QString run;
    // What the check refuses; none when the row is stored.
    std::optional<EntryCheck::Refusal> refusal;
    // Size(MB) as stored, for a row the check accepts.
    QString stored;

    // Each cell is set from the row as it stands, with nothing trimmed or converted here, so the
    // check receives the raw typed text. Spaces in a size such as " 7 " reach the check unchanged.
    ProgramEntry typed() const
    {
        ProgramEntry e;
        e.setCell(Name, name);
        e.setCell(Path, path);
        e.setCell(SizeMB, size);
        e.setCell(Category, category);
        e.setCell(Notes, notes);
        e.setCell(Run, run);
        return e;
    }
};

// Accepted rows come first, then the refusals. Several rows carry more than one fault, and the
// expected answer fixes the order of the checks. "path missing before a bad size" expects
// PathMissing, and "path not at the root" expects PathNoBackslash although its size "x" is also
// bad. "size before characters" expects SizeInvalid despite a refused name. "name told before run"
// expects the Name column when both Name and Run are refused.
inline QList<EntryRuleRow> entryRuleRows()
{
    using EntryCheck::Problem;
    using EntryCheck::Refusal;
    // The expected refusal for every row the check accepts.
    const std::optional<Refusal> none;
    // Pairs the problem with the column the refusal must point at, so a test can check both.
    const auto refused = [](Problem problem, CatalogueColumn column) { return std::optional(Refusal{problem, column}); };
    const QString e = QStringLiteral("\u00C8"); // È: byte 200 ends a field in the file
    // a and atRoot are a minimal name and root path that the check accepts. Most rows change only
    // the one cell under test.
    const QString a = QStringLiteral("A");
    const QString atRoot = QStringLiteral("\\A");
    // The size rows mark the accepted range. "2147483647" is kept and "2147483648" refused, the
    // signed 32-bit bounds. "-3" is stored as "-3". " 7 ", "007" and "+5" are stored as "7", "7"
    // and "5". Empty, "12MB", "12a" and "1.5" are refused.
    return {
        {"all fine", QStringLiteral("Racer"), QStringLiteral("\\GAMES\\R.ZIP"), QStringLiteral("12"),
         QStringLiteral("Cars"), QStringLiteral("two\nlines"), QStringLiteral("R.EXE"), none, QStringLiteral("12")},
        {"only a path and a size", {}, QStringLiteral("\\"), QStringLiteral("0"), {}, {}, {}, none, QStringLiteral("0")},
        {"size with spaces", a, atRoot, QStringLiteral(" 7 "), {}, {}, {}, none, QStringLiteral("7")},
        {"leading zeros", a, atRoot, QStringLiteral("007"), {}, {}, {}, none, QStringLiteral("7")},
        {"plus sign", a, atRoot, QStringLiteral("+5"), {}, {}, {}, none, QStringLiteral("5")},
        {"negative", a, atRoot, QStringLiteral("-3"), {}, {}, {}, none, QStringLiteral("-3")},
        {"largest", a, QStringLiteral("\\"), QStringLiteral("2147483647"), {}, {}, {}, none,
         QStringLiteral("2147483647")},
        {"accented, in 1252", QStringLiteral("Caf\u00E9"), atRoot, QStringLiteral("1"), {}, QStringLiteral("\u00E0"), {},
         none, QStringLiteral("1")},
        {"path missing", a, {}, QStringLiteral("12"), {}, {}, {}, refused(Problem::PathMissing, Path), {}},
        {"path missing before a bad size", a, {}, QStringLiteral("x"), {}, {}, {}, refused(Problem::PathMissing, Path),
         {}},
        {"path not at the root", a, QStringLiteral("GAMES\\A"), QStringLiteral("x"), {}, {}, {},
         refused(Problem::PathNoBackslash, Path), {}},
        {"no back-slash, good size", a, QStringLiteral("GAMES\\RACER.ZIP"), QStringLiteral("12"), {}, {}, {},
         refused(Problem::PathNoBackslash, Path), {}},
        {"slash is no back-slash", a, QStringLiteral("/GAMES/A"), QStringLiteral("1"), {}, {}, {},
         refused(Problem::PathNoBackslash, Path), {}},
        {"size not a number", a, atRoot, QStringLiteral("12MB"), {}, {}, {}, refused(Problem::SizeInvalid, SizeMB), {}},
        {"size with a letter", a, atRoot, QStringLiteral("12a"), {}, {}, {}, refused(Problem::SizeInvalid, SizeMB), {}},
        {"size empty", a, atRoot, {}, {}, {}, {}, refused(Problem::SizeInvalid, SizeMB), {}},
        {"decimal size", a, atRoot, QStringLiteral("1.5"), {}, {}, {}, refused(Problem::SizeInvalid, SizeMB), {}},
        {"size past 32 bits", a, atRoot, QStringLiteral("2147483648"), {}, {}, {},
         refused(Problem::SizeInvalid, SizeMB), {}},
        {"size before characters", e, atRoot, QStringLiteral("x"), {}, {}, {}, refused(Problem::SizeInvalid, SizeMB),
         {}},
        {"È in the name", a + e, atRoot, QStringLiteral("1"), {}, {}, {}, refused(Problem::RefusedCharacter, Name), {}},
        {"outside 1252 in the path", a, QStringLiteral("\\\u0141"), QStringLiteral("1"), {}, {}, {},
         refused(Problem::RefusedCharacter, Path), {}},
        {"È in the category", a, atRoot, QStringLiteral("1"), e, {}, {}, refused(Problem::RefusedCharacter, Category),
         {}},
        {"emoji in the notes", a, atRoot, QStringLiteral("1"), {}, QStringLiteral("\U0001F600"), {},
         refused(Problem::RefusedCharacter, Notes), {}},
        {"È in run", a, atRoot, QStringLiteral("1"), {}, {}, e, refused(Problem::RefusedCharacter, Run), {}},
        {"name told before run", e, atRoot, QStringLiteral("1"), {}, {}, e, refused(Problem::RefusedCharacter, Name),
         {}},
    };
}

} // namespace zolix::test

// Registers the row with Qt's meta-type system so it can be held in a QVariant, as QTest data
// columns and QFETCH require.
Q_DECLARE_METATYPE(zolix::test::EntryRuleRow)
