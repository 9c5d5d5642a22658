#pragma once
// Translation of a window's texts while it is created. Each text is looked up by its identifier
// path, the window's class name, the control's object name and the property (CAPTION for
// texts, titles and action texts, HINT for tooltips) joined by "." and upper-cased, such as
// TFORMABOUT.LABEL_VERSION.CAPTION, and then by the text itself; a text without a translation
// is left as it is. Nested parents are not part of the path. The window's own title is
// <CLASS>.CAPTION. A control without an object name is looked up by its text alone; Qt's own
// parts (names beginning "qt_") and other windows parented to this one are left alone.
#include <QString>

#include <functional>
#include <string>

class QWidget;
class TPOFile;

// One translatable text of a window as it is now.
struct TWindowText {
    std::string Identifier; // empty for a control without an object name
    QString Text;
    std::function<void(const QString&)> SetText;
};

// Calls Visit for every non-empty translatable text of Window, the window's own first.
void ForEachWindowText(QWidget& Window, const std::function<void(const TWindowText&)>& Visit);

void TranslateWindowTexts(QWidget& Window, const TPOFile& Translation);
