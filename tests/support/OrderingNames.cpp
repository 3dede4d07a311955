/*
 * Builds the reference order for the list's sort, a reproducible set of distinct test names, and a
 * short text that says where two lists first differ. The reference sorts row indexes by one
 * French, case-insensitive collator key per row, with a stable sort; the names come from a
 * generator with a fixed seed, so each run gets the same list.
 */
#include "tests/support/OrderingNames.h"

#include <QCollator>
#include <QSet>
#include <algorithm>
#include <random>
#include <vector>

QStringList collatorOrder(const QStringList& rows)
{
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each key is computed once, rather than at every comparison.
    std::vector<QCollatorSortKey> keys;
    for (const QString& row : rows)
        keys.push_back(collator.sortKey(row));
    std::vector<int> order(size_t(rows.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Sorting indexes stably keeps rows whose keys compare equal, such as case variants, in their
    // input order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    QStringList sorted;
    for (int i : order)
        sorted.append(rows.at(i));
    return sorted;
}

QStringList mixedNames(int count)
{
    // clang-format off
    const QStringList lastNames = {
        "DUPONT", "Dupont", "dupont", "DUPONT-MARTIN", "D'ARTAGNAN", "DE LA FONTAINE", "Éric",
        "ERIC", "éric", "e\u0301ric", "ÉLODIE", "Eloïse", "eloise", "ÇA",
        "ŒUVRE", "oeuvre", "Œdipe", "Straße", "STRASSE", "Ærø", "Ångström", "Zoé", "zoe",
        "Ñandú", "Ωmega", "Юрий", "李", "😀", "_souligné", "(parenthèse)", "#1", "  deux",
        " un", "a.b", "a-b", "a b", "ab", "a_b", "a&b", "a+b", "@maison", "~tilde", "İstanbul",
        "ﬁnal", "ＡＢＣ", "Ⅻ", "\u212Aelvin", "1234", "12", "9",
        "010", "Lefèvre", "LEFEVRE", "lefêvre", "Côte", "côté", "cote", "coté"};
    const QStringList firstNames = {"Jean", "jean", "JEAN", "Hélène", "helene", "Zoé", "",
                                    "  ", "-", "Anne-Marie", "anne marie", "Noël", "1", "10",
                                    "2", "ß", "Ø", "ø"};
    // clang-format on
    std::mt19937 random(13u);
    QStringList names;
    QSet<QString> seen;
    // The loop runs until count distinct names are found; a duplicate uses up random draws but
    // adds nothing.
    while (names.size() < count) {
        const QString& last = lastNames.at(int(random() % lastNames.size()));
        const QString& first = firstNames.at(int(random() % firstNames.size()));
        // About one name in seven gets two spaces between the parts, and about two in three get a
        // number from 0 to 399 on the end.
        const QString separator = random() % 7 == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
        QString name = last + separator + first;
        if (random() % 3)
            name += QLatin1Char(' ') + QString::number(random() % 400);
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

std::string firstDifference(const QStringList& actual, const QStringList& expected)
{
    const qsizetype common = std::min(actual.size(), expected.size());
    // Reports the first row that differs, for example {"a","b"} against {"a","c"} gives "row 1: b
    // instead of c".
    for (qsizetype i = 0; i < common; ++i)
        if (actual.at(i) != expected.at(i))
            return "row " + std::to_string(i) + ": " + actual.at(i).toStdString() + " instead of " +
                   expected.at(i).toStdString();
    // Reached only when the shared rows match; {"a"} against {"a","b"} gives "1 rows instead of
    // 2".
    if (actual.size() != expected.size())
        return std::to_string(actual.size()) + " rows instead of " +
               std::to_string(expected.size());
    // An empty string means the lists are equal.
    return {};
}
