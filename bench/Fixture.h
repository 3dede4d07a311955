#pragma once

#include <QString>

// The benchmarks' data folder of `entries` patient-like entries under root,
// made once (fixed seed) and reused by later runs: LASTNAME Firstname year n,
// a fifth common surnames, the rest made of syllables; about 30% with an
// accent, about 5% plain files, a few hidden entries.
QString fixtureFolder(const QString& root, int entries);
