#pragma once
// The main window: the current colour in sixteen editors, the spectrum and two swatches.
#include <QEvent>
#include <QWidget>

// Posted by the main window to itself at its first showing, handled once that showing is done.
inline constexpr QEvent::Type WM_FIRSTSHOWN = static_cast<QEvent::Type>(1025);

class TFormMain : public QWidget {
    Q_OBJECT

public:
    TFormMain();
    void FormCreate();

protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    enum class TPlacement { ScreenCenter, Designed };

    void FormShow();
    void AfterFirstShow();

    bool FirstShow = false;
    TPlacement Placement = TPlacement::ScreenCenter;
};
