#pragma once

#include <QString>
#include <QStringList>

namespace pocheta::test {

// What the worked example is and what it must give, read from
// tests/worked_example.json, which the page's tests and the screen-reader
// checks read too.
struct WorkedExampleFigures {
    QString bill;
    QString rounding;
    QStringList roles;       // rows 1 to 3
    QStringList multipliers; // their presets
    QStringList headCounts;  // as typed; empty where the preset stays
    QStringList payments;    // all six rows
    QString heads;
    QString collected;
    QString change;
    QStringList roleHints; // all six rows
    QString totalHint;
    QString changeHint;
    QString spoken;
    QStringList shareLines;

    // The payments, head count, total collected and change, in window order.
    QStringList amounts() const;
    // The amounts, then the role boxes' hints and those of the total and the change.
    QStringList results() const;
    QString shareText() const;
};

const WorkedExampleFigures &WorkedExampleExpected();

} // namespace pocheta::test
