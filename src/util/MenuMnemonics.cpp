/*
 * Gives menu captions mnemonics in two passes per menu: the first collects the letters that
 * captions already mark, the second inserts "&" before a free letter in the rest. The bar and each
 * menu directly under it are handled separately, so a letter may recur between them.
 */
#include "util/MenuMnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include <vector>

namespace {

// The index of the character a caption's own "&" marks, or -1; "&&" is a literal ampersand.
qsizetype OwnMnemonic(const QString& Caption)
{
    for (qsizetype i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != QLatin1Char('&'))
            continue;
        if (Caption[i + 1] != QLatin1Char('&'))
            return i + 1;
        // Steps over the second "&" of a pair; otherwise "&&B" would be read as marking B.
        ++i;
    }
    return -1;
}

// The places a mnemonic may go, best first: word starts, then the other letters and digits.
std::vector<qsizetype> Candidates(const QString& Caption)
{
    std::vector<qsizetype> starts;
    std::vector<qsizetype> others;
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        if (!Caption[i].isLetterOrNumber())
            continue;
        // "Save as" gives the starts 0 and 5, then 1, 2, 3 and 6.
        const bool wordStart = i == 0 || !Caption[i - 1].isLetterOrNumber();
        (wordStart ? starts : others).push_back(i);
    }
    starts.insert(starts.end(), others.begin(), others.end());
    return starts;
}

void AssignMnemonics(const QList<QAction*>& Actions)
{
    QString taken;
    const auto take = [&taken](QChar Letter) { taken += Letter.toCaseFolded(); };
    const auto isTaken = [&taken](QChar Letter) { return taken.contains(Letter.toCaseFolded()); };

    // Held back until all marked letters are known: "Copy" listed before "&Close" finds c taken
    // and becomes "C&opy".
    std::vector<QAction*> without;
    for (QAction* action : Actions) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        const qsizetype own = OwnMnemonic(action->text());
        if (own >= 0)
            take(action->text()[own]);
        else
            without.push_back(action);
    }
    for (QAction* action : without) {
        QString caption = action->text();
        for (const qsizetype i : Candidates(caption)) {
            if (isTaken(caption[i]))
                continue;
            // Taken before the insertion, after which index i holds the "&".
            take(caption[i]);
            caption.insert(i, QLatin1Char('&'));
            action->setText(caption);
            break;
        }
    }
}

} // namespace

void AssignMenuMnemonics(QMenuBar& Bar)
{
    AssignMnemonics(Bar.actions());
    for (const QAction* title : Bar.actions())
        if (QMenu* menu = title->menu())
            AssignMnemonics(menu->actions());
}
