/*
 * Loads the worked example from the JSON file named by a build macro and derives the lists that
 * tests compare with the window. The file is read on the first call of WorkedExampleExpected, and
 * later calls share that one result. Read insists only on a JSON object: a missing key or a value
 * of another type becomes an empty text or list.
 */
#include "WorkedExample.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

namespace pocheta::test {
namespace {

// An item that is not a string still adds an empty entry, so the later ones keep their positions.
QStringList Strings(const QJsonValue &value)
{
    QStringList list;
    for (const auto &item : value.toArray())
        list << item.toString();
    return list;
}

WorkedExampleFigures Read()
{
    QFile file(QStringLiteral(POCHETA_WORKED_EXAMPLE_FILE));
    QJsonParseError error{};
    const QJsonDocument document = file.open(QIODevice::ReadOnly)
                                       ? QJsonDocument::fromJson(file.readAll(), &error)
                                       : QJsonDocument();
    if (!document.isObject()) {
        // Every expectation would be empty: stop rather than compare against nothing.
        std::fprintf(stderr, "cannot read %s: %s\n", POCHETA_WORKED_EXAMPLE_FILE,
                     qPrintable(error.errorString()));
        std::abort();
    }
    const QJsonObject json = document.object();
    WorkedExampleFigures figures;
    figures.bill = json["bill"].toString();
    figures.rounding = json["rounding"].toString();
    // The three lists grow together, so index i means the same row in each of them.
    for (const auto &value : json["rows"].toArray()) {
        const QJsonObject row = value.toObject();
        figures.roles << row["role"].toString();
        figures.multipliers << row["multiplier"].toString();
        figures.headCounts << row["heads"].toString();
    }
    figures.payments = Strings(json["payments"]);
    figures.heads = json["heads"].toString();
    figures.collected = json["collected"].toString();
    figures.change = json["change"].toString();
    figures.roleHints = Strings(json["roleHints"]);
    figures.totalHint = json["totalHint"].toString();
    figures.changeHint = json["changeHint"].toString();
    figures.spoken = json["spoken"].toString();
    figures.shareLines = Strings(json["shareLines"]);
    return figures;
}

} // namespace

QStringList WorkedExampleFigures::amounts() const
{
    return payments + QStringList{heads, collected, change};
}

// Must keep the order of Results() in the window driver, since lists are compared position by
// position.
QStringList WorkedExampleFigures::results() const
{
    return amounts() + roleHints + QStringList{totalHint, changeHint};
}

QString WorkedExampleFigures::shareText() const
{
    // The newline stands between lines only: two lines a and b give "a\nb", with none at the end.
    return shareLines.join(u'\n');
}

const WorkedExampleFigures &WorkedExampleExpected()
{
    static const WorkedExampleFigures figures = Read();
    return figures;
}

} // namespace pocheta::test
