#pragma once

#include "settlement/ComputeSettlement.h"
#include "settlement/SettlementInput.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>

class QAbstractButton;
class QAction;
class QComboBox;
class QWidget;

namespace pocheta {

class Announcer;

// Keeps the share text of the last successful press and puts it on the
// clipboard when the window's copy action runs. The action is offered from the
// context menus of the result panels and of the calculate button, and stays
// off until a press succeeds.
class ResultsClipboard : public QObject {
    Q_OBJECT

public:
    ResultsClipboard(QAction *copy, const QList<QWidget *> &resultPanels, QAbstractButton *button,
                     Announcer *announcer, QObject *parent);

    // Called once a press has shown its settlement; `roleBoxes` still show
    // the texts the hints were built from.
    void Remember(const SettlementInput &input, const SettlementResult &result,
                  const std::array<QComboBox *, RowCount> &roleBoxes, int roundingIndex);

private:
    void Copy();
    void OpenButtonMenu();

    QAction *copy_;
    QAbstractButton *button_;
    Announcer *announcer_;
    QString text_;
};

} // namespace pocheta
