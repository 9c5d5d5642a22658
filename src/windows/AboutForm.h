#pragma once
// The About window: program name, version and build date, and the maker's links. Shown
// without being modal; closing it only hides it.
#include <QDialog>

class QFrame;
class QLabel;
class QMouseEvent;

class TFormAbout : public QDialog {
    Q_OBJECT

public:
    TFormAbout();
    // Runs once, after the window translator: completes the version and date lines and fills
    // in the maker's details.
    void FormCreate();

protected:
    void changeEvent(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The header and the links in the theme's colours, readable in a dark theme too.
    void ApplyThemeColours();
    bool FormKeyPress(int Key);
    void Panel_HeaderMouseUp(const QMouseEvent& Event);
    void Label_EmailClick();
    void Label_WebsiteClick();

    QFrame* Panel_Header;
    QLabel* Image;
    QLabel* Label_Title;
    QLabel* Label_Version;
    QLabel* Label_Date;
    QFrame* Bevel;
    QLabel* Label_Author2;
    QLabel* Label_Author;
    QLabel* Label_Email2;
    QLabel* Label_Email;
    QLabel* Label_Website2;
    QLabel* Label_Website;
    bool FBoldCaptionsFitted = false; // the bold captions are sized at the first showing
};
