#pragma once
// Translation of a window's texts while it is created. Each text is looked up by its identifier
// path, the window's class name, the control's object name and the property (CAPTION for
// texts, titles and action texts, HINT for tooltips) joined by "." and upper-cased, such as
// TFORMABOUT.LABEL_VERSION.CAPTION, and then by the text itself; a text without a translation
// is left as it is. Nested parents are not part of the path. The window's own title is
// <CLASS>.CAPTION. A control without an object name is looked up by its text alone; Qt's own
// parts (names beginning "qt_") and other windows parented to this one are left alone.
class QWidget;
class TPOFile;

void TranslateWindowTexts(QWidget& Window, const TPOFile& Translation);
