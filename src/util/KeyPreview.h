#pragma once
// A window's look at every key pressed in it before its controls get it.
#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

class TKeyPreview : public QObject {
public:
    // Called for each key press in Window or any of its controls, before the control sees it;
    // return true to consume the key. Pop-up windows of controls (a combo box's open list)
    // keep their keys.
    using THandler = std::function<bool(QKeyEvent& Key)>;

    // Watches Window and the controls it has now and later gets; owned by Window.
    TKeyPreview(QWidget& Window, THandler Handler);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Watch(QObject& Object);

    QWidget& FWindow;
    THandler FHandler;
};
