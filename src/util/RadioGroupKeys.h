#pragma once
// The keyboard in a group of radio buttons as desktop users know it: the group is one stop of
// the focus chain, its checked button, and the arrow keys move and check in the group's own
// order (Down and the reading direction's forward arrow to the next, the others to the one
// before, round at the ends), not by the buttons' places on the screen.
#include <QObject>

#include <vector>

class QAbstractButton;

class TRadioGroupKeys : public QObject {
public:
    // Buttons in the group's order; owned by the first button's parent.
    explicit TRadioGroupKeys(std::vector<QAbstractButton*> Buttons);

    // The checked button, else the first one.
    QAbstractButton* Current() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Only the checked button takes the focus from Tab and Shift+Tab.
    void UpdateTabStop();
    void Step(size_t From, bool Forward);

    std::vector<QAbstractButton*> FButtons;
};
