#pragma once

#include <QStringList>
#include <string>

// Names and the order they must end in, for the tests of the list's
// alphabetical order.

// The order the list had when it sorted every row with one QCollator sort
// key each (French, case ignored, stable): the reference every result is
// held to.
QStringList collatorOrder(const QStringList& rows);

// count different names that put the locale order to the test: accents
// precomposed and combining, case variants of one name (equal keys: their
// first order stays), blanks, digits, punctuation, ligatures and other
// scripts. The same names for the same count.
QStringList mixedNames(int count);

// Where two lists first differ, for a readable failure on thousands of rows;
// empty when they are equal.
std::string firstDifference(const QStringList& actual, const QStringList& expected);
