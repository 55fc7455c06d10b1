#pragma once

#include <QComboBox>

namespace pocheta {

// A member row's role box. Two roles differ only in their middle, so its open
// list shows every role in full, however narrow the box.
class RoleBox : public QComboBox {
    Q_OBJECT

public:
    explicit RoleBox(QWidget *parent = nullptr);

    void showPopup() override;

    // Width of the open list: the widest role, with the room the list's frame,
    // item margins and scroll bar take, and never narrower than the box.
    int listWidth() const;
};

} // namespace pocheta
