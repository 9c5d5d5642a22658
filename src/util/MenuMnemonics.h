#pragma once
// Mnemonics (the underlined letter of Alt+letter) for a menu bar and its menus. They are given
// after the translation, so every language has them without its translators writing any, and
// the translation files stay as they are.
class QMenuBar;

// Gives each caption of Bar, and each entry of each of its menus, a mnemonic of its own within
// its menu: a caption's own "&" (a translation may bring one) is kept and its letter taken;
// the others get the first free letter or digit at the start of a word, else anywhere, ignoring
// case. A caption without a free letter is left without one rather than share.
void AssignMenuMnemonics(QMenuBar& Bar);
